// The grids drawn for real: every value readable whole in each of the three grids, every space a
// reader would not see marked, the uses in view, letters of a fallback font placed as the font's
// own.
#include "base/texts.h"
#include "tests/support/catalogue_dump.h"
#include "tests/support/client_capture.h"
#include "tests/support/real_input.h"
#include "tests/support/wizard_window.h"
#include "wizard/font_chain.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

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

// A table listed again with as many rows, one of them now the widest by far, is measured and drawn
// anew: the rows of a load are new rows whatever their count.
TEST_F(DataGridTest, AListingOfAsManyRowsIsMeasuredAnew) {
    LoadTable(TableIndex::Editoriales);
    ASSERT_EQ(form->catalogue.ListedRows().RowCount(), 4);
    const int before = ListView_GetColumnWidth(form->GridTemp.Handle(), 2);
    Click(form->btnBack);
    ExecuteOnCatalogue(folder, L"UPDATE Editoriales SET Editorial = '" + std::wstring(25000, L'W') +
                                   L"' WHERE IdEditorial = 3");
    LoadTable(TableIndex::Editoriales);
    const DataSet& listing = form->catalogue.ListedRows();
    ASSERT_EQ(listing.RowCount(), 4);
    EXPECT_GT(ListView_GetColumnWidth(form->GridTemp.Handle(), 2), before);
    ExpectWideEnough(form->GridTemp, listing);
    ExpectEndDrawn(form->GridTemp, listing, RowOf(listing, L"3"));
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
        // Within the value's cell.
        for (int x = cell.left + 1; x < std::min<int>(cell.left + 1 + width, cell.right); ++x) {
            ink.push_back(capture.At({x, y}) != background);
        }
    }
    return ink;
}

