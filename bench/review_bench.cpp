// The review of the authors' likely-duplicate groups through the wizard window, on the catalogue
// that bench/review.sh plants groups in: the time from the press of "Revisar grupos..." to the
// review page drawn, then one group in four accepted and merged by one press of Next, timed from
// the press to the first statement sent (the copy) and from there to the run's end. Writes the
// merges' statements, in the order sent, to STATEMENTS (one a line, each ended by ";"), so that
// the script runs the same ones with the sqlite3 shell. Prints one "NAME VALUE" line a figure
// (groups, authors, shown in seconds, accepted, sent, copy and merges in milliseconds), which the
// script judges.
//   review_bench FOLDER STATEMENTS   (the folder of varno.mdb, opened with the SQLite driver)
#include "base/text.h"
#include "bench/wizard_window.h"
#include "catalogue/aux_tables.h"
#include "wizard/form_main.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using bench::Pump;
using bench::SecondsSince;
using Clock = std::chrono::steady_clock;

// The press as a librarian's click makes it: the button's own notification.
double SecondsToReviewDrawn(TFormMain& form) {
    const auto start = Clock::now();
    SendMessageW(form.BtnRevisar.Handle(), BM_CLICK, 0, 0);
    Pump();
    UpdateWindow(form.Handle());
    UpdateWindow(form.GridRevision.Handle());
    return SecondsSince(start);
}

// Every step-th group accepted as a double click on its row does, the changes studied.
void AcceptEvery(TFormMain& form, int step) {
    for (int group = 0; group < form.review.GroupCount(); group += step) {
        form.reviewRows.SetCurrentRow(form.reviewRows.RowOf(group, -1));
        form.GridRevisionDblClick();
    }
    Pump();
}

bool WriteStatements(const wchar_t* path, const std::vector<std::wstring>& statements) {
    FILE* file = _wfopen(path, L"wb");
    if (!file) {
        return false;
    }
    for (const std::wstring& statement : statements) {
        std::fprintf(file, "%s;\n", Utf8FromWide(statement).c_str());
    }
    return std::fclose(file) == 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "review_bench FOLDER STATEMENTS\n");
        return 2;
    }
    const std::unique_ptr<TFormMain> window = bench::WizardOnTables(argv[1]);
    TFormMain& form = *window;
    form.ListaTablas.SetItemIndex(TableIndex::Autores);
    form.ListaTablasDblClick();
    Pump();
    const double shown = SecondsToReviewDrawn(form);
    std::printf("groups %d\nauthors %d\nshown %.4f\n", form.review.GroupCount(),
                form.catalogue.ListedRows().RowCount(), shown);

    AcceptEvery(form, 4);
    const std::size_t accepted = form.review.AcceptedGroups().size();
    form.BorrarRevision.SetChecked(true);
    form.BorrarRevisionClick();
    std::vector<std::wstring> statements;
    Clock::time_point firstSent;
    // Called on the merge's thread, which the press below waits for.
    form.catalogue.WatchStatements([&](std::wstring_view statement) {
        if (statements.empty()) {
            firstSent = Clock::now();
        }
        statements.emplace_back(statement);
    });
    const auto pressed = Clock::now();
    SendMessageW(form.btnNext.Handle(), BM_CLICK, 0, 0);
    const auto ended = Clock::now();
    Pump();
    if (form.Notebook1.PageIndex() != 2 || !form.review.AcceptedGroups().empty() ||
        statements.empty()) {
        std::fprintf(stderr, "the run of %zu groups did not finish\n", accepted);
        return 1;
    }
    const auto ms = [](Clock::duration span) {
        return std::chrono::duration<double, std::milli>(span).count();
    };
    std::printf("accepted %zu\nsent %zu\ncopy %.1f\nmerges %.1f\n", accepted, statements.size(),
                ms(firstSent - pressed), ms(ended - firstSent));
    if (!WriteStatements(argv[2], statements)) {
        std::fprintf(stderr, "cannot write the statements\n");
        return 1;
    }
    return 0;
}
