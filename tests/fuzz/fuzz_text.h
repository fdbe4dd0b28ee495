#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The fuzzers' inputs as texts: the bytes are split at each zero byte into pieces, and each piece
// becomes a wide text: a byte below 0xC0 is one character, a byte from 0xC0 on takes the next two
// as one 16-bit unit, so that every UTF-16 unit, lone surrogates included, can occur.
inline std::vector<std::wstring> WidePieces(const std::uint8_t* data, std::size_t size,
                                            std::size_t count) {
    std::vector<std::wstring> pieces(count);
    std::size_t piece = 0;
    for (std::size_t i = 0; i < size && piece < count; ++i) {
        if (data[i] == 0) {
            ++piece;
            continue;
        }
        wchar_t c = data[i];
        if (data[i] >= 0xC0 && i + 2 < size) {
            c = static_cast<wchar_t>((data[i + 1] << 8) | data[i + 2]);
            i += 2;
        }
        pieces[piece] += c;
    }
    return pieces;
}
