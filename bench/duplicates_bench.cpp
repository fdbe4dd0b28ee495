// Times grouping a listing's values against listing them, in one run, and one key of
// type-to-find:
//   duplicates_bench FOLDER DRIVER TABLE_INDEX
// Prints the listing's and the grouping's times and their ratio, the groups found, the bytes a
// row that the groups and the folded texts hold beyond the texts themselves, and the time of one
// key typed into a grid of the listing's rows (the slowest of several, none of them found early),
// each judged against its target; beside them, what the system counts for the process: its peak
// working set, and the private bytes the grouping added. Each round does the same work from the
// same state: new groups and folded texts, a new type-ahead with nothing typed.
#include "base/exception.h"
#include "base/text.h"
#include "bench/judge.h"
#include "catalogue/aux_tables.h"
#include "catalogue/catalogue.h"
#include "catalogue/connection_text.h"
#include "unification/duplicate_groups.h"
#include "unification/type_to_find.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int rounds = 3;

double BestSeconds(const std::function<void()>& work, int times = rounds) {
    double best = 1e9;
    for (int i = 0; i < times; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// The slowest key among texts typed from rows spread over the listing: a text that matches
// nothing walks every row.
double SlowestKeyMs(const FoldedTexts& folded) {
    const wchar_t* typed[] = {L"g", L"garcía", L"zzz", L"qwerty", L"garciafernandezantonioz", L"ñ"};
    double slowest = 0;
    for (const wchar_t* text : typed) {
        for (int from : {0, folded.RowCount() / 2, folded.RowCount() - 1}) {
            int found = 0;
            const double seconds = BestSeconds(
                [&] {
                    TypeAhead keys(1000);
                    std::string_view prefix;
                    for (const wchar_t* c = text; *c != L'\0'; ++c) {
                        prefix = keys.Type(static_cast<char32_t>(*c), 0);
                    }
                    found = folded.FindPrefix(prefix, from);
                },
                5);
            slowest = std::max(slowest, seconds * 1000);
            (void)found;
        }
    }
    return slowest;
}

// The process as the system counts it: peak working set and private bytes (the commit charge).
PROCESS_MEMORY_COUNTERS ProcessMemory() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

struct Grouping {
    DuplicateGroups groups;
    FoldedTexts folded;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: duplicates_bench FOLDER DRIVER TABLE_INDEX\n");
        return 2;
    }
    try {
        const std::wstring folder = WideFromUtf8(argv[1]);
        const AuxTableDescriptor& table = AuxTable(std::atoi(argv[3]));
        Catalogue catalogue;
        catalogue.Open(folder, {}, WideFromUtf8(argv[2]));
        const double listing = BestSeconds([&] { catalogue.RunListing(table.ListStatement); });

        // Each round builds into objects of its own, kept until the end, so that no round
        // reuses what an earlier one allocated and none frees inside its time.
        std::vector<std::unique_ptr<Grouping>> rounds;
        rounds.reserve(::rounds);
        const SIZE_T privateBefore = ProcessMemory().PagefileUsage;
        const double grouping = BestSeconds([&] {
            auto built = std::make_unique<Grouping>();
            built->groups.Build(catalogue.ListedRows(), 1, table.Kind, &built->folded);
            rounds.push_back(std::move(built));
        });
        const PROCESS_MEMORY_COUNTERS after = ProcessMemory();
        const DuplicateGroups& groups = rounds.back()->groups;
        const FoldedTexts& folded = rounds.back()->folded;

        const double rows = catalogue.ListedRows().RowCount();
        std::size_t grouped = 0;
        for (int group = 0; group < groups.GroupCount(); ++group) {
            grouped += groups.Members(group).size();
        }
        std::printf("rows        %.0f\n", rows);
        std::printf("listing     %.3f s\n", listing);
        std::printf("grouping    %.3f s\n", grouping);
        const double ratioTarget = rows > 500000 ? 1 : 0.5;
        std::printf("ratio       %.3f (at most %g)\n", grouping / listing, ratioTarget);
        std::printf("groups      %d, with %zu rows\n", groups.GroupCount(), grouped);
        const double overhead = (groups.MemoryUsed() + folded.OverheadBytes()) / rows;
        std::printf("memory      %.1f bytes per row beyond the folded texts (at most 24); "
                    "folded texts %.1f bytes per row\n",
                    overhead, folded.TextBytes() / rows);
        const double key = SlowestKeyMs(folded);
        std::printf("one key     %.2f ms at the slowest (at most 5)\n", key);
        const double privatePerRound =
            static_cast<double>(after.PagefileUsage - privateBefore) / ::rounds;
        std::printf("process     peak working set %.1f MB; the grouping added %.1f bytes of "
                    "private memory a row\n",
                    after.PeakWorkingSetSize / 1e6, privatePerRound / rows);
        const std::string name = std::to_string(static_cast<long>(rows)) + " values: ";
        bench::Judge((name + "grouping / listing").c_str(), grouping / listing, "x",
                     bench::Target::AtMost, ratioTarget);
        bench::Judge((name + "groups and folded texts beyond the texts").c_str(), overhead, "B/row",
                     bench::Target::AtMost, 24);
        bench::Report((name + "private bytes the grouping added").c_str(), privatePerRound / rows,
                      "B/row");
        bench::Report((name + "peak working set").c_str(), after.PeakWorkingSetSize / 1e6, "MB");
        bench::Judge((name + "one key of type-to-find").c_str(), key, "ms", bench::Target::AtMost,
                     5);
    } catch (const Exception& e) {
        std::fprintf(stderr, "duplicates_bench: %s\n", e.what());
        return 1;
    }
    return bench::Verdict();
}
