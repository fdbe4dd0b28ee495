// The undo of one merge from its record: which merges can be undone, what an undo will do, and
// the undo carried out, each statement one that finds nothing to do once in force.
#include "unification/undo_run.h"

#include "base/one_line.h"
#include "base/string_table.h"
#include "base/text.h"
#include "base/texts.h"
#include "catalogue/aux_tables.h"
#include "catalogue/catalogue_copy.h"
#include "catalogue/journal_file.h"
#include "unification/file_causes.h"
#include "unification/merge_journal.h"
#include "unification/statements.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// Keys enough for one statement, few enough for any driver's statement length.
constexpr std::size_t batch = 500;

bool Contains(const std::vector<std::wstring>& list, std::wstring_view item) {
    return std::ranges::find(list, item) != list.end();
}

// The keys in lists of at most one batch each.
std::vector<std::vector<std::wstring>> Batches(const std::vector<std::wstring>& keys) {
    std::vector<std::vector<std::wstring>> batches;
    for (std::size_t from = 0; from < keys.size(); from += batch) {
        batches.emplace_back(keys.begin() + static_cast<std::ptrdiff_t>(from),
                             keys.begin() +
                                 static_cast<std::ptrdiff_t>(std::min(keys.size(), from + batch)));
    }
    return batches;
}

// The records and copies among rows, each once; a row that names none counts alone.
std::uint64_t Units(const std::vector<const RepointedRow*>& rows) {
    std::set<std::wstring> units;
    std::uint64_t alone = 0;
    for (const RepointedRow* row : rows) {
        if (row->unit.empty()) {
            ++alone;
        } else {
            units.insert(row->unit);
        }
    }
    return units.size() + alone;
}

std::vector<const RepointedRow*> RowsOf(const MergeRecord& merge,
                                        const std::vector<std::wstring>& freed) {
    std::vector<const RepointedRow*> rows;
    for (const RecordedTable& table : merge.tables) {
        for (const RepointedRow& row : table.repointed) {
            if (Contains(freed, row.freed)) {
                rows.push_back(&row);
            }
        }
    }
    return rows;
}

std::vector<std::wstring> FreedKeys(const MergeRecord& merge) {
    std::vector<std::wstring> keys;
    for (const RecordedValue& value : merge.freed) {
        keys.push_back(value.key);
    }
    return keys;
}

[[noreturn]] void Altered(std::wstring_view what) {
    throw Exception(Utf8FromWide(LoadText(IDS_UNDO_RECORD_ALTERED, {what})));
}

// A name from the record goes into a statement only as the driver tells it, and plain.
void CheckColumn(const TableShape& shape, const std::wstring& table, const std::wstring& column) {
    if (!IsPlainName(column) || shape.Column(column) == nullptr) {
        Altered(table + L"." + column);
    }
}

void CheckKey(std::wstring_view key) {
    if (!IsIntegerKey(key)) {
        Altered(PrintableKey(key));
    }
}

// Every table, column and key of the record as the catalogue and the table list know them.
void CheckRecord(Catalogue& catalogue, const MergeRecord& merge) {
    const AuxTableDescriptor& aux = AuxTable(merge.table);
    CheckKey(merge.survivor.key);
    for (const RecordedValue& value : merge.freed) {
        CheckKey(value.key);
    }
    // Only a merge that deleted its freed values puts rows back in the values' table.
    if (merge.deleted) {
        const TableShape values = catalogue.ShapeOf(aux.TableName);
        if (merge.valueColumns.empty() || merge.valueColumns.front() != aux.KeyColumn) {
            Altered(aux.TableName);
        }
        for (const std::wstring& column : merge.valueColumns) {
            CheckColumn(values, std::wstring(aux.TableName), column);
        }
    }
    for (const RecordedTable& table : merge.tables) {
        if (std::ranges::none_of(
                aux.LinkUpdates,
                [&](const LinkUpdate& link) { return link.Table == table.table; }) ||
            table.valueColumn != aux.KeyColumn) {
            Altered(table.table);
        }
        const TableShape shape = catalogue.ShapeOf(table.table);
        CheckColumn(shape, table.table, table.identity);
        if (!table.recordColumn.empty()) {
            CheckColumn(shape, table.table, table.recordColumn);
        }
        for (const std::wstring& column : table.removedColumns) {
            CheckColumn(shape, table.table, column);
        }
        for (const RepointedRow& row : table.repointed) {
            CheckKey(row.identity);
            CheckKey(row.freed);
        }
        for (const ResultRow& row : table.removed) {
            if (row.size() != table.removedColumns.size() || !row.front()) {
                Altered(table.table);
            }
            CheckKey(*row.front());
        }
    }
}

