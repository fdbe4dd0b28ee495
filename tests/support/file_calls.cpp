#include "tests/support/file_calls.h"

#include <iterator>

namespace {

BOOL WINAPI WriteAllButTheRecord(HANDLE file, LPCVOID data, DWORD size, LPDWORD written,
                                 LPOVERLAPPED at) {
    if (!PathOf(file).ends_with(L"\\unificaciones.jsonl")) {
        return WriteFile(file, data, size, written, at);
    }
    *written = 0;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

int recordWrites = 0;
int refusedRecordWrite = 0;

BOOL WINAPI WriteAllButOneOfTheRecord(HANDLE file, LPCVOID data, DWORD size, LPDWORD written,
                                      LPOVERLAPPED at) {
    if (!PathOf(file).ends_with(L"\\unificaciones.jsonl") || ++recordWrites != refusedRecordWrite) {
        return WriteFile(file, data, size, written, at);
    }
    *written = 0;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

} // namespace

std::wstring PathOf(HANDLE file) {
    wchar_t path[MAX_PATH * 2] = L"";
    GetFinalPathNameByHandleW(file, path, static_cast<DWORD>(std::size(path)), 0);
    return path;
}

const FileCalls& FullDiskForTheRecord() {
    static const FileCalls calls{WriteAllButTheRecord, FlushFileBuffers};
    return calls;
}

const FileCalls& RecordRefusingWrite(int nth) {
    static const FileCalls calls{WriteAllButOneOfTheRecord, FlushFileBuffers};
    recordWrites = 0;
    refusedRecordWrite = nth;
    return calls;
}

std::vector<std::wstring> runEvents;

BOOL WINAPI RecordedFlush(HANDLE file) {
    const std::wstring path = PathOf(file);
    runEvents.push_back(L"flush " + path.substr(path.find_last_of(L'\\') + 1));
    return FlushFileBuffers(file);
}
