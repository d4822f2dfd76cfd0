#pragma once
// TMemo: a multi-line text box. The program's memos show long texts read-only: selectable with
// the mouse and the keyboard, copied with Ctrl+C, scrolled, and wrapped to the box's width.
//
// A long text goes into the box a part at a time: the first part at once (more than a screenful),
// the rest in parts of kMemoPart bytes, one per turn of the event loop, so that the box is drawn
// and answers the user at once even for megabytes. Qt's text box takes a text in parts faster
// than whole: 4 MB whole costs it about 150 ms in one go, in parts of 128 KiB about 5 ms each.

#include <string>

#include "forms/control.h"

class QPlainTextEdit;
class QTimer;

inline constexpr size_t kMemoPart = 128 * 1024;

class TMemo : public TControl {
 public:
  TMemo(TForm* form, const TControlSpec& spec);

  // The text as set (UTF-8, lines ended by "\n"), also while the box still takes it in.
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
  void AddPart();  // the next part of the text into the box, at a line's end

  QPlainTextEdit* edit_;
  QTimer* parts_;  // owned by the widget; runs while a part of the text is still to go in
  std::string text_;
  size_t shown_ = 0;  // bytes of text_ in the box
};
