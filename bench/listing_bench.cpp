// Times RunListing against a bare ODBC loop over the same SELECT, by turns in one run:
//   listing_bench FOLDER DRIVER TABLE_INDEX
// The bare loop is the least a listing can do: bound columns, a row array, both columns copied
// out into one buffer. Prints the times, the ratio, the listing's bytes per row (as the listing
// counts them, and as the system counts the process's private bytes before and after the first
// listing), and the most memory the first listing took beyond what the process held before it;
// each judged against its target where it has one.
#include "base/exception.h"
#include "base/text.h"
#include "bench/judge.h"
#include "catalogue/aux_tables.h"
#include "catalogue/catalogue.h"
#include "catalogue/host_path.h"
#include "catalogue/odbc.h"
#include "catalogue/odbc_connection_string.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int rounds = 5;
// The bare loop's value slot: longer values it cuts.
constexpr SQLULEN valueWidth = 256;

PROCESS_MEMORY_COUNTERS ProcessMemory() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

std::size_t PeakBytes() {
    return ProcessMemory().PeakPagefileUsage;
}

// The private bytes (the commit charge) of the process.
std::size_t PrivateBytes() {
    return ProcessMemory().PagefileUsage;
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best time of each of two works, run by turns, so that a load on the machine that comes and
// goes weighs on both alike.
std::pair<double, double> BestOfEach(const std::function<void()>& first,
                                     const std::function<void()>& second) {
    std::pair<double, double> best{1e9, 1e9};
    for (int i = 0; i < rounds; ++i) {
        best.first = std::min(best.first, Seconds(first));
        best.second = std::min(best.second, Seconds(second));
    }
    return best;
}

// The bare loop, on a connection of its own.
std::size_t BareListing(const OdbcHandle& dbc, std::wstring_view statement) {
    constexpr SQLULEN rows = 1024, keyWidth = 24;
    OdbcHandle query(SQL_HANDLE_STMT, dbc.get());
    SQLULEN fetched = 0;
    SQLSetStmtAttrW(query.get(), SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(rows), 0);
    SQLSetStmtAttrW(query.get(), SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    CheckOdbc(SQLExecDirectW(query.get(),
                             reinterpret_cast<SQLWCHAR*>(const_cast<wchar_t*>(statement.data())),
                             static_cast<SQLINTEGER>(statement.size())),
              query);
    std::vector<wchar_t> keys(rows * (keyWidth + 1)), values(rows * (valueWidth + 1));
    std::vector<SQLLEN> keyLengths(rows), valueLengths(rows);
    SQLBindCol(query.get(), 1, SQL_C_WCHAR, keys.data(), (keyWidth + 1) * sizeof(wchar_t),
               keyLengths.data());
    SQLBindCol(query.get(), 2, SQL_C_WCHAR, values.data(), (valueWidth + 1) * sizeof(wchar_t),
               valueLengths.data());
    // A text longer than its slot is cut to it: the bare loop only reads what fits.
    const auto chars = [](SQLLEN length, SQLULEN width) {
        return std::clamp<SQLLEN>(length / 2, 0, static_cast<SQLLEN>(width));
    };
    std::vector<wchar_t> out;
    std::size_t total = 0;
    while (SQL_SUCCEEDED(SQLFetch(query.get()))) {
        for (SQLULEN i = 0; i < fetched; ++i) {
            const wchar_t* key = keys.data() + i * (keyWidth + 1);
            out.insert(out.end(), key, key + chars(keyLengths[i], keyWidth));
            const wchar_t* value = values.data() + i * (valueWidth + 1);
            out.insert(out.end(), value, value + chars(valueLengths[i], valueWidth));
        }
        total += fetched;
    }
    return total;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: listing_bench FOLDER DRIVER TABLE_INDEX\n");
        return 2;
    }
    try {
        const std::wstring folder = WideFromUtf8(argv[1]);
        const std::wstring driver = WideFromUtf8(argv[2]);
        const AuxTableDescriptor& table = AuxTable(std::atoi(argv[3]));
        const std::wstring_view statement = table.ListStatement;

        Catalogue catalogue;
        catalogue.Open(folder, {}, driver);
        const std::size_t peakBefore = PeakBytes();
        const std::size_t privateBefore = PrivateBytes();
        catalogue.RunListing(statement);
        const std::size_t peakGrowth = PeakBytes() - peakBefore;
        const double privateGrowth = static_cast<double>(PrivateBytes()) - privateBefore;
        const Listing& listing = catalogue.ListedRows();

        OdbcHandle env(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
        SQLSetEnvAttr(env.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                      0);
        OdbcHandle dbc(SQL_HANDLE_DBC, env.get());
        SecretText odbcText =
            BuildOdbcConnectionString(driver, HostPath(folder + L"\\varno.mdb"), L"Admin", L"");
        CheckOdbc(SQLDriverConnectW(dbc.get(), nullptr,
                                    reinterpret_cast<SQLWCHAR*>(odbcText.data()), SQL_NTS, nullptr,
                                    0, nullptr, SQL_DRIVER_NOPROMPT),
                  dbc);
        std::size_t bareRows = 0;
        const auto [ours, bare] = BestOfEach([&] { catalogue.RunListing(statement); },
                                             [&] { bareRows = BareListing(dbc, statement); });

        std::size_t textChars = 0;
        for (int row = 0; row < listing.RowCount(); ++row) {
            textChars += listing.Text(row, 0).size() + listing.Text(row, 1).size();
        }
        const double rows = listing.RowCount();
        std::printf("rows %d (bare loop %zu)\n", listing.RowCount(), bareRows);
        std::printf("RunListing  %.3f s\nbare loop   %.3f s\n", ours, bare);
        const std::string name = std::to_string(listing.RowCount()) + " rows: ";
        if (listing.LongestValue() > valueWidth) {
            std::printf("ratio       %.3f (no yardstick: the bare loop cuts the long values)\n",
                        ours / bare);
        } else {
            std::printf("ratio       %.3f (at most 1.15)\n", ours / bare);
            bench::Judge((name + "RunListing / bare loop").c_str(), ours / bare, "x",
                         bench::Target::AtMost, 1.15);
        }
        const double textBytes = static_cast<double>(textChars * sizeof(wchar_t));
        const double ownCount = (listing.MemoryUsed() - textBytes) / rows;
        const double processCount = (privateGrowth - textBytes) / rows;
        std::printf("memory      %.1f bytes per row beyond the texts' own UTF-16 (at most 40); "
                    "%.1f as the process's private bytes grew\n",
                    ownCount, processCount);
        bench::Report((name + "listing's bytes a row beyond the texts, its own count").c_str(),
                      ownCount, "B/row");
        bench::Judge((name + "process's private bytes a row beyond the texts").c_str(),
                     processCount, "B/row", bench::Target::AtMost, 40);
        std::printf("peak        %.1f MB while listing %.1f MB of texts (%.1f times; longest "
                    "value %zu characters)\n",
                    peakGrowth / 1e6, textChars * sizeof(wchar_t) / 1e6,
                    static_cast<double>(peakGrowth) / (textChars * sizeof(wchar_t)),
                    listing.LongestValue());
        // The listing with the uses of the rows a grid first shows and a page either side, as
        // the wizard loads a table, against the listing alone, by turns.
        UseCounts uses;
        std::vector<int> inView(90);
        std::iota(inView.begin(), inView.end(), 0);
        const auto [alone, counted] =
            BestOfEach([&] { catalogue.RunListing(statement); },
                       [&] {
                           catalogue.RunListing(statement);
                           uses.Start(catalogue.ListedRows().RowCount());
                           catalogue.CountUses(table, catalogue.ListedRows(), inView, uses);
                       });
        if (rows > 0 && !uses.Of(0)) {
            std::printf("uses        UNKNOWN: a count read failed\n");
        }
        bench::Judge((name + "listing with the uses in view / listing alone").c_str(),
                     counted / alone, "x", bench::Target::AtMost, 1.05);
        bench::Judge((name + "uses: more bytes a row").c_str(), uses.MemoryUsed() / rows, "B",
                     bench::Target::AtMost, 8);
        std::printf("listing     %.3f s\n", ours);
    } catch (const Exception& e) {
        std::fprintf(stderr, "listing_bench: %s\n", e.what());
        return 1;
    }
    return bench::Verdict();
}
