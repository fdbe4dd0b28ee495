// Folding characters and texts, and the words of a folded text.
#include "unification/folding.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FoldCase {
    const wchar_t* text;
    const char* folded; // UTF-8
};

void PrintTo(const FoldCase& fold, std::ostream* out) {
    *out << fold.folded;
}

class FoldingTest : public testing::TestWithParam<FoldCase> {};

TEST_P(FoldingTest, KeepsLettersAndDigitsAsALibrarianReadsThem) {
    EXPECT_EQ(FoldText(GetParam().text), GetParam().folded);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FoldingTest,
    testing::Values(
        // Case, blanks and punctuation.
        FoldCase{L"García Márquez, G.", "garciamarquezg"}, FoldCase{L"A.M.P.A.", "ampa"},
        FoldCase{L"  Historia.  ", "historia"}, FoldCase{L"España -- Historia", "espanahistoria"},
        FoldCase{L"Guerra Civil (1936-1939)", "guerracivil19361939"}, FoldCase{L"[s.n.]", "sn"},
        FoldCase{L"", ""}, FoldCase{L" \t- ,;. ", ""},
        FoldCase{L"Tab\ty salto\nde línea", "tabysaltodelinea"},
        FoldCase{L"Plaza & Janés", "plazajanes"},
        // Spanish and other Latin diacritics.
        FoldCase{L"Ñúñez ÑANDÚ", "nuneznandu"}, FoldCase{L"àáâäãå ÀÁÂÄÃÅ", "aaaaaaaaaaaa"},
        FoldCase{L"éèêë ÉÈÊË íìîï óòôöõ úùûü ýÿ", "eeeeeeeeiiiiooooouuuuyy"},
        FoldCase{L"Çç Argüelles", "ccarguelles"},
        FoldCase{L"Čapek Dvořák Hašek", "capekdvorakhasek"},
        FoldCase{L"Łukasiewicz Wisława Mrożek", "lukasiewiczwislawamrozek"},
        FoldCase{L"Nguyễn Ångström Şişli İzmir ı", "nguyenangstromsisliizmiri"},
        // Letters written with two Latin letters, or one other.
        FoldCase{L"Straße STRASSE", "strassestrasse"}, FoldCase{L"Ærø æ", "aeroae"},
        FoldCase{L"Œuvre cœur", "oeuvrecoeur"}, FoldCase{L"Øystein ø", "oysteino"},
        FoldCase{L"Đorđević", "dordevic"}, FoldCase{L"Þór þ Ðð", "thorthdd"},
        FoldCase{L"Ĳssel", "ijssel"}, FoldCase{L"ﬁnal", "final"},
        // Accents written apart, apostrophes and invisible joiners part no word.
        FoldCase{L"Edicio\u0301n", "edicion"},
        FoldCase{L"O'Donnell O\u2019Donnell", "odonnellodonnell"},
        FoldCase{L"col·lecció", "colleccio"}, FoldCase{L"a\u00ADb a\u200Bb", "abab"},
        // Signs that stand for letters or digits, full-width forms.
        FoldCase{L"Mª 1.º x²", "ma1ox2"}, FoldCase{L"ＡＢＣ１２", "abc12"},
        // Other scripts keep their letters, in lower case.
        FoldCase{L"ΕΛΛΗΝΙΚΆ", "ελληνικα"}, FoldCase{L"Достоевский ЁЛКА", "достоевскийелка"},
        FoldCase{L"出版社 東京", "出版社東京"},
        // Symbols are not letters.
        FoldCase{L"Ediciones \U0001F4DA del Sol", "edicionesdelsol"},
        FoldCase{L"Familia \U0001F469\u200D\U0001F469\u200D\U0001F467", "familia"},
        FoldCase{L"Ω≈ç√∫ ¿¡ «»", "ωc"}));

struct ReadBackCase {
    const wchar_t* text;
    const wchar_t* readBack; // nullptr: read as it stands
};

void PrintTo(const ReadBackCase& read, std::ostream* out) {
    *out << (read.readBack == nullptr ? "as it stands" : "read back");
}

class ReadBackTest : public testing::TestWithParam<ReadBackCase> {};

TEST_P(ReadBackTest, ReadsBackOnlyAWholeAndCertainReading) {
    std::wstring out;
    const bool readBack = ReadBackEncoding(GetParam().text, out);
    ASSERT_EQ(readBack, GetParam().readBack != nullptr);
    if (readBack) {
        EXPECT_EQ(out, GetParam().readBack);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadBackTest,
    testing::Values(
        // UTF-8 read as Windows-1252.
        ReadBackCase{L"Mart\u00C3\u00ADn Gaite", L"Martín Gaite"},
        ReadBackCase{L"Donaci\u00C3\u00B3n", L"Donación"},
        ReadBackCase{L"Espa\u00C3\u00B1a, \u00C3\u0081frica, \u00C3\u2018u", L"España, África, Ñu"},
        ReadBackCase{L"1\u00C2\u00BA ESO", L"1º ESO"},
        // A DOS code page read as Windows-1252.
        ReadBackCase{L"Historia de Espa\u00A4a", L"Historia de España"},
        ReadBackCase{L"Educaci\u00A2n F\u00A1sica", L"Educación Física"},
        ReadBackCase{L"Garc\u00A1a M\u00A0rquez, Jos\u201A", L"García Márquez, José"},
        ReadBackCase{L"Per\u00A3", L"Perú"}, ReadBackCase{L"1\u00A7 ESO", L"1º ESO"},
        // Text that is what it says.
        ReadBackCase{L"Educación Física", nullptr}, ReadBackCase{L"SÃO PAULO", nullptr},
        ReadBackCase{L"¡Hola!", nullptr}, ReadBackCase{L"Precio: 5 £", nullptr},
        ReadBackCase{L"Cuentos\u00A0infantiles", nullptr},
        ReadBackCase{L"Espa\u00A4a y España", nullptr},
        ReadBackCase{L"Mart\u00C3\u00ADn y Martín", nullptr}, ReadBackCase{L"Du\u0161an", nullptr},
        ReadBackCase{L"Ã", nullptr}, ReadBackCase{L"\u00A4\u00A2", nullptr},
        ReadBackCase{L"\u00C2\u00BF", nullptr}, ReadBackCase{L"Plain ASCII", nullptr}));

TEST(FoldedWordsTest, PartAtBlanksAndPunctuationAndTellFullStopsAndCommas) {
    struct Seen {
        std::string text;
        bool abbreviated, afterComma, sign;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    std::string folded = "before";
    FoldWords(L"García-Márquez, G.J. O'Brien,,Ed. M.ª 1º Ñu ñu", folded,
              [&](const FoldedWord& word) {
                  seen.push_back({folded.substr(word.start, word.length), word.abbreviated,
                                  word.afterComma, word.sign});
              });
    EXPECT_EQ(folded, "beforegarciamarquezgjobrienedma1onunu");
    const std::vector<Seen> expected{
        {"garcia", false, false, false}, {"marquez", false, false, false},
        {"g", true, true, false},        {"j", true, false, false},
        {"obrien", false, false, false}, {"ed", true, true, false},
        {"m", true, false, false},       {"a", false, false, true},
        {"1o", false, false, false},     {"nu", false, false, false},
        {"nu", false, false, false}};
    EXPECT_EQ(seen, expected);
}

} // namespace
