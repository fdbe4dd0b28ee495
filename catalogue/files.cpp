// Whether a file is there, a folder made when missing, and the failure of a file beside the
// catalogue.
#include "catalogue/files.h"

#include "base/text.h"

bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool EnsureFolder(const std::wstring& folder) {
    return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

EFileBesideCatalogue::EFileBesideCatalogue(Reason reason, std::wstring path, DWORD systemError)
    : Exception(Utf8FromWide(path)), reason_(reason), path_(std::move(path)),
      systemError_(systemError) {}
