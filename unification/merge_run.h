#pragma once

#include "catalogue/catalogue.h"
#include "catalogue/files.h"
#include "catalogue/journal_file.h"
#include "unification/common_values_list.h"
#include "unification/merge_journal.h"
#include "unification/merge_plan.h"
#include "unification/merge_record.h"
#include "unification/uses_texts.h"

#include <cstdint>
#include <string>
#include <vector>

// One merge as the librarian asked for it on page Unica.
struct MergeRequest {
    int table = 0;                                 // its index in the table list
    std::vector<CommonValuesList::Entry> gathered; // in the order they were gathered
    std::wstring survivorKey;
    bool deleteFreed = false;
};

// What the wizard's run keeps from one merge to the next: the copy made before its first merge,
// empty until then, and the old copies that could not be removed when it was made.
struct RunState {
    std::wstring copy;
    std::vector<JournalStayed> stayed;
};

// What the merges of one press of Next share besides the run's copy: the tables' shapes, read
// by its first study, and the journal and the record, held open from one entry to the next. A
// merge alone, and an undo, have one of their own.
struct MergeSession {
    explicit MergeSession(Catalogue& catalogue) : shapes(catalogue) {}
    TableShapes shapes;
    HeldJournal journal;
    RecordFile record;
    // When each merge's end reaches the disk: with the next merge's entry when one follows, and
    // then FlushSessionJournal after the last.
    HeldJournal::Flush completions = HeldJournal::Flush::Now;
};

// Flushes the ends of the session's merges that wait for it. Empty, or the words of a warning
// when the journal could not take them.
std::wstring FlushSessionJournal(MergeSession& session, const FileCalls& files = SystemFileCalls());

// What a merge that went through did.
struct MergeOutcome {
    std::wstring copy;        // the run's copy, which precedes every merge of the run
    std::size_t stepsInForce; // every statement: the removals of repeated links, then the plan's
    // Set when the journal's entry could not be completed: the words of a warning.
    std::wstring journalNote;
    // For the finished page: the old copies that could not be removed when the run's copy was
    // made (they stay in the copies folder, and the merge went on), one line each that names the
    // copy and says why, in Spanish, lines joined by CR LF; empty when none stayed. The same for
    // every merge of the run, as the copy is.
    std::wstring keptNote;
    // What the statements changed, as the study before them counted it.
    ChangeCounts changes;
};

// What a merge tells as it goes. Called on the thread that runs the merge.
class MergeProgress {
public:
    virtual ~MergeProgress() = default;
    // The copy before the run's first merge has copied done of total bytes. May throw EAbort to
    // stop the copy: nothing is then changed and no part of a copy is left.
    virtual void Copied(std::uint64_t done, std::uint64_t total) = 0;
    // Statement step (from 1) of total is about to be sent; from here on nothing can stop the run.
    virtual void Step(int step, int total) = 0;
};

// Progress that nobody watches.
class NoProgress : public MergeProgress {
public:
    void Copied(std::uint64_t, std::uint64_t) override {}
    void Step(int, int) override {}
};

// The statements a request sends. Throws EKeyRefused for a key that is no integer key, Exception
// when no key is freed: nothing has been written then.
MergePlan PlanMerge(const MergeRequest& request);

// Carries out a planned merge on the catalogue (see the states at the top of merge_run.cpp):
// the copy before the run's first merge (made again should it be gone since), the study of the
// rows it changes (StudyMerge), the journal's entry, flushed, then the statements one by one: the
// removals of the link rows that re-pointing would leave repeating, then the plan's. Throws
// Exception saying why when the study (rows that would collide, naming the records), the copy or
// the journal refuses, before any statement; EAbort when progress cancels the copy, nothing
// changed; when a statement is refused, the engine's failure (EOleException keeps its code and
// source) with what is in force and how to complete it, the journal told where it can be. The
// copy and the journal write and flush through files.
MergeOutcome RunMerge(Catalogue& catalogue, const MergeRequest& request, const MergePlan& plan,
                      RunState& run, MergeProgress& progress,
                      const FileCalls& files = SystemFileCalls());
// The same, as one of the merges of a press that share session.
MergeOutcome RunMerge(Catalogue& catalogue, const MergeRequest& request, const MergePlan& plan,
                      RunState& run, MergeProgress& progress, MergeSession& session,
                      const FileCalls& files = SystemFileCalls());

// The steps a merge and an undo share (see the states at the top of merge_run.cpp).
// planned -> copied: the run's copy, made before the run's first change, or again should it be
// gone since. A refusal is journalled under the head of the entry (JournalHead) and thrown as
// Exception saying why and that nothing changed; EAbort when progress cancels the copy.
void TakeRunCopy(Catalogue& catalogue, const std::wstring& journalHead, RunState& run,
                 MergeProgress& progress, HeldJournal& journal,
                 const FileCalls& files = SystemFileCalls());
// refused before any step: the entry journalled as refused, after what of it is not on the disk
// yet (journalHead, empty once it began), and the failure thrown saying why, with a note where
// the journal would not take it; the engine's failure keeps its code and source.
[[noreturn]] void RefuseBeforeAnyStep(const Exception& e, const std::wstring& why,
                                      const std::wstring& folder, const std::wstring& journalHead,
                                      HeldJournal& journal,
                                      const FileCalls& files = SystemFileCalls());
// The same for a refusal of the wizard's own, thrown as Exception.
[[noreturn]] void RefuseBeforeAnyStep(const std::wstring& why, const std::wstring& folder,
                                      const std::wstring& journalHead, HeldJournal& journal,
                                      const FileCalls& files = SystemFileCalls());
// Why, for a copy that could not be made or a journal or record that could not be written.
std::wstring RefusalText(const EFileBesideCatalogue& e);
// The warning that the journal could not take how a run ended.
std::wstring NotCompletedNote(const EFileBesideCatalogue& e);
// Why, for a study that failed: its message, then that nothing changed.
std::wstring StudyRefusal(const Exception& e);
// A statement of a merge or an undo, with its parameters.
struct RunStep {
    std::wstring statement;
    StatementParameters parameters;
};
// journal begun -> k of n in force: one statement at a time, each committed by the engine as it
// runs; a refused one is journalled and thrown with how many are already in force.
void RunSteps(Catalogue& catalogue, const std::vector<RunStep>& steps, const std::wstring& folder,
              MergeProgress& progress, HeldJournal& journal,
              const FileCalls& files = SystemFileCalls());
