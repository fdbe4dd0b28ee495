// What the window shows of a merge on the demo catalogue: the freed keys in ListaSinUnico, and a
// refused statement that keeps the window on page Unica until Next completes the merge. What the
// merge sends is tested without the window (tests/unification/merge_run_test.cpp).
#include "base/text.h"
#include "base/texts.h"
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

// The finished page says what was merged and what changed, each record once, as the shell
// counts them before the merge, and that Back leads to another merge.
TEST_F(UnificationRunTest, FinishedPageSaysWhatTheMergeDid) {
    const auto count = [&](const std::wstring& query) {
        return Utf8FromWide(QueryCatalogue(folder, query).at(0).at(0));
    };
    const std::string records =
        count(L"SELECT count(*) FROM (SELECT IdFondo FROM Fondos WHERE IdAutor IN (203, 88) "
              L"UNION SELECT IdFondo FROM Fondos_Autores WHERE IdAutor IN (203, 88))");
    const std::string references =
        count(L"SELECT (SELECT count(*) FROM Fondos WHERE IdAutor IN (203, 88)) + "
              L"(SELECT count(*) FROM Fondos_Autores WHERE IdAutor IN (203, 88))");
    ASSERT_NE(records, references);
    Merge(TableIndex::Autores, {L"203", L"88", L"17"}, L"17", true);
    ASSERT_EQ(form->Notebook1.PageIndex(), 2);
    EXPECT_EQ(Utf8FromWide(form->LabelResumen.Text()),
              "Se han unificado 3 autores en «García Márquez, Gabriel»: se han cambiado " +
                  records + " fondos (" + references + " referencias) y se han borrado 2 autores.");
    EXPECT_EQ(form->LabelOtra.Text(), L"Pulse Atrás para hacer otra unificación.");
    EXPECT_TRUE(form->LabelCopiaAntigua.Text().empty());
    // The page holds them all, one below the other.
    const Label* const stacked[] = {&form->Label1,  &form->LabelResumen, &form->Label3,
                                    &form->Label9,  &form->Label17,      &form->LabelCopia,
                                    &form->Label11, &form->LabelOtra};
    const auto place = [](const Label& label) {
        RECT area;
        GetWindowRect(label.Handle(), &area);
        MapWindowPoints(nullptr, GetParent(label.Handle()), reinterpret_cast<POINT*>(&area), 2);
        return area;
    };
    for (std::size_t i = 1; i < std::size(stacked); ++i) {
        EXPECT_GE(place(*stacked[i]).top, place(*stacked[i - 1]).bottom) << i;
    }
    RECT page;
    GetClientRect(GetParent(form->LabelOtra.Handle()), &page);
    EXPECT_LE(place(form->LabelOtra).bottom, page.bottom);
}

// A survivor with a space a reader cannot see is said on the Unica line before Next keeps it.
TEST_F(UnificationRunTest, UnicaLineWarnsOfASurvivorsHiddenSpaces) {
    const std::wstring warning = LoadText(IDS_SURVIVOR_SPACES);
    ReachUnica(TableIndex::Editoriales, {L"14", L"8"}, L"8"); // "Anaya "
    EXPECT_TRUE(form->LabelCambios.Text().ends_with(warning))
        << Utf8FromWide(form->LabelCambios.Text());
    ChooseSurvivor(L"14"); // "Anaya"
    EXPECT_FALSE(form->LabelCambios.Text().ends_with(warning));
    EXPECT_NE(form->LabelCambios.Text(), L"");
}

// Two survivors of the same text: choosing the other changes no text of Unica, yet the line
// follows the one chosen.
TEST_F(UnificationRunTest, UnicaLineFollowsAnotherSurvivorOfTheSameText) {
    ExecuteOnCatalogue(folder, L"INSERT INTO Autores (IdAutor, a) VALUES (900, "
                               L"'Garc\u00EDa M\u00E1rquez, Gabriel')");
    ReachUnica(TableIndex::Autores, {L"17", L"900"}, L"900"); // 17 and its uses are freed
    const std::wstring freeing17 = form->LabelCambios.Text();
    ChooseSurvivor(L"17"); // 900, used nowhere, is freed
    EXPECT_EQ(form->Id.Text(), L"17");
    EXPECT_NE(form->LabelCambios.Text(), freeing17);
    EXPECT_TRUE(form->LabelCambios.Text().starts_with(L"No se cambiará ningún fondo"))
        << Utf8FromWide(form->LabelCambios.Text());
}

} // namespace
