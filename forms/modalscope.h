#pragma once
// ModalScope: lives on the stack around a modal box's exec(). It remembers the window that was
// active and its focused widget, and gives both back when the box has closed, on every platform
// (offscreen and bare X activate nothing by themselves).

#include <QPointer>
#include <QWidget>

class ModalScope {
 public:
  ModalScope();
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

  // The window that owns the box: the active window, else the last active visible form.
  QWidget* Owner() const { return window_; }

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};
