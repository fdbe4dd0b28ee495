#pragma once

#include "settings/registry_settings.h"

#include <windows.h>

#include <string>

// The settings key of this version (HKEY_CURRENT_USER\Software\Varno\2.0), the wizard's own, in
// the build tree's own Wine prefix: removed when a test takes it and when it is done with it.
class SettingsKey {
public:
    static constexpr const wchar_t* path = SettingsKeyPath + 1; // without the leading backslash
    SettingsKey();
    ~SettingsKey();
    // A text value, written through the Unicode form.
    void Set(const std::wstring& name, const std::wstring& value);
    // Any value, the bytes as they stand.
    void Write(const std::string& name, DWORD type, const std::string& data);
    // True when the key exists and holds no value.
    static bool ExistsEmpty();
};

// A test's catalogue settings: the folder of the catalogue and the test driver.
void UseCatalogue(SettingsKey& settings, const std::wstring& folder);
