// The grid: a virtual list view over a data set, its columns sized to the widest value, the
// current row's indicator, and values drawn whole.
#include "wizard/data_grid.h"

#include "wizard/blank_marks.h"
#include "wizard/contrast.h"

#include "base/texts.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <utility>

namespace {

constexpr int indicatorWidth = 12;
constexpr int keyWidth = 64;
constexpr int usesWidth = 72;
// Room on each side of a value within its cell.
constexpr int textMargin = 4;

struct FontSelection {
    explicit FontSelection(HWND window) : window(window), dc(GetDC(window)) {
        old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    }
    ~FontSelection() {
        SelectObject(dc, old);
        ReleaseDC(window, dc);
    }
    FontSelection(const FontSelection&) = delete;
    FontSelection& operator=(const FontSelection&) = delete;
    HWND window;
    HDC dc;
    HGDIOBJ old;
};

// The marks of spaces: faint, a little darker than the grid lines.
COLORREF MarkColour(const GridFinding::RowColours& colours) {
    return Blend(colours.back, colours.text, 35);
}

// A note about a value, in grey: readable, but not taken for the value itself.
COLORREF NoteColour(const GridFinding::RowColours& colours) {
    return Blend(colours.text, colours.back, 45);
}

// A faint dot in the middle of each marked space of a run that the primary font draws from x.
void DrawSpaceMarks(HDC dc, std::wstring_view part, std::size_t partStart,
                    const std::vector<BlankRun>& marked, int x, int middle, COLORREF colour) {
    const std::size_t partEnd = partStart + part.size();
    std::vector<int> ends;
    for (const BlankRun& run : marked) {
        const std::size_t from = std::max(run.start, partStart);
        const std::size_t to = std::min(run.start + run.length, partEnd);
        if (from >= to) {
            continue;
        }
        if (ends.empty()) {
            ends.resize(part.size());
            int fit = 0;
            SIZE size{};
            GetTextExtentExPointW(dc, part.data(), static_cast<int>(part.size()), INT_MAX, &fit,
                                  ends.data(), &size);
        }
        const HBRUSH brush = CreateSolidBrush(colour);
        for (std::size_t i = from - partStart; i < to - partStart; ++i) {
            const int centre = x + ((i > 0 ? ends[i - 1] : 0) + ends[i]) / 2;
            const RECT dot{centre - 1, middle - 1, centre + 1, middle + 1};
            FillRect(dc, &dot, brush);
        }
        DeleteObject(brush);
    }
}

// Draws a text from the left of its cell on, only the part within the clipping area: a value may
// be a million characters long. No character is narrower than a pixel, so as many characters as
// the shown pixels fill them. Each run in its font, on the primary font's baseline; the spaces a
// reader would not see marked in markColour.
void DrawVisiblePart(HDC dc, FontChain& fonts, TextRuler& ruler, std::wstring_view text,
                     const RECT& cell, COLORREF markColour) {
    RECT clip;
    GetClipBox(dc, &clip);
    IntersectRect(&clip, &clip, &cell);
    if (IsRectEmpty(&clip)) {
        return;
    }
    const int left = cell.left + textMargin;
    const TextRuler::Position first = clip.left > left
                                          ? ruler.After(dc, fonts, text, clip.left - left)
                                          : TextRuler::Position{0, 0};
    int x = left + first.offset;
    const std::wstring_view shown = text.substr(first.character, clip.right - x + 1);
    const std::vector<BlankRun> marked =
        MarkedBlanks(text, first.character, first.character + shown.size());
    SelectObject(dc, fonts.Primary());
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    const int baseline = (cell.top + cell.bottom - metrics.tmHeight) / 2 + metrics.tmAscent;
    // Where a middle dot sits: half way up the small letters.
    const int middle = baseline - metrics.tmAscent / 3;
    SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    fonts.ForEachRun(dc, shown, [&](const FontChain::Run& run) {
        SelectObject(dc, run.font);
        const std::wstring_view part = shown.substr(run.start, run.length);
        ExtTextOutW(dc, x, baseline, ETO_CLIPPED, &cell, part.data(),
                    static_cast<UINT>(part.size()), nullptr);
        if (!marked.empty()) {
            DrawSpaceMarks(dc, part, first.character + run.start, marked, x, middle, markColour);
        }
        if (run.start + run.length == shown.size()) {
            return false; // the last run: nothing to place after it
        }
        SIZE size{};
        GetTextExtentPoint32W(dc, part.data(), static_cast<int>(part.size()), &size);
        x += size.cx - fonts.RoomAfter(dc, shown, run);
        return x < clip.right;
    });
}

// The triangle that marks the current row, as the indicator column draws it.
void DrawIndicator(HDC dc, const RECT& cell) {
    const int middle = (cell.top + cell.bottom) / 2;
    const int left = cell.left + 3;
    const POINT triangle[] = {{left, middle - 4}, {left + 4, middle}, {left, middle + 4}};
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Polygon(dc, triangle, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

} // namespace

// Lines between the cells, over the list view's own, which are drawn in the button-face colour
// and hardly show on the info background.
void DataGrid::DrawGridLines(HDC dc) const {
    RECT client;
    GetClientRect(Handle(), &client);
    const HPEN pen =
        CreatePen(PS_SOLID, 1, LineColour(GetSysColor(COLOR_INFOBK), GetSysColor(COLOR_INFOTEXT)));
    const HGDIOBJ old = SelectObject(dc, pen);
    const int top = ListView_GetTopIndex(Handle());
    RECT row;
    if (ListView_GetItemRect(Handle(), top, &row, LVIR_BOUNDS)) {
        for (int y = row.bottom - 1; y < client.bottom; y += row.bottom - row.top) {
            MoveToEx(dc, client.left, y, nullptr);
            LineTo(dc, client.right, y);
        }
        const int columns = source_->Data().ColumnCount() + (usesText_ ? 1 : 0);
        for (int column = 1; column <= columns; ++column) {
            RECT cell;
            ListView_GetSubItemRect(Handle(), top, column, LVIR_BOUNDS, &cell);
            MoveToEx(dc, cell.left, client.top, nullptr);
            LineTo(dc, cell.left, client.bottom);
        }
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

DataSource::DataSource(DataSet& data) : data_(data) {
    data_.SetObserver([this] {
        for (DataGrid* grid : grids_) {
            grid->Refresh();
        }
    });
}

void DataSource::Attach(DataGrid& grid) {
    grids_.push_back(&grid);
}

const wchar_t* DataGrid::ClassName() const {
    return WC_LISTVIEWW;
}

DWORD DataGrid::Style(ControlOption) const {
    return LVS_REPORT | LVS_OWNERDATA | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
}

void DataGrid::Created(const Placement&) {
    ListView_SetExtendedListViewStyle(Handle(), LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES |
                                                    LVS_EX_DOUBLEBUFFER);
    const COLORREF background = GetSysColor(COLOR_INFOBK);
    ListView_SetBkColor(Handle(), background);
    ListView_SetTextBkColor(Handle(), background);
    ListView_SetTextColor(Handle(), GetSysColor(COLOR_INFOTEXT));
    finding_.Start(Handle());
}

FontChain& DataGrid::Fonts() const {
    if (fonts_ == nullptr) {
        fonts_ = std::make_unique<FontChain>(
            reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
    }
    return *fonts_;
}

void DataGrid::SetDataSource(DataSource& source) {
    source_ = &source;
    source.Attach(*this);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = indicatorWidth;
    ListView_InsertColumn(Handle(), 0, &column);
    const int columns = source.Data().ColumnCount();
    for (int i = 0; i < columns; ++i) {
        // The value column comes with its width: setting it afterwards would lay the grid out
        // again.
        column.cx = i + 1 < columns ? keyWidth : ValueWidth();
        ListView_InsertColumn(Handle(), i + 1, &column);
    }
    valueWidth_ = column.cx;
    if (usesText_) {
        column.cx = usesWidth;
        ListView_InsertColumn(Handle(), columns + 1, &column);
        // Shown before the value, after the key: however wide a value, the uses stay in view.
        std::vector<int> order(columns + 2);
        std::iota(order.begin(), order.end(), 0);
        std::rotate(order.begin() + columns, order.begin() + columns + 1, order.end());
        ListView_SetColumnOrderArray(Handle(), static_cast<int>(order.size()), order.data());
        finding_.SetUsesColumn(columns + 1);
    }
    // The list view is empty as it is made: a count of none changes nothing.
    if (source.Data().RowCount() == 0) {
        shownRows_ = 0;
    }
    Refresh();
}

void DataGrid::Refresh() {
    // A move of the current row leaves the rows as they are: no need to measure them again. Texts
    // of another length, as a mark moved onto a longer value, are measured as new rows are.
    const DataSet& data = source_->Data();
    const bool newRows = data.RowCount() != shownRows_ || data.LongestValue() != shownLongest_;
    if (held_) {
        heldRowsChanged_ = heldRowsChanged_ || newRows;
        return;
    }
    Show(newRows);
}

void DataGrid::Show(bool newRows, bool evenOutOfView) {
    const DataSet& data = source_->Data();
    refreshing_ = true;
    if (newRows) {
        shownRows_ = data.RowCount();
        shownLongest_ = data.LongestValue();
        ruler_.Forget();
        // New rows: a tip shown over the old ones names what is no longer there.
        finding_.DropTip();
        ListView_SetItemCountEx(Handle(), shownRows_, LVSICF_NOSCROLL);
        sizePending_ = true;
    }
    FitColumnsIfPending(evenOutOfView);
    ShowCurrentRow();
    refreshing_ = false;
    InvalidateRect(Handle(), nullptr, TRUE);
}

DataGrid::Held::Held(DataGrid& grid) : grid_(grid) {
    grid_.held_ = true;
}

DataGrid::Held::~Held() {
    grid_.held_ = false;
    grid_.Show(std::exchange(grid_.heldRowsChanged_, false), true);
}

int DataGrid::ValueWidth() const {
    RECT area;
    GetClientRect(Handle(), &area);
    const int room = area.right - indicatorWidth - keyWidth * (source_->Data().ColumnCount() - 1) -
                     (usesText_ ? usesWidth : 0);
    return std::max(room, NeededValueWidth(room));
}

void DataGrid::FitColumns() {
    const DataSet& data = source_->Data();
    const int width = ValueWidth();
    if (width != valueWidth_) {
        valueWidth_ = width;
        // Not LVM_SETCOLUMNWIDTH: it carries the width in 16 bits, and a value may be wider.
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        column.cx = width;
        ListView_SetColumn(Handle(), data.ColumnCount(), &column);
    }
}

// A grid on a page not shown is sized when it is drawn or refreshed in view: the gathered values'
// grid of page Unica changes with every gathering on page Todas. A held grid is sized as it ends
// wherever it is: it is about to be shown, and sized out of view its scroll bars are not drawn
// at each change.
void DataGrid::FitColumnsIfPending(bool evenOutOfView) {
    if (sizePending_ && (evenOutOfView || IsWindowVisible(Handle()))) {
        sizePending_ = false;
        FitColumns();
    }
}

int DataGrid::NeededValueWidth(int room) const {
    const DataSet& data = source_->Data();
    // Nothing to measure, as when the grid is made: its fonts need not be realised yet.
    if (data.LongestValue() == 0) {
        return 0;
    }
    const FontSelection font(Handle());
    // No text is wider than its length in the fonts' widest character: the shorter ones fit.
    const std::size_t fitting = static_cast<std::size_t>(std::max(room - 2 * textMargin, 0)) /
                                Fonts().MaxCharWidth(font.dc);
    if (data.LongestValue() <= fitting) {
        return 0;
    }
    return WidestText(font.dc, Fonts(), data.TextsLongerThan(data.ColumnCount() - 1, fitting)) +
           2 * textMargin;
}

void DataGrid::ShowNoChoice() {
    noChoice_ = true;
    ShowCurrentRow();
    InvalidateRect(Handle(), nullptr, TRUE);
}

void DataGrid::ShowCurrentRow() {
    const int current = source_->Data().CurrentRow();
    if (current < 0 || noChoice_) {
        ListView_SetItemState(Handle(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        return;
    }
    // One selection at a time: selecting the current row deselects the one before.
    ListView_SetItemState(Handle(), current, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(Handle(), current, FALSE);
}

LRESULT DataGrid::Notify(const NMHDR& header) {
    if (source_ == nullptr) {
        return 0;
    }
    DataSet& data = source_->Data();
    switch (header.code) {
    case LVN_GETDISPINFOW: {
        auto& item = reinterpret_cast<NMLVDISPINFOW&>(const_cast<NMHDR&>(header)).item;
        if ((item.mask & LVIF_TEXT) && item.cchTextMax > 0) {
            const std::wstring uses =
                item.iSubItem == data.ColumnCount() + 1 ? UsesOf(item.iItem) : std::wstring();
            const std::wstring_view text = item.iSubItem == 0 ? std::wstring_view()
                                           : item.iSubItem > data.ColumnCount()
                                               ? std::wstring_view(uses)
                                               : data.Text(item.iItem, item.iSubItem - 1);
            const std::size_t length = std::min<std::size_t>(text.size(), item.cchTextMax - 1);
            std::copy_n(text.data(), length, item.pszText);
            item.pszText[length] = L'\0';
        }
        return 0;
    }
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        if (!refreshing_ && change.iItem >= 0 && (change.uNewState & LVIS_FOCUSED)) {
            noChoice_ = false;
            data.SetCurrentRow(change.iItem);
        }
        return 0;
    }
    case NM_DBLCLK:
        ActOnCurrentRow(GetKeyState(VK_CONTROL) < 0);
        return 0;
    case NM_CUSTOMDRAW:
        return CustomDraw(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
    case LVN_ODFINDITEMW:
        // Typing is found at WM_CHAR, folded; the list view's own search finds nothing.
        return -1;
    default:
        return 0;
    }
}

// The rows in view and a page either side; a row asked for away from the view (a tip, a test)
// with a page either side of it alone.
std::wstring DataGrid::UsesOf(int row) const {
    if (countUses_) {
        const int page = std::max(ListView_GetCountPerPage(Handle()), 1);
        const int top = ListView_GetTopIndex(Handle());
        const bool nearView = row >= top - page && row < top + 2 * page;
        const int first = nearView ? top - page : row - page;
        const int last = nearView ? top + 2 * page : row + page;
        countUses_(std::max(first, 0), std::min(last, source_->Data().RowCount() - 1));
    }
    return usesText_(row);
}

void DataGrid::ActOnCurrentRow(bool control) {
    if (!TakesInput()) {
        return;
    }
    if (OnCtrlDblClick && control) {
        OnCtrlDblClick();
        // A click with Ctrl may have taken the selection off the current row.
        Refresh();
        return;
    }
    if (OnDblClick) {
        OnDblClick();
    }
}

LRESULT DataGrid::CustomDraw(const NMLVCUSTOMDRAW& draw) {
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        FitColumnsIfPending();
        return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    case CDDS_POSTPAINT:
        DrawGridLines(draw.nmcd.hdc);
        return CDRF_DODEFAULT;
    case CDDS_ITEMPREPAINT:
        // Each cell of the row in the same colours, found once.
        drawnRow_ = finding_.ColoursOf(static_cast<int>(draw.nmcd.dwItemSpec));
        return CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT |
               GridFinding::ApplyRowColours(const_cast<NMLVCUSTOMDRAW&>(draw), drawnRow_);
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        if (draw.iSubItem == source_->Data().ColumnCount()) {
            DrawValue(draw, drawnRow_);
            return CDRF_SKIPDEFAULT;
        }
        return GridFinding::ApplyRowColours(const_cast<NMLVCUSTOMDRAW&>(draw), drawnRow_);
    case CDDS_ITEMPOSTPAINT:
        if (!noChoice_ && static_cast<int>(draw.nmcd.dwItemSpec) == source_->Data().CurrentRow()) {
            RECT cell;
            ListView_GetSubItemRect(Handle(), static_cast<int>(draw.nmcd.dwItemSpec), 0,
                                    LVIR_BOUNDS, &cell);
            cell.right = cell.left + indicatorWidth;
            DrawIndicator(draw.nmcd.hdc, cell);
        }
        return CDRF_DODEFAULT;
    default:
        return CDRF_DODEFAULT;
    }
}

void DataGrid::DrawValue(const NMLVCUSTOMDRAW& draw, const GridFinding::RowColours& colours) const {
    const int row = static_cast<int>(draw.nmcd.dwItemSpec);
    RECT cell;
    ListView_GetSubItemRect(Handle(), row, draw.iSubItem, LVIR_BOUNDS, &cell);
    const HDC dc = draw.nmcd.hdc;
    const int saved = SaveDC(dc);
    SetBkColor(dc, colours.back);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &cell, nullptr, 0, nullptr);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colours.text);
    const std::wstring_view value = source_->Data().Text(row, draw.iSubItem - 1);
    DrawVisiblePart(dc, Fonts(), ruler_, value, cell, MarkColour(colours));
    if (IsBlankValue(value)) {
        DrawEmptyNote(dc, value, cell, colours);
    }
    RestoreDC(dc, saved);
}

std::optional<GridFinding::MarkTip> DataGrid::MarkAt(int row, POINT point) const {
    const DataSet& data = source_->Data();
    RECT cell;
    ListView_GetSubItemRect(Handle(), row, data.ColumnCount(), LVIR_BOUNDS, &cell);
    const int left = cell.left + textMargin;
    if (!PtInRect(&cell, point) || point.x < left) {
        return std::nullopt;
    }
    const std::wstring_view text = data.Text(row, data.ColumnCount() - 1);
    const FontSelection font(Handle());
    const TextRuler::Position hovered = ruler_.After(font.dc, Fonts(), text, point.x - left);
    const std::vector<BlankRun> marked =
        MarkedBlanks(text, hovered.character, hovered.character + 1);
    // The runs found may end before the hovered character.
    const auto hit = std::ranges::find_if(marked, [&](const BlankRun& run) {
        return run.start <= hovered.character && hovered.character < run.start + run.length;
    });
    if (hit == marked.end()) {
        return std::nullopt;
    }
    // The run's ends around the hovered space; spaces are drawn in the primary font alone.
    const BlankRun& run = *hit;
    const auto width = [&](std::size_t from, std::size_t to) {
        return TextWidth(font.dc, Fonts(), text.substr(from, to - from));
    };
    RECT area{left + hovered.offset - width(run.start, hovered.character), cell.top,
              left + hovered.offset + width(hovered.character, run.start + run.length),
              cell.bottom};
    IntersectRect(&area, &area, &cell);
    return GridFinding::MarkTip{area, BlankRunText(run), run.start};
}

// "(vacío)" in grey after the value's spaces, if any: a row that would look empty.
void DataGrid::DrawEmptyNote(HDC dc, std::wstring_view value, const RECT& cell,
                             const GridFinding::RowColours& colours) const {
    // A value of only spaces: a space's width after them. Past a thousand the note is out of
    // view anyway.
    const std::wstring_view blanks = value.substr(0, std::min<std::size_t>(value.size(), 1000));
    const int gap = value.empty() ? 0 : TextWidth(dc, Fonts(), L" ");
    const RECT after{cell.left + TextWidth(dc, Fonts(), blanks) + gap, cell.top, cell.right,
                     cell.bottom};
    SetTextColor(dc, NoteColour(colours));
    DrawVisiblePart(dc, Fonts(), ruler_, LoadText(IDS_EMPTY_VALUE), after, colours.back);
}
