// The listing's rows, its current row and its longest texts.
#include "catalogue/listing.h"

#include <gtest/gtest.h>

namespace {

TEST(ListingTest, KeepsRowsInOrderWithTheFirstCurrent) {
    Listing listing;
    EXPECT_EQ(listing.RowCount(), 0);
    EXPECT_EQ(listing.CurrentRow(), -1);
    EXPECT_EQ(listing.Text(-1, 0), L"");

    listing.Append(L"7", L"Garc\u00EDa M\u00E1rquez, Gabriel");
    listing.Append(L"12", L"");
    listing.Append(L"3", L"\u010Capek, Karel");
    listing.Seal();
    ASSERT_EQ(listing.RowCount(), 3);
    EXPECT_EQ(listing.CurrentRow(), 0);
    EXPECT_EQ(listing.Text(0, 0), L"7");
    EXPECT_EQ(listing.Text(0, 1), L"Garc\u00EDa M\u00E1rquez, Gabriel");
    EXPECT_EQ(listing.Text(1, 0), L"12");
    EXPECT_EQ(listing.Text(1, 1), L"");
    EXPECT_EQ(listing.Text(2, 1), L"\u010Capek, Karel");
    EXPECT_EQ(listing.Text(3, 0), L"");
    EXPECT_EQ(listing.Text(0, 2), L"");

    listing.SetCurrentRow(2);
    EXPECT_EQ(listing.CurrentRow(), 2);
    listing.SetCurrentRow(3);
    EXPECT_EQ(listing.CurrentRow(), 2);

    listing.Clear();
    EXPECT_EQ(listing.RowCount(), 0);
    EXPECT_EQ(listing.CurrentRow(), -1);
}

TEST(ListingTest, TextsLongerThanALengthComeInRowOrder) {
    Listing listing;
    EXPECT_TRUE(listing.TextsLongerThan(1, 3).empty());
    for (const wchar_t* value : {L"ab", L"abcde", L"", L"abc", L"abcdefg", L"a", L"abcd"}) {
        listing.Append(L"1", value);
    }
    listing.Seal();
    EXPECT_EQ(listing.TextsLongerThan(1, 3),
              (std::vector<std::wstring_view>{L"abcde", L"abcdefg", L"abcd"}));
    EXPECT_EQ(listing.TextsLongerThan(1, 0).size(), 6u);
    EXPECT_TRUE(listing.TextsLongerThan(1, 7).empty());
}

} // namespace
