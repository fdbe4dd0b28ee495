// Merges authors into author 1 as Next on page Unica does (RunMerge, without the window), on the
// catalogue in FOLDER (a Windows path, through the SQLite driver), deleting the freed ones:
//   merge_tool FOLDER COUNT [step] [copy]   (authors 2 to COUNT + 1)
// Prints "merging" as the merge starts, "statement N" as statement N is about to
// be sent, then "done MILLISECONDS STATEMENTS_MILLISECONDS" (the merge's time, then the time from
// the first statement sent to its end); a failure, which the wizard would show in a box, is
// printed on one line as "box TEXT" and ends the tool with exit code 1. With "step", the tool waits
// for a line on its input before it sends each statement, so that a script can stop the run at any
// boundary between statements, or kill it while a statement runs. With "copy", it prints
// "copied DONE TOTAL" as each block of the copy before the merge is written, so that a script can
// kill it while it copies.
#include "base/text.h"
#include "catalogue/aux_tables.h"
#include "catalogue/open_catalogue.h"
#include "unification/merge_run.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A failure on one line: each run of line breaks becomes one blank.
std::string OneLine(const std::string& text) {
    std::string line;
    for (const char c : text) {
        if (c != '\r' && c != '\n') {
            line += c;
        } else if (line.empty() || line.back() != ' ') {
            line += ' ';
        }
    }
    return line;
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

bool Given(int argc, char** argv, const std::string& flag) {
    for (int i = 3; i < argc; ++i) {
        if (argv[i] == flag) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: merge_tool FOLDER COUNT [step] [copy]\n");
        return 2;
    }
    const CatalogueSettings settings{WideFromUtf8(argv[1]), L"SQLite3"};
    const int count = std::atoi(argv[2]);
    const bool step = Given(argc, argv, "step");
    Catalogue catalogue;
    MergeRequest request{TableIndex::Autores, {}, L"1", true};
    try {
        OpenCatalogue(catalogue, settings);
        // Each author as the listing gives it, as a double click would gather it.
        catalogue.RunListing(AuxTable(TableIndex::Autores).ListStatement);
        const Listing& listing = catalogue.ListedRows();
        for (int row = 0; row < listing.RowCount(); ++row) {
            const int key = std::stoi(std::wstring(listing.Text(row, 0)));
            if (key >= 1 && key <= count + 1) {
                request.gathered.push_back(
                    {std::wstring(listing.Text(row, 0)), std::wstring(listing.Text(row, 1))});
            }
        }
    } catch (const Exception& e) {
        std::printf("box %s\n", OneLine(ExceptionBoxText(e.Message())).c_str());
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
            char line[16];
            if (!std::fgets(line, sizeof line, stdin)) {
                std::exit(2);
            }
        }
    });
    std::printf("merging\n");
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    RunState run;
    try {
        ToolProgress progress(Given(argc, argv, "copy"));
        RunMerge(catalogue, request, PlanMerge(request), run, progress);
    } catch (const Exception& e) {
        std::printf("box %s\n", OneLine(ExceptionBoxText(e.Message())).c_str());
        return 1;
    }
    const auto end = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(end - start).count();
    std::printf("done %.1f %.1f\n", ms,
                std::chrono::duration<double, std::milli>(end - firstSent).count());
    return 0;
}
