#pragma once

#include "catalogue/aux_tables.h"
#include "catalogue/catalogue.h"
#include "unification/merge_record.h"
#include "unification/uses_texts.h"

#include <string>
#include <string_view>
#include <vector>

// The removal of link rows that re-pointing would leave repeating another row of the same
// record, in one table: a statement of its own, naming the rows by their own integer keys.
struct RedundantLinks {
    std::wstring table;
    std::wstring statement;
    std::vector<std::wstring> rows; // each removed row as the journal names it
};

// What a merge would do, read from the catalogue before anything is written.
struct MergeFacts {
    ChangeCounts counts;
    std::vector<RedundantLinks> removals; // to run before the re-pointing statements
    // Set when the merge may not run: the words of the refusal, which name the records.
    std::wstring refusal;
    // What its record keeps so that it can be undone (see merge_record.h): each referencing
    // table's rows, the columns of the values' table and the whole row of each freed value where
    // the merge deletes them, or why rows cannot be told apart (then counts.rowsTold is false).
    std::vector<RecordedTable> tables;
    std::vector<std::wstring> valueColumns;
    std::vector<ResultRow> valueRows; // each freed value's row that is there, key column first
    std::wstring unidentified;
};

// Reads, for each of the table's re-pointings, the rows that refer to the freed values and, in a
// link table, the rows of the records that hold two of the gathered values; and, when the merge
// deletes the freed values, their own rows. The columns that name
// a record or a copy are found through the driver's catalogue functions (see merge_facts.cpp);
// every statement is made of the known tables' names, column names the driver told and checked,
// and integer keys. The keys must be integer keys (CheckIntegerKey).
// Throws EOleException when the engine refuses a read. The tables' shapes come from shapes, read
// afresh when none is given.
MergeFacts StudyMerge(Catalogue& catalogue, const AuxTableDescriptor& table,
                      std::wstring_view survivorKey, const std::vector<std::wstring>& freedKeys,
                      bool deleteFreed);
MergeFacts StudyMerge(Catalogue& catalogue, const AuxTableDescriptor& table,
                      std::wstring_view survivorKey, const std::vector<std::wstring>& freedKeys,
                      bool deleteFreed, TableShapes& shapes);
