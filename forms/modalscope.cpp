#include "forms/modalscope.h"

#include <QApplication>
#include <QDialog>

#include "forms/application.h"
#include "forms/form.h"

ModalScope::ModalScope() {
  QWidget* window = QApplication::activeWindow();
  if (!window && Application && Application->LastActiveForm() &&
      Application->LastActiveForm()->Visible())
    window = Application->LastActiveForm()->Widget();
  window_ = window;
  if (window) focus_ = window->focusWidget();
}

void ModalScope::Watch(QDialog* box) {
  QObject::connect(box, &QDialog::finished, [] {
    for (const QEvent::Type type :
         {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
          QEvent::KeyPress, QEvent::KeyRelease, QEvent::ShortcutOverride}) {
      QCoreApplication::removePostedEvents(nullptr, type);
    }
  });
}

ModalScope::~ModalScope() {
  if (!window_ || !window_->isVisible()) return;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal != window_) return;  // another box is still open and keeps the focus
  if (focus_ && focus_->window() == window_) focus_->setFocus(Qt::ActiveWindowFocusReason);
  window_->activateWindow();
}
