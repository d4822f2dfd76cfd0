#include "forms/shorttext.h"

#include "core/utf8.h"

namespace {

constexpr char16_t kZeroWidthSpace = 0x200B;

// Bytes taken by the last maxCharacters characters of text.
size_t TrailingBytes(std::string_view text, size_t maxCharacters) {
  size_t start = text.size();
  for (size_t characters = 0; characters < maxCharacters && start > 0; ++characters) {
    --start;
    while (start > 0 && IsUtf8Continuation(text[start])) --start;
  }
  return text.size() - start;
}

}  // namespace

std::string_view LeadingCharacters(std::string_view text, size_t maxCharacters) {
  size_t end = 0;
  for (size_t characters = 0; characters < maxCharacters && end < text.size(); ++characters) {
    ++end;
    while (end < text.size() && IsUtf8Continuation(text[end])) ++end;
  }
  return text.substr(0, end);
}

std::string ShortenedMessage(std::string_view text, size_t maxCharacters) {
  if (LeadingCharacters(text, maxCharacters).size() == text.size()) return std::string(text);
  static constexpr std::string_view kEllipsis = "…";
  const size_t kept = maxCharacters > 0 ? maxCharacters - 1 : 0;  // one goes to the ellipsis
  const size_t tailCharacters = kept / 3;
  const std::string_view head = LeadingCharacters(text, kept - tailCharacters);
  const std::string_view rest = text.substr(head.size());
  const std::string_view tail = rest.substr(rest.size() - TrailingBytes(rest, tailCharacters));
  std::string shortened;
  shortened.reserve(head.size() + kEllipsis.size() + tail.size());
  shortened.append(head).append(kEllipsis).append(tail);
  return shortened;
}

QString MessageText(std::string_view text) {
  const std::string shortened = ShortenedMessage(text);
  const QString plain =
      QString::fromUtf8(shortened.data(), static_cast<qsizetype>(shortened.size()));
  QString shown;
  shown.reserve(plain.size());
  qsizetype runStart = 0;
  for (qsizetype i = 0; i <= plain.size(); ++i) {
    if (i < plain.size() && !plain[i].isSpace()) continue;
    const QStringView run = QStringView(plain).mid(runStart, i - runStart);
    if (run.size() <= kLongestUnbrokenRun) {
      shown += run;
    } else {
      for (qsizetype j = 0; j < run.size(); ++j) {
        // Never inside a surrogate pair or before a combining mark.
        if (j > 0 && !run[j].isLowSurrogate() && !run[j].isMark()) shown += QChar(kZeroWidthSpace);
        shown += run[j];
      }
    }
    if (i < plain.size()) shown += plain[i];
    runStart = i + 1;
  }
  return shown;
}
