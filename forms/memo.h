#pragma once
// TMemo: a multi-line text box. The program's memos show long texts read-only: selectable with
// the mouse and the keyboard, copied with Ctrl+C, scrolled, and wrapped to the box's width.

#include <string>

#include "forms/control.h"

class QPlainTextEdit;

class TMemo : public TControl {
 public:
  TMemo(TForm* form, const TControlSpec& spec);

  // The text as set (UTF-8, lines ended by "\n").
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  void SetReadOnly(bool readOnly);
  // Long lines are broken at the box's width (at a blank where there is one); off, the box
  // scrolls sideways.
  void SetWordWrap(bool wrap);
  // Writes the text, as set, to the file (UTF-8). Raises EFCreateError (savefile.h).
  void SaveToFile(const std::string& path) const;

 protected:
  void SetCaptionText(const std::string& text) override { SetText(text); }

 private:
  QPlainTextEdit* edit_;
  std::string text_;
};
