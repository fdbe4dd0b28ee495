// The list of short rows with headings: the system's list view, its choice and ticks raised as
// events only when the user makes them.
#include "wizard/report_list.h"

#include <commctrl.h>
#include <windowsx.h>

namespace {

constexpr UINT_PTR tickingId = 1;

// The program's own change, during which the list's notifications are not the user's.
class Filling {
public:
    explicit Filling(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Filling() { flag_ = was_; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

private:
    bool& flag_;
    bool was_;
};

} // namespace

const wchar_t* ReportList::ClassName() const {
    return WC_LISTVIEWW;
}

DWORD ReportList::Style(ControlOption) const {
    return LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
}

void ReportList::Created(const Placement&) {
    DWORD styles = LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER;
    if (ticks_ == Ticks::Shown) {
        styles |= LVS_EX_CHECKBOXES;
        SetWindowSubclass(Handle(), &ReportList::TickingProc, tickingId,
                          reinterpret_cast<DWORD_PTR>(this));
    }
    ListView_SetExtendedListViewStyle(Handle(), styles);
}

LRESULT CALLBACK ReportList::TickingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR self) {
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            reinterpret_cast<ReportList*>(self)->TurnCurrentTick();
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L' ') {
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
        // A click on a tick takes the focus and makes its row the current one too, so that
        // Space goes on from there.
        SetFocus(window);
        reinterpret_cast<ReportList*>(self)->ChooseRowAt(
            {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, &ReportList::TickingProc, tickingId);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

void ReportList::ChooseRowAt(POINT point) {
    LVHITTESTINFO hit{};
    hit.pt = point;
    if (ListView_HitTest(Handle(), &hit) >= 0) {
        Choose(hit.iItem);
    }
}

// The user's own turn of a tick: raised as a click on it is.
void ReportList::TurnCurrentTick() {
    int row = ListView_GetNextItem(Handle(), -1, LVNI_FOCUSED);
    if (row < 0) {
        row = Chosen();
    }
    if (row >= 0) {
        ListView_SetCheckState(Handle(), row, Ticked(row) ? FALSE : TRUE);
    }
}

void ReportList::SetHeadings(const std::vector<Heading>& headings) {
    for (std::size_t i = 0; i < headings.size(); ++i) {
        std::wstring text = headings[i].text;
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = text.data();
        column.cx = headings[i].width;
        column.iSubItem = static_cast<int>(i);
        SendMessageW(Handle(), LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
}

void ReportList::SetRows(const std::vector<std::vector<std::wstring>>& rows) {
    const Filling filling(filling_);
    ListView_DeleteAllItems(Handle());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            std::wstring text = rows[row][column];
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(row);
            item.iSubItem = static_cast<int>(column);
            item.pszText = text.data();
            SendMessageW(Handle(), column == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, row,
                         reinterpret_cast<LPARAM>(&item));
        }
        if (ticks_ == Ticks::Shown) {
            ListView_SetCheckState(Handle(), static_cast<int>(row), TRUE);
        }
    }
    // Space turns the tick of the current row: there is one as soon as there are rows.
    if (ticks_ == Ticks::Shown && !rows.empty()) {
        ListView_SetItemState(Handle(), 0, LVIS_FOCUSED, LVIS_FOCUSED);
    }
}

int ReportList::RowCount() const {
    return ListView_GetItemCount(Handle());
}

std::wstring ReportList::Text(int row, int column) const {
    // The list view says how much it copied, never how long the text is: a buffer that it
    // fills to its last place may have cut the text.
    std::wstring text(256, L'\0');
    for (;;) {
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        const auto copied = static_cast<std::size_t>(
            SendMessageW(Handle(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item)));
        if (copied + 1 < text.size()) {
            text.resize(copied);
            return text;
        }
        text.resize(text.size() * 2);
    }
}

void ReportList::SetText(int row, int column, std::wstring_view text) {
    std::wstring copy(text);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = copy.data();
    SendMessageW(Handle(), LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

int ReportList::Chosen() const {
    return ListView_GetNextItem(Handle(), -1, LVNI_SELECTED);
}

void ReportList::Choose(int row) {
    const Filling filling(filling_);
    ListView_SetItemState(Handle(), row, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(Handle(), row, FALSE);
}

bool ReportList::Ticked(int row) const {
    return ListView_GetCheckState(Handle(), row) != 0;
}

// A row chosen or no longer chosen, or a tick turned, by the user.
LRESULT ReportList::Notify(const NMHDR& header) {
    if (header.code != LVN_ITEMCHANGED || filling_) {
        return 0;
    }
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if ((change.uChanged & LVIF_STATE) == 0 || change.iItem < 0) {
        return 0;
    }
    const UINT changed = change.uNewState ^ change.uOldState;
    if ((changed & LVIS_STATEIMAGEMASK) != 0 && (change.uOldState & LVIS_STATEIMAGEMASK) != 0) {
        if (OnTick) {
            OnTick();
        }
    } else if ((changed & LVIS_SELECTED) != 0) {
        if (OnChoose) {
            OnChoose();
        }
    }
    return 0;
}
