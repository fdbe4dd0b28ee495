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

// The journal held open from one entry to the next, as the merges of one press write it: opening
// the file again for each entry cost more than its write and flush. Append does what
// AppendToJournal does; after a failure the file is closed, and the next Append opens it again.
// While held, the file can be read but not written by another program.
class HeldJournal {
public:
    // Who reads the file. People (the journal): a file it creates begins with UTF-8's
    // byte-order mark, so that Notepad reads it as UTF-8, and a last line that a kill cut short
    // is ended, its words kept. Programs (JSON lines): no mark, which JSON forbids, and such a
    // line is cut off: its write never ended, so nothing it stood for began.
    enum class Readers { People, Programs };
    explicit HeldJournal(Readers readers = Readers::People) : readers_(readers) {}

    // When an entry reaches the disk. A merge's end that another merge's entry follows may wait
    // for that entry's flush: lost in a power cut, it leaves the journal as a cut taken just
    // before it would, which the journal already tells.
    enum class Flush { Now, WithNextEntry };
    void Append(const std::wstring& journalPath, const std::wstring& text,
                const FileCalls& calls = SystemFileCalls(), Flush flush = Flush::Now);
    // The same for a text already in UTF-8.
    void AppendUtf8(const std::wstring& journalPath, std::string bytes,
                    const FileCalls& calls = SystemFileCalls(), Flush flush = Flush::Now);
    // What waits for a flush flushed. Throws EFileBesideCatalogue (JournalNotWritten, or
    // RecordNotWritten for Programs) when it cannot.
    void FlushWaiting(const FileCalls& calls = SystemFileCalls());

private:
    void Open(const std::wstring& journalPath);
    [[noreturn]] void CloseAndFail(const std::wstring& path);

    void MendCutLine(const std::wstring& journalPath);
    // What a failure says was not written: the journal, or the record of merges.
    EFileBesideCatalogue::Reason NotWritten() const {
        return readers_ == Readers::People ? EFileBesideCatalogue::Reason::JournalNotWritten
                                           : EFileBesideCatalogue::Reason::RecordNotWritten;
    }

    Readers readers_;
    bool lineCut_ = false; // the file ends in a line with no end, to be ended
    bool waiting_ = false; // written since the last flush
    std::wstring path_;
    FileHandle file_{INVALID_HANDLE_VALUE};
};