// What the rows named by keys hold now in one column: key, then each value it holds.
std::map<std::wstring, std::vector<std::wstring>>
Holding(Catalogue& catalogue, const std::wstring& table, const std::wstring& keyColumn,
        const std::wstring& column, const std::vector<std::wstring>& keys) {
    std::map<std::wstring, std::vector<std::wstring>> held;
    for (const std::vector<std::wstring>& part : Batches(keys)) {
        for (const ResultRow& row :
             catalogue.Query(L"SELECT " + keyColumn + L", " + column + L" FROM " + table +
                             L" WHERE " + keyColumn + L" IN " + FreedKeyList(part))) {
            held[row[0].value_or(L"")].push_back(row[1].value_or(L"NULL"));
        }
    }
    return held;
}

// The rows named by keys as they are now, the key first and then the columns: key, then its row.
std::map<std::wstring, ResultRow> RowsNow(Catalogue& catalogue, const std::wstring& table,
                                          const std::vector<std::wstring>& columns,
                                          const std::vector<std::wstring>& keys) {
    std::map<std::wstring, ResultRow> rows;
    for (const std::vector<std::wstring>& part : Batches(keys)) {
        for (ResultRow& row :
             catalogue.Query(L"SELECT " + Joined(columns, L", ") + L" FROM " + table + L" WHERE " +
                             columns.front() + L" IN " + FreedKeyList(part))) {
            const std::wstring key = row.front().value_or(L"");
            rows.emplace(key, std::move(row));
        }
    }
    return rows;
}

std::wstring InsertStatement(const std::wstring& table, const std::vector<std::wstring>& columns) {
    std::vector<std::wstring> marks(columns.size(), L"?");
    return L"INSERT INTO " + table + L" (" + Joined(columns, L", ") + L") VALUES (" +
           Joined(marks, L", ") + L")";
}

class UndoStudy {
public:
    UndoStudy(Catalogue& catalogue, const MergeRecord& merge,
              const std::vector<std::wstring>& freed)
        : catalogue_(catalogue), merge_(merge), freed_(freed) {}

    UndoPlan Run() {
        CheckFreedValues();
        for (const RecordedTable& table : merge_.tables) {
            PutLinksBack(table);
        }
        for (const std::wstring& freed : freed_) {
            if (Contains(lost_, freed)) {
                continue;
            }
            repointed_.clear();
            for (const RecordedTable& table : merge_.tables) {
                PointBack(table, freed);
            }
            plan_.back.emplace_back(FreedText(merge_, freed), Units(repointed_));
        }
        plan_.steps.insert(plan_.steps.begin(), inserts_.begin(), inserts_.end());
        return plan_;
    }

private:
    // Each freed value is there to take its rows back. One the merge deleted is put back, unless
    // its key now holds another value: the engine gives a freed key again to a value added
    // since. One deleted since, or whose key holds another text now, takes nothing back: its rows
    // stay with the survivor and the plan says why.
    void CheckFreedValues() {
        const AuxTableDescriptor& aux = AuxTable(merge_.table);
        const std::wstring table(aux.TableName);
        const std::wstring key(aux.KeyColumn);
        const auto now = RowsNow(catalogue_, table, {key, std::wstring(aux.ValueColumn)}, freed_);
        for (const RecordedValue& value : merge_.freed) {
            if (!Contains(freed_, value.key)) {
                continue;
            }
            const auto there = now.find(value.key);
            if (there == now.end() && merge_.deleted && !value.row.empty()) {
                inserts_.push_back({InsertStatement(table, merge_.valueColumns), value.row});
                ++plan_.valuesBack;
            } else if (there == now.end()) {
                Lose(value.key, LoadText(IDS_UNDO_ROW_GONE, {table, key, value.key}));
            } else if (const std::wstring held = there->second[1].value_or(L"");
                       !IsTheFreedText(value, held)) {
                Lose(value.key,
                     LoadText(IDS_UNDO_VALUE_KEY_TAKEN, {table, key, value.key, held, value.text}));
            }
        }
    }

