// The keys a statement may hold, the freed-key list and each table's statement texts.
#include "unification/statements.h"

#include "base/exception.h"
#include "tests/support/error_of.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    std::wstring key;
    bool integer;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.key);
}

class IntegerKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(IntegerKeyTest, OnlyDecimalIntegersMayEnterAStatement) {
    EXPECT_EQ(IsIntegerKey(GetParam().key), GetParam().integer);
    if (GetParam().integer) {
        EXPECT_NO_THROW(CheckIntegerKey(GetParam().key));
    } else {
        EXPECT_THROW(CheckIntegerKey(GetParam().key), Exception);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerKeyTest,
    testing::Values(KeyCase{L"7", true}, KeyCase{L"0", true}, KeyCase{L"-3", true},
                    KeyCase{L"123456789012345", true}, KeyCase{L"", false}, KeyCase{L"-", false},
                    KeyCase{L"1) OR (1=1", false}, KeyCase{L"1,2", false}, KeyCase{L" 7", false},
                    KeyCase{L"7 ", false}, KeyCase{L"+7", false}, KeyCase{L"1e3", false},
                    KeyCase{L"7.0", false}, KeyCase{L"0x1F", false},
                    KeyCase{L"\u0661\u0662", false}, // Arabic-Indic digits
                    KeyCase{L"\uFF17", false},       // a full-width seven
                    // What the engine reads as another number.
                    KeyCase{L"05", false}, KeyCase{L"00", false}, KeyCase{L"-0", false},
                    KeyCase{L"-05", false}, KeyCase{L"9223372036854775807", true},
                    KeyCase{L"9223372036854775808", false}, KeyCase{L"-9223372036854775808", true},
                    KeyCase{L"-9223372036854775809", false},
                    KeyCase{L"10000000000000000000", false}, KeyCase{L"10", true},
                    KeyCase{L"-10", true}));

TEST(IntegerKeyTest, TheErrorNamesTheValue) {
    const std::string error = ErrorOf([] { CheckIntegerKey(L"1) OR (1=1"); });
    EXPECT_NE(error.find("\"1) OR (1=1\""), std::string::npos) << error;
}

TEST(FreedKeyListTest, KeysInParenthesesSeparatedByACommaAndABlank) {
    EXPECT_EQ(FreedKeyList({L"12", L"40"}), L"(12, 40)");
    EXPECT_EQ(FreedKeyList({L"12"}), L"(12)");
    EXPECT_EQ(FreedKeyList({L"40", L"12", L"7"}), L"(40, 12, 7)");
    EXPECT_THROW(FreedKeyList({}), Exception);
}

TEST(StatementsTest, AuthorsGiveTheirThreeStatements) {
    const AuxTableDescriptor& authors = AuxTable(TableIndex::Autores);
    const std::wstring freed = FreedKeyList({L"12", L"40"});
    EXPECT_EQ(RepointStatement(authors.LinkUpdates[0], L"7", freed),
              L"UPDATE Fondos_Autores SET IdAutor = 7 WHERE IdAutor IN (12, 40)");
    EXPECT_EQ(RepointStatement(authors.LinkUpdates[1], L"7", freed),
              L"UPDATE Fondos SET IdAutor = 7 WHERE IdAutor IN (12, 40)");
    EXPECT_EQ(DeleteStatement(authors, freed), L"DELETE FROM Autores WHERE IdAutor IN (12, 40)");
}

} // namespace
