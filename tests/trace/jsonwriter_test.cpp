// The JSON report's writer gathers its text in a buffer of its own: whatever the buffer holds
// when a member comes, the member lands whole and in order, in a string and in a stream alike.

#include "trace/jsonwriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// One object of every kind of member, after fill characters already in the buffer.
void WriteObject(JsonWriter& out, size_t fill, std::string_view name) {
  out.Put(std::string(fill, 'x'));
  JsonObject o(out);
  o.Null("tie_note");
  o.Bool("optimal", false);
  o.Number("n", -9223372036854775807 - 1);
  o.String("name", name);
  o.OptionalNumber("makespan", 4294967296);
  o.Close();
}

std::string Expected(size_t fill, std::string_view nameJson) {
  return std::string(fill, 'x') +
         R"({"tie_note":null,"optimal":false,"n":-9223372036854775808,"name":)" +
         std::string(nameJson) + R"(,"makespan":4294967296})";
}

}  // namespace

// Every member meets the buffer's end at every offset of its own.
TEST(JsonWriter, MembersAcrossTheBufferEnd) {
  for (size_t fill = JsonWriter::kSize - 120; fill <= JsonWriter::kSize; ++fill) {
    std::string text;
    {
      ReportSink sink(text);
      JsonWriter out(sink);
      WriteObject(out, fill, "q\"");
    }
    ASSERT_EQ(text, Expected(fill, R"("q\"")")) << "fill " << fill;
  }
}

// A name longer than the buffer can hold escaped goes past it, in its place.
TEST(JsonWriter, LongNamesAndStreams) {
  const std::string name(JsonWriter::kSize, '\n');
  std::string nameJson = "\"";
  for (size_t i = 0; i < name.size(); ++i) nameJson += "\\n";
  nameJson += '"';
  std::ostringstream stream;
  {
    ReportSink sink(stream);
    JsonWriter out(sink);
    WriteObject(out, 100, name);
    WriteObject(out, 0, "");
  }
  EXPECT_EQ(stream.str(), Expected(100, nameJson) + Expected(0, "\"\""));
}
