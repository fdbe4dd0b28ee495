// One merge carried out on the catalogue, apart from the window. Its states, and what holds in
// each (the catalogue, the copies folder and the journal "unificaciones.txt"):
//
//   planned ──(first merge of the run, or its copy gone)──> copying ──> partial copy checked
//      │                                                    │                   │
//      │                                            (cancel)│                   v
//      │                                                    v          partial copy renamed
//      │                                          cancelled: as it was          │
//      │                                                                        v
//      │                                                               old copies pruned
//      │                                                                        │
//      └────────────(a later merge, its copy there)─────────────> copied <──────┘
//                                                                    │
//                                                                    v
//   refused before any step <──(the study, the copy or the journal refuses)── studied
//                                                                    │
//                                                                    v
//                                                              journal begun
//                                                                    │
//                                                                    v
//                                                             k of n steps in force
//                                                               │               │
//                                                      k = n: complete   k < n: half done
//
//   k of n in force, in order: redundant links removed (k <= r) ──> re-pointed ──> deleted
//
// planned      every key is an integer key and one at least is freed; nothing written anywhere.
// copying      nobody else holds the catalogue, and its connection is closed; the copy is being
//              written under its working name ("~varno ... .tmp"), which neither the keeping of
//              copies nor a librarian takes for a copy; what a killed copy left under that
//              naming was removed first, and no other file was touched.
// cancelled    the progress threw EAbort during the copy: the partial copy is removed, the
//              catalogue, the copies and the journal are as they were, and EAbort passes on.
// partial copy the working file is flushed to the disk and found the catalogue's size and bytes.
//   checked
// partial copy the copy has its own name, given in one step written through to the disk: a file
//   renamed    of a copy's name is only ever a whole copy. From here the run names it.
// old copies   of the other copies of the wizard's naming, the four newest are kept; the run's own
//   pruned     is never removed, whatever the names or the clock say. One that cannot be removed
//              stays, named with why in the outcome and the journal: the merge goes on.
// copied       the run's copy was checked to be there whole; the catalogue is as it was. Reached
//              once a run: later merges share it.
// studied      the rows of the freed values were read: in each link table, the r rows that
//              re-pointing would leave repeating another row of the same record are the first r
//              steps, named by their own keys; the catalogue is as it was. Rows that a unique
//              index would find equal but that differ in another column, or a read the engine
//              refuses, refuse the merge here.
// journal      the entry (what is merged, the copy, the copies that stayed, the number of steps,
//   begun      each row a step removes) is on the disk, flushed, and after it the merge's record
//              (each row it re-points, removes or deletes, whole: see merge_record.h); the
//              catalogue is as it was.
// k of n       statements 1 to k are committed, each by the engine on its own; k + 1 to n are not
//   in force   sent. There is no transaction across them.
// redundant    k <= r: only repeated link rows are gone; every record still holds each value it
//   links      held, and no freed value is yet re-pointed.
//   removed
// complete     all n in force; the entry says so, or the outcome carries why it could not. Its end
//              is on the disk when the merge returns, or, when another merge of the press
//              follows, with that merge's entry, the last one's when the press ends.
// half done    a statement was refused: k < n in force; the entry says which and why (where the
//              journal takes it); Next studies and runs the merge again: rows already removed
//              are not found again, and a statement already in force finds nothing left to
//              change, so the merge completes once the cause is gone.
// refused      the study, the copy (copying, checked, renamed, or not there whole once pruned)
//   before     or the journal refused: no statement was sent, the catalogue and every whole copy
//   any step   are as they were, no part of a copy is left, and the entry says it was refused
//              where the journal takes it. A copy that was there whole stays the run's: Next
//              makes no other.
#include "unification/merge_run.h"

#include "base/string_table.h"
#include "base/text.h"
#include "base/texts.h"
#include "catalogue/aux_tables.h"
#include "catalogue/catalogue_copy.h"
#include "catalogue/database_error.h"
#include "catalogue/journal_file.h"
#include "catalogue/odbc.h"
#include "unification/file_causes.h"
#include "unification/merge_facts.h"
#include "unification/merge_journal.h"
#include "unification/merge_record.h"

#include <windows.h>

#include <cwchar>
#include <optional>

