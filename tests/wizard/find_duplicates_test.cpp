// Finding the duplicates on the Todas page, through the real window with real input: typing,
// the tint and tooltip of a likely-duplicate group, F3 and Ctrl+double-click.
#include "base/texts.h"
#include "tests/support/catalogue_dump.h"
#include "tests/support/client_capture.h"
#include "tests/support/real_input.h"
#include "tests/support/wizard_window.h"
#include "wizard/contrast.h"

#include <commctrl.h>

#include <cmath>
#include <set>

namespace {

constexpr int authors = 2;
constexpr int publishers = 3;

class FindDuplicatesTest : public WizardWindowTest {
protected:
    std::wstring CatalogueTemplate() const override { return L"demo.mdb"; }
    void SetUp() override {
        WizardWindowTest::SetUp();
        // With the demo's four, eight spellings of one author.
        ExecuteOnCatalogue(folder, L"INSERT INTO Autores (IdAutor, a) VALUES "
                                   L"(900, 'PEREZ GALDOS, BENITO'), (901, 'Benito Pérez Galdós'), "
                                   L"(902, 'Pérez Galdós, Benito.'), (903, 'Perez Galdos, B.')");
        BringToFront(Dialog());
        LoadTable(authors);
        ASSERT_EQ(form->Notebook2.PageIndex(), 1);
    }

    const Listing& Listed() const { return form->catalogue.ListedRows(); }
    int Row(std::wstring_view value) const {
        for (int row = 0; row < Listed().RowCount(); ++row) {
            if (Listed().Text(row, 1) == value) {
                return row;
            }
        }
        ADD_FAILURE() << "no row with that value";
        return 0;
    }
    std::wstring Current() const { return std::wstring(Listed().Text(Listed().CurrentRow(), 1)); }
    int GroupOf(int row) const { return form->listedGroups.GroupOf(row); }

