// Folding a character and a text: Latin, Greek and Cyrillic letters without case or
// diacritics, digits of every script, signs as breaks; and the words of a folded text.
#include "unification/folding.h"

#include <algorithm>
#include <array>

namespace {

// The Latin spelling of the letters U+00C0 to U+024F and U+1E00 to U+1EFF, sixteen to a row:
// "-" is no letter (× and ÷), "=" a letter that keeps its own form.
constexpr std::string_view latinFrom00C0 = "a a a a a a ae c e e e e i i i i "         // 00C0
                                           "d n o o o o o - o u u u u y th ss "        // 00D0
                                           "a a a a a a ae c e e e e i i i i "         // 00E0
                                           "d n o o o o o - o u u u u y th y "         // 00F0
                                           "a a a a a a c c c c c c c c d d "          // 0100
                                           "d d e e e e e e e e e e g g g g "          // 0110
                                           "g g g g h h h h i i i i i i i i "          // 0120
                                           "i i ij ij j j k k k l l l l l l l "        // 0130
                                           "l l l n n n n n n n n n o o o o "          // 0140
                                           "o o oe oe r r r r r r s s s s s s "        // 0150
                                           "s s t t t t t t u u u u u u u u "          // 0160
                                           "u u u u w w y y y z z z z z z s "          // 0170
                                           "b b b b = = o c c = d d d d e e "          // 0180
                                           "e f f g = hv i i k k l l m n n o "         // 0190
                                           "o o oi oi p p = = = = = t t t t u "        // 01A0
                                           "u u v y y z z = = = = = = = = w "          // 01B0
                                           "= = = = dz dz dz lj lj lj nj nj nj a a i " // 01C0
                                           "i o o u u u u u u u u u u e a a "          // 01D0
                                           "a a ae ae g g g g k k o o o o = = "        // 01E0
                                           "j dz dz dz g g hv w n n a a ae ae o o "    // 01F0
                                           "a a a a e e e e i i i i o o o o "          // 0200
                                           "r r r r u u u u s s t t y y h h "          // 0210
                                           "n d ou ou z z a a e e o o o o o o "        // 0220
                                           "o o y y l n t j db qp a c c l t s "        // 0230
                                           "z = = b u v e e j j = q r r y y ";         // 0240
constexpr std::string_view latinFrom1E00 = "a a b b b b b b c c d d d d d d "          // 1E00
                                           "d d d d e e e e e e e e e e f f "          // 1E10
                                           "g g h h h h h h h h h h i i i i "          // 1E20
                                           "k k k k k k l l l l l l l l m m "          // 1E30
                                           "m m m m n n n n n n n n o o o o "          // 1E40
                                           "o o o o p p p p r r r r r r r r "          // 1E50
                                           "s s s s s s s s s s t t t t t t "          // 1E60
                                           "t t u u u u u u u u u u v v v v "          // 1E70
                                           "w w w w w w w w w w x x x x y y "          // 1E80
                                           "z z z z z z h t w y a s s s ss d "         // 1E90
                                           "a a a a a a a a a a a a a a a a "          // 1EA0
                                           "a a a a a a a a e e e e e e e e "          // 1EB0
                                           "e e e e e e e e i i i i o o o o "          // 1EC0
                                           "o o o o o o o o o o o o o o o o "          // 1ED0
                                           "o o o o u u u u u u u u u u u u "          // 1EE0
                                           "u u y y y y y y y y ll ll v v y y ";       // 1EF0

constexpr char32_t block1Start = 0xC0, block1End = 0x250;
constexpr char32_t block2Start = 0x1E00, block2End = 0x1F00;

constexpr std::size_t SpellingCount(std::string_view table) {
    return static_cast<std::size_t>(std::ranges::count(table, ' '));
}
static_assert(SpellingCount(latinFrom00C0) == block1End - block1Start);
static_assert(SpellingCount(latinFrom1E00) == block2End - block2Start);

// The spellings of both blocks, read from the tables once.
using Spellings =
    std::array<std::string_view, (block1End - block1Start) + (block2End - block2Start)>;

void ReadSpellings(std::string_view table, std::string_view* out) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == ' ') {
            *out++ = table.substr(start, i - start);
            start = i + 1;
        }
    }
}

