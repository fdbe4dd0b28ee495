#pragma once

#include "catalogue/catalogue.h"
#include "settings/catalogue_settings.h"
#include "unification/common_values_list.h"
#include "unification/group_review.h"
#include "unification/merge_plan.h"
#include "unification/merge_run.h"
#include "unification/undo_run.h"
#include "wizard/application.h"
#include "wizard/controls.h"
#include "wizard/data_grid.h"
#include "wizard/report_list.h"
#include "wizard/watched_progress.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The wizard window: a bar of three buttons along the bottom and, above it, the page set
// Notebook1 with the welcome page, the work page (a header and the page set Notebook2 with the
// steps Tablas, Todas, Unica, the review of every likely-duplicate group and the undo of one
// merge) and the finished page.
//
// The grids, by the names the layout gives them:
//   GridTemp  step Todas, left: the listed values of the chosen table (dsTemp, the listing)
//   DBGrid1   step Todas, right: the values gathered for the merge (dsComunes, tbComunes)
//   DBGrid2   step Unica: the same gathered values, to choose the survivor among them
//   GridRevision  the review: every likely-duplicate group of the listing and its values
// Where TFormMain's routines are:
//   form_main.cpp               the layout table, page creation, tab order, event wiring
//   page_flow.cpp               Next, Back, Cancel and the steps; loading a table's values
//   common_values_handlers.cpp  gathering, removing, choosing the survivor, the uses, Next's rules
//   unification_run.cpp         Next on Unica: the request read from the controls, RunMerge
//   review_handlers.cpp         the review: its ticks and survivors, and Next, the accepted groups
//   undo_handlers.cpp           the undo page: the recorded merges, the one chosen, and its undo
class TFormMain : public Control {
public:
    // Creates the window, hidden, with the button bar and the welcome page, and runs FormCreate;
    // what FormCreate throws has been shown by the application object.
    // The settings are read once, as FormCreate opens the catalogue; tests hand in their own.
    using SettingsReader = std::function<CatalogueSettings()>;
    explicit TFormMain(SettingsReader readSettings = ReadCatalogueSettings);
    ~TFormMain() override;

    // Shows the window on the welcome page; the other pages are built when it is first left.
    void Show(int command = SW_SHOW);
    void Close();

    // The button bar.
    Panel Panel1;
    Label VersionInfo;
    Button CancelBtn, btnBack, btnNext;
    Bevel Bevel1{Bevel::Edge::Bottom};
    PageSet Notebook1{3};
    // The welcome page.
    Panel Panel2;
    Label WelcomeLabel1, WelcomeLabel2, Label15, Label14, Label16, Label13, Label4;
    // The work page: header, then the three steps.
    Panel PnlMain;
    Label PageNameLabel, PageDescriptionLabel;
    Image WizSmall;
    Bevel Bevel2{Bevel::Edge::Top};
    PageSet Notebook2{5};
    Label Label5;
    ListBox ListaTablas;
    Button BtnDeshacer;
    Label LabelTabla1, Label2, Label12;
    DataGrid GridTemp, DBGrid1;
    Button BtnRevisar;
    Label LabelTabla2, Label10, Label8, Label6;
    DataGrid DBGrid2;
    Edit Id, Unica;
    CheckBox BorrarValores;
    // What Next will change, beside BorrarValores.
    Label LabelCambios;
    ListBox ListaSinUnico;
    // Shown while a merge runs: what it is doing, and how far it is.
    Label LabelProgreso;
    ProgressBar BarraProgreso;
    // The review of the groups: what Next will do, BorrarValores' choice, the run's progress.
    Label LabelTabla3, LabelAyudaRevision;
    DataGrid GridRevision;
    Label LabelQueHara;
    CheckBox BorrarRevision;
    Label LabelProgresoRevision;
    ProgressBar BarraProgresoRevision;
    // Where the last run stopped and why, until the next run or review.
    Label LabelDetenido;
    // The undo of one merge: the merges of the record, the chosen one's freed values to take
    // back, what the undo will do, the run's progress.
    ReportList ListaUnificaciones;
    ReportList ListaLiberados{ReportList::Ticks::Shown};
    Label LabelDeshara;
    Label LabelProgresoDeshacer;
    ProgressBar BarraProgresoDeshacer;
    // The finished page.
    Panel Panel3;
    Label Label20, Label1, Label3, Label9, Label17, Label11;
    // What the merge did; where the copy made before the first merge is, and the old copies that
    // could not be removed; that Back leads to another merge.
    Label LabelResumen, LabelCopia, LabelCopiaAntigua, LabelOtra;

    // The catalogue with its listed rows, and the values gathered for one merge.
    Catalogue catalogue;
    CommonValuesList tbComunes;
    DataSource dsTemp{catalogue.ListedRows()};
    DataSource dsComunes{tbComunes};
    // The likely duplicates among the listed values and their folded texts, from each listing.
    DuplicateGroups listedGroups;
    FoldedTexts listedFolded;
    // How many catalogue rows use each listed value, read by key as rows come into view and kept
    // for the listing. The gathered values carry theirs, read again on arrival at Unica.
    UseCounts listedUses;
    // The listing's likely-duplicate groups under review, and the grid's rows of them.
    GroupReview review;
    ReviewRows reviewRows{review};
    DataSource dsRevision{reviewRows};
    // The tables' shapes that the review's studies read, each once for the listing: the driver's
    // catalogue functions cost more than a study's own reads.
    TableShapes reviewShapes{catalogue};

