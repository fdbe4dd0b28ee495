// Times programs from their process start to their window shown and the program idle:
//   startup_bench ROUNDS PROGRAM WINDOW_CLASS ARGUMENTS [PROGRAM WINDOW_CLASS ARGUMENTS...]
// (ARGUMENTS the program's command line after its name, "-" for none).
// The clock stops at the same point for every program: its window of that class visible, then the
// process idle for input (WaitForInputIdle), then a message sent to the window answered, so work
// done after the window appears (pages built behind it) is counted. Rounds are interleaved, one
// start of each program in turn, so that a slower moment of the machine weighs on all alike.
// Prints one line a program: its median in milliseconds, then its peak working set and its
// private bytes in KiB, as the system counts them for the process just before it is closed, then
// the number of windows inside its window at that moment (all its descendants), which must be the
// same in every round.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Program {
    std::string path;
    std::string windowClass;
    std::string arguments;
    std::vector<double> times;
    int childWindows = -1;
    SIZE_T peakWorkingSet = 0;
    SIZE_T privateBytes = 0;
};

using Clock = std::chrono::steady_clock;

HWND VisibleWindow(const Program& program, HANDLE process, Clock::time_point deadline) {
    for (;;) {
        // Polling gently leaves the wineserver to the program being timed.
        Sleep(1);
        const HWND window = FindWindowA(program.windowClass.c_str(), nullptr);
        if (window != nullptr && IsWindowVisible(window)) {
            return window;
        }
        if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
            std::fprintf(stderr, "startup_bench: %s ended without a window\n",
                         program.path.c_str());
            std::exit(1);
        }
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "startup_bench: no visible window of class %s after 30 s\n",
                         program.windowClass.c_str());
            TerminateProcess(process, 1);
            std::exit(1);
        }
    }
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int ChildWindows(HWND window) {
    int count = 0;
    EnumChildWindows(window, CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Counted where the clock stops, in every round: a number that moved would make the comparison
// with a floor of a fixed number of windows wrong.
void CountChildWindows(Program& program, HWND window) {
    const int count = ChildWindows(window);
    if (program.childWindows >= 0 && count != program.childWindows) {
        std::fprintf(stderr, "startup_bench: %s had %d child windows, then %d\n",
                     program.path.c_str(), program.childWindows, count);
        std::exit(1);
    }
    program.childWindows = count;
}

void TimeOneStart(Program& program) {
    std::string command = "\"" + program.path + "\"";
    if (program.arguments != "-") {
        command += " " + program.arguments;
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const auto start = Clock::now();
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "startup_bench: cannot start %s\n", program.path.c_str());
        std::exit(1);
    }
    // A program that shows a box first, or hangs, must not hold the benchmark for ever.
    const HWND window = VisibleWindow(program, process.hProcess, start + std::chrono::seconds(30));
    WaitForInputIdle(process.hProcess, 30000);
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &answer);
    program.times.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    CountChildWindows(program, window);
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                             sizeof memory)) {
        program.peakWorkingSet = std::max(program.peakWorkingSet, memory.PeakWorkingSetSize);
        // The commit charge: the private memory committed for the process.
        program.privateBytes = std::max(program.privateBytes, memory.PagefileUsage);
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

} // namespace

int main(int argc, char** argv) {
    // At least one round: the median of none is nothing to print.
    const int rounds = argc < 2 ? 0 : std::atoi(argv[1]);
    if (rounds < 1 || argc < 5 || (argc - 2) % 3 != 0) {
        std::fprintf(stderr, "usage: startup_bench ROUNDS PROGRAM WINDOW_CLASS ARGUMENTS "
                             "[PROGRAM WINDOW_CLASS ARGUMENTS...]\n");
        return 2;
    }
    std::vector<Program> programs;
    for (int i = 2; i + 2 < argc; i += 3) {
        programs.push_back({argv[i], argv[i + 1], argv[i + 2], {}});
    }
    for (int round = 0; round < rounds; ++round) {
        for (Program& program : programs) {
            TimeOneStart(program);
        }
    }
    for (Program& program : programs) {
        std::sort(program.times.begin(), program.times.end());
        std::printf("%.1f %zu %zu %d\n", program.times[program.times.size() / 2],
                    static_cast<std::size_t>(program.peakWorkingSet / 1024),
                    static_cast<std::size_t>(program.privateBytes / 1024), program.childWindows);
    }
    return 0;
}
