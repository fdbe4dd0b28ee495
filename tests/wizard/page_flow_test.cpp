// The page flow: each step's pages, header and buttons on Next and Back, and the welcome
// page's versions.
#include "tests/support/catalogue_dump.h"
#include "tests/support/same_groups.h"
#include "tests/support/wizard_window.h"

namespace {

using PageFlowTest = WizardWindowTest;

const COLORREF white = RGB(255, 255, 255);

// The colour the pages of Notebook1 are painted with.
COLORREF PageColour(const TFormMain& form) {
    return const_cast<TFormMain&>(form).Notebook1.PageAt(form.Notebook1.PageIndex()).Colour();
}

struct StepState {
    int notebook1, notebook2;
    COLORREF colour;
    std::wstring title, description, next;
    bool backEnabled;
};

void ExpectStep(const TFormMain& form, const StepState& step) {
    EXPECT_EQ(form.Notebook1.PageIndex(), step.notebook1);
    if (step.notebook1 == 1) {
        EXPECT_EQ(form.Notebook2.PageIndex(), step.notebook2);
        // In view, and drawn: a page held undrawn while it was filled is shown again.
        EXPECT_TRUE(IsWindowVisible(form.Notebook2.PageAt(step.notebook2).Handle()));
        EXPECT_EQ(form.PageNameLabel.Text(), step.title);
        EXPECT_EQ(form.PageDescriptionLabel.Text(), step.description);
    }
    EXPECT_EQ(PageColour(form), step.colour);
    EXPECT_EQ(form.btnNext.Text(), step.next);
    EXPECT_EQ(form.btnBack.Enabled(), step.backEnabled);
}

const StepState welcome{0, 0, white, L"", L"", L"&Siguiente >", false};
const StepState tablas{1,
                       0,
                       GetSysColor(COLOR_BTNFACE),
                       L"Selección de tabla auxiliar",
                       L"Seleccione la tabla auxiliar en la que desea realizar la unificación de "
                       L"valores",
                       L"&Siguiente >",
                       true};
const StepState todas{1,
                      1,
                      GetSysColor(COLOR_BTNFACE),
                      L"Selección de valores comunes",
                      L"Seleccione los valores comunes que serán unificados",
                      L"&Siguiente >",
                      true};
const StepState unica{1,
                      2,
                      GetSysColor(COLOR_BTNFACE),
                      L"Selección de valor único",
                      L"Seleccione el valor único para la unificación",
                      L"&Unificar",
                      true};
const StepState finished{2, 2, white, L"", L"", L"Finalizar", true};

TEST_F(PageFlowTest, StartsOnTheWelcomePageWithTheVersions) {
    ExpectStep(*form, welcome);
    EXPECT_TRUE(form->btnNext.Enabled());
    EXPECT_EQ(form->VersionInfo.Text(), L"2.0.1.0");
    EXPECT_EQ(form->WelcomeLabel1.Text(), L"Asistente para unificación de auxiliares de Varno 2.0");
    EXPECT_TRUE(form->catalogue.Connected());
    EXPECT_TRUE(boxes.empty());
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int ChildWindowCount(HWND window) {
    int count = 0;
    EnumChildWindows(window, CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// The window opens with the button bar and the welcome page alone; the first Next builds the other
// pages, once, with Tablas ready to take the keys.
TEST_F(PageFlowTest, LaterPagesAreBuiltAsTheWelcomePageIsFirstLeft) {
    const int opened = ChildWindowCount(Dialog());
    EXPECT_TRUE(IsWindow(form->Label4.Handle()));
    EXPECT_EQ(form->Notebook1.PageAt(1).Handle(), nullptr);
    EXPECT_EQ(form->ListaTablas.Handle(), nullptr);
    EXPECT_EQ(form->Label11.Handle(), nullptr);

    Click(form->btnNext);
    ExpectStep(*form, tablas);
    EXPECT_EQ(form->ListaTablas.Count(), 6);
    EXPECT_EQ(GetFocus(), form->ListaTablas.Handle());
    const int built = ChildWindowCount(Dialog());
    EXPECT_GT(built, opened);

    Click(form->btnBack);
    Click(form->btnNext);
    EXPECT_EQ(ChildWindowCount(Dialog()), built);
    EXPECT_EQ(form->ListaTablas.Count(), 6);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PageFlowTest, ForwardAndBackThroughEveryPage) {
    Click(form->btnNext);
    ExpectStep(*form, tablas);
    EXPECT_EQ(form->ListaTablas.ItemIndex(), 0);
    EXPECT_TRUE(form->btnNext.Enabled());
    Click(form->btnBack);
    ExpectStep(*form, welcome);
    EXPECT_TRUE(form->btnNext.Enabled());

    LoadTable(TableIndex::Autores);
    ExpectStep(*form, todas);
    EXPECT_EQ(form->LabelTabla1.Text(), L"Autores");
    EXPECT_EQ(form->LabelTabla2.Text(), L"Autores");
    EXPECT_FALSE(form->btnNext.Enabled());
    Gather({L"7", L"12"});
    Click(form->btnNext);
    ExpectStep(*form, unica);
    EXPECT_FALSE(form->btnNext.Enabled());
    ChooseSurvivor(L"7");
    Click(form->btnBack);
    ExpectStep(*form, todas);
    EXPECT_TRUE(form->btnNext.Enabled());
    EXPECT_EQ(form->tbComunes.EntryCount(), 2);
    Click(form->btnNext);
    ExpectStep(*form, unica);
    EXPECT_EQ(form->Id.Text(), L"7");
    EXPECT_TRUE(form->btnNext.Enabled());
    Click(form->btnBack);
    Click(form->btnBack);
    ExpectStep(*form, tablas);
    EXPECT_TRUE(form->btnNext.Enabled());
    EXPECT_EQ(form->tbComunes.EntryCount(), 2); // emptied only by the next load
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PageFlowTest, LeavingTheWelcomePageAlwaysSelectsDescriptores) {
    LoadTable(TableIndex::Ubicaciones);
    Click(form->btnBack);
    Click(form->btnBack);
    ExpectStep(*form, welcome);
    Click(form->btnNext);
    EXPECT_EQ(form->ListaTablas.ItemIndex(), 0);
}

TEST_F(PageFlowTest, NextOnTablasLoadsTheSelectedTableAndStartsAnEmptyList) {
    LoadTable(TableIndex::Autores);
    Gather({L"7", L"12"});
    Click(form->btnBack);
    Click(form->btnNext); // the same table again, from Tablas
    ExpectStep(*form, todas);
    EXPECT_EQ(form->LabelTabla1.Text(), L"Autores");
    EXPECT_EQ(form->tbComunes.EntryCount(), 0);
    EXPECT_FALSE(form->btnNext.Enabled());
    EXPECT_EQ(form->catalogue.ListedRows().RowCount(), 8);
}

TEST_F(PageFlowTest, BackFromTheFinishedPageLeadsToASecondMerge) {
    const std::wstring descriptores = L"Descriptores";
    ReachUnica(TableIndex::Editoriales, {L"2", L"1"}, L"1");
    Click(form->btnNext);
    ExpectStep(*form, finished);
    Click(form->btnBack);
    ExpectStep(*form, tablas);
    EXPECT_TRUE(form->btnNext.Enabled());
    EXPECT_EQ(form->ListaTablas.ItemIndex(), 3);

    DoubleClickItem(Dialog(), form->ListaTablas, TableIndex::Descriptores);
    ExpectStep(*form, todas);
    EXPECT_EQ(form->LabelTabla1.Text(), descriptores);
    Gather({L"2", L"1"});
    Click(form->btnNext);
    // The survivor of the first merge has key 1 here too: it stays, with this table's text.
    EXPECT_EQ(form->Id.Text(), L"1");
    EXPECT_EQ(form->Unica.Text(), L"Historia");
    Click(form->btnNext);
    ExpectStep(*form, finished);

    const TableDump records = DumpCatalogue(folder).at(L"Fondos");
    const std::size_t publisher =
        std::find(records.columns.begin(), records.columns.end(), L"IdEditorial") -
        records.columns.begin();
    ASSERT_LT(publisher, records.columns.size());
    ASSERT_FALSE(records.rows.empty());
    for (const auto& row : records.rows) {
        EXPECT_EQ(row[publisher], L"1") << "a record still names Ed. Anaya";
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PageFlowTest, BlankSurvivorIsRefusedByTheClickButNotOnALaterArrival) {
    ExecuteOnCatalogue(folder, L"UPDATE Autores SET a = '   ' WHERE IdAutor = 12");
    ReachUnica(TableIndex::Autores, {L"7", L"12"}, L"12");
    EXPECT_EQ(form->Unica.Text(), L"   ");
    EXPECT_FALSE(form->btnNext.Enabled()); // the change is tested trimmed
    Click(form->btnBack);
    Click(form->btnNext);
    EXPECT_TRUE(form->btnNext.Enabled()); // the arrival is tested as it stands
}

TEST_F(PageFlowTest, ListingThatFailsLeavesAnEmptyTodasPage) {
    ExecuteOnCatalogue(folder, L"DROP TABLE Procedencias");
    LoadTable(TableIndex::Procedencias);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "[SQLite]no such table: Procedencias (1)");
    ExpectStep(*form, todas);
    EXPECT_FALSE(form->btnNext.Enabled());
    EXPECT_EQ(form->catalogue.ListedRows().RowCount(), 0);
    EXPECT_EQ(form->LabelTabla1.Text(), L"*");
    EXPECT_EQ(form->LabelTabla2.Text(), L"*");
    // The user goes back and chooses another table.
    Click(form->btnBack);
    DoubleClickItem(Dialog(), form->ListaTablas, TableIndex::Editoriales);
    EXPECT_EQ(form->LabelTabla1.Text(), L"Editoriales");
    EXPECT_EQ(form->catalogue.ListedRows().RowCount(), 2);
}

TEST_F(PageFlowTest, FinalizarClosesTheWindow) {
    ReachUnica(TableIndex::Editoriales, {L"2", L"1"}, L"1");
    Click(form->btnNext);
    Click(form->btnNext);
    EXPECT_FALSE(IsWindow(Dialog()));
}

class CancelTest : public WizardWindowTest, public testing::WithParamInterface<int> {};

// Cancel closes the window from every page without a question, and nothing is changed.
TEST_P(CancelTest, ClosesTheWindowWithoutAQuestion) {
    const std::string before = FileBytes(folder + L"\\varno.mdb");
    const int page = GetParam();
    if (page >= 1) {
        Click(form->btnNext);
    }
    if (page >= 2) {
        DoubleClickItem(Dialog(), form->ListaTablas, TableIndex::Autores);
        Gather({L"7", L"12"});
    }
    if (page >= 3) {
        Click(form->btnNext);
        ChooseSurvivor(L"7");
    }
    Click(form->CancelBtn);
    EXPECT_FALSE(IsWindow(Dialog()));
    EXPECT_TRUE(boxes.empty());
    form.reset();
    EXPECT_EQ(FileBytes(folder + L"\\varno.mdb"), before);
}

INSTANTIATE_TEST_SUITE_P(Pages, CancelTest, testing::Values(0, 1, 2, 3));

class WalCatalogueTest : public WizardWindowTest, public testing::WithParamInterface<bool> {
protected:
    std::wstring CatalogueTemplate() const override { return L"wal.mdb"; }
};

// The catalogue is closed as the window goes: the engine then folds its write-ahead log into the
// catalogue and removes it, after "Finalizar" as after "Cancelar".
TEST_P(WalCatalogueTest, NoLogIsLeftOnceTheWindowHasGone) {
    const bool finish = GetParam();
    const std::wstring log = folder + L"\\varno.mdb-wal";
    LoadTable(TableIndex::Editoriales); // 1 Anaya, 2 Ed. Anaya
    Gather({L"2", L"1"});
    if (finish) {
        Click(form->btnNext);
        ChooseSurvivor(L"1");
        Click(form->btnNext);
        ASSERT_EQ(form->Notebook1.PageIndex(), 2);
    }
    ASSERT_TRUE(FileExists(log));
    Click(finish ? form->btnNext : form->CancelBtn);
    EXPECT_FALSE(IsWindow(Dialog()));
    EXPECT_FALSE(FileExists(log));
    EXPECT_FALSE(FileExists(folder + L"\\varno.mdb-shm"));
    EXPECT_TRUE(boxes.empty());
    const TableDump records = DumpCatalogue(folder).at(L"Fondos");
    const std::size_t publisher =
        std::find(records.columns.begin(), records.columns.end(), L"IdEditorial") -
        records.columns.begin();
    ASSERT_LT(publisher, records.columns.size());
    EXPECT_EQ(std::count_if(records.rows.begin(), records.rows.end(),
                            [&](const auto& row) { return row[publisher] == L"2"; }),
              finish ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Closing, WalCatalogueTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Finalizar" : "Cancelar";
                         });

class UnopenableCatalogueTest : public WizardWindowTest {
protected:
    std::wstring CatalogueTemplate() const override { return L"random.mdb"; }
};

// The start's error is shown, the window opens on the welcome page all the same, and each later
// listing shows the engine's error again.
TEST_F(UnopenableCatalogueTest, WindowOpensAndEveryListingFailsTheSameWay) {
    ExpectStep(*form, welcome);
    EXPECT_EQ(form->VersionInfo.Text(), L"2.0.1.0");
    LoadTable(TableIndex::Descriptores);
    LoadTable(TableIndex::Descriptores);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "[SQLite]file is not a database (26)");
    EXPECT_EQ(boxes[1].text, boxes[0].text);
    ExpectStep(*form, todas);
}

class LateErrorCatalogueTest : public WizardWindowTest {
protected:
    std::wstring CatalogueTemplate() const override { return L"late-error.mdb"; }
};

// The engine fails after two blocks of authors have been read: the grid shows none of them and a
// double click on it gathers nothing, and there are no groups to review.
TEST_F(LateErrorCatalogueTest, ListingThatFailsPartWayShowsAndGathersNothing) {
    LoadTable(TableIndex::Autores);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "[SQLite]integer overflow (1)");
    ExpectStep(*form, todas);
    EXPECT_EQ(ListView_GetItemCount(form->GridTemp.Handle()), 0);
    DoubleClickRow(Dialog(), form->GridTemp, 0);
    EXPECT_EQ(form->tbComunes.EntryCount(), 0);
    EXPECT_FALSE(form->btnNext.Enabled());
    EXPECT_FALSE(form->BtnRevisar.Enabled());
    EXPECT_EQ(form->LabelTabla1.Text(), L"*");
}

// After the failed listing the wizard holds no lock: another program writes at once.
TEST_F(LateErrorCatalogueTest, NoLockIsHeldAfterAListingThatFailedPartWay) {
    LoadTable(TableIndex::Autores);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NO_THROW(ExecuteOnCatalogueAtOnce(
        folder, L"UPDATE AutoresLista SET a = 'Autor 0001.' WHERE IdAutor = 1001"));
}

class ManyValuesCatalogueTest : public WizardWindowTest {
protected:
    std::wstring CatalogueTemplate() const override { return L"many-values.mdb"; }
};

// While the wizard shows 100,000 values, their rows gathered and grouped, it holds no lock:
// another program writes at once, to the table listed and to the records.
TEST_F(ManyValuesCatalogueTest, NoLockIsHeldWhileALargeListingIsShown) {
    LoadTable(TableIndex::Autores);
    ASSERT_TRUE(boxes.empty()) << boxes[0].text;
    ASSERT_EQ(ListView_GetItemCount(form->GridTemp.Handle()), 100000);
    EXPECT_NO_THROW(ExecuteOnCatalogueAtOnce(
        folder,
        L"UPDATE Autores SET a = a || '.' WHERE IdAutor IN (SELECT max(IdAutor) FROM Autores)"));
    EXPECT_NO_THROW(ExecuteOnCatalogueAtOnce(folder, L"UPDATE Fondos SET Notas = 'editado'"));
}

// Long enough that its rows are read for likely duplicates on a thread beside the listing: the
// page holds the groups and folded texts that one whole reading of the listed rows finds.
TEST_F(ManyValuesCatalogueTest, GroupsReadBesideTheListingAreThoseOfOneWholeReading) {
    LoadTable(TableIndex::Autores);
    ASSERT_TRUE(boxes.empty()) << boxes[0].text;
    const Listing& listed = form->catalogue.ListedRows();
    DuplicateGroups one;
    FoldedTexts oneFolded;
    one.Build(listed, Column::Value, AuxTable(TableIndex::Autores).Kind, &oneFolded);
    ASSERT_GT(one.GroupCount(), 0);
    ExpectSameGroups(listed, one, oneFolded, form->listedGroups, form->listedFolded);
}

class LongValueCatalogueTest : public WizardWindowTest {
protected:
    std::wstring CatalogueTemplate() const override { return L"long-value.mdb"; }
};

// A value of a million characters among 3,000 ordinary ones: the table lists, and the value can be
// gathered like any other.
TEST_F(LongValueCatalogueTest, TableWithAHugeValueIsListed) {
    LoadTable(TableIndex::Autores);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text);
    EXPECT_EQ(ListView_GetItemCount(form->GridTemp.Handle()), 3009);
    Gather({L"999999", L"1001"});
    ASSERT_EQ(form->tbComunes.EntryCount(), 2);
    EXPECT_TRUE(form->tbComunes.FindEntry(L"999999"));
    EXPECT_TRUE(form->tbComunes.CurrentEntry().Valor.starts_with(L"Muy largo \u00F1\u00E1"));
}

class MissingCatalogueTest : public WizardWindowTest {
protected:
    void SetUp() override {
        folder = FreshFolder();
        OpenForm();
    }
};

TEST_F(MissingCatalogueTest, StartErrorIsShownAndTheWindowOpensOnTheWelcomePage) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("No se encuentra el archivo"), std::string::npos) << boxes[0].text;
    ExpectStep(*form, welcome);
    EXPECT_EQ(form->WelcomeLabel1.Text(), L"Asistente para unificación de auxiliares de Varno 2.0");
    EXPECT_FALSE(form->catalogue.Connected());
    EXPECT_FALSE(FileExists(folder + L"\\varno.mdb"));
}

} // namespace
