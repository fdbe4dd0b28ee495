// Another program asking a window for an answer, as the system's shell does to tell whether a
// program still responds: ask_window HANDLE sends the window (its handle in decimal) a message
// and ends with the milliseconds the answer took; 100000 when none came within ten seconds, 2 for
// a wrong command line.
#include <windows.h>

#include <cstdint>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    const auto window =
        reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::strtoull(argv[1], nullptr, 10)));
    if (!IsWindow(window)) {
        return 2;
    }
    const DWORD start = GetTickCount();
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result)) {
        return 100000;
    }
    return static_cast<int>(GetTickCount() - start);
}
