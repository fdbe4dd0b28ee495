// What a merge would change, read before it runs: the records and copies it changes, each once,
// and the link rows that re-pointing would leave repeating another row of the same record.
//
// How a record is told: the records' key is the single integer column of Fondos' primary key
// (SQLPrimaryKeys; where the driver has none, its one single-column unique index from
// SQLStatistics), and a copy's the same of Ejemplares. A link row names its record in the column
// that a declared reference (SQLForeignKeys) ties to that key; where none is declared, in the one
// column, other than the value column and the link's own key, that has the records' key's name
// and type (SQLColumns). A name alone is never taken: the key it matches is the one the driver
// told. Where no such column is found, records cannot be told apart and only references count.
//
// How a row re-pointed is told, for its undo: by its own integer key where it has one (a record's,
// a copy's, a link's); a link row without one by its record, where no other row of that record
// holds a gathered value after the merge. Where neither tells the rows apart, the merge says so
// and can still run, but not be undone.
//
// Which rows repeat: a link row of a freed value repeats another row when, once re-pointed, it
// equals that row in every column but the link's own key. Of such rows the survivor's stay; when
// there is none, the first freed value's row stays. The rest are removed by their own keys. Rows
// that a unique index would still find equal after that, differing in another column, are not
// chosen between: the merge is refused.
#include "unification/merge_facts.h"

#include "base/string_table.h"
#include "base/text.h"
#include "base/texts.h"
#include "unification/statements.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace {

using Name = std::optional<std::wstring>;
using Values = std::vector<std::optional<std::wstring>>;

bool IsIntegerType(SQLSMALLINT type) {
    return type == SQL_INTEGER || type == SQL_SMALLINT || type == SQL_TINYINT || type == SQL_BIGINT;
}

// The single integer column of a table's key.
Name KeyColumn(const TableShape& shape) {
    const std::vector<std::wstring> key = shape.Key();
    const ShapeColumn* column = key.size() == 1 ? shape.Column(key.front()) : nullptr;
    return column != nullptr && IsIntegerType(column->type) && IsPlainName(column->name)
               ? Name(column->name)
               : std::nullopt;
}

// The link's column that names its record (see the top of this file).
Name RecordColumn(const TableShape& links, std::wstring_view valueColumn, const Name& linkKey,
                  const TableShape& records, const Name& recordsKey) {
    if (!recordsKey) {
        return std::nullopt;
    }
    const auto usable = [&](const ShapeColumn* column) {
        return column != nullptr && column->name != valueColumn && column->name != linkKey &&
               IsPlainName(column->name);
    };
    const bool declared = std::ranges::any_of(
        links.references, [](const ShapeReference& r) { return r.table == RecordsTable; });
    if (declared) {
        for (const ShapeReference& reference : links.references) {
            if (reference.table == RecordsTable && reference.referredColumn == *recordsKey &&
                usable(links.Column(reference.column))) {
                return reference.column;
            }
        }
        return std::nullopt;
    }
    const ShapeColumn* same = links.Column(*recordsKey);
    return usable(same) && same->type == records.Column(*recordsKey)->type ? Name(same->name)
                                                                           : std::nullopt;
}

// A link table's columns as the study reads them.
struct LinkColumns {
    std::wstring table;
    std::wstring value;                            // the column the merge re-points
    Name key;                                      // the link's own key, if it has one of its own
    Name record;                                   // the column that names the record
    std::vector<std::wstring> read;                // every column but the key, the value among them
    std::vector<std::vector<std::wstring>> unique; // unique indexes over the value, not the key
};

// The rows of one link table that hold one of the gathered values.
struct LinkRow {
    Name key;
    Values values; // in the order of LinkColumns::read
};

class Study {
public:
    Study(Catalogue& catalogue, TableShapes& shapes, const AuxTableDescriptor& table,
          std::wstring_view survivor, const std::vector<std::wstring>& freed, bool deleteFreed)
        : catalogue_(catalogue), shapes_(shapes), table_(table), survivor_(survivor), freed_(freed),
          deleteFreed_(deleteFreed), records_(shapes.Of(RecordsTable)),
          recordsKey_(KeyColumn(records_)) {}

    MergeFacts Run();

private:
    Name UnitColumn(const LinkUpdate& link, const TableShape& shape, const Name& linkKey);
    void CountUnits(const LinkUpdate& link, const Name& unit, const Name& identity);
    void FindRedundant(const LinkColumns& links);
    void ReadValueRows();
    void Untold(std::wstring_view table);
    std::vector<LinkRow> ReadGathered(const LinkColumns& links);
    std::size_t FreedOrder(const Name& value) const;
    void CheckUnique(const LinkColumns& links, const std::vector<LinkRow>& rows,
                     const std::vector<bool>& removed);
    void Remove(const LinkColumns& links, const std::vector<LinkRow>& rows,
                const std::vector<std::size_t>& removed);
    void KeepRemoved(const LinkColumns& links, const std::vector<LinkRow>& rows,
                     const std::vector<std::size_t>& removed);