const Spellings& LatinSpellings() {
    static const Spellings spellings = [] {
        Spellings read;
        ReadSpellings(latinFrom00C0, read.data());
        ReadSpellings(latinFrom1E00, read.data() + (block1End - block1Start));
        return read;
    }();
    return spellings;
}

FoldedChar Letter(std::string_view spelling) {
    FoldedChar folded{FoldKind::Letter, static_cast<unsigned char>(spelling.size()), {}};
    for (std::size_t i = 0; i < spelling.size(); ++i) {
        folded.bytes[i] = spelling[i];
    }
    return folded;
}

FoldedChar Letter(char32_t c) {
    FoldedChar folded{FoldKind::Letter, 0, {}};
    PutUtf8(c, [&](char byte) { folded.bytes[folded.length++] = byte; });
    return folded;
}

constexpr FoldedChar joiner{FoldKind::Joiner, 0, {}};
constexpr FoldedChar breaker{FoldKind::Break, 0, {}};

FoldedChar FoldLatin(char32_t c) {
    const Spellings& spellings = LatinSpellings();
    const std::string_view spelling = c < block1End
                                          ? spellings[c - block1Start]
                                          : spellings[(block1End - block1Start) + c - block2Start];
    if (spelling == "-") {
        return breaker;
    }
    if (spelling == "=") {
        return Letter(c);
    }
    return Letter(spelling);
}

// Latin-1 punctuation and signs, with the few that stand for letters or digits.
FoldedChar FoldLatin1Sign(char32_t c) {
    switch (c) {
    case 0xAA: // ª
        return Letter(std::string_view("a"));
    case 0xBA: // º
        return Letter(std::string_view("o"));
    case 0xB9:
        return Letter(std::string_view("1"));
    case 0xB2:
        return Letter(std::string_view("2"));
    case 0xB3:
        return Letter(std::string_view("3"));
    case 0xB5: // micro sign: the Greek letter
        return Letter(char32_t{0x3BC});
    case 0xAD: // soft hyphen
    case 0xB7: // the Catalan middle dot of l·l
        return joiner;
    default:
        return breaker;
    }
}

// Greek: lower case, without the tonos and the diaeresis; final sigma as sigma.
char32_t FoldGreek(char32_t c) {
    switch (c) {
    case 0x386:
    case 0x3AC:
        return 0x3B1;
    case 0x388:
    case 0x3AD:
        return 0x3B5;
    case 0x389:
    case 0x3AE:
        return 0x3B7;
    case 0x38A:
    case 0x3AA:
    case 0x3AF:
    case 0x3CA:
    case 0x390:
        return 0x3B9;
    case 0x38C:
    case 0x3CC:
        return 0x3BF;
    case 0x38E:
    case 0x3AB:
    case 0x3CD:
    case 0x3CB:
    case 0x3B0:
        return 0x3C5;
    case 0x38F:
    case 0x3CE:
        return 0x3C9;
    case 0x3C2:
        return 0x3C3;
    default:
        return c >= 0x391 && c <= 0x3A9 ? c + 0x20 : c;
    }
}

// Cyrillic: lower case, ё as е.
char32_t FoldCyrillic(char32_t c) {
    if (c == 0x401 || c == 0x451) {
        return 0x435;
    }
    if (c >= 0x400 && c < 0x410) {
        return c + 0x50;
    }
    if (c >= 0x410 && c < 0x430) {
        return c + 0x20;
    }
    const bool pairedEvenOdd =
        (c >= 0x460 && c < 0x482) || (c >= 0x48A && c < 0x4C0) || (c >= 0x4D0 && c < 0x530);
    if (pairedEvenOdd && c % 2 == 0) {
        return c + 1;
    }
    if (c >= 0x4C1 && c < 0x4CF && c % 2 == 1) {
        return c + 1;
    }
    return c;
}