    // The text the freed value's key holds now is the one it held: exactly, from its whole row
    // when the merge recorded it; else as far as the gathered text, which may have been cut.
    bool IsTheFreedText(const RecordedValue& value, const std::wstring& held) const {
        const AuxTableDescriptor& aux = AuxTable(merge_.table);
        const auto column = std::ranges::find(merge_.valueColumns, aux.ValueColumn);
        const auto at = static_cast<std::size_t>(column - merge_.valueColumns.begin());
        if (column != merge_.valueColumns.end() && at < value.row.size()) {
            return value.row[at].value_or(L"") == held;
        }
        return CutText(held, CommonValuesList::longestValue) ==
               CutText(value.text, CommonValuesList::longestValue);
    }

    void Lose(const std::wstring& freed, const std::wstring& why) {
        lost_.push_back(freed);
        plan_.left.push_back(why);
    }

    void PutLinksBack(const RecordedTable& table) {
        const std::size_t value =
            static_cast<std::size_t>(std::ranges::find(table.removedColumns, table.valueColumn) -
                                     table.removedColumns.begin());
        const std::size_t record =
            static_cast<std::size_t>(std::ranges::find(table.removedColumns, table.recordColumn) -
                                     table.removedColumns.begin());
        std::vector<const ResultRow*> rows;
        std::vector<std::wstring> keys;
        std::vector<std::wstring> records;
        for (const ResultRow& row : table.removed) {
            if (value < row.size() && Contains(freed_, row[value].value_or(L"")) &&
                !Contains(lost_, row[value].value_or(L""))) {
                rows.push_back(&row);
                keys.push_back(*row.front());
                if (record < row.size() && row[record] && IsIntegerKey(*row[record])) {
                    records.push_back(*row[record]);
                }
            }
        }
        if (rows.empty()) {
            return;
        }
        const std::wstring& key = table.removedColumns.front();
        const auto there = RowsNow(catalogue_, table.table, table.removedColumns, keys);
        const std::optional<std::wstring> recordsKey = RecordsKey();
        const auto recordsThere =
            recordsKey && !records.empty()
                ? Holding(catalogue_, std::wstring(RecordsTable), *recordsKey, *recordsKey, records)
                : std::map<std::wstring, std::vector<std::wstring>>{};
        for (const ResultRow* row : rows) {
            if (const auto now = there.find(*row->front()); now != there.end()) {
                // Put back by an undo cut short, or its key given to a link added since.
                if (now->second != *row) {
                    plan_.left.push_back(
                        LoadText(IDS_UNDO_LINK_KEY_TAKEN, {table.table, key, *row->front()}));
                }
                continue;
            }
            const bool recordKnown = recordsKey && record < row->size() && (*row)[record];
            if (recordKnown && !recordsThere.contains(*(*row)[record])) {
                plan_.left.push_back(LoadText(IDS_UNDO_RECORD_GONE,
                                              {table.table, *(*row)[record], key, *row->front()}));
                continue;
            }
            inserts_.push_back({InsertStatement(table.table, table.removedColumns), *row});
            ++plan_.linksBack;
        }
    }

    std::optional<std::wstring> RecordsKey() {
        const std::vector<std::wstring> key = catalogue_.ShapeOf(RecordsTable).Key();
        return key.size() == 1 && IsPlainName(key.front()) ? std::optional(key.front())
                                                           : std::nullopt;
    }

    void PointBack(const RecordedTable& table, const std::wstring& freed) {
        std::vector<const RepointedRow*> rows;
        std::vector<std::wstring> keys;
        for (const RepointedRow& row : table.repointed) {
            if (row.freed == freed) {
                rows.push_back(&row);
                keys.push_back(row.identity);
            }
        }
        if (rows.empty()) {
            return;
        }
        const auto held = Holding(catalogue_, table.table, table.identity, table.valueColumn, keys);
        std::vector<std::wstring> back;
        for (const RepointedRow* row : rows) {
            const auto found = held.find(row->identity);
            const std::vector<std::wstring> values =
                found == held.end() ? std::vector<std::wstring>{} : found->second;
            if (Contains(values, merge_.survivor.key)) {
                back.push_back(row->identity);
                repointed_.push_back(row);
            } else if (!Contains(values, freed)) {
                plan_.left.push_back(
                    values.empty()
                        ? LoadText(IDS_UNDO_ROW_GONE, {table.table, table.identity, row->identity})
                        : LoadText(IDS_UNDO_ROW_ELSEWHERE,
                                   {table.table, table.identity, row->identity, values.front()}));
            }
        }
        for (const std::vector<std::wstring>& part : Batches(back)) {
            plan_.steps.push_back({L"UPDATE " + table.table + L" SET " + table.valueColumn +
                                       L" = " + freed + L" WHERE " + table.valueColumn + L" = " +
                                       merge_.survivor.key + L" AND " + table.identity + L" IN " +
                                       FreedKeyList(part),
                                   {}});
        }
    }

