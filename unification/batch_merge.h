#pragma once

#include "catalogue/catalogue.h"
#include "catalogue/files.h"
#include "catalogue/use_counts.h"
#include "unification/group_review.h"
#include "unification/merge_run.h"

#include <optional>
#include <string>
#include <vector>

// What a run of the accepted groups tells as it goes, on the thread that runs it.
class BatchProgress : public MergeProgress {
public:
    // The merge of the group-th (from 1) of total accepted groups is about to begin.
    virtual void Group(int group, int total) = 0;
    // Asked before each group: true stops the run there, the groups before it complete.
    virtual bool StopBetweenGroups() = 0;
};

// What a run of the accepted groups did.
struct BatchOutcome {
    std::vector<int> merged; // the review's groups merged, in order
    std::size_t unified = 0; // values of the merged groups, survivors included
    std::size_t freed = 0;
    std::size_t deleted = 0;
    ChangeCounts changes{0, std::uint64_t{0}, 0}; // summed; records unknown when one's were
    std::wstring copy, keptNote;
    std::wstring journalNotes; // the merges' journal warnings, one a line
    // Set when a group's merge was refused: its place among the run's groups (from 1) and the
    // words of the failure. The groups after it were not touched.
    std::optional<int> stoppedAt;
    std::string stopReason;
    bool cancelled = false; // Cancel between two groups, or during the copy before the first
};

// What a run did, for the finished page: "Se han unificado 3 grupos: 12 autores en 3; " then the
// records changed, then the values freed and, where they were, that they were deleted.
std::wstring BatchDoneText(const AuxTableDescriptor& table, const BatchOutcome& outcome);

// The request of one reviewed group's merge: its included values in listing order.
MergeRequest GroupRequest(int table, const ReviewGroup& group, bool deleteFreed);

// Reads by key the uses of every value of the listing's groups that uses has not counted yet.
void CountGroupUses(Catalogue& catalogue, int table, const DuplicateGroups& groups,
                    UseCounts& uses);

// What the group's merge would change, or nothing when the catalogue cannot tell (a key no
// statement may take, a read refused): the line then says the changes are not known. The tables'
// shapes come from shapes, which the studies of one listing share.
std::optional<ChangeCounts> StudyGroup(Catalogue& catalogue, int table, const ReviewGroup& group,
                                       TableShapes& shapes);

// Merges the accepted groups of the review one after another, each through RunMerge exactly as a
// merge from page Unica (run shared: one copy before the first, one journal entry a group). Every
// group is planned first: a key that is no integer key throws EKeyRefused before anything is
// written. The merges share one session: the tables' shapes read once, the journal held open. A
// group refused stops the run there (stoppedAt), the earlier ones complete; Cancel is heeded
// between groups and during the first copy. The review is left as it is: the caller removes the
// merged groups (outcome.merged), so that the next run goes on from the group that stopped.
BatchOutcome MergeAcceptedGroups(Catalogue& catalogue, const GroupReview& review, bool deleteFreed,
                                 RunState& run, BatchProgress& progress,
                                 const FileCalls& files = SystemFileCalls());
