#include "catalogue/journal_file.h"

#include "base/text.h"
#include "catalogue/catalogue_copy.h"
#include "catalogue/files.h"

#include <windows.h>

namespace {

[[noreturn]] void Fail(const std::wstring& path) {
    throw ECatalogueCopy(ECatalogueCopy::Reason::JournalNotWritten, path, GetLastError());
}

} // namespace

std::wstring JournalPath(const std::wstring& copiesFolder) {
    return copiesFolder + L"\\unificaciones.txt";
}

void AppendToJournal(const std::wstring& journalPath, const std::wstring& text) {
    const std::wstring folder = journalPath.substr(0, journalPath.find_last_of(L'\\'));
    if (!EnsureFolder(folder)) {
        Fail(folder);
    }
    FileHandle file(CreateFileW(journalPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        Fail(journalPath);
    }
    LARGE_INTEGER size{};
    std::string bytes = Utf8FromWide(text);
    if (GetFileSizeEx(file.get(), &size) && size.QuadPart == 0) {
        bytes.insert(0, "\xEF\xBB\xBF");
    }
    DWORD written = 0;
    const bool ok =
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size() && FlushFileBuffers(file.get());
    if (!ok) {
        Fail(journalPath);
    }
}