namespace {

// A message, a blank line, then a note: the box's text for a failure with something to add.
std::string WithNote(const std::string& message, const std::wstring& note) {
    return note.empty() ? message : ExceptionBoxText(message) + "\r\n\r\n" + Utf8FromWide(note);
}

// What a run that stopped before statement done + 1 of total leaves in force, and how to
// complete it.
std::wstring InForceNote(int done, int total) {
    return done == 0 ? LoadText(IDS_RUN_NOTHING_CHANGED)
           : done == 1
               ? LoadText(IDS_RUN_FIRST_IN_FORCE, {std::to_wstring(total)})
               : LoadText(IDS_RUN_SOME_IN_FORCE, {std::to_wstring(done), std::to_wstring(total)});
}

// Appends to the journal; when it cannot, the words for a box that says so, else nothing. Used
// where the box already tells what happened to the catalogue.
std::wstring JournalNote(HeldJournal& journal, const std::wstring& folder, const std::wstring& text,
                         const FileCalls& files,
                         HeldJournal::Flush flush = HeldJournal::Flush::Now) {
    try {
        journal.Append(JournalPath(folder), text, files, flush);
        return {};
    } catch (const EFileBesideCatalogue& e) {
        return NotCompletedNote(e);
    }
}

// The failure thrown again with the text; the engine's keeps its code and source.
[[noreturn]] void ThrowAs(const Exception& e, const std::string& text) {
    if (const auto* engine = dynamic_cast<const EOleException*>(&e)) {
        throw EOleException(text, engine->ErrorCode(), engine->Source());
    }
    throw Exception(text);
}

// The copy under the name of the second it is made in. A copy of that second may exist, made by a
// run just before this one: then the copy waits for the next second.
std::wstring CopyUnderAFreeName(const std::wstring& file, const std::wstring& folder,
                                MergeProgress& progress, const FileCalls& files) {
    const CopyProgress told = [&](std::uint64_t done, std::uint64_t total) {
        progress.Copied(done, total);
    };
    for (int tries = 1;; ++tries) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        try {
            return CopyCatalogue(
                file, folder,
                {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond}, told,
                files);
        } catch (const EFileBesideCatalogue& e) {
            if (e.SystemError() != ERROR_FILE_EXISTS || tries == 3) {
                throw;
            }
            Sleep(1000 - now.wMilliseconds);
        }
    }
}

// The run's copy and this many others of the wizard's naming stay.
constexpr std::size_t otherCopiesKept = 4;

// copying -> copied: leftovers of a killed copy removed, the copy made and renamed, the old
// copies pruned; the copy then checked to be there whole before anything names it. The files that
// could not be removed go into the run's state, with why.
void MakeRunCopy(const std::wstring& file, const std::wstring& folder, RunState& run,
                 MergeProgress& progress, const FileCalls& files) {
    std::vector<StayedFile> stayed = RemovePartialCopies(folder);
    const std::wstring copy = CopyUnderAFreeName(file, folder, progress, files);
    const std::wstring copyName = copy.substr(copy.find_last_of(L'\\') + 1);
    for (StayedFile& old : KeepNewestCopies(folder, copyName, otherCopiesKept)) {
        stayed.push_back(std::move(old));
    }
    if (FileSize(copy) != FileSize(file)) {
        throw EFileBesideCatalogue(EFileBesideCatalogue::Reason::CopyGone, copy);
    }
    run.copy = copy;
    run.stayed.clear();
    for (const StayedFile& old : stayed) {
        run.stayed.push_back({old.path, CauseText(old.systemError)});
    }
}

// planned -> copied. The catalogue's connection is closed while the file is copied, so that the
// copy is the file as the engine left it, and opened again before any statement, whatever
// happened. A refusal is journalled; a cancel leaves nothing to tell.
void CopyBeforeMerge(Catalogue& catalogue, const std::wstring& folder,
                     const std::wstring& journalHead, RunState& run, MergeProgress& progress,
                     HeldJournal& journal, const FileCalls& files) {
    const std::wstring file = catalogue.File();
    catalogue.Close();
    try {
        CheckNobodyHoldsCatalogue(file);
        MakeRunCopy(file, folder, run, progress, files);
    } catch (const EFileBesideCatalogue& e) {
        catalogue.Reopen();
        RefuseBeforeAnyStep(e, RefusalText(e), folder, journalHead, journal, files);
    } catch (...) {
        catalogue.Reopen();
        throw;
    }
    catalogue.Reopen();
}

// The old copies that stayed, for the finished page.
std::wstring KeptNote(const std::vector<JournalStayed>& stayed) {
    std::wstring note;
    for (const JournalStayed& old : stayed) {
        note += (note.empty() ? L"" : L"\r\n") + LoadText(IDS_COPY_STAYED, {old.path, old.why});
    }
    return note;
}

