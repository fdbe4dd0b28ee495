// The common-values list: its entries, keys and current entry, the cut of long values, the
// closed list, and what its grids are told.
#include "unification/common_values_list.h"

#include "catalogue/database_error.h"
#include "tests/support/error_of.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::vector<std::wstring> Ids(const CommonValuesList& list) {
    std::vector<std::wstring> ids;
    for (int row = 0; row < list.RowCount(); ++row) {
        ids.emplace_back(list.Text(row, 0));
    }
    return ids;
}

class CommonValuesListTest : public testing::Test {
protected:
    void SetUp() override {
        list.OpenList();
        list.AddEntry(L"40", L"Garcia Marquez, Gabriel");
        list.AddEntry(L"7", L"García Márquez, Gabriel");
        list.AddEntry(L"12", L"G. García Márquez");
    }
    CommonValuesList list;
};

TEST_F(CommonValuesListTest, KeepsTheOrderOfAdditionWithTheNewestCurrent) {
    EXPECT_EQ(Ids(list), (std::vector<std::wstring>{L"40", L"7", L"12"}));
    EXPECT_EQ(list.EntryCount(), 3);
    EXPECT_EQ(list.CurrentEntry().Id, L"12");
    EXPECT_EQ(list.CurrentEntry().Valor, L"G. García Márquez");
}

TEST_F(CommonValuesListTest, FindsWholeExactKeysOnly) {
    EXPECT_TRUE(list.FindEntry(L"7"));
    EXPECT_EQ(list.CurrentRow(), 1);
    for (const wchar_t* other : {L"4", L"400", L"07", L" 7", L"", L"12 "}) {
        EXPECT_FALSE(list.FindEntry(other)) << testing::PrintToString(std::wstring(other));
        EXPECT_EQ(list.CurrentRow(), 1);
    }
    // Keys are compared character for character: case counts.
    list.AddEntry(L"a1", L"x");
    EXPECT_FALSE(list.FindEntry(L"A1"));
    EXPECT_TRUE(list.FindEntry(L"a1"));
}

TEST_F(CommonValuesListTest, RemovingMakesTheNextEntryCurrent) {
    ASSERT_TRUE(list.FindEntry(L"40"));
    list.RemoveCurrentEntry();
    EXPECT_EQ(Ids(list), (std::vector<std::wstring>{L"7", L"12"}));
    EXPECT_EQ(list.CurrentEntry().Id, L"7");
    EXPECT_TRUE(list.FindEntry(L"12")); // the index follows the removal
    list.RemoveCurrentEntry();          // the last: the new last becomes current
    EXPECT_EQ(list.CurrentEntry().Id, L"7");
    list.RemoveCurrentEntry();
    EXPECT_EQ(list.EntryCount(), 0);
    EXPECT_EQ(list.CurrentRow(), -1);
    EXPECT_EQ(list.CurrentEntry().Id, L"");
    EXPECT_FALSE(list.FindEntry(L"7"));
    list.RemoveCurrentEntry(); // nothing to remove
    EXPECT_EQ(list.EntryCount(), 0);
}

// Each value's uses go with its entry: found by key without moving the current entry, counted
// afresh in place, and gone with the entry.
TEST_F(CommonValuesListTest, UsesGoWithTheirEntry) {
    list.Gather({{L"88", L"Garcia Marquez, G.", 3}, {L"7", L"García Márquez, Gabriel", 9}});
    EXPECT_EQ(list.CurrentEntry().Id, L"7");
    ASSERT_NE(list.Find(L"88"), nullptr);
    EXPECT_EQ(list.Find(L"88")->Uses, std::optional<std::uint64_t>(3));
    EXPECT_EQ(list.Find(L"7")->Uses, std::nullopt); // added by hand, never counted
    EXPECT_EQ(list.Find(L"8"), nullptr);
    EXPECT_EQ(list.CurrentEntry().Id, L"7");
    list.SetUses(1, 11);
    EXPECT_EQ(list.Find(L"7")->Uses, std::optional<std::uint64_t>(11));
    list.FindEntry(L"88");
    list.RemoveCurrentEntry();
    EXPECT_EQ(list.Find(L"88"), nullptr);
}

TEST_F(CommonValuesListTest, MoveToLastMakesTheLastEntryCurrent) {
    list.FindEntry(L"40");
    list.MoveToLast();
    EXPECT_EQ(list.CurrentRow(), 2);
}

