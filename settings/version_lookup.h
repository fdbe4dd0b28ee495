#pragma once

#include <string>

// The running executable's own version, as its version resource gives it. Paths and version texts
// are UTF-16, as the W forms of the Windows functions give them: a folder's name may hold any
// letter.

// Full path of the running executable.
std::wstring ExeName();

// Sets result to the string valueName of the file's first translation; leaves it unchanged when
// the file carries no version information.
void GetVersionValue(const std::wstring& fileName, const std::wstring& valueName,
                     std::wstring& result);

// Major and minor number of the running executable's file version, joined by ".".
std::string GetShortVersion();

// "\Software\Varno\" followed by the short version, as the running executable's version gives it.
std::string GetRegistryKeyPath();
