// The merge: every reference to a freed value is re-pointed to the survivor, then, on request,
// the freed values are deleted. What is sent is planned apart from the window (MergePlan).
#include "wizard/form_main.h"

#include "base/exception.h"
#include "base/text.h"
#include "base/texts.h"
#include "catalogue/aux_tables.h"
#include "catalogue/catalogue_copy.h"
#include "catalogue/database_error.h"
#include "catalogue/journal_file.h"
#include "catalogue/odbc.h"
#include "unification/merge_journal.h"
#include "unification/merge_plan.h"
#include "unification/statements.h"
#include "wizard/application.h"
#include "wizard/caption.h"

#include <cwchar>
#include <vector>

namespace {

// A failure of the run's statement number done + 1 of total: its message as the box would show
// it alone, then what the run leaves in force and how to complete it.
std::string WithRunNote(const std::string& message, int done, int total) {
    const std::wstring note =
        done == 0 ? LoadText(IDS_RUN_NOTHING_CHANGED)
        : done == 1
            ? LoadText(IDS_RUN_FIRST_IN_FORCE, {std::to_wstring(total)})
            : LoadText(IDS_RUN_SOME_IN_FORCE, {std::to_wstring(done), std::to_wstring(total)});
    return ExceptionBoxText(message) + "\r\n\r\n" + Utf8FromWide(note);
}

// What the system refused, when it did.
std::wstring SystemText(const EFileBesideCatalogue& e) {
    return e.SystemError() != 0 ? WideFromUtf8(SystemMessage(static_cast<HRESULT>(e.SystemError())))
                                : std::wstring();
}

// What the box says when no copy could be made or the journal not written.
std::wstring RefusalText(const EFileBesideCatalogue& e) {
    const std::wstring system = SystemText(e);
    switch (e.Why()) {
    case EFileBesideCatalogue::Reason::InUse:
        return LoadText(IDS_COPY_IN_USE, {e.Path()});
    case EFileBesideCatalogue::Reason::CopyDiffers:
        return LoadText(IDS_COPY_DIFFERS, {e.Path()});
    case EFileBesideCatalogue::Reason::JournalNotWritten:
        return LoadText(IDS_JOURNAL_FAILED, {e.Path(), system});
    case EFileBesideCatalogue::Reason::CannotCopy:
        break;
    }
    return LoadText(IDS_COPY_FAILED, {e.Path(), system});
}

// Appends to the journal; when it cannot, the words for a box that says so, else nothing. Used
// where the box already tells what happened to the catalogue.
std::string JournalNote(const std::wstring& folder, const std::wstring& text) {
    try {
        AppendToJournal(JournalPath(folder), text);
        return {};
    } catch (const EFileBesideCatalogue& e) {
        return Utf8FromWide(LoadText(IDS_JOURNAL_NOT_COMPLETED, {e.Path(), SystemText(e)}));
    }
}

// The copy under the name of the second it is made in. A copy of that second may exist, made by a
// run just before this one: then the copy waits for the next second.
std::wstring CopyUnderAFreeName(const std::wstring& file, const std::wstring& folder) {
    for (int tries = 1;; ++tries) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        try {
            return CopyCatalogue(
                file, folder,
                {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond});
        } catch (const EFileBesideCatalogue& e) {
            if (e.SystemError() != ERROR_FILE_EXISTS || tries == 3) {
                throw;
            }
            Sleep(1000 - now.wMilliseconds);
        }
    }
}