    Catalogue& catalogue_;
    TableShapes& shapes_;
    const AuxTableDescriptor& table_;
    std::wstring survivor_;
    const std::vector<std::wstring>& freed_;
    bool deleteFreed_;
    const TableShape& records_;
    Name recordsKey_;
    std::set<std::wstring> units_;
    bool unitsKnown_ = true;
    std::set<std::wstring> keepingOne_;
    std::vector<std::wstring> colliding_;
    std::wstring collidingTable_;
    MergeFacts facts_;
};

MergeFacts Study::Run() {
    for (const LinkUpdate& link : table_.LinkUpdates) {
        const TableShape& shape = shapes_.Of(link.Table);
        const Name key = KeyColumn(shape);
        const Name unit = UnitColumn(link, shape, key);
        const Name ownKey = key == table_.KeyColumn ? std::nullopt : key;
        CountUnits(link, unit, IsLinkTable(link) && !ownKey ? unit : ownKey);
        if (!IsLinkTable(link) || !facts_.refusal.empty()) {
            continue;
        }
        LinkColumns links{
            std::wstring(link.Table), std::wstring(table_.KeyColumn), ownKey, unit, {}, {}};
        for (const ShapeColumn& column : shape.columns) {
            if (column.name != links.key) {
                links.read.push_back(column.name);
            }
        }
        for (const std::vector<std::wstring>& index : shape.uniqueIndexes) {
            if (std::ranges::find(index, links.value) != index.end() &&
                (!links.key || std::ranges::find(index, *links.key) == index.end())) {
                links.unique.push_back(index);
            }
        }
        FindRedundant(links);
    }
    ReadValueRows();
    facts_.counts.rowsTold = facts_.unidentified.empty();
    facts_.counts.units = unitsKnown_ ? std::optional<std::uint64_t>(units_.size()) : std::nullopt;
    facts_.counts.keepingOne = keepingOne_.size();
    if (!colliding_.empty()) {
        facts_.removals.clear();
        facts_.refusal =
            colliding_.size() == 1
                ? LoadText(IDS_COLLISION_ONE, {collidingTable_, colliding_.front()})
                : LoadText(IDS_COLLISION_MANY, {collidingTable_, Joined(colliding_, L", ")});
    }
    return facts_;
}

Name Study::UnitColumn(const LinkUpdate& link, const TableShape& shape, const Name& linkKey) {
    if (!IsLinkTable(link)) {
        return linkKey;
    }
    return RecordColumn(shape, table_.KeyColumn,
                        linkKey == table_.KeyColumn ? std::nullopt : linkKey, records_,
                        recordsKey_);
}

// Each reference once, each record or copy once over all the table's re-pointings; each row
// re-pointed by what tells it, for the record.
void Study::CountUnits(const LinkUpdate& link, const Name& unit, const Name& identity) {
    const std::wstring value(table_.KeyColumn);
    const std::wstring statement =
        L"SELECT " + unit.value_or(value) + L", " + identity.value_or(value) + L", " + value +
        L" FROM " + std::wstring(link.Table) + L" WHERE " + value + L" IN " + FreedKeyList(freed_);
    const std::vector<ResultRow> rows = catalogue_.Query(statement);
    facts_.counts.references += rows.size();
    unitsKnown_ = unitsKnown_ && unit.has_value();
    RecordedTable& recorded = facts_.tables.emplace_back();
    recorded.table = link.Table;
    recorded.valueColumn = value;
    recorded.identity = identity.value_or(L"");
    for (const ResultRow& row : rows) {
        if (unit && row[0]) {
            units_.insert(*row[0]);
        }
        if (!identity || !row[1] || !IsIntegerKey(*row[1])) {
            Untold(link.Table);
            continue;
        }
        recorded.repointed.push_back(
            {*row[1], row[2].value_or(L""), unit ? row[0].value_or(L"") : L""});
    }
}

void Study::Untold(std::wstring_view table) {
    if (facts_.unidentified.empty()) {
        facts_.unidentified = LoadText(IDS_UNDO_ROWS_UNTOLD, {table});
    }
}

