// The wizard window's layout: every control's place, kind, font, colour and text, the tab
// order and the window's own class and frame.
#include "base/texts.h"
#include "tests/support/wizard_window.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Every page built, as the first Next builds them, and the window back on the welcome page.
class WizardLayoutTest : public WizardWindowTest {
protected:
    void SetUp() override {
        WizardWindowTest::SetUp();
        Click(form->btnNext);
        Click(form->btnBack);
    }
};

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

RECT PlaceInParent(HWND window) {
    RECT place;
    GetWindowRect(window, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

LOGFONTW FontOf(HWND window) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

// The colour a container paints, read from its own drawing into a bitmap.
COLORREF PaintedColour(HWND window) {
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    const COLORREF colour = GetPixel(dc, 2, 2);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return colour;
}

// The background and text colours a control is drawn with, as its container answers it.
std::pair<COLORREF, COLORREF> DrawingColours(HWND control) {
    const HDC dc = CreateCompatibleDC(nullptr);
    SendMessageW(GetParent(control), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(control));
    const std::pair colours{GetBkColor(dc), GetTextColor(dc)};
    DeleteDC(dc);
    return colours;
}

// The height a static's text takes, drawn as the static draws it: in its own font, wrapped
// within its width.
int NeededHeight(HWND label) {
    RECT area;
    GetClientRect(label, &area);
    const int length = GetWindowTextLengthW(label);
    if (length == 0) {
        return 0; // an empty label needs no room
    }
    std::wstring text(length + 1, L'\0');
    GetWindowTextW(label, text.data(), length + 1);
    UINT flags = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS;
    if (GetWindowLongW(label, GWL_STYLE) & SS_NOPREFIX) {
        flags |= DT_NOPREFIX;
    }
    const HDC dc = GetDC(label);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    DrawTextW(dc, text.c_str(), length, &area, flags);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    return area.bottom - area.top;
}

bool IsWrappingLabel(HWND window) {
    return ClassOf(window) == L"Static" &&
           (GetWindowLongW(window, GWL_STYLE) & SS_TYPEMASK) == SS_LEFT;
}

enum State : unsigned {
    Shown = 1,   // WS_VISIBLE
    Enabled = 2, // not WS_DISABLED
    TabStop = 4, // WS_TABSTOP
    Plain = 8,   // SS_NOPREFIX
    Wraps = 16,  // a static that wraps its text
    ReadOnly = 32,
    DefaultButton = 64, // BS_DEFPUSHBUTTON
};

struct Expected {
    const char* name;
    const Control& control;
    const Control& parent;
    const wchar_t* className;
    int x, y, width, height; // width 0: sized to its text
    std::wstring text;
    const wchar_t* face; // none for a container, which draws no text
    int fontHeight;
    bool bold;
    unsigned state;
};

TEST_F(WizardLayoutTest, EveryControlIsWhereAndAsTheLayoutSays) {
    TFormMain& f = *form;
    Page& welcome = f.Notebook1.PageAt(0);
    Page& work = f.Notebook1.PageAt(1);
    Page& finished = f.Notebook1.PageAt(2);
    Page& tablas = f.Notebook2.PageAt(0);
    Page& todas = f.Notebook2.PageAt(1);
    Page& unica = f.Notebook2.PageAt(2);
    const wchar_t* sans = L"MS Sans Serif";
    const unsigned on = Shown | Enabled;
    const unsigned label = on | Plain | Wraps;
    // clang-format off
    const Expected layout[] = {
        {"Panel1", f.Panel1, f, L"TPanel", 0, 363, 478, 41, L"", nullptr, 0, false, on},
        {"VersionInfo", f.VersionInfo, f.Panel1, L"Static", 5, 4, 0, 13, L"2.0.1.0", sans, -11, false, Shown},
        {"CancelBtn", f.CancelBtn, f.Panel1, L"Button", 241, 8, 75, 25, L"Cancelar", sans, -11, false, on},
        {"btnBack", f.btnBack, f.Panel1, L"Button", 321, 8, 75, 25, L"< Atrás", sans, -11, false, Shown},
        {"btnNext", f.btnNext, f.Panel1, L"Button", 396, 8, 75, 25, L"&Siguiente >", sans, -11, false, on | DefaultButton},
        {"Bevel1", f.Bevel1, f, L"TBevel", 0, 361, 478, 2, L"", nullptr, 0, false, on},
        {"Notebook1", f.Notebook1, f, L"TNotebook", 0, 0, 478, 361, L"", nullptr, 0, false, on},
        {"Panel2", f.Panel2, welcome, L"TPanel", 0, 0, 164, 361, L"", nullptr, 0, false, on},
        {"WelcomeLabel1", f.WelcomeLabel1, welcome, L"Static", 184, 16, 224, 38, L"Asistente para unificación de auxiliares de Varno 2.0", L"Arial", -16, true, label},
        {"WelcomeLabel2", f.WelcomeLabel2, welcome, L"Static", 184, 72, 271, 39, L"Este asistente le ayudará a unificar la diversificación de valores de las tablas auxiliares que hayan resultado de un trasvase de datos desde Varno 1.", sans, -11, false, label},
        {"Label15", f.Label15, welcome, L"Static", 184, 128, 65, 13, L"Importante:", sans, -11, true, label},
        {"Label14", f.Label14, welcome, L"Static", 184, 156, 271, 26, L"Realice la unificación con mucho cuidado: los resultados de la misma no se podrán deshacer.", sans, -11, false, label},
        {"Label16", f.Label16, welcome, L"Static", 184, 192, 261, 26, L"Es muy conveniente que haga una copia de seguridad antes de proceder.", sans, -11, false, label},
        {"Label13", f.Label13, welcome, L"Static", 184, 228, 240, 26, L"Asegúrese de que usted tiene acceso exclusivo al catálogo de Varno mientras realiza esta operación.", sans, -11, false, label},
        {"Label4", f.Label4, welcome, L"Static", 184, 296, 271, 26, L"Haga clic en Siguiente para continuar o en Cancelar para salir de este asistente.", sans, -11, false, label},
        {"PnlMain", f.PnlMain, work, L"TPanel", 0, 0, 478, 58, L"", nullptr, 0, false, on},
        {"PageNameLabel", f.PageNameLabel, f.PnlMain, L"Static", 24, 10, 405, 13, L"Selección de tabla auxiliar", sans, -11, true, on},
        {"PageDescriptionLabel", f.PageDescriptionLabel, f.PnlMain, L"Static", 40, 26, 369, 31, L"Seleccione la tabla auxiliar en la que desea realizar la unificación de valores", sans, -11, false, label},
        {"WizSmall", f.WizSmall, f.PnlMain, L"TImage", 419, 1, 55, 55, L"", nullptr, 0, false, on},
        {"Bevel2", f.Bevel2, work, L"TBevel", 0, 58, 478, 3, L"", nullptr, 0, false, on},
        {"Notebook2", f.Notebook2, work, L"TNotebook", 16, 62, 445, 299, L"", nullptr, 0, false, on},
        {"Label5", f.Label5, tablas, L"Static", 37, 10, 133, 13, L"Tablas auxiliares disponibles", sans, -11, false, on},
        {"ListaTablas", f.ListaTablas, tablas, L"ListBox", 36, 28, 273, 121, L"", sans, -11, false, on | TabStop},
        {"LabelTabla1", f.LabelTabla1, todas, L"Static", 24, 6, 0, 13, L"*", sans, -11, true, on},
        {"Label2", f.Label2, todas, L"Static", 24, 22, 333, 13, L"Seleccione los valores que desea unificar haciendo doble clic en ellos.", sans, -11, false, on},
        {"GridTemp", f.GridTemp, todas, WC_LISTVIEWW, 24, 36, 401, 113, L"", sans, -11, false, on | TabStop},
        {"Label12", f.Label12, todas, L"Static", 24, 160, 381, 26, L"Se unificarán los siguientes valores. Puede quitar un valor de esta lista haciendo doble clic sobre él.", sans, -11, false, on | Wraps},
        {"DBGrid1", f.DBGrid1, todas, WC_LISTVIEWW, 24, 188, 401, 93, L"", sans, -11, false, on | TabStop},
        {"LabelTabla2", f.LabelTabla2, unica, L"Static", 20, 6, 0, 13, L"*", sans, -11, true, on},
        {"Label10", f.Label10, unica, L"Static", 20, 24, 401, 25, L"Seleccione entre los siguientes valores aquél que ha de sustituir al resto haciendo doble clic sobre él.", sans, -11, false, on | Wraps},
        {"DBGrid2", f.DBGrid2, unica, WC_LISTVIEWW, 20, 52, 401, 133, L"", sans, -11, false, on | TabStop},
        {"Label8", f.Label8, unica, L"Static", 20, 192, 312, 13, L"Los valores anteriores serán unificados utilizando el siguiente valor", sans, -11, false, on},
        {"Id", f.Id, unica, L"Edit", 20, 208, 57, 21, L"", sans, -11, true, on | TabStop | ReadOnly},
        {"Unica", f.Unica, unica, L"Edit", 76, 208, 345, 21, L"", sans, -11, true, on | TabStop | ReadOnly},
        {"Label6", f.Label6, unica, L"Static", 20, 236, 369, 25, L"Marque esta casilla si desea que los valores que van a ser liberados, y que dejarán de tener ejemplares o fondos relacionados, sean borrados.", sans, -11, false, on | Wraps},
        {"BorrarValores", f.BorrarValores, unica, L"Button", 20, 268, 161, 17, L"Eliminar los valores liberados", sans, -11, false, on | TabStop},
        {"ListaSinUnico", f.ListaSinUnico, unica, L"ListBox", 4, 168, 13, 77, L"", sans, -11, false, Enabled},
        {"LabelProgreso", f.LabelProgreso, unica, L"Static", 186, 6, 130, 13, L"", sans, -11, false, Enabled | Plain},
        {"BarraProgreso", f.BarraProgreso, unica, PROGRESS_CLASSW, 320, 6, 101, 13, L"", nullptr, 0, false, Enabled},
        {"Panel3", f.Panel3, finished, L"TPanel", 0, 0, 164, 361, L"", nullptr, 0, false, on},
        {"Label20", f.Label20, finished, L"Static", 188, 32, 105, 13, L"Proceso finalizado", sans, -11, true, on | Wraps},
        {"Label1", f.Label1, finished, L"Static", 188, 58, 254, 26, L"La unificación de valores auxiliares se ha completado correctamente.", sans, -11, false, on | Wraps},
        {"Label3", f.Label3, finished, L"Static", 188, 116, 65, 13, L"Importante:", sans, -11, true, on | Wraps},
        {"Label9", f.Label9, finished, L"Static", 188, 142, 265, 52, L"Es probable que sus inversos hayan dejado de estar actualizados. Deberá generar ahora los inversos para que las consultas sean eficaces. Puede encontrar la opción Generar inversos en el menú Archivo de Varno 2.", sans, -11, false, on | Wraps},
        {"Label17", f.Label17, finished, L"Static", 188, 210, 263, 39, L"Haga una copia de seguridad cuando haya comprobado que los resultados de la unificación son los esperados.", sans, -11, false, on | Wraps},
        {"Label11", f.Label11, finished, L"Static", 188, 298, 263, 13, L"Haga clic en Finalizar para salir de este asistente.", sans, -11, false, on | Wraps},
        {"LabelOtra", f.LabelOtra, finished, L"Static", 188, 316, 263, 13, L"Pulse Atrás para hacer otra unificación.", sans, -11, false, on | Wraps},
    };
    // clang-format on
    // The finished page's labels stand lower by as much as those above them grew.
    int finishedGrowth = 0;
    for (const Expected& e : layout) {
        SCOPED_TRACE(e.name);
        const HWND window = e.control.Handle();
        ASSERT_TRUE(IsWindow(window));
        EXPECT_EQ(GetParent(window), e.parent.Handle());
        EXPECT_EQ(ClassOf(window), e.className);
        const RECT place = PlaceInParent(window);
        EXPECT_EQ(place.left, e.x);
        const bool stacked = &e.parent == &finished && e.className == std::wstring(L"Static");
        EXPECT_EQ(place.top, e.y + (stacked ? finishedGrowth : 0));
        if (e.width != 0) {
            EXPECT_EQ(place.right - place.left, e.width);
        } else {
            EXPECT_GT(place.right - place.left, 0);
        }
        // A label that wraps grows downward when its text needs more lines.
        const int height =
            IsWrappingLabel(window) ? std::max(e.height, NeededHeight(window)) : e.height;
        EXPECT_EQ(place.bottom - place.top, height);
        if (stacked) {
            finishedGrowth += height - e.height;
        }
        if (e.className != std::wstring(WC_LISTVIEWW)) {
            EXPECT_EQ(e.control.Text(), e.text);
        }
        if (e.face != nullptr) {
            const LOGFONTW font = FontOf(window);
            EXPECT_STREQ(font.lfFaceName, e.face);
            EXPECT_EQ(font.lfHeight, e.fontHeight);
            EXPECT_EQ(font.lfWeight >= FW_BOLD, e.bold);
        }

        const LONG style = GetWindowLongW(window, GWL_STYLE);
        EXPECT_EQ((style & WS_VISIBLE) != 0, (e.state & Shown) != 0);
        EXPECT_EQ((style & WS_DISABLED) == 0, (e.state & Enabled) != 0);
        EXPECT_EQ((style & WS_TABSTOP) != 0, (e.state & TabStop) != 0);
        if (e.className == std::wstring(L"Static")) {
            EXPECT_EQ((style & SS_NOPREFIX) != 0, (e.state & Plain) != 0);
            EXPECT_EQ((style & SS_TYPEMASK) == SS_LEFT, (e.state & Wraps) != 0);
        }
        if (e.className == std::wstring(L"Edit")) {
            EXPECT_EQ((style & ES_READONLY) != 0, (e.state & ReadOnly) != 0);
        }
        if (e.className == std::wstring(L"Button") && &e.control != &f.BorrarValores) {
            EXPECT_EQ((style & 0x0F) == BS_DEFPUSHBUTTON, (e.state & DefaultButton) != 0);
        }
    }
}

// A label of the finished page that grows pushes the labels below it down, each keeping the gap
// the layout gives it, and none leaves the page.
TEST_F(WizardLayoutTest, AGrownLabelPushesTheLabelsBelowItDownWithinThePage) {
    const TFormMain& f = *form;
    const Label* const below[] = {&f.Label9, &f.Label17, &f.LabelCopia, &f.Label11};
    const int layoutGaps[] = {210 - (142 + 52), 256 - (210 + 39), 298 - (256 + 26)};
    const auto expectGaps = [&] {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(PlaceInParent(below[i + 1]->Handle()).top -
                          PlaceInParent(below[i]->Handle()).bottom,
                      layoutGaps[i])
                << i;
        }
    };
    expectGaps();
    const std::wstring text = f.Label9.Text();
    const int bottom = PlaceInParent(f.Label9.Handle()).bottom;
    form->Label9.SetCaption(
        text + L" Consulte la ayuda de Varno 2 si no encuentra la opción en ese menú.");
    EXPECT_GT(PlaceInParent(f.Label9.Handle()).bottom, bottom);
    expectGaps();
    // Far too long for the page: the labels below stop at its bottom edge.
    form->Label9.SetCaption(text + L" " + text + L" " + text + L" " + text);
    EXPECT_EQ(PlaceInParent(f.Label11.Handle()).bottom, 361);
    form->Label9.SetCaption(text);
    expectGaps();
}

BOOL CALLBACK CollectWrappingLabel(HWND window, LPARAM labels) {
    if (IsWrappingLabel(window)) {
        reinterpret_cast<std::vector<HWND>*>(labels)->push_back(window);
    }
    return TRUE;
}

// Every wrapping label of the window, with each text the steps give it, holds its whole text.
TEST_F(WizardLayoutTest, WrappingLabelsHoldTheirWholeText) {
    std::vector<HWND> labels;
    EnumChildWindows(Dialog(), CollectWrappingLabel, reinterpret_cast<LPARAM>(&labels));
    ASSERT_GE(labels.size(), 17u);
    const auto expectWhole = [&](const char* step) {
        for (const HWND label : labels) {
            RECT area;
            GetClientRect(label, &area);
            EXPECT_GE(area.bottom, NeededHeight(label))
                << step << ": " << testing::PrintToString(Control::FromHandle(label)->Text());
        }
    };
    expectWhole("welcome");
    Click(form->btnNext);
    expectWhole("Tablas");
    LoadTable(TableIndex::Autores);
    expectWhole("Todas");
    Gather({L"7", L"12"});
    Click(form->btnNext);
    expectWhole("Unica");
}

// The word beside the progress bar, whichever it is, fits its label, and the label lies right of
// the longest table name above the values.
TEST_F(WizardLayoutTest, ProgressTextsFitBesideTheLongestTableName) {
    LoadTable(TableIndex::Aplicaciones);
    const RECT name = PlaceInParent(form->LabelTabla2.Handle());
    const RECT label = PlaceInParent(form->LabelProgreso.Handle());
    EXPECT_EQ(form->LabelTabla2.Text(), L"Aplicaciones pedagógicas");
    EXPECT_LT(name.right, label.left);
    EXPECT_LT(label.right, PlaceInParent(form->BarraProgreso.Handle()).left);
    const HDC dc = GetDC(form->LabelProgreso.Handle());
    const HGDIOBJ old = SelectObject(
        dc, reinterpret_cast<HFONT>(SendMessageW(form->LabelProgreso.Handle(), WM_GETFONT, 0, 0)));
    for (const std::wstring& text :
         {LoadText(IDS_PROGRESS_COPYING), LoadText(IDS_PROGRESS_STEP, {L"12", L"12"}),
          LoadText(IDS_PROGRESS_CANCELLING), LoadText(IDS_PROGRESS_CANNOT_CANCEL)}) {
        SIZE size;
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        EXPECT_LE(size.cx, label.right - label.left) << testing::PrintToString(text);
    }
    SelectObject(dc, old);
    ReleaseDC(form->LabelProgreso.Handle(), dc);
}

TEST_F(WizardLayoutTest, WindowIsAFixedCentredDialogOfItsOwnClass) {
    wchar_t name[32];
    GetClassNameW(Dialog(), name, 32);
    EXPECT_STREQ(name, L"TFormMain");
    EXPECT_EQ(form->Text(), L"Asistente para unificación de auxiliares");
    RECT client;
    GetClientRect(Dialog(), &client);
    EXPECT_EQ(client.right, 478);
    EXPECT_EQ(client.bottom, 404);
    const LONG style = GetWindowLongW(Dialog(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    RECT window, work;
    GetWindowRect(Dialog(), &window);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_NEAR(window.left + window.right, work.left + work.right, 1);
    EXPECT_NEAR(window.top + window.bottom, work.top + work.bottom, 1);
}

TEST_F(WizardLayoutTest, TablesAreListedInOrderAndUnsorted) {
    const std::wstring items[] = {L"Descriptores", L"Aplicaciones pedagógicas",
                                  L"Autores",      L"Editoriales",
                                  L"Ubicaciones",  L"Procedencias"};
    ASSERT_EQ(form->ListaTablas.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(form->ListaTablas.Item(i), items[i]);
    }
    EXPECT_EQ(SendMessageW(form->ListaTablas.Handle(), LB_GETITEMHEIGHT, 0, 0), 13);
    EXPECT_FALSE(GetWindowLongW(form->ListaTablas.Handle(), GWL_STYLE) & LBS_SORT);
}

// One sunken edge around the list, not a line around the edge as well.
TEST_F(WizardLayoutTest, TableListHasOneFrame) {
    const HWND list = form->ListaTablas.Handle();
    RECT window, client;
    GetWindowRect(list, &window);
    GetClientRect(list, &client);
    EXPECT_EQ((window.right - window.left) - client.right, 2 * GetSystemMetrics(SM_CXEDGE));
    EXPECT_EQ((window.bottom - window.top) - client.bottom, 2 * GetSystemMetrics(SM_CYEDGE));
}

TEST_F(WizardLayoutTest, ColoursOfPanelsPagesAndEdits) {
    const COLORREF darkGreen = RGB(0, 85, 43);
    EXPECT_EQ(PaintedColour(form->Panel2.Handle()), darkGreen);
    EXPECT_EQ(PaintedColour(form->Panel3.Handle()), darkGreen);
    EXPECT_EQ(PaintedColour(form->Panel1.Handle()), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(PaintedColour(form->PnlMain.Handle()), GetSysColor(COLOR_WINDOW));
    // The welcome page and its labels on white.
    EXPECT_EQ(PaintedColour(form->Notebook1.PageAt(0).Handle()), RGB(255, 255, 255));
    EXPECT_EQ(DrawingColours(form->Label14.Handle()).first, RGB(255, 255, 255));
    EXPECT_EQ(DrawingColours(form->Id.Handle()).first, GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(DrawingColours(form->Unica.Handle()).first, GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(DrawingColours(form->VersionInfo.Handle()).second, GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(ListView_GetBkColor(form->GridTemp.Handle()), GetSysColor(COLOR_INFOBK));
}

TEST_F(WizardLayoutTest, GridsHaveNoHeaderAndSelectWholeRows) {
    for (const DataGrid* grid : {&form->GridTemp, &form->DBGrid1, &form->DBGrid2}) {
        const LONG style = GetWindowLongW(grid->Handle(), GWL_STYLE);
        EXPECT_TRUE(style & LVS_NOCOLUMNHEADER);
        EXPECT_TRUE(style & LVS_OWNERDATA);
        EXPECT_FALSE(style & LVS_EDITLABELS);
        const DWORD extended = ListView_GetExtendedListViewStyle(grid->Handle());
        EXPECT_TRUE(extended & LVS_EX_FULLROWSELECT);
        EXPECT_TRUE(extended & LVS_EX_GRIDLINES);
        // The indicator, one column for each field, then the value's uses, shown before the value.
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        EXPECT_TRUE(ListView_GetColumn(grid->Handle(), 3, &column));
        EXPECT_FALSE(ListView_GetColumn(grid->Handle(), 4, &column));
        std::vector<int> order(4);
        ASSERT_TRUE(ListView_GetColumnOrderArray(grid->Handle(), 4, order.data()));
        EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 2}));
    }
}

TEST_F(WizardLayoutTest, TabOrderOfTheUnicaPage) {
    form->Notebook1.SetPage(1);
    form->Notebook2.SetPage(2);
    const HWND page = form->Notebook2.PageAt(2).Handle();
    std::vector<HWND> order;
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) {
            order.push_back(child);
        }
    }
    const std::vector<HWND> expected = {form->Unica.Handle(), form->BorrarValores.Handle(),
                                        form->DBGrid2.Handle(), form->Id.Handle()};
    EXPECT_EQ(order, expected);
}

} // namespace
