// The handlers of the common-values list on the real window: gathering by double click,
// removing, choosing the survivor, and Next following the list.
#include "tests/support/catalogue_dump.h"
#include "tests/support/real_input.h"
#include "tests/support/wizard_window.h"

#include <commctrl.h>

namespace {

using CommonValuesTest = WizardWindowTest;

constexpr int authors = 2;

// What a grid shows in a cell, asked of the list view itself.
std::wstring GridText(const DataGrid& grid, int row, int column) {
    wchar_t text[64] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(grid.Handle(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

TEST_F(CommonValuesTest, NextFollowsTheNumberOfGatheredValues) {
    LoadTable(authors);
    EXPECT_FALSE(form->btnNext.Enabled());
    Gather({L"7"});
    EXPECT_FALSE(form->btnNext.Enabled());
    Gather({L"12"});
    EXPECT_TRUE(form->btnNext.Enabled());
    // The same value again adds nothing, makes it current and leaves Next as it was.
    Gather({L"7"});
    EXPECT_EQ(form->tbComunes.EntryCount(), 2);
    EXPECT_EQ(form->tbComunes.CurrentRow(), 0);
    EXPECT_TRUE(form->btnNext.Enabled());
    // Removing down to one value, then to none.
    DoubleClickRow(Dialog(), form->DBGrid1, 0);
    EXPECT_EQ(form->tbComunes.EntryCount(), 1);
    EXPECT_EQ(form->tbComunes.CurrentEntry().Id, L"12");
    EXPECT_FALSE(form->btnNext.Enabled());
    DoubleClickRow(Dialog(), form->DBGrid1, 0);
    EXPECT_EQ(form->tbComunes.EntryCount(), 0);
    DoubleClickRow(Dialog(), form->DBGrid1, 0); // nothing left to remove
    EXPECT_EQ(form->tbComunes.EntryCount(), 0);
    EXPECT_FALSE(form->btnNext.Enabled());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CommonValuesTest, BothGridsShowTheListWithOneCurrentRow) {
    LoadTable(TableIndex::Descriptores); // two values, room below them
    Gather({L"2", L"1"});
    ASSERT_EQ(ListView_GetItemCount(form->DBGrid1.Handle()), 2);
    DoubleClickRow(Dialog(), form->GridTemp, 99); // below the rows: the current row again
    EXPECT_EQ(form->tbComunes.EntryCount(), 2);
    EXPECT_EQ(form->tbComunes.CurrentRow(), 1);
    DoubleClickRow(Dialog(), form->DBGrid1, 0);
    Gather({L"2"});
    Click(form->btnNext);
    EXPECT_EQ(ListView_GetItemCount(form->DBGrid2.Handle()), 2);
    // Arriving on Unica the last row is current, and the grid of Todas marks it; the grid where
    // the survivor is chosen marks none until the librarian moves to one.
    EXPECT_EQ(form->tbComunes.CurrentRow(), 1);
    EXPECT_EQ(ListView_GetNextItem(form->DBGrid2.Handle(), -1, LVNI_FOCUSED), -1);
    EXPECT_EQ(ListView_GetNextItem(form->DBGrid2.Handle(), -1, LVNI_SELECTED), -1);
    EXPECT_EQ(ListView_GetNextItem(form->DBGrid1.Handle(), -1, LVNI_FOCUSED), 1);
    ChooseSurvivor(L"2");
    EXPECT_EQ(ListView_GetNextItem(form->DBGrid2.Handle(), -1, LVNI_SELECTED),
              RowOf(form->tbComunes, L"2"));
}

TEST_F(CommonValuesTest, ValuesAreShownAsStoredWhateverTheirLetters) {
    LoadTable(authors);
    Gather({L"3", L"5"});
    EXPECT_EQ(GridText(form->DBGrid1, 0, 2), L"\u010Capek, Karel");
    EXPECT_EQ(GridText(form->DBGrid1, 1, 2), L"\u0141ukasiewicz, Jan");
    EXPECT_EQ(GridText(form->DBGrid1, 1, 1), L"5");
}

TEST_F(CommonValuesTest, SurvivorIsChosenByDoubleClickAndABlankOneCannotBe) {
    LoadTable(authors);
    Gather({L"40", L"7"}); // 40 has a NULL value
    Click(form->btnNext);
    EXPECT_FALSE(form->btnNext.Enabled());
    ChooseSurvivor(L"7");
    EXPECT_EQ(form->Id.Text(), L"7");
    EXPECT_EQ(form->Unica.Text(), L"García Márquez, Gabriel");
    EXPECT_TRUE(form->btnNext.Enabled());
    ChooseSurvivor(L"40");
    EXPECT_EQ(form->Id.Text(), L"40");
    EXPECT_EQ(form->Unica.Text(), L"");
    EXPECT_FALSE(form->btnNext.Enabled());
}

TEST_F(CommonValuesTest, DoubleClickOnAnEmptyListEmptiesTheSurvivor) {
    LeaveWelcome();
    form->Id.SetText(L"7");
    form->Unica.SetText(L"García");
    form->DBGrid2DblClick();
    EXPECT_EQ(form->Id.Text(), L"");
    EXPECT_EQ(form->Unica.Text(), L"");
    EXPECT_FALSE(form->btnNext.Enabled());
}

TEST_F(CommonValuesTest, EmptyListingAddsNothing) {
    ExecuteOnCatalogue(folder, L"DELETE FROM Procedencias");
    LoadTable(TableIndex::Procedencias);
    ASSERT_EQ(form->catalogue.ListedRows().RowCount(), 0);
    DoubleClickRow(Dialog(), form->GridTemp, 0);
    DoubleClickRow(Dialog(), form->GridTemp, 0);
    EXPECT_EQ(form->tbComunes.EntryCount(), 0);
    EXPECT_FALSE(form->btnNext.Enabled());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CommonValuesTest, SurvivorRemovedFromTheListIsClearedOnTheWayToUnica) {
    ReachUnica(authors, {L"7", L"12", L"3"}, L"12");
    Click(form->btnBack);
    DoubleClickRow(Dialog(), form->DBGrid1, 1); // removes 12
    Click(form->btnNext);
    EXPECT_EQ(form->Id.Text(), L"");
    EXPECT_EQ(form->Unica.Text(), L"");
    EXPECT_FALSE(form->btnNext.Enabled());
}

// The key of a survivor chosen in one table may exist in the next: the edits then show that
// table's own text for it, which is what the merge keeps.
TEST_F(CommonValuesTest, SurvivorKeptFromAnotherTableShowsThisTablesText) {
    LoadTable(TableIndex::Descriptores); // 1 Historia, 2 historia
    Gather({L"2", L"1"});
    Click(form->btnNext);
    ChooseSurvivor(L"1");
    ASSERT_EQ(form->Unica.Text(), L"Historia");
    Click(form->btnBack);
    Click(form->btnBack);
    DoubleClickItem(Dialog(), form->ListaTablas, TableIndex::Editoriales); // 1 Anaya, 2 Ed. Anaya
    Gather({L"2", L"1"});
    Click(form->btnNext);
    EXPECT_EQ(form->Id.Text(), L"1");
    EXPECT_EQ(form->Unica.Text(), L"Anaya");
    EXPECT_TRUE(form->btnNext.Enabled());
    EXPECT_EQ(form->tbComunes.CurrentRow(), 1);
}

// Keys up to the longest 64-bit integer are held whole, so the same value gathered again is found.
TEST_F(CommonValuesTest, LongKeysAreHeldWholeAndFoundAgain) {
    ExecuteOnCatalogue(folder,
                       L"INSERT INTO Autores (IdAutor, a) VALUES "
                       L"(1234567890123456, 'Garcia, G.'), (-9223372036854775808, 'G. G.')");
    LoadTable(authors);
    Gather({L"1234567890123456", L"-9223372036854775808", L"1234567890123456"});
    EXPECT_EQ(form->tbComunes.EntryCount(), 2);
    EXPECT_EQ(form->tbComunes.CurrentRow(), 0);
    EXPECT_EQ(GridText(form->DBGrid1, 0, 1), L"1234567890123456");
    EXPECT_EQ(GridText(form->DBGrid1, 1, 1), L"-9223372036854775808");
    EXPECT_TRUE(boxes.empty());
}

class LooseKeysTest : public WizardWindowTest {
protected:
    std::wstring CatalogueTemplate() const override { return L"loose-keys.mdb"; }
};

// A key no integer column can hold is refused whole: nothing cut ever reaches the list.
TEST_F(LooseKeysTest, KeyLongerThanAnyIntegerIsRefusedAndNothingIsAdded) {
    ExecuteOnCatalogue(folder,
                       L"INSERT INTO Descriptores VALUES ('123456789012345678901', 'Larga')");
    LoadTable(TableIndex::Descriptores);
    Gather({L"1", L"123456789012345678901"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "La clave \"123456789012345678901\" tiene más de 20 caracteres: el "
                             "valor no se ha añadido a la lista.");
    EXPECT_EQ(form->tbComunes.EntryCount(), 1);
    EXPECT_EQ(form->tbComunes.CurrentEntry().Id, L"1");
    EXPECT_FALSE(form->btnNext.Enabled());
}

// A group with a refused member is gathered not at all: not its first members alone, with Next
// shut on two values.
TEST_F(LooseKeysTest, GroupWithARefusedKeyAddsNothing) {
    ExecuteOnCatalogue(folder,
                       L"INSERT INTO Descriptores VALUES ('123456789012345678901', 'historia.')");
    BringToFront(Dialog());
    LoadTable(TableIndex::Descriptores);
    const Listing& listed = form->catalogue.ListedRows();
    ASSERT_EQ(listed.Text(listed.RowCount() - 1, 1), L"historia.");
    const int first = RowOf(listed, L"1");
    ASSERT_GE(form->listedGroups.GroupOf(first), 0);
    ASSERT_EQ(form->listedGroups.GroupOf(first), form->listedGroups.GroupOf(listed.RowCount() - 1));
    RECT row;
    ListView_GetItemRect(form->GridTemp.Handle(), first, &row, LVIR_BOUNDS);
    DoubleClickAt(Dialog(), form->GridTemp.Handle(), {row.left + 40, (row.top + row.bottom) / 2},
                  true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("123456789012345678901"), std::string::npos);
    EXPECT_EQ(form->tbComunes.EntryCount(), 0);
    EXPECT_FALSE(form->btnNext.Enabled());
    // The other members one by one: Next follows them.
    Gather({L"1", L"2"});
    EXPECT_TRUE(form->btnNext.Enabled());
}

LRESULT CALLBACK CountItemCounts(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR count) {
    if (message == LVM_SETITEMCOUNT) {
        ++*reinterpret_cast<int*>(count);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// Each grid of the list is given its new rows once for the whole group, not once for each value:
// a group of thousands would hold the window for minutes.
TEST_F(LooseKeysTest, GroupGatheredAtOnceRefreshesEachGridOnce) {
    BringToFront(Dialog());
    LoadTable(TableIndex::Descriptores);
    const Listing& listed = form->catalogue.ListedRows();
    const int first = RowOf(listed, L"1");
    ASSERT_EQ(form->listedGroups.Members(form->listedGroups.GroupOf(first)).size(), 2u);
    int shown[2] = {0, 0};
    const DataGrid* grids[] = {&form->DBGrid1, &form->DBGrid2};
    for (int i = 0; i < 2; ++i) {
        SetWindowSubclass(grids[i]->Handle(), CountItemCounts, 1,
                          reinterpret_cast<DWORD_PTR>(&shown[i]));
    }
    RECT row;
    ListView_GetItemRect(form->GridTemp.Handle(), first, &row, LVIR_BOUNDS);
    DoubleClickAt(Dialog(), form->GridTemp.Handle(), {row.left + 40, (row.top + row.bottom) / 2},
                  true);
    for (int i = 0; i < 2; ++i) {
        RemoveWindowSubclass(grids[i]->Handle(), CountItemCounts, 1);
    }
    EXPECT_EQ(form->tbComunes.EntryCount(), 2);
    EXPECT_EQ(shown[0], 1);
    EXPECT_EQ(shown[1], 1);
}

// A value without a key has an empty Id, as has the survivor before one is chosen: arriving on
// Unica finds no survivor in the list.
TEST_F(LooseKeysTest, EmptySurvivorKeyMatchesNoEntry) {
    LoadTable(TableIndex::Descriptores);
    Gather({L"", L"2"});
    Click(form->btnNext);
    EXPECT_EQ(form->Id.Text(), L"");
    EXPECT_EQ(form->Unica.Text(), L"");
    EXPECT_FALSE(form->btnNext.Enabled());
    EXPECT_EQ(form->tbComunes.CurrentRow(), 1);
    EXPECT_TRUE(boxes.empty());
}

} // namespace