bool IsCombiningMark(char32_t c) {
    return (c >= 0x300 && c < 0x370) || (c >= 0x483 && c < 0x48A) || (c >= 0x1AB0 && c < 0x1B00) ||
           (c >= 0x1DC0 && c < 0x1E00) || (c >= 0x20D0 && c < 0x2100) ||
           (c >= 0xFE20 && c < 0xFE30);
}

// Characters that are not written but join what surrounds them.
bool IsInvisibleJoiner(char32_t c) {
    return (c >= 0x200B && c < 0x2010) || (c >= 0x2060 && c < 0x2070) || c == 0xFEFF ||
           (c >= 0xFE00 && c < 0xFE10) || (c >= 0xE0000 && c < 0xE0080) ||
           (c >= 0x2B0 && c < 0x300); // modifier letters: spacing accents and apostrophes
}

bool IsApostrophe(char32_t c) {
    return c == 0x2018 || c == 0x2019 || c == 0x201B || c == 0x2032 || c == 0x2035;
}

bool IsSymbolOrPunctuation(char32_t c) {
    return (c >= 0x2000 && c < 0x2070) || (c >= 0x20A0 && c < 0x2C00) ||
           (c >= 0x2E00 && c < 0x2E80) || (c >= 0x3000 && c < 0x3005) ||
           (c >= 0x3008 && c < 0x3040) || (c >= 0xFE10 && c < 0xFE20) ||
           (c >= 0xFE30 && c < 0xFE70) || (c >= 0xFF5F && c < 0xFF66) || c >= 0xFFF0 ||
           (c >= 0xD800 && c < 0xE000) || (c >= 0x1F000 && c < 0x1FB00) || c == 0x37E || c == 0x387;
}

// Superscript and subscript digits.
FoldedChar FoldScriptDigit(char32_t c) {
    if (c == 0x2070 || (c >= 0x2074 && c < 0x207A)) {
        return {FoldKind::Letter, 1, {static_cast<char>('0' + (c - 0x2070))}};
    }
    if (c >= 0x2080 && c < 0x208A) {
        return {FoldKind::Letter, 1, {static_cast<char>('0' + (c - 0x2080))}};
    }
    return breaker;
}

} // namespace

FoldedChar FoldWideChar(char32_t c) {
    if (c < 0xC0) {
        return FoldLatin1Sign(c);
    }
    if ((c >= block1Start && c < block1End) || (c >= block2Start && c < block2End)) {
        return FoldLatin(c);
    }
    if (c >= 0xFB00 && c < 0xFB07) {
        // Typographic ligatures.
        constexpr std::string_view ligatures[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};
        return Letter(ligatures[c - 0xFB00]);
    }
    if (c >= 0xFF01 && c < 0xFF5F) {
        // Full-width forms of ASCII.
        return FoldChar(c - 0xFF01 + '!');
    }
    if (c >= 0x2070 && c < 0x20A0) {
        return FoldScriptDigit(c);
    }
    if (IsCombiningMark(c) || IsInvisibleJoiner(c) || IsApostrophe(c)) {
        return joiner;
    }
    if (IsSymbolOrPunctuation(c) || c > 0x10FFFF) {
        return breaker;
    }
    if (c >= 0x370 && c < 0x400) {
        return Letter(FoldGreek(c));
    }
    if (c >= 0x400 && c < 0x530) {
        return Letter(FoldCyrillic(c));
    }
    return Letter(c);
}

void AppendFolded(std::wstring_view text, std::string& out) {
    ForEachCodePoint(text, [&](char32_t c) {
        const FoldedChar folded = FoldChar(c);
        out.append(folded.bytes, folded.length);
    });
}

std::string FoldText(std::wstring_view text) {
    std::string folded;
    AppendFolded(text, folded);
    return folded;
}

