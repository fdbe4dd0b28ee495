// The handlers of the common-values list: gathering the values on step Todas, choosing the
// survivor on step Unica, and the two rules that enable Next there.
#include "wizard/form_main.h"

#include "unification/next_rules.h"
#include "wizard/blank_marks.h"

#include "base/exception.h"
#include "catalogue/aux_tables.h"
#include "unification/merge_facts.h"
#include "unification/uses_texts.h"

#include <algorithm>
#include <numeric>
#include <utility>

void TFormMain::GridTempDblClick() {
    tbComunes.OpenList();
    // An empty listing has no row to add.
    if (catalogue.ListedRows().RowCount() == 0) {
        return;
    }
    const ListedRow row = catalogue.ReadListedRow();
    Gather({{row.key, row.value}}, {catalogue.ListedRows().CurrentRow()});
}

// A double click on each row of the current row's group, in listing order, as one gathering; on
// a row in no group, a double click.
void TFormMain::GridTempCtrlDblClick() {
    const Listing& listing = catalogue.ListedRows();
    const int group =
        listedGroups.Covers(listing) ? listedGroups.GroupOf(listing.CurrentRow()) : -1;
    if (group < 0) {
        GridTempDblClick();
        return;
    }
    tbComunes.OpenList();
    std::vector<CommonValuesList::Entry> members;
    std::vector<int> rows;
    for (const std::uint32_t member : listedGroups.Members(group)) {
        const int row = static_cast<int>(member);
        members.push_back({std::wstring(listing.Text(row, Column::Key)),
                           std::wstring(listing.Text(row, Column::Value))});
        rows.push_back(row);
    }
    Gather(members, rows);
}

// Whatever the list refuses, Next follows the count of what it holds. The values' uses go with
// them, as the listing counted them; a group's members out of view are counted now.
void TFormMain::Gather(std::vector<CommonValuesList::Entry> values,
                       const std::vector<int>& listedRows) {
    if (listedTable_ >= 0) {
        catalogue.CountUses(AuxTable(listedTable_), catalogue.ListedRows(), listedRows, listedUses);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i].Uses = listedUses.Of(listedRows[i]);
    }
    try {
        tbComunes.Gather(values);
    } catch (const Exception&) {
        CheckCommonCount();
        throw;
    }
    CheckCommonCount();
}

// Nothing for a row not counted yet: no guess.
std::wstring TFormMain::ListedUsesText(int row) const {
    if (!listedUses.Counted(row)) {
        return L"";
    }
    const std::optional<std::uint32_t> uses = listedUses.Of(row);
    return UsesText(uses ? std::optional<std::uint64_t>(*uses) : std::nullopt);
}

void TFormMain::CountListedUses(int first, int last) {
    // A merge on its own thread has the connection; the grid of the listing is not shown then.
    if (running_ != nullptr || listedTable_ < 0) {
        return;
    }
    std::vector<int> rows;
    for (int row = first; row <= last; ++row) {
        if (!listedUses.Counted(row)) {
            rows.push_back(row);
        }
    }
    if (!rows.empty()) {
        catalogue.CountUses(AuxTable(listedTable_), catalogue.ListedRows(), rows, listedUses);
    }
}

std::wstring TFormMain::GatheredUsesText(int row) const {
    return UsesText(GatheredUses(tbComunes.Text(row, Column::Key)));
}

std::optional<std::uint64_t> TFormMain::GatheredUses(std::wstring_view key) const {
    const CommonValuesList::Entry* entry = tbComunes.Find(key);
    return entry ? entry->Uses : std::nullopt;
}

