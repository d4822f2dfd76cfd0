// A yardstick of the start-up benchmark: a plain Qt Widgets program, without the program's own
// libraries, that shows the same main window as johnson: the same labels, buttons and edit box,
// in the same faces, sizes and colours, at the same place. What johnson takes beyond it is the
// cost of its window library and of the rest of its start-up.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace {

const QColor kNavy(0x00, 0x00, 0x80);

// The controls' face as johnson picks it: the OpenType URW Bookman first, no font merging.
QFont Bookman(int pixelSize, bool boldItalic = false) {
  QFont font(QStringLiteral("URW Bookman"));
  font.setFamilies({QStringLiteral("URW Bookman [UKWN]"), QStringLiteral("URW Bookman")});
  font.setStyleStrategy(QFont::NoFontMerging);
  font.setPixelSize(pixelSize);
  font.setBold(boldItalic);
  font.setItalic(boldItalic);
  return font;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive})
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
      palette.setColor(group, role, colour);
  widget->setPalette(palette);
}

QLabel* AddLabel(QWidget* window, int left, int top, const char* text, const QFont& font,
                 const QColor& colour) {
  auto* label = new QLabel(QString::fromUtf8(text), window);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  SetTextColour(label, colour);
  label->move(left, top);
  label->adjustSize();
  return label;
}

QPushButton* AddButton(QWidget* window, const QRect& bounds, const char* text,
                       const QColor& colour) {
  auto* button = new QPushButton(QString::fromUtf8(text), window);
  button->setAutoDefault(false);
  button->setFont(Bookman(16));
  SetTextColour(button, colour);
  button->setGeometry(bounds);
  return button;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QString::fromUtf8("Алгоритм Джонсона"));
  window.setGeometry(273, 110, 716, 316);
  QFont windowFont(QStringLiteral("DejaVu Sans"));
  windowFont.setStyleStrategy(QFont::NoFontMerging);
  windowFont.setPixelSize(11);
  window.setFont(windowFont);

  const QColor text = window.palette().color(QPalette::WindowText);
  QLabel* label1 = AddLabel(&window, 40, 16, "Добро пожаловать в экспериментальную программу",
                            Bookman(21, true), kNavy);
  label1->setAutoFillBackground(true);
  AddLabel(&window, 80, 88, "Данная программа не является решением какой-либо конкретной задачи, ",
           Bookman(16), text);
  AddLabel(&window, 80, 112, "поэтому введите, пожалуйста исходные данные сами.", Bookman(16),
           text);
  QLabel* label4 = AddLabel(&window, 16, 152,
                            "Количество элементов, которые необходимо обработать (упорядочить)",
                            Bookman(16), text);
  AddLabel(&window, 16, 176, "и нажмите на кнопку \"Ввести значения\"", Bookman(16), text);
  QPushButton* button1 = AddButton(&window, {176, 216, 217, 49}, "Ввести значения", text);
  QPushButton* button2 = AddButton(&window, {576, 240, 83, 25}, "Выход", kNavy);
  AddLabel(&window, 40, 48, "упорядочивания елементов по алгоритму Джонсона!", Bookman(21, true),
           kNavy);
  auto* edit = new QLineEdit(&window);
  edit->setFont(Bookman(24));
  edit->setGeometry(600, 144, 89, 41);
  label4->setBuddy(edit);

  QWidget::setTabOrder(button1, button2);
  QWidget::setTabOrder(button2, edit);
  window.show();
  button1->setFocus();
  return application.exec();
}
