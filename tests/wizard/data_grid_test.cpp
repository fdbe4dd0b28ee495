// The grids drawn for real: every value readable whole in each of the three grids.
#include "tests/support/catalogue_dump.h"
#include "tests/support/client_capture.h"
#include "tests/support/wizard_window.h"

#include <commctrl.h>

namespace {

// Two publishers that differ only at their end, far beyond what the grid shows at first and
// beyond the 250 characters that the common-values list keeps, one whose letters are wider than
// its length says, and one of 20,000 characters.
class DataGridTest : public WizardWindowTest {
protected:
    void SetUp() override {
        WizardWindowTest::SetUp();
        ExecuteOnCatalogue(folder, L"UPDATE Editoriales SET Editorial = '" + LongValue(L"Anaya") +
                                       L"' WHERE IdEditorial = 1");
        ExecuteOnCatalogue(folder, L"UPDATE Editoriales SET Editorial = '" +
                                       LongValue(L"Anaya S. A.") + L"' WHERE IdEditorial = 2");
        ExecuteOnCatalogue(folder, L"INSERT INTO Editoriales VALUES (3, '" + wide + L"')");
        ExecuteOnCatalogue(folder, L"INSERT INTO Editoriales VALUES (4, 'Z" +
                                       std::wstring(20000, L'm') + L" fin')");
    }
    static std::wstring LongValue(const std::wstring& end) {
        return L"Ediciones y distribuciones " + std::wstring(300, L'i') + L" " + end;
    }
    const std::wstring wide = std::wstring(150, L'W');

