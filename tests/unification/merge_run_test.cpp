// The merge run without the window, on a real catalogue file through the SQLite driver: the
// statements in order, the freed keys, a refused statement and a retry, keys that are no integers,
// and the copy the run's merges share.
#include "base/text.h"
#include "catalogue/database_error.h"
#include "catalogue/open_catalogue.h"
#include "tests/support/catalogue_dump.h"
#include "tests/support/catalogue_files.h"
#include "tests/support/error_of.h"
#include "unification/merge_run.h"
#include "unification/statements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

class MergeRunTest : public testing::Test {
protected:
    void SetUp() override { Open(L"demo.mdb"); }
    void Open(const std::wstring& catalogueTemplate) {
        folder = FolderWithCatalogue(catalogueTemplate);
        OpenCatalogue(catalogue, {folder, std::wstring(TestDriver)});
    }

    // The request of a merge of keys into the survivor, each value's text as the catalogue has it.
    MergeRequest Request(int table, const std::vector<std::wstring>& keys,
                         const std::wstring& survivor, bool deleteFreed) {
        MergeRequest request{table, {}, survivor, deleteFreed};
        const AuxTableDescriptor& aux = AuxTable(table);
        for (const std::wstring& key : keys) {
            const auto rows =
                IsIntegerKey(key)
                    ? QueryCatalogue(folder, L"SELECT " + std::wstring(aux.ValueColumn) +
                                                 L" FROM " + std::wstring(aux.TableName) +
                                                 L" WHERE " + std::wstring(aux.KeyColumn) + L" = " +
                                                 key)
                    : std::vector<std::vector<std::wstring>>{};
            request.gathered.push_back({key, rows.empty() ? L"" : rows[0][0], 1});
        }
        return request;
    }
    MergeOutcome Merge(const MergeRequest& request) {
        return RunMerge(catalogue, request, PlanMerge(request), run, progress);
    }
    MergeOutcome Merge(int table, const std::vector<std::wstring>& keys,
                       const std::wstring& survivor, bool deleteFreed) {
        return Merge(Request(table, keys, survivor, deleteFreed));
    }

    // Rows of one table whose column holds the value.
    int Count(const std::wstring& table, const std::wstring& column, const std::wstring& value) {
        const TableDump dump = DumpCatalogue(folder).at(table);
        const auto at = std::find(dump.columns.begin(), dump.columns.end(), column);
        const std::size_t index = at - dump.columns.begin();
        return static_cast<int>(
            std::count_if(dump.rows.begin(), dump.rows.end(),
                          [&](const auto& row) { return row[index] == value; }));
    }
    std::string Journal() const {
        return FileBytes(folder + L"\\Copias del asistente\\unificaciones.txt");
    }

    std::wstring folder;
    Catalogue catalogue;
    RunState run;
    NoProgress progress;
};

// The repeated link of record 1 goes first, on its own; then the links, the records and the
// deletion.
TEST_F(MergeRunTest, AuthorsRunTheirStatementsInOrder) {
    for (const wchar_t* statement :
         {L"CREATE TABLE Registro (t TEXT)",
          L"CREATE TRIGGER r0 AFTER DELETE ON Fondos_Autores BEGIN INSERT INTO Registro VALUES "
          L"('quitar ' || old.IdFondo || ' ' || old.IdAutor); END",
          L"CREATE TRIGGER r1 AFTER UPDATE ON Fondos_Autores BEGIN INSERT INTO Registro VALUES "
          L"('Fondos_Autores'); END",
          L"CREATE TRIGGER r2 AFTER UPDATE ON Fondos BEGIN INSERT INTO Registro VALUES "
          L"('Fondos'); END",
          L"CREATE TRIGGER r3 AFTER DELETE ON Autores BEGIN INSERT INTO Registro VALUES "
          L"('Autores'); END"}) {
        ExecuteOnCatalogue(folder, statement);
    }
    const MergeOutcome outcome = Merge(TableIndex::Autores, {L"203", L"17"}, L"17", true);
    EXPECT_EQ(outcome.stepsInForce, 4u);
    std::vector<std::wstring> order;
    const CatalogueDump after = DumpCatalogue(folder);
    for (const auto& row : after.at(L"Registro").rows) {
        if (order.empty() || order.back() != row[0]) {
            order.push_back(row[0]);
        }
    }
    EXPECT_EQ(order, (std::vector<std::wstring>{L"quitar 1 203", L"Fondos_Autores", L"Fondos",
                                                L"Autores"}));
}

