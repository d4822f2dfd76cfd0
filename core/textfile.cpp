#include "core/textfile.h"

#include <algorithm>
#include <cstring>

#include "core/cp1251.h"
#include "core/fileio.h"
#include "core/sysutils.h"
#include "core/utf8.h"

thread_local int PendingIoError = 0;

namespace {

constexpr int kNeverBound = 102;
constexpr int kNotOpen = 103;
constexpr int kNotOpenForReading = 104;
constexpr int kNotOpenForWriting = 105;
constexpr int kLineTooLong = 107;

constexpr char kEndOfText = '\x1A';

void StoreIoError(int code) {
  if (code != 0) PendingIoError = code;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

int TextBinding::TakeIoResult() {
  const int code = PendingIoError;
  PendingIoError = 0;
  return code;
}

void TextBinding::CheckIo() {
  if (PendingIoError != 0) throw EInOutError(TakeIoResult());
}

TextBinding::~TextBinding() {
  ReleaseHandle();
}

void TextBinding::Bind(std::string_view name) {
  ReleaseHandle();  // a close failure here is of no use to anyone: the pending code stays
  name_usable_ = name.size() <= kMaxNameLength && name.find('\0') == std::string_view::npos;
  if (name.size() > kMaxNameLength) {
    size_t cut = kMaxNameLength;
    while (cut > 0 && IsUtf8Continuation(name[cut])) --cut;
    name = name.substr(0, cut);
  }
  name_.assign(name);
  state_ = TextState::Closed;
  line_end_ = "\r\n";
  count_ = pos_ = end_ = 0;
  at_end_ = false;
  line_length_ = 0;
  line_refused_ = false;
}

void TextBinding::CreateNew() {
  Open(true);
}

void TextBinding::OpenRead() {
  Open(false);
}

void TextBinding::Open(bool for_writing) {
  if (state_ == TextState::Unbound) {
    StoreIoError(kNeverBound);
    return;
  }
  if (state_ == TextState::Writing) WriteOutBuffer();
  StoreIoError(ReleaseHandle());  // the old file goes even when writing it out failed
  state_ = TextState::Closed;
  count_ = pos_ = end_ = 0;
  at_end_ = false;
  line_length_ = 0;
  line_refused_ = false;

  if (!name_usable_) {
    StoreIoError(fileio::kPathNotFound);
    return;
  }
  const int code =
      for_writing ? fileio::OpenForWriting(name_, &fd_) : fileio::OpenForReading(name_, &fd_);
  if (code != 0) {
    StoreIoError(code);
    return;
  }
  state_ = for_writing ? TextState::Writing : TextState::Reading;
}

void TextBinding::WriteText(std::string_view text) {
  if (state_ != TextState::Writing) {
    StoreIoError(kNotOpenForWriting);
    return;
  }
  if (IsAscii(text)) {
    Append(text.data(), text.size());
    return;
  }
  encoded_.clear();
  AppendUtf8AsCp1251(text, encoded_);
  Append(encoded_.data(), encoded_.size());
}

void TextBinding::EndLine() {
  if (state_ != TextState::Writing) {
    const bool open = state_ == TextState::Reading;
    StoreIoError(open ? kNotOpenForWriting : kNotOpen);
    return;
  }
  Append(line_end_.data(), line_end_.size());
}

void TextBinding::ReadText(std::string& out) {
  out.clear();
  if (state_ != TextState::Reading) {
    StoreIoError(kNotOpenForReading);
    return;
  }
  if (line_refused_) return;
  for (;;) {
    if (pos_ == end_ && !Fill(false)) return;
    size_t stop = pos_;
    while (stop < end_ && buffer_[stop] != '\n' && buffer_[stop] != '\r' &&
           buffer_[stop] != kEndOfText)
      ++stop;
    if (!CountLineBytes(stop - pos_)) {
      out.clear();
      return;
    }
    AppendCp1251AsUtf8(std::string_view(buffer_ + pos_, stop - pos_), out);
    pos_ = stop;
    if (pos_ == end_) continue;

    if (buffer_[pos_] == '\n') return;
    if (buffer_[pos_] == kEndOfText) {
      at_end_ = true;
      return;
    }
    // A CR: look at the byte behind it, keeping the CR in the buffer when that byte is not.
    if (pos_ + 1 == end_ && !Fill(true)) {
      pos_ = end_;  // a CR at the end of the file is dropped
      if (!CountLineBytes(1)) out.clear();
      return;
    }
    if (buffer_[pos_ + 1] == '\n') return;
    ++pos_;  // a lone CR is dropped
    if (!CountLineBytes(1)) {
      out.clear();
      return;
    }
  }
}

void TextBinding::SkipLine() {
  if (state_ != TextState::Reading) {
    StoreIoError(kNotOpenForReading);
    return;
  }
  if (line_refused_) return;
  // A CR needs no look-ahead: it is dropped whether or not an LF follows it. It is a byte of the
  // line only when no LF follows, so it is counted once the next byte is known.
  bool pending_cr = false;
  for (;;) {
    if (pos_ == end_ && !Fill(false)) {
      if (pending_cr) CountLineBytes(1);
      return;
    }
    for (; pos_ < end_; ++pos_) {
      const char byte = buffer_[pos_];
      if (byte == '\n') {
        ++pos_;
        line_length_ = 0;
        return;
      }
      if (pending_cr && !CountLineBytes(1)) return;
      if (byte == kEndOfText) {
        at_end_ = true;
        return;
      }
      pending_cr = byte == '\r';
      if (!pending_cr && !CountLineBytes(1)) return;
    }
  }
}

void TextBinding::CloseFile() {
  switch (state_) {
    case TextState::Writing:
      if (!WriteOutBuffer()) return;
      [[fallthrough]];
    case TextState::Reading:
      StoreIoError(ReleaseHandle());
      state_ = TextState::Closed;
      return;
    case TextState::Unbound:
    case TextState::Closed:
      StoreIoError(kNotOpen);
      return;
  }
}

void TextBinding::WriteOutAndClose() {
  if (state_ != TextState::Writing && state_ != TextState::Reading) return;
  if (state_ == TextState::Writing) WriteOutBuffer();
  StoreIoError(ReleaseHandle());
  state_ = TextState::Closed;
}

int TextBinding::ReleaseHandle() {
  if (fd_ < 0) return 0;
  const int code = fileio::CloseHandle(fd_);
  fd_ = -1;
  return code;
}

bool TextBinding::WriteOutBuffer() {
  if (count_ == 0) return true;
  const int code = fileio::WriteAll(fd_, buffer_, count_);
  count_ = 0;  // written or dropped
  StoreIoError(code);
  return code == 0;
}

void TextBinding::Append(const char* data, size_t size) {
  while (size > 0) {
    const size_t take = std::min(size, kBufferSize - count_);
    std::memcpy(buffer_ + count_, data, take);
    count_ += take;
    data += take;
    size -= take;
    if (count_ == kBufferSize && !WriteOutBuffer()) return;  // the rest of the text is dropped
  }
}

bool TextBinding::CountLineBytes(size_t count) {
  line_length_ += count;
  if (line_length_ <= kMaxLineLength) return true;
  StoreIoError(kLineTooLong);
  line_refused_ = true;
  at_end_ = true;
  pos_ = end_ = 0;
  return false;
}

bool TextBinding::Fill(bool keep_last) {
  // keep_last: the byte at pos_ is the last in the buffer and stays unread; it moves to the front.
  size_t keep = 0;
  if (keep_last) {
    buffer_[0] = buffer_[pos_];
    keep = 1;
  }
  size_t got = 0;
  const int code = fileio::ReadSome(fd_, buffer_ + keep, kBufferSize - keep, &got);
  if (code != 0) {
    StoreIoError(code);  // and the read ends as at the end of the file
  } else if (got == 0) {
    at_end_ = true;
  }
  if (got == 0) {
    if (keep_last) {
      pos_ = 0;
      end_ = 1;
    }
    return false;
  }
  pos_ = 0;
  end_ = keep + got;
  return true;
}
