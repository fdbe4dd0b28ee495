// Moving between the wizard's pages. The position is read afresh from the two page sets at every
// click: the flow keeps no state of its own.
#include "wizard/form_main.h"

#include "base/text.h"
#include "catalogue/aux_tables.h"
#include "catalogue/open_catalogue.h"
#include "settings/tools.h"
#include "unification/next_rules.h"
#include "wizard/application.h"
#include "wizard/texts.h"

namespace {

enum class Step { Welcome, Tablas, Todas, Unica, Finished };

const COLORREF white = RGB(255, 255, 255);

Step CurrentStep(const PageSet& notebook1, const PageSet& notebook2) {
    switch (notebook1.PageIndex()) {
    case 0:
        return Step::Welcome;
    case 2:
        return Step::Finished;
    default:
        return notebook2.PageIndex() == 0   ? Step::Tablas
               : notebook2.PageIndex() == 1 ? Step::Todas
                                            : Step::Unica;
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
        Application.MessageBox(
            "El asistente no ha podido detectar la ruta de acceso a los datos de Varno 2.0.\r\n"
            "Establezca el enlace a datos correcto desde la opción del mismo nombre del\r\n"
            "menú Herramientas.",
            "Información", MB_OK | MB_ICONINFORMATION);
        Application.Terminate();
        return;
    }
    OpenCatalogue(catalogue, settings);
}

// Shows one step of the work page with its header.
void TFormMain::ShowStep(int step) {
    static const unsigned titles[] = {IDS_TABLAS_TITLE, IDS_TODAS_TITLE, IDS_UNICA_TITLE};
    static const unsigned descriptions[] = {IDS_TABLAS_DESCRIPTION, IDS_TODAS_DESCRIPTION,
                                            IDS_UNICA_DESCRIPTION};
    Notebook2.SetPage(step);
    PageNameLabel.SetCaption(LoadText(titles[step]));
    PageDescriptionLabel.SetCaption(LoadText(descriptions[step]));
}

void TFormMain::btnNextClick() {
    switch (CurrentStep(Notebook1, Notebook2)) {
    case Step::Welcome:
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
        RecountGatheredUses();
        ShowChanges();
        break;
    case Step::Unica:
        RunUnification();
        Notebook1.SetPage(2);
        Notebook1.SetColour(white);
        btnNext.SetCaption(LoadText(IDS_FINISH));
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
        btnNext.SetEnabled(true);
        break;
    case Step::Finished:
        Notebook1.SetPage(1);
        Notebook1.SetColour(GetSysColor(COLOR_BTNFACE));
        btnNext.SetCaption(LoadText(IDS_NEXT));
        btnNext.SetEnabled(true);
        ShowStep(0);
        break;
    }
}

void TFormMain::CancelBtnClick() {
    Close();
}

void TFormMain::ListaTablasDblClick() {
    LoadTableValues();
}

void TFormMain::LoadTableValues() {
    ShowStep(1);
    tbComunes.CloseList();
    CheckCommonCount();
    const int table = ListaTablas.ItemIndex();
    ForgetListedGroups();
    listedUses.Clear();
    gatheredUses.clear();
    catalogue.RunListing(AuxTable(table).ListStatement);
    catalogue.CountUses(AuxTable(table), catalogue.ListedRows(), listedUses);
    GroupListedValues(table);
    LabelTabla1.SetCaption(ListaTablas.Item(table));
    LabelTabla2.SetCaption(LabelTabla1.Text());
}
