#include "start/text.h"

#include <windows.h>

namespace {

std::string Narrow(UINT codePage, const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(codePage, 0, text.data(), length, out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring Widen(UINT codePage, const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    std::wstring out(size, L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, out.data(), size);
    return out;
}

} // namespace

std::string Utf8FromWide(const std::wstring& text) {
    return Narrow(CP_UTF8, text);
}

std::wstring WideFromUtf8(const std::string& text) {
    return Widen(CP_UTF8, text);
}

std::wstring WideFromAnsi(const std::string& text) {
    return Widen(CP_ACP, text);
}

std::string AnsiFromUtf8(const std::string& text) {
    return Narrow(CP_ACP, WideFromUtf8(text));
}
