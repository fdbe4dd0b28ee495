#pragma once

#include "wizard/font_chain.h"

#include <windows.h>

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

// The width of the widest of texts in the fonts that draw them, in pixels. The longest is
// measured first, and a text whose length in the fonts' widest character is no more than the
// widest found cannot be wider: it is left unmeasured.
int WidestText(HDC dc, FontChain& fonts, std::vector<std::wstring_view> texts);

// Where the characters of the values a grid draws lie, in pixels from a value's start. A long
// value is measured once, stretch by stretch: drawing the end of a value of a million characters
// then measures one stretch, not everything before it.
class TextRuler {
public:
    struct Position {
        std::size_t character;
        int offset; // pixels before the character
    };
    // The first character that is not wholly within `width` pixels from the text's start, in the
    // fonts that draw it; never the second half of a character that takes two UTF-16 units.
    Position After(HDC dc, FontChain& fonts, std::wstring_view text, int width);
    // The texts measured are gone.
    void Forget() { stretches_.clear(); }

private:
    const std::vector<Position>& Stretches(HDC dc, FontChain& fonts, std::wstring_view text);

    std::unordered_map<const wchar_t*, std::vector<Position>> stretches_;
};
