// Next on page Unica: the merge the controls ask for, carried out by RunMerge apart from the
// window, and what the window shows of it.
#include "wizard/form_main.h"

#include "base/string_table.h"
#include "base/text.h"
#include "base/texts.h"
#include "wizard/application.h"
#include "wizard/caption.h"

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
    NoProgress noProgress;
    const MergeOutcome outcome = RunMerge(catalogue, request, plan, run_, noProgress);
    if (!outcome.journalNote.empty()) {
        Application.MessageBox(Utf8FromWide(outcome.journalNote), Utf8FromWide(wizardCaption),
                               MB_OK | MB_ICONWARNING);
    }
    LabelCopia.SetCaption(LoadText(IDS_COPY_LABEL, {outcome.copy}));
}
