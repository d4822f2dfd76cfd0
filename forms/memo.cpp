#include "forms/memo.h"

#include <QPlainTextEdit>

#include "forms/form.h"
#include "forms/savefile.h"

TMemo::TMemo(TForm* form, const TControlSpec& spec)
    : TControl(form, new QPlainTextEdit), edit_(static_cast<QPlainTextEdit*>(Widget())) {
  edit_->setUndoRedoEnabled(false);
  edit_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  SetWordWrap(true);
  Apply(spec);
  SetParent(form);
}

void TMemo::SetText(const std::string& text) {
  text_ = text;
  edit_->setPlainText(QString::fromStdString(text));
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