namespace {

// The Spanish letters and signs that UTF-8 gives after "Ã" (C3) or "Â" (C2), by the character
// that the second byte shows as in Windows-1252.
wchar_t Utf8Second(wchar_t lead, wchar_t second) {
    struct Pair {
        wchar_t second, letter;
    };
    constexpr Pair afterC3[] = {
        {0xA1, L'á'},   {0xA9, L'é'},  {0xAD, L'í'},   {0xB3, L'ó'},   {0xBA, L'ú'},
        {0xB1, L'ñ'},   {0xBC, L'ü'},  {0x81, L'Á'},   {0x2030, L'É'}, {0x8D, L'Í'},
        {0x201C, L'Ó'}, {0x161, L'Ú'}, {0x2018, L'Ñ'}, {0x153, L'Ü'},
    };
    constexpr Pair afterC2[] = {{0xAA, L'ª'}, {0xBA, L'º'}, {0xBF, L'¿'}, {0xA1, L'¡'}};
    const auto find = [&](const auto& pairs) -> wchar_t {
        for (const Pair& pair : pairs) {
            if (pair.second == second) {
                return pair.letter;
            }
        }
        return 0;
    };
    return lead == 0xC3 ? find(afterC3) : lead == 0xC2 ? find(afterC2) : 0;
}

bool ReadBackUtf8(std::wstring_view text, std::wstring& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] < 0x80) {
            out.push_back(text[i]);
            continue;
        }
        const wchar_t letter = i + 1 < text.size() ? Utf8Second(text[i], text[i + 1]) : 0;
        if (letter == 0) {
            return false;
        }
        out.push_back(letter);
        ++i;
    }
    return true;
}

// The Spanish letters of code pages 850 and 437 by the character their byte shows as in
// Windows-1252, where that character is never a letter itself.
wchar_t DosLetter(wchar_t shown) {
    switch (shown) {
    case 0xA0: // no-break space
        return L'á';
    case 0xA1: // ¡
        return L'í';
    case 0xA2: // ¢
        return L'ó';
    case 0xA3: // £
        return L'ú';
    case 0xA4: // ¤
        return L'ñ';
    case 0xA5: // ¥
        return L'Ñ';
    case 0xA6: // ¦
        return L'ª';
    case 0xA7: // §
        return L'º';
    case 0x201A: // low single quotation mark
        return L'é';
    case 0x81:
        return L'ü';
    case 0x90:
        return L'É';
    default:
        return 0;
    }
}

bool IsAsciiLetterOrDigit(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

// A letter of the word around: ASCII or another of the code page's letters, but not the no-break
// space, which may be a blank.
bool IsDosWordPart(std::wstring_view text, std::size_t at) {
    return at < text.size() &&
           (IsAsciiLetterOrDigit(text[at]) || (text[at] != 0xA0 && DosLetter(text[at]) != 0));
}

bool ReadBackDos(std::wstring_view text, std::wstring& out) {
    out.clear();
    // A no-break space between letters is á only beside another letter of the code page.
    bool certain = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] < 0x80) {
            out.push_back(text[i]);
            continue;
        }
        const wchar_t letter = DosLetter(text[i]);
        const bool before = i > 0 && IsDosWordPart(text, i - 1);
        const bool after = IsDosWordPart(text, i + 1);
        // Inside a word only: "¡Hola!" and a blank that does not break keep their reading.
        const bool inWord = text[i] == 0xA0   ? before && after
                            : text[i] == 0xA1 ? before
                                              : before || after;
        if (letter == 0 || !inWord) {
            return false;
        }
        out.push_back(letter);
        certain = certain || text[i] != 0xA0;
    }
    return certain;
}

} // namespace

bool ReadBackEncoding(std::wstring_view text, std::wstring& out) {
    // Text all in ASCII needs no reading back; text without a letter of ASCII has no word that
    // shows it to be one.
    if (std::ranges::all_of(text, [](wchar_t c) { return c < 0x80; }) ||
        std::ranges::none_of(text, IsAsciiLetterOrDigit)) {
        return false;
    }
    return ReadBackUtf8(text, out) || ReadBackDos(text, out);
}
