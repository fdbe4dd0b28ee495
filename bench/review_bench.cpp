// The review of the authors' likely-duplicate groups through the wizard window, on the catalogue
// that bench/review.sh plants groups in: from the press of "Revisar grupos..." to the review page
// drawn (at most 1 s), then one group in four accepted and merged by one press of Next. Prints the
// merges' statements, in the order sent, to STATEMENTS (one a line, each ended by ";"), so that
// the script runs the same ones with the sqlite3 shell, and the time from the first of them sent
// to the run's end, which the script judges against the shell's.
//   review_bench FOLDER STATEMENTS   (the folder of varno.mdb, opened with the SQLite driver)
#include "base/text.h"
#include "bench/judge.h"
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
    const int groups = form.review.GroupCount();
    std::printf("review of %d groups of %d authors shown in %.3f s\n", groups,
                form.catalogue.ListedRows().RowCount(), shown);
    bench::Report("review: likely-duplicate groups", groups, "groups");
    bench::Judge("review: press to the page drawn", shown, "s", bench::Target::AtMost, 1.0);

    AcceptEvery(form, 4);
    const int accepted = static_cast<int>(form.review.AcceptedGroups().size());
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
        std::fprintf(stderr, "the run of %d groups did not finish\n", accepted);
        return 1;
    }
    const auto ms = [](Clock::duration span) {
        return std::chrono::duration<double, std::milli>(span).count();
    };
    std::printf("%d groups merged in %zu statements: %.1f ms from the first sent, %.1f ms from "
                "the press\n",
                accepted, statements.size(), ms(ended - firstSent), ms(ended - pressed));
    bench::Report("review: press to the first statement (the copy)", ms(firstSent - pressed), "ms");
    std::printf("statements %.1f\n", ms(ended - firstSent));
    if (!WriteStatements(argv[2], statements)) {
        std::fprintf(stderr, "cannot write the statements\n");
        return 1;
    }
    return bench::Verdict();
}
