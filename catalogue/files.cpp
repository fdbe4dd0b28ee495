// Whether a file is there and how long, a folder made when missing, the system's file calls, and
// the failure of a file beside the catalogue.
#include "catalogue/files.h"

#include "base/text.h"

const FileCalls& SystemFileCalls() {
    static const FileCalls calls{WriteFile, FlushFileBuffers};
    return calls;
}

bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::uint64_t> FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool EnsureFolder(const std::wstring& folder) {
    return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

EFileBesideCatalogue::EFileBesideCatalogue(Reason reason, std::wstring path, DWORD systemError)
    : Exception(Utf8FromWide(path)), reason_(reason), path_(std::move(path)),
      systemError_(systemError) {}
