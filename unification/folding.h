#pragma once

// Folding: the form in which a librarian's eye compares two catalogue texts. Case and diacritics
// go, letters such as ß, æ, ł or ø take their usual Latin spelling (ss, ae, l, o), and only
// letters and digits remain, as lower-case UTF-8.
#include "base/utf.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// How one character takes part in a folded text.
enum class FoldKind : unsigned char {
    Letter, // a letter or a digit: its folded bytes are kept
    Joiner, // dropped without parting words: accents written apart, apostrophes, soft hyphens
    Period, // a full stop: parts words and marks the word before it as abbreviated
    Comma,  // parts words, and name headings at their first comma (or semicolon, a slip for it)
    Break,  // blanks, other punctuation and symbols: parts words
};

struct FoldedChar {
    FoldKind kind;
    unsigned char length; // bytes of a letter's folded form
    char bytes[4];
};

// Characters outside ASCII.
FoldedChar FoldWideChar(char32_t c);

// ASCII characters: the folded letter or digit, or one of the marks below for the others.
namespace ascii {
inline constexpr char breaks = 0, joins = 1, period = 2, comma = 3;
inline constexpr std::array<char, 128> folded = [] {
    std::array<char, 128> table{};
    for (int c = 0; c < 128; ++c) {
        if (c >= 'A' && c <= 'Z') {
            table[c] = static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            table[c] = static_cast<char>(c);
        }
    }
    table['\''] = joins;
    table['.'] = period;
    table[','] = comma;
    table[';'] = comma;
    return table;
}();
} // namespace ascii

inline FoldedChar FoldChar(char32_t c) {
    if (c >= 0x80) {
        return FoldWideChar(c);
    }
    switch (const char folded = ascii::folded[c]) {
    case ascii::breaks:
        return {FoldKind::Break, 0, {}};
    case ascii::joins:
        return {FoldKind::Joiner, 0, {}};
    case ascii::period:
        return {FoldKind::Period, 0, {}};
    case ascii::comma:
        return {FoldKind::Comma, 0, {}};
    default:
        return {FoldKind::Letter, 1, {folded}};
    }
}

// Every letter and digit of the text, folded, appended to out.
void AppendFolded(std::wstring_view text, std::string& out);
std::string FoldText(std::wstring_view text);

// One word of a folded text, where it stands in the folded text.
struct FoldedWord {
    std::size_t start, length;
    bool abbreviated; // a full stop follows it directly
    bool afterComma;  // a comma stands between it and the word before
    bool sign;        // written as one ordinal sign alone (ª, º): "M.ª", "1.º"
};

inline bool IsOrdinalSign(char32_t c) {
    return c == 0xAA || c == 0xBA;
}

// Folds text into out (appending its letters and digits, word after word, nothing between them)
// and visits each word once it ends.
template <typename Visit> void FoldWords(std::wstring_view text, std::string& out, Visit visit) {
    std::size_t start = out.size();
    bool comma = false;
    bool commaBefore = false;
    bool sign = false;
    auto finish = [&](bool period) {
        if (out.size() > start) {
            visit(FoldedWord{start, out.size() - start, period, commaBefore, sign});
            start = out.size();
            commaBefore = false;
        }
    };
    auto begin = [&](bool isSign) {
        if (out.size() == start) {
            commaBefore = comma;
            comma = false;
            sign = isSign;
        } else {
            sign = sign && isSign;
        }
    };
    auto mark = [&](FoldKind kind) {
        switch (kind) {
        case FoldKind::Letter:
        case FoldKind::Joiner:
            break;
        case FoldKind::Period:
            finish(true);
            break;
        case FoldKind::Comma:
            finish(false);
            comma = true;
            break;
        case FoldKind::Break:
            finish(false);
            break;
        }
    };
    ForEachCodePoint(text, [&](char32_t c) {
        // Most catalogue text is ASCII: its letters go straight through.
        if (c < 0x80) {
            const char folded = ascii::folded[c];
            if (folded > ascii::comma) {
                begin(false);
                out.push_back(folded);
                return;
            }
            mark(FoldChar(c).kind);
            return;
        }
        const FoldedChar folded = FoldWideChar(c);
        if (folded.kind == FoldKind::Letter) {
            begin(IsOrdinalSign(c));
            out.append(folded.bytes, folded.length);
        } else {
            mark(folded.kind);
        }
    });
    finish(false);
}

// A text whose letters were written in one encoding and read in another, read back: UTF-8 read
// as Windows-1252 ("DonaciÃ³n") and a DOS code page (850 or 437) read as Windows-1252 ("Poes¡a",
// "Espa¤a"). Only where every character outside ASCII takes part in the one reading and that
// reading gives letters of Spanish, in a text with a letter or digit of ASCII; true when out
// holds the text read back.
bool ReadBackEncoding(std::wstring_view text, std::wstring& out);
