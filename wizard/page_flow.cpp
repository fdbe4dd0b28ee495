// Moving between the wizard's pages. The position is read afresh from the two page sets at every
// click: the flow keeps no state of its own.
//
// The steps, each the pages shown in Notebook1 / Notebook2, and the handler behind each move
// (Cancel closes the window from every step):
//
//   Welcome (0/-) --Next: btnNextClick--> Tablas (1/0)
//                   the first time, CreateLaterPages builds the work and finished pages
//   Tablas (1/0) --Next: btnNextClick, or double click: ListaTablasDblClick--> Todas (1/1)
//                   LoadTableValues lists the table and groups it; CheckCommonCount enables Next
//   Todas (1/1) --Next, two values or more gathered: btnNextClick--> Unica (1/2)
//                   RecheckSurvivor and the move to the list's last entry, no row shown as
//                   chosen; Next becomes "Unificar"
//   Unica (1/2) --Unificar, a survivor chosen (UnicaChange): btnNextClick--> Finished (2/-)
//                   RunUnification; Next becomes "Finalizar"
//   Finished (2/-) --Finalizar: btnNextClick--> the window closes
//   Todas (1/1) --Revisar grupos: BtnRevisarClick--> Review (1/3), every group of the listing
//   Review (1/3) --Unificar, a group accepted: btnNextClick--> Finished (2/-), or Review again
//                   with the group that stopped the run, or after Cancel between two groups
//   Tablas (1/0) --Deshacer una unificación: BtnDeshacerClick--> Undo (1/4), the record's merges
//   Undo (1/4) --Deshacer, a merge that can be undone chosen: btnNextClick--> Finished (2/-)
//
//   While the merge of Unica runs, only Cancel is taken: it stops the copy before the first
//   merge of the run, and the wizard stays on Unica as before Next; once the statements have
//   begun it is refused, and the label beside the progress bar says so.
//   Back (btnBackClick): Tablas -> Welcome, Todas -> Tablas, Unica -> Todas (Next again
//   "Siguiente"), Finished -> Tablas, for another merge, or -> Review after a review's run,
//   Review -> Todas (the table listed again once the review merged groups), Undo -> Tablas,
//   Finished -> Undo after an undo, the record listed again
//   A failure stops its handler where it failed and undoes nothing: a listing that fails shows
//   Todas empty, a merge that fails stays on Unica, an undo that fails on Undo (the application
//   object shows the failure).
#include "wizard/form_main.h"

#include "base/text.h"
#include "base/texts.h"
#include "catalogue/aux_tables.h"
#include "catalogue/open_catalogue.h"
#include "settings/version_lookup.h"
#include "unification/next_rules.h"
#include "wizard/application.h"

#include <utility>

namespace {

enum class Step { Welcome, Tablas, Todas, Unica, Review, Undo, Finished };

const COLORREF white = RGB(255, 255, 255);

Step CurrentStep(const PageSet& notebook1, const PageSet& notebook2) {
    switch (notebook1.PageIndex()) {
    case 0:
        return Step::Welcome;
    case 2:
        return Step::Finished;
    default: {
        static constexpr Step steps[] = {Step::Tablas, Step::Todas, Step::Unica, Step::Review,
                                         Step::Undo};
        return steps[notebook2.PageIndex()];
    }
    }
}

} // namespace

void TFormMain::FormCreate() {
    Notebook1.SetPage(0);
    Notebook1.SetColour(white);
    btnNext.SetEnabled(true);
    btnNext.SetDefault(true);
    std::wstring fileVersion;
    GetVersionValue(ExeName(), L"FileVersion", fileVersion);
    VersionInfo.SetCaption(fileVersion);
    WelcomeLabel1.SetCaption(WelcomeLabel1.Text() + L" " + WideFromUtf8(GetShortVersion()));
    ConnectCatalogue();
}

// Reads the settings, once, and opens the catalogue they name. Without a data folder the user is
// told so and the program ends, with no connection attempted.
void TFormMain::ConnectCatalogue() {
    const CatalogueSettings settings = readSettings_();
    if (settings.dataPath.empty()) {
        Application.MessageBox(Utf8FromWide(LoadText(IDS_NO_DATA_FOLDER)), "Información",
                               MB_OK | MB_ICONINFORMATION);
        Application.Terminate();
        return;
    }
    OpenCatalogue(catalogue, settings);
}

// Shows one step of the work page with its header.
void TFormMain::ShowStep(int step) {
    static const unsigned titles[] = {IDS_TABLAS_TITLE, IDS_TODAS_TITLE, IDS_UNICA_TITLE,
                                      IDS_REVIEW_TITLE, IDS_UNDO_PAGE_TITLE};
    static const unsigned descriptions[] = {IDS_TABLAS_DESCRIPTION, IDS_TODAS_DESCRIPTION,
                                            IDS_UNICA_DESCRIPTION, IDS_REVIEW_DESCRIPTION,
                                            IDS_UNDO_PAGE_DESCRIPTION};
    Notebook2.SetPage(step);
    PageNameLabel.SetCaption(LoadText(titles[step]));
    PageDescriptionLabel.SetCaption(LoadText(descriptions[step]));
    // The focus goes where the user acts on the step; Back pressed keeps it, to be pressed again.
    Control* const targets[] = {&ListaTablas, &GridTemp, &DBGrid2, &GridRevision,
                                &ListaUnificaciones};
    if (!btnBack.HoldsFocus()) {
        SetFocus(targets[step]->Handle());
    }
}

