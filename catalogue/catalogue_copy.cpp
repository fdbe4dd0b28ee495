// The checked copy of the catalogue before the first merge, and the reasons it is refused.
#include "catalogue/catalogue_copy.h"

#include "base/text.h"
#include "catalogue/files.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Read and written a block at a time: large enough that the system calls cost little.
constexpr DWORD blockSize = 4 << 20;

[[noreturn]] void Fail(EFileBesideCatalogue::Reason reason, const std::wstring& path,
                       DWORD error = GetLastError()) {
    throw EFileBesideCatalogue(reason, path, error);
}

// FNV-1a in four lanes of 32-bit words, each word to the lane of its place, then the last bytes:
// order-sensitive, and cheap enough on a 32-bit processor that the check costs little beside the
// copy. It guards against a short or garbled write, not an adversary.
class BlockHash {
public:
    void Add(const unsigned char* data, std::size_t size) {
        std::size_t i = 0;
        for (; i + 16 <= size; i += 16) {
            std::uint32_t words[4];
            std::memcpy(words, data + i, 16);
            for (int lane = 0; lane < 4; ++lane) {
                lanes_[lane] = (lanes_[lane] ^ words[lane]) * prime;
            }
        }
        for (; i < size; ++i) {
            lanes_[0] = (lanes_[0] ^ data[i]) * prime;
        }
    }
    bool operator==(const BlockHash&) const = default;

private:
    static constexpr std::uint32_t prime = 16777619u;
    std::uint32_t lanes_[4] = {2166136261u, 2166136261u, 2166136261u, 2166136261u};
};

// Reads a whole file from its current position, hashing it block by block; each block also goes
// to write. Returns the bytes read.
template <typename Write>
std::uint64_t ReadHashed(HANDLE file, std::vector<unsigned char>& block, BlockHash& hash,
                         const std::wstring& path, Write write) {
    std::uint64_t total = 0;
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file, block.data(), blockSize, &read, nullptr)) {
            Fail(EFileBesideCatalogue::Reason::CannotCopy, path);
        }
        if (read == 0) {
            return total;
        }
        hash.Add(block.data(), read);
        write(block.data(), read);
        total += read;
    }
}

// Reads the first limit bytes of the file by their offsets, whatever its pointer, hashing them, on
// a buffer of its own so that it may run beside other work on the same handle. Returns the bytes
// read; a read the system refused leaves its error in error.
std::uint64_t ReadBackHashed(HANDLE file, std::uint64_t limit, BlockHash& hash, DWORD& error) {
    std::vector<unsigned char> block(blockSize);
    std::uint64_t total = 0;
    while (total < limit) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(total);
        at.OffsetHigh = static_cast<DWORD>(total >> 32);
        DWORD read = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<std::uint64_t>(blockSize, limit - total));
        if (!ReadFile(file, block.data(), wanted, &read, &at)) {
            // The end of a file read by offsets is a refusal of its own: the copy is short.
            error = GetLastError() == ERROR_HANDLE_EOF ? 0 : GetLastError();
            return total;
        }
        if (read == 0) {
            return total;
        }
        hash.Add(block.data(), read);
        total += read;
    }
    return total;
}

std::uint64_t SizeOf(HANDLE file, const std::wstring& path) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) {
        Fail(EFileBesideCatalogue::Reason::CannotCopy, path);
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

// Writes the copy through calls, telling progress after each block, and checks it; throws on any
// failure, the copy still in place.
void WriteCheckedCopy(HANDLE source, HANDLE copy, const std::wstring& catalogueFile,
                      const std::wstring& copyPath, const CopyProgress& progress,
                      const FileCalls& calls) {
    std::vector<unsigned char> block(blockSize);
    BlockHash sourceHash, copyHash;
    const std::uint64_t total = SizeOf(source, catalogueFile);
    std::uint64_t done = 0;
    const std::uint64_t copied = ReadHashed(
        source, block, sourceHash, catalogueFile, [&](const unsigned char* data, DWORD n) {
            DWORD written = 0;
            if (!calls.writeFile(copy, data, n, &written, nullptr)) {
                Fail(EFileBesideCatalogue::Reason::CannotCopy, copyPath);
            }
            // A write cut short with no error is a disk with no more room.
            if (written != n) {
                Fail(EFileBesideCatalogue::Reason::CannotCopy, copyPath, ERROR_DISK_FULL);
            }
            done += n;
            if (progress) {
                progress(done, total);
            }
        });
    // The lengths here, the bytes below: what the copy holds past the catalogue's end is only
    // seen by its size.
    if (total != copied || SizeOf(source, catalogueFile) != copied ||
        SizeOf(copy, copyPath) != copied) {
        Fail(EFileBesideCatalogue::Reason::CopyDiffers, copyPath, 0);
    }
    // On the disk before the catalogue changes: the copy is the way back after a crash too. The
    // flush waits on the disk while the read-back reads what the system holds of the copy, so the
    // two run at once.
    std::uint64_t reread = 0;
    DWORD readError = 0;
    std::thread reader([&] { reread = ReadBackHashed(copy, copied, copyHash, readError); });
    const bool flushed = calls.flushFileBuffers(copy);
    const DWORD flushError = GetLastError();
    reader.join();
    if (!flushed) {
        Fail(EFileBesideCatalogue::Reason::CannotCopy, copyPath, flushError);
    }
    if (readError != 0) {
        Fail(EFileBesideCatalogue::Reason::CannotCopy, copyPath, readError);
    }
    if (reread != copied || !(copyHash == sourceHash)) {
        Fail(EFileBesideCatalogue::Reason::CopyDiffers, copyPath, 0);
    }
}

// The names of the folder's files that named takes.
std::vector<std::wstring> FilesNamed(const std::wstring& folder, bool (*named)(std::wstring_view)) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    const HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && named(entry.cFileName)) {
                names.emplace_back(entry.cFileName);
            }
        } while (FindNextFileW(find, &entry));
        FindClose(find);
    }
    return names;
}

