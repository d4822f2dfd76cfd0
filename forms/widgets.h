#pragma once
// The Qt widgets behind the standard controls. Each is owned by its TControl.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QValidator>

// A label that sizes itself to its text whenever the text or the font changes, if asked to.
class LabelWidget : public QLabel {
 public:
  LabelWidget();
  void SetAutoSize(bool autoSize);
  void SetWidenToText(bool widen);
  void SetCaption(const QString& text);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Fit();
  void Widen();
  bool autoSize_ = true;
  bool widen_ = false;
  QString caption_;  // as given; a widened label may show it broken into lines
  QSize ownSize_;    // the size given from outside, which a text that fits gets back
  QSize widenedTo_;  // the size Widen gave last; any other size was given from outside
};

// Keeps an edit box on one line: of the text just inserted (typed, pasted, dropped or set) only
// what comes before its first CR or LF stays, without other control characters.
class SingleLineValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;

 private:
  mutable QString accepted_;  // the text as last accepted, to tell the inserted part
};

// The part of text before its first line break, without control characters (below 32, 127).
QString SingleLine(const QString& text);

class EditWidget : public QLineEdit {
 public:
  EditWidget();

 private:
  SingleLineValidator validator_;
};

// A push button that Enter presses too while it has the focus.
class ButtonWidget : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
