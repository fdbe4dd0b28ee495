// The tests' settings key in the build tree's Wine prefix: taken empty, written, and removed
// when the test is done.
#include "tests/support/settings_key.h"

#include "tests/support/catalogue_files.h"

#include <gtest/gtest.h>

namespace {

HKEY CreateKey() {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, SettingsKey::path, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
}

} // namespace

SettingsKey::SettingsKey() {
    RegDeleteTreeW(HKEY_CURRENT_USER, path);
}

SettingsKey::~SettingsKey() {
    RegDeleteTreeW(HKEY_CURRENT_USER, path);
}

void SettingsKey::Set(const std::wstring& name, const std::wstring& value) {
    const HKEY key = CreateKey();
    RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

void SettingsKey::Write(const std::string& name, DWORD type, const std::string& data) {
    const HKEY key = CreateKey();
    RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                   static_cast<DWORD>(data.size()));
    RegCloseKey(key);
}

bool SettingsKey::ExistsEmpty() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    DWORD values = 1;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                     nullptr, nullptr, nullptr);
    RegCloseKey(key);
    return values == 0;
}

void UseCatalogue(SettingsKey& settings, const std::wstring& folder) {
    settings.Set(L"DataPath", folder);
    settings.Set(L"CatalogueDriver", TestDriver);
}
