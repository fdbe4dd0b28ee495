#pragma once

#include "catalogue/copy_names.h"
#include "catalogue/files.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The copy of the catalogue file that the wizard makes before the first merge of a run, in a
// folder of its own inside the data folder, beside the journal of merges. Made while the
// wizard's own connection is closed, and only while no other program has the file open.

// "Copias del asistente" in the folder of the catalogue file.
std::wstring CopiesFolder(const std::wstring& catalogueFile);

// Throws EFileBesideCatalogue (InUse) when another program holds the catalogue: beside it a lock
// file varno.ldb that cannot be deleted (Jet keeps it open while any program uses the file; a stale
// one left by a crash is deleted), or a -wal, -shm or -journal file of SQLite's, never deleted.
void CheckNobodyHoldsCatalogue(const std::wstring& catalogueFile);

// What the copy tells after each block it has written: done of total bytes. It may throw (EAbort)
// to stop the copy: no part of the copy is then left, and the exception passes on.
using CopyProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Copies the catalogue file into the folder, created if need be, under the name of its time. The
// copy is written under its working name (PartialCopyName), through calls, flushed to the disk and
// checked whole (same size, same bytes by a hash of both); only then does it get its name, in one
// step written through to the disk, so that a file of a copy's name is only ever a whole copy.
// Returns its path. Throws EFileBesideCatalogue, leaving no part of a copy behind, when it cannot
// be made or checked (ERROR_FILE_EXISTS when the name is taken). The file is shared for reading
// only meanwhile, so that no program writes to it while it is copied.
std::wstring CopyCatalogue(const std::wstring& catalogueFile, const std::wstring& folder,
                           const CopyTime& time, const CopyProgress& progress = {},
                           const FileCalls& calls = SystemFileCalls());

// A file of the wizard's own naming that could not be removed, and the system's error that kept
// it there.
struct StayedFile {
    std::wstring path;
    DWORD systemError;
};

// Removes what copies that never finished (a run killed while it copied) left under their working
// names; no other file is touched. Returns what could not be removed.
std::vector<StayedFile> RemovePartialCopies(const std::wstring& folder);

// Of the copies in the folder named as the wizard names them, other than the one named runCopy,
// keeps the newest others and removes the rest; runCopy itself is never removed, whatever the
// names say, and no other file is touched. Returns the copies that could not be removed.
std::vector<StayedFile> KeepNewestCopies(const std::wstring& folder, const std::wstring& runCopy,
                                         std::size_t others);
