#include "trace/csv.h"

#include <optional>

#include "core/johnson.h"

namespace {

// The line of the first byte that is not part of well-formed UTF-8, if any.
std::optional<int64_t> FirstMalformedLine(std::string_view text) {
  int64_t line = 1;
  for (size_t pos = 0; pos < text.size();) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
      if (lead == '\n' || (lead == '\r' && (pos + 1 == text.size() || text[pos + 1] != '\n')))
        ++line;
      ++pos;
      continue;
    }
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return line;
    }
    if (pos + length > text.size()) return line;
    for (size_t i = 1; i < length; ++i) {
      const auto byte = static_cast<unsigned char>(text[pos + i]);
      if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return line;
    }
    pos += length;
  }
  return std::nullopt;
}

struct Record {
  int64_t line = 0;  // where it starts
  std::vector<std::string> fields;
};

// Splits the text into records of fields, following the quoting rules above.
class RecordReader {
 public:
  explicit RecordReader(std::string_view text) : text_(text) { separator_ = FindSeparator(); }

  // False at the end of the text. Empty lines are skipped.
  bool Next(Record& record) {
    while (pos_ < text_.size() && AtLineEnd()) SkipLineEnd();
    if (pos_ >= text_.size()) return false;
    record.line = line_;
    record.fields.clear();
    for (;;) {
      std::string& field = record.fields.emplace_back();
      if (pos_ < text_.size() && text_[pos_] == '"') {
        ReadQuoted(field);
      } else {
        while (pos_ < text_.size() && text_[pos_] != separator_ && !AtLineEnd())
          field += text_[pos_++];
      }
      if (pos_ < text_.size() && text_[pos_] == separator_) {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size()) SkipLineEnd();
      return true;
    }
  }

 private:
  bool AtLineEnd() const { return text_[pos_] == '\n' || text_[pos_] == '\r'; }

  void SkipLineEnd() {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }

  void ReadQuoted(std::string& field) {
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
      if (c == '\n' || (c == '\r' && (pos_ + 1 == text_.size() || text_[pos_ + 1] != '\n')))
        ++line_;
      field += c;
      ++pos_;
    }
    if (pos_ < text_.size() && text_[pos_] != separator_ && !AtLineEnd()) {
      throw InputError(line_, std::string("после закрывающей кавычки ожидается «") + separator_ +
                                  "» или конец строки");
    }
  }

  // ";" when the first line that is not empty holds one outside quotes, otherwise ",".
  char FindSeparator() const {
    const size_t start = text_.find_first_not_of("\r\n");
    bool quoted = false;
    bool fieldStart = true;
    for (size_t i = start; i < text_.size(); ++i) {
      const char c = text_[i];
      if (quoted) {
        if (c == '"' && i + 1 < text_.size() && text_[i + 1] == '"')
          ++i;
        else if (c == '"')
          quoted = false;
        continue;
      }
      if (c == '"' && fieldStart) quoted = true;
      if (c == ';') return ';';
      if (c == '\n' || c == '\r') break;
      fieldStart = c == ',';
    }
    return ',';
  }

  std::string_view text_;
  size_t pos_ = 0;
  int64_t line_ = 1;
  char separator_ = ',';
};

bool IsInteger(const std::string& text) {
  try {
    StrToInt(text);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

}  // namespace

ElementTable ParseCsv(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (const auto line = FirstMalformedLine(text)) {
    throw InputError(*line, "текст не в кодировке UTF-8 (сохраните таблицу как «CSV UTF-8»)");
  }

  ElementTable table;
  RecordReader reader(text);
  Record record;
  bool first = true;
  while (reader.Next(record)) {
    if (record.fields.size() != 3) {
      throw InputError(record.line, "ожидаются 3 поля (имя, время А, время В), а их " +
                                        std::to_string(record.fields.size()));
    }
    const bool heading = first && !IsInteger(record.fields[1]) && !IsInteger(record.fields[2]);
    first = false;
    if (heading) continue;
    if (table.Count() == MaxElements) throw InputError(record.line, kCapacityMessage);
    table.TimeA.push_back(ConvertTime(record.fields[1], record.line, Process::A));
    table.TimeB.push_back(ConvertTime(record.fields[2], record.line, Process::B));
    table.Names.push_back(std::move(record.fields[0]));
  }
  if (table.Count() == 0) throw InputError(0, "в таблице нет ни одного элемента");
  return table;
}
