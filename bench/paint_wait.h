#pragma once
// Waiting for the pixels in the window benchmarks: which widgets have painted, and the moment the
// window system has drawn what the program sent.

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>
#include <vector>

// Notes the paint events of the widgets it watches.
class PaintWatch : public QObject {
 public:
  void Watch(QWidget* widget) {
    widget->installEventFilter(this);
    pending_.push_back(widget);
  }
  bool AllPainted() const { return pending_.empty(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) std::erase(pending_, watched);
    return false;
  }

 private:
  std::vector<QObject*> pending_;
};

// One round trip to the window system: once it returns, the server has drawn everything sent
// before it (the backing store's flush included).
inline void RoundTrip() {
  QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 1, 1);
}

// Works through the queue, the repaint it asks for included, and waits for the server.
inline void Settle() {
  for (int pass = 0; pass < 3; ++pass) {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
  }
  RoundTrip();
}
