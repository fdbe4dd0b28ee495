// Finding rows in a grid: type-to-find, the tint and tooltip of likely duplicates, F3, Space.
#include "wizard/data_grid_find.h"

#include "wizard/contrast.h"

#include "base/one_line.h"
#include "base/texts.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>

namespace {

// Rows of a group take some of this colour over what they would have: light amber on the
// info background, brown when selected, so that a selected row shows whether it is grouped.
constexpr COLORREF groupAccent = RGB(255, 140, 0);
constexpr int tintPercent = 40, selectedTintPercent = 60;
// Without the focus the selected row keeps a pale shade of the highlight: the system's own
// button face hardly differs from the info background.
constexpr int unfocusedSelectionPercent = 25;

// A background moved away from the text's lightness until the text reads well on it, whatever
// colours the system has.
COLORREF Readable(COLORREF back, COLORREF text) {
    const COLORREF away = Luminance(text) > 0.5 ? RGB(0, 0, 0) : RGB(255, 255, 255);
    for (int step = 0; step < 10 && Contrast(back, text) < 4.5; ++step) {
        back = Blend(back, away, 20);
    }
    return back;
}

constexpr std::size_t tipMembers = 5;
constexpr std::size_t tipValueLength = 100;

// A value as one line of a tooltip, cut when long.
std::wstring TipLine(std::wstring_view value) {
    std::wstring line = OneLine(value.substr(0, tipValueLength));
    if (value.size() > tipValueLength) {
        line += L"\u2026";
    }
    return line;
}

constexpr UINT_PTR findingId = 1;
constexpr UINT_PTR tipToolId = 1;

} // namespace

void GridFinding::Start(HWND grid) {
    grid_ = grid;
    SetWindowSubclass(grid_, &GridFinding::FindingProc, findingId,
                      reinterpret_cast<DWORD_PTR>(this));
}

// Made as the mouse first rests on a grouped row: most grids never show a tip.
HWND GridFinding::Tip() {
    if (tip_ == nullptr) {
        tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, grid_, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        // Lines break at CR LF only within this width.
        SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 480);
    }
    return tip_;
}

void GridFinding::SetDuplicates(const DuplicateGroups& groups, const FoldedTexts& folded) {
    groups_ = &groups;
    folded_ = &folded;
}

const DuplicateGroups* GridFinding::Groups() const {
    const DataSet* rows = rows_();
    if (groups_ == nullptr || rows == nullptr || !groups_->Covers(*rows)) {
        return nullptr;
    }
    return groups_;
}

LRESULT CALLBACK GridFinding::FindingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR self) {
    auto& grid = *reinterpret_cast<GridFinding*>(self);
    switch (message) {
    case WM_CHAR:
        // Every printable character is ours: the list view's own search would jump to row 0.
        if (wParam >= L' ' && grid.rows_() != nullptr) {
            grid.TypeToFind(static_cast<wchar_t>(wParam));
            return 0;
        }
        break;
    case WM_KEYDOWN:
        if (wParam == VK_F3 && grid.MoveToOtherGroup(GetKeyState(VK_SHIFT) < 0)) {
            return 0;
        }
        // Not the list view's own Space, which with Ctrl takes the selection off the row.
        if (wParam == VK_SPACE && grid.rows_() != nullptr) {
            grid.PressSpace();
            return 0;
        }
        break;
    case WM_VSCROLL:
    case WM_HSCROLL:
        // The rows move under the mouse: the tip waits for it to move again.
        grid.DropTip();
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, &GridFinding::FindingProc, findingId);
        break;
    default:
        if (message == WM_MOUSEWHEEL) {
            grid.DropTip();
        } else if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
            grid.TrackTip(message, wParam, lParam);
        }
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

void GridFinding::TypeToFind(wchar_t typed) {
    const std::string_view text = typed_.Type(typed, static_cast<std::uint32_t>(GetMessageTime()));
    if (text.empty()) {
        return;
    }
    DataSet& data = *rows_();
    const int from = std::max(data.CurrentRow(), 0);
    const int row = Groups() != nullptr && folded_->Covers(data)
                        ? folded_->FindPrefix(text, from)
                        : FindFoldedPrefix(data, data.ColumnCount() - 1, text, from);
    // Nothing found: the current row stays.
    if (row >= 0) {
        data.SetCurrentRow(row);
    }
}

void GridFinding::PressSpace() {
    if (!typed_.Typing(static_cast<std::uint32_t>(GetMessageTime()))) {
        act_(GetKeyState(VK_CONTROL) < 0);
    }
}

