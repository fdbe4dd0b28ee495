// The journal of merges beside the copies: whole entries appended, in UTF-8, flushed to the disk.
#include "catalogue/journal_file.h"

#include "base/text.h"
#include "catalogue/files.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

namespace {

using Reason = EFileBesideCatalogue::Reason;

[[noreturn]] void Fail(Reason reason, const std::wstring& path,
                       DWORD systemError = GetLastError()) {
    throw EFileBesideCatalogue(reason, path, systemError);
}

// Writes the bytes where the file's pointer stands.
void WriteWhole(HANDLE file, const std::string& bytes, Reason reason, const std::wstring& path,
                const FileCalls& calls) {
    DWORD written = 0;
    if (!calls.writeFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        Fail(reason, path);
    }
    // A write cut short with no error is a disk with no more room.
    if (written != bytes.size()) {
        Fail(reason, path, ERROR_DISK_FULL);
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
        Fail(NotWritten(), folder);
    }
    file_.Reset(CreateFileW(journalPath.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_.valid()) {
        Fail(NotWritten(), journalPath);
    }
    path_ = journalPath;
    MendCutLine(journalPath);
}

// The next entry stands on a line of its own, whatever a kill left at the end of the file.
void HeldJournal::MendCutLine(const std::wstring& journalPath) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file_.get(), &size)) {
        CloseAndFail(journalPath);
    }
    char block[4096];
    // The block of the file that ends at end, and where it begins.
    const auto blockBefore = [&](std::int64_t end) {
        const std::int64_t from = std::max<std::int64_t>(0, end - std::int64_t{sizeof block});
        DWORD read = 0;
        if (!SetFilePointerEx(file_.get(), {.QuadPart = from}, nullptr, FILE_BEGIN) ||
            !ReadFile(file_.get(), block, static_cast<DWORD>(end - from), &read, nullptr) ||
            read != end - from) {
            CloseAndFail(journalPath);
        }
        return std::pair{from, std::string_view(block, read)};
    };
    // People's journal ends a cut line, whatever its length, its words kept: its last byte tells.
    if (readers_ == Readers::People) {
        lineCut_ = size.QuadPart > 0 && blockBefore(size.QuadPart).second.back() != '\n';
        return;
    }
    // A program's line cut short is cut off: read back to the last line's end.
    std::int64_t end = size.QuadPart;
    while (end > 0) {
        const auto [from, bytes] = blockBefore(end);
        if (const std::size_t lineEnd = bytes.rfind('\n'); lineEnd != std::string_view::npos) {
            end = from + static_cast<std::int64_t>(lineEnd) + 1;
            break;
        }
        end = from;
    }
    if (end != size.QuadPart &&
        (!SetFilePointerEx(file_.get(), {.QuadPart = end}, nullptr, FILE_BEGIN) ||
         !SetEndOfFile(file_.get()))) {
        CloseAndFail(journalPath);
    }
}

void HeldJournal::CloseAndFail(const std::wstring& path) {
    const DWORD error = GetLastError();
    file_.Close();
    waiting_ = false;
    Fail(NotWritten(), path, error);
}

void HeldJournal::Append(const std::wstring& journalPath, const std::wstring& text,
                         const FileCalls& calls, Flush flush) {
    AppendUtf8(journalPath, Utf8FromWide(text), calls, flush);
}

void HeldJournal::AppendUtf8(const std::wstring& journalPath, std::string bytes,
                             const FileCalls& calls, Flush flush) {
    if (!file_.valid() || path_ != journalPath) {
        FlushWaiting(calls);
        Open(journalPath);
    }
    LARGE_INTEGER end{};
    if (!GetFileSizeEx(file_.get(), &end) ||
        !SetFilePointerEx(file_.get(), end, nullptr, FILE_BEGIN)) {
        CloseAndFail(journalPath);
    }
    if (end.QuadPart == 0 && readers_ == Readers::People) {
        bytes.insert(0, "\xEF\xBB\xBF");
    }
    if (lineCut_) {
        bytes.insert(0, "\r\n");
    }
    try {
        WriteWhole(file_.get(), bytes, NotWritten(), journalPath, calls);
        waiting_ = true;
        if (flush == Flush::Now) {
            FlushWaiting(calls);
        }
        lineCut_ = false;
    } catch (const EFileBesideCatalogue&) {
        // What the disk let through is cut off again. Should the cut fail too, it stays as a kill
        // would leave it, and the next entry begins on a line of its own; the write's failure is
        // the one told.
        SetFilePointerEx(file_.get(), end, nullptr, FILE_BEGIN);
        SetEndOfFile(file_.get());
        // An earlier entry that waited for this one's flush was told written: it goes to the disk
        // now. Should that fail too, this entry's failure, thrown on, names the journal.
        if (waiting_) {
            calls.flushFileBuffers(file_.get());
            waiting_ = false;
        }
        file_.Close();
        throw;
    }
}

void HeldJournal::FlushWaiting(const FileCalls& calls) {
    if (!waiting_) {
        return;
    }
    if (!calls.flushFileBuffers(file_.get())) {
        Fail(NotWritten(), path_);
    }
    waiting_ = false;
}
