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

// The counts of two referencing columns add up per value, found by the key's number whatever the
// grouped rows' order; a NULL group, a key that is no integer, and a key of no listed value count
// for nothing, and a listed value that no row uses has none.
TEST(UseCountsTest, SumsTheGroupedReadsOfEachValue) {
    const Listing values = Rows({{L"7", L"García"},
                                 {L"12", L"Garcia"},
                                 {L"-3", L"Negativo"},
                                 {L"x", L"Texto"},
                                 {L"40", L""}});
    UseCounts uses;
    uses.Start(values);
    uses.Add(values,
             Rows({{L"12", L"2"}, {L"7", L"30"}, {L"", L"5"}, {L"-3", L"1"}, {L"99", L"4"}}));
    uses.Add(values, Rows({{L"7", L"7"}, {L"x", L"3"}}));
    EXPECT_TRUE(uses.Known());
    EXPECT_EQ(uses.Of(0), 37u);
    EXPECT_EQ(uses.Of(1), 2u);
    EXPECT_EQ(uses.Of(2), 1u);
    EXPECT_EQ(uses.Of(3), 0u);
    EXPECT_EQ(uses.Of(4), 0u);
    EXPECT_EQ(uses.MemoryUsed(), 5 * sizeof(std::uint32_t)) << "four bytes a value";
}

TEST(UseCountsTest, ClearedCountsAreUnknown) {
    const Listing values = Rows({{L"7", L"García"}});
    UseCounts uses;
    EXPECT_FALSE(uses.Known());
    uses.Start(values);
    uses.Clear();
    EXPECT_FALSE(uses.Known());
    EXPECT_EQ(uses.Of(0), 0u);
}

} // namespace
