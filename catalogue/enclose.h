#pragma once

#include <string>
#include <string_view>

// A value between an opening and a closing character, the closing one doubled inside it: how both
// connection-string grammars quote a value.
inline std::wstring Enclose(std::wstring_view value, wchar_t open, wchar_t close) {
    std::wstring enclosed(1, open);
    for (const wchar_t c : value) {
        enclosed += c;
        if (c == close) {
            enclosed += close;
        }
    }
    return enclosed + close;
}