// On arrival at Unica the gathered values are counted afresh by key, so that what Next is said to
// change is true at that moment.
void TFormMain::RecountGatheredUses() {
    UseCounts uses;
    uses.Start(tbComunes.RowCount());
    std::vector<int> rows(static_cast<std::size_t>(tbComunes.RowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    catalogue.CountUses(AuxTable(ListaTablas.ItemIndex()), tbComunes, rows, uses);
    for (int row = 0; row < tbComunes.RowCount(); ++row) {
        const std::optional<std::uint32_t> counted = uses.Of(row);
        tbComunes.SetUses(row, counted ? std::optional<std::uint64_t>(*counted) : std::nullopt);
    }
    DBGrid2.Refresh();
}

// Beside BorrarValores, once a survivor is chosen: the records or copies re-pointed to it, read
// from the catalogue now, the values deleted, and the records that keep one of two values.
namespace {

// A survivor whose spaces or emptiness the librarian may not have seen: the merge would keep them.
std::wstring SurvivorWarning(std::wstring_view survivor) {
    if (IsBlankValue(survivor)) {
        return LoadText(IDS_SURVIVOR_BLANK);
    }
    return MarkedBlanks(survivor).empty() ? std::wstring() : LoadText(IDS_SURVIVOR_SPACES);
}

} // namespace

// What the chosen survivor's merge would change, read once as the survivor is chosen, as a merge
// that keeps the freed values: ticking BorrarValores changes only the words, whether their
// deletion could be undone being told apart (valuesTold).
void TFormMain::StudyChanges() {
    studied_.reset();
    const std::wstring survivor = Id.Text();
    const std::vector<std::wstring> keys = tbComunes.Keys();
    const std::vector<std::wstring> freed = FreedKeys(keys, survivor);
    if (survivor.empty() || !SurvivorChosen(Unica.Text()) || freed.empty() ||
        std::ranges::find(keys, survivor) == keys.end()) {
        ShowChanges();
        return;
    }
    studied_ = StudiedChanges{std::nullopt, freed.size()};
    try {
        studied_->counts =
            StudyMerge(catalogue, AuxTable(ListaTablas.ItemIndex()), survivor, freed, false).counts;
    } catch (const Exception&) {
        // A key that no statement may take, or a read the engine refused: the line says the
        // changes are not known, and Next gives the reason.
    }
    ShowChanges();
}

void TFormMain::ShowChanges() {
    if (!studied_) {
        LabelCambios.SetCaption(L"");
        return;
    }
    LabelCambios.SetCaption(ChangesText(AuxTable(ListaTablas.ItemIndex()), studied_->counts,
                                        BorrarValores.Checked() ? studied_->freed : 0) +
                            SurvivorWarning(Unica.Text()));
}

void TFormMain::BorrarValoresClick() {
    ShowChanges();
}

// Before a listing, which may fail: no groups, and none to review until they are found (the
// search for them may fail too, the listing whole).
void TFormMain::ForgetListedGroups() {
    listedGroups.Clear();
    listedFolded.Clear();
    BtnRevisar.SetEnabled(false);
}

// The likely duplicates of the listing, found apart from it.
void TFormMain::ShowListedGroups(DuplicateGroups&& groups, FoldedTexts&& folded) {
    listedGroups = std::move(groups);
    listedFolded = std::move(folded);
    BtnRevisar.SetEnabled(true);
    GridTemp.Refresh();
}

void TFormMain::DBGrid1DblClick() {
    if (tbComunes.EntryCount() != 0) {
        tbComunes.RemoveCurrentEntry();
    }
    CheckCommonCount();
}

void TFormMain::DBGrid2DblClick() {
    const CommonValuesList::Entry survivor = tbComunes.CurrentEntry();
    // Another survivor of the same text changes no text of Unica, and so is not told by it.
    const bool sameText = Unica.Text() == survivor.Valor;
    Id.SetText(survivor.Id);
    Unica.SetText(survivor.Valor);
    if (sameText) {
        StudyChanges();
    }
}

void TFormMain::CheckCommonCount() {
    btnNext.SetEnabled(CanLeaveTodas(tbComunes.EntryCount()));
}

void TFormMain::UnicaChange() {
    btnNext.SetEnabled(SurvivorChosen(Unica.Text()));
    StudyChanges();
}

void TFormMain::RecheckSurvivor() {
    // An empty Id is no choice, though a value without a key has an empty one.
    const std::wstring survivor = Id.Text();
    if (!survivor.empty() && tbComunes.FindEntry(survivor)) {
        // The key may come from an earlier table: show the text it has in this one.
        Unica.SetText(tbComunes.CurrentEntry().Valor);
        return;
    }
    Unica.SetText(L"");
    Id.SetText(L"");
}
