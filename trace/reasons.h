#pragma once
// Why a file operation failed, in Russian, for johnson-trace's messages: the system's error
// numbers and the I/O codes of the data file's binding. The desktop windows keep the binding's
// own texts (IoErrorMessage); johnson-trace speaks Russian throughout.

#include <string>

// The reason for an error number (errno), e.g. ENOSPC «на устройстве не осталось места».
std::string SystemReason(int error_number);

// The reason for an I/O code of the binding (2 file not found, 5 access denied, …). A refused
// opening of something that is not a regular file (code 5) names what it is, when path is given.
std::string IoCodeReason(int code, const std::string& path = {});
