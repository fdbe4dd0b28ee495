// The uses of each value in the three grids, and the line on page Unica that says what Next will
// change, against the counts of the host's sqlite3 shell (tests/catalogue/make_catalogues.sh).
#include "base/texts.h"
#include "tests/support/catalogue_dump.h"
#include "tests/support/wizard_window.h"
#include "wizard/blank_marks.h"

#include <commctrl.h>

#include <fstream>
#include <map>
#include <string>

namespace {

// The shell's uses, by table and key.
using Uses = std::map<int, std::map<std::wstring, int>>;

Uses ReadUses(const std::wstring& name) {
    const std::wstring path = TemplatePath(name);
    std::ifstream file(std::string(path.begin(), path.end()));
    EXPECT_TRUE(file) << "missing " << testing::PrintToString(name);
    Uses uses;
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t first = line.find('|'), second = line.rfind('|');
        const std::string key = line.substr(first + 1, second - first - 1);
        uses[std::stoi(line.substr(0, first))][std::wstring(key.begin(), key.end())] =
            std::stoi(line.substr(second + 1));
    }
    return uses;
}

// The keys the shell merged in each table: survivor, freed.
std::map<int, std::pair<std::wstring, std::wstring>> ReadMerges() {
    std::map<int, std::pair<std::wstring, std::wstring>> merges;
    for (const auto& [table, keys] : ReadUses(L"demo-merges.txt")) {
        // Read as "index|survivor|freed": the survivor stands where a key would, the freed key
        // where its uses would.
        const auto& [survivor, freed] = *keys.begin();
        merges[table] = {survivor, std::to_wstring(freed)};
    }
    return merges;
}

std::wstring UsesWords(int uses) {
    return uses == 0 ? L"sin uso" : uses == 1 ? L"1 uso" : std::to_wstring(uses) + L" usos";
}

// What Next re-points in each table, and the values it deletes, one and many.
struct Nouns {
    const wchar_t *rowOne, *rowMany, *valueOne, *valueMany;
};
const Nouns nouns[] = {
    {L"fondo", L"fondos", L"descriptor", L"descriptores"},
    {L"fondo", L"fondos", L"aplicación pedagógica", L"aplicaciones pedagógicas"},
    {L"fondo", L"fondos", L"autor", L"autores"},
    {L"fondo", L"fondos", L"editorial", L"editoriales"},
    {L"ejemplar", L"ejemplares", L"ubicación", L"ubicaciones"},
    {L"ejemplar", L"ejemplares", L"procedencia", L"procedencias"},
};

// What a merge changes as the shell counted it (make_catalogues.sh's demo_changes).
struct Changes {
    int records, references, twice;
};

// The shell's changes by table, from lines "index|records|references|twice".
std::map<int, Changes> ReadChanges(const std::wstring& name) {
    const std::wstring path = TemplatePath(name);
    std::ifstream file(std::string(path.begin(), path.end()));
    EXPECT_TRUE(file) << "missing " << testing::PrintToString(name);
    std::map<int, Changes> changes;
    int table = 0;
    char bar = 0;
    Changes read{};
    while (file >> table >> bar >> read.records >> bar >> read.references >> bar >> read.twice) {
        changes[table] = read;
    }
    return changes;
}

std::wstring ChangeLine(int table, const Changes& changes, int deleted) {
    const Nouns& n = nouns[table];
    const int records = changes.records;
    std::wstring line = records == 0 ? L"No se cambiará ningún " + std::wstring(n.rowOne)
                        : records == 1
                            ? L"Se cambiará 1 " + std::wstring(n.rowOne)
                            : L"Se cambiarán " + std::to_wstring(records) + L" " + n.rowMany;
    if (changes.references != records) {
        line += L" (" + std::to_wstring(changes.references) + L" referencias)";
    }
    if (deleted == 1) {
        line += L" y se borrará 1 " + std::wstring(n.valueOne);
    } else if (deleted > 1) {
        line += L" y se borrarán " + std::to_wstring(deleted) + L" " + n.valueMany;
    }
    if (changes.twice == 1) {
        line += L". 1 fondo tiene ya dos de estos autores: conservará uno";
    }
    return line;
}

class UsesTest : public WizardWindowTest {
protected:
    std::wstring CatalogueTemplate() const override { return L"demo.mdb"; }

