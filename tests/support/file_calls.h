#pragma once

// Stand-ins for the disk under the copy, the journal and the record (FileCalls), for tests of
// what a merge or an undo does when a file beside the catalogue cannot be written.
#include "catalogue/files.h"

#include <windows.h>

#include <string>

// The path a handle was opened on, as the system gives it back.
std::wstring PathOf(HANDLE file);

// A disk full for the record of merges (unificaciones.jsonl) alone: each write to it fails with
// ERROR_DISK_FULL, every other file is written as usual.
const FileCalls& FullDiskForTheRecord();
