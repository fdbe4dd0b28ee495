// The merge run without the window, on a real catalogue file through the SQLite driver: the
// statements in order, the freed keys, a refused statement and a retry, keys that are no integers,
// the copy the run's merges share, and how that copy is made, checked, kept and refused.
#include "base/string_table.h"
#include "base/text.h"
#include "base/texts.h"
#include "catalogue/copy_names.h"
#include "catalogue/database_error.h"
#include "catalogue/open_catalogue.h"
#include "tests/support/catalogue_dump.h"
#include "tests/support/catalogue_files.h"
#include "tests/support/error_of.h"
#include "tests/support/file_calls.h"
#include "tests/support/merge_run_fixture.h"
#include "unification/file_causes.h"
#include "unification/merge_run.h"
#include "unification/statements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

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
    const std::string before = FileBytes(CatalogueFile());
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

// A handle of the copy being written, under its working name.
bool IsCopyBeingWritten(HANDLE file) {
    return PathOf(file).ends_with(L".tmp");
}

// Disks that spoil the copy, and only the copy: one byte of each block lost though all is
// reported written, one byte past each block that the next covers (the last one stays past the
// end), one byte of each block altered.
BOOL WINAPI WriteShort(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED at) {
    if (!IsCopyBeingWritten(file)) {
        return WriteFile(file, data, size, written, at);
    }
    const BOOL done = WriteFile(file, data, size - 1, written, at);
    *written = size;
    return done;
}

BOOL WINAPI WriteLong(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED at) {
    if (!WriteFile(file, data, size, written, at) || !IsCopyBeingWritten(file)) {
        return *written == size;
    }
    DWORD extra = 0;
    return WriteFile(file, "~", 1, &extra, nullptr) &&
           SetFilePointer(file, -1, nullptr, FILE_CURRENT) != INVALID_SET_FILE_POINTER;
}

BOOL WINAPI WriteAltered(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED at) {
    if (!IsCopyBeingWritten(file)) {
        return WriteFile(file, data, size, written, at);
    }
    std::string bytes(static_cast<const char*>(data), size);
    bytes[size / 2] ^= 0x20;
    return WriteFile(file, bytes.data(), size, written, at);
}

struct SpoiltCopy {
    const char* what;
    FileCalls calls;
};

void PrintTo(const SpoiltCopy& c, std::ostream* os) {
    *os << c.what;
}

class SpoiltCopyTest : public MergeRunTest, public testing::WithParamInterface<SpoiltCopy> {};

// A copy that does not come out as the catalogue is no copy: the merge is refused with nothing
// changed, no file of it left, and the journal says why.
TEST_P(SpoiltCopyTest, RefusesTheMergeWithNothingChanged) {
    const std::string before = FileBytes(CatalogueFile());
    const std::string error = ErrorOf([&] { MergePublishers(GetParam().calls); });
    EXPECT_NE(error.find("no ha resultado igual al catálogo"), std::string::npos) << error;
    EXPECT_NE(error.find("No se ha cambiado nada en el catálogo"), std::string::npos) << error;
    ExpectNothingChanged(before);
    EXPECT_NE(Journal().find("Rechazada antes de ningún paso"), std::string::npos) << Journal();
}

INSTANTIATE_TEST_SUITE_P(Disks, SpoiltCopyTest,
                         testing::Values(SpoiltCopy{"short", {WriteShort, FlushFileBuffers}},
                                         SpoiltCopy{"long", {WriteLong, FlushFileBuffers}},
                                         SpoiltCopy{"altered", {WriteAltered, FlushFileBuffers}}));

// The copy, under its working name, the journal's entry and the merge's record of its rows are on
// the disk before the first statement is sent.
TEST_F(MergeRunTest, CopyAndJournalAreFlushedBeforeTheFirstStatement) {
    runEvents.clear();
    catalogue.WatchStatements([](std::wstring_view) { runEvents.push_back(L"statement"); });
    const MergeOutcome outcome = MergePublishers({WriteFile, RecordedFlush});
    const std::wstring copyName = outcome.copy.substr(outcome.copy.find_last_of(L'\\') + 1);
    ASSERT_GE(runEvents.size(), 4u);
    EXPECT_EQ(runEvents[0], L"flush ~" + copyName.substr(0, copyName.size() - 4) + L".tmp");
    EXPECT_EQ(runEvents[1], L"flush unificaciones.txt");
    EXPECT_EQ(runEvents[2], L"flush unificaciones.jsonl");
    EXPECT_EQ(runEvents[3], L"statement");
    // A merge alone has its end on the disk before it returns.
    EXPECT_EQ(runEvents.back(), L"flush unificaciones.txt");
}

