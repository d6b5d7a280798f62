/*
 * Sets up console output and turns the UTF-16 command line into UTF-8 arguments through one strict
 * converter. A text that cannot be converted becomes an empty string, so the later arguments keep
 * their positions.
 */
#include "utils.h"

#include <io.h>
#include <shellapi.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "tavoro/engine/engine.h"

void attachConsole() {
  // AllocConsole fails when a console already exists, and the streams then stay as they are.
  if (!::AllocConsole()) return;
  FILE* stream = nullptr;
  if (freopen_s(&stream, "CONOUT$", "w", stdout) != 0) _dup2(_fileno(stdout), 1);
  if (freopen_s(&stream, "CONOUT$", "w", stderr) != 0) _dup2(_fileno(stdout), 2);
  std::ios::sync_with_stdio();
  tavoro::engine::EngineResyncOutputStreams();
}

std::vector<std::string> readCommandLineArguments() {
  int count = 0;
  // The pointer table and its texts share one block, so they are copied before the single
  // LocalFree.
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (argv == nullptr) return {};
  std::vector<std::string> arguments;
  // The first entry is the program itself.
  for (int i = 1; i < count; ++i) arguments.push_back(toUtf8(argv[i]));
  ::LocalFree(argv);
  return arguments;
}

std::string toUtf8(const wchar_t* text) {
  if (text == nullptr || text[0] == L'\0') return std::string();
  // Length -1 counts the terminator too: "é" gives 3.
  const int length = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0,
                                           nullptr, nullptr);
  if (length <= 0) return std::string();  // unpaired surrogates
  std::string utf8(static_cast<size_t>(length), '\0');
  const int written = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, utf8.data(),
                                            length, nullptr, nullptr);
  if (written <= 0) return std::string();
  utf8.resize(static_cast<size_t>(written) - 1);  // the count includes the terminating null
  return utf8;
}
