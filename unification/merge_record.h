#pragma once

#include "catalogue/files.h"
#include "catalogue/journal_file.h"
#include "catalogue/result_rows.h"

#include <string>
#include <utility>
#include <vector>

// The record of what each merge changed, row by row, and of each undo: "unificaciones.jsonl"
// beside the journal, one JSON object a line, in UTF-8, so that any one merge can be undone
// later. A merge's line is written and flushed before its first statement.

// A row a merge re-points: what tells it, the freed key it held and the record or copy it belongs
// to (empty where none is told).
struct RepointedRow {
    std::wstring identity;
    std::wstring freed;
    std::wstring unit;
    bool operator==(const RepointedRow&) const = default;
};

// What a merge changes in one referencing table.
struct RecordedTable {
    std::wstring table;
    std::wstring valueColumn; // the column re-pointed
    std::wstring identity;    // the integer column that names each row re-pointed
    std::vector<RepointedRow> repointed;
    // In a link table, the column that names the record, which a removed row needs back.
    std::wstring recordColumn;
    std::vector<std::wstring> removedColumns; // every column of the table, its key first
    std::vector<ResultRow> removed;           // the link rows removed as repeated, whole
    bool operator==(const RecordedTable&) const = default;
};

struct RecordedValue {
    std::wstring key;
    std::wstring text;
    ResultRow row; // every column of the value's row, in MergeRecord::valueColumns' order
    bool operator==(const RecordedValue&) const = default;
};

struct MergeRecord {
    std::wstring id; // unique among the catalogue's merges and undos
    std::wstring time;
    int table = 0; // its index in the table list
    RecordedValue survivor;
    std::vector<RecordedValue> freed;
    std::vector<std::wstring> valueColumns;
    bool deleted = false;
    std::vector<RecordedTable> tables;
    // Set when rows could not be told apart: why, in Spanish. Such a merge cannot be undone.
    std::wstring unidentified;
    bool operator==(const MergeRecord&) const = default;
};

// An undo of some freed values of a merge: begun before its first statement, complete at its end.
struct UndoRecord {
    std::wstring id;
    std::wstring merge;
    std::vector<std::wstring> freed;
    bool complete = false;
};

struct MergeRecords {
    std::vector<MergeRecord> merges; // in the order they ran
    std::vector<UndoRecord> undos;
};

std::wstring RecordsPath(const std::wstring& copiesFolder);

// A new id, from the clock, never the same twice in a process.
std::wstring NewRecordId();

// The record file as a merge, an undo or the merges of one press write it: held open from one
// line to the next, each line appended and flushed. Each throws as AppendToJournal does.
class RecordFile {
public:
    void AppendMerge(const std::wstring& path, const MergeRecord& merge,
                     const FileCalls& files = SystemFileCalls());
    void AppendUndoBegun(const std::wstring& path, const UndoRecord& undo,
                         const FileCalls& files = SystemFileCalls());
    void AppendUndoComplete(const std::wstring& path, const std::wstring& undoId,
                            const FileCalls& files = SystemFileCalls());

private:
    void AppendLine(const std::wstring& path, const std::string& line, const FileCalls& files);

    HeldJournal file_{HeldJournal::Readers::Programs};
};

// Every record of the file; none when there is no file. A last line cut short (a run killed as it
// wrote it) is not taken. Throws Exception naming the file and the line when another line cannot
// be read, and the file and the system's cause when the file cannot be opened or read.
MergeRecords ReadMergeRecords(const std::wstring& path);
