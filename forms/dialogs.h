#pragma once
// The message dialog of the program's own checks.

#include <string>

// Modal box captioned with the application title: no icon, the text word-wrapped at most half the
// screen wide (each carriage return starts a new line), one "OK" button that is default and
// cancel. Every window of the program is blocked while it is open; returns when it closes. A text
// of more than kMaxMessageCharacters characters is shown shortened (shorttext.h).
void ShowMessage(const std::string& text);

// Asks for a file name in a modal file dialog captioned title (every window of the program is
// blocked while it is open). filter lists the choices as "Описание|*.txt|Все файлы|*"; a name
// typed without an extension gets defaultExt (no dot). fileName is the name offered first, and
// the one chosen on return. A save dialog asks before it names an existing file. Returns false
// when the user cancels.
bool PromptForFileName(std::string& fileName, const std::string& filter,
                       const std::string& defaultExt, const std::string& title,
                       const std::string& initialDir = "", bool saveDialog = false);
