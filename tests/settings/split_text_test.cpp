// Splitting texts at a separator and the short version made of a file version.
#include "settings/split_text.h"

#include "base/exception.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    std::string text;
    char separator;
    std::vector<std::string> pieces;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.text) << " at '" << c.separator << "'";
}

class SplitTextTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextTest, GivesThePiecesBetweenSeparators) {
    const SplitCase& c = GetParam();
    std::vector<std::string> pieces;
    SplitText(c.text, c.separator, pieces);
    EXPECT_EQ(pieces, c.pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTextTest,
    testing::Values(SplitCase{"2.0.1.0", '.', {"2", "0", "1", "0"}},
                    SplitCase{"2..1", '.', {"2", "", "1"}}, SplitCase{"2.0.", '.', {"2", "0"}},
                    SplitCase{"a,,b", ',', {"a", "", "b"}}, SplitCase{",", ',', {""}},
                    SplitCase{"", ',', {}}, SplitCase{"abc,", ',', {"abc"}},
                    SplitCase{",a", ',', {"", "a"}}, SplitCase{"a.b", ',', {"a.b"}},
                    // Bytes compare exactly: the "ó" of Windows-1252 is no separator.
                    SplitCase{"unificaci\xF3n.2", '.', {"unificaci\xF3n", "2"}}));

TEST(SplitTextTest, AppendsToWhatTheListHolds) {
    std::vector<std::string> pieces{"x"};
    SplitText("a.b", '.', pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"x", "a", "b"}));
}

struct VersionCase {
    std::string fileVersion;
    std::string shortVersion;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.fileVersion);
}

class MajorMinorVersionTest : public testing::TestWithParam<VersionCase> {};

TEST_P(MajorMinorVersionTest, JoinsTheFirstTwoPieces) {
    EXPECT_EQ(MajorMinorVersion(GetParam().fileVersion), GetParam().shortVersion);
}

INSTANTIATE_TEST_SUITE_P(Cases, MajorMinorVersionTest,
                         testing::Values(VersionCase{"2.0.1.0", "2.0"}, VersionCase{"2..1", "2."},
                                         VersionCase{"2.0.", "2.0"},
                                         VersionCase{"10.25", "10.25"}));

struct MissingPieceCase {
    std::string fileVersion;
    std::string message;
};

void PrintTo(const MissingPieceCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.fileVersion);
}

class MajorMinorVersionErrorTest : public testing::TestWithParam<MissingPieceCase> {};

TEST_P(MajorMinorVersionErrorTest, NamesTheMissingIndex) {
    try {
        MajorMinorVersion(GetParam().fileVersion);
        FAIL() << "no exception";
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MajorMinorVersionErrorTest,
                         testing::Values(MissingPieceCase{"2", "List index out of bounds (1)"},
                                         MissingPieceCase{"2.", "List index out of bounds (1)"},
                                         MissingPieceCase{"", "List index out of bounds (0)"}));

} // namespace