    // A point of a row, beside the indicator, once the row is in view.
    POINT RowPoint(const DataGrid& grid, int row) const {
        ListView_EnsureVisible(grid.Handle(), row, FALSE);
        Pump();
        RECT area;
        ListView_GetItemRect(grid.Handle(), row, &area, LVIR_BOUNDS);
        return {area.left + 40, (area.top + area.bottom) / 2};
    }
    POINT BelowLastRow(const DataGrid& grid) const {
        RECT area;
        GetClientRect(grid.Handle(), &area);
        return {area.left + 40, area.bottom - 4};
    }
    void WaitPastTypingInterval() const { PumpFor(Dialog(), 2 * GetDoubleClickTime() + 300); }
};

TEST_F(FindDuplicatesTest, TypingFindsTheFoldedValueFromTheCurrentRowOnward) {
    ClickAt(Dialog(), form->GridTemp.Handle(), RowPoint(form->GridTemp, 0));
    ASSERT_EQ(Listed().CurrentRow(), 0);
    // Upper case sorts first; the blank typed is no letter.
    TypeText(Dialog(), L"garcia m");
    EXPECT_EQ(Current(), L"GARCÍA MÁRQUEZ, GABRIEL");
    EXPECT_EQ(ListView_GetNextItem(form->GridTemp.Handle(), -1, LVNI_FOCUSED),
              Listed().CurrentRow());
    // A new text after a pause: the next "capek" from here on is the one with the caron.
    WaitPastTypingInterval();
    TypeText(Dialog(), L"CAPEK");
    EXPECT_EQ(Current(), L"Čapek, K.");
    WaitPastTypingInterval();
    TypeText(Dialog(), L"alberti");
    EXPECT_EQ(Current(), L"Alberti, Rafael"); // wrapped round
    // What matches nothing leaves the current row: the text going on, or a new one.
    TypeText(Dialog(), L"x");
    EXPECT_EQ(Current(), L"Alberti, Rafael");
    WaitPastTypingInterval();
    TypeText(Dialog(), L"x");
    EXPECT_EQ(Current(), L"Alberti, Rafael");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FindDuplicatesTest, TypingInTheGatheredListMakesTheFoundEntryTheOneADoubleClickRemoves) {
    Gather({L"17", L"140", L"9"}); // García Márquez, Čapek, García Lorca
    ClickAt(Dialog(), form->DBGrid1.Handle(), RowPoint(form->DBGrid1, 2));
    ASSERT_EQ(form->tbComunes.CurrentRow(), 2);
    TypeText(Dialog(), L"x"); // nothing
    EXPECT_EQ(form->tbComunes.CurrentRow(), 2);
    WaitPastTypingInterval();
    TypeText(Dialog(), L"č");
    EXPECT_EQ(form->tbComunes.CurrentRow(), 1);
    DoubleClickAt(Dialog(), form->DBGrid1.Handle(), BelowLastRow(form->DBGrid1));
    ASSERT_EQ(form->tbComunes.EntryCount(), 2);
    EXPECT_EQ(form->tbComunes.Text(0, 0), L"17");
    EXPECT_EQ(form->tbComunes.Text(1, 0), L"9");
}

TEST_F(FindDuplicatesTest, RowsOfAGroupAreTintedAndReadWellSelectedOrNot) {
    const HWND grid = form->GridTemp.Handle();
    const int grouped = Row(L"Pérez Galdós, Benito");
    const int plain = Row(L"Orwell, George");
    ASSERT_GE(GroupOf(grouped), 0);
    ASSERT_LT(GroupOf(plain), 0);
    // Far to the right of the texts: the row's own colour.
    auto colourOf = [&](int row) {
        const POINT point = RowPoint(form->GridTemp, row);
        RECT area;
        GetClientRect(grid, &area);
        return ClientCapture(grid).At({area.right - 6, point.y});
    };
    const COLORREF info = GetSysColor(COLOR_INFOBK);
    SetFocus(form->Notebook1.Handle()); // neither row selected and focused
    Pump();
    form->catalogue.ListedRows().SetCurrentRow(grouped == 0 ? 1 : 0);
    EXPECT_EQ(colourOf(plain), info);
    const COLORREF tint = colourOf(grouped);
    EXPECT_NE(tint, info);
    EXPECT_GE(Contrast(tint, GetSysColor(COLOR_INFOTEXT)), 4.5);

    // Selected, with the focus in the grid and without it: the current row shows either way, and
    // whether it is tinted.
    const auto selectedColours = [&](int row, bool focused) {
        ClickAt(Dialog(), grid, RowPoint(form->GridTemp, row));
        EXPECT_EQ(Listed().CurrentRow(), row);
        if (!focused) {
            SetFocus(form->Notebook1.Handle());
            Pump();
        }
        return colourOf(row);
    };
    const auto apart = [](COLORREF a, COLORREF b) {
        return std::max({std::abs(GetRValue(a) - GetRValue(b)),
                         std::abs(GetGValue(a) - GetGValue(b)),
                         std::abs(GetBValue(a) - GetBValue(b))}) >= 40;
    };
    for (const bool focused : {true, false}) {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        const COLORREF selected = selectedColours(plain, focused);
        const COLORREF selectedTint = selectedColours(grouped, focused);
        const COLORREF text = GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_INFOTEXT);
        EXPECT_GE(Contrast(selected, text), 4.5);
        EXPECT_GE(Contrast(selectedTint, text), 4.5);
        // The indicator marks the current row, focus or not.
        RECT current;
        ListView_GetItemRect(grid, grouped, &current, LVIR_BOUNDS);
        const ClientCapture capture(grid);
        int marked = 0;
        for (int y = current.top; y < current.bottom; ++y) {
            for (int x = 2; x < 11; ++x) {
                marked += capture.At({x, y}) == RGB(0, 0, 0);
            }
        }
        EXPECT_GE(marked, 10);
        const COLORREF colours[] = {info, tint, selected, selectedTint};
        for (std::size_t i = 0; i < 4; ++i) {
            for (std::size_t j = i + 1; j < 4; ++j) {
                EXPECT_TRUE(apart(colours[i], colours[j]))
                    << i << " " << j << std::hex << " " << colours[i] << " " << colours[j];
            }
        }
    }
}

