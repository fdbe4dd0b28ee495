#pragma once

// The characters of a wide text and their UTF-8 bytes, without a Windows call: a wide text is
// UTF-16 where wchar_t has 16 bits (Windows), UTF-32 elsewhere (the native builds).
#include <string>
#include <string_view>

// The first unit of a UTF-16 pair.
constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Visits the characters of a text, the two UTF-16 units of one character taken together; a lone
// surrogate is visited as it stands.
template <typename Visit> void ForEachCodePoint(std::wstring_view text, Visit visit) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        if constexpr (sizeof(wchar_t) == 2) {
            if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
                c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
                ++i;
            }
        }
        visit(c);
    }
}

// Puts the UTF-8 bytes of a character, one to four, through put.
template <typename Put> void PutUtf8(char32_t c, Put put) {
    if (c < 0x80) {
        put(static_cast<char>(c));
        return;
    }
    if (c < 0x800) {
        put(static_cast<char>(0xC0 | (c >> 6)));
    } else if (c < 0x10000) {
        put(static_cast<char>(0xE0 | (c >> 12)));
        put(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    } else {
        put(static_cast<char>(0xF0 | (c >> 18)));
        put(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        put(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    }
    put(static_cast<char>(0x80 | (c & 0x3F)));
}

// The first length units of a text, one fewer when the cut would leave a UTF-16 pair's first
// unit without its second.
inline std::wstring_view CutAtCharacter(std::wstring_view text, std::size_t length) {
    if (length >= text.size()) {
        return text;
    }
    if (length > 0 && IsHighSurrogate(text[length - 1])) {
        --length;
    }
    return text.substr(0, length);
}

// The UTF-8 bytes of a wide text, a lone surrogate written as it stands.
inline std::string Utf8Of(std::wstring_view text) {
    std::string out;
    ForEachCodePoint(text, [&](char32_t c) { PutUtf8(c, [&](char byte) { out += byte; }); });
    return out;
}
