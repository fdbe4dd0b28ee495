// When Next takes the user on from Todas and from Unica, as window-free rules.
#include "unification/next_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(NextRulesTest, TodasNeedsTwoValues) {
    EXPECT_FALSE(CanLeaveTodas(0));
    EXPECT_FALSE(CanLeaveTodas(1));
    EXPECT_TRUE(CanLeaveTodas(2));
}

// A survivor of blanks is refused as it is chosen, but not on a later arrival.
TEST(NextRulesTest, BlankSurvivorIsNoChoiceUntrimmedOnArrival) {
    for (const std::wstring_view blank : {L"", L" ", L"\t \r\n", L"\x1F"}) {
        EXPECT_FALSE(SurvivorChosen(blank));
    }
    EXPECT_TRUE(SurvivorChosen(L" a "));
    EXPECT_TRUE(SurvivorChosen(L"\u00A0")); // a no-break space is above code 32
    EXPECT_FALSE(SurvivorChosenOnArrival(L""));
    EXPECT_TRUE(SurvivorChosenOnArrival(L"  "));
}

} // namespace