// A message followed by the journal's note, if any, the message ended as the box ends one.
std::string WithNote(const std::string& message, const std::string& note) {
    return note.empty() ? message : ExceptionBoxText(message) + "\r\n\r\n" + note;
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

// Before the first statement of a merge: a copy of the catalogue (the first merge of the run
// only) and the merge's entry in the journal, flushed; if either cannot be made, nothing runs.
// The entry is completed after the last statement, or when one is refused.
void TFormMain::RunUnification() {
    const InputQueuedMeanwhileDropped meanwhile;
    const int table = ListaTablas.ItemIndex();
    const std::wstring survivorKey = Id.Text();
    const std::vector<std::wstring> keys = tbComunes.Keys();
    const MergePlan plan = PlanMerge(AuxTable(table), survivorKey, keys, BorrarValores.Checked());
    BuildFreedKeyList(plan);
    const std::wstring folder = CopiesFolder(catalogue.File());
    SYSTEMTIME now;
    GetLocalTime(&now);
    JournalMerge merge = DescribeMerge(table, survivorKey, plan, now);
    if (runCopy_.empty()) {
        runCopy_ = CopyBeforeFirstMerge(folder, merge);
    }
    merge.copy = runCopy_;
    try {
        AppendToJournal(JournalPath(folder),
                        JournalHead(merge) + JournalBegun(plan.statements.size()));
    } catch (const EFileBesideCatalogue& e) {
        throw Exception(Utf8FromWide(RefusalText(e)));
    }
    RunStatements(plan.statements, folder);
    const std::string note = JournalNote(folder, JournalComplete());
    if (!note.empty()) {
        Application.MessageBox(note, Utf8FromWide(wizardCaption), MB_OK | MB_ICONWARNING);
    }
    LabelCopia.SetCaption(LoadText(IDS_COPY_LABEL, {runCopy_}));
}

// The wizard's own connection is closed while the file is copied, so that the copy is the file
// as the engine left it, and opened again before any statement, whatever happened.
std::wstring TFormMain::CopyBeforeFirstMerge(const std::wstring& folder,
                                             const JournalMerge& merge) {
    const std::wstring file = catalogue.File();
    catalogue.Close();
    std::wstring copy;
    try {
        CheckNobodyHoldsCatalogue(file);
        copy = CopyUnderAFreeName(file, folder);
        KeepNewestCopies(folder, keptCopies);
    } catch (const EFileBesideCatalogue& e) {
        catalogue.Reopen();
        const std::wstring why = RefusalText(e);
        throw Exception(WithNote(Utf8FromWide(why),
                                 JournalNote(folder, JournalHead(merge) + JournalRefused(why))));
    }
    catalogue.Reopen();
    return copy;
}

JournalMerge TFormMain::DescribeMerge(int table, const std::wstring& survivorKey,
                                      const MergePlan& plan, const SYSTEMTIME& now) const {
    // The gathered value of a key with its uses, if the list holds it.
    const auto value = [this](std::wstring_view key) -> std::optional<JournalValue> {
        for (int row = 0; row < tbComunes.RowCount(); ++row) {
            if (tbComunes.Text(row, 0) == key) {
                return JournalValue{std::wstring(key), std::wstring(tbComunes.Text(row, 1)),
                                    GatheredUses(key)};
            }
        }
        return std::nullopt;
    };
    wchar_t time[32];
    std::swprintf(time, std::size(time), L"%04d-%02d-%02d %02d:%02d:%02d", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond);
    JournalMerge merge{time, std::wstring(AuxTable(table).DisplayName), {}, {}, false, {}};
    merge.survivor = value(survivorKey).value_or(JournalValue{});
    for (const std::wstring& key : plan.freedKeys) {
        if (const std::optional<JournalValue> freed = value(key)) {
            merge.freed.push_back(*freed);
        }
    }
    merge.deleteFreed = BorrarValores.Checked();
    return merge;
}

// One statement at a time, each committed by the engine as it runs (see MergePlan): a refused one
// is reported with how many are already in force, and that Next completes the merge.
void TFormMain::RunStatements(const std::vector<std::wstring>& statements,
                              const std::wstring& folder) {
    const int total = static_cast<int>(statements.size());
    for (int done = 0; done < total; ++done) {
        try {
            catalogue.RunStatement(statements[done]);
        } catch (const Exception& e) {
            const std::string note = JournalNote(folder, JournalHalfDone(done, total, e.Message()));
            const std::string text = WithNote(WithRunNote(e.Message(), done, total), note);
            // The engine's failure keeps its code and source.
            if (const auto* engine = dynamic_cast<const EOleException*>(&e)) {
                throw EOleException(text, engine->ErrorCode(), engine->Source());
            }
            throw Exception(text);
        }
    }
}