// The lines between rows and columns show on the info background, far fainter than the text.
TEST_F(FindDuplicatesTest, GridLinesShowWithoutCompetingWithTheText) {
    const HWND grid = form->GridTemp.Handle();
    const int plain = Row(L"Orwell, George");
    SetFocus(form->Notebook1.Handle());
    form->catalogue.ListedRows().SetCurrentRow(plain == 0 ? 1 : 0);
    const POINT point = RowPoint(form->GridTemp, plain);
    RECT area, row, value;
    GetClientRect(grid, &area);
    ListView_GetItemRect(grid, plain, &row, LVIR_BOUNDS);
    ListView_GetSubItemRect(grid, plain, 2, LVIR_BOUNDS, &value);
    const ClientCapture capture(grid);
    const COLORREF info = GetSysColor(COLOR_INFOBK);
    ASSERT_EQ(capture.At({area.right - 6, point.y}), info);
    for (const POINT line : {POINT{area.right - 6, row.bottom - 1}, POINT{value.left, point.y}}) {
        const double contrast = Contrast(capture.At(line), info);
        EXPECT_GE(contrast, 1.3) << line.x << ", " << line.y;
        EXPECT_LE(contrast, 2.0) << line.x << ", " << line.y;
    }
}

std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos;
         start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

TEST_F(FindDuplicatesTest, HoveringAGroupedRowNamesTheOtherMembers) {
    const int hovered = Row(L"Pérez Galdós, Benito");
    const auto members = form->listedGroups.Members(GroupOf(hovered));
    ASSERT_EQ(members.size(), 8u);
    // From outside the grid: the pointer a test before left on that very row would not move.
    MoveMouse(Dialog(), Dialog(), {1, 1});
    MoveMouse(Dialog(), form->GridTemp.Handle(), RowPoint(form->GridTemp, hovered));
    const std::vector<std::wstring> tips = TipAfterHover(Dialog());
    ASSERT_EQ(tips.size(), 1u);
    // The first five others in listing order, then how many more.
    std::vector<std::wstring> expected{LoadText(IDS_DUPLICATES_TIP)};
    for (const std::uint32_t member : members) {
        if (static_cast<int>(member) != hovered && expected.size() < 6) {
            expected.emplace_back(Listed().Text(static_cast<int>(member), 1));
        }
    }
    expected.push_back(L"y 2 más");
    EXPECT_EQ(Lines(tips[0]), expected);

    // A row in no group shows none, in all the time a tip may take to show.
    MoveMouse(Dialog(), form->GridTemp.Handle(), RowPoint(form->GridTemp, Row(L"Orwell, George")));
    EXPECT_TRUE(TipAfterHover(Dialog()).empty());
}

// Over the uses of a row, grouped or not, the tip says what they count: references, not records.
TEST_F(FindDuplicatesTest, HoveringTheUsesSaysTheyCountReferences) {
    for (const wchar_t* value : {L"Orwell, George", L"Pérez Galdós, Benito"}) {
        const int row = Row(value);
        ListView_EnsureVisible(form->GridTemp.Handle(), row, FALSE);
        Pump();
        // The longest author pushes the uses out of sight: scrolled into view, as a user would.
        RECT uses;
        ListView_GetSubItemRect(form->GridTemp.Handle(), row, 3, LVIR_BOUNDS, &uses);
        ListView_Scroll(form->GridTemp.Handle(), uses.left - 100, 0);
        Pump();
        ListView_GetSubItemRect(form->GridTemp.Handle(), row, 3, LVIR_BOUNDS, &uses);
        MoveMouse(Dialog(), form->GridTemp.Handle(),
                  {(uses.left + uses.right) / 2, (uses.top + uses.bottom) / 2});
        const std::vector<std::wstring> tips = TipAfterHover(Dialog());
        ASSERT_EQ(tips.size(), 1u) << testing::PrintToString(value);
        EXPECT_EQ(tips[0], LoadText(IDS_USES_TIP));
        EXPECT_NE(tips[0].find(L"referencias"), std::wstring::npos);
    }
}

