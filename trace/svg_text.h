#pragma once
// Texts that go into an SVG file: names come from the user and may hold anything, the file must
// stay well-formed XML 1.0. Pure C++20.

#include <cstddef>
#include <string>
#include <string_view>

// The text as valid UTF-8 holding only characters that XML 1.0 allows: every byte that is not
// part of a valid UTF-8 sequence, every control character (C0 with tab and line breaks: a label
// is one line; DEL; C1) and U+FFFE/U+FFFF become U+FFFD.
std::string XmlSafeText(std::string_view text);
// The same, appended to out.
void AppendXmlSafeText(std::string& out, std::string_view text);

// The number of characters (code points) of valid UTF-8.
size_t CharacterCount(std::string_view utf8);

// Valid UTF-8 cut to at most maxCharacters characters; a cut text ends in "…" (counted).
std::string ShortenText(std::string_view utf8, size_t maxCharacters);

// The chart's two faces: DejaVu Sans and DejaVu Sans Bold.
enum class FontFace { kRegular, kBold };

// The width in pixels of valid UTF-8 at the font size in the face, from the font's own advance
// widths (browsers lay SVG text out at them). Characters outside Basic Latin, Cyrillic and the
// common punctuation marks count as wider than any of those, as fallback fonts may draw them.
double EstimatedTextWidth(std::string_view utf8, double fontSize, FontFace face);

// Valid UTF-8 as it is when its estimated width is at most maxWidth; otherwise its longest head
// that fits together with "…", without trailing blanks, followed by "…" (empty when not even "…"
// fits).
std::string FitTextToWidth(std::string_view utf8, double maxWidth, double fontSize, FontFace face);

// Appends valid UTF-8 with & < > " ' written as entities, for text and attribute values.
void AppendXmlEscaped(std::string& out, std::string_view utf8);
