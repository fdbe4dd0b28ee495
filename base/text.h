#pragma once

#include <string>
#include <string_view>
#include <vector>

// Conversions at the Windows boundary: the program's messages are UTF-8, the controls, the
// catalogue and the W forms of the Windows functions UTF-16.
std::string Utf8FromWide(const std::wstring& text);
std::wstring WideFromUtf8(const std::string& text);

// The parts one after another, the separator between each two.
inline std::wstring Joined(const std::vector<std::wstring>& parts, std::wstring_view separator) {
    std::wstring text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += parts[i];
    }
    return text;
}