// Each of SQLite's files beside the catalogue, alone, is another program at work on it.
class FileBesideTest : public MergeRunTest, public testing::WithParamInterface<const wchar_t*> {};

TEST_P(FileBesideTest, RefusesTheMergeWithNothingChanged) {
    const std::wstring beside = CatalogueFile() + GetParam();
    CloseHandle(CreateFileW(beside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    const std::string before = FileBytes(CatalogueFile());
    const std::string error = ErrorOf([&] { MergePublishers(); });
    EXPECT_NE(error.find("Otro programa está usando el catálogo (" + Utf8FromWide(beside) + ")"),
              std::string::npos)
        << error;
    ExpectNothingChanged(before);
    DeleteFileW(beside.c_str());
}

INSTANTIATE_TEST_SUITE_P(Files, FileBesideTest, testing::Values(L"-wal", L"-shm", L"-journal"),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             return Utf8FromWide(info.param + 1);
                         });

// Copies named later than the clock say: the run's copy is newer than its name, and stays; of the
// others, the four newest are kept.
TEST_F(MergeRunTest, CopiesNamedLaterThanTheClockLeaveTheRunsCopy) {
    const std::string before = FileBytes(CatalogueFile());
    std::vector<std::wstring> later;
    for (int day = 1; day <= 5; ++day) {
        later.push_back(CopyName({2099, 1, day, 10, 0, 0}));
        PutInCopies(later.back(), "antigua");
    }
    const MergeOutcome outcome = MergePublishers();
    ASSERT_FALSE(outcome.copy.empty());
    EXPECT_EQ(FileBytes(outcome.copy), before);
    EXPECT_NE(Journal().find("Copia previa: " + Utf8FromWide(outcome.copy)), std::string::npos)
        << Journal();
    std::vector<std::wstring> kept(later.begin() + 1, later.end());
    kept.push_back(outcome.copy.substr(outcome.copy.find_last_of(L'\\') + 1));
    kept.push_back(L"unificaciones.txt");
    kept.push_back(L"unificaciones.jsonl");
    std::ranges::sort(kept);
    EXPECT_EQ(FilesInCopies(), kept);
    EXPECT_TRUE(outcome.keptNote.empty()) << Utf8FromWide(outcome.keptNote);
}

// An old copy that cannot be removed stays, and the merge goes on: the outcome and the journal
// name it and say why, in Spanish. A run makes one copy: Next after a refused statement makes no
// other.
TEST_F(MergeRunTest, ReadOnlyOldCopyStaysAndTheRunMakesOneCopy) {
    std::vector<std::wstring> old;
    for (int day = 1; day <= 5; ++day) {
        old.push_back(PutInCopies(CopyName({2020, 1, day, 0, 0, 0}), "antigua"));
    }
    ASSERT_TRUE(SetFileAttributesW(old[0].c_str(), FILE_ATTRIBUTE_READONLY));
    ExecuteOnCatalogue(folder, L"CREATE TRIGGER rechazo BEFORE UPDATE ON Fondos BEGIN "
                               L"SELECT RAISE(ABORT, 'Fondos bloqueado'); END");
    const std::string refused = ErrorOf([&] { MergePublishers(); });
    EXPECT_EQ(refused.substr(0, refused.find('\r')), "[SQLite]Fondos bloqueado (19)");
    const std::vector<std::wstring> files = FilesInCopies();
    EXPECT_EQ(std::ranges::count_if(files, [](const std::wstring& n) { return IsCopyName(n); }), 6);

    ExecuteOnCatalogue(folder, L"DROP TRIGGER rechazo");
    const MergeOutcome outcome = MergePublishers();
    EXPECT_EQ(FilesInCopies(), files);
    EXPECT_EQ(outcome.copy, run.copy);
    const std::wstring why = LoadText(IDS_CAUSE_ACCESS_DENIED);
    EXPECT_EQ(outcome.keptNote, LoadText(IDS_COPY_STAYED, {old[0], why}));
    const std::string stayed =
        "Copia antigua que se ha quedado sin borrar: " + Utf8FromWide(old[0]) + " (" +
        Utf8FromWide(why) + ")";
    EXPECT_NE(Journal().find(stayed), std::string::npos) << Journal();
    EXPECT_NE(Journal().find("Terminada: completa"), std::string::npos) << Journal();
}

// What a killed copy left under the working naming goes before the next copy; no other file of
// the folder is touched.
TEST_F(MergeRunTest, LeftoverOfAKilledCopyIsRemovedAndNothingElse) {
    PutInCopies(PartialCopyName({2020, 1, 1, 0, 0, 0}), "a medias");
    const std::vector<std::wstring> others = {L"notas.txt", L"~varno.tmp",
                                              L"varno 2020-01-01 00.00.00.mdb.tmp",
                                              L"~varno 2020-01-01 00.00.00.tmp.txt"};
    for (const std::wstring& name : others) {
        PutInCopies(name, "otro");
    }
    const MergeOutcome outcome = MergePublishers();
    std::vector<std::wstring> expected = others;
    expected.push_back(outcome.copy.substr(outcome.copy.find_last_of(L'\\') + 1));
    expected.push_back(L"unificaciones.txt");
    expected.push_back(L"unificaciones.jsonl");
    std::ranges::sort(expected);
    EXPECT_EQ(FilesInCopies(), expected);
}

// A progress that cancels once half the catalogue is copied.
class CancelHalfway : public MergeProgress {
public:
    void Copied(std::uint64_t done, std::uint64_t total) override {
        told.push_back(done);
        EXPECT_EQ(total, FileBytes(file).size());
        if (cancel && done * 2 >= total) {
            throw EAbort();
        }
    }
    void Step(int, int) override {}
    std::wstring file;
    bool cancel = true;
    std::vector<std::uint64_t> told;
};

// The copy tells its bytes as it goes; a cancel stops it with nothing changed and nothing
// journalled, and the run's next merge copies afresh.
TEST_F(MergeRunTest, CancelledCopyChangesNothing) {
    ExecuteOnCatalogue(folder, L"CREATE TABLE Relleno (t BLOB)");
    ExecuteOnCatalogue(folder, L"INSERT INTO Relleno VALUES (randomblob(12000000))");
    const std::string before = FileBytes(CatalogueFile());
    CancelHalfway cancel;
    cancel.file = CatalogueFile();
    const MergeRequest request = Request(TableIndex::Editoriales, {L"133", L"14"}, L"14", true);
    EXPECT_THROW(RunMerge(catalogue, request, PlanMerge(request), run, cancel), EAbort);
    ASSERT_GE(cancel.told.size(), 2u);
    EXPECT_LT(cancel.told.back(), before.size());
    ExpectNothingChanged(before);
    EXPECT_EQ(Journal(), "");

    cancel.cancel = false;
    cancel.told.clear();
    RunMerge(catalogue, request, PlanMerge(request), run, cancel);
    EXPECT_TRUE(std::ranges::is_sorted(cancel.told));
    EXPECT_EQ(cancel.told.back(), before.size());
    EXPECT_EQ(FileBytes(run.copy), before);
}

struct Cause {
    DWORD error;
    unsigned text; // 0: the system's own, beside its code
};

void PrintTo(const Cause& c, std::ostream* os) {
    *os << c.error;
}

class CauseTest : public testing::TestWithParam<Cause> {};

// The causes the wizard knows are its own Spanish words; any other is the system's, with its code.
TEST_P(CauseTest, IsToldInTheWizardsWordsOrWithItsCode) {
    const std::wstring cause = CauseText(GetParam().error);
    if (GetParam().text != 0) {
        EXPECT_EQ(cause, LoadText(GetParam().text));
    } else {
        EXPECT_TRUE(
            cause.ends_with(L" (error " + std::to_wstring(GetParam().error) + L" del sistema)"))
            << Utf8FromWide(cause);
        EXPECT_GT(cause.size(), 20u);
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, CauseTest,
                         testing::Values(Cause{ERROR_ACCESS_DENIED, IDS_CAUSE_ACCESS_DENIED},
                                         Cause{ERROR_DISK_FULL, IDS_CAUSE_DISK_FULL},
                                         Cause{ERROR_HANDLE_DISK_FULL, IDS_CAUSE_DISK_FULL},
                                         Cause{ERROR_SHARING_VIOLATION, IDS_CAUSE_IN_USE},
                                         Cause{ERROR_LOCK_VIOLATION, IDS_CAUSE_IN_USE},
                                         Cause{ERROR_PATH_NOT_FOUND, IDS_CAUSE_PATH_NOT_FOUND},
                                         Cause{ERROR_FILENAME_EXCED_RANGE, IDS_CAUSE_NAME_TOO_LONG},
                                         Cause{ERROR_INVALID_FUNCTION, 0},
                                         Cause{ERROR_NOT_READY, 0}));

// A journal that cannot be written because a folder stands in its place: the box tells the cause
// in Spanish.
TEST_F(MergeRunTest, RefusedJournalIsToldInSpanish) {
    CreateDirectoryW(Copies().c_str(), nullptr);
    CreateDirectoryW((Copies() + L"\\unificaciones.txt").c_str(), nullptr);
    const std::string error = ErrorOf([&] { MergePublishers(); });
    EXPECT_NE(error.find(": " + Utf8FromWide(LoadText(IDS_CAUSE_ACCESS_DENIED)) + ". No se ha"),
              std::string::npos)
        << error;
}

} // namespace
