#include "trace/wrap.h"

#include "trace/textwidth.h"

namespace {

constexpr std::string_view kOpenQuote = "«";
constexpr std::string_view kCloseQuote = "»";
constexpr std::string_view kDash = "—";

// Where the word from pos ends: at the next blank where a line may break, or at the text's end.
size_t WordEnd(std::string_view text, size_t pos) {
  int quoted = 0;
  for (; pos < text.size(); ++pos) {
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with(kOpenQuote)) {
      ++quoted;
    } else if (rest.starts_with(kCloseQuote)) {
      if (quoted > 0) --quoted;
    } else if (text[pos] == ' ' && quoted == 0 && !rest.substr(1).starts_with(kDash)) {
      return pos;
    }
  }
  return pos;
}

}  // namespace

void AppendWrapped(std::string& out, std::string_view text, size_t width, std::string_view indent,
                   std::string_view next_indent) {
  out += indent;
  // A UTF-8 text takes no more columns than it has bytes: most lines need no measuring.
  if (indent.size() + text.size() <= width) {
    out += text;
    out += '\n';
    return;
  }
  size_t column = DisplayWidth(indent);
  bool lineEmpty = true;
  for (size_t pos = 0; pos < text.size();) {
    const size_t end = WordEnd(text, pos);
    const std::string_view word = text.substr(pos, end - pos);
    const size_t wordWidth = DisplayWidth(word);
    if (!lineEmpty && column + 1 + wordWidth > width) {
      out += '\n';
      out += next_indent;
      column = DisplayWidth(next_indent);
      lineEmpty = true;
    }
    if (!lineEmpty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += wordWidth;
    lineEmpty = false;
    pos = end + 1;
  }
  out += '\n';
}
