// A text made one line: what the journal, the tooltips, the check's report and the merge tool
// rely on.
#include "base/one_line.h"

#include <gtest/gtest.h>

namespace {

struct OneLineCase {
    std::wstring text;
    std::wstring line;
};

void PrintTo(const OneLineCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.text);
}

class OneLineTest : public testing::TestWithParam<OneLineCase> {};

TEST_P(OneLineTest, EachRunOfControlCharactersIsOneBlank) {
    EXPECT_EQ(OneLine(GetParam().text), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneLineTest,
    testing::Values(OneLineCase{L"", L""}, OneLineCase{L"García, José", L"García, José"},
                    OneLineCase{L"a\r\nb", L"a b"}, OneLineCase{L"a\nb\rc", L"a b c"},
                    OneLineCase{L"a\r\n\r\nb", L"a b"}, OneLineCase{L"a\tb\x1F", L"a b "},
                    OneLineCase{L"\r\na", L" a"}, OneLineCase{L"a \r\n b", L"a   b"},
                    // Blanks, and letters past the control characters, stay as they are.
                    OneLineCase{L"  \u00D1\u2026\x7F", L"  \u00D1\u2026\x7F"}));

} // namespace