TEST_F(MergeRunTest, FreedKeysKeepTheOrderTheyWereGathered) {
    const MergeRequest request =
        Request(TableIndex::Autores, {L"203", L"88", L"17", L"56"}, L"17", false);
    EXPECT_EQ(PlanMerge(request).freedKeys, (std::vector<std::wstring>{L"203", L"88", L"56"}));
}

TEST_F(MergeRunTest, OneFreedKey) {
    Merge(TableIndex::Editoriales, {L"133", L"14"}, L"14", true);
    EXPECT_EQ(Count(L"Fondos", L"IdEditorial", L"133"), 0);
    EXPECT_EQ(Count(L"Editoriales", L"IdEditorial", L"133"), 0);
}

// The links of records to the gathered values, as the shell reads them: (record, author) of
// each row.
std::multiset<std::pair<std::wstring, std::wstring>> Links(const std::wstring& folder,
                                                           const std::wstring& keys) {
    std::multiset<std::pair<std::wstring, std::wstring>> links;
    for (const auto& row : QueryCatalogue(folder, L"SELECT IdFondo, IdAutor FROM Fondos_Autores "
                                                  L"WHERE IdAutor IN (" +
                                                      keys + L")")) {
        links.emplace(row[0], row[1]);
    }
    return links;
}

struct Repeated {
    const char* what;
    std::vector<std::wstring> gathered;
    std::wstring survivor;
    std::wstring removed; // the author whose link of record 1 goes
};

void PrintTo(const Repeated& c, std::ostream* os) {
    *os << c.what;
}

class RepeatedLinkTest : public MergeRunTest, public testing::WithParamInterface<Repeated> {};

// Record 1 is linked to authors 17 and 203: after the merge it is linked to the survivor once,
// every other record keeps what it held, and the journal names the row removed, as its own step.
TEST_P(RepeatedLinkTest, RecordLinkedToTwoGatheredValuesKeepsOneLink) {
    const Repeated& c = GetParam();
    std::wstring keys;
    for (const std::wstring& key : c.gathered) {
        keys += (keys.empty() ? L"" : L", ") + key;
    }
    const auto before = Links(folder, keys);
    const auto removedRow = QueryCatalogue(
        folder,
        L"SELECT IdFondoAutor FROM Fondos_Autores WHERE IdFondo = 1 AND IdAutor = " + c.removed);
    ASSERT_EQ(removedRow.size(), 1u);
    const MergeOutcome outcome = Merge(TableIndex::Autores, c.gathered, c.survivor, false);
    EXPECT_EQ(outcome.stepsInForce, 3u);
    std::multiset<std::pair<std::wstring, std::wstring>> expected;
    for (const auto& [record, author] : before) {
        if (record != L"1" || author != c.removed) {
            expected.emplace(record, c.survivor);
        }
    }
    EXPECT_EQ(Links(folder, keys), expected);
    EXPECT_EQ(Links(folder, keys).count({L"1", c.survivor}), 1u);
    const std::string journal = Journal();
    EXPECT_NE(journal.find("  Comenzada: 3 pasos\r\n  Paso 1: se quita de Fondos_Autores la fila "
                           "repetida IdFondoAutor " +
                           Utf8FromWide(removedRow[0][0]) + " (IdFondo 1, IdAutor " +
                           Utf8FromWide(c.removed) + ")\r\n"),
              std::string::npos)
        << journal;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatedLinkTest,
    testing::Values(Repeated{"a freed value beside the survivor", {L"203", L"17"}, L"17", L"203"},
                    Repeated{"two freed values, the first gathered kept",
                             {L"341", L"203", L"17"},
                             L"341",
                             L"17"}));

class UniquePairsTest : public MergeRunTest {
protected:
    void SetUp() override { Open(L"unique-pairs.mdb"); }
};

// The engine would refuse the re-pointing of record 1's second link: the repeated row goes first,
// and the merge completes whole.
TEST_F(UniquePairsTest, RepeatedPairOnAUniqueIndexMergesWhole) {
    const std::vector<std::wstring> gathered{L"341", L"17", L"203", L"88", L"129", L"56"};
    const MergeOutcome outcome = Merge(TableIndex::Autores, gathered, L"341", true);
    EXPECT_EQ(outcome.stepsInForce, 4u);
    EXPECT_EQ(QueryCatalogue(folder, L"SELECT COUNT(*) FROM Fondos_Autores WHERE IdAutor IN (17, "
                                     L"203, 88, 129, 56)")[0][0],
              L"0");
    EXPECT_EQ(QueryCatalogue(folder, L"SELECT COUNT(*) FROM Fondos_Autores WHERE IdFondo = 1 AND "
                                     L"IdAutor = 341")[0][0],
              L"1");
}

