#include "trace/columns.h"

#include <algorithm>
#include <cstring>

Columns::Columns(Cells heading, std::vector<Align> align, std::string_view indent)
    : align_(std::move(align)), widths_(align_.size(), 0), indent_(indent) {
  for (const Cell& cell : heading) heading_.emplace_back(cell.Text);
  Fit(heading);
}

void Columns::Fit(Cells cells) {
  size_t column = 0;
  for (const Cell& cell : cells) {
    if (column == widths_.size()) break;
    widths_[column] = std::max(widths_[column], cell.Width);
    ++column;
  }
}

void Columns::AppendHeading(std::string& out) const {
  std::vector<Cell> cells(heading_.begin(), heading_.end());
  AppendCells(out, cells.data(), cells.size(), {});
}

void Columns::AppendCells(std::string& out, const Cell* cells, size_t count,
                          std::string_view note) const {
  // One resize per line and plain copies into it: a report writes tens of thousands of rows.
  const size_t columns = widths_.size();
  count = std::min(count, columns);
  size_t bytes = indent_.size() + 2 * columns + 1;
  for (size_t i = 0; i < columns; ++i) {
    const size_t width = i < count ? cells[i].Width : 0;
    bytes += (i < count ? cells[i].Text.size() : 0) + widths_[i] - std::min(widths_[i], width);
  }
  const size_t start = out.size();
  size_t at = start;
  out.resize(at + bytes);
  char* const data = out.data();
  const auto copy = [&](std::string_view text) {
    if (text.size() <= 16) {  // most cells: cheaper than a call
      for (const char c : text) data[at++] = c;
      return;
    }
    std::memcpy(data + at, text.data(), text.size());
    at += text.size();
  };
  const auto blanks = [&](size_t n) {
    std::memset(data + at, ' ', n);
    at += n;
  };
  copy(indent_);
  for (size_t i = 0; i < columns; ++i) {
    const std::string_view text = i < count ? cells[i].Text : std::string_view();
    const size_t width = i < count ? cells[i].Width : 0;
    const size_t pad = widths_[i] - std::min(widths_[i], width);
    const bool last = i + 1 == columns;
    if (align_[i] == kRight) blanks(pad);
    copy(text);
    if (!last && align_[i] == kLeft) blanks(pad);  // no trailing blanks after the last column
    if (!last) blanks(2);
  }
  while (at > start && data[at - 1] == ' ') --at;  // an empty last cell leaves no blanks
  data[at++] = '\n';
  out.resize(at);
  if (!note.empty()) {
    out += indent_;
    out.append(widths_[0] + 2, ' ');
    out += note;
    out += '\n';
  }
}
