// The yardstick of the start-up benchmark: a bare Qt Widgets program that shows one empty window
// of the main window's size and does nothing else.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("bare_window");
  window.setGeometry(273, 110, 716, 316);
  window.show();
  return application.exec();
}