// The freed values' own rows, every column, to put back those a merge deletes; a merge that keeps
// them needs none. Whether they could be read is told either way, for the words of a deletion.
void Study::ReadValueRows() {
    const TableShape& shape = shapes_.Of(table_.TableName);
    std::vector<std::wstring> columns{std::wstring(table_.KeyColumn)};
    for (const ShapeColumn& column : shape.columns) {
        if (column.name == table_.KeyColumn) {
            continue;
        }
        if (!IsPlainName(column.name)) {
            facts_.counts.valuesTold = false;
            if (deleteFreed_) {
                Untold(table_.TableName);
            }
            return;
        }
        columns.push_back(column.name);
    }
    if (!deleteFreed_) {
        return;
    }
    facts_.valueColumns = columns;
    facts_.valueRows = catalogue_.Query(
        L"SELECT " + Joined(columns, L", ") + L" FROM " + std::wstring(table_.TableName) +
        L" WHERE " + std::wstring(table_.KeyColumn) + L" IN " + FreedKeyList(freed_));
}

std::vector<LinkRow> Study::ReadGathered(const LinkColumns& links) {
    std::vector<std::wstring> gathered{survivor_};
    gathered.insert(gathered.end(), freed_.begin(), freed_.end());
    const std::wstring among = L" WHERE " + links.value + L" IN " + FreedKeyList(gathered);
    std::wstring statement = L"SELECT " + (links.key ? *links.key + L", " : L"") +
                             Joined(links.read, L", ") + L" FROM " + links.table + among;
    // Only records with two rows among them can hold one repeated, when every unique index
    // over the value names the record too.
    const bool byRecord = links.record && std::ranges::all_of(links.unique, [&](const auto& index) {
                              return std::ranges::find(index, *links.record) != index.end();
                          });
    if (byRecord) {
        statement += L" AND " + *links.record + L" IN (SELECT " + *links.record + L" FROM " +
                     links.table + among + L" GROUP BY " + *links.record + L" HAVING COUNT(*) > 1)";
    }
    std::vector<LinkRow> rows;
    for (ResultRow& row : catalogue_.Query(statement)) {
        LinkRow link;
        if (links.key) {
            link.key = row.front();
            row.erase(row.begin());
        }
        link.values = std::move(row);
        rows.push_back(std::move(link));
    }
    return rows;
}

// Where a freed value stands among the gathered ones; the survivor first.
std::size_t Study::FreedOrder(const Name& value) const {
    if (value == survivor_) {
        return 0;
    }
    const auto at = std::ranges::find(freed_, value.value_or(L""));
    return 1 + static_cast<std::size_t>(at - freed_.begin());
}

void Study::FindRedundant(const LinkColumns& links) {
    for (const std::wstring& name : links.read) {
        if (!IsPlainName(name)) {
            facts_.refusal = LoadText(IDS_COLUMN_UNNAMED, {links.table, name});
            return;
        }
    }
    const std::size_t value =
        static_cast<std::size_t>(std::ranges::find(links.read, links.value) - links.read.begin());
    const std::vector<LinkRow> rows = ReadGathered(links);
    // The rows by what they will hold once re-pointed, each group in the gathered order.
    std::map<Values, std::vector<std::size_t>> alike;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Values repointed = rows[i].values;
        repointed[value] = survivor_;
        alike[repointed].push_back(i);
    }
    std::vector<std::size_t> removed;
    std::vector<bool> gone(rows.size(), false);
    for (auto& [held, group] : alike) {
        std::ranges::stable_sort(group, {},
                                 [&](std::size_t i) { return FreedOrder(rows[i].values[value]); });
        const bool survivorHeld = rows[group.front()].values[value] == survivor_;
        bool kept = false;
        bool removedHere = false;
        for (const std::size_t i : group) {
            if (rows[i].values[value] == survivor_ || (!survivorHeld && !kept)) {
                kept = true;
                continue;
            }
            removed.push_back(i);
            gone[i] = true;
            removedHere = true;
        }
        if (removedHere) {
            // A record once, by the column that names it; where none does, by all it holds.
            std::wstring record = links.table;
            for (std::size_t i = 0; i < held.size(); ++i) {
                if (!links.record || links.read[i] == *links.record) {
                    record += L"\n" + held[i].value_or(L"\x1");
                }
            }
            keepingOne_.insert(record);
        }
    }
    CheckUnique(links, rows, gone);
    if (!links.key) {
        // Told by their record alone, two rows of one record that stay cannot be told apart.
        const std::size_t record = static_cast<std::size_t>(
            std::ranges::find(links.read, links.record.value_or(L"")) - links.read.begin());
        std::map<Name, int> perRecord;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!gone[i] && record < links.read.size() && ++perRecord[rows[i].values[record]] > 1) {
                Untold(links.table);
            }
        }
    }
    if (!removed.empty() && colliding_.empty()) {
        Remove(links, rows, removed);
    }
}

