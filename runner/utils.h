#pragma once

#include <string>
#include <vector>

// Gives the process a console when it has none and a debugger watches it.
void attachConsole();

// The program's command-line arguments without the program name, as UTF-8 texts.
std::vector<std::string> readCommandLineArguments();

// UTF-16 text to UTF-8; empty when the text is empty or cannot be converted.
std::string toUtf8(const wchar_t* text);
