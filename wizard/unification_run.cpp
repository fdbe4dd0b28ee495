// The merge: every reference to a freed value is re-pointed to the survivor, then, on request,
// the freed values are deleted. What is sent is planned apart from the window (MergePlan).
#include "wizard/form_main.h"

#include "base/exception.h"
#include "base/text.h"
#include "catalogue/aux_tables.h"
#include "catalogue/database_error.h"
#include "unification/merge_plan.h"
#include "unification/statements.h"
#include "wizard/application.h"
#include "wizard/texts.h"

#include <cwchar>
#include <vector>

namespace {

// A failure of the run's statement number done + 1 of total: its message as the box would show
// it alone, then what the run leaves in force and how to complete it.
std::string WithRunNote(const std::string& message, int done, int total) {
    std::wstring note;
    if (done == 0) {
        note = LoadText(IDS_RUN_NOTHING_CHANGED);
    } else {
        wchar_t text[512];
        if (done == 1) {
            std::swprintf(text, std::size(text), LoadText(IDS_RUN_FIRST_IN_FORCE).c_str(), total);
        } else {
            std::swprintf(text, std::size(text), LoadText(IDS_RUN_SOME_IN_FORCE).c_str(), done,
                          total);
        }
        note = text;
    }
    return ExceptionBoxText(message) + "\r\n\r\n" + Utf8FromWide(note);
}

// A key that the engine would read as another number ("05" as 5), or not at all, stops the merge
// before its first statement.
void CheckKey(std::wstring_view key) {
    if (!IsIntegerKey(key)) {
        std::wstring text = LoadText(IDS_KEY_REFUSED);
        text.replace(text.find(L"%s"), 2, WideFromUtf8(PrintableKey(key)));
        throw Exception(Utf8FromWide(text));
    }
}

} // namespace

// ListaSinUnico holds the freed keys of the run, which the plan chose apart from the window. The
// list is still walked entry by entry, as every run walks it: the walk leaves the last entry
// current, and the grids show that row after the run.
void TFormMain::BuildFreedKeyList(const MergePlan& plan) {
    ListaSinUnico.Clear();
    tbComunes.Walk([](const CommonValuesList::Entry&) {});
    for (const std::wstring& key : plan.freedKeys) {
        ListaSinUnico.AddItem(key);
    }
}

void TFormMain::RunUnification() {
    const InputQueuedMeanwhileDropped meanwhile;
    const std::wstring survivorKey = Id.Text();
    const std::vector<std::wstring> keys = tbComunes.Keys();
    CheckKey(survivorKey);
    for (const std::wstring& key : keys) {
        CheckKey(key);
    }
    const MergePlan plan =
        PlanMerge(AuxTable(ListaTablas.ItemIndex()), survivorKey, keys, BorrarValores.Checked());
    BuildFreedKeyList(plan);
    RunStatements(plan.statements);
}

// One statement at a time, each committed by the engine as it runs (see MergePlan): a refused one
// is reported with how many are already in force, and that Next completes the merge.
void TFormMain::RunStatements(const std::vector<std::wstring>& statements) {
    const int total = static_cast<int>(statements.size());
    for (int done = 0; done < total; ++done) {
        try {
            catalogue.RunStatement(statements[done]);
        } catch (const EOleException& e) {
            throw EOleException(WithRunNote(e.Message(), done, total), e.ErrorCode(), e.Source());
        } catch (const Exception& e) {
            throw Exception(WithRunNote(e.Message(), done, total));
        }
    }
}
