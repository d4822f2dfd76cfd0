#pragma once
// The text-file binding through which the input window hands the elements to the calculation
// ("data.dat"), and the pending I/O error that its operations leave for the caller to check.
//
// No operation raises. A failing operation stores its code in PendingIoError, replacing what was
// pending; success never clears it. TextBinding::TakeIoResult and CheckIo are the only ways to
// clear it.
//
// The file holds Windows-1251 bytes (see cp1251.h): WriteText encodes, ReadText decodes. The line
// rules below work on the file's bytes.

#include <cstddef>
#include <string>
#include <string_view>

// Per thread: 0 when nothing is pending, otherwise the code of the last failure. Codes are the
// Windows codes of the operating system's errors (2 file not found, 3 path not found or invalid
// name, 4 too many open files, 5 access denied, 32 sharing violation, 101 disk full) or the
// binding's own: 102 opened before any name was bound, 103 not open (close, line end),
// 104 not open for reading, 105 not open for writing, 107 a line longer than
// TextBinding::kMaxLineLength bytes.
extern thread_local int PendingIoError;

enum class TextState { Unbound, Closed, Reading, Writing };

// One text file bound by name. Owns the name from Bind on, the OS file from CreateNew or OpenRead
// until CloseFile, WriteOutAndClose, the next Bind or the binding's end, and a 128-byte buffer:
// bytes to write, or bytes read and not yet taken.
//
// Writing: bytes collect in the buffer; a buffer that becomes full is written as one write of 128
// bytes. Only that, CloseFile and WriteOutAndClose (and CreateNew or OpenRead on an open binding)
// move bytes into the file, so the file lags by up to 127 bytes. A failed write stores its code and
// drops the buffered bytes and the rest of the text being written.
//
// Reading a text stops before LF, before CR LF, before byte 1A and at the end of the file; a CR
// followed by any other byte (or by the end of the file) is dropped. A byte 1A is never passed,
// neither by ReadText nor by SkipLine: everything after it reads as empty texts. A read of the
// file that fails stores its code and ends that text as the end of the file would; the next text
// tries the file again.
//
// One line costs at most kMaxLineLength bytes: the longest text an edit box holds, so every line
// the program writes reads back whole. A line that goes on past the bound (every byte before its
// line end counts, a dropped CR too) is refused when its first byte too many is met, by ReadText
// or SkipLine alike: 107 is stored, the text is empty, and the file counts as ended for good, so
// no further byte of it is read until the binding is opened again.
class TextBinding {
 public:
  static constexpr size_t kBufferSize = 128;
  static constexpr size_t kMaxNameLength = 259;
  static constexpr size_t kMaxLineLength = 32767;

  TextBinding() = default;
  // Releases the OS file without writing out the buffer: the program's exit calls
  // WriteOutAndClose first.
  ~TextBinding();
  TextBinding(const TextBinding&) = delete;
  TextBinding& operator=(const TextBinding&) = delete;

  // Takes over the name: state Closed, buffer empty, line end CR LF; the pending code stays. A
  // name longer than 259 bytes is kept cut to 259 bytes (at a character boundary), and like a name
  // holding a NUL byte it opens nothing: CreateNew and OpenRead give 3, since the cut name would
  // name another file. On an open binding the OS file is released first without writing out the
  // buffer: rebinding means starting over, and a following CreateNew can truncate the file.
  void Bind(std::string_view name);

  // Creates the file, or truncates an existing one, for writing. Unbound: 102. On an open binding
  // first closes as CloseFile does; a failure there is stored and creation goes on. On failure the
  // state is Closed and an existing file is left as it was.
  void CreateNew();

  // Opens the existing file for reading, otherwise like CreateNew. Missing file: 2.
  void OpenRead();

  // Appends the text, encoded, with nothing before or after. Not Writing: 105.
  void WriteText(std::string_view text);

  // Appends CR LF. Not Writing: 105, or 103 when the binding is Closed or Unbound.
  void EndLine();

  // Replaces out with the rest of the current line, leaving the line end unread; empty at the end
  // of the file. Not Reading: out is empty and 104 is stored.
  void ReadText(std::string& out);

  // Drops the rest of the current line and its line end. Stops at the end of the file and before
  // a byte 1A. Not Reading: 104.
  void SkipLine();

  // Writing: writes out the buffer and closes; if writing out fails, its code is stored and the
  // binding stays Writing with the file open (the buffered bytes are gone). Reading: closes.
  // Not open: 103.
  void CloseFile();

  // For the program's exit: writes out the buffer and closes when Writing, closes when Reading,
  // does nothing otherwise. A failure is stored; the file is closed in any case.
  void WriteOutAndClose();

  // These two act on the calling thread's pending code, whichever binding stored it; being static
  // they can be called through any binding as well.
  // Returns the pending code and clears it.
  static int TakeIoResult();
  // Throws EInOutError with the pending code (clearing it) when one is pending.
  static void CheckIo();

  TextState State() const { return state_; }
  bool IsOpen() const { return state_ == TextState::Reading || state_ == TextState::Writing; }
  const std::string& Name() const { return name_; }

  // True once a read has stopped at the end of the file, at a byte 1A or at a line too long:
  // every further text reads as empty. No other process can add to the file while it is open for
  // reading (share rule).
  bool AtEndOfFile() const { return state_ == TextState::Reading && at_end_; }

 private:
  void Open(bool for_writing);
  int ReleaseHandle();    // closes the OS file if any; returns the close code
  bool WriteOutBuffer();  // false when the write failed (code stored, buffer dropped)
  void Append(const char* data, size_t size);
  bool Fill(bool keep_last);  // reads into the buffer; false at the end or on a failed read
  // Counts bytes of the current line; false, with the line refused, when they pass the bound.
  bool CountLineBytes(size_t count);

  std::string name_;
  bool name_usable_ = true;
  TextState state_ = TextState::Unbound;
  std::string_view line_end_ = "\r\n";
  int fd_ = -1;
  char buffer_[kBufferSize];
  size_t count_ = 0;  // writing: bytes in the buffer
  size_t pos_ = 0;    // reading: next byte to take
  size_t end_ = 0;    // reading: bytes in the buffer
  bool at_end_ = false;
  size_t line_length_ = 0;     // reading: bytes of the current line taken so far
  bool line_refused_ = false;  // reading: a line passed the bound; nothing more is read
  std::string encoded_;        // scratch for WriteText, kept to reuse its capacity
};
