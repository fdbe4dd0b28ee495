// The handlers of the common-values list: gathering the values on step Todas, choosing the
// survivor on step Unica, and the two rules that enable Next there.
#include "wizard/form_main.h"

#include "unification/next_rules.h"

#include "base/exception.h"
#include "catalogue/aux_tables.h"

#include <algorithm>

void TFormMain::GridTempDblClick() {
    tbComunes.OpenList();
    // An empty listing has no row to add.
    if (catalogue.ListedRows().RowCount() == 0) {
        return;
    }
    const ListedRow row = catalogue.ReadListedRow();
    Gather({{row.key, row.value}});
}

// A double click on each row of the current row's group, in listing order, as one gathering; on
// a row in no group, a double click.
void TFormMain::GridTempCtrlDblClick() {
    const Listing& listing = catalogue.ListedRows();
    const int group = listedGroups.RowCount() == listing.RowCount()
                          ? listedGroups.GroupOf(listing.CurrentRow())
                          : -1;
    if (group < 0) {
        GridTempDblClick();
        return;
    }
    tbComunes.OpenList();
    std::vector<CommonValuesList::Entry> members;
    for (const std::uint32_t member : listedGroups.Members(group)) {
        const int row = static_cast<int>(member);
        members.push_back({std::wstring(listing.Text(row, 0)), std::wstring(listing.Text(row, 1))});
    }
    Gather(members);
}

// Whatever the list refuses, Next follows the count of what it holds.
void TFormMain::Gather(const std::vector<CommonValuesList::Entry>& values) {
    try {
        tbComunes.Gather(values);
    } catch (const Exception&) {
        CheckCommonCount();
        throw;
    }
    CheckCommonCount();
}

// Before a listing, which may fail: no groups.
void TFormMain::ForgetListedGroups() {
    listedGroups.Clear();
    listedFolded.Clear();
}

// The likely duplicates of a table's listing.
void TFormMain::GroupListedValues(int table) {
    listedGroups.Build(catalogue.ListedRows(), 1, AuxTable(table).Kind, &listedFolded);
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
    Id.SetText(survivor.Id);
    Unica.SetText(survivor.Valor);
}

void TFormMain::CheckCommonCount() {
    btnNext.SetEnabled(CanLeaveTodas(tbComunes.EntryCount()));
}

void TFormMain::UnicaChange() {
    btnNext.SetEnabled(SurvivorChosen(Unica.Text()));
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
