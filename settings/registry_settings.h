#pragma once

#include "base/exception.h"

#include "version.h"

#include <string>

// The per-user settings of the cataloguing application, text values of one registry key. Values
// are UTF-16, as the W forms of the Windows functions give them: a folder's name may hold any
// letter.

// A registry value that cannot be read as text.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// The settings key under HKEY_CURRENT_USER, fixed when the program is built from the same version
// numbers as its version resource: the key GetRegistryKeyPath gives.
inline constexpr wchar_t SettingsKeyPath[] = VARNO_SETTINGS_KEY;

// The text of valueName in the settings key, or defaultValue when the value is missing. Creates
// the key, empty, when it does not exist. Throws ERegistryException when the value cannot be read
// or is not a text.
std::wstring ReadRegistryString(const std::wstring& valueName, const std::wstring& defaultValue);
