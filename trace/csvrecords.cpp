#include "trace/csvrecords.h"

#include "trace/elements.h"

char FindCsvSeparator(std::string_view text, bool allow_tab) {
  const size_t start = text.find_first_not_of("\r\n");
  bool quoted = false;
  bool fieldStart = true;
  bool semicolon = false;
  for (size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
        ++i;
      else if (c == '"')
        quoted = false;
      continue;
    }
    if (c == '"' && fieldStart) quoted = true;
    if (c == '\t' && allow_tab) return '\t';
    if (c == ';') {
      if (!allow_tab) return ';';
      semicolon = true;
    }
    if (c == '\n' || c == '\r') break;
    fieldStart = c == ',' || c == ';' || (allow_tab && c == '\t');
  }
  return semicolon ? ';' : ',';
}

bool CsvRecordReader::Next(CsvRecord& record) {
  if (empty_ == EmptyLines::Skip) {
    while (pos_ < text_.size() && AtLineEnd()) SkipLineEnd();
  }
  if (pos_ >= text_.size()) return false;
  record.Line = line_;
  record.Fields.clear();
  for (;;) {
    std::string& field = record.Fields.emplace_back();
    if (pos_ < text_.size() && text_[pos_] == '"') {
      ReadQuoted(field);
    } else {
      const size_t start = pos_;
      while (pos_ < text_.size() && text_[pos_] != separator_ && !AtLineEnd()) ++pos_;
      field.assign(text_.substr(start, pos_ - start));
    }
    if (pos_ < text_.size() && text_[pos_] == separator_) {
      ++pos_;
      continue;
    }
    if (pos_ < text_.size()) SkipLineEnd();
    return true;
  }
}

void CsvRecordReader::SkipLineEnd() {
  if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  ++line_;
}

void CsvRecordReader::ReadQuoted(std::string& field) {
  const int64_t opened = line_;
  ++pos_;
  for (;;) {
    if (pos_ >= text_.size())
      throw InputError(opened, "кавычка, открытая в этой строке, не закрыта до конца файла");
    const char c = text_[pos_];
    if (c == '"') {
      if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
        field += '"';
        pos_ += 2;
        continue;
      }
      ++pos_;
      break;
    }
    if (c == '\n' || (c == '\r' && (pos_ + 1 == text_.size() || text_[pos_ + 1] != '\n'))) ++line_;
    field += c;
    ++pos_;
  }
  if (pos_ < text_.size() && text_[pos_] != separator_ && !AtLineEnd()) {
    throw InputError(line_, std::string("после закрывающей кавычки ожидается «") + separator_ +
                                "» или конец строки");
  }
}
