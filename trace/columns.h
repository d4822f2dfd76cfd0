#pragma once
// A table of text cells printed in aligned columns: widths in characters (see textwidth.h),
// numbers to the right, texts to the left, two blanks between columns.

#include <string>
#include <vector>

class Columns {
 public:
  enum Align { kLeft, kRight };

  // The heading cells and each column's alignment; the number of columns is theirs.
  Columns(std::vector<std::string> heading, std::vector<Align> align);

  // A row of cells, one per column. A row may carry a note, printed on a line of its own under
  // it, indented to the second column.
  void AddRow(std::vector<std::string> cells, std::string note = {});

  // Appends heading and rows, each line starting with the indent.
  void AppendTo(std::string& out, const std::string& indent = "  ") const;

 private:
  struct Row {
    std::vector<std::string> cells;
    std::string note;
  };
  std::vector<std::string> heading_;
  std::vector<Align> align_;
  std::vector<size_t> widths_;
  std::vector<Row> rows_;
};