    // Page flow.
    void FormCreate();
    void btnNextClick();
    void btnBackClick();
    void CancelBtnClick();
    void ListaTablasDblClick();
    // Common-values list.
    void GridTempDblClick();
    void GridTempCtrlDblClick();
    void DBGrid1DblClick();
    void DBGrid2DblClick();
    void UnicaChange();
    void BorrarValoresClick();
    // The review of the groups.
    void BtnRevisarClick();
    void GridRevisionDblClick();
    void GridRevisionCtrlDblClick();
    void BorrarRevisionClick();
    // The undo page.
    void BtnDeshacerClick();
    void ListaUnificacionesChoose();
    void ListaLiberadosTick();

    // Told of each block of the copy before a run's first merge, on the merge's thread: lets a
    // test pace the copy as a slow disk would.
    void WatchCopy(WatchedProgress::CopyWatcher watcher) { copyWatcher_ = std::move(watcher); }

private:
    void CreateFirstPage();
    void CreateLaterPages();
    Event Handler(void (TFormMain::*method)());
    void WireFirstEvents();
    void WireLaterEvents();
    void ConnectCatalogue();
    void LoadTableValues();
    void ForgetListedGroups();
    void ShowListedGroups(DuplicateGroups&& groups, FoldedTexts&& folded);
    void Gather(std::vector<CommonValuesList::Entry> values, const std::vector<int>& listedRows);
    std::wstring ListedUsesText(int row) const;
    // Reads the uses of the listed rows from first to last not counted yet.
    void CountListedUses(int first, int last);
    std::wstring GatheredUsesText(int row) const;
    // A gathered value's uses, if known.
    std::optional<std::uint64_t> GatheredUses(std::wstring_view key) const;
    void RecountGatheredUses();
    void StudyChanges();
    void ShowChanges();
    void CheckCommonCount();
    void RecheckSurvivor();
    void BuildFreedKeyList(const MergePlan& plan);
    MergeRequest RequestedMerge() const;
    void RunUnification();
    MergeOutcome RunMergeAside(const MergeRequest& request, const MergePlan& plan);
    // Runs work on a thread of its own, the window answering meanwhile and showing its progress
    // in the label and bar given; what work throws is thrown here.
    void RunAside(const std::function<void(WatchedProgress&)>& work, Label& label,
                  ProgressBar& bar);
    void ShowReviewStep();
    void ShowReviewSummary();
    void StudyReviewedGroup(int group, bool textsChanged);
    // True when the run went through to the finished page.
    bool RunReviewedMerges();
    void ShowBatchDone(const BatchOutcome& outcome);
    void SetUndoHeadings();
    void ShowUndoStep();
    void RelistUndoStates();
    // The chosen merge, if any, as the record listed it when the page was shown.
    const ListedMerge* ChosenMerge() const;
    std::vector<std::wstring> TickedFreed() const;
    void StudyChosenUndo();
    void RunChosenUndo();
    // The finished page's first line, for what led to it.
    enum class Finished { Merge, Review, Undo };
    void ShowFinished(Finished from);
    bool RefusedWhileRunning(const MSG& message);
    void AskRunToStop();
    void ShowProgress(DWORD elapsed, Label& label, ProgressBar& bar);
    void HideProgress(Label& label, ProgressBar& bar);
    void ShowStep(int step);

    SettingsReader readSettings_;
    // What the chosen survivor's merge would change, as last read; none while no survivor is
    // chosen.
    struct StudiedChanges {
        std::optional<ChangeCounts> counts; // not known when the read failed
        std::size_t freed;
    };
    std::optional<StudiedChanges> studied_;
    // The table of the last listing, whose columns its uses are read from.
    int listedTable_ = -1;
    // What the merges of this run share: the copy made before the first.
    RunState run_;
    // The merge running on a thread of its own, if any, and when Cancel was last refused in it.
    WatchedProgress* running_ = nullptr;
    // The review merged groups since the listing: Back to Todas lists the table again. Back from
    // the finished page returns to the review or the undo page when it came from them.
    bool reviewMerged_ = false;
    Finished finishedFrom_ = Finished::Merge;
    // The merges of the record as the undo page lists them, newest first.
    std::vector<ListedMerge> listedMerges_;
    WatchedProgress::CopyWatcher copyWatcher_;
    std::optional<DWORD> stopRefusedAt_;

    const wchar_t* ClassName() const override { return L"TFormMain"; }
    DWORD Style(ControlOption options) const override;
    DWORD ExStyle(ControlOption options) const override;
    std::optional<LRESULT> OwnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The wizard window as the application object's main window.
TApplication::MainForm CreateMainForm();
