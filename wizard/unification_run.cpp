// Next on page Unica: the merge the controls ask for, carried out by RunMerge apart from the
// window on a thread of its own, and what the window shows of it meanwhile and afterwards.
#include "wizard/form_main.h"

#include "base/string_table.h"
#include "base/text.h"
#include "base/texts.h"
#include "catalogue/aux_tables.h"
#include "unification/uses_texts.h"
#include "wizard/application.h"
#include "wizard/caption.h"

namespace {

// A merge that ends within a moment shows no progress at all.
constexpr DWORD momentMs = 500;
// How long the word that Cancel is refused stays beside the bar.
constexpr DWORD refusalMs = 3000;

bool IsNonClientMouse(UINT message) {
    return message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK;
}

bool IsKeyboard(UINT message) {
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

bool IsMouse(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || IsNonClientMouse(message);
}

} // namespace

// ListaSinUnico holds the freed keys of the run, which the plan chose. Building it leaves the last
// entry of the list current, so the grids show that row after the run.
void TFormMain::BuildFreedKeyList(const MergePlan& plan) {
    ListaSinUnico.Clear();
    tbComunes.MoveToLast();
    for (const std::wstring& key : plan.freedKeys) {
        ListaSinUnico.AddItem(key);
    }
}

MergeRequest TFormMain::RequestedMerge() const {
    return {ListaTablas.ItemIndex(), tbComunes.Entries(), Id.Text(), BorrarValores.Checked()};
}

void TFormMain::RunUnification() {
    const InputQueuedMeanwhileDropped meanwhile;
    const MergeRequest request = RequestedMerge();
    const MergePlan plan = PlanMerge(request);
    BuildFreedKeyList(plan);
    const MergeOutcome outcome = RunMergeAside(request, plan);
    if (!outcome.journalNote.empty()) {
        Application.MessageBox(Utf8FromWide(outcome.journalNote), Utf8FromWide(wizardCaption),
                               MB_OK | MB_ICONWARNING);
    }
    LabelResumen.SetCaption(DoneText(AuxTable(request.table), request.gathered.size(), Unica.Text(),
                                     outcome.changes,
                                     request.deleteFreed ? plan.freedKeys.size() : 0));
    // Named by its file alone, so that the page holds its lines; the journal has the whole path.
    const std::wstring_view copy(outcome.copy);
    LabelCopia.SetCaption(LoadText(IDS_COPY_LABEL, {copy.substr(copy.find_last_of(L'\\') + 1)}));
    LabelCopiaAntigua.SetCaption(outcome.keptNote);
    LabelOtra.SetCaption(LoadText(IDS_ANOTHER_MERGE));
    ShowFinished(Finished::Merge);
}

// A statement may wait seconds on a lock, and a copy of a large catalogue takes as long: the
// window's thread goes on answering meanwhile. What the merge throws is thrown here, on the
// window's thread, for the application object to show.
MergeOutcome TFormMain::RunMergeAside(const MergeRequest& request, const MergePlan& plan) {
    std::optional<MergeOutcome> outcome;
    RunAside(
        [&](WatchedProgress& progress) {
            outcome = RunMerge(catalogue, request, plan, run_, progress);
        },
        LabelProgreso, BarraProgreso);
    return std::move(*outcome);
}

void TFormMain::RunAside(const std::function<void(WatchedProgress&)>& work, Label& label,
                         ProgressBar& bar) {
    WatchedProgress progress(copyWatcher_);
    running_ = &progress;
    stopRefusedAt_.reset();
    const DWORD start = GetTickCount();
    try {
        Application.RunAside([&] { work(progress); },
                             [this](const MSG& message) { return RefusedWhileRunning(message); },
                             [&] { ShowProgress(GetTickCount() - start, label, bar); });
    } catch (...) {
        HideProgress(label, bar);
        throw;
    }
    HideProgress(label, bar);
}

// While a merge runs, keys and clicks reach Cancel alone, so that nothing starts again; a key
// released still is, as ever. The frame stays: the window can be moved, and its close box asks
// the merge to stop. Escape and Alt+F4 ask the same, so that the keyboard can stop it too.
bool TFormMain::RefusedWhileRunning(const MSG& message) {
    const UINT kind = message.message;
    if (!IsKeyboard(kind) && !IsMouse(kind)) {
        return false;
    }
    if ((kind == WM_KEYDOWN && message.wParam == VK_ESCAPE) ||
        (kind == WM_SYSKEYDOWN && message.wParam == VK_F4)) {
        AskRunToStop();
        return true;
    }
    if (kind == WM_KEYUP || kind == WM_SYSKEYUP || message.hwnd == CancelBtn.Handle()) {
        return false;
    }
    return !(message.hwnd == Handle() && IsNonClientMouse(kind));
}

void TFormMain::AskRunToStop() {
    if (!running_->AskToStop()) {
        stopRefusedAt_ = GetTickCount();
    }
}

// What the merge is doing, once it has taken more than a moment: the share of the copy done, or
// the statement running of how many; and whether Cancel is being heeded or was refused.
void TFormMain::ShowProgress(DWORD elapsed, Label& label, ProgressBar& bar) {
    const WatchedProgress::Seen seen = running_->Now();
    // A stop asked as the copy ended, which it could no longer heed.
    if (seen.begun && seen.stopAsked && !stopRefusedAt_) {
        stopRefusedAt_ = GetTickCount();
    }
    const bool refusalShown = stopRefusedAt_ && GetTickCount() - *stopRefusedAt_ < refusalMs;
    if (elapsed < momentMs && !refusalShown) {
        return;
    }
    std::wstring text;
    // A group whose first statement is not yet told has step 0 of 0: none of it is done, and
    // its steps are not shown until they are known.
    const int stepsDone = seen.step == 0 ? 0 : seen.step - 1;
    if (seen.begun && seen.groups > 0) {
        // The share of the groups done, the running one by its steps.
        constexpr int shares = 1000;
        bar.SetShare(static_cast<std::uint64_t>(seen.group - 1) * shares +
                         (seen.steps == 0 ? 0 : stepsDone * shares / seen.steps),
                     static_cast<std::uint64_t>(seen.groups) * shares);
        text = seen.stopAsked ? LoadText(IDS_BATCH_STOPS_AFTER)
               : seen.step == 0
                   ? label.Text()
                   : LoadText(IDS_BATCH_PROGRESS,
                              {std::to_wstring(seen.group), std::to_wstring(seen.groups),
                               std::to_wstring(seen.step), std::to_wstring(seen.steps)});
    } else if (seen.begun) {
        bar.SetShare(stepsDone, seen.steps);
        text = refusalShown ? LoadText(IDS_PROGRESS_CANNOT_CANCEL)
                            : LoadText(IDS_PROGRESS_STEP,
                                       {std::to_wstring(seen.step), std::to_wstring(seen.steps)});
    } else {
        bar.SetShare(seen.copiedShare, WatchedProgress::CopyShares);
        text = LoadText(seen.stopAsked ? IDS_PROGRESS_CANCELLING : IDS_PROGRESS_COPYING);
    }
    if (label.Text() != text) {
        label.SetCaption(text);
    }
    label.SetVisible(true);
    bar.SetVisible(true);
}

void TFormMain::HideProgress(Label& label, ProgressBar& bar) {
    running_ = nullptr;
    label.SetVisible(false);
    bar.SetVisible(false);
    bar.SetShare(0, 0);
    label.SetCaption(L"");
}
