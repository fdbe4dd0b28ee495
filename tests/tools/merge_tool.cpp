// Merges authors into author 1 as Next on page Unica does (RunMerge, without the window), on the
// catalogue in FOLDER (a Windows path, through the SQLite driver), deleting the freed ones:
//   merge_tool FOLDER COUNT [step] [again] [copy] [undo]   (authors 2 to COUNT + 1)
// Prints "merging" as the merge starts, "statement N" as statement N is about to be sent, then
// "done MILLISECONDS STATEMENTS_MILLISECONDS" (the merge's time, then the time from the first
// statement sent to its end); a failure, which the wizard would show in a box, is printed on one
// line as "box TEXT" and ends the tool with exit code 1. With "step", the tool waits for a line on
// its input before it sends each statement, so that a script can stop the run at any boundary
// between statements, or kill it while a statement runs. With "again", a failure does not end the
// tool: it waits for a line on its input and runs the merge once more, as Next pressed again once
// the cause is gone, its statements numbered afresh, as often as it fails. With "copy", it prints
// "copied DONE TOTAL" as each block of the copy before the merge is written, so that a script can
// kill it while it copies. With "undo", it undoes the newest merge of the catalogue's record
// instead, as the undo page does, printing "undoing" as it starts and the rest as for a merge.
#include "base/one_line.h"
#include "base/text.h"
#include "catalogue/aux_tables.h"
#include "catalogue/catalogue_copy.h"
#include "catalogue/open_catalogue.h"
#include "unification/merge_run.h"
#include "unification/undo_run.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void PrintFailure(const Exception& e) {
    std::printf("box %s\n",
                Utf8FromWide(OneLine(WideFromUtf8(ExceptionBoxText(e.Message())))).c_str());
    std::fflush(stdout);
}

void WaitForLine() {
    char line[16];
    if (!std::fgets(line, sizeof line, stdin)) {
        std::exit(2);
    }
}

// The copy's blocks told on the output, when asked for.
class ToolProgress : public MergeProgress {
public:
    explicit ToolProgress(bool tellCopy) : tellCopy_(tellCopy) {}
    void Copied(std::uint64_t done, std::uint64_t total) override {
        if (tellCopy_) {
            std::printf("copied %llu %llu\n", static_cast<unsigned long long>(done),
                        static_cast<unsigned long long>(total));
            std::fflush(stdout);
        }
    }
    void Step(int, int) override {}

private:
    bool tellCopy_;
};

// Each author as the listing gives it, as a double click would gather it.
MergeRequest AuthorsIntoTheFirst(Catalogue& catalogue, int count) {
    MergeRequest request{TableIndex::Autores, {}, L"1", true};
    catalogue.RunListing(AuxTable(TableIndex::Autores).ListStatement);
    const Listing& listing = catalogue.ListedRows();
    for (int row = 0; row < listing.RowCount(); ++row) {
        const int key = std::stoi(std::wstring(listing.Text(row, 0)));
        if (key >= 1 && key <= count + 1) {
            request.gathered.push_back(
                {std::wstring(listing.Text(row, 0)), std::wstring(listing.Text(row, 1))});
        }
    }
    return request;
}

// The newest merge of the record undone whole.
int UndoNewest(Catalogue& catalogue, RunState& run, MergeProgress& progress) {
    std::printf("undoing\n");
    std::fflush(stdout);
    try {
        const std::vector<ListedMerge> merges =
            ListMerges(ReadMergeRecords(RecordsPath(CopiesFolder(catalogue.File()))));
        if (merges.empty()) {
            std::fprintf(stderr, "merge_tool: no merge to undo\n");
            return 2;
        }
        RunUndo(catalogue, merges.front().merge.id, {}, run, progress);
    } catch (const Exception& e) {
        PrintFailure(e);
        return 1;
    }
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: merge_tool FOLDER COUNT [step] [again] [copy] [undo]\n");
        return 2;
    }
    const auto option = [&](const char* name) {
        for (int i = 3; i < argc; ++i) {
            if (std::string(argv[i]) == name) {
                return true;
            }
        }
        return false;
    };
    const bool step = option("step");
    const bool again = option("again");
    Catalogue catalogue;
    MergeRequest request;
    try {
        OpenCatalogue(catalogue, {WideFromUtf8(argv[1]), L"SQLite3"});
        request = AuthorsIntoTheFirst(catalogue, std::atoi(argv[2]));
    } catch (const Exception& e) {
        PrintFailure(e);
        return 1;
    }
    int statements = 0;
    std::chrono::steady_clock::time_point firstSent;
    catalogue.WatchStatements([&](std::wstring_view) {
        if (statements == 0) {
            firstSent = std::chrono::steady_clock::now();
        }
        std::printf("statement %d\n", ++statements);
        std::fflush(stdout);
        if (step) {
            WaitForLine();
        }
    });
    RunState run;
    ToolProgress progress(option("copy"));
    if (option("undo")) {
        return UndoNewest(catalogue, run, progress);
    }
    for (;;) {
        std::printf("merging\n");
        std::fflush(stdout);
        statements = 0;
        const auto start = std::chrono::steady_clock::now();
        try {
            RunMerge(catalogue, request, PlanMerge(request), run, progress);
        } catch (const Exception& e) {
            PrintFailure(e);
            if (!again) {
                return 1;
            }
            WaitForLine();
            continue;
        }
        const auto end = std::chrono::steady_clock::now();
        std::printf("done %.1f %.1f\n",
                    std::chrono::duration<double, std::milli>(end - start).count(),
                    std::chrono::duration<double, std::milli>(end - firstSent).count());
        return 0;
    }
}
