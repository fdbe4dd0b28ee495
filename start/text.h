#pragma once

#include <string>

// Conversions at the Windows boundary: the program's messages are UTF-8, the controls and the
// catalogue UTF-16, the A forms of the Windows functions the ANSI code page.
std::string Utf8FromWide(const std::wstring& text);
std::wstring WideFromUtf8(const std::string& text);
std::wstring WideFromAnsi(const std::string& text);
std::string AnsiFromUtf8(const std::string& text);
