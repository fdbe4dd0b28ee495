// The undo page through the real window on copies of the demo catalogue: a merge done below the
// window, then the page opened by its key or its button, the merge chosen by the keyboard or the
// mouse, and Next: every table as before the merge; one freed value taken back alone; a merge
// that cannot be undone yet says why and Next stays disabled; another program holding the file
// refuses the undo with the page kept.
#include "base/string_table.h"
#include "base/text.h"
#include "base/texts.h"
#include "catalogue/aux_tables.h"
#include "catalogue/catalogue_copy.h"
#include "tests/support/catalogue_dump.h"
#include "tests/support/file_holder.h"
#include "tests/support/real_input.h"
#include "tests/support/wizard_window.h"
#include "unification/merge_plan.h"
#include "unification/merge_record.h"
#include "unification/merge_run.h"
#include "unification/statements.h"

#include <commctrl.h>

namespace {

bool Contains(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
}

class UndoPageTest : public WizardWindowTest {
protected:
    std::wstring CatalogueTemplate() const override { return L"demo.mdb"; }

    // A merge of keys into the survivor, the freed values deleted, through the window's catalogue
    // but not through the window, as an earlier sitting would have left it.
    void MergeBelow(int table, const std::vector<std::wstring>& keys,
                    const std::wstring& survivor) {
        const AuxTableDescriptor& aux = AuxTable(table);
        MergeRequest request{table, {}, survivor, true};
        for (const std::wstring& key : keys) {
            const auto text =
                QueryCatalogue(folder, L"SELECT " + std::wstring(aux.ValueColumn) + L" FROM " +
                                           std::wstring(aux.TableName) + L" WHERE " +
                                           std::wstring(aux.KeyColumn) + L" = " + key);
            request.gathered.push_back({key, text.at(0).at(0), 1});
        }
        RunState run;
        NoProgress progress;
        RunMerge(form->catalogue, request, PlanMerge(request), run, progress);
    }
    std::wstring ValueText(const std::wstring& key) const {
        const AuxTableDescriptor& aux = AuxTable(TableIndex::Autores);
        return QueryCatalogue(folder, L"SELECT " + std::wstring(aux.ValueColumn) + L" FROM " +
                                          std::wstring(aux.TableName) + L" WHERE " +
                                          std::wstring(aux.KeyColumn) + L" = " + key)
            .at(0)
            .at(0);
    }

