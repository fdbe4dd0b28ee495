// The undo page: the merges of the catalogue's record, newest first, with whether each can still
// be undone; the chosen one's freed values, each taken back or not by its tick; what the undo will
// do; and Next, which undoes it on a thread of its own as a merge runs.
#include "wizard/form_main.h"

#include "base/string_table.h"
#include "base/text.h"
#include "base/texts.h"
#include "catalogue/aux_tables.h"
#include "catalogue/catalogue_copy.h"
#include "wizard/application.h"
#include "wizard/caption.h"

#include <algorithm>

namespace {

// The widths of the merges' columns: date, table, survivor, freed values, records, state.
constexpr int mergeWidths[] = {112, 72, 120, 140, 64, 260};
constexpr int stateColumn = 5;
constexpr int freedWidth = 380;

std::vector<std::wstring> MergeRow(const ListedMerge& listed) {
    std::wstring freed;
    for (const RecordedValue& value : listed.merge.freed) {
        freed += (freed.empty() ? L"«" : L", «") + value.text + L"»";
    }
    return {listed.merge.time,
            std::wstring(AuxTable(listed.merge.table).DisplayName),
            listed.merge.survivor.text,
            freed,
            std::to_wstring(listed.changed),
            UndoStateText(listed)};
}

} // namespace

void TFormMain::SetUndoHeadings() {
    std::vector<ReportList::Heading> headings;
    const std::wstring columns = LoadText(IDS_UNDO_COLUMNS);
    std::size_t from = 0;
    for (const int width : mergeWidths) {
        const std::size_t bar = columns.find(L'|', from);
        headings.push_back({columns.substr(from, bar - from), width});
        from = bar == std::wstring::npos ? bar : bar + 1;
    }
    ListaUnificaciones.SetHeadings(headings);
    ListaLiberados.SetHeadings({{LoadText(IDS_UNDO_ALL_VALUES), freedWidth}});
}

void TFormMain::BtnDeshacerClick() {
    ShowUndoStep();
}

// The record read afresh, no merge chosen.
void TFormMain::ShowUndoStep() {
    listedMerges_ = ListMerges(ReadMergeRecords(RecordsPath(CopiesFolder(catalogue.File()))));
    std::vector<std::vector<std::wstring>> rows;
    for (const ListedMerge& listed : listedMerges_) {
        rows.push_back(MergeRow(listed));
    }
    ShowStep(4);
    ListaUnificaciones.SetRows(rows);
    ListaLiberados.SetRows({});
    ListaLiberados.SetEnabled(false);
    btnNext.SetCaption(LoadText(IDS_UNDO_RUN_BUTTON));
    btnNext.SetEnabled(false);
    LabelDeshara.SetCaption(LoadText(listedMerges_.empty() ? IDS_UNDO_NONE : IDS_UNDO_CHOOSE));
}

// After an undo that failed, the page as it was, each merge's state read again: an undo cut short
// by a refused statement is listed as such. The catalogue is not read again here, so that what
// made the undo fail is what the box says. Each row keeps its merge, found by its id: a merge that
// another sitting added to the record meanwhile shifts no row and is not listed.
void TFormMain::RelistUndoStates() {
    const std::vector<ListedMerge> now =
        ListMerges(ReadMergeRecords(RecordsPath(CopiesFolder(catalogue.File()))));
    for (std::size_t row = 0; row < listedMerges_.size(); ++row) {
        const auto found = std::ranges::find_if(now, [&](const ListedMerge& listed) {
            return listed.merge.id == listedMerges_[row].merge.id;
        });
        if (found != now.end()) {
            listedMerges_[row] = *found;
            ListaUnificaciones.SetText(static_cast<int>(row), stateColumn, UndoStateText(*found));
        }
    }
}

const ListedMerge* TFormMain::ChosenMerge() const {
    const int row = ListaUnificaciones.Chosen();
    return row < 0 || row >= static_cast<int>(listedMerges_.size()) ? nullptr : &listedMerges_[row];
}

