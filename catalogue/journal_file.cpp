// The journal of merges beside the copies: whole entries appended, in UTF-8, flushed to the disk.
#include "catalogue/journal_file.h"

#include "base/text.h"
#include "catalogue/files.h"

#include <windows.h>

namespace {

[[noreturn]] void Fail(const std::wstring& path, DWORD systemError = GetLastError()) {
    throw EFileBesideCatalogue(EFileBesideCatalogue::Reason::JournalNotWritten, path, systemError);
}

// Writes the bytes where the file's pointer stands and flushes them to the disk.
void WriteWhole(HANDLE file, const std::string& bytes, const std::wstring& path,
                const FileCalls& calls) {
    DWORD written = 0;
    if (!calls.writeFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        Fail(path);
    }
    // A write cut short with no error is a disk with no more room.
    if (written != bytes.size()) {
        Fail(path, ERROR_DISK_FULL);
    }
    if (!calls.flushFileBuffers(file)) {
        Fail(path);
    }
}

} // namespace

std::wstring JournalPath(const std::wstring& copiesFolder) {
    return copiesFolder + L"\\unificaciones.txt";
}

void AppendToJournal(const std::wstring& journalPath, const std::wstring& text,
                     const FileCalls& calls) {
    const std::wstring folder = journalPath.substr(0, journalPath.find_last_of(L'\\'));
    if (!EnsureFolder(folder)) {
        Fail(folder);
    }
    FileHandle file(CreateFileW(journalPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        Fail(journalPath);
    }
    LARGE_INTEGER end{};
    if (!GetFileSizeEx(file.get(), &end) ||
        !SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN)) {
        Fail(journalPath);
    }
    std::string bytes = Utf8FromWide(text);
    if (end.QuadPart == 0) {
        bytes.insert(0, "\xEF\xBB\xBF");
    }
    try {
        WriteWhole(file.get(), bytes, journalPath, calls);
    } catch (const EFileBesideCatalogue&) {
        SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN);
        SetEndOfFile(file.get());
        throw;
    }
}
