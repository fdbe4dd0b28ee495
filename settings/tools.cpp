#include "settings/tools.h"

#include "settings/split_text.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

std::string TranslationKey(const void* versionInfo) {
    struct Translation {
        WORD language;
        WORD codePage;
    };
    void* entry = nullptr;
    UINT size = 0;
    if (!VerQueryValueA(versionInfo, "\\VarFileInfo\\Translation", &entry, &size) ||
        size < sizeof(Translation)) {
        return {};
    }
    const auto* first = static_cast<const Translation*>(entry);
    char digits[9];
    std::snprintf(digits, sizeof digits, "%04X%04X", first->language, first->codePage);
    return digits;
}

struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using KeyHandle = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

KeyHandle OpenOrCreateSettingsKey() {
    // The path is absolute under the root: drop its leading backslash.
    const std::string path = GetRegistryKeyPath().substr(1);
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return nullptr;
    }
    return KeyHandle(key);
}

} // namespace

std::string ExeName() {
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

void GetVersionValue(const std::string& fileName, const std::string& valueName,
                     std::string& result) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(fileName.c_str(), &handle);
    if (size == 0) {
        return;
    }
    std::vector<char> info(size);
    if (!GetFileVersionInfoA(fileName.c_str(), 0, size, info.data())) {
        return;
    }
    const std::string translation = TranslationKey(info.data());
    if (translation.empty()) {
        return;
    }
    const std::string path = "\\StringFileInfo\\" + translation + "\\" + valueName;
    void* text = nullptr;
    UINT length = 0;
    if (VerQueryValueA(info.data(), path.c_str(), &text, &length)) {
        result = static_cast<const char*>(text);
    }
}

std::string GetShortVersion() {
    std::string fileVersion;
    GetVersionValue(ExeName(), "FileVersion", fileVersion);
    return MajorMinorVersion(fileVersion);
}

std::string GetRegistryKeyPath() {
    return "\\Software\\Varno\\" + GetShortVersion();
}

std::string ReadRegistryString(const std::string& valueName, const std::string& defaultValue) {
    const KeyHandle key = OpenOrCreateSettingsKey();
    if (!key) {
        return defaultValue;
    }
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS) {
        return defaultValue;
    }
    if (size == 0) {
        return {};
    }
    // One byte more than asked for, so that the text always ends in a NUL.
    std::vector<char> data(size + 1, '\0');
    if (RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS) {
        throw ERegistryException("Failed to get data for '" + valueName + "'");
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
        throw ERegistryException("Invalid data type for '" + valueName + "'");
    }
    return data.data();
}
