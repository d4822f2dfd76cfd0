#pragma once
// FormWindow: the top-level Qt widget of one TForm, owned by that form for its whole life. It
// keeps the form's declared place and outer size, turns Qt's activation and close events into the
// form's rules, and never outlives or deletes the form.

#include <QMargins>
#include <QRect>
#include <QWidget>

class TForm;

class FormWindow : public QWidget {
 public:
  explicit FormWindow(TForm* form);

  TForm* Form() const { return form_; }
  void Detach() { form_ = nullptr; }  // the form is being destroyed: events no longer reach it

  // Place and outer size (frame included) as declared; while visible, as on screen.
  void SetDeclaredBounds(const QRect& outer);
  QRect OuterBounds() const;
  // The client area is at least this tall; the declared size counts again for a smaller height.
  void SetMinimumClientHeight(int height);
  // The smallest outer size, frame included.
  void SetMinimumOuterSize(const QSize& outer);

  // A window of the program that is not its main window: transient for the main window, so the
  // window manager gives the program a single taskbar entry and minimises them together.
  void MakeSecondary(FormWindow* mainWindow);
  void ShowAtDeclaredPlace();
  // Asks the window system to make this the active window; its report is expected next.
  void RequestActivation();
  // A mouse button went down on this window: a form that was not the last active one becomes
  // active now, before the press reaches the control, as a window manager activates on click.
  void Pressed();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FitFrame();  // keeps the outer size once the window manager's frame is known
  QSize FittedClientSize(const QMargins& frame) const;  // the declared size, grown as needed
  void ApplyActivation();

  TForm* form_;
  QRect declared_;
  QMargins applied_;  // frame margins the client size was computed with
  int minimumClientHeight_ = 0;
  QSize minimumOuter_;
};
