#pragma once
// Saving a file that the user named: the whole content goes into a new file beside it, which then
// takes the name, so that a failure at any point leaves an earlier file of that name as it was.

#include <string>
#include <string_view>

#include "core/sysutils.h"

// A file could not be saved; the message says which and why, in Russian.
class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};

// Writes data as the file path (a new file, or in place of an existing one, which keeps its
// permissions; a symbolic link is followed). Raises EFCreateError.
void SaveFileReplacing(const std::string& path, std::string_view data);
