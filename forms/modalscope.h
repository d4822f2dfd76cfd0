#pragma once
// ModalScope: lives on the stack around a modal box's exec(). It remembers the window that was
// active and its focused widget, and gives both back when the box has closed, on every platform
// (offscreen and bare X activate nothing by themselves).

#include <QPointer>
#include <QWidget>

class QDialog;

//
// Input meant for the program's windows while the box is open is the box's to refuse: Qt keeps
// the window system's clicks and keys from the windows behind it, but events posted to a widget
// (by an assistive tool, say) are not held back, and those still pending when the box closes would
// press a button after it. The box given to Watch drops such input as it closes.
class ModalScope {
 public:
  ModalScope();
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

  // Drops the mouse and keyboard events still waiting for delivery when the box finishes.
  void Watch(QDialog* box);

  // The window that owns the box: the active window, else the last active visible form.
  QWidget* Owner() const { return window_; }

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};
