#pragma once
// Prose of the text report broken into lines at word boundaries, to a width in terminal columns.

#include <cstddef>
#include <string>
#include <string_view>

// Appends text (one paragraph of valid UTF-8, as Printable makes it) in lines of at most width
// columns, each ended by "\n": the first line after indent, the others after next_indent. Lines
// break at blanks, but not inside «…» (a quoted name stays whole) and not before "—" (a dash stays
// with the word before it). A word too wide for a line of its own sits alone on its line.
void AppendWrapped(std::string& out, std::string_view text, size_t width,
                   std::string_view indent = {}, std::string_view next_indent = {});

// AppendWrapped for a text whose characters take one column each, as the notes that a long report
// writes by the thousand (letters, digits, "№", "—"): counted rather than measured. Every line
// starts after indent blanks; the text holds no «…».
void AppendWrappedOneColumnEach(std::string& out, std::string_view text, size_t width,
                                size_t indent);