std::vector<std::wstring> TFormMain::TickedFreed() const {
    std::vector<std::wstring> freed;
    const ListedMerge* chosen = ChosenMerge();
    for (int row = 0; chosen != nullptr && row < ListaLiberados.RowCount(); ++row) {
        if (ListaLiberados.Ticked(row)) {
            freed.push_back(chosen->pending.at(row));
        }
    }
    return freed;
}

// The values the chosen merge freed and has not given back, each ticked.
void TFormMain::ListaUnificacionesChoose() {
    const ListedMerge* chosen = ChosenMerge();
    std::vector<std::vector<std::wstring>> rows;
    for (const std::wstring& key :
         chosen != nullptr ? chosen->pending : std::vector<std::wstring>{}) {
        rows.push_back({FreedText(chosen->merge, key)});
    }
    ListaLiberados.SetRows(rows);
    ListaLiberados.SetEnabled(chosen != nullptr && CanBeUndone(*chosen));
    if (chosen == nullptr) {
        LabelDeshara.SetCaption(LoadText(IDS_UNDO_CHOOSE));
    }
    StudyChosenUndo();
}

void TFormMain::ListaLiberadosTick() {
    StudyChosenUndo();
}

// Why the chosen merge cannot be undone, or what undoing its ticked values will do, read from the
// catalogue as it is now; Next waits for an undo that can run.
void TFormMain::StudyChosenUndo() {
    btnNext.SetEnabled(false);
    const ListedMerge* chosen = ChosenMerge();
    if (chosen == nullptr) {
        return;
    }
    if (!CanBeUndone(*chosen)) {
        LabelDeshara.SetCaption(UndoStateText(*chosen));
        return;
    }
    const std::vector<std::wstring> freed = TickedFreed();
    if (freed.empty()) {
        LabelDeshara.SetCaption(LoadText(IDS_UNDO_NONE_TICKED));
        return;
    }
    LabelDeshara.SetCaption(L"");
    LabelDeshara.SetCaption(
        LoadText(IDS_UNDO_WILL_HEAD) +
        UndoChangesText(chosen->merge, StudyUndo(catalogue, chosen->merge, freed), false) + L".");
    btnNext.SetEnabled(true);
}

void TFormMain::RunChosenUndo() {
    const InputQueuedMeanwhileDropped meanwhile;
    const ListedMerge* chosen = ChosenMerge();
    if (chosen == nullptr) {
        throw Exception(Utf8FromWide(LoadText(IDS_UNDO_CHOOSE)));
    }
    const std::wstring mergeId = chosen->merge.id;
    const std::vector<std::wstring> freed = TickedFreed();
    std::optional<UndoOutcome> outcome;
    try {
        RunAside(
            [&](WatchedProgress& progress) {
                outcome = RunUndo(catalogue, mergeId, freed, run_, progress);
            },
            LabelProgresoDeshacer, BarraProgresoDeshacer);
    } catch (...) {
        RelistUndoStates();
        throw;
    }
    if (!outcome->journalNote.empty()) {
        Application.MessageBox(Utf8FromWide(outcome->journalNote), Utf8FromWide(wizardCaption),
                               MB_OK | MB_ICONWARNING);
    }
    LabelResumen.SetCaption(outcome->doneText);
    const std::wstring_view copy(run_.copy);
    LabelCopia.SetCaption(LoadText(IDS_COPY_LABEL, {copy.substr(copy.find_last_of(L'\\') + 1)}));
    LabelCopiaAntigua.SetCaption(L"");
    LabelOtra.SetCaption(LoadText(IDS_UNDO_BACK));
    ShowFinished(Finished::Undo);
}

void TFormMain::ShowFinished(Finished from) {
    finishedFrom_ = from;
    Label1.SetCaption(LoadText(from == Finished::Undo ? IDS_UNDO_FINISHED : IDS_MERGE_FINISHED));
}
