// The review of every likely-duplicate group of the listing: built from Todas, its ticks and
// survivors, what Next will do, and Next, which merges the accepted groups one after another on
// a thread of its own.
#include "wizard/form_main.h"

#include "base/one_line.h"
#include "base/string_table.h"
#include "base/text.h"
#include "base/texts.h"
#include "catalogue/aux_tables.h"
#include "unification/batch_merge.h"
#include "unification/uses_texts.h"
#include "wizard/application.h"
#include "wizard/caption.h"

// The groups of the listing, their members' uses read by key (the rest of the table unread).
// Enabled only once the listing's groups are found (ShowListedGroups).
void TFormMain::BtnRevisarClick() {
    const InputQueuedMeanwhileDropped meanwhile;
    const Listing& listing = catalogue.ListedRows();
    CountGroupUses(catalogue, listedTable_, listedGroups, listedUses);
    review.Build(listedTable_, listing, listedGroups,
                 [this](int row) -> std::optional<std::uint64_t> {
                     const std::optional<std::uint32_t> uses = listedUses.Of(row);
                     return uses ? std::optional<std::uint64_t>(*uses) : std::nullopt;
                 });
    reviewRows.Rebuild();
    reviewRows.SetCurrentRow(0);
    BorrarRevision.SetChecked(BorrarValores.Checked());
    LabelDetenido.SetCaption(L"");
    ShowReviewStep();
}

void TFormMain::ShowReviewStep() {
    ShowStep(3);
    GridRevision.Refresh();
    btnNext.SetCaption(LoadText(IDS_UNIFY));
    ShowReviewSummary();
}

void TFormMain::ShowReviewSummary() {
    btnNext.SetEnabled(!review.AcceptedGroups().empty());
    LabelQueHara.SetCaption(
        review.GroupCount() == 0
            ? LoadText(IDS_REVIEW_NO_GROUPS)
            : ReviewSummaryText(AuxTable(review.Table()), review, BorrarRevision.Checked()));
}

// An accepted group is studied as it is accepted or changed, so that the line tells what Next
// will change; an unaccepted one is not read at all. The rows' texts are made again only when
// they changed (the survivor's mark moved); a tick alone is drawn from the review.
void TFormMain::StudyReviewedGroup(int group, bool textsChanged) {
    if (review.Group(group).accepted && !review.Group(group).changes) {
        review.SetChanges(group,
                          StudyGroup(catalogue, review.Table(), review.Group(group), reviewShapes));
    }
    if (textsChanged) {
        reviewRows.Rebuild();
    } else {
        GridRevision.Refresh();
    }
    ShowReviewSummary();
}

namespace {

// A tick that cannot be set stays as it was, with the sign a list gives for a key it refuses.
void RefusedTick() {
    MessageBeep(MB_OK);
}

} // namespace

// On a group's row, its accept tick; on a value, the survivor.
void TFormMain::GridRevisionDblClick() {
    if (reviewRows.CurrentRow() < 0) {
        return;
    }
    const ReviewRows::Place place = reviewRows.PlaceOf(reviewRows.CurrentRow());
    if (place.value < 0) {
        if (!review.SetAccepted(place.group, !review.Group(place.group).accepted)) {
            RefusedTick();
            return;
        }
    } else {
        review.SetSurvivor(place.group, static_cast<std::size_t>(place.value));
    }
    StudyReviewedGroup(place.group, place.value >= 0);
}

// On a value, its tick: left out of its group or back in it.
void TFormMain::GridRevisionCtrlDblClick() {
    if (reviewRows.CurrentRow() < 0) {
        return;
    }
    const ReviewRows::Place place = reviewRows.PlaceOf(reviewRows.CurrentRow());
    if (place.value < 0) {
        GridRevisionDblClick();
        return;
    }
    const auto value = static_cast<std::size_t>(place.value);
    if (!review.SetIncluded(place.group, value,
                            !review.Group(place.group).values[value].included)) {
        RefusedTick();
        return;
    }
    StudyReviewedGroup(place.group, false);
}

// One choice, shown on both pages.
void TFormMain::BorrarRevisionClick() {
    BorrarValores.SetChecked(BorrarRevision.Checked());
    ShowReviewSummary();
}

bool TFormMain::RunReviewedMerges() {
    const InputQueuedMeanwhileDropped meanwhile;
    const bool deleteFreed = BorrarRevision.Checked();
    LabelDetenido.SetCaption(L"");
    const std::vector<int> accepted = review.AcceptedGroups();
    std::optional<BatchOutcome> outcome;
    // The grid paints from the review while the run reads it: it changes once the run is over.
    RunAside(
        [&](WatchedProgress& progress) {
            outcome = MergeAcceptedGroups(catalogue, review, deleteFreed, run_, progress);
        },
        LabelProgresoRevision, BarraProgresoRevision);
    std::wstring survivor; // of the group that stopped the run
    if (outcome->stoppedAt) {
        const int stopped = accepted[*outcome->stoppedAt - 1];
        const ReviewGroup& group = review.Group(stopped);
        survivor = group.values[group.survivor].text;
        // Some of its statements may be in force: what is left to change is read again.
        review.SetChanges(stopped, StudyGroup(catalogue, review.Table(), group, reviewShapes));
    }
    review.RemoveGroups(outcome->merged);
    reviewMerged_ = reviewMerged_ || !outcome->merged.empty();
    reviewRows.Rebuild();
    ShowReviewSummary();
    if (!outcome->journalNotes.empty()) {
        Application.MessageBox(Utf8FromWide(outcome->journalNotes), Utf8FromWide(wizardCaption),
                               MB_OK | MB_ICONWARNING);
    }
    if (outcome->stoppedAt) {
        const std::wstring stopped = std::to_wstring(*outcome->stoppedAt);
        const std::wstring total = std::to_wstring(accepted.size());
        const std::wstring reason = WideFromUtf8(outcome->stopReason);
        // The page keeps the engine's words, the first paragraph; the box has them all.
        LabelDetenido.SetCaption(
            LoadText(IDS_BATCH_STOPPED_LINE,
                     {stopped, total, survivor, OneLine(reason.substr(0, reason.find(L"\r\n")))}));
        throw Exception(
            Utf8FromWide(LoadText(IDS_BATCH_STOPPED, {stopped, total, survivor, reason})));
    }
    if (outcome->cancelled) {
        LabelQueHara.SetCaption(
            LoadText(IDS_BATCH_CANCELLED,
                     {std::to_wstring(outcome->merged.size()), std::to_wstring(accepted.size())}));
        return false;
    }
    ShowBatchDone(*outcome);
    return true;
}

void TFormMain::ShowBatchDone(const BatchOutcome& outcome) {
    const AuxTableDescriptor& table = AuxTable(review.Table());
    LabelResumen.SetCaption(BatchDoneText(table, outcome));
    const std::wstring_view copy(outcome.copy);
    LabelCopia.SetCaption(LoadText(IDS_COPY_LABEL, {copy.substr(copy.find_last_of(L'\\') + 1)}));
    LabelCopiaAntigua.SetCaption(outcome.keptNote);
    LabelOtra.SetCaption(LoadText(IDS_BATCH_BACK));
    ShowFinished(Finished::Review);
}
