// The running executable's name and version, the settings key that version names, and its
// text values.
#include "settings/tools.h"

#include "base/text.h"
#include "settings/split_text.h"

#include <windows.h>

#include <cwchar>
#include <memory>
#include <vector>

namespace {

std::wstring TranslationKey(const void* versionInfo) {
    struct Translation {
        WORD language;
        WORD codePage;
    };
    void* entry = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(versionInfo, L"\\VarFileInfo\\Translation", &entry, &size) ||
        size < sizeof(Translation)) {
        return {};
    }
    const auto* first = static_cast<const Translation*>(entry);
    wchar_t digits[9];
    std::swprintf(digits, 9, L"%04X%04X", first->language, first->codePage);
    return digits;
}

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

std::wstring ExeName() {
    wchar_t path[MAX_PATH + 1] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

void GetVersionValue(const std::wstring& fileName, const std::wstring& valueName,
                     std::wstring& result) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(fileName.c_str(), &handle);
    if (size == 0) {
        return;
    }
    std::vector<char> info(size);
    if (!GetFileVersionInfoW(fileName.c_str(), 0, size, info.data())) {
        return;
    }
    const std::wstring translation = TranslationKey(info.data());
    if (translation.empty()) {
        return;
    }
    const std::wstring path = L"\\StringFileInfo\\" + translation + L"\\" + valueName;
    void* text = nullptr;
    UINT length = 0;
    if (VerQueryValueW(info.data(), path.c_str(), &text, &length)) {
        result = static_cast<const wchar_t*>(text);
    }
}

std::string GetShortVersion() {
    std::wstring fileVersion;
    GetVersionValue(ExeName(), L"FileVersion", fileVersion);
    return MajorMinorVersion(Utf8FromWide(fileVersion));
}

std::string GetRegistryKeyPath() {
    return "\\Software\\Varno\\" + GetShortVersion();
}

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
        throw ERegistryException("Failed to get data for '" + Utf8FromWide(valueName) + "'");
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        throw ERegistryException("Invalid data type for '" + Utf8FromWide(valueName) + "'");
    }
    return data.data();
}