    void OpenByKey() {
        LeaveWelcome();
        BringToFront(Dialog());
        RealKeyWith(Dialog(), VK_MENU, 'H');
        ASSERT_EQ(form->Notebook2.PageIndex(), 4);
    }
    // The keyboard's choice of a merge: Down from no choice takes the first.
    void ChooseByKeyboard(int row) {
        for (int down = 0; down <= row && form->ListaUnificaciones.Chosen() < row; ++down) {
            RealKey(Dialog(), VK_DOWN);
        }
        ASSERT_EQ(form->ListaUnificaciones.Chosen(), row);
    }
    // A point of a list's row: on its tick, or on its text.
    POINT RowPoint(const ReportList& list, int row, bool onTick) const {
        RECT area;
        ListView_GetItemRect(list.Handle(), row, &area, LVIR_BOUNDS);
        return {area.left + (onTick ? 8 : 60), (area.top + area.bottom) / 2};
    }
    void ClickRow(const ReportList& list, int row, bool onTick = false) {
        ClickAt(Dialog(), list.Handle(), RowPoint(list, row, onTick));
        PumpFor(Dialog(), 100);
    }
    int FreedRowOf(const std::wstring& text) const {
        for (int row = 0; row < form->ListaLiberados.RowCount(); ++row) {
            if (form->ListaLiberados.Text(row, 0) == text) {
                return row;
            }
        }
        ADD_FAILURE() << "no freed value " << Utf8FromWide(text);
        return 0;
    }
    std::wstring State(int row) const { return form->ListaUnificaciones.Text(row, 5); }
};

// Alt+H, Down, Enter: the catalogue as before the merge; the finished page says what was undone
// and where the copy is, and Back lists the merge as undone.
TEST_F(UndoPageTest, WholeMergeUndoneByTheKeyboard) {
    const CatalogueDump before = DumpCatalogue(folder);
    const std::wstring freedText = ValueText(L"203");
    MergeBelow(TableIndex::Autores, {L"203", L"17"}, L"17");
    OpenByKey();
    ASSERT_EQ(form->ListaUnificaciones.RowCount(), 1);
    EXPECT_EQ(form->ListaUnificaciones.Text(0, 1), L"Autores");
    EXPECT_EQ(form->ListaUnificaciones.Text(0, 2), ValueText(L"17"));
    EXPECT_EQ(form->ListaUnificaciones.Text(0, 3), L"«" + freedText + L"»");
    EXPECT_EQ(State(0), LoadText(IDS_UNDO_STATE_POSSIBLE));
    EXPECT_EQ(form->LabelDeshara.Text(), LoadText(IDS_UNDO_CHOOSE));
    EXPECT_FALSE(form->btnNext.Enabled());

    ChooseByKeyboard(0);
    const std::wstring will = form->LabelDeshara.Text();
    EXPECT_TRUE(will.starts_with(L"Al deshacerla, volverán a «" + freedText + L"» "))
        << Utf8FromWide(will);
    EXPECT_TRUE(Contains(will, L"; se recuperará 1 autor")) << Utf8FromWide(will);
    ASSERT_EQ(form->ListaLiberados.RowCount(), 1);
    EXPECT_TRUE(form->ListaLiberados.Ticked(0));
    ASSERT_TRUE(form->btnNext.Enabled());
    RealKey(Dialog(), VK_RETURN);
    PumpFor(Dialog(), 100);

    ASSERT_EQ(form->Notebook1.PageIndex(), 2) << boxes.size();
    EXPECT_EQ(DumpCatalogue(folder), before);
    EXPECT_EQ(form->Label1.Text(), LoadText(IDS_UNDO_FINISHED));
    const std::wstring done = form->LabelResumen.Text();
    EXPECT_TRUE(done.starts_with(L"Se ha deshecho la unificación del ")) << Utf8FromWide(done);
    EXPECT_TRUE(Contains(done, L"vuelto a «" + freedText + L"» ")) << Utf8FromWide(done);
    EXPECT_TRUE(form->LabelCopia.Text().starts_with(L"Copia previa del catálogo: «"));
    EXPECT_EQ(form->LabelOtra.Text(), LoadText(IDS_UNDO_BACK));
    EXPECT_EQ(form->btnNext.Text(), LoadText(IDS_FINISH));

    Click(form->btnBack);
    ASSERT_EQ(form->Notebook2.PageIndex(), 4);
    EXPECT_EQ(State(0), LoadText(IDS_UNDO_STATE_DONE));
    // Back keeps the focus, to be pressed again; the mouse chooses.
    ClickRow(form->ListaUnificaciones, 0);
    EXPECT_EQ(form->LabelDeshara.Text(), LoadText(IDS_UNDO_STATE_DONE));
    EXPECT_FALSE(form->btnNext.Enabled());
    // Back again: Tablas, Next as it was.
    Click(form->btnBack);
    EXPECT_EQ(form->Notebook2.PageIndex(), 0);
    EXPECT_EQ(form->btnNext.Text(), LoadText(IDS_NEXT));
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// By the mouse: one of two freed values unticked, so that the other alone is taken back; then the
// merge chosen again, its last value undone, and the catalogue is as before the merge.
TEST_F(UndoPageTest, OneFreedValueTakenBackAlone) {
    const CatalogueDump before = DumpCatalogue(folder);
    const std::wstring kept = ValueText(L"341");
    const std::wstring back = ValueText(L"203");
    MergeBelow(TableIndex::Autores, {L"341", L"203", L"17"}, L"17");
    LeaveWelcome();
    RealClick(Dialog(), form->BtnDeshacer);
    ASSERT_EQ(form->Notebook2.PageIndex(), 4);
    ClickRow(form->ListaUnificaciones, 0);
    ASSERT_EQ(form->ListaUnificaciones.Chosen(), 0);
    ASSERT_EQ(form->ListaLiberados.RowCount(), 2);
    ClickRow(form->ListaLiberados, FreedRowOf(kept), true);
    EXPECT_FALSE(form->ListaLiberados.Ticked(FreedRowOf(kept)));
    EXPECT_TRUE(form->ListaLiberados.Ticked(FreedRowOf(back)));
    const std::wstring will = form->LabelDeshara.Text();
    EXPECT_TRUE(Contains(will, L"«" + back + L"»")) << Utf8FromWide(will);
    EXPECT_FALSE(Contains(will, L"«" + kept + L"»")) << Utf8FromWide(will);
    RealClick(Dialog(), form->btnNext);
    PumpFor(Dialog(), 100);
    ASSERT_EQ(form->Notebook1.PageIndex(), 2);
    EXPECT_EQ(CountRows(folder, L"Autores", L"IdAutor", L"203"), 1);
    EXPECT_EQ(CountRows(folder, L"Autores", L"IdAutor", L"341"), 0);
    EXPECT_GT(CountRows(folder, L"Fondos_Autores", L"IdAutor", L"203"), 0);
    EXPECT_EQ(CountRows(folder, L"Fondos_Autores", L"IdAutor", L"341"), 0);

    // No tick leaves nothing to undo; the last value ticked again by Space, Next undoes it.
    RealClick(Dialog(), form->btnBack);
    ASSERT_EQ(form->Notebook2.PageIndex(), 4);
    EXPECT_EQ(State(0), LoadText(IDS_UNDO_STATE_POSSIBLE));
    ClickRow(form->ListaUnificaciones, 0);
    ASSERT_EQ(form->ListaLiberados.RowCount(), 1);
    EXPECT_EQ(form->ListaLiberados.Text(0, 0), kept);
    ClickRow(form->ListaLiberados, 0, true);
    EXPECT_EQ(form->LabelDeshara.Text(), LoadText(IDS_UNDO_NONE_TICKED));
    EXPECT_FALSE(form->btnNext.Enabled());
    RealKey(Dialog(), VK_SPACE);
    ASSERT_TRUE(form->ListaLiberados.Ticked(0));
    ASSERT_TRUE(form->btnNext.Enabled());
    RealClick(Dialog(), form->btnNext);
    PumpFor(Dialog(), 100);
    ASSERT_EQ(form->Notebook1.PageIndex(), 2);
    EXPECT_EQ(DumpCatalogue(folder), before);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// Another program holding the catalogue: the box says so, nothing changed, the page kept with
// the merge chosen and its ticks as they were; once it is gone, Next undoes the ticked value.
TEST_F(UndoPageTest, RefusedWhileAnotherProgramHoldsTheCatalogue) {
    const std::wstring kept = ValueText(L"341");
    MergeBelow(TableIndex::Autores, {L"341", L"203", L"17"}, L"17");
    const CatalogueDump merged = DumpCatalogue(folder);
    OpenByKey();
    ChooseByKeyboard(0);
    ClickRow(form->ListaLiberados, FreedRowOf(kept), true);
    const std::wstring will = form->LabelDeshara.Text();
    {
        FileHolder holder(folder + L"\\varno.ldb");
        Click(form->btnNext);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(Contains(WideFromUtf8(boxes[0].text), L"Otro programa está usando el catálogo"))
            << boxes[0].text;
        EXPECT_EQ(form->Notebook1.PageIndex(), 1);
        EXPECT_EQ(form->Notebook2.PageIndex(), 4);
        EXPECT_EQ(form->ListaUnificaciones.Chosen(), 0);
        EXPECT_FALSE(form->ListaLiberados.Ticked(FreedRowOf(kept)));
        EXPECT_EQ(form->LabelDeshara.Text(), will);
        EXPECT_TRUE(form->btnNext.Enabled());
        EXPECT_EQ(DumpCatalogue(folder), merged);
    }
    DeleteFileW((folder + L"\\varno.ldb").c_str());
    Click(form->btnNext);
    EXPECT_EQ(form->Notebook1.PageIndex(), 2);
    EXPECT_EQ(CountRows(folder, L"Autores", L"IdAutor", L"203"), 1);
    EXPECT_EQ(CountRows(folder, L"Autores", L"IdAutor", L"341"), 0);
}

// Enter twice, both keys sent before the first is handled: the second, meant for the undo page,
// is dropped rather than pressing Finalizar; the merge is undone once.
TEST_F(UndoPageTest, AHastyDoubleEnterUndoesOnce) {
    const CatalogueDump before = DumpCatalogue(folder);
    MergeBelow(TableIndex::Autores, {L"17", L"203"}, L"17");
    OpenByKey();
    ChooseByKeyboard(0);
    ASSERT_TRUE(form->btnNext.Enabled());
    PressRealKeyTimes(Dialog(), VK_RETURN, 2);
    PumpFor(Dialog(), 500);
    ASSERT_TRUE(IsWindow(Dialog()));
    EXPECT_EQ(form->Notebook1.PageIndex(), 2);
    EXPECT_EQ(DumpCatalogue(folder), before);
    const MergeRecords records =
        ReadMergeRecords(RecordsPath(CopiesFolder(form->catalogue.File())));
    ASSERT_EQ(records.undos.size(), 1u);
    EXPECT_TRUE(records.undos[0].complete);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// A merge of another sitting added to the record while the page is shown: once an undo is
// refused, each row keeps its merge, and Next then undoes the chosen one, not the newcomer.
TEST_F(UndoPageTest, ARefusedUndoKeepsEachRowsMergeWhenAnotherSittingMerged) {
    MergeBelow(TableIndex::Autores, {L"17", L"203"}, L"17");
    OpenByKey();
    ChooseByKeyboard(0);
    MergeBelow(TableIndex::Editoriales, {L"14", L"133"}, L"14");
    {
        FileHolder holder(folder + L"\\varno.ldb");
        Click(form->btnNext);
        ASSERT_EQ(boxes.size(), 1u);
    }
    DeleteFileW((folder + L"\\varno.ldb").c_str());
    ASSERT_EQ(form->ListaUnificaciones.RowCount(), 1);
    EXPECT_EQ(form->ListaUnificaciones.Text(0, 1), L"Autores");
    EXPECT_EQ(State(0), LoadText(IDS_UNDO_STATE_POSSIBLE));
    ASSERT_EQ(form->ListaLiberados.RowCount(), 1);
    Click(form->btnNext);
    EXPECT_EQ(form->Notebook1.PageIndex(), 2);
    EXPECT_EQ(CountRows(folder, L"Autores", L"IdAutor", L"203"), 1);
    EXPECT_EQ(CountRows(folder, L"Editoriales", L"IdEditorial", L"133"), 0);
}

// The only freed value unticked by Space: Next is disabled, and Enter undoes nothing.
TEST_F(UndoPageTest, NoTickLeavesNothingForEnter) {
    MergeBelow(TableIndex::Autores, {L"17", L"203"}, L"17");
    const CatalogueDump merged = DumpCatalogue(folder);
    OpenByKey();
    ChooseByKeyboard(0);
    RealKey(Dialog(), VK_TAB);
    ASSERT_EQ(GetFocus(), form->ListaLiberados.Handle());
    RealKey(Dialog(), VK_SPACE);
    PumpFor(Dialog(), 100);
    ASSERT_FALSE(form->ListaLiberados.Ticked(0));
    EXPECT_EQ(form->LabelDeshara.Text(), LoadText(IDS_UNDO_NONE_TICKED));
    EXPECT_FALSE(form->btnNext.Enabled());
    RealKey(Dialog(), VK_RETURN);
    PumpFor(Dialog(), 100);
    EXPECT_EQ(form->Notebook2.PageIndex(), 4);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    EXPECT_EQ(DumpCatalogue(folder), merged);
}

// A click below the rows leaves no merge chosen: the freed values go, Next is disabled, and
// Enter undoes nothing.
TEST_F(UndoPageTest, NoMergeChosenAfterAClickBelowTheRows) {
    MergeBelow(TableIndex::Autores, {L"203", L"17"}, L"17");
    const CatalogueDump merged = DumpCatalogue(folder);
    OpenByKey();
    ChooseByKeyboard(0);
    ASSERT_TRUE(form->btnNext.Enabled());
    RECT last;
    ListView_GetItemRect(form->ListaUnificaciones.Handle(), 0, &last, LVIR_BOUNDS);
    ClickAt(Dialog(), form->ListaUnificaciones.Handle(), {last.left + 60, last.bottom + 40});
    PumpFor(Dialog(), 100);
    ASSERT_EQ(form->ListaUnificaciones.Chosen(), -1);
    EXPECT_EQ(form->ListaLiberados.RowCount(), 0);
    EXPECT_EQ(form->LabelDeshara.Text(), LoadText(IDS_UNDO_CHOOSE));
    EXPECT_FALSE(form->btnNext.Enabled());
    RealKey(Dialog(), VK_RETURN);
    PumpFor(Dialog(), 100);
    EXPECT_EQ(form->Notebook2.PageIndex(), 4);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    EXPECT_EQ(DumpCatalogue(folder), merged);
}

// Tab from the merges to their freed values, then Space: the first value's tick turns, with no
// click to make a row current first.
TEST_F(UndoPageTest, SpaceAfterTabTurnsTheFirstFreedValue) {
    MergeBelow(TableIndex::Autores, {L"341", L"203", L"17"}, L"17");
    OpenByKey();
    ChooseByKeyboard(0);
    ASSERT_EQ(form->ListaLiberados.RowCount(), 2);
    RealKey(Dialog(), VK_TAB);
    ASSERT_EQ(GetFocus(), form->ListaLiberados.Handle());
    const std::wstring both = form->LabelDeshara.Text();
    RealKey(Dialog(), VK_SPACE);
    PumpFor(Dialog(), 100);
    EXPECT_FALSE(form->ListaLiberados.Ticked(0));
    EXPECT_TRUE(form->ListaLiberados.Ticked(1));
    EXPECT_NE(form->LabelDeshara.Text(), both);
    EXPECT_TRUE(form->btnNext.Enabled());
}

struct NotYet {
    const char* what;
    const wchar_t* catalogueTemplate;
    int table;
    std::vector<std::vector<std::wstring>> merges; // each: its keys, the survivor first
    int row;                                       // the merge chosen, newest first
    std::wstring why;
};

void PrintTo(const NotYet& c, std::ostream* os) {
    *os << c.what;
}

class NotYetTest : public UndoPageTest, public testing::WithParamInterface<NotYet> {
protected:
    std::wstring CatalogueTemplate() const override { return GetParam().catalogueTemplate; }
};

// The chosen merge says in its row and below the lists why it cannot be undone; its freed values
// cannot be ticked, and neither Next nor Enter does anything.
TEST_P(NotYetTest, SaysWhyAndNextStaysDisabled) {
    const NotYet& c = GetParam();
    for (const auto& keys : c.merges) {
        MergeBelow(c.table, keys, keys.front());
    }
    const std::string file = FileBytes(folder + L"\\varno.mdb");
    OpenByKey();
    ASSERT_EQ(form->ListaUnificaciones.RowCount(), static_cast<int>(c.merges.size()));
    ChooseByKeyboard(c.row);
    EXPECT_TRUE(State(c.row).starts_with(c.why)) << Utf8FromWide(State(c.row));
    EXPECT_EQ(form->LabelDeshara.Text(), State(c.row));
    EXPECT_FALSE(form->btnNext.Enabled());
    EXPECT_FALSE(form->ListaLiberados.Enabled());
    RealKey(Dialog(), VK_RETURN);
    PumpFor(Dialog(), 100);
    EXPECT_EQ(form->Notebook2.PageIndex(), 4);
    EXPECT_EQ(FileBytes(folder + L"\\varno.mdb"), file);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

INSTANTIATE_TEST_SUITE_P(Merges, NotYetTest,
                         testing::Values(NotYet{"its survivor freed by a later merge",
                                                L"demo.mdb",
                                                TableIndex::Autores,
                                                {{L"17", L"203"}, {L"88", L"17"}},
                                                1,
                                                L"Antes hay que deshacer la unificación del "},
                                         NotYet{"its rows not told apart",
                                                L"untold-links.mdb",
                                                TableIndex::Descriptores,
                                                {{L"1", L"2"}},
                                                0,
                                                L"No se puede deshacer: "}));

} // namespace
