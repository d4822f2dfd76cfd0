#include "forms/formwindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QWindow>

#include "forms/application.h"
#include "forms/form.h"

namespace {

// The frame the window manager gave the last framed window: a good guess for the next one, so a
// window opens at its final size.
QMargins& LastKnownMargins() {
  static QMargins margins;
  return margins;
}

// The form window whose activation the program asked for last and whose report has not come.
QPointer<FormWindow>& RequestedWindow() {
  static QPointer<FormWindow> window;
  return window;
}

// A screen reader hears a form as a window (a frame on the accessibility bus), not as an empty
// panel. FormWindow has no meta-object of its own, so it is asked for under "QWidget".
QAccessibleInterface* FormWindowFactory(const QString& key, QObject* object) {
  if (key != QLatin1String("QWidget")) return nullptr;
  auto* window = dynamic_cast<FormWindow*>(object);
  return window != nullptr ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

QSize ClientSize(const QRect& outer, const QMargins& frame) {
  return QSize(std::max(outer.width() - frame.left() - frame.right(), 1),
               std::max(outer.height() - frame.top() - frame.bottom(), 1));
}

}  // namespace

FormWindow::FormWindow(TForm* form) : QWidget(nullptr, Qt::Window), form_(form) {
  static const bool accessible = [] {
    QAccessible::installFactory(FormWindowFactory);
    return true;
  }();
  (void)accessible;
  declared_ = geometry();
}

void FormWindow::SetDeclaredBounds(const QRect& outer) {
  declared_ = outer;
  const QMargins frame =
      isVisible() && windowHandle() ? windowHandle()->frameMargins() : LastKnownMargins();
  applied_ = frame;
  move(outer.topLeft());  // a window's position is that of its frame
  resize(FittedClientSize(frame));
}

void FormWindow::SetMinimumOuterSize(const QSize& outer) {
  minimumOuter_ = outer;
  if (!outer.isEmpty()) setMinimumSize(ClientSize(QRect(QPoint(), outer), applied_));
}

QRect FormWindow::OuterBounds() const {
  return isVisible() ? frameGeometry() : declared_;
}

void FormWindow::MakeSecondary(FormWindow* mainWindow) {
  if (!mainWindow || mainWindow == this) return;
  // Only dialog-type windows get a transient-for hint on X11; the hints keep a normal frame.
  const Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
  if (windowFlags() != flags) setWindowFlags(flags);
  winId();
  mainWindow->winId();
  if (windowHandle()->transientParent() != mainWindow->windowHandle())
    windowHandle()->setTransientParent(mainWindow->windowHandle());
}

void FormWindow::ShowAtDeclaredPlace() {
  SetDeclaredBounds(declared_);
  show();
  FitFrame();
}

void FormWindow::Pressed() {
  if (!form_ || !Application || Application->LastActiveForm() == form_) return;
  RequestActivation();
  form_->WindowActivated();
}

void FormWindow::RequestActivation() {
  RequestedWindow() = this;
  activateWindow();
}

void FormWindow::ApplyActivation() {
  // A modal box owns the focus while it is open: a form activated behind it is not news.
  if (form_ && isActiveWindow() && !QApplication::activeModalWidget()) form_->WindowActivated();
}

void FormWindow::FitFrame() {
  if (!isVisible() || !windowHandle()) return;
  const QMargins frame = windowHandle()->frameMargins();
  if (frame == applied_) return;
  applied_ = frame;
  if (!frame.isNull()) LastKnownMargins() = frame;
  if (!minimumOuter_.isEmpty()) setMinimumSize(ClientSize(QRect(QPoint(), minimumOuter_), frame));
  resize(FittedClientSize(frame));
}

QSize FormWindow::FittedClientSize(const QMargins& frame) const {
  QSize size = ClientSize(declared_, frame);
  size.setHeight(std::max(size.height(), minimumClientHeight_));
  return size;
}

void FormWindow::SetMinimumClientHeight(int height) {
  minimumClientHeight_ = height;
  const int fitted = FittedClientSize(applied_).height();
  if (fitted != this->height()) resize(width(), fitted);  // an unchanged size costs no request
}

bool FormWindow::event(QEvent* event) {
  const bool result = QWidget::event(event);
  switch (event->type()) {
    case QEvent::WindowActivate:
      // Window systems report activations late: those that an earlier Show asked for may come
      // after a later Show of another form. While the report of the last request is still to
      // come, another form's report is applied only once the queue has been worked through,
      // and only if that form is still the active one then.
      if (!RequestedWindow() || RequestedWindow() == this) {
        RequestedWindow() = nullptr;
        ApplyActivation();
      } else {
        QMetaObject::invokeMethod(this, &FormWindow::ApplyActivation, Qt::QueuedConnection);
      }
      break;
    case QEvent::Resize:
      if (form_) form_->Resized();
      FitFrame();
      break;
    case QEvent::Move:
    case QEvent::Show:
      FitFrame();
      break;
    default:
      break;
  }
  return result;
}

void FormWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (!form_) return;
  if (isVisible()) {
    // What the window grew by for its contents is not part of its own size.
    const int declaredHeight = ClientSize(declared_, applied_).height();
    const bool grown = height() > declaredHeight && height() == minimumClientHeight_;
    declared_ = frameGeometry();
    if (grown) declared_.setHeight(declared_.height() - (height() - declaredHeight));
  }
  if (form_->IsMain()) {
    if (Application) Application->Terminate();
    return;
  }
  hide();
  form_->Closed();
}
