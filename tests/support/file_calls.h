#pragma once

// Stand-ins for the disk under the copy, the journal and the record (FileCalls), for tests of
// what a merge or an undo does when a file beside the catalogue cannot be written.
#include "catalogue/files.h"

#include <windows.h>

#include <string>
#include <vector>

// The path a handle was opened on, as the system gives it back.
std::wstring PathOf(HANDLE file);

// A disk full for the record of merges (unificaciones.jsonl) alone: each write to it fails with
// ERROR_DISK_FULL, every other file is written as usual.
const FileCalls& FullDiskForTheRecord();
// The record's write number nth (from 1) from now fails with ERROR_DISK_FULL, as on a disk full at
// that moment; the record's other writes and every other file are written as usual.
const FileCalls& RecordRefusingWrite(int nth);

// What a run's flushes did, in order: "flush NAME" for each, NAME the file's name; a test adds
// its own events among them, such as the statements sent.
extern std::vector<std::wstring> runEvents;
// Flushes the file as the system does, and says so in runEvents.
BOOL WINAPI RecordedFlush(HANDLE file);
