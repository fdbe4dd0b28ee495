#pragma once

// The few file operations the catalogue's files need: whether one is there, a folder made when it
// is missing, a handle closed however its user ends, the calls that write and flush them, and the
// failure of a file the wizard keeps beside the catalogue (a copy, the journal).
#include "base/exception.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

// Why a copy was not made, or the journal or the record of merges not written. The wizard words the
// box; the path is the file concerned and the system error, when there is one, says what the system
// refused.
class EFileBesideCatalogue : public Exception {
public:
    // CopyGone: the copy was made, yet is not there whole when the wizard would name it.
    enum class Reason {
        InUse,
        CannotCopy,
        CopyDiffers,
        CopyGone,
        JournalNotWritten,
        RecordNotWritten
    };
    EFileBesideCatalogue(Reason reason, std::wstring path, DWORD systemError = 0);
    Reason Why() const { return reason_; }
    const std::wstring& Path() const { return path_; }
    DWORD SystemError() const { return systemError_; }

private:
    Reason reason_;
    std::wstring path_;
    DWORD systemError_;
};

// Every call through which the copy and the journal write and flush, as one table: the program's
// table holds the system's own functions; a test's stands in for a disk that writes short or
// alters what it is given, or records each flush.
struct FileCalls {
    BOOL(WINAPI* writeFile)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
    BOOL(WINAPI* flushFileBuffers)(HANDLE);
};

// The system's own calls.
const FileCalls& SystemFileCalls();

bool FileExists(const std::wstring& path);

// The file's size, when it is a file that is there.
std::optional<std::uint64_t> FileSize(const std::wstring& path);

// The folder, made when missing; false (the system's error in GetLastError) when it is neither
// there nor can be made.
bool EnsureFolder(const std::wstring& folder);

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Close() {
        if (valid()) {
            CloseHandle(handle_);
            handle_ = INVALID_HANDLE_VALUE;
        }
    }
    // Holds another handle, the one held before closed.
    void Reset(HANDLE handle) {
        Close();
        handle_ = handle;
    }

private:
    HANDLE handle_;
};
