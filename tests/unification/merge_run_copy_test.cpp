// The copy of the catalogue before the first merge of a run, its refusals, the copies kept, and
// the journal of merges, through the merge run itself: real catalogue files, real other programs.
#include "base/text.h"
#include "catalogue/catalogue.h"
#include "catalogue/database_error.h"
#include "tests/support/catalogue_dump.h"
#include "tests/support/catalogue_files.h"
#include "tests/support/error_of.h"
#include "tests/support/file_holder.h"
#include "tests/support/merge_run_fixture.h"
#include "tests/support/wizard_process.h"
#include "unification/merge_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

const char nothingChanged[] = "No se ha cambiado nada en el catálogo";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class MergeRunCopyTest : public MergeRunTest {
protected:
    // The merge of two authors, the freed one kept, as the window asks for it by default.
    MergeOutcome MergeAuthors() {
        return Merge(TableIndex::Autores, {L"203", L"17"}, L"17", false);
    }
    // The names of the copies of the wizard's naming, sorted.
    std::vector<std::wstring> CopyNames() const {
        std::vector<std::wstring> copies;
        for (const std::wstring& name : FilesInCopies()) {
            if (name.starts_with(L"varno 2") && name.ends_with(L".mdb")) {
                copies.push_back(name);
            }
        }
        return copies;
    }
};

// The copy is the catalogue byte for byte as it was before the merge, and copying it back gives
// the catalogue of before; the later merges of the run make no copy of their own.
TEST_F(MergeRunCopyTest, CopyIsTheCatalogueBeforeTheFirstMergeAndCopyingItBackRestoresIt) {
    const std::string before = FileBytes(CatalogueFile());
    const CatalogueDump dump = DumpCatalogue(folder);
    const MergeOutcome first = MergeAuthors();
    ASSERT_EQ(CopyNames().size(), 1u);
    const std::wstring copy = Copies() + L"\\" + CopyNames()[0];
    EXPECT_EQ(first.copy, copy);
    EXPECT_EQ(FileBytes(copy), before);
    EXPECT_NE(FileBytes(CatalogueFile()), before);

    EXPECT_EQ(MergePublishers().copy, copy);
    EXPECT_EQ(CopyNames().size(), 1u);
    EXPECT_EQ(FileBytes(copy), before);

    catalogue.Close();
    ASSERT_TRUE(CopyFileW(copy.c_str(), CatalogueFile().c_str(), FALSE));
    EXPECT_EQ(DumpCatalogue(folder), dump);
}

// Five copies are kept: this run's and the four newest before it. Files of other names in the
// folder, and a copy of another folder's, are left as they are.
TEST_F(MergeRunCopyTest, SixRunsLeaveFiveCopiesAndNoOtherFileIsTouched) {
    CreateDirectoryW(Copies().c_str(), nullptr);
    const std::vector<std::wstring> others = {L"notas.txt", L"varno copia.mdb",
                                              L"varno 2020-01-01 00.00.00.mdb.txt"};
    for (const std::wstring& name : others) {
        ASSERT_TRUE(CopyFileW(CatalogueFile().c_str(), (Copies() + L"\\" + name).c_str(), TRUE))
            << testing::PrintToString(name);
    }
    for (int day = 1; day <= 4; ++day) {
        const std::wstring name = L"varno 2020-01-0" + std::to_wstring(day) + L" 00.00.00.mdb";
        ASSERT_TRUE(CopyFileW(CatalogueFile().c_str(), (Copies() + L"\\" + name).c_str(), TRUE));
    }
    MergeAuthors(); // the fifth run
    EXPECT_EQ(CopyNames().size(), 5u);

    // At once: a copy's name is its second, and this run's copy waits for a name of its own.
    run = RunState{};
    MergePublishers(); // the sixth
    const std::vector<std::wstring> copies = CopyNames();
    ASSERT_EQ(copies.size(), 5u);
    EXPECT_EQ(copies[0], L"varno 2020-01-02 00.00.00.mdb");
    EXPECT_EQ(copies[2], L"varno 2020-01-04 00.00.00.mdb");
    for (const std::wstring& name : others) {
        EXPECT_TRUE(FileExists(Copies() + L"\\" + name)) << testing::PrintToString(name);
    }
}