// Rows that stay and that a unique index would find equal once re-pointed: the engine would
// refuse the re-pointing half way through the merge.
void Study::CheckUnique(const LinkColumns& links, const std::vector<LinkRow>& rows,
                        const std::vector<bool>& removed) {
    for (const std::vector<std::wstring>& index : links.unique) {
        std::map<Values, std::size_t> seen;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (removed[i]) {
                continue;
            }
            Values key;
            for (const std::wstring& column : index) {
                const auto at = std::ranges::find(links.read, column) - links.read.begin();
                key.push_back(column == links.value ? Name(survivor_)
                                                    : rows[i].values[static_cast<std::size_t>(at)]);
            }
            if (std::ranges::any_of(key, [](const Name& c) { return !c; })) {
                continue; // the engine lets NULLs repeat in a unique index
            }
            if (!seen.emplace(key, i).second) {
                const auto record =
                    links.record ? std::ranges::find(links.read, *links.record) - links.read.begin()
                                 : 0;
                const std::wstring named =
                    rows[i].values[static_cast<std::size_t>(record)].value_or(L"");
                if (std::ranges::find(colliding_, named) == colliding_.end()) {
                    colliding_.push_back(named);
                }
                collidingTable_ = links.table;
            }
        }
    }
}

std::wstring RowText(const LinkColumns& links, const LinkRow& row) {
    std::vector<std::wstring> parts;
    for (std::size_t i = 0; i < links.read.size(); ++i) {
        parts.push_back(links.read[i] + L" " + row.values[i].value_or(L"NULL"));
    }
    return *links.key + L" " + row.key.value_or(L"NULL") + L" (" + Joined(parts, L", ") + L")";
}

// The removed rows, whole, in the table's record; they are not among the rows re-pointed.
void Study::KeepRemoved(const LinkColumns& links, const std::vector<LinkRow>& rows,
                        const std::vector<std::size_t>& removed) {
    RecordedTable& recorded = *std::ranges::find(facts_.tables, links.table, &RecordedTable::table);
    recorded.recordColumn = links.record.value_or(L"");
    recorded.removedColumns = {*links.key};
    recorded.removedColumns.insert(recorded.removedColumns.end(), links.read.begin(),
                                   links.read.end());
    std::set<std::wstring> keys;
    for (const std::size_t i : removed) {
        ResultRow row{rows[i].key};
        row.insert(row.end(), rows[i].values.begin(), rows[i].values.end());
        recorded.removed.push_back(std::move(row));
        keys.insert(*rows[i].key);
    }
    std::erase_if(recorded.repointed,
                  [&](const RepointedRow& r) { return keys.contains(r.identity); });
}

// One statement for the table's rows, by their keys; rows with no integer key of their own cannot
// be named one by one, and nothing is then removed on a guess.
void Study::Remove(const LinkColumns& links, const std::vector<LinkRow>& rows,
                   const std::vector<std::size_t>& removed) {
    RedundantLinks removal{links.table, {}, {}};
    std::vector<std::wstring> keys;
    for (const std::size_t i : removed) {
        if (!links.key || !rows[i].key || !IsIntegerKey(*rows[i].key)) {
            facts_.refusal = LoadText(IDS_ROWS_UNNAMED, {links.table});
            return;
        }
        keys.push_back(*rows[i].key);
        removal.rows.push_back(RowText(links, rows[i]));
    }
    KeepRemoved(links, rows, removed);
    removal.statement =
        L"DELETE FROM " + links.table + L" WHERE " + *links.key + L" IN " + FreedKeyList(keys);
    facts_.removals.push_back(std::move(removal));
}

} // namespace

MergeFacts StudyMerge(Catalogue& catalogue, const AuxTableDescriptor& table,
                      std::wstring_view survivorKey, const std::vector<std::wstring>& freedKeys,
                      bool deleteFreed) {
    TableShapes shapes(catalogue);
    return StudyMerge(catalogue, table, survivorKey, freedKeys, deleteFreed, shapes);
}

MergeFacts StudyMerge(Catalogue& catalogue, const AuxTableDescriptor& table,
                      std::wstring_view survivorKey, const std::vector<std::wstring>& freedKeys,
                      bool deleteFreed, TableShapes& shapes) {
    CheckIntegerKey(survivorKey);
    for (const std::wstring& key : freedKeys) {
        CheckIntegerKey(key);
    }
    return Study(catalogue, shapes, table, survivorKey, freedKeys, deleteFreed).Run();
}