    Catalogue& catalogue_;
    const MergeRecord& merge_;
    const std::vector<std::wstring>& freed_;
    std::vector<std::wstring> lost_; // freed values that take nothing back
    std::vector<RunStep> inserts_;
    std::vector<const RepointedRow*> repointed_;
    UndoPlan plan_;
};

// "volverán a «X» 12 fondos" and the rest, each in its tense.
struct Tense {
    unsigned backOne, backMany, recoveredOne, recoveredMany, linksOne, linksMany, leftOne, leftMany;
};
constexpr Tense future{IDS_UNDO_BACK_ONE,       IDS_UNDO_BACK_MANY, IDS_UNDO_RECOVERED_ONE,
                       IDS_UNDO_RECOVERED_MANY, IDS_UNDO_LINKS_ONE, IDS_UNDO_LINKS_MANY,
                       IDS_UNDO_LEFT_ONE,       IDS_UNDO_LEFT_MANY};
constexpr Tense past{IDS_UNDONE_BACK_ONE,       IDS_UNDONE_BACK_MANY, IDS_UNDONE_RECOVERED_ONE,
                     IDS_UNDONE_RECOVERED_MANY, IDS_UNDONE_LINKS_ONE, IDS_UNDONE_LINKS_MANY,
                     IDS_UNDONE_LEFT_ONE,       IDS_UNDONE_LEFT_MANY};

// One part of the text: the count of what with the noun, after the value's text where there is
// one; a noun of 0 is none.
std::wstring Counted(std::uint64_t count, unsigned one, unsigned many, const std::wstring* text,
                     NounIds nouns) {
    const std::wstring noun = nouns.One == 0 ? L"" : LoadText(count == 1 ? nouns.One : nouns.Many);
    const std::wstring number = std::to_wstring(count);
    if (text != nullptr) {
        return count == 1 ? LoadText(one, {*text, noun}) : LoadText(many, {*text, number, noun});
    }
    if (nouns.One != 0) {
        return count == 1 ? LoadText(one, {noun}) : LoadText(many, {number, noun});
    }
    return count == 1 ? LoadText(one) : LoadText(many, {number});
}

std::wstring UndoHead(const MergeRecord& merge, const std::vector<std::wstring>& freed) {
    const AuxTableDescriptor& aux = AuxTable(merge.table);
    std::wstring head = LoadText(IDS_UNDO_JOURNAL_HEAD,
                                 {LocalTimeText(), merge.time, std::wstring(aux.DisplayName)}) +
                        L"\r\n" +
                        LoadText(IDS_JOURNAL_SURVIVOR,
                                 {OneLine(merge.survivor.key), OneLine(merge.survivor.text)}) +
                        L"\r\n";
    for (const std::wstring& key : freed) {
        head += LoadText(IDS_UNDO_JOURNAL_VALUE, {key, OneLine(FreedText(merge, key))}) + L"\r\n";
    }
    return head;
}

// Writes how the undo ended; when the file refuses, the words of a warning, else nothing.
template <typename Write> std::wstring EndNote(const Write& write) {
    try {
        write();
        return {};
    } catch (const EFileBesideCatalogue& e) {
        return NotCompletedNote(e);
    }
}

[[noreturn]] void CannotUndo(const std::wstring& why) {
    throw Exception(Utf8FromWide(LoadText(IDS_UNDO_MERGE_UNKNOWN, {why})));
}

