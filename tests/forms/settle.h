#pragma once
// Lets the window system's reports, and the events that handling them posts, be delivered: a form
// applies a window-system activation once the queue has been worked through.

#include <QApplication>

inline void Settle() {
  for (int pass = 0; pass < 3; ++pass) {
    QApplication::processEvents();
    QApplication::sendPostedEvents();
  }
}
