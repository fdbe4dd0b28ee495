#pragma once

#include "catalogue/copy_names.h"
#include "catalogue/files.h"

#include <windows.h>

#include <cstddef>
#include <string>

// The copy of the catalogue file that the wizard makes before the first merge of a run, in a
// folder of its own inside the data folder, beside the journal of merges. Made while the
// wizard's own connection is closed, and only while no other program has the file open.

// "Copias del asistente" in the folder of the catalogue file.
std::wstring CopiesFolder(const std::wstring& catalogueFile);

// Throws EFileBesideCatalogue (InUse) when another program holds the catalogue: beside it a lock
// file varno.ldb that cannot be deleted (Jet keeps it open while any program uses the file; a stale
// one left by a crash is deleted), or a -wal, -shm or -journal file of SQLite's, never deleted.
void CheckNobodyHoldsCatalogue(const std::wstring& catalogueFile);

// Copies the catalogue file into the folder, created if need be, under the name of its time;
// the copy is flushed to the disk and checked whole (same size, same bytes by a hash of both)
// before its path is returned. Throws EFileBesideCatalogue, leaving no part of a copy behind, when
// it cannot be made or checked. The file is shared for reading only meanwhile, so that no program
// writes to it while it is copied.
std::wstring CopyCatalogue(const std::wstring& catalogueFile, const std::wstring& folder,
                           const CopyTime& time);

// Removes from the folder all but the newest keep copies named as the wizard names them; no other
// file is touched. Throws EFileBesideCatalogue (CannotCopy) when an old copy cannot be removed.
void KeepNewestCopies(const std::wstring& folder, std::size_t keep);
