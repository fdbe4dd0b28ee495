// The unification run on the demo catalogue: the statements in order, the freed keys, a
// refused statement and a retry, and keys that are no integers.
#include "tests/support/catalogue_dump.h"
#include "tests/support/wizard_window.h"

namespace {

class UnificationRunTest : public WizardWindowTest {
protected:
    std::wstring CatalogueTemplate() const override { return L"demo.mdb"; }

    // Rows of one table whose column holds the value.
    int Count(const std::wstring& table, const std::wstring& column, const std::wstring& value) {
        const TableDump dump = DumpCatalogue(folder).at(table);
        const auto at = std::find(dump.columns.begin(), dump.columns.end(), column);
        const std::size_t index = at - dump.columns.begin();
        return static_cast<int>(
            std::count_if(dump.rows.begin(), dump.rows.end(),
                          [&](const auto& row) { return row[index] == value; }));
    }
    void Merge(int table, const std::vector<std::wstring>& keys, const std::wstring& survivor,
               bool deleteFreed) {
        ReachUnica(table, keys, survivor);
        if (deleteFreed) {
            Click(form->BorrarValores);
        }
        Click(form->btnNext);
    }
    std::vector<std::wstring> FreedKeys() const {
        std::vector<std::wstring> keys;
        for (int i = 0; i < form->ListaSinUnico.Count(); ++i) {
            keys.push_back(form->ListaSinUnico.Item(i));
        }
        return keys;
    }
};

TEST_F(UnificationRunTest, AuthorsRunTheirThreeStatementsInOrder) {
    for (const wchar_t* statement :
         {L"CREATE TABLE Registro (t TEXT)",
          L"CREATE TRIGGER r1 AFTER UPDATE ON Fondos_Autores BEGIN INSERT INTO Registro VALUES "
          L"('Fondos_Autores'); END",
          L"CREATE TRIGGER r2 AFTER UPDATE ON Fondos BEGIN INSERT INTO Registro VALUES "
          L"('Fondos'); END",
          L"CREATE TRIGGER r3 AFTER DELETE ON Autores BEGIN INSERT INTO Registro VALUES "
          L"('Autores'); END"}) {
        ExecuteOnCatalogue(folder, statement);
    }
    Merge(TableIndex::Autores, {L"203", L"17"}, L"17", true);
    ASSERT_EQ(form->Notebook1.PageIndex(), 2);
    std::vector<std::wstring> order;
    const CatalogueDump after = DumpCatalogue(folder);
    for (const auto& row : after.at(L"Registro").rows) {
        if (order.empty() || order.back() != row[0]) {
            order.push_back(row[0]);
        }
    }
    EXPECT_EQ(order, (std::vector<std::wstring>{L"Fondos_Autores", L"Fondos", L"Autores"}));
}

TEST_F(UnificationRunTest, FreedKeysKeepTheOrderTheyWereGathered) {
    Merge(TableIndex::Autores, {L"203", L"88", L"17", L"56"}, L"17", false);
    EXPECT_EQ(FreedKeys(), (std::vector<std::wstring>{L"203", L"88", L"56"}));
}

TEST_F(UnificationRunTest, OneFreedKey) {
    Merge(TableIndex::Editoriales, {L"133", L"14"}, L"14", true);
    ASSERT_EQ(form->Notebook1.PageIndex(), 2);
    EXPECT_EQ(FreedKeys(), (std::vector<std::wstring>{L"133"}));
    EXPECT_EQ(Count(L"Fondos", L"IdEditorial", L"133"), 0);
    EXPECT_EQ(Count(L"Editoriales", L"IdEditorial", L"133"), 0);
}

// A record linked to two of the merged values keeps two links to the survivor: the engine accepts
// the identical pair, since the link table's own key is its primary key.
TEST_F(UnificationRunTest, RecordLinkedToTwoMergedValuesKeepsBothLinks) {
    const TableDump links = DumpCatalogue(folder).at(L"Fondos_Autores");
    Merge(TableIndex::Autores, {L"203", L"17"}, L"17", false);
    ASSERT_EQ(form->Notebook1.PageIndex(), 2);
    const CatalogueDump after = DumpCatalogue(folder);
    int recordOneToSurvivor = 0;
    for (const auto& row : after.at(L"Fondos_Autores").rows) {
        recordOneToSurvivor += row[1] == L"1" && row[2] == L"17";
    }
    EXPECT_EQ(recordOneToSurvivor, 2);
    EXPECT_EQ(after.at(L"Fondos_Autores").rows.size(), links.rows.size());
}

// The engine refuses the second statement: the first stays in force, the deletion does not run,
// the wizard stays on the Unica page; once the cause is gone, Next completes the merge.
TEST_F(UnificationRunTest, RefusedStatementStopsTheRunAndARetryCompletesIt) {
    ExecuteOnCatalogue(folder, L"CREATE TRIGGER rechazo BEFORE UPDATE ON Fondos BEGIN "
                               L"SELECT RAISE(ABORT, 'Fondos bloqueado'); END");
    Merge(TableIndex::Autores, {L"203", L"88", L"17"}, L"17", true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.substr(0, boxes[0].text.find('\r')), "[SQLite]Fondos bloqueado (19)");
    EXPECT_EQ(form->Notebook1.PageIndex(), 1);
    EXPECT_EQ(form->Notebook2.PageIndex(), 2);
    EXPECT_EQ(form->btnNext.Text(), L"&Siguiente >");
    EXPECT_EQ(form->tbComunes.CurrentRow(), 2); // where the walk left it
    EXPECT_EQ(Count(L"Fondos_Autores", L"IdAutor", L"203"), 0);
    EXPECT_EQ(Count(L"Fondos", L"IdAutor", L"203"), 2);
    EXPECT_EQ(Count(L"Autores", L"IdAutor", L"203"), 1);

    ExecuteOnCatalogue(folder, L"DROP TRIGGER rechazo");
    Click(form->btnNext);
    EXPECT_EQ(form->Notebook1.PageIndex(), 2);
    EXPECT_EQ(Count(L"Fondos", L"IdAutor", L"203"), 0);
    EXPECT_EQ(Count(L"Fondos", L"IdAutor", L"88"), 0);
    EXPECT_EQ(Count(L"Autores", L"IdAutor", L"203"), 0);
    EXPECT_EQ(Count(L"Autores", L"IdAutor", L"17"), 1);
}

// A key of more than 15 digits goes whole into every statement of the merge.
TEST_F(UnificationRunTest, LongKeyGoesWholeIntoEveryStatement) {
    const std::wstring longKey = L"1234567890123456";
    ExecuteOnCatalogue(folder, L"INSERT INTO Autores (IdAutor, a) VALUES (" + longKey +
                                   L", 'Borges, J. L.')");
    ExecuteOnCatalogue(folder, L"UPDATE Fondos SET IdAutor = " + longKey + L" WHERE IdFondo = 1");
    const int records = Count(L"Fondos", L"IdAutor", L"7") + 1;
    const int links = Count(L"Fondos_Autores", L"IdAutor", L"7");
    Merge(TableIndex::Autores, {longKey, L"7"}, longKey, true);
    ASSERT_EQ(form->Notebook1.PageIndex(), 2);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Count(L"Fondos", L"IdAutor", longKey), records);
    EXPECT_EQ(Count(L"Fondos_Autores", L"IdAutor", longKey), links);
    EXPECT_EQ(Count(L"Fondos", L"IdAutor", L"7"), 0);
    EXPECT_EQ(Count(L"Autores", L"IdAutor", L"7"), 0);
    EXPECT_EQ(Count(L"Autores", L"IdAutor", longKey), 1);
    EXPECT_EQ(Count(L"Fondos", L"IdAutor", longKey.substr(0, 15)), 0);
}