bool GridFinding::MoveToOtherGroup(bool backwards) {
    const DuplicateGroups* groups = Groups();
    if (groups == nullptr) {
        return false;
    }
    DataSet& data = *rows_();
    const int row = groups->NextOtherGroup(data.CurrentRow(), backwards);
    if (row >= 0) {
        data.SetCurrentRow(row);
    }
    return true;
}

// One tool at a time, over the marked spaces or the grouped row under the mouse; a new place is a
// new tool, so that its tip comes after the usual delay.
void GridFinding::TrackTip(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEMOVE) {
        ShowTipAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    }
    if (tip_ == nullptr) {
        return;
    }
    MSG relayed{grid_, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
    SendMessageW(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void GridFinding::ShowTipAt(POINT point) {
    LVHITTESTINFO hit{};
    hit.pt = point;
    const int row = rows_() != nullptr ? ListView_SubItemHitTest(grid_, &hit) : -1;
    const std::optional<MarkTip> mark = row >= 0 ? markAt_(row, point) : std::nullopt;
    const bool onUses = !mark && row >= 0 && usesColumn_ >= 0 && hit.iSubItem == usesColumn_;
    const DuplicateGroups* groups = Groups();
    const bool grouped = row >= 0 && groups != nullptr && groups->GroupOf(row) >= 0;
    const int tipRow = mark || onUses || grouped ? row : -1;
    const std::size_t tipMark = mark ? mark->start : noMark;
    if (tipRow == tipRow_ && tipMark == tipMark_ && onUses == tipOnUses_) {
        return;
    }
    DropTip();
    tipRow_ = tipRow;
    tipMark_ = tipMark;
    tipOnUses_ = onUses;
    if (tipRow < 0) {
        return;
    }
    TOOLINFOW tool = Tool();
    if (mark) {
        tool.rect = mark->area;
        tipText_ = mark->text;
    } else if (onUses) {
        ListView_GetSubItemRect(grid_, tipRow, usesColumn_, LVIR_BOUNDS, &tool.rect);
        tipText_ = LoadText(IDS_USES_TIP);
    } else {
        ListView_GetItemRect(grid_, tipRow, &tool.rect, LVIR_BOUNDS);
        GroupTipText();
    }
    tool.lpszText = const_cast<wchar_t*>(tipText_.c_str());
    SendMessageW(Tip(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

TOOLINFOW GridFinding::Tool() const {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = grid_;
    tool.uId = tipToolId;
    return tool;
}

void GridFinding::DropTip() {
    if (tipRow_ >= 0) {
        TOOLINFOW tool = Tool();
        SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        tipRow_ = -1;
        tipMark_ = noMark;
        tipOnUses_ = false;
    }
}

// The other members of the hovered row's group, the first few and how many more.
void GridFinding::GroupTipText() {
    const DataSet& data = *rows_();
    const int column = data.ColumnCount() - 1;
    tipText_ = LoadText(IDS_DUPLICATES_TIP);
    const auto members = groups_->Members(groups_->GroupOf(tipRow_));
    const std::size_t others = members.size() - 1;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < members.size() && shown < tipMembers; ++i) {
        const int member = static_cast<int>(members[i]);
        if (member != tipRow_) {
            tipText_ += L"\r\n" + TipLine(data.Text(member, column));
            ++shown;
        }
    }
    if (others > shown) {
        tipText_ += L"\r\n" + LoadText(IDS_DUPLICATES_MORE, {std::to_wstring(others - shown)});
    }
}

GridFinding::RowColours GridFinding::ColoursOf(int row) const {
    const bool selected = ListView_GetItemState(grid_, row, LVIS_SELECTED) & LVIS_SELECTED;
    const bool focused = GetFocus() == grid_;
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    RowColours colours{GetSysColor(COLOR_INFOBK), GetSysColor(COLOR_INFOTEXT)};
    if (selected && focused) {
        colours = {highlight, GetSysColor(COLOR_HIGHLIGHTTEXT)};
    } else if (selected) {
        colours.back = Blend(colours.back, highlight, unfocusedSelectionPercent);
    }
    const DuplicateGroups* groups = Groups();
    if (groups != nullptr && groups->GroupOf(row) >= 0) {
        colours.back =
            Blend(colours.back, groupAccent, selected ? selectedTintPercent : tintPercent);
    }
    colours.back = Readable(colours.back, colours.text);
    return colours;
}

LRESULT GridFinding::ApplyRowColours(NMLVCUSTOMDRAW& draw, const RowColours& colours) {
    draw.clrTextBk = colours.back;
    draw.clrText = colours.text;
    // The list view draws its own selection colours over a selected row unless told otherwise.
    draw.nmcd.uItemState &= ~CDIS_SELECTED;
    return CDRF_NEWFONT;
}
