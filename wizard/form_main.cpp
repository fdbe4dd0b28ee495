// The wizard window's layout: the table of every control's place, text, font and options, the
// creation of the pages, their tab order and the wiring of the events.
#include "wizard/form_main.h"

#include "base/texts.h"
#include "catalogue/aux_tables.h"
#include "unification/uses_texts.h"
#include "wizard/application.h"
#include "wizard/caption.h"

#include <initializer_list>

namespace {

constexpr int clientWidth = 478;
constexpr int clientHeight = 404;
// Disabled until it is first shown: nothing reaches a window whose creation has not ended, even
// one that another program shows behind the start-up box.
constexpr DWORD formStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_DISABLED;
constexpr DWORD formExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;

// The window's place: its client area is 478 x 404, and it stands in the middle of the screen.
Placement FormPlacement() {
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, formStyle, FALSE, formExStyle);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    return {work.left + (work.right - work.left - width) / 2,
            work.top + (work.bottom - work.top - height) / 2,
            width,
            height,
            wizardCaption,
            Font::Window,
            GetSysColor(COLOR_BTNFACE),
            ControlOption::Hidden};
}

// Puts the controls of one page in their tab order.
void SetTabOrder(std::initializer_list<const Control*> order) {
    for (const Control* control : order) {
        SetWindowPos(control->Handle(), HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

} // namespace

TFormMain::TFormMain(SettingsReader readSettings) : readSettings_(std::move(readSettings)) {
    RegisterControlClasses(GetModuleHandleW(nullptr), Application.Icon(), Application.SmallIcon());
    Create(nullptr, FormPlacement());
    CreateFirstPage();
    WireFirstEvents();
    Application.Dispatch([this] { FormCreate(); });
}

TFormMain::~TFormMain() {
    if (IsWindow(Handle())) {
        DestroyWindow(Handle());
    }
}

DWORD TFormMain::Style(ControlOption) const {
    return formStyle;
}

DWORD TFormMain::ExStyle(ControlOption) const {
    return formExStyle;
}

void TFormMain::Show(int command) {
    EnableWindow(Handle(), TRUE);
    ShowWindow(Handle(), command);
}

void TFormMain::Close() {
    SendMessageW(Handle(), WM_CLOSE, 0, 0);
}

std::optional<LRESULT> TFormMain::OwnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case DM_GETDEFID: {
        // Enter presses the button that has the focus, else btnNext while it is the default one.
        const Button* pressed = Button::Focused(Handle());
        if (pressed == nullptr && btnNext.IsDefault()) {
            pressed = &btnNext;
        }
        return pressed != nullptr ? MAKELRESULT(GetDlgCtrlID(pressed->Handle()), DC_HASDEFID) : 0;
    }
    case WM_COMMAND:
        // Enter on the default button arrives by its identifier alone; Escape (IDCANCEL) closes
        // nothing.
        if (lParam == 0) {
            if (auto* button = dynamic_cast<Button*>(ControlWithId(Handle(), LOWORD(wParam)))) {
                button->Click();
            }
            return 0;
        }
        return std::nullopt;
    case WM_CLOSE:
        // The close box and Alt+F4 cancel a running merge as Cancel does, and close nothing.
        if (running_ != nullptr) {
            AskRunToStop();
            return 0;
        }
        return std::nullopt;
    case WM_DESTROY:
        // The catalogue is closed as the window goes, so that the engine leaves it tidy.
        catalogue.Close();
        Application.Terminate();
        return 0;
    default:
        return std::nullopt;
    }
}

namespace {

// The layout table below names the options plainly.
using enum ControlOption;

struct Row {
    Control& control;
    Control& parent;
    Placement place;
};

const COLORREF darkGreen = RGB(0, 85, 43);
const ControlOption wrappedText = Wrap | NoPrefix;
// The finished page's texts: one below the other, each pushed down as those above it grow.
const ControlOption stackedText = Wrap | Stacked;

void CreateRows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        row.control.Create(&row.parent, row.place);
    }
}

} // namespace

