// Parts joined by a separator: the column lists of the statements, the colliding values a merge
// is refused for, and the undo's summary rely on it.
#include "base/text.h"

#include <gtest/gtest.h>

namespace {

struct JoinedCase {
    std::vector<std::wstring> parts;
    std::wstring text;
};

void PrintTo(const JoinedCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.parts);
}

class JoinedTextTest : public testing::TestWithParam<JoinedCase> {};

TEST_P(JoinedTextTest, TheSeparatorStandsBetweenEachTwoParts) {
    EXPECT_EQ(Joined(GetParam().parts, L", "), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinedTextTest,
    testing::Values(JoinedCase{{}, L""}, JoinedCase{{L"a"}, L"a"},
                    JoinedCase{{L"a", L"b"}, L"a, b"},
                    JoinedCase{{L"Id", L"Nombre", L"Alta"}, L"Id, Nombre, Alta"},
                    // An empty part is still a part: a blank value among the colliding ones.
                    JoinedCase{{L"", L"a"}, L", a"}, JoinedCase{{L"", L""}, L", "},
                    JoinedCase{{L"a", L"", L"b"}, L"a, , b"}, JoinedCase{{L""}, L""}));

} // namespace
