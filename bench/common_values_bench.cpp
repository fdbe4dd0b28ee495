// Gathering values one by one, as double clicks do: each key looked up, then added.
//   common_values_bench [COUNT]   (default 10,000; target: at most 50 ms in all)
// Window-free: it builds natively too, under the sanitizers.
#include "bench/judge.h"
#include "unification/common_values_list.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    CommonValuesList list;
    list.OpenList();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        // Keys spread over the range, in no order: a multiplier coprime to the modulus.
        const std::wstring key = std::to_wstring(1000003LL * i % 9999991);
        if (!list.FindEntry(key)) {
            list.AddEntry(key, L"García Márquez, Gabriel " + key);
        }
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d values gathered in %.1f ms (at most 50)\n", list.EntryCount(), ms);
    if (list.EntryCount() != count) {
        std::fprintf(stderr, "common_values_bench: %d values of %d\n", list.EntryCount(), count);
        return 1;
    }
    const std::string figure = "gathering " + std::to_string(count) + " values";
    bench::Judge(figure.c_str(), ms, "ms", bench::Target::AtMost, 50);
    return bench::Verdict();
}
