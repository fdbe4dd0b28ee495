#pragma once

#include <windows.h>

#include <string>

// Why the system refused a file beside the catalogue, for the librarian: the causes the wizard
// knows (access denied, a full disk, a file in use, a path not found, a name too long) in its own
// words from the string table, any other as the system's text beside its code; empty for 0.
std::wstring CauseText(DWORD systemError);
