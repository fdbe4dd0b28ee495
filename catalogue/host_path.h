#pragma once

#include <string>

// The host's own path of a Windows path: under Wine, the Unix path that a host driver can open;
// on Windows, where there is no host beneath, the path itself.
std::wstring HostPath(const std::wstring& windowsPath);