class UniqueRolesTest : public MergeRunTest {
protected:
    void SetUp() override { Open(L"unique-roles.mdb"); }
};

// Record 1 has author 17 as its writer and 203 as its translator: the two rows would collide on
// the unique index, and which to keep is not the wizard's to guess. Nothing is sent; the
// journal says it was refused.
TEST_F(UniqueRolesTest, CollisionThatDiffersInAnotherColumnIsRefusedBeforeAnyStep) {
    const CatalogueDump before = DumpCatalogue(folder);
    std::vector<std::wstring> sent;
    catalogue.WatchStatements([&](std::wstring_view statement) { sent.emplace_back(statement); });
    const std::string error = ErrorOf<Exception>([&] {
        Merge(TableIndex::Autores, {L"203", L"17"}, L"17", true);
    });
    EXPECT_EQ(
        error.substr(0, error.find("\r")),
        "No se puede unificar: en Fondos_Autores, el fondo 1 tiene ya dos de estos valores en "
        "filas que difieren en otra columna, y la tabla no admite dos filas del mismo fondo "
        "con el mismo valor. El asistente no elige cuál conservar: deje una sola en Varno y "
        "vuelva a intentarlo. No se ha cambiado nada en el catálogo");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(DumpCatalogue(folder), before);
    EXPECT_NE(Journal().find("  Rechazada antes de ningún paso: No se puede unificar"),
              std::string::npos)
        << Journal();
}

// The engine refuses the second statement: the first stays in force and the deletion does not
// run; once the cause is gone, the same merge again completes it.
TEST_F(MergeRunTest, RefusedStatementStopsTheRunAndARetryCompletesIt) {
    ExecuteOnCatalogue(folder, L"CREATE TRIGGER rechazo BEFORE UPDATE ON Fondos BEGIN "
                               L"SELECT RAISE(ABORT, 'Fondos bloqueado'); END");
    const MergeRequest request = Request(TableIndex::Autores, {L"203", L"88", L"17"}, L"17", true);
    const std::string error = ErrorOf<EOleException>([&] { Merge(request); });
    EXPECT_EQ(error.substr(0, error.find('\r')), "[SQLite]Fondos bloqueado (19)");
    EXPECT_EQ(Count(L"Fondos_Autores", L"IdAutor", L"203"), 0);
    EXPECT_EQ(Count(L"Fondos", L"IdAutor", L"203"), 2);
    EXPECT_EQ(Count(L"Autores", L"IdAutor", L"203"), 1);

    ExecuteOnCatalogue(folder, L"DROP TRIGGER rechazo");
    Merge(request);
    EXPECT_EQ(Count(L"Fondos", L"IdAutor", L"203"), 0);
    EXPECT_EQ(Count(L"Fondos", L"IdAutor", L"88"), 0);
    EXPECT_EQ(Count(L"Autores", L"IdAutor", L"203"), 0);
    EXPECT_EQ(Count(L"Autores", L"IdAutor", L"17"), 1);
}

// A key of more than 15 digits goes whole into every statement of the merge.
TEST_F(MergeRunTest, LongKeyGoesWholeIntoEveryStatement) {
    const std::wstring longKey = L"1234567890123456";
    ExecuteOnCatalogue(folder, L"INSERT INTO Autores (IdAutor, a) VALUES (" + longKey +
                                   L", 'Borges, J. L.')");
    ExecuteOnCatalogue(folder, L"UPDATE Fondos SET IdAutor = " + longKey + L" WHERE IdFondo = 1");
    const int records = Count(L"Fondos", L"IdAutor", L"7") + 1;
    const int links = Count(L"Fondos_Autores", L"IdAutor", L"7");
    Merge(TableIndex::Autores, {longKey, L"7"}, longKey, true);
    EXPECT_EQ(Count(L"Fondos", L"IdAutor", longKey), records);
    EXPECT_EQ(Count(L"Fondos_Autores", L"IdAutor", longKey), links);
    EXPECT_EQ(Count(L"Fondos", L"IdAutor", L"7"), 0);
    EXPECT_EQ(Count(L"Autores", L"IdAutor", L"7"), 0);
    EXPECT_EQ(Count(L"Autores", L"IdAutor", longKey), 1);
    EXPECT_EQ(Count(L"Fondos", L"IdAutor", longKey.substr(0, 15)), 0);
}