// Text drawn alone in font from x, black on white with nothing to cut it: which pixels of a
// 400 by 40 area it inks, row by row.
constexpr int aloneWidth = 400, aloneHeight = 40;
std::vector<bool> InkAlone(HFONT font, const std::wstring& text, int x) {
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, aloneWidth, aloneHeight);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    const RECT all{0, 0, aloneWidth, aloneHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutW(dc, x, 10, text.c_str(), static_cast<int>(text.size()));
    std::vector<bool> ink;
    for (int y = 0; y < aloneHeight; ++y) {
        for (int column = 0; column < aloneWidth; ++column) {
            ink.push_back(GetPixel(dc, column, y) != RGB(255, 255, 255));
        }
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return ink;
}

// The pixels of text drawn alone in font.
int InkOfText(HFONT font, const std::wstring& text) {
    const std::vector<bool> ink = InkAlone(font, text, 4);
    return static_cast<int>(std::count(ink.begin(), ink.end(), true));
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

// The ink of a text drawn alone from x = 0 in font, column by column.
std::vector<bool> InkColumnsOfText(HFONT font, const std::wstring& text) {
    const std::vector<bool> ink = InkAlone(font, text, 0);
    std::vector<bool> columns(aloneWidth);
    for (std::size_t i = 0; i < ink.size(); ++i) {
        columns[i % aloneWidth] = columns[i % aloneWidth] || ink[i];
    }
    return columns;
}

int FirstInk(const std::vector<bool>& columns) {
    return static_cast<int>(std::find(columns.begin(), columns.end(), true) - columns.begin());
}

// A window's client area as drawn within a rectangle, less its edge pixels (grid lines, the focus
// frame): which colours are there, and where.
class Drawn {
public:
    Drawn(HWND window, RECT area, POINT backgroundAt) : area_(area) {
        const ClientCapture capture(window);
        background = capture.At(backgroundAt);
        for (int x = area.left; x < area.right; ++x) {
            for (int y = area.top + 2; y < area.bottom - 2; ++y) {
                pixels_.push_back({x, capture.At({x, y})});
            }
        }
    }
    // Pixels other than the background with x in [from, to).
    int InkBetween(int from, int to) const {
        return static_cast<int>(std::ranges::count_if(pixels_, [&](const auto& pixel) {
            return pixel.first >= from && pixel.first < to && pixel.second != background;
        }));
    }
    int Ink() const { return InkBetween(area_.left, area_.right); }
    bool Has(COLORREF colour) const {
        return std::ranges::any_of(pixels_,
                                   [&](const auto& pixel) { return pixel.second == colour; });
    }
    // Ink, column by column from the area's left.
    std::vector<bool> Columns() const {
        std::vector<bool> columns(area_.right - area_.left);
        for (const auto& [x, colour] : pixels_) {
            columns[x - area_.left] = columns[x - area_.left] || colour != background;
        }
        return columns;
    }
    COLORREF background;

private:
    RECT area_;
    std::vector<std::pair<int, COLORREF>> pixels_;
};

// A row's value cell as the grid draws it, the row scrolled into view first.
Drawn DrawnValue(const DataGrid& grid, int row) {
    ListView_EnsureVisible(grid.Handle(), row, FALSE);
    RECT cell;
    ListView_GetSubItemRect(grid.Handle(), row, 2, LVIR_BOUNDS, &cell);
    return Drawn(grid.Handle(), {cell.left + 1, cell.top, cell.right, cell.bottom},
                 {cell.right - 4, (cell.top + cell.bottom) / 2});
}

// Values that differ only by spaces, and values that would show nothing; every one of them in
// Ubicaciones, with a row apart to be the current one.
class SpacesTest : public DataGridTest {
protected:
    void SetUp() override {
        DataGridTest::SetUp();
        std::wstring rows;
        for (const auto& [key, value] : spaced) {
            rows += L"(" + std::to_wstring(key) + L", '" + value + L"'), ";
        }
        ExecuteOnCatalogue(folder, L"INSERT INTO Ubicaciones VALUES " + rows +
                                       L"(25, ''), (26, NULL), (27, '   '), (29, 'Zona')");
    }
    const std::vector<std::pair<int, std::wstring>> spaced = {{20, L"Anaya"},
                                                              {21, L"Anaya "},
                                                              {22, L" Anaya"},
                                                              {23, L"Anaya  Ediciones"},
                                                              {24, L"Anaya Ediciones"}};
    static constexpr int blankKeys[] = {25, 26, 27};

    static bool Marked(const std::wstring& value, std::size_t space) {
        const auto first = value.find_first_not_of(L' '), last = value.find_last_not_of(L' ');
        return space < first || space > last || value[space - 1] == L' ' ||
               value[space + 1] == L' ';
    }
    // Each space of each value is marked, within the pixels it takes, exactly when it is at the
    // start, at the end or beside another; the current row is another.
    void ExpectSpacesMarked(const DataGrid& grid, const DataSet& data) {
        const HFONT font = FontOf(Font::Window);
        const Drawn plain = DrawnValue(grid, RowOf(data, L"20"));
        // Where the text starts in the cell, from the ink of the first letter.
        RECT cell;
        ListView_GetSubItemRect(grid.Handle(), RowOf(data, L"20"), 2, LVIR_BOUNDS, &cell);
        const int left =
            cell.left + 1 + FirstInk(plain.Columns()) - FirstInk(InkColumnsOfText(font, L"A"));
        for (const auto& [key, value] : spaced) {
            SCOPED_TRACE(testing::PrintToString(value));
            const Drawn drawn = DrawnValue(grid, RowOf(data, std::to_wstring(key)));
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (value[i] == L' ') {
                    const int from = left + TextWidth(grid, value.substr(0, i));
                    const int to = left + TextWidth(grid, value.substr(0, i + 1));
                    EXPECT_EQ(drawn.InkBetween(from, to) > 0, Marked(value, i)) << "space " << i;
                }
            }
        }
    }
    // A value that would show nothing reads "(vacío)" in grey, never in the text's colour.
    void ExpectEmptyNoted(const DataGrid& grid, const DataSet& data) {
        const COLORREF text = GetSysColor(COLOR_INFOTEXT);
        ASSERT_TRUE(DrawnValue(grid, RowOf(data, L"20")).Has(text));
        for (const int key : blankKeys) {
            SCOPED_TRACE(key);
            const Drawn drawn = DrawnValue(grid, RowOf(data, std::to_wstring(key)));
            EXPECT_GT(drawn.Ink(), 30);
            EXPECT_FALSE(drawn.Has(text));
        }
    }
};

TEST_F(SpacesTest, SpacesAndEmptyValuesAreDrawnVisiblyInAllThreeGrids) {
    LoadTable(TableIndex::Ubicaciones);
    Listing& listing = form->catalogue.ListedRows();
    listing.SetCurrentRow(RowOf(listing, L"29"));
    ExpectSpacesMarked(form->GridTemp, listing);
    ExpectEmptyNoted(form->GridTemp, listing);

    Gather({L"29", L"20", L"21", L"22", L"23", L"24", L"25", L"26", L"27"});
    ASSERT_EQ(form->tbComunes.RowCount(), 9);
    form->tbComunes.SetCurrentRow(RowOf(form->tbComunes, L"29"));
    ExpectSpacesMarked(form->DBGrid1, form->tbComunes);
    ExpectEmptyNoted(form->DBGrid1, form->tbComunes);
    Click(form->btnNext);
    form->tbComunes.SetCurrentRow(RowOf(form->tbComunes, L"29"));
    ExpectSpacesMarked(form->DBGrid2, form->tbComunes);
    ExpectEmptyNoted(form->DBGrid2, form->tbComunes);
}

// Resting on a marked space, a tip says what it is.
TEST_F(SpacesTest, AMarkedSpaceSaysWhatItIs) {
    LoadTable(TableIndex::Ubicaciones);
    const Listing& listing = form->catalogue.ListedRows();
    const DataGrid& grid = form->GridTemp;
    const auto spaceAt = [&](const std::wstring& key, std::size_t space) {
        const int row = RowOf(listing, key);
        ListView_EnsureVisible(grid.Handle(), row, FALSE);
        RECT cell;
        ListView_GetSubItemRect(grid.Handle(), row, 2, LVIR_BOUNDS, &cell);
        const std::wstring value(listing.Text(row, 1));
        // The middle of the space, the text starting a few pixels into its cell.
        const int middle = (TextWidth(grid, value.substr(0, space)) +
                            TextWidth(grid, value.substr(0, space + 1))) /
                           2;
        return POINT{cell.left + 4 + middle, (cell.top + cell.bottom) / 2};
    };
    const std::pair<POINT, std::wstring> cases[] = {
        {spaceAt(L"21", 5), L"Un espacio al final del valor"},
        {spaceAt(L"23", 6), L"2 espacios seguidos dentro del valor"},
        {spaceAt(L"27", 1), L"El valor es solo 3 espacios"},
    };
    for (const auto& [point, tip] : cases) {
        MoveMouse(Dialog(), grid.Handle(), point);
        EXPECT_EQ(TipAfterHover(Dialog()), std::vector<std::wstring>{tip});
    }
}

// What the Unica edit draws inside its border, beside the background right of its text.
Drawn DrawnEdit(const Edit& edit) {
    RECT area;
    SendMessageW(edit.Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    return Drawn(edit.Handle(), area, {area.right - 2, (area.top + area.bottom) / 2});
}

// The edit of the survivor marks its spaces and notes an empty value, while its text stays the
// value itself, as the merge reads it.
TEST_F(SpacesTest, TheSurvivorsEditShowsItsSpacesAndAnEmptyValue) {
    LoadTable(TableIndex::Ubicaciones);
    Gather({L"20", L"21", L"25"});
    Click(form->btnNext);
    EXPECT_EQ(DrawnEdit(form->Unica).Ink(), 0) << "no survivor chosen yet";

    ChooseSurvivor(L"21");
    ASSERT_EQ(form->Unica.Text(), L"Anaya ");
    const Drawn drawn = DrawnEdit(form->Unica);
    const LRESULT space = SendMessageW(form->Unica.Handle(), EM_POSFROMCHAR, 5, 0);
    const int from = static_cast<short>(LOWORD(space));
    EXPECT_GT(drawn.InkBetween(from, from + 4), 0) << "the trailing space is not marked";
    MoveMouse(Dialog(), form->Unica.Handle(), {from, 10});
    EXPECT_EQ(TipAfterHover(Dialog()), std::vector<std::wstring>{L"Un espacio al final del valor"});

    ChooseSurvivor(L"20");
    EXPECT_EQ(DrawnEdit(form->Unica).InkBetween(from, from + 8), 0) << "a mark with no space";

    ChooseSurvivor(L"25");
    ASSERT_EQ(form->Unica.Text(), L"");
    const Drawn empty = DrawnEdit(form->Unica);
    EXPECT_GT(empty.Ink(), 30);
    EXPECT_FALSE(empty.Has(form->Unica.TextColour())) << "(vacío) in the text's colour";
}

// The widths summed from each font's cached advances are those that drawing each run whole gives,
// for letters of every font of the chain, alone, mixed, repeated and with a pair of surrogates.
TEST_F(DataGridTest, CachedWidthsAreThoseOfTheDrawnRuns) {
    const HWND grid = form->GridTemp.Handle();
    const HDC dc = GetDC(grid);
    FontChain fonts(reinterpret_cast<HFONT>(SendMessageW(grid, WM_GETFONT, 0, 0)));
    // Up to 200 letters that each font draws, from the first pages of Unicode.
    std::map<HFONT, std::wstring> lettersOf;
    for (wchar_t unit = 0x20; unit < 0x2200; ++unit) {
        fonts.ForEachRun(dc, std::wstring_view(&unit, 1), [&](const FontChain::Run& run) {
            std::wstring& letters = lettersOf[run.font];
            if (letters.size() < 200) {
                letters += unit;
            }
            return true;
        });
    }
    ASSERT_GE(lettersOf.size(), 2u) << "no letter of a fallback font";
    // What the grid's drawing measures: each run whole, in its font.
    const auto drawnWidth = [&](std::wstring_view text) {
        int width = 0;
        fonts.ForEachRun(dc, text, [&](const FontChain::Run& run) {
            const HGDIOBJ old = SelectObject(dc, run.font);
            SIZE size{};
            GetTextExtentPoint32W(dc, text.data() + run.start, static_cast<int>(run.length), &size);
            width += size.cx - fonts.RoomAfter(dc, text, run);
            SelectObject(dc, old);
            return true;
        });
        return width;
    };
    std::wstring mixed;
    for (const auto& [font, letters] : lettersOf) {
        SCOPED_TRACE(testing::PrintToString(letters.substr(0, 8)));
        EXPECT_EQ(::TextWidth(dc, fonts, letters), drawnWidth(letters));
        const std::wstring twice = letters + letters;
        EXPECT_EQ(::TextWidth(dc, fonts, twice), drawnWidth(twice))
            << "measured again from the cache";
        mixed += letters.substr(0, 5) + L"Garc\u00EDa ";
    }
    mixed += L"\U0001D11E fin";
    EXPECT_EQ(::TextWidth(dc, fonts, mixed), drawnWidth(mixed));
    ReleaseDC(grid, dc);
}

// A letter of a fallback font leaves no more room before the next letter than the font's own.
TEST_F(DataGridTest, ALetterOfAFallbackFontLeavesNoGap) {
    ExecuteOnCatalogue(folder, L"INSERT INTO Ubicaciones VALUES (10, '\u010Capek'), "
                               L"(11, 'Capek'), (12, '\u0160koda'), (13, 'Skoda'), (14, 'Zona')");
    LoadTable(TableIndex::Ubicaciones);
    Listing& listing = form->catalogue.ListedRows();
    listing.SetCurrentRow(RowOf(listing, L"14"));
    // The blank columns between the first letter's ink and the second's.
    const auto gapAfterFirst = [&](const wchar_t* key) {
        const std::vector<bool> ink = DrawnValue(form->GridTemp, RowOf(listing, key)).Columns();
        auto at = std::find(ink.begin(), ink.end(), true);
        at = std::find(at, ink.end(), false);
        return std::find(at, ink.end(), true) - at;
    };
    EXPECT_LE(gapAfterFirst(L"10"), gapAfterFirst(L"11")) << "\u010Capek";
    EXPECT_LE(gapAfterFirst(L"12"), gapAfterFirst(L"13")) << "\u0160koda";
}

// However wide a value (one of 308 characters, one of 20,000), the uses are in view in every
// grid without scrolling sideways, and drawn.
TEST_F(DataGridTest, TheUsesStayInViewHoweverWideTheValue) {
    ExecuteOnCatalogue(folder, L"INSERT INTO Editoriales VALUES (5, '" + std::wstring(300, L'W') +
                                   L" S. A. z')");
    LoadTable(TableIndex::Editoriales);
    const auto expectUsesInView = [](const DataGrid& grid, int rows) {
        RECT client;
        GetClientRect(grid.Handle(), &client);
        ASSERT_EQ(GetScrollPos(grid.Handle(), SB_HORZ), 0);
        for (int row = 0; row < rows; ++row) {
            RECT uses;
            ListView_EnsureVisible(grid.Handle(), row, FALSE);
            ListView_GetSubItemRect(grid.Handle(), row, 3, LVIR_BOUNDS, &uses);
            EXPECT_GE(uses.left, client.left);
            EXPECT_LE(uses.right, client.right);
            const Drawn drawn(grid.Handle(), uses, {uses.right - 3, (uses.top + uses.bottom) / 2});
            EXPECT_GT(drawn.Ink(), 20) << "row " << row;
        }
    };
    const Listing& listing = form->catalogue.ListedRows();
    ASSERT_EQ(listing.RowCount(), 5);
    ASSERT_EQ(listing.Text(RowOf(listing, L"5"), 1).size(), 308u);
    expectUsesInView(form->GridTemp, 5);
    ExpectEndDrawn(form->GridTemp, listing, RowOf(listing, L"5"));
    Gather({L"5", L"4", L"1"});
    expectUsesInView(form->DBGrid1, 3);
    Click(form->btnNext);
    expectUsesInView(form->DBGrid2, 3);
}

} // namespace