TEST_F(CommonValuesListTest, ClosingEmptiesAndOpeningAgainStartsEmpty) {
    list.OpenList(); // already open: nothing changes
    EXPECT_EQ(list.EntryCount(), 3);
    list.CloseList();
    EXPECT_EQ(list.EntryCount(), 0);
    EXPECT_EQ(list.CurrentEntry().Valor, L"");
    list.OpenList();
    EXPECT_EQ(list.EntryCount(), 0);
    EXPECT_FALSE(list.FindEntry(L"7"));
}

TEST(CommonValuesListCutTest, ValuesAreCutToWholeCharactersAndKeysNever) {
    CommonValuesList list;
    list.OpenList();
    const std::wstring longValue(300, L'\u00F1');
    list.AddEntry(L"-9223372036854775808", longValue);
    EXPECT_EQ(list.CurrentEntry().Id, L"-9223372036854775808");
    EXPECT_EQ(list.CurrentEntry().Valor, std::wstring(250, L'\u00F1'));
    list.AddEntry(L"1234567890123456", L"x");
    EXPECT_TRUE(list.FindEntry(L"-9223372036854775808"));
    EXPECT_TRUE(list.FindEntry(L"1234567890123456"));
    EXPECT_FALSE(list.FindEntry(L"123456789012345"));

    // One character more than any 64-bit key: refused, and nothing is added.
    EXPECT_EQ(ErrorOf([&] { list.AddEntry(L"123456789012345678901", L"y"); }),
              "La clave \"123456789012345678901\" tiene más de 20 caracteres: el valor no se ha "
              "añadido a la lista");
    EXPECT_EQ(Ids(list), (std::vector<std::wstring>{L"-9223372036854775808", L"1234567890123456"}));
    EXPECT_EQ(list.CurrentRow(), 1);

    // A character beyond the first plane takes two UTF-16 units: the cut never splits one.
    if constexpr (sizeof(wchar_t) == 2) {
        const std::wstring clef = L"\xD834\xDD1E";
        std::wstring value(249, L'a');
        value += clef;
        EXPECT_EQ(CutText(value, 250), std::wstring(249, L'a'));
        EXPECT_EQ(CutText(value + L"b", 251), value);
    }
    EXPECT_EQ(CutText(L"abc", 15), L"abc");
}

// A group gathered at once: as double clicks on each member, told once; whole or not at all.
TEST_F(CommonValuesListTest, GatheringAddsWhatIsNewAndMakesTheLastCurrent) {
    int changes = 0;
    list.SetObserver([&] { ++changes; });
    list.Gather({{L"5", L"Cinco"}, {L"7", L"otra vez"}, {L"8", L"Ocho"}, {L"40", L"y otra"}});
    EXPECT_EQ(Ids(list), (std::vector<std::wstring>{L"40", L"7", L"12", L"5", L"8"}));
    EXPECT_EQ(list.CurrentEntry().Id, L"40");
    EXPECT_EQ(list.CurrentEntry().Valor, L"Garcia Marquez, Gabriel");
    EXPECT_EQ(changes, 1);

    EXPECT_THROW(list.Gather({{L"9", L"Nueve"}, {L"123456789012345678901", L"larga"}}), Exception);
    EXPECT_EQ(Ids(list), (std::vector<std::wstring>{L"40", L"7", L"12", L"5", L"8"}));
    EXPECT_EQ(list.CurrentRow(), 0);
    EXPECT_EQ(changes, 1);
    list.Gather({});
    EXPECT_EQ(changes, 1);
}

TEST(CommonValuesListClosedTest, EveryOperationButCountingFailsOnAClosedList) {
    CommonValuesList list;
    EXPECT_EQ(list.EntryCount(), 0);
    EXPECT_EQ(list.CurrentEntry().Id, L"");
    const std::function<void()> operations[] = {
        [&] { list.FindEntry(L"1"); },
        [&] { list.AddEntry(L"1", L"uno"); },
        [&] {
            list.Gather({{L"1", L"uno"}});
        },
        [&] { list.RemoveCurrentEntry(); },
        [&] { list.MoveToLast(); },
    };
    for (const auto& operation : operations) {
        EXPECT_EQ(ErrorOf<EDatabaseError>(operation),
                  "tbComunes: Cannot perform this operation on a closed dataset");
    }
    EXPECT_EQ(list.EntryCount(), 0);
}

TEST(CommonValuesListObserverTest, GridsHearOfEveryChange) {
    CommonValuesList list;
    int changes = 0;
    list.SetObserver([&] { ++changes; });
    list.OpenList();
    list.AddEntry(L"1", L"uno");
    list.AddEntry(L"2", L"dos");
    list.SetCurrentRow(0);
    list.SetCurrentRow(0); // no change, no word
    list.RemoveCurrentEntry();
    list.CloseList();
    EXPECT_EQ(changes, 6);
}

} // namespace
