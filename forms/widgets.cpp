#include "forms/widgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <algorithm>
#include <limits>

namespace {

bool IsLineBreak(QChar c) {
  return c == u'\r' || c == u'\n';
}
bool IsControl(QChar c) {
  return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

}  // namespace

LabelWidget::LabelWidget() {
  setTextFormat(Qt::PlainText);
  setFocusPolicy(Qt::NoFocus);
}

void LabelWidget::SetAutoSize(bool autoSize) {
  const bool switchedOn = autoSize && !autoSize_;
  autoSize_ = autoSize;
  if (switchedOn) Fit();
}

void LabelWidget::SetWidenToText(bool widen) {
  widen_ = widen;
  Fit();
}

void LabelWidget::SetCaption(const QString& text) {
  setText(text);
  Fit();
}

void LabelWidget::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) Fit();
}

void LabelWidget::Fit() {
  if (autoSize_) {
    resize(sizeHint());
  } else if (widen_) {
    Widen();
  }
}

// Wider to the right as far as the parent's client area reaches; a text wider still breaks into
// lines at its blanks and the label grows downwards, so the whole text is always on view.
void LabelWidget::Widen() {
  if (size() != widenedTo_) ownSize_ = size();
  setWordWrap(false);
  const int needed = sizeHint().width();
  const int room = parentWidget() ? parentWidget()->width() - x() : needed;
  QSize fitted = ownSize_;
  if (needed <= std::max(room, ownSize_.width())) {
    fitted.setWidth(std::max(ownSize_.width(), needed));
  } else {
    setWordWrap(true);
    fitted.setWidth(std::max(ownSize_.width(), room));
    fitted.setHeight(std::max(ownSize_.height(), heightForWidth(fitted.width())));
  }
  widenedTo_ = fitted;
  resize(fitted);
}

QString SingleLine(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (QChar c : text) {
    if (IsLineBreak(c)) break;
    if (!IsControl(c)) result.append(c);
  }
  return result;
}

QValidator::State SingleLineValidator::validate(QString& input, int& pos) const {
  const bool clean =
      std::none_of(input.cbegin(), input.cend(), [](QChar c) { return IsControl(c); });
  if (!clean) {
    // The previous text was clean, so the control characters are all in the inserted part: it
    // ends at the cursor, and what follows the cursor is the previous text's tail.
    const qsizetype end = std::clamp<qsizetype>(pos, 0, input.size());
    const qsizetype tail = input.size() - end;
    const qsizetype limit = std::max<qsizetype>(0, std::min(end, accepted_.size() - tail));
    qsizetype start = 0;
    while (start < limit && input[start] == accepted_[start]) ++start;
    const QString inserted = SingleLine(input.mid(start, end - start));
    input = input.left(start) + inserted + SingleLine(input.mid(end));
    pos = static_cast<int>(start + inserted.size());
  }
  accepted_ = input;
  return Acceptable;
}

EditWidget::EditWidget() {
  setMaxLength(std::numeric_limits<int>::max());
  setValidator(&validator_);
}

void ButtonWidget::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat()) {
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}
