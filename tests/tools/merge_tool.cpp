// Merges authors into author 1 through the wizard's window, on the catalogue in FOLDER (a Windows
// path, through the SQLite driver), deleting the freed ones:
//   merge_tool FOLDER COUNT [step]   (authors 2 to COUNT + 1)
// Prints "merging" as the click on Next starts the run, "statement N" as statement N is about to
// be sent, then "done MILLISECONDS STATEMENTS_MILLISECONDS" (the click's time, then the time from
// the first statement sent to the click's end); a box the wizard shows is printed on one line as
// "box TEXT" and ends the tool with exit code 1. With "step", the tool waits for a line on its
// input before it sends each statement, so that a script can stop the run at any boundary between
// statements, or kill it while a statement runs.
#include "base/one_line.h"
#include "base/text.h"
#include "wizard/application.h"
#include "wizard/caption.h"
#include "wizard/form_main.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: merge_tool FOLDER COUNT [step]\n");
        return 2;
    }
    const CatalogueSettings settings{WideFromUtf8(argv[1]), L"SQLite3"};
    const int count = std::atoi(argv[2]);
    const bool step = argc > 3 && std::string(argv[3]) == "step";
    Application.SetTitle(Utf8FromWide(wizardCaption));
    Application.AnswerBoxesWith([](const std::string& text, const std::string&, UINT) {
        std::printf("box %s\n", Utf8FromWide(OneLine(WideFromUtf8(text))).c_str());
        std::fflush(stdout);
        std::exit(1);
        return IDOK;
    });
    TFormMain form([&] { return settings; });
    form.Show(SW_HIDE);
    form.btnNext.Click(); // Tablas
    form.ListaTablas.SetItemIndex(2);
    form.btnNext.Click(); // Todas, with Autores listed
    // Each author gathered as its double click would: made current in the listing, then added.
    Listing& listing = form.catalogue.ListedRows();
    for (int row = 0; row < listing.RowCount(); ++row) {
        const int key = std::stoi(std::wstring(listing.Text(row, 0)));
        if (key >= 1 && key <= count + 1) {
            listing.SetCurrentRow(row);
            form.GridTempDblClick();
        }
    }
    form.btnNext.Click(); // Unica
    form.Id.SetText(L"1");
    form.Unica.SetText(L"Autor 1");
    form.BorrarValores.SetChecked(true);
    int statements = 0;
    std::chrono::steady_clock::time_point firstSent;
    form.catalogue.WatchStatements([&](std::wstring_view) {
        if (statements == 0) {
            firstSent = std::chrono::steady_clock::now();
        }
        std::printf("statement %d\n", ++statements);
        std::fflush(stdout);
        if (step) {
            char line[16];
            if (!std::fgets(line, sizeof line, stdin)) {
                std::exit(2);
            }
        }
    });
    std::printf("merging\n");
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    form.btnNext.Click();
    const auto end = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(end - start).count();
    if (form.Notebook1.PageIndex() != 2) {
        std::printf("box the merge did not finish\n");
        return 1;
    }
    std::printf("done %.1f %.1f\n", ms,
                std::chrono::duration<double, std::milli>(end - firstSent).count());
    return 0;
}
