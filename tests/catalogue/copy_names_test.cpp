#include "catalogue/copy_names.h"

#include <gtest/gtest.h>

namespace {

TEST(CopyNamesTest, NameCarriesTheDateAndTimeAndSortsByAge) {
    EXPECT_EQ(CopyName({2026, 12, 24, 10, 15, 3}), L"varno 2026-12-24 10.15.03.mdb");
    EXPECT_LT(CopyName({2026, 9, 30, 23, 59, 59}), CopyName({2026, 10, 1, 0, 0, 0}));
    EXPECT_TRUE(IsCopyName(CopyName({2026, 1, 2, 3, 4, 5})));
}

// A copy being written is never taken for a copy, nor a copy for one being written.
TEST(CopyNamesTest, WorkingNameIsNoCopyName) {
    const std::wstring partial = PartialCopyName({2026, 12, 24, 10, 15, 3});
    EXPECT_EQ(partial, L"~varno 2026-12-24 10.15.03.tmp");
    EXPECT_TRUE(IsPartialCopyName(partial));
    EXPECT_FALSE(IsCopyName(partial));
    EXPECT_FALSE(IsPartialCopyName(CopyName({2026, 12, 24, 10, 15, 3})));
}

// Only the wizard's own copies may ever be removed: anything else is another's file.
class OtherNameTest : public testing::TestWithParam<const wchar_t*> {};

TEST_P(OtherNameTest, IsNoCopyOfTheWizards) {
    EXPECT_FALSE(IsCopyName(GetParam()));
    EXPECT_FALSE(IsPartialCopyName(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Names, OtherNameTest,
    testing::Values(L"varno.mdb", L"unificaciones.txt", L"varno 2026-12-24 10.15.03.mdb.txt",
                    L"Varno 2026-12-24 10.15.03.mdb", L"varno 2026-12-24 10.15.03.MDB",
                    L"varno 2026-12-24 10-15-03.mdb", L"varno 2026-12-2x 10.15.03.mdb",
                    L"copia varno 2026-12-24 10.15.03.mdb", L"~varno 2026-12-24 10.15.03.tmp.txt",
                    L"~varno 2026-12-24 10.15.0x.tmp", L"~Varno 2026-12-24 10.15.03.tmp", L""));

} // namespace
