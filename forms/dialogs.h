#pragma once
// The message dialog of the program's own checks.

#include <string>

// Modal box captioned with the application title: no icon, the text word-wrapped at most half the
// screen wide (each carriage return starts a new line), one "OK" button that is default and
// cancel. Every window of the program is blocked while it is open; returns when it closes. A text
// of more than kMaxMessageCharacters characters is shown shortened (shorttext.h).
void ShowMessage(const std::string& text);