// The merge of that id as the records list it now, and the freed keys to take back.
std::pair<ListedMerge, std::vector<std::wstring>> Chosen(const std::wstring& folder,
                                                         const std::wstring& mergeId,
                                                         const std::vector<std::wstring>& freed) {
    for (ListedMerge& listed : ListMerges(ReadMergeRecords(RecordsPath(folder)))) {
        if (listed.merge.id != mergeId) {
            continue;
        }
        if (!CanBeUndone(listed)) {
            CannotUndo(UndoStateText(listed));
        }
        for (const std::wstring& key : freed) {
            if (!Contains(listed.pending, key)) {
                CannotUndo(LoadText(IDS_UNDO_STATE_DONE) + L": " + PrintableKey(key));
            }
        }
        std::vector<std::wstring> chosen = freed.empty() ? listed.pending : freed;
        return {std::move(listed), std::move(chosen)};
    }
    CannotUndo(PrintableKey(mergeId));
}

} // namespace

std::vector<ListedMerge> ListMerges(const MergeRecords& records) {
    std::vector<ListedMerge> listed;
    for (const MergeRecord& merge : records.merges) {
        ListedMerge entry{
            merge, {}, Units(RowsOf(merge, FreedKeys(merge))), UndoState::Possible, {}};
        std::set<std::wstring> undone;
        bool cutShort = false;
        for (const UndoRecord& undo : records.undos) {
            if (undo.merge == merge.id) {
                cutShort = cutShort || !undo.complete;
                if (undo.complete) {
                    undone.insert(undo.freed.begin(), undo.freed.end());
                }
            }
        }
        for (const std::wstring& key : FreedKeys(merge)) {
            if (!undone.contains(key)) {
                entry.pending.push_back(key);
            }
        }
        entry.state = !merge.unidentified.empty() ? UndoState::Untold
                      : entry.pending.empty()     ? UndoState::Done
                      : cutShort                  ? UndoState::CutShort
                                                  : UndoState::Possible;
        listed.push_back(std::move(entry));
    }
    // A later merge that freed a merge's survivor, or a value the merge would give back (one it
    // kept in the table), and has not given it back, goes first: else rows would point to a value
    // that the later merge re-pointed away or deleted. A deleted value's key that a later merge
    // freed is another value's, given the key again, and does not stand in the way. Newest first,
    // so that each later merge's state is known when an earlier one looks at it.
    for (std::size_t i = listed.size(); i-- > 0;) {
        ListedMerge& earlier = listed[i];
        if (earlier.state == UndoState::Done || earlier.state == UndoState::Untold) {
            continue;
        }
        std::vector<std::wstring> held{earlier.merge.survivor.key};
        if (!earlier.merge.deleted) {
            held.insert(held.end(), earlier.pending.begin(), earlier.pending.end());
        }
        for (std::size_t later = i + 1;
             later < listed.size() && earlier.state != UndoState::AfterUntold; ++later) {
            const ListedMerge& next = listed[later];
            const auto freedAgain = std::ranges::find_if(
                held, [&](const std::wstring& key) { return Contains(next.pending, key); });
            if (next.merge.table != earlier.merge.table || freedAgain == held.end()) {
                continue;
            }
            const bool never =
                next.state == UndoState::Untold || next.state == UndoState::AfterUntold;
            earlier.state = never ? UndoState::AfterUntold : UndoState::AfterLater;
            const std::wstring text = *freedAgain == earlier.merge.survivor.key
                                          ? earlier.merge.survivor.text
                                          : FreedText(earlier.merge, *freedAgain);
            earlier.later = LoadText(never ? IDS_UNDO_AFTER_UNTOLD : IDS_UNDO_AFTER_LATER,
                                     {next.merge.time, text});
        }
    }
    std::ranges::reverse(listed);
    return listed;
}

std::wstring FreedText(const MergeRecord& merge, std::wstring_view key) {
    for (const RecordedValue& value : merge.freed) {
        if (value.key == key) {
            return value.text;
        }
    }
    return std::wstring(key);
}

bool CanBeUndone(const ListedMerge& listed) {
    return listed.state == UndoState::Possible || listed.state == UndoState::CutShort;
}

std::wstring UndoStateText(const ListedMerge& listed) {
    switch (listed.state) {
    case UndoState::Possible:
        return LoadText(IDS_UNDO_STATE_POSSIBLE);
    case UndoState::CutShort:
        return LoadText(IDS_UNDO_STATE_CUT_SHORT);
    case UndoState::Done:
        return LoadText(IDS_UNDO_STATE_DONE);
    case UndoState::AfterLater:
    case UndoState::AfterUntold:
        return listed.later;
    case UndoState::Untold:
        break;
    }
    return LoadText(IDS_UNDO_STATE_UNTOLD) + L": " + listed.merge.unidentified;
}

