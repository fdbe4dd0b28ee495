#pragma once

// The few file operations the catalogue's files need: whether one is there, a folder made when it
// is missing, and a handle closed however its user ends.
#include <windows.h>

#include <string>

bool FileExists(const std::wstring& path);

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

private:
    HANDLE handle_;
};
