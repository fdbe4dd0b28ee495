// The text values of the settings key, read from the registry.
#include "settings/registry_settings.h"

#include "base/text.h"
#include "base/texts.h"

#include <windows.h>

#include <memory>
#include <type_traits>
#include <vector>

namespace {

struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using KeyHandle = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

KeyHandle OpenOrCreateSettingsKey() {
    // The path is absolute under the root: drop its leading backslash.
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SettingsKeyPath + 1, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return nullptr;
    }
    return KeyHandle(key);
}

} // namespace

std::wstring ReadRegistryString(const std::wstring& valueName, const std::wstring& defaultValue) {
    const KeyHandle key = OpenOrCreateSettingsKey();
    if (!key) {
        return defaultValue;
    }
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS) {
        return defaultValue;
    }
    if (size == 0) {
        return {};
    }
    // Room for an odd byte and one character more, so that the text always ends in a NUL.
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 2, L'\0');
    if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS) {
        throw ERegistryException(Utf8FromWide(LoadText(IDS_REGISTRY_NO_DATA, {valueName})));
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        throw ERegistryException(Utf8FromWide(LoadText(IDS_REGISTRY_WRONG_TYPE, {valueName})));
    }
    return data.data();
}