JournalValue Described(const CommonValuesList::Entry& entry) {
    return {entry.Id, entry.Valor, entry.Uses};
}

// The journal's account of the merge, up to its copy: the gathered values, each as gathered.
JournalMerge DescribeMerge(const MergeRequest& request, const MergePlan& plan) {
    const auto gathered = [&](std::wstring_view key) -> std::optional<JournalValue> {
        for (const CommonValuesList::Entry& entry : request.gathered) {
            if (entry.Id == key) {
                return Described(entry);
            }
        }
        return std::nullopt;
    };
    JournalMerge merge{LocalTimeText(),
                       std::wstring(AuxTable(request.table).DisplayName),
                       gathered(request.survivorKey).value_or(JournalValue{}),
                       {},
                       request.deleteFreed,
                       {},
                       {}};
    for (const std::wstring& key : plan.freedKeys) {
        if (const std::optional<JournalValue> freed = gathered(key)) {
            merge.freed.push_back(*freed);
        }
    }
    return merge;
}

// The statements of a merge, the journal's lines of the rows they remove, and its record.
struct Steps {
    std::vector<RunStep> statements;
    std::wstring removedRows;
    ChangeCounts counts;
    MergeRecord record;
};

// What the merge's record keeps: the values as gathered, each freed one with its row.
MergeRecord Recorded(const MergeRequest& request, const JournalMerge& merge,
                     const MergeFacts& facts) {
    MergeRecord record{NewRecordId(),
                       merge.time,
                       request.table,
                       {merge.survivor.key, merge.survivor.text, {}},
                       {},
                       facts.valueColumns,
                       request.deleteFreed,
                       facts.tables,
                       facts.unidentified};
    for (const JournalValue& freed : merge.freed) {
        RecordedValue value{freed.key, freed.text, {}};
        for (const ResultRow& row : facts.valueRows) {
            if (!row.empty() && row.front() == freed.key) {
                value.row = row;
            }
        }
        record.freed.push_back(std::move(value));
    }
    return record;
}

// copied -> studied: the removals of the link rows that re-pointing would leave repeating, then
// the plan's statements.
Steps StudiedSteps(Catalogue& catalogue, MergeSession& session, const MergeRequest& request,
                   const MergePlan& plan, const std::wstring& folder, const JournalMerge& merge,
                   const FileCalls& files) {
    MergeFacts facts;
    try {
        facts = StudyMerge(catalogue, AuxTable(request.table), request.survivorKey, plan.freedKeys,
                           request.deleteFreed, session.shapes);
    } catch (const Exception& e) {
        RefuseBeforeAnyStep(e, StudyRefusal(e), folder, JournalHead(merge), session.journal, files);
    }
    if (!facts.refusal.empty()) {
        RefuseBeforeAnyStep(facts.refusal, folder, JournalHead(merge), session.journal, files);
    }
    Steps steps;
    steps.counts = facts.counts;
    steps.record = Recorded(request, merge, facts);
    for (const RedundantLinks& removal : facts.removals) {
        steps.statements.push_back({removal.statement, {}});
        for (const std::wstring& row : removal.rows) {
            steps.removedRows += JournalRemoved(steps.statements.size(), removal.table, row);
        }
    }
    for (const std::wstring& statement : plan.statements) {
        steps.statements.push_back({statement, {}});
    }
    return steps;
}

} // namespace

std::wstring RefusalText(const EFileBesideCatalogue& e) {
    const std::wstring system = CauseText(e.SystemError());
    switch (e.Why()) {
    case EFileBesideCatalogue::Reason::InUse:
        return LoadText(IDS_COPY_IN_USE, {e.Path()});
    case EFileBesideCatalogue::Reason::CopyDiffers:
        return LoadText(IDS_COPY_DIFFERS, {e.Path()});
    case EFileBesideCatalogue::Reason::CopyGone:
        return LoadText(IDS_COPY_GONE, {e.Path()});
    case EFileBesideCatalogue::Reason::JournalNotWritten:
        return LoadText(IDS_JOURNAL_FAILED, {e.Path(), system});
    case EFileBesideCatalogue::Reason::RecordNotWritten:
        return LoadText(IDS_RECORD_FAILED, {e.Path(), system});
    case EFileBesideCatalogue::Reason::CannotCopy:
        break;
    }
    return LoadText(IDS_COPY_FAILED, {e.Path(), system});
}

