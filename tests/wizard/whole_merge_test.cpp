// Whole merges through the window on the demo catalogue: every reference re-pointed and
// nothing else of the catalogue changed, read back by a separate reader.
#include "tests/support/catalogue_dump.h"
#include "tests/support/wizard_window.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

struct Merge {
    int table;
    std::wstring auxTable, keyColumn;
    // The tables that name a value of auxTable, each in a column named as its key.
    std::vector<std::wstring> linkTables;
    std::vector<std::wstring> keys; // in the order gathered
    std::wstring survivor;
    bool deleteFreed = false;
};

void PrintTo(const Merge& m, std::ostream* os) {
    *os << testing::PrintToString(m.auxTable) << (m.deleteFreed ? " deleting" : " keeping");
}

int ColumnIndex(const TableDump& table, const std::wstring& column) {
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        if (table.columns[i] == column) {
            return static_cast<int>(i);
        }
    }
    ADD_FAILURE() << "no column " << testing::PrintToString(column);
    return 0;
}

// A link row of a freed value that would repeat another row of its record once re-pointed goes:
// the survivor's rows stay, and of freed values' rows the first gathered.
void RemoveRepeatedLinks(TableDump& table, int column, const Merge& merge) {
    const int record = ColumnIndex(table, L"IdFondo");
    const auto order = [&](const std::wstring& key) {
        return key == merge.survivor ? -1 : std::ranges::find(merge.keys, key) - merge.keys.begin();
    };
    std::map<std::wstring, std::wstring> kept; // the value kept, by record
    for (const auto& row : table.rows) {
        if (std::ranges::find(merge.keys, row[column]) != merge.keys.end() &&
            (!kept.contains(row[record]) || order(row[column]) < order(kept[row[record]]))) {
            kept[row[record]] = row[column];
        }
    }
    std::set<std::wstring> seen;
    std::erase_if(table.rows, [&](const auto& row) {
        if (std::ranges::find(merge.keys, row[column]) == merge.keys.end() ||
            row[column] == merge.survivor) {
            return false;
        }
        return row[column] != kept[row[record]] || !seen.insert(row[record]).second;
    });
}

// What the merge must leave: every reference to a freed key now names the survivor, no record
// linked twice to it by the merge, the freed rows gone only when asked for, and nothing else
// changed anywhere.
CatalogueDump Expected(CatalogueDump dump, const Merge& merge) {
    std::set<std::wstring> freed(merge.keys.begin(), merge.keys.end());
    freed.erase(merge.survivor);
    for (const std::wstring& linkTable : merge.linkTables) {
        TableDump& table = dump.at(linkTable);
        const int column = ColumnIndex(table, merge.keyColumn);
        if (linkTable.starts_with(L"Fondos_")) {
            RemoveRepeatedLinks(table, column, merge);
        }
        for (auto& row : table.rows) {
            if (freed.count(row[column])) {
                row[column] = merge.survivor;
            }
        }
    }
    if (merge.deleteFreed) {
        TableDump& aux = dump.at(merge.auxTable);
        const int key = ColumnIndex(aux, merge.keyColumn);
        std::erase_if(aux.rows, [&](const auto& row) { return freed.count(row[key]) != 0; });
    }
    return dump;
}

class MergeTest : public WizardWindowTest, public testing::WithParamInterface<Merge> {
protected:
    std::wstring CatalogueTemplate() const override { return L"demo.mdb"; }
};

TEST_P(MergeTest, RepointsEveryReferenceAndChangesNothingElse) {
    const Merge& merge = GetParam();
    const CatalogueDump before = DumpCatalogue(folder);

    LoadTable(merge.table);
    Gather(merge.keys);
    ASSERT_EQ(form->tbComunes.EntryCount(), 3);
    Click(form->btnNext);
    ChooseSurvivor(merge.survivor);
    ASSERT_EQ(form->Id.Text(), merge.survivor);
    if (merge.deleteFreed) {
        Click(form->BorrarValores);
        ASSERT_TRUE(form->BorrarValores.Checked());
    }
    Click(form->btnNext);
    ASSERT_EQ(form->Notebook1.PageIndex(), 2) << (boxes.empty() ? "" : boxes[0].text);
    EXPECT_TRUE(boxes.empty());

    EXPECT_EQ(DumpCatalogue(folder), Expected(before, merge));
}

std::vector<Merge> Merges() {
    const std::vector<Merge> tables = {
        {0,
         L"Descriptores",
         L"IdDescriptor",
         {L"Fondos_Descriptores"},
         {L"230", L"12", L"89"},
         L"89"},
        {1,
         L"Aplicaciones",
         L"IdAplicacion",
         {L"Fondos_Aplicaciones"},
         {L"49", L"13", L"33"},
         L"33"},
        {2, L"Autores", L"IdAutor", {L"Fondos_Autores", L"Fondos"}, {L"203", L"88", L"17"}, L"17"},
        {3, L"Editoriales", L"IdEditorial", {L"Fondos"}, {L"133", L"14", L"102"}, L"14"},
        {4, L"Ubicaciones", L"IdUbicacion", {L"Ejemplares"}, {L"44", L"29", L"18"}, L"18"},
        {5, L"Procedencias", L"IdProcedencia", {L"Ejemplares"}, {L"21", L"2", L"13"}, L"2"},
    };
    std::vector<Merge> merges = tables;
    for (Merge merge : tables) {
        merge.deleteFreed = true;
        merges.push_back(merge);
    }
    return merges;
}

INSTANTIATE_TEST_SUITE_P(SixTables, MergeTest, testing::ValuesIn(Merges()));

} // namespace
