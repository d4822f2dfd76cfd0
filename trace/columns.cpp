#include "trace/columns.h"

#include <algorithm>

#include "trace/textwidth.h"

Columns::Columns(std::vector<std::string> heading, std::vector<Align> align)
    : heading_(std::move(heading)), align_(std::move(align)) {
  for (const std::string& cell : heading_) widths_.push_back(DisplayWidth(cell));
}

void Columns::AddRow(std::vector<std::string> cells, std::string note) {
  for (size_t i = 0; i < cells.size() && i < widths_.size(); ++i)
    widths_[i] = std::max(widths_[i], DisplayWidth(cells[i]));
  rows_.push_back({std::move(cells), std::move(note)});
}

void Columns::AppendTo(std::string& out, const std::string& indent) const {
  const auto appendLine = [&](const std::vector<std::string>& cells) {
    out += indent;
    const size_t last = widths_.size() - 1;
    for (size_t i = 0; i < widths_.size(); ++i) {
      const std::string& cell = i < cells.size() ? cells[i] : std::string();
      if (align_[i] == kRight)
        AppendPaddedLeft(out, cell, widths_[i]);
      else if (i == last)
        out += cell;  // no trailing blanks
      else
        AppendPaddedRight(out, cell, widths_[i]);
      if (i != last) out += "  ";
    }
    out += '\n';
  };
  appendLine(heading_);
  const std::string noteIndent = indent + std::string(widths_.empty() ? 0 : widths_[0] + 2, ' ');
  for (const Row& row : rows_) {
    appendLine(row.cells);
    if (!row.note.empty()) out += noteIndent + row.note + '\n';
  }
}
