#pragma once

#include "catalogue/catalogue.h"
#include "catalogue/files.h"
#include "unification/merge_record.h"
#include "unification/merge_run.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Undoing one merge, or one freed value of it, from its record (merge_record.h): the values it
// deleted put back with their keys and every column, the rows it re-pointed that still point to
// the survivor pointed back, the repeated links it removed put back where their record is still
// there. A row changed since is left as it is and named; so is a freed value whose key now holds
// another value, or that was kept and has been deleted since, and nothing points back to it. The
// undo takes the run's copy first and journals itself as an entry of its own, as a merge does;
// each statement finds nothing to do once in force, so that an undo cut short is completed by
// undoing again.

enum class UndoState {
    Possible,
    CutShort,    // an undo of it began and never ended: undoing again completes it
    Done,        // every freed value was taken back
    AfterLater,  // its survivor was freed by a later merge, which must be undone first
    Untold,      // its rows could not be told apart: it cannot be undone
    AfterUntold, // as AfterLater, but the later merge can never be undone: nor can this one
};

struct ListedMerge {
    MergeRecord merge;
    std::vector<std::wstring> pending; // the freed keys not taken back yet
    std::uint64_t changed = 0;         // records and copies it re-pointed
    UndoState state = UndoState::Possible;
    std::wstring later; // AfterLater, AfterUntold: the later merge that stands in the way, in words
};

// The merges of the records, newest first.
std::vector<ListedMerge> ListMerges(const MergeRecords& records);
// Whether an undo of it can run now.
bool CanBeUndone(const ListedMerge& listed);
// The state as the undo page shows it.
std::wstring UndoStateText(const ListedMerge& listed);
// The text of a value the merge freed, as the merge gathered it; the key for one it did not free.
std::wstring FreedText(const MergeRecord& merge, std::wstring_view key);

// What an undo will do, read from the catalogue as it is now.
struct UndoPlan {
    std::vector<RunStep> steps;
    // For each freed value taken back, in the merge's order: its text and the records or copies
    // that will point to it again.
    std::vector<std::pair<std::wstring, std::uint64_t>> back;
    std::uint64_t valuesBack = 0;   // deleted values put back
    std::uint64_t linksBack = 0;    // repeated links put back
    std::vector<std::wstring> left; // each row left as it is, in words
};

// Throws Exception when the record does not fit the catalogue (a table, a column or a key the
// driver does not tell), EOleException when the engine refuses a read.
UndoPlan StudyUndo(Catalogue& catalogue, const MergeRecord& merge,
                   const std::vector<std::wstring>& freed);
// "volverán a «García Márquez, G.» 12 fondos; se recuperarán 2 autores", or in the past tense
// once done: in lower case, as it goes on after a head.
std::wstring UndoChangesText(const MergeRecord& merge, const UndoPlan& plan, bool done);

struct UndoOutcome {
    UndoPlan plan;
    std::wstring doneText;    // for the page: what was undone, and each row left
    std::wstring journalNote; // set when the journal's entry could not be completed
};

// Undoes the freed values of the merge (all those pending when none is named). Throws Exception
// before any statement when the merge cannot be undone now, or the study, the copy, the journal or
// the record refuses (nothing changed, the entry journalled as refused where it began), as
// RunMerge does, EOleException keeping the engine's code; when a statement is refused, what is in
// force.
UndoOutcome RunUndo(Catalogue& catalogue, const std::wstring& mergeId,
                    const std::vector<std::wstring>& freed, RunState& run, MergeProgress& progress,
                    const FileCalls& files = SystemFileCalls());
