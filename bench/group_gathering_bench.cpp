// One Ctrl+double-click gathering a group of 10,000 likely duplicates, through the wizard window on
// a catalogue whose authors are all spellings of one name: the time the common-values list takes
// to gather them (at most 50 ms), and the time from the gesture to both grids drawn (at most
// 0.2 s).
//   group_gathering_bench FOLDER   (the folder of varno.mdb, opened with the SQLite driver)
#include "bench/judge.h"
#include "bench/wizard_window.h"
#include "unification/common_values_list.h"
#include "wizard/application.h"
#include "wizard/form_main.h"

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using bench::Pump;
using bench::SecondsSince;

constexpr int authors = 2;

// The listed rows of the first row's group, as the gesture hands them to the list.
std::vector<CommonValuesList::Entry> GroupOfFirstRow(TFormMain& form) {
    std::vector<CommonValuesList::Entry> values;
    const Listing& listing = form.catalogue.ListedRows();
    for (const std::uint32_t member : form.listedGroups.Members(form.listedGroups.GroupOf(0))) {
        const int row = static_cast<int>(member);
        values.push_back({std::wstring(listing.Text(row, 0)), std::wstring(listing.Text(row, 1))});
    }
    return values;
}

// The list alone, best of five.
double ListSeconds(const std::vector<CommonValuesList::Entry>& values) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        CommonValuesList list;
        list.OpenList();
        const auto start = std::chrono::steady_clock::now();
        list.Gather(values);
        best = std::min(best, SecondsSince(start));
    }
    return best;
}

// Ctrl held in the thread's own key state, as the grid reads it at the double click.
void HoldControl(bool down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "group_gathering_bench FOLDER\n");
        return 2;
    }
    const std::unique_ptr<TFormMain> window = bench::WizardOnTables(argv[1]);
    TFormMain& form = *window;
    form.ListaTablas.SetItemIndex(authors);
    form.ListaTablasDblClick();
    Pump();
    const std::vector<CommonValuesList::Entry> group = GroupOfFirstRow(form);
    std::printf("listed %d authors, the first row's group %zu\n",
                form.catalogue.ListedRows().RowCount(), group.size());
    bench::Judge("Gathering a group of 10,000: the list", ListSeconds(group) * 1000, "ms",
                 bench::Target::AtMost, 50);

    RECT row;
    ListView_GetItemRect(form.GridTemp.Handle(), 0, &row, LVIR_BOUNDS);
    const LPARAM where = MAKELPARAM(row.left + 40, (row.top + row.bottom) / 2);
    const HWND grid = form.GridTemp.Handle();
    HoldControl(true);
    const auto start = std::chrono::steady_clock::now();
    PostMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, where);
    PostMessageW(grid, WM_LBUTTONUP, MK_CONTROL, where);
    PostMessageW(grid, WM_LBUTTONDBLCLK, MK_LBUTTON | MK_CONTROL, where);
    PostMessageW(grid, WM_LBUTTONUP, MK_CONTROL, where);
    Pump();
    UpdateWindow(form.GridTemp.Handle());
    UpdateWindow(form.DBGrid1.Handle());
    const double drawn = SecondsSince(start);
    HoldControl(false);
    std::printf("gathered by one Ctrl+double-click: %d values\n", form.tbComunes.EntryCount());
    bench::Judge("Gathering a group of 10,000: to the grids drawn", drawn, "s",
                 bench::Target::AtMost, 0.2);
    if (form.tbComunes.EntryCount() != static_cast<int>(group.size())) {
        std::printf("the gesture gathered %d values of a group of %zu\n",
                    form.tbComunes.EntryCount(), group.size());
        return 1;
    }
    return bench::Verdict();
}
