// What the window shows of a merge on the demo catalogue: the freed keys in ListaSinUnico, and a
// refused statement that keeps the window on page Unica until Next completes the merge. What the
// merge sends is tested without the window (tests/unification/merge_run_test.cpp).
#include "tests/support/catalogue_dump.h"
#include "tests/support/wizard_window.h"

namespace {

class UnificationRunTest : public WizardWindowTest {
protected:
    std::wstring CatalogueTemplate() const override { return L"demo.mdb"; }

    // Rows of one table whose column holds the value.
    int Count(const std::wstring& table, const std::wstring& column, const std::wstring& value) {
        return CountRows(folder, table, column, value);
    }
    void Merge(int table, const std::vector<std::wstring>& keys, const std::wstring& survivor,
               bool deleteFreed) {
        ReachUnica(table, keys, survivor);
        if (deleteFreed) {
            Click(form->BorrarValores);
        }
        Click(form->btnNext);
    }
    std::vector<std::wstring> FreedKeys() const {
        std::vector<std::wstring> keys;
        for (int i = 0; i < form->ListaSinUnico.Count(); ++i) {
            keys.push_back(form->ListaSinUnico.Item(i));
        }
        return keys;
    }
};

TEST_F(UnificationRunTest, FreedKeysKeepTheOrderTheyWereGathered) {
    Merge(TableIndex::Autores, {L"203", L"88", L"17", L"56"}, L"17", false);
    ASSERT_EQ(form->Notebook1.PageIndex(), 2);
    EXPECT_EQ(FreedKeys(), (std::vector<std::wstring>{L"203", L"88", L"56"}));
}

// The engine refuses the second statement: the box says so, the wizard stays on page Unica with
// the last entry current; once the cause is gone, Next completes the merge.
TEST_F(UnificationRunTest, RefusedStatementKeepsPageUnicaAndNextCompletesTheMerge) {
    ExecuteOnCatalogue(folder, L"CREATE TRIGGER rechazo BEFORE UPDATE ON Fondos BEGIN "
                               L"SELECT RAISE(ABORT, 'Fondos bloqueado'); END");
    Merge(TableIndex::Autores, {L"203", L"88", L"17"}, L"17", true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.substr(0, boxes[0].text.find('\r')), "[SQLite]Fondos bloqueado (19)");
    EXPECT_EQ(form->Notebook1.PageIndex(), 1);
    EXPECT_EQ(form->Notebook2.PageIndex(), 2);
    EXPECT_EQ(form->btnNext.Text(), L"&Unificar");
    EXPECT_EQ(form->tbComunes.CurrentRow(), 2);
    EXPECT_EQ(FreedKeys(), (std::vector<std::wstring>{L"203", L"88"}));
    EXPECT_EQ(Count(L"Fondos", L"IdAutor", L"203"), 2);

    ExecuteOnCatalogue(folder, L"DROP TRIGGER rechazo");
    Click(form->btnNext);
    EXPECT_EQ(form->Notebook1.PageIndex(), 2);
    EXPECT_EQ(Count(L"Fondos", L"IdAutor", L"203"), 0);
    EXPECT_EQ(Count(L"Autores", L"IdAutor", L"203"), 0);
}

} // namespace
