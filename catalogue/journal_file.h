#pragma once

#include "catalogue/files.h"

#include <string>

// "unificaciones.txt" in the folder of the copies: a journal of the merges that Notepad reads.

std::wstring JournalPath(const std::wstring& copiesFolder);

// Appends the text (lines ending in CR LF) in UTF-8, after a byte-order mark when the file is new,
// and flushes it to the disk before returning, so that a run killed afterwards leaves it written.
// The folder is created if need be. Throws EFileBesideCatalogue (JournalNotWritten) when it cannot,
// the file as it was: what a full disk let through is cut off again. Written and flushed through
// calls.
void AppendToJournal(const std::wstring& journalPath, const std::wstring& text,
                     const FileCalls& calls = SystemFileCalls());