// What the window shows when it opens: the button bar and the welcome page.
void TFormMain::CreateFirstPage() {
    Page& welcome = Notebook1.PageAt(0);
    // clang-format off
    CreateRows({
        // The button bar, and the line above it.
        {Panel1, *this, {0, 363, 478, 41, L"", Font::Window, GetSysColor(COLOR_BTNFACE)}},
        {VersionInfo, Panel1, {5, 4, 0, 0, L"*", Font::Window, {}, AutoSize | Disabled | Grey}},
        {CancelBtn, Panel1, {241, 8, 75, 25, L"Cancelar"}},
        {btnBack, Panel1, {321, 8, 75, 25, L"< Atrás", Font::Window, {}, Disabled}},
        {btnNext, Panel1, {396, 8, 75, 25, LoadText(IDS_NEXT), Font::Window, {}, DefaultButton}},
        {Bevel1, *this, {0, 361, 478, 2, L""}},
        {Notebook1, *this, {0, 0, 478, 361, L""}},
        // Page 0: welcome.
        {Panel2, welcome, {0, 0, 164, 361, L"", Font::Window, darkGreen}},
        {WelcomeLabel1, welcome, {184, 16, 224, 38, L"Asistente para unificación de auxiliares de Varno", Font::Title, {}, wrappedText}},
        {WelcomeLabel2, welcome, {184, 72, 271, 39, L"Este asistente le ayudará a unificar la diversificación de valores de las tablas auxiliares que hayan resultado de un trasvase de datos desde Varno 1.", Font::Window, {}, wrappedText}},
        {Label15, welcome, {184, 128, 65, 13, L"Importante:", Font::Bold, {}, wrappedText}},
        {Label14, welcome, {184, 156, 271, 26, L"Realice la unificación con mucho cuidado: los resultados de la misma no se podrán deshacer.", Font::Window, {}, wrappedText}},
        {Label16, welcome, {184, 192, 261, 26, L"Es muy conveniente que haga una copia de seguridad antes de proceder.", Font::Window, {}, wrappedText}},
        {Label13, welcome, {184, 228, 240, 26, L"Asegúrese de que usted tiene acceso exclusivo al catálogo de Varno mientras realiza esta operación.", Font::Window, {}, wrappedText}},
        {Label4, welcome, {184, 296, 271, 26, L"Haga clic en Siguiente para continuar o en Cancelar para salir de este asistente.", Font::Window, {}, wrappedText}},
    });
    // clang-format on
}