// Removes each named file of the folder; those that stay are returned.
std::vector<StayedFile> Remove(const std::wstring& folder, const std::vector<std::wstring>& names) {
    std::vector<StayedFile> stayed;
    for (const std::wstring& name : names) {
        const std::wstring path = folder + L"\\" + name;
        if (!DeleteFileW(path.c_str())) {
            stayed.push_back({path, GetLastError()});
        }
    }
    return stayed;
}

} // namespace

std::wstring CopiesFolder(const std::wstring& catalogueFile) {
    return catalogueFile.substr(0, catalogueFile.find_last_of(L"\\/") + 1) +
           L"Copias del asistente";
}

void CheckNobodyHoldsCatalogue(const std::wstring& catalogueFile) {
    const std::wstring lockFile =
        catalogueFile.substr(0, catalogueFile.find_last_of(L'.')) + L".ldb";
    if (FileExists(lockFile) && !DeleteFileW(lockFile.c_str())) {
        Fail(EFileBesideCatalogue::Reason::InUse, lockFile);
    }
    for (const wchar_t* suffix : {L"-wal", L"-shm", L"-journal"}) {
        if (FileExists(catalogueFile + suffix)) {
            Fail(EFileBesideCatalogue::Reason::InUse, catalogueFile + suffix, 0);
        }
    }
}

std::wstring CopyCatalogue(const std::wstring& catalogueFile, const std::wstring& folder,
                           const CopyTime& time, const CopyProgress& progress,
                           const FileCalls& calls) {
    if (!EnsureFolder(folder)) {
        Fail(EFileBesideCatalogue::Reason::CannotCopy, folder);
    }
    // Never over another file: a name taken is a file in the way.
    const std::wstring copyPath = folder + L"\\" + CopyName(time);
    if (FileExists(copyPath)) {
        Fail(EFileBesideCatalogue::Reason::CannotCopy, copyPath, ERROR_FILE_EXISTS);
    }
    FileHandle source(CreateFileW(catalogueFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!source.valid()) {
        const DWORD error = GetLastError();
        Fail(error == ERROR_SHARING_VIOLATION ? EFileBesideCatalogue::Reason::InUse
                                              : EFileBesideCatalogue::Reason::CannotCopy,
             catalogueFile, error);
    }
    const std::wstring workPath = folder + L"\\" + PartialCopyName(time);
    FileHandle copy(CreateFileW(workPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    // The librarian is told of the copy by its own name, never by its working one.
    if (!copy.valid()) {
        Fail(EFileBesideCatalogue::Reason::CannotCopy, copyPath);
    }
    try {
        WriteCheckedCopy(source.get(), copy.get(), catalogueFile, copyPath, progress, calls);
        copy.Close();
        // Without MOVEFILE_REPLACE_EXISTING: a copy that took the name meanwhile stays.
        if (!MoveFileExW(workPath.c_str(), copyPath.c_str(), MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = GetLastError();
            Fail(EFileBesideCatalogue::Reason::CannotCopy, copyPath,
                 error == ERROR_ALREADY_EXISTS ? ERROR_FILE_EXISTS : error);
        }
    } catch (...) {
        // No part of a copy is left, whatever stopped it: a failure or the librarian's cancel.
        copy.Close();
        DeleteFileW(workPath.c_str());
        throw;
    }
    return copyPath;
}

std::vector<StayedFile> RemovePartialCopies(const std::wstring& folder) {
    return Remove(folder, FilesNamed(folder, IsPartialCopyName));
}

std::vector<StayedFile> KeepNewestCopies(const std::wstring& folder, const std::wstring& runCopy,
                                         std::size_t others) {
    std::vector<std::wstring> copies = FilesNamed(folder, IsCopyName);
    std::erase(copies, runCopy);
    // Their names sort as their ages; the run's own is out of the count whatever its name says.
    std::ranges::sort(copies, std::greater<>());
    copies.erase(copies.begin(), copies.begin() + std::min(others, copies.size()));
    return Remove(folder, copies);
}
