#pragma once
// What one text may cost on screen. Qt's text layout takes far longer than the text is long, so a
// text that the user or a file supplied is cut before it reaches a label or a painter.

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

// The most characters a message box shows. The program's own messages are under a hundred
// characters; a conversion error quotes the text it refused, which may be a whole edit box or
// line of the data file (32767 characters). 400 keep the box a few lines tall at half the screen's
// width and show plenty of the refused text to recognise it.
inline constexpr size_t kMaxMessageCharacters = 400;

// The text itself when it has at most maxCharacters characters; otherwise its start and its end
// joined by "…", maxCharacters characters in all. The end is kept as well because a message
// names the kind of error after the text it quotes ("'…' is not a valid integer value"). Cut at
// character boundaries of the UTF-8 text. Costs the characters kept, not the text's length.
std::string ShortenedMessage(std::string_view text, size_t maxCharacters = kMaxMessageCharacters);

// The longest start of a UTF-8 text with at most maxCharacters characters.
std::string_view LeadingCharacters(std::string_view text, size_t maxCharacters);

// A message as a box shows it: shortened, and with a zero-width space between the characters of
// every run of more than kLongestUnbrokenRun characters without a blank, so that such a run (a
// refused number, say) wraps at the box's edge instead of running past it and hiding the rest.
inline constexpr qsizetype kLongestUnbrokenRun = 40;
QString MessageText(std::string_view text);
