#pragma once

// Flushes of the files a run writes, recorded in order among its statements: a FileCalls
// fake needs plain functions, so what they record is the test program's own.
#include <windows.h>

#include <iterator>
#include <string>
#include <vector>

// The path a handle was opened on, as the system gives it back.
inline std::wstring PathOf(HANDLE file) {
    wchar_t path[MAX_PATH * 2] = L"";
    GetFinalPathNameByHandleW(file, path, static_cast<DWORD>(std::size(path)), 0);
    return path;
}

// "flush NAME" for each flush, NAME the file's name; the test adds its own, such as statements.
inline std::vector<std::wstring> runEvents;

inline BOOL WINAPI RecordedFlush(HANDLE file) {
    const std::wstring path = PathOf(file);
    runEvents.push_back(L"flush " + path.substr(path.find_last_of(L'\\') + 1));
    return FlushFileBuffers(file);
}
