#pragma once
// The records and fields of a table written as CSV, and the choice of its separator. The table
// reader of johnson-trace and the web page's paste reader share them.
//
// - Fields: plain, or in double quotes, where "" stands for one quote and separators and line
//   breaks are part of the field. After a closing quote only the separator or the line end may
//   come. A quote inside a plain field is an ordinary character.
// - Line ends: LF, CR LF or CR. Empty lines are skipped, or read as records of one empty field.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CsvRecord {
  int64_t Line = 0;  // where it starts
  std::vector<std::string> Fields;
};

// ";" when the first line that is not empty holds a ";" outside quotes, otherwise ",". With
// allow_tab, a tab outside quotes on that line comes first: then the separator is the tab.
char FindCsvSeparator(std::string_view text, bool allow_tab = false);

class CsvRecordReader {
 public:
  enum class EmptyLines { Skip, Keep };

  CsvRecordReader(std::string_view text, char separator, EmptyLines empty = EmptyLines::Skip)
      : text_(text), separator_(separator), empty_(empty) {}

  // False at the end of the text. Raises InputError (with the line) for an unclosed quote or
  // text after a closing quote.
  bool Next(CsvRecord& record);

 private:
  bool AtLineEnd() const { return text_[pos_] == '\n' || text_[pos_] == '\r'; }
  void SkipLineEnd();
  void ReadQuoted(std::string& field);

  std::string_view text_;
  size_t pos_ = 0;
  int64_t line_ = 1;
  char separator_;
  EmptyLines empty_;
};
