// The whole load of the author table through the wizard window, on a generated catalogue: from
// the double click on Autores to both grids of page Todas drawn, against RunListing alone in the
// same run (at most 1.3 times it), and the arrival at page Unica with two values gathered, to its
// grid drawn (at most 50 ms). Also prints how many authors would load within 2 s at that pace.
//   whole_load_bench FOLDER   (the folder of varno.mdb, opened with the SQLite driver)
#include "bench/judge.h"
#include "bench/wizard_window.h"
#include "catalogue/aux_tables.h"
#include "wizard/application.h"
#include "wizard/form_main.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using bench::Pump;
using bench::SecondsSince;

bool InView(const Control& control) {
    return IsWindowVisible(control.Handle()) != FALSE;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "whole_load_bench FOLDER\n");
        return 2;
    }
    const std::unique_ptr<TFormMain> window = bench::WizardOnTables(argv[1]);
    TFormMain& form = *window;
    form.ListaTablas.SetItemIndex(TableIndex::Autores);
    Pump();
    // By turns, best of three each, from page Tablas: the listing alone, its grids hidden, then
    // the whole load, and Back to Tablas again.
    double alone = 1e9, whole = 1e9;
    for (int round = 0; round < 3; ++round) {
        if (round > 0) {
            form.btnBackClick();
            Pump();
        }
        auto start = std::chrono::steady_clock::now();
        form.catalogue.RunListing(AuxTable(TableIndex::Autores).ListStatement);
        alone = std::min(alone, SecondsSince(start));
        start = std::chrono::steady_clock::now();
        form.ListaTablasDblClick();
        Pump();
        UpdateWindow(form.GridTemp.Handle());
        UpdateWindow(form.DBGrid1.Handle());
        whole = std::min(whole, SecondsSince(start));
        // Grids out of view are neither sized nor drawn: a load measured so measures too little.
        if (!InView(form.GridTemp) || !InView(form.DBGrid1)) {
            std::fprintf(stderr, "the grids of page Todas are not in view\n");
            return 1;
        }
    }
    const int rows = form.catalogue.ListedRows().RowCount();
    const std::string name = "load of " + std::to_string(rows) + " authors: ";
    std::printf("listed %d authors: RunListing %.3f s, to both grids drawn %.3f s\n", rows, alone,
                whole);
    bench::Report((name + "RunListing alone").c_str(), alone, "s");
    bench::Report((name + "double click to both grids drawn").c_str(), whole, "s");
    bench::Judge((name + "whole load / RunListing").c_str(), whole / alone, "x",
                 bench::Target::AtMost, 1.3);
    bench::Report((name + "authors loaded within 2 s at this pace").c_str(),
                  rows * std::min(2.0 / whole, 1e3), "authors");

    // Two values gathered from the listing's middle, then Next.
    for (const int row : {rows / 2, rows / 2 + 1}) {
        form.catalogue.ListedRows().SetCurrentRow(row);
        form.GridTempDblClick();
    }
    Pump();
    const auto start = std::chrono::steady_clock::now();
    form.btnNextClick();
    Pump();
    UpdateWindow(form.DBGrid2.Handle());
    const double arrival = SecondsSince(start);
    if (!InView(form.DBGrid2)) {
        std::fprintf(stderr, "the grid of page Unica is not in view\n");
        return 1;
    }
    bench::Judge((name + "arrival at Unica").c_str(), arrival * 1000, "ms", bench::Target::AtMost,
                 50);
    return bench::Verdict();
}
