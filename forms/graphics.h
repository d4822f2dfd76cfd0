#pragma once
// Colours and fonts as the window declarations name them.

#include <string>

enum class TColor { clBtnFace, clWindow, clWindowText, clNavy };

enum TFontStyle : unsigned { fsNone = 0, fsBold = 1, fsItalic = 2, fsUnderline = 4 };

enum class TFontCharset { DEFAULT_CHARSET, RUSSIAN_CHARSET };

// A control's font. Height is the character height in pixels (device-independent). Faces that
// this machine lacks are served by installed ones with Cyrillic ("Bookman Old Style" by
// "URW Bookman", "MS Sans Serif" by a sans-serif).
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = 11;
  TColor Color = TColor::clWindowText;
  unsigned Style = fsNone;
  TFontCharset Charset = TFontCharset::DEFAULT_CHARSET;
};