// A stale lock file of Jet's, left by a crash, is no program: it is deleted and the merge runs.
TEST_F(MergeRunCopyTest, StaleLockFileIsDeletedAndTheMergeRuns) {
    const std::wstring lockFile = folder + L"\\varno.ldb";
    CloseHandle(CreateFileW(lockFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    const MergeOutcome outcome = MergeAuthors();
    EXPECT_TRUE(outcome.journalNote.empty()) << Utf8FromWide(outcome.journalNote);
    EXPECT_TRUE(Contains(Journal(), "Terminada: completa")) << Journal();
    EXPECT_FALSE(FileExists(lockFile));
    EXPECT_EQ(CopyNames().size(), 1u);
}

// Another program holds the journal: the copy is made, but nothing runs while the merge cannot be
// written down first; once the journal is let go, the merge runs with that same copy.
TEST_F(MergeRunCopyTest, JournalHeldByAnotherProgramStopsTheMergeUntilItIsLetGo) {
    const std::string before = FileBytes(CatalogueFile());
    CreateDirectoryW(Copies().c_str(), nullptr);
    auto holder = std::make_unique<FileHolder>(Copies() + L"\\unificaciones.txt");
    const std::string error = ErrorOf([&] { MergeAuthors(); });
    EXPECT_TRUE(Contains(error, "No se ha podido escribir el diario")) << error;
    EXPECT_TRUE(Contains(error, nothingChanged)) << error;
    EXPECT_EQ(FileBytes(CatalogueFile()), before);
    const std::vector<std::wstring> copies = CopyNames();
    ASSERT_EQ(copies.size(), 1u);
    holder.reset();

    const MergeOutcome outcome = MergeAuthors();
    EXPECT_TRUE(outcome.journalNote.empty()) << Utf8FromWide(outcome.journalNote);
    EXPECT_EQ(CopyNames(), copies);
    EXPECT_EQ(outcome.copy, Copies() + L"\\" + copies[0]);
    EXPECT_TRUE(Contains(Journal(), "Terminada: completa")) << Journal();
}

// Another program holds the catalogue, or something stands where the copy goes: nothing runs,
// the failure says why and that nothing changed, and the same merge completes once the cause is
// gone.
struct Refusal {
    const char* name;
    const char* template_;
    // Sets the cause up; what it returns ends it.
    std::function<std::function<void()>(const std::wstring& folder)> cause;
    const char* saying;
    // The journal lies in the folder of copies: where that cannot be, the failure says so instead.
    bool journalled = true;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

const Refusal refusals[] = {
    {"ldb held by another program", "demo.mdb",
     [](const std::wstring& folder) -> std::function<void()> {
         auto holder = std::make_shared<FileHolder>(folder + L"\\varno.ldb");
         return [holder, folder]() mutable {
             holder.reset();
             DeleteFileW((folder + L"\\varno.ldb").c_str());
         };
     },
     "Otro programa está usando el catálogo"},
    {"catalogue open elsewhere in WAL mode", "demo-wal.mdb",
     [](const std::wstring& folder) -> std::function<void()> {
         auto other = std::make_shared<Catalogue>();
         other->Open(folder, {}, TestDriver);
         other->RunListing(L"SELECT IdAutor, a FROM Autores ORDER BY a");
         return [other]() { other->Close(); };
     },
     "varno.mdb-wal"},
    {"rollback journal beside the catalogue", "demo.mdb",
     [](const std::wstring& folder) -> std::function<void()> {
         const std::wstring journal = folder + L"\\varno.mdb-journal";
         CloseHandle(
             CreateFileW(journal.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
         return [journal]() { DeleteFileW(journal.c_str()); };
     },
     "varno.mdb-journal"},
    {"a file where the folder of copies goes", "demo.mdb",
     [](const std::wstring& folder) -> std::function<void()> {
         const std::wstring inTheWay = folder + L"\\Copias del asistente";
         CloseHandle(
             CreateFileW(inTheWay.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
         return [inTheWay]() { DeleteFileW(inTheWay.c_str()); };
     },
     "No se ha podido hacer la copia de seguridad del catálogo", false},
};

class CopyRefusalTest : public MergeRunCopyTest, public testing::WithParamInterface<Refusal> {
protected:
    void SetUp() override {
        const std::string name = GetParam().template_;
        Open(std::wstring(name.begin(), name.end()));
    }
};

TEST_P(CopyRefusalTest, NothingRunsTheFailureSaysWhyAndTheMergeCompletesOnceTheCauseIsGone) {
    const Refusal& refusal = GetParam();
    std::function<void()> end = refusal.cause(folder);
    const std::string before = FileBytes(CatalogueFile());
    const std::string error = ErrorOf([&] { MergeAuthors(); });
    EXPECT_TRUE(Contains(error, refusal.saying)) << error;
    EXPECT_TRUE(Contains(error, nothingChanged)) << error;
    ExpectNothingChanged(before);
    EXPECT_EQ(Contains(error, "No se ha podido anotar"), !refusal.journalled) << error;
    end();

    const MergeOutcome outcome = MergeAuthors();
    EXPECT_TRUE(outcome.journalNote.empty()) << Utf8FromWide(outcome.journalNote);
    ASSERT_EQ(CopyNames().size(), 1u);
    EXPECT_EQ(FileBytes(Copies() + L"\\" + CopyNames()[0]), before);
    EXPECT_EQ(Contains(Journal(), "Rechazada antes de ningún paso"), refusal.journalled);
    EXPECT_TRUE(Contains(Journal(), "Terminada: completa")) << Journal();
}

INSTANTIATE_TEST_SUITE_P(Causes, CopyRefusalTest, testing::ValuesIn(refusals),
                         [](const testing::TestParamInfo<Refusal>& info) {
                             std::string name = info.param.name;
                             std::ranges::replace_if(
                                 name, [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

// The journal in UTF-8 with one byte-order mark and CR LF line ends; an entry for each merge that
// says what it merged, the copy before it and how it ended: here half-done at the statement the
// engine refused, then complete once the same merge runs again.
TEST_F(MergeRunCopyTest, JournalSaysWhatEachMergeDidAndHowItEnded) {
    ExecuteOnCatalogue(folder, L"CREATE TRIGGER rechazo BEFORE UPDATE ON Fondos BEGIN "
                               L"SELECT RAISE(ABORT, 'Fondos bloqueado'); END");
    const std::string repeatedLink = Utf8FromWide(
        QueryCatalogue(folder, L"SELECT IdFondoAutor FROM Fondos_Autores WHERE IdFondo = 1 AND "
                               L"IdAutor = 203")
            .at(0)
            .at(0));
    MergeRequest request = Request(TableIndex::Autores, {L"203", L"88", L"17"}, L"17", true);
    // Each value's uses as the window counts them: the records and links that refer to it.
    for (CommonValuesList::Entry& entry : request.gathered) {
        entry.Uses =
            Count(L"Fondos", L"IdAutor", entry.Id) + Count(L"Fondos_Autores", L"IdAutor", entry.Id);
    }
    ASSERT_NE(ErrorOf<EOleException>([&] { Merge(request); }), "");
    ExecuteOnCatalogue(folder, L"DROP TRIGGER rechazo");
    Merge(request);

    const std::string journal = Journal();
    ASSERT_EQ(journal.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(journal.find("\xEF\xBB\xBF", 3), std::string::npos);
    for (std::size_t at = journal.find('\n'); at != std::string::npos;
         at = journal.find('\n', at + 1)) {
        ASSERT_EQ(journal[at - 1], '\r') << "a line ends without CR at " << at;
    }
    const std::string copy = Utf8FromWide(Copies() + L"\\" + CopyNames()[0]);
    const std::string entry = "  Valor que se conserva: 17 «García Márquez, Gabriel»\r\n"
                              "  Valor liberado: 203 «Garcia Marquez, Gabriel» (5 usos)\r\n"
                              "  Valor liberado: 88 «GARCÍA MÁRQUEZ, GABRIEL» (2 usos)\r\n"
                              "  Los valores liberados se borran\r\n"
                              "  Copia previa: " +
                              copy + "\r\n";
    // The first run removes record 1's repeated link first; the second finds it gone.
    const std::size_t first = journal.find(
        " Unificación en Autores\r\n" + entry +
        "  Comenzada: 4 pasos\r\n"
        "  Paso 1: se quita de Fondos_Autores la fila repetida IdFondoAutor " +
        repeatedLink +
        " (IdFondo 1, IdAutor 203)\r\n"
        "  Terminada a medias: 2 de 4 pasos en vigor. Mensaje del motor: [SQLite]Fondos "
        "bloqueado (19)\r\n\r\n");
    EXPECT_NE(first, std::string::npos) << journal;
    EXPECT_NE(journal.find(" Unificación en Autores\r\n" + entry +
                               "  Comenzada: 3 pasos\r\n  Terminada: completa\r\n\r\n",
                           first + 1),
              std::string::npos)
        << journal;
}

// A merge on a catalogue that tests/wizard/copy_refusal_test.sh has made impossible to copy (a
// read-only folder, a full disk, the host's sqlite3 shell holding it in WAL mode): it is refused
// before any statement, saying so. Skipped when the script did not start it.
class HeldCatalogueTest : public MergeRunCopyTest {
protected:
    void SetUp() override {
        wchar_t given[MAX_PATH] = L"";
        if (GetEnvironmentVariableW(L"VARNO_HELD_FOLDER", given, MAX_PATH) == 0) {
            GTEST_SKIP() << "started only by copy_refusal_test.sh";
        }
        folder = given;
        OpenCatalogue(catalogue, {folder, std::wstring(TestDriver)});
    }
};

TEST_F(HeldCatalogueTest, MergeIsRefusedWithNothingChanged) {
    const std::string before = FileBytes(CatalogueFile());
    const std::string error = ErrorOf([&] { MergeAuthors(); });
    std::printf("refused: %s\n", error.c_str());
    EXPECT_TRUE(Contains(error, nothingChanged)) << error;
    ExpectNothingChanged(before);
}

} // namespace
