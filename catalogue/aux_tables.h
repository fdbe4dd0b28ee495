#pragma once

#include "base/exception.h"

#include <span>
#include <string>
#include <string_view>

// One re-pointing of a referencing column: SetClause, survivor key, WhereClause, freed-key list.
// CountStatement, WhereClause, a key list and CountGrouping read how many rows refer to each of
// those keys: the rows the re-pointing would change. Table is the table it changes, as SetClause
// names it.
struct LinkUpdate {
    std::wstring_view SetClause;
    std::wstring_view WhereClause;
    std::wstring_view CountStatement;
    std::wstring_view CountGrouping;
    std::wstring_view Table;
};

// The catalogue's records and copies; every other table a re-pointing changes links records to
// values, one row a link.
inline constexpr std::wstring_view RecordsTable = L"Fondos";
inline constexpr std::wstring_view CopiesTable = L"Ejemplares";

constexpr bool IsLinkTable(const LinkUpdate& link) {
    return link.Table != RecordsTable && link.Table != CopiesTable;
}

// What a table's values are, which decides how likely duplicates among them are found.
enum class ValueKind {
    Subjects,   // descriptors, pedagogical applications, locations, provenances
    Names,      // authors
    Publishers, // publishers
};

// The string ids of a noun, one and many.
struct NounIds {
    unsigned One;
    unsigned Many;
};

// One of the six auxiliary tables whose values the wizard merges, with every statement text it
// sends for that table. Keys are appended to these texts; nothing else is ever composed.
struct AuxTableDescriptor {
    std::wstring_view DisplayName;
    std::wstring_view TableName;
    std::wstring_view KeyColumn;
    std::wstring_view ValueColumn;
    std::wstring_view ListStatement;
    std::span<const LinkUpdate> LinkUpdates;
    std::wstring_view DeleteStatement;
    ValueKind Kind;
    // What the re-pointings change, records or copies, and what the table's values are, as the
    // line on page Unica names them.
    NounIds RepointedNouns;
    NounIds ValueNouns;
    // The line's words for records that hold two of the gathered values in a link table, one
    // and many; none for a table without link tables.
    NounIds TwiceIds;
};

inline constexpr int AuxTableCount = 6;

// The index of each table: its place in the table list, and what AuxTable takes.
namespace TableIndex {
inline constexpr int Descriptores = 0;
inline constexpr int Aplicaciones = 1;
inline constexpr int Autores = 2;
inline constexpr int Editoriales = 3;
inline constexpr int Ubicaciones = 4;
inline constexpr int Procedencias = 5;
} // namespace TableIndex

// An index that names none of the six tables.
class EAuxTableIndexError : public Exception {
public:
    explicit EAuxTableIndexError(int index);
};

// The row of the table at index (0 to 5, the order of the table list).
// Throws EAuxTableIndexError for any other index.
const AuxTableDescriptor& AuxTable(int index);
