// The running executable's name and version, and the settings key that version names.
#include "settings/version_lookup.h"

#include "base/text.h"
#include "settings/split_text.h"

#include <windows.h>

#include <cwchar>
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