std::wstring NotCompletedNote(const EFileBesideCatalogue& e) {
    return LoadText(e.Why() == EFileBesideCatalogue::Reason::RecordNotWritten
                        ? IDS_RECORD_NOT_COMPLETED
                        : IDS_JOURNAL_NOT_COMPLETED,
                    {e.Path(), CauseText(e.SystemError())});
}

std::wstring StudyRefusal(const Exception& e) {
    return WideFromUtf8(WithNote(e.Message(), LoadText(IDS_RUN_NOTHING_CHANGED)));
}

void RefuseBeforeAnyStep(const Exception& e, const std::wstring& why, const std::wstring& folder,
                         const std::wstring& journalHead, HeldJournal& journal,
                         const FileCalls& files) {
    ThrowAs(e, WithNote(Utf8FromWide(why),
                        JournalNote(journal, folder, journalHead + JournalRefused(why), files)));
}

void RefuseBeforeAnyStep(const std::wstring& why, const std::wstring& folder,
                         const std::wstring& journalHead, HeldJournal& journal,
                         const FileCalls& files) {
    RefuseBeforeAnyStep(Exception(""), why, folder, journalHead, journal, files);
}

MergePlan PlanMerge(const MergeRequest& request) {
    std::vector<std::wstring> keys;
    for (const CommonValuesList::Entry& entry : request.gathered) {
        keys.push_back(entry.Id);
    }
    return PlanMerge(AuxTable(request.table), request.survivorKey, keys, request.deleteFreed);
}

std::wstring FlushSessionJournal(MergeSession& session, const FileCalls& files) {
    try {
        session.journal.FlushWaiting(files);
        return {};
    } catch (const EFileBesideCatalogue& e) {
        return NotCompletedNote(e);
    }
}

void TakeRunCopy(Catalogue& catalogue, const std::wstring& journalHead, RunState& run,
                 MergeProgress& progress, HeldJournal& journal, const FileCalls& files) {
    // The journal and the finished page name only a copy that is there.
    if (run.copy.empty() || !FileExists(run.copy)) {
        CopyBeforeMerge(catalogue, CopiesFolder(catalogue.File()), journalHead, run, progress,
                        journal, files);
    }
}

void RunSteps(Catalogue& catalogue, const std::vector<RunStep>& steps, const std::wstring& folder,
              MergeProgress& progress, HeldJournal& journal, const FileCalls& files) {
    const int total = static_cast<int>(steps.size());
    for (int done = 0; done < total; ++done) {
        progress.Step(done + 1, total);
        try {
            catalogue.RunStatement(steps[done].statement, steps[done].parameters);
        } catch (const Exception& e) {
            const std::wstring note =
                JournalNote(journal, folder, JournalHalfDone(done, total, e.Message()), files);
            ThrowAs(e, WithNote(WithNote(e.Message(), InForceNote(done, total)), note));
        }
    }
}

MergeOutcome RunMerge(Catalogue& catalogue, const MergeRequest& request, const MergePlan& plan,
                      RunState& run, MergeProgress& progress, const FileCalls& files) {
    MergeSession session(catalogue);
    return RunMerge(catalogue, request, plan, run, progress, session, files);
}

MergeOutcome RunMerge(Catalogue& catalogue, const MergeRequest& request, const MergePlan& plan,
                      RunState& run, MergeProgress& progress, MergeSession& session,
                      const FileCalls& files) {
    const std::wstring folder = CopiesFolder(catalogue.File());
    JournalMerge merge = DescribeMerge(request, plan);
    TakeRunCopy(catalogue, JournalHead(merge), run, progress, session.journal, files);
    merge.copy = run.copy;
    merge.stayed = run.stayed;
    const Steps steps = StudiedSteps(catalogue, session, request, plan, folder, merge, files);
    try {
        session.journal.Append(
            JournalPath(folder),
            JournalHead(merge) + JournalBegun(steps.statements.size()) + steps.removedRows, files);
    } catch (const EFileBesideCatalogue& e) {
        throw Exception(Utf8FromWide(RefusalText(e)));
    }
    // What the merge changes, row by row, so that it can be undone: on the disk before its first
    // statement, as the journal's entry is.
    try {
        session.record.AppendMerge(RecordsPath(folder), steps.record, files);
    } catch (const EFileBesideCatalogue& e) {
        RefuseBeforeAnyStep(e, RefusalText(e), folder, L"", session.journal, files);
    }
    RunSteps(catalogue, steps.statements, folder, progress, session.journal, files);
    return {run.copy, steps.statements.size(),
            JournalNote(session.journal, folder, JournalComplete(), files, session.completions),
            KeptNote(run.stayed), steps.counts};
}