    // What the grid shows in the uses column of a row.
    static std::wstring Shown(const DataGrid& grid, int row) {
        wchar_t text[64] = L"";
        LVITEMW item{};
        item.iSubItem = 3;
        item.pszText = text;
        item.cchTextMax = static_cast<int>(std::size(text));
        SendMessageW(grid.Handle(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    // Every listed value shows the uses the shell counted.
    void ExpectListedUses(int table, const std::map<std::wstring, int>& expected) const {
        const Listing& listing = form->catalogue.ListedRows();
        ASSERT_EQ(listing.RowCount(), static_cast<int>(expected.size())) << "table " << table;
        for (int row = 0; row < listing.RowCount(); ++row) {
            const std::wstring key(listing.Text(row, 0));
            EXPECT_EQ(Shown(form->GridTemp, row), UsesWords(expected.at(key)))
                << "table " << table << ", key " << testing::PrintToString(key);
        }
    }
};

// Table by table: the listing, the two gathered values on both pages, the line before and after
// the deletion is chosen, and after the merge of the first two values into the first and Back,
// the listing once more.
TEST_F(UsesTest, GridsAndUnicaLineMatchTheShellsCountsBeforeAndAfterAMerge) {
    const Uses before = ReadUses(L"demo-uses.txt"), after = ReadUses(L"demo-merged-uses.txt");
    const auto merges = ReadMerges();
    const auto changes = ReadChanges(L"demo-changes.txt");
    for (int table = 0; table < AuxTableCount; ++table) {
        SCOPED_TRACE(table);
        LoadTable(table);
        ExpectListedUses(table, before.at(table));
        const auto& [survivor, freed] = merges.at(table);
        Gather({survivor, freed});
        EXPECT_EQ(Shown(form->DBGrid1, 1), UsesWords(before.at(table).at(freed)));
        Click(form->btnNext);
        EXPECT_EQ(form->LabelCambios.Text(), L"") << "no survivor chosen yet";
        EXPECT_EQ(Shown(form->DBGrid2, 0), UsesWords(before.at(table).at(survivor)));
        ChooseSurvivor(survivor);
        // A survivor with spaces a reader cannot see is warned of after the counts.
        const std::wstring warning =
            MarkedBlanks(form->Unica.Text()).empty() ? L"" : LoadText(IDS_SURVIVOR_SPACES);
        EXPECT_EQ(changes.at(table).references, before.at(table).at(freed));
        EXPECT_EQ(form->LabelCambios.Text(), ChangeLine(table, changes.at(table), 0) + warning);
        Click(form->BorrarValores);
        EXPECT_EQ(form->LabelCambios.Text(), ChangeLine(table, changes.at(table), 1) + warning);
        Click(form->BorrarValores);
        EXPECT_EQ(form->LabelCambios.Text(), ChangeLine(table, changes.at(table), 0) + warning);
        Click(form->btnNext);
        ASSERT_EQ(form->Notebook1.PageIndex(), 2) << "the merge did not complete";
        Click(form->btnBack);
        LoadTable(table);
        ExpectListedUses(table, after.at(table));
    }
}

// The line is true on arrival: uses that another program changed since the listing are read again.
TEST_F(UsesTest, UnicaLineCountsAgainOnArrival) {
    LoadTable(TableIndex::Editoriales);
    const auto [survivor, freed] = ReadMerges().at(3);
    Gather({survivor, freed});
    ExecuteOnCatalogue(folder, L"UPDATE Fondos SET IdEditorial = " + freed);
    Click(form->btnNext);
    ChooseSurvivor(survivor);
    const int records = static_cast<int>(DumpCatalogue(folder).at(L"Fondos").rows.size());
    EXPECT_EQ(form->LabelCambios.Text(), ChangeLine(3, {records, records, 0}, 0));
}

// The variants of García Márquez: each record once, though most name the author twice, as main
// author and in the links; one record holds two of the variants and keeps one.
TEST_F(UsesTest, UnicaLineCountsEachRecordOnce) {
    ReachUnica(TableIndex::Autores, {L"341", L"17", L"203", L"88", L"129", L"56"}, L"341");
    Click(form->BorrarValores);
    const Changes changes = ReadChanges(L"demo-garcia-marquez.txt").at(TableIndex::Autores);
    EXPECT_EQ(form->LabelCambios.Text(), ChangeLine(TableIndex::Autores, changes, 5));
    EXPECT_EQ(form->LabelCambios.Text(), L"Se cambiarán 7 fondos (15 referencias) y se borrarán 5 "
                                         L"autores. 1 fondo tiene ya dos de estos autores: "
                                         L"conservará uno");
    // The whole line shows, wrapped in the label's font.
    const HWND label = form->LabelCambios.Handle();
    RECT room;
    GetClientRect(label, &room);
    RECT needed = room;
    const HDC dc = GetDC(label);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    const std::wstring text = form->LabelCambios.Text();
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    EXPECT_LE(needed.bottom, room.bottom);
    EXPECT_LE(needed.right, room.right);
}

class FailedCountTest : public UsesTest {
protected:
    std::wstring CatalogueTemplate() const override { return L"no-ejemplares.mdb"; }
};

class UnnamedRecordsTest : public UsesTest {
protected:
    std::wstring CatalogueTemplate() const override { return L"unnamed-records.mdb"; }
};

// The links name their record in a column that nothing ties to the records' key: the line counts
// references and calls them so.
TEST_F(UnnamedRecordsTest, UnicaLineCountsReferences) {
    ReachUnica(TableIndex::Descriptores, {L"1", L"2"}, L"1");
    EXPECT_EQ(form->LabelCambios.Text(),
              L"Se cambiarán 2 referencias. 1 fondo tiene ya dos de estos descriptores: "
              L"conservará uno");
}

class ManyUsesTest : public UsesTest {
protected:
    std::wstring CatalogueTemplate() const override { return L"many-values.mdb"; }

    int Counted() const {
        int counted = 0;
        for (int row = 0; row < form->catalogue.ListedRows().RowCount(); ++row) {
            counted += form->listedUses.Counted(row) ? 1 : 0;
        }
        return counted;
    }
    // The author's uses as a separate connection counts them.
    int ShellUses(const std::wstring& key) const {
        return CountRows(folder, L"Fondos_Autores", L"IdAutor", key) +
               CountRows(folder, L"Fondos", L"IdAutor", key);
    }
};

// Of 100,000 authors only those about the view are read; a row far below shows its count as
// it comes into view, with its neighbours, and the gathered values take theirs to page Unica.
TEST_F(ManyUsesTest, RowsAreCountedAsTheyComeIntoView) {
    LoadTable(TableIndex::Autores);
    const Listing& listing = form->catalogue.ListedRows();
    ASSERT_EQ(listing.RowCount(), 100000);
    const HWND grid = form->GridTemp.Handle();
    const int page = ListView_GetCountPerPage(grid);
    EXPECT_LE(Counted(), 3 * page + 1);
    const int distant = 70000;
    EXPECT_FALSE(form->listedUses.Counted(distant));
    ListView_EnsureVisible(grid, distant, FALSE);
    const std::wstring key(listing.Text(distant, 0));
    EXPECT_EQ(Shown(form->GridTemp, distant), UsesWords(ShellUses(key)));
    const int top = ListView_GetTopIndex(grid);
    EXPECT_TRUE(form->listedUses.Counted(top + 2 * page - 1)) << "the page below is read too";
    EXPECT_FALSE(form->listedUses.Counted(top + 4 * page)) << "and no further";
    EXPECT_LE(Counted(), 6 * page + 2);
    const std::wstring next(listing.Text(distant + 1, 0));
    Gather({key, next});
    Click(form->btnNext);
    EXPECT_EQ(Shown(form->DBGrid2, 1), UsesWords(ShellUses(next)));
}

// The copies table is gone: the provenances are listed all the same, their uses not known.
TEST_F(FailedCountTest, ListingIsShownWithUsesUnknown) {
    LoadTable(TableIndex::Procedencias);
    EXPECT_TRUE(boxes.empty());
    const Listing& listing = form->catalogue.ListedRows();
    ASSERT_GT(listing.RowCount(), 1);
    EXPECT_EQ(Shown(form->GridTemp, 0), L"desconocido");
    const std::wstring survivor(listing.Text(0, 0)), freed(listing.Text(1, 0));
    Gather({survivor, freed});
    EXPECT_EQ(Shown(form->DBGrid1, 0), L"desconocido");
    Click(form->btnNext);
    ChooseSurvivor(survivor);
    EXPECT_EQ(form->LabelCambios.Text(), L"No se sabe cuántos ejemplares se cambiarán");
    EXPECT_TRUE(form->btnNext.Enabled());
}

} // namespace