// The first line after the heading of the tip over a row: its group's first other member.
std::wstring FirstOtherMemberInTip(HWND dialog) {
    const std::vector<std::wstring> tips = TipAfterHover(dialog);
    if (tips.size() != 1) {
        return L"(" + std::to_wstring(tips.size()) + L" tips)";
    }
    const std::vector<std::wstring> lines = Lines(tips[0]);
    return lines.size() > 1 ? lines[1] : L"";
}

TEST_F(FindDuplicatesTest, ATipBelongsToTheListingThatShowedIt) {
    const auto groupedRows = [this] {
        std::set<int> rows;
        for (int row = 0; row < Listed().RowCount(); ++row) {
            if (GroupOf(row) >= 0) {
                rows.insert(row);
            }
        }
        return rows;
    };
    const std::set<int> authorRows = groupedRows();
    const auto firstOther = [this](int row) {
        for (const std::uint32_t member : form->listedGroups.Members(GroupOf(row))) {
            if (static_cast<int>(member) != row) {
                return std::wstring(Listed().Text(static_cast<int>(member), 1));
            }
        }
        return std::wstring();
    };
    Click(form->btnBack);
    LoadTable(publishers);
    int row = -1;
    for (const int publisher : groupedRows()) {
        if (authorRows.count(publisher) != 0) {
            row = publisher;
            break;
        }
    }
    ASSERT_GE(row, 0) << "no row grouped in both tables";
    const POINT point = RowPoint(form->GridTemp, row);
    MoveMouse(Dialog(), form->GridTemp.Handle(), point);
    EXPECT_EQ(FirstOtherMemberInTip(Dialog()), firstOther(row));

    Click(form->btnBack);
    LoadTable(authors);
    const POINT again = RowPoint(form->GridTemp, row);
    MoveMouse(Dialog(), form->GridTemp.Handle(), {again.x + 3, again.y});
    EXPECT_EQ(FirstOtherMemberInTip(Dialog()), firstOther(row));
}

