#pragma once
// The two faces the windows are declared in.

#include "forms/graphics.h"

// The controls' face, with the Cyrillic character set.
inline TFont Bookman(int height, TColor colour = TColor::clWindowText, unsigned style = fsNone) {
  return {"Bookman Old Style", height, colour, style, TFontCharset::RUSSIAN_CHARSET};
}

// The forms' own face; it serves controls that have no font of their own.
inline TFont FormFont() {
  return {"MS Sans Serif", 11, TColor::clWindowText, fsNone, TFontCharset::DEFAULT_CHARSET};
}
