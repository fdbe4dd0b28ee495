// Type-to-find: the typed text gathered and restarted after a pause, and the row it finds.
#include "unification/type_to_find.h"

#include "catalogue/listing.h"
#include "unification/folding.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::vector<std::wstring> values{
    L"Anaya",                   // 0
    L"García, José",            // 1
    L"A.M.P.A.",                // 2
    L"García Márquez, G.",      // 3
    L"Ga",                      // 4
    L"Álvarez, Ana",            // 5
    L"",                        // 6
    L"Garcia Marquez, Gabriel", // 7
};

class TypeToFindTest : public testing::Test {
protected:
    void SetUp() override {
        for (std::size_t row = 0; row < values.size(); ++row) {
            listing.Append(std::to_wstring(row), values[row]);
            folded.Append(FoldText(values[row]));
        }
        listing.Seal();
        folded.Seal();
    }
    // The row both searches find; they must agree.
    int Find(const wchar_t* typed, int from) {
        const std::string prefix = FoldText(typed);
        const int row = folded.FindPrefix(prefix, from);
        EXPECT_EQ(FindFoldedPrefix(listing, 1, prefix, from), row) << "typed " << prefix;
        return row;
    }
    Listing listing;
    FoldedTexts folded;
};

TEST_F(TypeToFindTest, FindsTheFirstRowFromTheCurrentOneOnwardWrapping) {
    EXPECT_EQ(Find(L"garcia", 0), 1);
    EXPECT_EQ(Find(L"garcia", 1), 1); // the current row itself
    EXPECT_EQ(Find(L"garcia", 2), 3);
    EXPECT_EQ(Find(L"garcia", 4), 7);
    EXPECT_EQ(Find(L"garcia", 7), 7);
    EXPECT_EQ(Find(L"an", 6), 0); // wraps past the end
    EXPECT_EQ(Find(L"a", 3), 5);
}

TEST_F(TypeToFindTest, ComparesFoldedTextsOfAnyLength) {
    EXPECT_EQ(Find(L"ampa", 0), 2);
    EXPECT_EQ(Find(L"A.M.P.A.", 0), 2);
    EXPECT_EQ(Find(L"alv", 0), 5);
    EXPECT_EQ(Find(L"ÁLVAREZ, A", 0), 5);
    EXPECT_EQ(Find(L"garciamarquezga", 0), 7);
    EXPECT_EQ(Find(L"garcia marquez g", 4), 7);
    EXPECT_EQ(Find(L"ga", 5), 7);
    EXPECT_EQ(Find(L"gar", 4), 7); // "Ga" is shorter than what was typed
}

TEST_F(TypeToFindTest, ATextThatMatchesNothingFindsNoRow) {
    EXPECT_EQ(Find(L"garciaz", 0), -1);
    EXPECT_EQ(Find(L"z", 3), -1);
    EXPECT_EQ(Find(L"...", 3), -1); // nothing typed once folded
    EXPECT_EQ(FoldedTexts().FindPrefix("a", 0), -1);
}

TEST(TypeAheadTest, GathersKeysThatFollowWithinTheInterval) {
    TypeAhead typed(1000);
    EXPECT_EQ(typed.Type(L'G', 5000), "g");
    EXPECT_EQ(typed.Type(L'á', 5400), "ga");
    EXPECT_EQ(typed.Type(L'R', 6400), "gar"); // exactly the interval still follows
    EXPECT_EQ(typed.Type(L'c', 7401), "c");   // later: a new text
    // Blanks and punctuation neither extend nor restart it.
    EXPECT_EQ(typed.Type(L' ', 7500), "");
    EXPECT_EQ(typed.Type(L'.', 9000), "");
    EXPECT_EQ(typed.Type(L'7', 7600), "c7");
    EXPECT_EQ(typed.Type(L'ß', 7700), "c7ss");
}

TEST(TypeAheadTest, FollowsTheClockAcrossItsWrap) {
    TypeAhead typed(1000);
    EXPECT_FALSE(typed.Typing(0xFFFFFF00u));
    EXPECT_EQ(typed.Type(L'a', 0xFFFFFF00u), "a");
    EXPECT_TRUE(typed.Typing(0x00000100u));
    EXPECT_EQ(typed.Type(L'b', 0x00000100u), "ab");
    EXPECT_TRUE(typed.Typing(0x00000100u + 1000));
    EXPECT_FALSE(typed.Typing(0x00000100u + 1001)); // a later key starts a new text
}

TEST(FoldedTextsTest, HoldsEightBytesARowBeyondTheTexts) {
    FoldedTexts folded;
    for (int row = 0; row < 100000; ++row) {
        folded.Append("garciamarquez" + std::to_string(row));
    }
    folded.Seal();
    EXPECT_EQ(folded.RowCount(), 100000);
    EXPECT_EQ(folded.Text(12345), "garciamarquez12345");
    EXPECT_LE(folded.OverheadBytes(), 8u * 100001 + sizeof(FoldedTexts));
}

} // namespace