// Space does what a double click does, Ctrl+Space what a double click with Ctrl does; a blank
// within a text being typed is part of that text.
TEST_F(FindDuplicatesTest, SpaceAndCtrlSpaceGatherAsDoubleClicksDo) {
    const int grouped = Row(L"Pérez Galdós, Benito");
    ClickAt(Dialog(), form->GridTemp.Handle(), RowPoint(form->GridTemp, grouped));
    RealKeyWith(Dialog(), VK_CONTROL, VK_SPACE);
    EXPECT_EQ(form->tbComunes.EntryCount(), 8);
    EXPECT_EQ(Listed().CurrentRow(), grouped);
    const int alone = Row(L"Orwell, George");
    ClickAt(Dialog(), form->GridTemp.Handle(), RowPoint(form->GridTemp, alone));
    PressRealKey(Dialog(), VK_SPACE);
    ASSERT_EQ(form->tbComunes.EntryCount(), 9);
    EXPECT_EQ(form->tbComunes.Text(8, 1), L"Orwell, George");
    TypeText(Dialog(), L"alberti");
    PressRealKey(Dialog(), VK_SPACE);
    EXPECT_EQ(form->tbComunes.EntryCount(), 9);
    WaitPastTypingInterval();
    PressRealKey(Dialog(), VK_SPACE);
    ASSERT_EQ(form->tbComunes.EntryCount(), 10);
    EXPECT_EQ(form->tbComunes.Text(9, 1), L"Alberti, Rafael");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FindDuplicatesTest, F3MovesToTheNextGroupAndShiftF3BackTheSameWay) {
    const int rows = Listed().RowCount();
    // Every row passed on the way is in no group or in the group left.
    auto checkStep = [&](int from, int to) {
        ASSERT_GE(GroupOf(to), 0);
        ASSERT_NE(GroupOf(to), GroupOf(from));
        for (int row = (from + 1) % rows; row != to; row = (row + 1) % rows) {
            ASSERT_TRUE(GroupOf(row) < 0 || GroupOf(row) == GroupOf(from)) << row;
        }
    };
    ClickAt(Dialog(), form->GridTemp.Handle(), RowPoint(form->GridTemp, 0));
    std::vector<int> walked{0};
    std::set<int> groupsVisited;
    bool wrapped = false;
    for (int step = 0; step < 80 && !wrapped; ++step) {
        PressRealKey(Dialog(), VK_F3);
        const int to = Listed().CurrentRow();
        checkStep(walked.back(), to);
        groupsVisited.insert(GroupOf(to));
        wrapped = to < walked.back();
        walked.push_back(to);
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(static_cast<int>(groupsVisited.size()), form->listedGroups.GroupCount());
    // Shift+F3 retraces the steps, each to the first row of the group before.
    const int walkedCount = static_cast<int>(walked.size());
    ASSERT_GT(walkedCount, 8);
    for (int step = walkedCount - 1; step > walkedCount - 8; --step) {
        PressRealKey(Dialog(), VK_F3, true);
        ASSERT_EQ(Listed().CurrentRow(), walked[step - 1]) << step;
    }
    EXPECT_EQ(ListView_GetNextItem(form->GridTemp.Handle(), -1, LVNI_FOCUSED),
              Listed().CurrentRow());
}

TEST_F(FindDuplicatesTest, CtrlDoubleClickGathersTheWholeGroupAsDoubleClicksWould) {
    const std::string before = FileBytes(folder + L"\\varno.mdb");
    std::vector<std::wstring> listed;
    for (int row = 0; row < Listed().RowCount(); ++row) {
        listed.emplace_back(Listed().Text(row, 1));
    }
    const HWND grid = form->GridTemp.Handle();
    // One member gathered first keeps its place.
    DoubleClickAt(Dialog(), grid, RowPoint(form->GridTemp, Row(L"Perez Galdos, B.")));
    ASSERT_EQ(form->tbComunes.EntryCount(), 1);
    const int clicked = Row(L"Galdós, Benito Pérez");
    DoubleClickAt(Dialog(), grid, RowPoint(form->GridTemp, clicked), true);
    std::vector<std::wstring> expected{L"903"};
    for (const std::uint32_t member : form->listedGroups.Members(GroupOf(clicked))) {
        if (Listed().Text(static_cast<int>(member), 0) != L"903") {
            expected.emplace_back(Listed().Text(static_cast<int>(member), 0));
        }
    }
    ASSERT_EQ(expected.size(), 8u);
    auto gathered = [&] {
        std::vector<std::wstring> keys;
        for (int row = 0; row < form->tbComunes.RowCount(); ++row) {
            keys.emplace_back(form->tbComunes.Text(row, 0));
        }
        return keys;
    };
    EXPECT_EQ(gathered(), expected);
    EXPECT_TRUE(form->btnNext.Enabled());
    EXPECT_EQ(Listed().CurrentRow(), clicked);
    // Again: nothing twice.
    DoubleClickAt(Dialog(), grid, RowPoint(form->GridTemp, clicked), true);
    EXPECT_EQ(gathered(), expected);
    // A row in no group: only itself.
    const int alone = Row(L"Orwell, George");
    ASSERT_LT(GroupOf(alone), 0);
    DoubleClickAt(Dialog(), grid, RowPoint(form->GridTemp, alone), true);
    expected.emplace_back(L"2");
    EXPECT_EQ(gathered(), expected);
    // A wrong member goes with a double click in the list, as ever.
    DoubleClickAt(Dialog(), form->DBGrid1.Handle(), RowPoint(form->DBGrid1, 0));
    expected.erase(expected.begin());
    EXPECT_EQ(gathered(), expected);
    EXPECT_TRUE(boxes.empty());

    // Only reading: the listing as it was, the catalogue untouched.
    for (int row = 0; row < Listed().RowCount(); ++row) {
        ASSERT_EQ(Listed().Text(row, 1), listed[row]);
    }
    form.reset();
    EXPECT_EQ(FileBytes(folder + L"\\varno.mdb"), before);
}

} // namespace
