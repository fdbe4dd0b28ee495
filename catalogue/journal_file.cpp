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
    HeldJournal journal;
    journal.Append(journalPath, text, calls);
}

void HeldJournal::Open(const std::wstring& journalPath) {
    const std::wstring folder = journalPath.substr(0, journalPath.find_last_of(L'\\'));
    if (!EnsureFolder(folder)) {
        Fail(folder);
    }
    file_.Reset(CreateFileW(journalPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_.valid()) {
        Fail(journalPath);
    }
    path_ = journalPath;
}

void HeldJournal::CloseAndFail(const std::wstring& path) {
    const DWORD error = GetLastError();
    file_.Close();
    Fail(path, error);
}

void HeldJournal::Append(const std::wstring& journalPath, const std::wstring& text,
                         const FileCalls& calls) {
    if (!file_.valid() || path_ != journalPath) {
        Open(journalPath);
    }
    LARGE_INTEGER end{};
    if (!GetFileSizeEx(file_.get(), &end) ||
        !SetFilePointerEx(file_.get(), end, nullptr, FILE_BEGIN)) {
        CloseAndFail(journalPath);
    }
    std::string bytes = Utf8FromWide(text);
    if (end.QuadPart == 0 && newFile_ == NewFile::Marked) {
        bytes.insert(0, "\xEF\xBB\xBF");
    }
    try {
        WriteWhole(file_.get(), bytes, journalPath, calls);
    } catch (const EFileBesideCatalogue&) {
        SetFilePointerEx(file_.get(), end, nullptr, FILE_BEGIN);
        SetEndOfFile(file_.get());
        file_.Close();
        throw;
    }
}
