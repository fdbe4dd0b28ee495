// The statements one merge sends, in their order, and the keys it frees.
#include "unification/merge_plan.h"

#include "base/exception.h"

#include <gtest/gtest.h>

namespace {

using Statements = std::vector<std::wstring>;

TEST(MergePlanTest, AuthorsRepointLinksThenRecordsThenDeleteInGatheringOrder) {
    const MergePlan plan =
        PlanMerge(AuxTable(TableIndex::Autores), L"7", {L"40", L"7", L"12"}, true);
    EXPECT_EQ(plan.freedKeys, (Statements{L"40", L"12"}));
    EXPECT_EQ(plan.statements,
              (Statements{L"UPDATE Fondos_Autores SET IdAutor = 7 WHERE IdAutor IN (40, 12)",
                          L"UPDATE Fondos SET IdAutor = 7 WHERE IdAutor IN (40, 12)",
                          L"DELETE FROM Autores WHERE IdAutor IN (40, 12)"}));
}

TEST(MergePlanTest, WithoutDeletionTheFreedValuesStay) {
    const MergePlan plan = PlanMerge(AuxTable(TableIndex::Procedencias), L"1", {L"1", L"3"}, false);
    EXPECT_EQ(plan.statements,
              (Statements{L"UPDATE Ejemplares SET IdProcedencia = 1 WHERE IdProcedencia IN (3)"}));
}

TEST(MergePlanTest, WholeSixtyFourBitKeysGoInAsGathered) {
    const MergePlan plan = PlanMerge(AuxTable(TableIndex::Editoriales), L"-9223372036854775808",
                                     {L"9223372036854775807", L"-9223372036854775808"}, false);
    EXPECT_EQ(plan.statements, (Statements{L"UPDATE Fondos SET IdEditorial = -9223372036854775808 "
                                           L"WHERE IdEditorial IN (9223372036854775807)"}));
}

// Nothing is planned, so nothing is sent, when a key could change what a statement does or when
// no key is left to free.
TEST(MergePlanTest, RefusesWhatCannotBeSentWhole) {
    EXPECT_THROW(PlanMerge(AuxTable(TableIndex::Descriptores), L"1", {L"1", L"2) OR (1=1"}, true),
                 Exception);
    EXPECT_THROW(PlanMerge(AuxTable(TableIndex::Descriptores), L"", {L"", L"2"}, true), Exception);
    EXPECT_THROW(PlanMerge(AuxTable(TableIndex::Descriptores), L"1", {L"1"}, true), Exception);
    EXPECT_THROW(PlanMerge(AuxTable(TableIndex::Descriptores), L"1", {}, true), Exception);
}

} // namespace
