#pragma once
// Reads the program's own data file: Windows-1251, three lines per element (name, time of A,
// time of B), read through TextBinding with the calculation's rules: every line by ReadText,
// SkipLine and the I/O check, all times of A converted before any time of B.

#include <string>

#include "trace/elements.h"

// The elements of every complete record up to the end of the file (or a byte 1A). Raises
// InputError for a file that cannot be opened or read (the reason, in Russian), an empty file, a
// record cut short at the end, more than MaxElements records (kCapacityMessage) and a time that is
// not an integer (naming the process and the text), with the line where that applies.
ElementTable ReadDataFile(const std::string& path);
