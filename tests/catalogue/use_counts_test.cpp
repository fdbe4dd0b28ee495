#include "catalogue/use_counts.h"

#include <gtest/gtest.h>

namespace {

Listing Rows(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> rows) {
    Listing listing;
    for (const auto& [first, second] : rows) {
        listing.Append(first, second);
    }
    listing.Seal();
    return listing;
}

std::vector<Listing> Reads(std::initializer_list<Listing> reads) {
    std::vector<Listing> all;
    for (const Listing& read : reads) {
        all.push_back(read);
    }
    return all;
}

// The counts of two referencing columns add up per value, found by the key's number whatever the
// grouped rows' order; a NULL group and a key of no asked value count for nothing, and an asked
// value that no row uses has none. Keys the engine would read as another ("05", "-0", "+4", a
// text) are not asked for: their uses are unknown.
TEST(UseCountsTest, SumsTheReadsOfTheAskedRowsByKey) {
    const Listing values = Rows({{L"7", L"García"},
                                 {L"12", L"Garcia"},
                                 {L"-3", L"Negativo"},
                                 {L"x", L"Texto"},
                                 {L"40", L""},
                                 {L"05", L"Cero"},
                                 {L"-0", L"Menos"},
                                 {L"+4", L"Más"},
                                 {L"8", L"Lejos"}});
    UseCounts uses;
    uses.Start(values.RowCount());
    const auto asked = uses.Uncounted(values, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(KeyNumberList(asked), L"(7, 12, -3, 40)");
    uses.Add(asked,
             Reads({Rows({{L"12", L"2"}, {L"7", L"30"}, {L"", L"5"}, {L"-3", L"1"}, {L"99", L"4"}}),
                    Rows({{L"7", L"7"}, {L"x", L"3"}})}));
    EXPECT_EQ(uses.Of(0), 37u);
    EXPECT_EQ(uses.Of(1), 2u);
    EXPECT_EQ(uses.Of(2), 1u);
    EXPECT_EQ(uses.Of(4), 0u);
    for (const int unknown : {3, 5, 6, 7}) {
        EXPECT_TRUE(uses.Counted(unknown)) << unknown;
        EXPECT_EQ(uses.Of(unknown), std::nullopt) << unknown;
    }
    EXPECT_FALSE(uses.Counted(8)) << "not asked";
    EXPECT_TRUE(uses.Uncounted(values, {0, 1, 8}).size() == 1) << "counted rows are kept";
    EXPECT_EQ(uses.MemoryUsed(), 9 * sizeof(std::uint32_t)) << "four bytes a value";
}

TEST(UseCountsTest, FailedReadsAreUnknownAndClearingForgetsAll) {
    const Listing values = Rows({{L"7", L"García"}, {L"8", L"Otro"}});
    UseCounts uses;
    EXPECT_FALSE(uses.Counted(0));
    uses.Start(values.RowCount());
    uses.Fail(uses.Uncounted(values, {1}));
    EXPECT_TRUE(uses.Counted(1));
    EXPECT_EQ(uses.Of(1), std::nullopt);
    EXPECT_FALSE(uses.Counted(0));
    uses.Clear();
    EXPECT_FALSE(uses.Counted(1));
    EXPECT_EQ(uses.Of(1), std::nullopt);
}

} // namespace
