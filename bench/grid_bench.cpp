// Times the grid over a listing of 1,000,000 generated values of 10 to 80 letters and spaces:
// sizing the value column to its widest text; then the same with one of them 1,000,000 characters
// long: sizing, and drawing the rows at the start and scrolled to
// the long value's end. Prints the times, each judged against its target (sizing at most 0.2 s,
// every drawing at most 0.016 s).
#include "bench/judge.h"
#include "catalogue/listing.h"
#include "wizard/controls.h"
#include "wizard/data_grid.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr int rows = 1000000;
constexpr int longRow = rows / 2;

double BestSeconds(const std::function<void()>& work) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Values of 10 to 80 letters and spaces; with the long one, one of 1,000,000 characters at
// longRow.
void Fill(Listing& listing, bool withLong) {
    listing.Clear();
    const std::wstring letters = L"abcdefghijklmnopqrstuvwxyz ";
    std::wstring value;
    for (int row = 0; row < rows; ++row) {
        value.assign(10 + row % 71, L'\0');
        for (std::size_t i = 0; i < value.size(); ++i) {
            value[i] = letters[(row + i * 7) % letters.size()];
        }
        listing.Append(std::to_wstring(row),
                       withLong && row == longRow ? std::wstring(1000000, L'm') : value);
    }
    listing.Seal();
}

} // namespace

int main() {
    InitCommonControls();
    RegisterControlClasses(GetModuleHandleW(nullptr), nullptr, nullptr);
    Panel panel;
    panel.Create(nullptr, {0, 0, 445, 299, L""});
    {
        // Ordinary values alone: no long one to stop the measuring early.
        Listing ordinary;
        Fill(ordinary, false);
        DataSource plain(ordinary);
        const double fitPlain = BestSeconds([&] {
            DataGrid sized;
            sized.Create(&panel, {24, 36, 401, 113, L""});
            sized.SetDataSource(plain);
        });
        std::printf("size the value column, ordinary values  %.3f s\n", fitPlain);
        bench::Judge("grid of 1,000,000 ordinary rows: size the value column", fitPlain, "s",
                     bench::Target::AtMost, 0.2);
    }
    Listing listing;
    Fill(listing, true);
    DataSource source(listing);

    // A grid attached to the listing sizes its value column at once.
    DataGrid grid;
    const double fit = BestSeconds([&] {
        DataGrid sized;
        sized.Create(&panel, {24, 36, 401, 113, L""});
        sized.SetDataSource(source);
    });
    std::printf("size the value column        %.3f s\n", fit);
    bench::Judge("grid of 1,000,000 rows: size the value column", fit, "s", bench::Target::AtMost,
                 0.2);
    grid.Create(&panel, {24, 36, 401, 113, L""});
    grid.SetDataSource(source);
    std::printf("value column                 %d px\n", ListView_GetColumnWidth(grid.Handle(), 2));

    ListView_EnsureVisible(grid.Handle(), longRow, FALSE);
    RECT client;
    GetClientRect(grid.Handle(), &client);
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const auto draw = [&] {
        SendMessageW(grid.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                     PRF_CLIENT | PRF_ERASEBKGND);
    };
    const double drawStart = BestSeconds(draw);
    std::printf("draw the rows at the start   %.3f s\n", drawStart);
    bench::Judge("grid: draw the rows at the start", drawStart, "s", bench::Target::AtMost, 0.016);
    ListView_Scroll(grid.Handle(), ListView_GetColumnWidth(grid.Handle(), 2), 0);
    const auto start = std::chrono::steady_clock::now();
    draw();
    const double drawFirst =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("draw the long row at its end %.3f s the first time\n", drawFirst);
    bench::Judge("grid: draw the long row at its end, first time", drawFirst, "s",
                 bench::Target::AtMost, 0.016);
    const double drawAgain = BestSeconds(draw);
    std::printf("draw the long row at its end %.3f s afterwards\n", drawAgain);
    bench::Judge("grid: draw the long row at its end, afterwards", drawAgain, "s",
                 bench::Target::AtMost, 0.016);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bench::Verdict();
}
