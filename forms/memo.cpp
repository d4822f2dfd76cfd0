#include "forms/memo.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include "forms/form.h"
#include "forms/savefile.h"

TMemo::TMemo(TForm* form, const TControlSpec& spec)
    : TControl(form, new QPlainTextEdit), edit_(static_cast<QPlainTextEdit*>(Widget())) {
  parts_ = new QTimer(edit_);
  parts_->setInterval(0);
  QObject::connect(parts_, &QTimer::timeout, [this] { AddPart(); });
  edit_->setUndoRedoEnabled(false);
  edit_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  SetWordWrap(true);
  Apply(spec);
  SetParent(form);
}

void TMemo::SetText(const std::string& text) {
  text_ = text;
  shown_ = 0;
  edit_->clear();
  AddPart();
}

void TMemo::AddPart() {
  size_t end = std::min(text_.size(), shown_ + kMemoPart);
  if (end < text_.size()) {
    const size_t lineEnd = text_.find('\n', end - 1);
    end = lineEnd == std::string::npos ? text_.size() : lineEnd + 1;
  }
  const QString part =
      QString::fromUtf8(text_.data() + shown_, static_cast<qsizetype>(end - shown_));
  if (shown_ == 0) {
    edit_->setPlainText(part);
  } else {
    QTextCursor cursor(edit_->document());  // the user's cursor and selection stay where they are
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(part);
  }
  shown_ = end;
  if (shown_ < text_.size())
    parts_->start();
  else
    parts_->stop();
}

void TMemo::SetReadOnly(bool readOnly) {
  edit_->setReadOnly(readOnly);
  // Tab goes on to the next control rather than into a text that cannot take it.
  edit_->setTabChangesFocus(readOnly);
  // Read-only, the text stays selectable from the keyboard as well as with the mouse.
  if (readOnly)
    edit_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TMemo::SetWordWrap(bool wrap) {
  edit_->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SaveToFile(const std::string& path) const {
  SaveFileReplacing(path, text_);
}
