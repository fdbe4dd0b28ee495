#include "unification/batch_merge.h"

#include "base/exception.h"
#include "base/string_table.h"
#include "base/texts.h"
#include "catalogue/aux_tables.h"
#include "unification/merge_facts.h"

MergeRequest GroupRequest(int table, const ReviewGroup& group, bool deleteFreed) {
    MergeRequest request{table, {}, group.values.at(group.survivor).key, deleteFreed};
    for (const ReviewValue& value : group.values) {
        if (value.included) {
            request.gathered.push_back({value.key, value.text, value.uses});
        }
    }
    return request;
}

void CountGroupUses(Catalogue& catalogue, int table, const DuplicateGroups& groups,
                    UseCounts& uses) {
    std::vector<int> rows;
    for (int group = 0; group < groups.GroupCount(); ++group) {
        for (const std::uint32_t member : groups.Members(group)) {
            rows.push_back(static_cast<int>(member));
        }
    }
    catalogue.CountUses(AuxTable(table), catalogue.ListedRows(), rows, uses);
}

std::optional<ChangeCounts> StudyGroup(Catalogue& catalogue, int table, const ReviewGroup& group,
                                       TableShapes& shapes) {
    // Studied as a merge that keeps the freed values: whether their deletion could be undone is
    // told apart (valuesTold), so that the deletion's tick changes only the words.
    const MergeRequest request = GroupRequest(table, group, false);
    try {
        return StudyMerge(catalogue, AuxTable(table), request.survivorKey,
                          PlanMerge(request).freedKeys, request.deleteFreed, shapes)
            .counts;
    } catch (const Exception&) {
        // Not known; Next gives the reason when the group is merged.
        return std::nullopt;
    }
}

std::wstring BatchDoneText(const AuxTableDescriptor& table, const BatchOutcome& outcome) {
    const std::wstring many = LoadText(table.ValueNouns.Many);
    const std::wstring groups = std::to_wstring(outcome.merged.size());
    const std::wstring unified = std::to_wstring(outcome.unified);
    const std::wstring head = outcome.merged.size() == 1
                                  ? LoadText(IDS_BATCH_DONE_ONE, {unified, many})
                                  : LoadText(IDS_BATCH_DONE, {groups, unified, many, groups});
    const std::wstring freed =
        outcome.freed == 1 ? LoadText(IDS_BATCH_FREED_ONE, {LoadText(table.ValueNouns.One)})
                           : LoadText(IDS_BATCH_FREED, {std::to_wstring(outcome.freed), many});
    return head + ChangedDoneText(table, outcome.changes) + freed +
           DeletedDoneText(table, outcome.deleted) + L".";
}

namespace {

void AddJournalNote(BatchOutcome& outcome, const std::wstring& note) {
    if (!note.empty()) {
        outcome.journalNotes += (outcome.journalNotes.empty() ? L"" : L"\r\n") + note;
    }
}

void AddMerged(BatchOutcome& outcome, const MergeRequest& request, const MergePlan& plan,
               const MergeOutcome& merged) {
    outcome.unified += request.gathered.size();
    outcome.freed += plan.freedKeys.size();
    outcome.deleted += request.deleteFreed ? plan.freedKeys.size() : 0;
    outcome.changes += merged.changes;
    outcome.copy = merged.copy;
    outcome.keptNote = merged.keptNote;
    AddJournalNote(outcome, merged.journalNote);
}

} // namespace

BatchOutcome MergeAcceptedGroups(Catalogue& catalogue, const GroupReview& review, bool deleteFreed,
                                 RunState& run, BatchProgress& progress, const FileCalls& files) {
    const std::vector<int> accepted = review.AcceptedGroups();
    std::vector<MergeRequest> requests;
    std::vector<MergePlan> plans;
    // Every key checked before the first statement of the run.
    for (const int group : accepted) {
        requests.push_back(GroupRequest(review.Table(), review.Group(group), deleteFreed));
        plans.push_back(PlanMerge(requests.back()));
    }
    BatchOutcome outcome;
    MergeSession session(catalogue);
    session.completions = HeldJournal::Flush::WithNextEntry;
    const int total = static_cast<int>(accepted.size());
    for (int i = 0; i < total; ++i) {
        if (progress.StopBetweenGroups()) {
            outcome.cancelled = true;
            break;
        }
        progress.Group(i + 1, total);
        try {
            AddMerged(outcome, requests[i], plans[i],
                      RunMerge(catalogue, requests[i], plans[i], run, progress, session, files));
        } catch (const EAbort&) {
            outcome.cancelled = true;
            break;
        } catch (const Exception& e) {
            // Told on the finished page; the earlier groups stay merged.
            outcome.stoppedAt = i + 1;
            outcome.stopReason = e.Message();
            break;
        }
        outcome.merged.push_back(accepted[i]);
    }
    AddJournalNote(outcome, FlushSessionJournal(session, files));
    return outcome;
}