void TFormMain::btnNextClick() {
    switch (CurrentStep(Notebook1, Notebook2)) {
    case Step::Welcome:
        CreateLaterPages();
        Notebook1.SetColour(GetSysColor(COLOR_BTNFACE));
        Notebook1.SetPage(1);
        ShowStep(0);
        btnBack.SetEnabled(true);
        ListaTablas.SetItemIndex(0);
        break;
    case Step::Tablas:
        LoadTableValues();
        break;
    case Step::Todas:
        ShowStep(2);
        btnNext.SetEnabled(SurvivorChosenOnArrival(Unica.Text()));
        RecheckSurvivor();
        tbComunes.MoveToLast();
        DBGrid2.ShowNoChoice();
        // The press that changes the catalogue says so.
        btnNext.SetCaption(LoadText(IDS_UNIFY));
        RecountGatheredUses();
        StudyChanges();
        break;
    case Step::Unica:
        RunUnification();
        Notebook1.SetPage(2);
        Notebook1.SetColour(white);
        btnNext.SetCaption(LoadText(IDS_FINISH));
        break;
    case Step::Review:
        if (RunReviewedMerges()) {
            Notebook1.SetPage(2);
            Notebook1.SetColour(white);
            btnNext.SetCaption(LoadText(IDS_FINISH));
            btnNext.SetEnabled(true);
        }
        break;
    case Step::Undo:
        RunChosenUndo();
        Notebook1.SetPage(2);
        Notebook1.SetColour(white);
        btnNext.SetCaption(LoadText(IDS_FINISH));
        btnNext.SetEnabled(true);
        break;
    case Step::Finished:
        Close();
        break;
    }
}

void TFormMain::btnBackClick() {
    switch (CurrentStep(Notebook1, Notebook2)) {
    case Step::Welcome:
        btnBack.SetEnabled(false);
        break;
    case Step::Tablas:
        Notebook1.SetPage(0);
        Notebook1.SetColour(white);
        btnNext.SetEnabled(true);
        btnBack.SetEnabled(false);
        btnNext.SetDefault(true);
        break;
    case Step::Todas:
        ShowStep(0);
        btnNext.SetEnabled(true);
        break;
    case Step::Unica:
        ShowStep(1);
        btnNext.SetCaption(LoadText(IDS_NEXT));
        btnNext.SetEnabled(true);
        break;
    case Step::Review:
        btnNext.SetCaption(LoadText(IDS_NEXT));
        btnNext.SetEnabled(true);
        if (reviewMerged_) {
            LoadTableValues();
        } else {
            ShowStep(1);
        }
        CheckCommonCount();
        break;
    case Step::Undo:
        ShowStep(0);
        btnNext.SetCaption(LoadText(IDS_NEXT));
        btnNext.SetEnabled(true);
        break;
    case Step::Finished:
        Notebook1.SetPage(1);
        Notebook1.SetColour(GetSysColor(COLOR_BTNFACE));
        btnNext.SetCaption(LoadText(IDS_NEXT));
        btnNext.SetEnabled(true);
        switch (finishedFrom_) {
        case Finished::Review:
            ShowReviewStep();
            break;
        case Finished::Undo:
            ShowUndoStep();
            break;
        case Finished::Merge:
            ShowStep(0);
            break;
        }
        break;
    }
}

// Cancel closes the window; while a merge runs, it asks the merge to stop instead.
void TFormMain::CancelBtnClick() {
    if (running_ != nullptr) {
        AskRunToStop();
        return;
    }
    Close();
}

void TFormMain::ListaTablasDblClick() {
    LoadTableValues();
}

void TFormMain::LoadTableValues() {
    const InputQueuedMeanwhileDropped meanwhile;
    ShowStep(1);
    const int table = ListaTablas.ItemIndex();
    DuplicateGroups groups;
    FoldedTexts folded;
    // Its rows are read for likely duplicates as they are listed.
    GroupsAsListed reading(Column::Value, AuxTable(table).Kind, &folded);
    {
        // Laid out and drawn once, with the listing whole, while its likely duplicates are found.
        const Panel::DrawingHeld page(Notebook2.PageAt(1));
        const DataGrid::Held listed(GridTemp), gathered(DBGrid1);
        tbComunes.CloseList();
        CheckCommonCount();
        ForgetListedGroups();
        review.Clear();
        reviewShapes.Forget();
        reviewRows.Rebuild();
        reviewMerged_ = false;
        listedUses.Clear();
        listedTable_ = table;
        catalogue.RunListing(AuxTable(table).ListStatement,
                             [&](const Listing& rows) { reading.Listed(rows); });
        reading.Finish(catalogue.ListedRows());
        // Read as the rows come into view.
        listedUses.Start(catalogue.ListedRows().RowCount());
        LabelTabla1.SetCaption(ListaTablas.Item(table));
        LabelTabla2.SetCaption(LabelTabla1.Text());
        LabelTabla3.SetCaption(LabelTabla1.Text());
    }
    reading.Take(groups);
    ShowListedGroups(std::move(groups), std::move(folded));
}
