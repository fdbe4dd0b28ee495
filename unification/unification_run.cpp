// The merge: every reference to a freed value is re-pointed to the survivor, then, on request,
// the freed values are deleted. Each statement is committed by the engine as it runs.
#include "wizard/form_main.h"

#include "catalogue/aux_tables.h"
#include "unification/statements.h"

#include <vector>

std::wstring TFormMain::BuildFreedKeyList() {
    ListaSinUnico.Clear();
    const std::wstring survivor = Id.Text();
    std::vector<std::wstring> freed;
    tbComunes.Walk([&](const CommonValuesList::Entry& entry) {
        if (entry.Id != survivor) {
            ListaSinUnico.AddItem(entry.Id);
            freed.push_back(entry.Id);
        }
    });
    return FreedKeyList(freed);
}

void TFormMain::RunUnification() {
    const AuxTableDescriptor& table = AuxTable(ListaTablas.ItemIndex());
    // Every key goes into the statements unquoted: one that is not an integer stops the run
    // before anything is sent.
    CheckIntegerKey(Id.Text());
    for (int row = 0; row < tbComunes.EntryCount(); ++row) {
        CheckIntegerKey(tbComunes.Text(row, 0));
    }
    for (const LinkUpdate& link : table.LinkUpdates) {
        const std::wstring survivor = Id.Text();
        catalogue.RunStatement(RepointStatement(link, survivor, BuildFreedKeyList()));
    }
    if (BorrarValores.Checked()) {
        catalogue.RunStatement(DeleteStatement(table, BuildFreedKeyList()));
    }
}
