// Another program that holds a file open, as Jet holds varno.ldb while a program uses the
// catalogue: hold_file PATH EVENT opens (creating) the file without letting it be deleted, sets
// the named event, and keeps the file open until it is ended.
#include <windows.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    const HANDLE file =
        CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 1;
    }
    const HANDLE held = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
    if (held == nullptr || !SetEvent(held)) {
        return 1;
    }
    Sleep(INFINITE);
}