// The pages the user reaches later, built as the welcome page is first left: a window of some
// sixty controls opens sooner when it makes only those it shows.
void TFormMain::CreateLaterPages() {
    if (ListaTablas.Handle() != nullptr) {
        return;
    }
    const COLORREF infoBackground = GetSysColor(COLOR_INFOBK);
    Notebook1.CreateOtherPages();
    Page& work = Notebook1.PageAt(1);
    Page& finished = Notebook1.PageAt(2);
    Page& tablas = Notebook2.PageAt(0);
    Page& todas = Notebook2.PageAt(1);
    Page& unica = Notebook2.PageAt(2);
    Page& revision = Notebook2.PageAt(3);
    Page& deshacer = Notebook2.PageAt(4);
    // clang-format off
    CreateRows({
        // Page 1: work, with its header.
        {PnlMain, work, {0, 0, 478, 58, L"", Font::Window, GetSysColor(COLOR_WINDOW)}},
        {PageNameLabel, PnlMain, {24, 10, 405, 13, L"*", Font::Bold}},
        {PageDescriptionLabel, PnlMain, {40, 26, 369, 31, L"*", Font::Window, {}, wrappedText}},
        {WizSmall, PnlMain, {419, 1, 55, 55, L""}},
        {Bevel2, work, {0, 58, 478, 3, L""}},
        {Notebook2, work, {16, 62, 445, 299, L""}},
    });
    Notebook2.CreateOtherPages();
    CreateRows({
        // Step Tablas.
        {Label5, tablas, {37, 10, 133, 13, L"Tablas auxiliares disponibles"}},
        {ListaTablas, tablas, {36, 28, 273, 121, L"", Font::Window, {}, TabStop}},
        // Below the list; reached by its key, so that Tab stays on the list.
        {BtnDeshacer, tablas, {36, 158, 160, 23, LoadText(IDS_UNDO_OPEN_BUTTON)}},
        // Step Todas.
        {LabelTabla1, todas, {24, 6, 0, 0, L"*", Font::Bold, {}, AutoSize}},
        {Label2, todas, {24, 22, 333, 13, L"Seleccione los valores que desea unificar haciendo doble clic en ellos."}},
        {GridTemp, todas, {24, 36, 401, 113, L"", Font::Window, {}, TabStop}},
        {Label12, todas, {24, 160, 381, 26, L"Se unificarán los siguientes valores. Puede quitar un valor de esta lista haciendo doble clic sobre él.", Font::Window, {}, Wrap}},
        {DBGrid1, todas, {24, 188, 401, 93, L"", Font::Window, {}, TabStop}},
        // Right of the table's name, above the listing; reached by its key, as the bar's buttons,
        // so that Tab goes round the two lists alone.
        {BtnRevisar, todas, {330, 0, 95, 21, LoadText(IDS_REVIEW_BUTTON)}},
        // Step Unica.
        {LabelTabla2, unica, {20, 6, 0, 0, L"*", Font::Bold, {}, AutoSize}},
        {Label10, unica, {20, 24, 401, 25, L"Seleccione entre los siguientes valores aquél que ha de sustituir al resto haciendo doble clic sobre él.", Font::Window, {}, Wrap}},
        {DBGrid2, unica, {20, 52, 401, 133, L"", Font::Window, {}, TabStop}},
        {Label8, unica, {20, 192, 312, 13, L"Los valores anteriores serán unificados utilizando el siguiente valor"}},
        {Id, unica, {20, 208, 57, 21, L"", Font::Bold, infoBackground, ReadOnly | TabStop}},
        {Unica, unica, {76, 208, 345, 21, L"", Font::Bold, infoBackground, ReadOnly | TabStop}},
        {Label6, unica, {20, 236, 369, 25, L"Marque esta casilla si desea que los valores que van a ser liberados, y que dejarán de tener ejemplares o fondos relacionados, sean borrados.", Font::Window, {}, Wrap}},
        {BorrarValores, unica, {20, 268, 161, 17, L"Eliminar los valores liberados", Font::Window, {}, TabStop}},
        // Three lines, to the page's edge: the longest line names records, references, deletions
        // and the records that keep one of two values.
        {LabelCambios, unica, {186, 261, 259, 38, L"", Font::Window, {}, wrappedText}},
        {ListaSinUnico, unica, {4, 168, 13, 77, L"", Font::Window, {}, Hidden}},
        // Beside the table's name, right of the longest one.
        {LabelProgreso, unica, {186, 6, 130, 13, L"", Font::Window, {}, Hidden | NoPrefix}},
        {BarraProgreso, unica, {320, 6, 101, 13, L"", Font::Window, {}, Hidden}},
        // The review of the groups.
        {LabelTabla3, revision, {20, 6, 0, 0, L"*", Font::Bold, {}, AutoSize}},
        {LabelAyudaRevision, revision, {20, 22, 401, 26, LoadText(IDS_REVIEW_HELP), Font::Window, {}, wrappedText}},
        {GridRevision, revision, {20, 50, 401, 176, L"", Font::Window, {}, TabStop}},
        {LabelQueHara, revision, {20, 230, 401, 39, L"", Font::Window, {}, wrappedText}},
        {BorrarRevision, revision, {20, 276, 161, 17, L"Eliminar los valores liberados", Font::Window, {}, TabStop}},
        {LabelProgresoRevision, revision, {186, 6, 130, 13, L"", Font::Window, {}, Hidden | NoPrefix}},
        {BarraProgresoRevision, revision, {320, 6, 101, 13, L"", Font::Window, {}, Hidden}},
        // Two lines beside the check box, to the page's edge.
        {LabelDetenido, revision, {186, 272, 259, 27, L"", Font::Window, {}, wrappedText}},
        // The undo of one merge.
        {ListaUnificaciones, deshacer, {20, 6, 405, 112, L"", Font::Window, {}, TabStop}},
        {ListaLiberados, deshacer, {20, 124, 405, 64, L"", Font::Window, {}, TabStop}},
        {LabelDeshara, deshacer, {20, 194, 405, 78, L"", Font::Window, {}, wrappedText}},
        {LabelProgresoDeshacer, deshacer, {20, 280, 296, 13, L"", Font::Window, {}, Hidden | NoPrefix}},
        {BarraProgresoDeshacer, deshacer, {320, 280, 105, 13, L"", Font::Window, {}, Hidden}},
        // Page 2: finished.
        {Panel3, finished, {0, 0, 164, 361, L"", Font::Window, darkGreen}},
        {Label20, finished, {188, 32, 105, 13, L"Proceso finalizado", Font::Bold, {}, stackedText}},
        {Label1, finished, {188, 58, 254, 26, LoadText(IDS_MERGE_FINISHED), Font::Window, {}, stackedText}},
        {LabelResumen, finished, {188, 86, 263, 26, L"", Font::Window, {}, stackedText}},
        {Label3, finished, {188, 116, 65, 13, L"Importante:", Font::Bold, {}, stackedText}},
        {Label9, finished, {188, 142, 265, 52, L"Es probable que sus inversos hayan dejado de estar actualizados. Deberá generar ahora los inversos para que las consultas sean eficaces. Puede encontrar la opción Generar inversos en el menú Archivo de Varno 2.", Font::Window, {}, stackedText}},
        {Label17, finished, {188, 210, 263, 39, L"Haga una copia de seguridad cuando haya comprobado que los resultados de la unificación son los esperados.", Font::Window, {}, stackedText}},
        {LabelCopia, finished, {188, 256, 263, 26, L"", Font::Window, {}, stackedText}},
        {LabelCopiaAntigua, finished, {188, 286, 263, 0, L"", Font::Window, {}, stackedText}},
        {Label11, finished, {188, 298, 263, 13, L"Haga clic en Finalizar para salir de este asistente.", Font::Window, {}, stackedText}},
        {LabelOtra, finished, {188, 316, 263, 0, LoadText(IDS_ANOTHER_MERGE), Font::Window, {}, stackedText}},
    });
    // clang-format on
    for (int i = 0; i < AuxTableCount; ++i) {
        ListaTablas.AddItem(AuxTable(i).DisplayName);
    }
    SetTabOrder({&Unica, &BorrarValores, &DBGrid2, &Id});
    // A survivor is chosen once it has a key, whatever its text.
    Unica.MarkBlanks([this] { return !Id.Text().empty(); });
    GridTemp.SetUses([this](int row) { return ListedUsesText(row); },
                     [this](int first, int last) { CountListedUses(first, last); });
    DBGrid1.SetUses([this](int row) { return GatheredUsesText(row); });
    DBGrid2.SetUses([this](int row) { return GatheredUsesText(row); });
    GridRevision.SetUses([this](int row) {
        const ReviewRows::Place place = reviewRows.PlaceOf(row);
        return place.value < 0 ? std::wstring()
                               : UsesText(review.Group(place.group).values[place.value].uses);
    });
    GridTemp.SetDataSource(dsTemp);
    GridTemp.SetDuplicates(listedGroups, listedFolded);
    DBGrid1.SetDataSource(dsComunes);
    DBGrid2.SetDataSource(dsComunes);
    GridRevision.SetDataSource(dsRevision);
    SetUndoHeadings();
    WireLaterEvents();
}