// The merges of a run share the copy made before the first; the journal names it in each entry.
TEST_F(MergeRunTest, MergesOfARunShareOneCopy) {
    const std::string before = FileBytes(folder + L"\\varno.mdb");
    const MergeOutcome first = Merge(TableIndex::Editoriales, {L"133", L"14"}, L"14", true);
    const MergeOutcome second = Merge(TableIndex::Autores, {L"203", L"17"}, L"17", false);
    ASSERT_FALSE(first.copy.empty());
    EXPECT_EQ(second.copy, first.copy);
    EXPECT_EQ(run.copy, first.copy);
    EXPECT_EQ(FileBytes(first.copy), before);
    EXPECT_TRUE(first.journalNote.empty());
    const std::string journal = Journal();
    const std::string named = "Copia previa: " + Utf8FromWide(first.copy);
    const std::size_t once = journal.find(named);
    ASSERT_NE(once, std::string::npos) << journal;
    EXPECT_NE(journal.find(named, once + 1), std::string::npos) << journal;
}

struct RefusedStatement {
    const char* what;
    std::wstring trigger; // on which change the engine refuses
    std::string note;     // what the failure says after the engine's message
};

void PrintTo(const RefusedStatement& c, std::ostream* os) {
    *os << c.what;
}

class RefusedStatementTest : public MergeRunTest,
                             public testing::WithParamInterface<RefusedStatement> {};

// The failure gives the engine's message, then how much of the merge is in force: nothing, or how
// many of its statements, with Next to complete it.
TEST_P(RefusedStatementTest, FailureSaysHowMuchOfTheMergeIsInForce) {
    ExecuteOnCatalogue(folder, L"CREATE TRIGGER rechazo BEFORE " + GetParam().trigger +
                                   L" BEGIN SELECT RAISE(ABORT, 'Rechazado'); END");
    const MergeRequest request = Request(TableIndex::Autores, {L"203", L"88", L"17"}, L"17", true);
    EXPECT_EQ(ErrorOf<EOleException>([&] { Merge(request); }),
              "[SQLite]Rechazado (19)\r\n\r\n" + GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, RefusedStatementTest,
    testing::Values(
        RefusedStatement{"removal of the repeated link", L"DELETE ON Fondos_Autores",
                         "No se ha cambiado nada en el catálogo"},
        RefusedStatement{"links", L"UPDATE ON Fondos_Autores",
                         "La unificación ha quedado a medias: el primero de sus 4 pasos ya está "
                         "en vigor en el catálogo. Cuando se haya resuelto la causa, pulse "
                         "\"Siguiente\" para completarla"},
        RefusedStatement{"records", L"UPDATE ON Fondos",
                         "La unificación ha quedado a medias: 2 de sus 4 pasos ya están en vigor "
                         "en el catálogo. Cuando se haya resuelto la causa, pulse \"Siguiente\" "
                         "para completarla"},
        RefusedStatement{"deletion", L"DELETE ON Autores",
                         "La unificación ha quedado a medias: 3 de sus 4 pasos ya están en vigor "
                         "en el catálogo. Cuando se haya resuelto la causa, pulse \"Siguiente\" "
                         "para completarla"}));

struct LooseKeys {
    const char* what;
    std::vector<std::wstring> keys;
    std::wstring survivor;
    std::wstring named; // the key the refusal carries
};

void PrintTo(const LooseKeys& c, std::ostream* os) {
    *os << c.what;
}

class LooseKeyTest : public MergeRunTest, public testing::WithParamInterface<LooseKeys> {
protected:
    void SetUp() override { Open(L"loose-keys.mdb"); }
};

// A key that is not an integer would change what a statement does: the plan refuses it, so that
// nothing is sent, copied or journaled.
TEST_P(LooseKeyTest, KeyThatIsNotAnIntegerIsRefusedBeforeAnything) {
    const MergeRequest request =
        Request(TableIndex::Descriptores, GetParam().keys, GetParam().survivor, true);
    try {
        PlanMerge(request);
        ADD_FAILURE() << "the plan took the key";
    } catch (const EKeyRefused& e) {
        EXPECT_EQ(e.Key(), GetParam().named);
        EXPECT_NE(e.Message().find("no es un número entero"), std::string::npos) << e.Message();
    }
    EXPECT_TRUE(run.copy.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LooseKeyTest,
    testing::Values(LooseKeys{"injection freed", {L"1", L"1) OR (1=1"}, L"1", L"1) OR (1=1"},
                    LooseKeys{
                        "injection survivor", {L"1", L"1) OR (1=1"}, L"1) OR (1=1", L"1) OR (1=1"},
                    LooseKeys{"NULL key freed", {L"", L"2"}, L"2", L""},
                    LooseKeys{"NULL key survivor", {L"2", L""}, L"", L""}));

} // namespace
