#pragma once

// A benchmark's figures, each printed with its target and its verdict:
//   figure<TAB>NAME<TAB>VALUE UNIT<TAB>TARGET<TAB>VERDICT
// which bench/all.sh gathers into one table; Verdict() is the program's exit status, 1 when any
// figure missed its target.
#include <cstdio>

namespace bench {

inline bool& Missed() {
    static bool missed = false;
    return missed;
}

enum class Target { AtMost, AtLeast };

inline void Judge(const char* figure, double value, const char* unit, Target kind, double target) {
    const bool met = kind == Target::AtMost ? value <= target : value >= target;
    Missed() = Missed() || !met;
    std::printf("figure\t%s\t%.4g %s\t%s %.4g %s\t%s\n", figure, value, unit,
                kind == Target::AtMost ? "<=" : ">=", target, unit, met ? "ok" : "MISSED");
}

// A figure with no target: a reference, or the memory the system counts for the process.
inline void Report(const char* figure, double value, const char* unit) {
    std::printf("figure\t%s\t%.4g %s\t-\t-\n", figure, value, unit);
}

inline int Verdict() {
    std::fflush(stdout);
    return Missed() ? 1 : 0;
}

} // namespace bench
