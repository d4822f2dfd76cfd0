// The functions the page calls on the module that createJohnson() gives (see API.md). Only the
// passing of JavaScript values lives here; the work is in the bridge's other files.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>

#include "web/bridge/bridge.h"

namespace {

using emscripten::val;

std::string Analyze(const std::string& table, const std::string& check) {
  return AnalyzeTable(table, check);
}

// A Uint8Array's bytes in a string of this module's memory.
std::string CopyBytes(const val& bytes) {
  std::string copy(bytes["length"].as<size_t>(), '\0');
  val(emscripten::typed_memory_view(copy.size(), reinterpret_cast<uint8_t*>(copy.data())))
      .call<void>("set", bytes);
  return copy;
}

// bytes: a Uint8Array. Its size is looked at before anything is copied.
std::string ReadFile(const val& bytes, const std::string& file_name) {
  if (bytes["length"].as<double>() > static_cast<double>(kMaxPageInputBytes))
    return OversizedFileRows(file_name);
  return ReadFileRows(CopyBytes(bytes), file_name);
}

// text: a string. Its length in UTF-16 units is a lower bound of its UTF-8 bytes. The browser's
// own encoder makes the UTF-8, many times faster than a conversion character by character.
std::string ParsePaste(const val& text) {
  if (text["length"].as<double>() > static_cast<double>(kMaxPasteBytes))
    return OversizedPasteRows();
  return ParsePasteRows(CopyBytes(val::global("TextEncoder").new_().call<val>("encode", text)));
}

val SaveDataFile(const std::string& table) {
  const SavedDataFile saved = EncodeDataFile(table);
  val result = val::object();
  if (saved.Error.empty()) {
    const val view(emscripten::typed_memory_view(
        saved.Bytes.size(), reinterpret_cast<const uint8_t*>(saved.Bytes.data())));
    result.set("bytes", view.call<val>("slice"));  // a copy that outlives this call
    result.set("error", val::null());
  } else {
    result.set("bytes", val::null());
    result.set("error", saved.Error);
  }
  return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(johnson) {
  emscripten::function("analyze", &Analyze);
  emscripten::function("readFile", &ReadFile);
  emscripten::function("parsePaste", &ParsePaste);
  emscripten::function("saveDataFile", &SaveDataFile);
}