    static int TextWidth(const DataGrid& grid, const std::wstring& text) {
        const HDC dc = GetDC(grid.Handle());
        const HGDIOBJ old = SelectObject(
            dc, reinterpret_cast<HFONT>(SendMessageW(grid.Handle(), WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(grid.Handle(), dc);
        return size.cx;
    }

    // The value column is as wide as the grid's widest value, measured in the grid's own font.
    static void ExpectWideEnough(const DataGrid& grid, const DataSet& data) {
        int widest = 0;
        for (int row = 0; row < data.RowCount(); ++row) {
            widest = std::max(widest, TextWidth(grid, std::wstring(data.Text(row, 1))));
        }
        EXPECT_GE(ListView_GetColumnWidth(grid.Handle(), 2), widest);
    }

    // Scrolled until the end of the row's value reaches its right edge, the grid draws that end:
    // pixels of text just left of where the text ends.
    static void ExpectEndDrawn(const DataGrid& grid, const DataSet& data, int row) {
        const std::wstring value(data.Text(row, 1));
        SCOPED_TRACE(testing::PrintToString(value.substr(value.size() - 12)));
        RECT cell, client;
        GetClientRect(grid.Handle(), &client);
        ListView_GetSubItemRect(grid.Handle(), row, 2, LVIR_BOUNDS, &cell);
        const int width = TextWidth(grid, value);
        const int scroll = cell.left + width - (client.right - 12);
        ListView_Scroll(grid.Handle(), scroll, 0);
        ListView_GetSubItemRect(grid.Handle(), row, 2, LVIR_BOUNDS, &cell);
        // The text starts a few pixels into its cell.
        const int end = cell.left + width;
        ASSERT_LE(end + 8, client.right) << "the grid does not scroll to the end of the value";
        ASSERT_GE(end - 40, client.left);

        const ClientCapture capture(grid.Handle());
        // Just right of the text: the row's background, selected or not.
        const COLORREF background = capture.At({end + 3, (cell.top + cell.bottom) / 2});
        int drawn = 0;
        for (int x = end - 40; x < end; ++x) {
            for (int y = cell.top + 1; y < cell.bottom - 1; ++y) {
                drawn += capture.At({x, y}) != background;
            }
        }
        EXPECT_GT(drawn, 20);
        ListView_Scroll(grid.Handle(), -scroll, 0);
    }
};

TEST_F(DataGridTest, EveryValueCanBeReadWholeInAllThreeGrids) {
    LoadTable(TableIndex::Editoriales);
    const DataSet& listing = form->catalogue.ListedRows();
    ASSERT_EQ(listing.RowCount(), 4);
    ExpectWideEnough(form->GridTemp, listing);
    for (int row = 0; row < 4; ++row) {
        ExpectEndDrawn(form->GridTemp, listing, row);
    }

    Gather({L"1", L"2", L"3"});
    ASSERT_EQ(form->tbComunes.EntryCount(), 3);
    ExpectWideEnough(form->DBGrid1, form->tbComunes);
    for (int row = 0; row < 3; ++row) {
        ExpectEndDrawn(form->DBGrid1, form->tbComunes, row);
    }
    Click(form->btnNext);
    ExpectWideEnough(form->DBGrid2, form->tbComunes);
    for (int row = 0; row < 3; ++row) {
        ExpectEndDrawn(form->DBGrid2, form->tbComunes, row);
    }
}

// A value with fewer characters than many others can still be the widest: every value that could
// be wider than the widest measured is measured.
TEST_F(DataGridTest, AShortButWideValueIsMeasured) {
    std::wstring rows;
    for (int key = 10; key < 80; ++key) {
        std::wstring lower(75, L'a');
        for (std::size_t i = 0; i < lower.size(); ++i) {
            lower[i] = static_cast<wchar_t>(L'a' + (key + i) % 26);
        }
        rows += L"(" + std::to_wstring(key) + L", '" + lower + L"'), ";
    }
    ExecuteOnCatalogue(folder, L"INSERT INTO Ubicaciones VALUES " + rows + L"(80, '" +
                                   std::wstring(62, L'W') + L"')");
    LoadTable(TableIndex::Ubicaciones);
    const DataSet& listing = form->catalogue.ListedRows();
    ASSERT_EQ(listing.RowCount(), 72);
    ExpectWideEnough(form->GridTemp, listing);
    ExpectEndDrawn(form->GridTemp, listing, RowOf(listing, L"80"));
}

// The ink of a row's value cell, as the grid draws it: one flag a pixel, row by row, from the
// first pixel right of the column's line on, width pixels wide.
std::vector<bool> InkOfValue(const DataGrid& grid, int row, int width = 40) {
    RECT cell;
    ListView_GetSubItemRect(grid.Handle(), row, 2, LVIR_BOUNDS, &cell);
    const ClientCapture capture(grid.Handle());
    const COLORREF background = capture.At({cell.right - 4, (cell.top + cell.bottom) / 2});
    std::vector<bool> ink;
    for (int y = cell.top; y < cell.bottom - 1; ++y) {
        // Within the value's cell: the uses column follows it.
        for (int x = cell.left + 1; x < std::min<int>(cell.left + 1 + width, cell.right); ++x) {
            ink.push_back(capture.At({x, y}) != background);
        }
    }
    return ink;
}

// The pixels of text drawn alone in font, with nothing to cut it.
int InkOfText(HFONT font, const std::wstring& text) {
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 40);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    const RECT all{0, 0, 400, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutW(dc, 4, 10, text.c_str(), static_cast<int>(text.size()));
    int ink = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 400; ++x) {
            ink += GetPixel(dc, x, y) != RGB(255, 255, 255);
        }
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return ink;
}

// Capitals with accents keep their accents: the cell cuts no part of a glyph.
TEST_F(DataGridTest, AccentedCapitalsAreDrawnWhole) {
    const std::wstring value =
        L"\u00C1\u00C9\u00CD\u00D3\u00DA\u00D1 DONACI\u00D3N \u00C7\u00DC\u00C5";
    ExecuteOnCatalogue(folder, L"INSERT INTO Procedencias VALUES (10, '" + value + L"')");
    LoadTable(TableIndex::Procedencias);
    const std::vector<bool> ink =
        InkOfValue(form->GridTemp, RowOf(form->catalogue.ListedRows(), L"10"), 300);
    EXPECT_EQ(std::count(ink.begin(), ink.end(), true), InkOfText(FontOf(Font::Window), value));
}

// Letters that the grid's bitmap font lacks are drawn by a font that has them: three different
// letters look different, not as three copies of the font's default glyph.
TEST_F(DataGridTest, LettersTheFontLacksAreDrawnByAFallbackFont) {
    ExecuteOnCatalogue(folder, L"INSERT INTO Ubicaciones VALUES (10, '\u0141\u0141\u0141'), "
                               L"(11, '\u0144\u0144\u0144'), (12, '\u0159\u0159\u0159'), "
                               L"(13, 'Dvo\u0159\u00E1k')");
    LoadTable(TableIndex::Ubicaciones);
    const DataSet& listing = form->catalogue.ListedRows();
    const std::vector<bool> inks[] = {InkOfValue(form->GridTemp, RowOf(listing, L"10")),
                                      InkOfValue(form->GridTemp, RowOf(listing, L"11")),
                                      InkOfValue(form->GridTemp, RowOf(listing, L"12"))};
    for (const std::vector<bool>& ink : inks) {
        EXPECT_GT(std::count(ink.begin(), ink.end(), true), 10);
    }
    EXPECT_NE(inks[0], inks[1]);
    EXPECT_NE(inks[1], inks[2]);
    EXPECT_NE(inks[0], inks[2]);
    // Measured in the fonts that draw it, a value is read whole.
    ExpectWideEnough(form->GridTemp, listing);
}

} // namespace