UndoPlan StudyUndo(Catalogue& catalogue, const MergeRecord& merge,
                   const std::vector<std::wstring>& freed) {
    CheckRecord(catalogue, merge);
    return UndoStudy(catalogue, merge, freed).Run();
}

std::wstring UndoChangesText(const MergeRecord& merge, const UndoPlan& plan, bool done) {
    const Tense& tense = done ? past : future;
    const AuxTableDescriptor& aux = AuxTable(merge.table);
    std::vector<std::wstring> parts;
    for (const auto& [text, count] : plan.back) {
        if (count > 0) {
            parts.push_back(
                Counted(count, tense.backOne, tense.backMany, &text, aux.RepointedNouns));
        }
    }
    if (plan.valuesBack > 0) {
        parts.push_back(Counted(plan.valuesBack, tense.recoveredOne, tense.recoveredMany, nullptr,
                                aux.ValueNouns));
    }
    if (plan.linksBack > 0) {
        parts.push_back(Counted(plan.linksBack, tense.linksOne, tense.linksMany, nullptr, {0, 0}));
    }
    if (!plan.left.empty()) {
        parts.push_back(Counted(plan.left.size(), tense.leftOne, tense.leftMany, nullptr, {0, 0}) +
                        L": " + Joined(plan.left, L"; "));
    }
    if (parts.empty()) {
        parts.push_back(LoadText(IDS_UNDO_NOTHING_LEFT));
    }
    return Joined(parts, L"; ");
}

UndoOutcome RunUndo(Catalogue& catalogue, const std::wstring& mergeId,
                    const std::vector<std::wstring>& freed, RunState& run, MergeProgress& progress,
                    const FileCalls& files) {
    const std::wstring folder = CopiesFolder(catalogue.File());
    const auto [listed, chosen] = Chosen(folder, mergeId, freed);
    const MergeRecord& merge = listed.merge;
    std::wstring head = UndoHead(merge, chosen);
    HeldJournal journal;
    RecordFile record;
    TakeRunCopy(catalogue, head, run, progress, journal, files);
    head += LoadText(IDS_JOURNAL_COPY, {run.copy}) + L"\r\n";
    UndoPlan plan;
    try {
        plan = StudyUndo(catalogue, merge, chosen);
    } catch (const Exception& e) {
        RefuseBeforeAnyStep(e, StudyRefusal(e), folder, head, journal, files);
    }
    std::wstring entry = head + JournalBegun(plan.steps.size());
    for (const std::wstring& left : plan.left) {
        entry += LoadText(IDS_UNDO_JOURNAL_LEFT, {OneLine(left)}) + L"\r\n";
    }
    const std::wstring undoId = NewRecordId();
    // The entry and the record say the undo began before its first statement.
    try {
        journal.Append(JournalPath(folder), entry, files);
    } catch (const EFileBesideCatalogue& e) {
        throw Exception(Utf8FromWide(RefusalText(e)));
    }
    try {
        record.AppendUndoBegun(RecordsPath(folder), {undoId, merge.id, chosen, false}, files);
    } catch (const EFileBesideCatalogue& e) {
        RefuseBeforeAnyStep(e, RefusalText(e), folder, L"", journal, files);
    }
    RunSteps(catalogue, plan.steps, folder, progress, journal, files);
    // Every statement is in force: the journal's end is written whatever the record does, and a
    // record that refuses its line leaves the undo listed as cut short, which undoing completes.
    std::wstring note =
        EndNote([&] { journal.Append(JournalPath(folder), JournalComplete(), files); });
    const std::wstring recordNote =
        EndNote([&] { record.AppendUndoComplete(RecordsPath(folder), undoId, files); });
    note += (note.empty() || recordNote.empty() ? L"" : L"\r\n") + recordNote;
    const std::wstring done =
        LoadText(IDS_UNDO_DONE_HEAD,
                 {merge.time, std::wstring(AuxTable(merge.table).DisplayName)}) +
        UndoChangesText(merge, plan, true) + L".";
    return {plan, done, note};
}