// Every handler runs through the application object, which shows what leaves it. While a merge
// runs, only Cancel's is taken, whatever sends the event.
Event TFormMain::Handler(void (TFormMain::*method)()) {
    return [this, method] {
        if (running_ != nullptr && method != &TFormMain::CancelBtnClick) {
            return;
        }
        Application.Dispatch([this, method] { (this->*method)(); });
    };
}

void TFormMain::WireFirstEvents() {
    btnNext.OnClick = Handler(&TFormMain::btnNextClick);
    btnBack.OnClick = Handler(&TFormMain::btnBackClick);
    CancelBtn.OnClick = Handler(&TFormMain::CancelBtnClick);
}

void TFormMain::WireLaterEvents() {
    ListaTablas.OnDblClick = Handler(&TFormMain::ListaTablasDblClick);
    GridTemp.OnDblClick = Handler(&TFormMain::GridTempDblClick);
    GridTemp.OnCtrlDblClick = Handler(&TFormMain::GridTempCtrlDblClick);
    DBGrid1.OnDblClick = Handler(&TFormMain::DBGrid1DblClick);
    DBGrid2.OnDblClick = Handler(&TFormMain::DBGrid2DblClick);
    Unica.OnChange = Handler(&TFormMain::UnicaChange);
    Id.OnChange = Handler(&TFormMain::UnicaChange);
    BorrarValores.OnClick = Handler(&TFormMain::BorrarValoresClick);
    BtnRevisar.OnClick = Handler(&TFormMain::BtnRevisarClick);
    GridRevision.OnDblClick = Handler(&TFormMain::GridRevisionDblClick);
    GridRevision.OnCtrlDblClick = Handler(&TFormMain::GridRevisionCtrlDblClick);
    BorrarRevision.OnClick = Handler(&TFormMain::BorrarRevisionClick);
    BtnDeshacer.OnClick = Handler(&TFormMain::BtnDeshacerClick);
    ListaUnificaciones.OnChoose = Handler(&TFormMain::ListaUnificacionesChoose);
    ListaLiberados.OnTick = Handler(&TFormMain::ListaLiberadosTick);
}

TApplication::MainForm CreateMainForm() {
    auto form = std::make_unique<TFormMain>();
    auto show = [&shown = *form](int command) { shown.Show(command); };
    return {std::move(form), show};
}