struct RefusedStatement {
    const char* what;
    std::wstring trigger; // on which change the engine refuses
    std::string note;     // what the box says after the engine's message
};

void PrintTo(const RefusedStatement& c, std::ostream* os) {
    *os << c.what;
}

class RefusedStatementTest : public UnificationRunTest,
                             public testing::WithParamInterface<RefusedStatement> {};

// The box shows the engine's message, then how much of the merge is in force: nothing, or how
// many of its statements, with Next to complete it.
TEST_P(RefusedStatementTest, BoxSaysHowMuchOfTheMergeIsInForce) {
    ExecuteOnCatalogue(folder, L"CREATE TRIGGER rechazo BEFORE " + GetParam().trigger +
                                   L" BEGIN SELECT RAISE(ABORT, 'Rechazado'); END");
    const std::string before = FileBytes(folder + L"\\varno.mdb");
    Merge(TableIndex::Autores, {L"203", L"88", L"17"}, L"17", true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "[SQLite]Rechazado (19)\r\n\r\n" + GetParam().note + ".");
    EXPECT_EQ(form->Notebook2.PageIndex(), 2);
    if (GetParam().trigger.starts_with(L"UPDATE ON Fondos_Autores")) {
        EXPECT_EQ(FileBytes(folder + L"\\varno.mdb"), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statements, RefusedStatementTest,
    testing::Values(
        RefusedStatement{"first", L"UPDATE ON Fondos_Autores",
                         "No se ha cambiado nada en el catálogo"},
        RefusedStatement{"second", L"UPDATE ON Fondos",
                         "La unificación ha quedado a medias: el primero de sus 3 pasos ya está "
                         "en vigor en el catálogo. Cuando se haya resuelto la causa, pulse "
                         "\"Siguiente\" para completarla"},
        RefusedStatement{"deletion", L"DELETE ON Autores",
                         "La unificación ha quedado a medias: 2 de sus 3 pasos ya están en vigor "
                         "en el catálogo. Cuando se haya resuelto la causa, pulse \"Siguiente\" "
                         "para completarla"}));

struct LooseKeys {
    const char* what;
    std::vector<std::wstring> keys;
    std::wstring survivor;
    std::string named; // the value the error names
};

void PrintTo(const LooseKeys& c, std::ostream* os) {
    *os << c.what;
}

class LooseKeyTest : public WizardWindowTest, public testing::WithParamInterface<LooseKeys> {
protected:
    std::wstring CatalogueTemplate() const override { return L"loose-keys.mdb"; }
};

// A key that is not an integer would change what a statement does: nothing is sent at all.
TEST_P(LooseKeyTest, KeyThatIsNotAnIntegerStopsTheRunBeforeAnyStatement) {
    const std::string before = FileBytes(folder + L"\\varno.mdb");
    ReachUnica(TableIndex::Descriptores, GetParam().keys, GetParam().survivor);
    Click(form->BorrarValores);
    Click(form->btnNext);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("\"" + GetParam().named + "\""), std::string::npos)
        << boxes[0].text;
    EXPECT_EQ(form->Notebook2.PageIndex(), 2);
    EXPECT_EQ(FileBytes(folder + L"\\varno.mdb"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LooseKeyTest,
    testing::Values(LooseKeys{"injection freed", {L"1", L"1) OR (1=1"}, L"1", "1) OR (1=1"},
                    LooseKeys{
                        "injection survivor", {L"1", L"1) OR (1=1"}, L"1) OR (1=1", "1) OR (1=1"},
                    LooseKeys{"NULL key freed", {L"", L"2"}, L"2", ""},
                    LooseKeys{"NULL key survivor", {L"2", L""}, L"", ""}));

} // namespace
