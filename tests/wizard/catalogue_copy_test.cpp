// The copy of the catalogue before the first merge of a run, its refusals, the copies kept, and
// the journal of merges: real catalogue files, the real window, real other programs.
#include "base/text.h"
#include "tests/support/catalogue_dump.h"
#include "tests/support/real_input.h"
#include "tests/support/wizard_process.h"
#include "tests/support/wizard_window.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const std::wstring copiesName = L"Copias del asistente";
const char nothingChanged[] = "No se ha cambiado nada en el catálogo.";

std::vector<std::wstring> FilesIn(const std::wstring& folder, const std::wstring& pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    const HANDLE find = FindFirstFileW((folder + L"\\" + pattern).c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                names.emplace_back(entry.cFileName);
            }
        } while (FindNextFileW(find, &entry));
        FindClose(find);
    }
    std::ranges::sort(names);
    return names;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Another program holding a file open until the test ends it.
class FileHolder {
public:
    explicit FileHolder(const std::wstring& path) {
        const HANDLE held = CreateEventW(nullptr, TRUE, FALSE, L"varno-test-file-held");
        std::wstring command =
            L"\"" + BesideTest(L"hold_file.exe") + L"\" \"" + path + L"\" varno-test-file-held";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process_));
        EXPECT_EQ(WaitForSingleObject(held, 20000), WAIT_OBJECT_0) << "the file was not held";
        CloseHandle(held);
    }
    ~FileHolder() {
        TerminateProcess(process_.hProcess, 0);
        WaitForSingleObject(process_.hProcess, 10000);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }

private:
    PROCESS_INFORMATION process_{};
};

class CatalogueCopyTest : public WizardWindowTest {
protected:
    std::wstring CatalogueTemplate() const override { return L"demo.mdb"; }

    std::wstring Catalogue() const { return folder + L"\\varno.mdb"; }
    std::wstring CopiesFolder() const { return folder + L"\\" + copiesName; }
    std::vector<std::wstring> Copies() const { return FilesIn(CopiesFolder(), L"varno 2*.mdb"); }
    std::string Journal() const { return FileBytes(CopiesFolder() + L"\\unificaciones.txt"); }

    void Merge(int table, const std::vector<std::wstring>& keys, const std::wstring& survivor) {
        ReachUnica(table, keys, survivor);
        Click(form->btnNext);
    }
    // The merge of two authors; on the finished page, Back for the next one.
    void MergeAuthors() { Merge(2, {L"203", L"17"}, L"17"); }
    void MergePublishers() { Merge(3, {L"133", L"14"}, L"14"); }
    bool Finished() const { return form->Notebook1.PageIndex() == 2; }
    bool OnUnica() const {
        return form->Notebook1.PageIndex() == 1 && form->Notebook2.PageIndex() == 2;
    }
    // The window on the folder that the process which started this one named in variable; the
    // test is skipped when there is none.
    void OpenFolderNamedIn(const wchar_t* variable, const char* startedBy) {
        wchar_t given[MAX_PATH] = L"";
        if (GetEnvironmentVariableW(variable, given, MAX_PATH) == 0) {
            GTEST_SKIP() << startedBy;
        }
        folder = given;
        OpenForm();
    }
};

// The copy is the catalogue byte for byte as it was before the merge, and copying it back gives
// the catalogue of before; the later merges of the run make no copy of their own.
TEST_F(CatalogueCopyTest, CopyIsTheCatalogueBeforeTheFirstMergeAndCopyingItBackRestoresIt) {
    const std::string before = FileBytes(Catalogue());
    const CatalogueDump dump = DumpCatalogue(folder);
    MergeAuthors();
    ASSERT_TRUE(Finished());
    ASSERT_EQ(Copies().size(), 1u);
    const std::wstring copy = CopiesFolder() + L"\\" + Copies()[0];
    EXPECT_EQ(FileBytes(copy), before);
    EXPECT_NE(FileBytes(Catalogue()), before);
    EXPECT_NE(form->LabelCopia.Text().find(copy), std::wstring::npos) << "the finished page";

    Click(form->btnBack);
    MergePublishers();
    ASSERT_TRUE(Finished());
    EXPECT_EQ(Copies().size(), 1u);
    EXPECT_EQ(FileBytes(copy), before);

    form.reset();
    ASSERT_TRUE(CopyFileW(copy.c_str(), Catalogue().c_str(), FALSE));
    EXPECT_EQ(DumpCatalogue(folder), dump);
}

// Five copies are kept: this run's and the four newest before it. Files of other names in the
// folder, and a copy of another folder's, are left as they are.
TEST_F(CatalogueCopyTest, SixRunsLeaveFiveCopiesAndNoOtherFileIsTouched) {
    CreateDirectoryW(CopiesFolder().c_str(), nullptr);
    const std::vector<std::wstring> others = {L"notas.txt", L"varno copia.mdb",
                                              L"varno 2020-01-01 00.00.00.mdb.txt"};
    for (const std::wstring& name : others) {
        ASSERT_TRUE(CopyFileW(Catalogue().c_str(), (CopiesFolder() + L"\\" + name).c_str(), TRUE))
            << testing::PrintToString(name);
    }
    for (int day = 1; day <= 4; ++day) {
        const std::wstring name = L"varno 2020-01-0" + std::to_wstring(day) + L" 00.00.00.mdb";
        ASSERT_TRUE(CopyFileW(Catalogue().c_str(), (CopiesFolder() + L"\\" + name).c_str(), TRUE));
    }
    MergeAuthors(); // the fifth run
    ASSERT_TRUE(Finished());
    EXPECT_EQ(Copies().size(), 5u);

    // At once: a copy's name is its second, and this run's copy waits for a name of its own.
    form.reset();
    OpenForm();
    MergePublishers(); // the sixth
    ASSERT_TRUE(Finished());
    const std::vector<std::wstring> copies = Copies();
    ASSERT_EQ(copies.size(), 5u);
    EXPECT_EQ(copies[0], L"varno 2020-01-02 00.00.00.mdb");
    EXPECT_EQ(copies[2], L"varno 2020-01-04 00.00.00.mdb");
    for (const std::wstring& name : others) {
        EXPECT_TRUE(FileExists(CopiesFolder() + L"\\" + name)) << testing::PrintToString(name);
    }
}

// A hasty double click on Next, by the real mouse, at the first merge of a run: one merge, so one
// copy and one entry in the journal, and the finished page stays.
TEST_F(CatalogueCopyTest, DoubleClickOnNextMakesOneCopyAndOneEntry) {
    BringToFront(Dialog());
    ReachUnica(TableIndex::Autores, {L"203", L"17"}, L"17");
    RECT next;
    GetClientRect(form->btnNext.Handle(), &next);
    ClicksAt(Dialog(), form->btnNext.Handle(), {next.right / 2, next.bottom / 2}, 2);
    ASSERT_TRUE(IsWindow(Dialog()));
    EXPECT_TRUE(Finished());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Copies().size(), 1u);
    const std::string journal = Journal();
    const std::string entry = " Unificación en Autores\r\n";
    const std::size_t first = journal.find(entry);
    EXPECT_NE(first, std::string::npos) << journal;
    EXPECT_EQ(journal.find(entry, first + 1), std::string::npos) << journal;
}

// A stale lock file of Jet's, left by a crash, is no program: it is deleted and the merge runs.
TEST_F(CatalogueCopyTest, StaleLockFileIsDeletedAndTheMergeRuns) {
    const std::wstring lockFile = folder + L"\\varno.ldb";
    CloseHandle(CreateFileW(lockFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    MergeAuthors();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(Finished());
    EXPECT_FALSE(FileExists(lockFile));
    EXPECT_EQ(Copies().size(), 1u);
}

// Another program holds the journal: the copy is made, but nothing runs while the merge cannot be
// written down first; once the journal is let go, Next merges with that same copy.
TEST_F(CatalogueCopyTest, JournalHeldByAnotherProgramStopsTheMergeUntilItIsLetGo) {
    const std::string before = FileBytes(Catalogue());
    CreateDirectoryW(CopiesFolder().c_str(), nullptr);
    auto holder = std::make_unique<FileHolder>(CopiesFolder() + L"\\unificaciones.txt");
    MergeAuthors();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Contains(boxes[0].text, "No se ha podido escribir el diario")) << boxes[0].text;
    EXPECT_TRUE(Contains(boxes[0].text, nothingChanged)) << boxes[0].text;
    EXPECT_TRUE(OnUnica());
    EXPECT_EQ(FileBytes(Catalogue()), before);
    const std::vector<std::wstring> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    holder.reset();

    Click(form->btnNext);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(Copies(), copies);
    EXPECT_TRUE(Contains(Journal(), "Terminada: completa"));
}

// Another program holds the catalogue, or something stands where the copy goes: nothing runs,
// the box says why and that nothing changed, the wizard stays on Unica as it was, and Next
// completes the merge once the cause is gone.
struct Refusal {
    const char* name;
    const char* template_;
    // Sets the cause up; what it returns ends it.
    std::function<std::function<void()>(const std::wstring& folder)> cause;
    const char* saying;
    // The journal lies in the folder of copies: where that cannot be, the box says so instead.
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
         const std::wstring inTheWay = folder + L"\\" + copiesName;
         CloseHandle(
             CreateFileW(inTheWay.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
         return [inTheWay]() { DeleteFileW(inTheWay.c_str()); };
     },
     "No se ha podido hacer la copia de seguridad del catálogo", false},
};

class CopyRefusalTest : public CatalogueCopyTest, public testing::WithParamInterface<Refusal> {
protected:
    std::wstring CatalogueTemplate() const override {
        const std::string name = GetParam().template_;
        return std::wstring(name.begin(), name.end());
    }
};

TEST_P(CopyRefusalTest, NothingRunsTheBoxSaysWhyAndNextCompletesOnceTheCauseIsGone) {
    const Refusal& refusal = GetParam();
    std::function<void()> end = refusal.cause(folder);
    const std::string before = FileBytes(Catalogue());
    MergeAuthors();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Contains(boxes[0].text, refusal.saying)) << boxes[0].text;
    EXPECT_TRUE(Contains(boxes[0].text, nothingChanged)) << boxes[0].text;
    EXPECT_TRUE(OnUnica());
    EXPECT_EQ(form->Id.Text(), L"17");
    EXPECT_EQ(FileBytes(Catalogue()), before);
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(Contains(boxes[0].text, "No se ha podido anotar"), !refusal.journalled);
    end();

    Click(form->btnNext);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Finished());
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_EQ(FileBytes(CopiesFolder() + L"\\" + Copies()[0]), before);
    EXPECT_EQ(Contains(Journal(), "Rechazada antes de ningún paso"), refusal.journalled);
    EXPECT_TRUE(Contains(Journal(), "Terminada: completa"));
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
// engine refused, then complete once Next runs it again.
TEST_F(CatalogueCopyTest, JournalSaysWhatEachMergeDidAndHowItEnded) {
    ExecuteOnCatalogue(folder, L"CREATE TRIGGER rechazo BEFORE UPDATE ON Fondos BEGIN "
                               L"SELECT RAISE(ABORT, 'Fondos bloqueado'); END");
    const std::string repeatedLink = Utf8FromWide(
        QueryCatalogue(folder, L"SELECT IdFondoAutor FROM Fondos_Autores WHERE IdFondo = 1 AND "
                               L"IdAutor = 203")
            .at(0)
            .at(0));
    ReachUnica(TableIndex::Autores, {L"203", L"88", L"17"}, L"17");
    Click(form->BorrarValores);
    Click(form->btnNext);
    ASSERT_EQ(boxes.size(), 1u);
    ExecuteOnCatalogue(folder, L"DROP TRIGGER rechazo");
    Click(form->btnNext);
    ASSERT_TRUE(Finished());

    const std::string journal = Journal();
    ASSERT_EQ(journal.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(journal.find("\xEF\xBB\xBF", 3), std::string::npos);
    for (std::size_t at = journal.find('\n'); at != std::string::npos;
         at = journal.find('\n', at + 1)) {
        ASSERT_EQ(journal[at - 1], '\r') << "a line ends without CR at " << at;
    }
    const std::string copy = Utf8FromWide(CopiesFolder() + L"\\" + Copies()[0]);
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

// A run killed between two statements leaves an entry that says it began and never how it
// ended. The wizard runs in a process of its own (this test, started again), which is ended from
// outside while its last statement (the records' own authors, after the repeated link's removal
// and the links) is about to be sent.
TEST_F(CatalogueCopyTest, RunKilledMidwayLeavesAnEntryThatBeganAndNeverEnded) {
    form.reset();
    const HANDLE midway = CreateEventW(nullptr, TRUE, FALSE, L"varno-test-run-midway");
    SetEnvironmentVariableW(L"VARNO_KILLED_RUN_FOLDER", folder.c_str());
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command =
        L"\"" + std::wstring(self) + L"\" --gtest_filter=KilledRunTest.MergesUntilEnded";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &child));
    SetEnvironmentVariableW(L"VARNO_KILLED_RUN_FOLDER", nullptr);
    const DWORD reached = WaitForSingleObject(midway, 30000);
    TerminateProcess(child.hProcess, 9);
    WaitForSingleObject(child.hProcess, 10000);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    CloseHandle(midway);
    ASSERT_EQ(reached, WAIT_OBJECT_0) << "the run never reached its last statement";

    const std::string journal = Journal();
    EXPECT_NE(journal.find("  Comenzada: 3 pasos\r\n"), std::string::npos) << journal;
    EXPECT_EQ(journal.find("Terminada"), std::string::npos) << journal;
    const CatalogueDump after = DumpCatalogue(folder);
    const auto uses = [&](const wchar_t* table) {
        const TableDump& dump = after.at(table);
        const std::size_t column =
            std::ranges::find(dump.columns, L"IdAutor") - dump.columns.begin();
        return std::ranges::count_if(dump.rows,
                                     [&](const auto& row) { return row[column] == L"203"; });
    };
    EXPECT_EQ(uses(L"Fondos_Autores"), 0) << "the links' statement is in force";
    EXPECT_GT(uses(L"Fondos"), 0) << "the last never ran";
}

// The wizard of the test above, in its own process: merges two authors and stops for good as
// the third statement is sent. Skipped when the test above did not start it.
class KilledRunTest : public CatalogueCopyTest {
protected:
    void SetUp() override {
        OpenFolderNamedIn(L"VARNO_KILLED_RUN_FOLDER",
                          "started only by RunKilledMidwayLeavesAnEntryThatBeganAndNeverEnded");
    }
};

TEST_F(KilledRunTest, MergesUntilEnded) {
    int statements = 0;
    form->catalogue.WatchStatements([&](std::wstring_view) {
        if (++statements == 3) {
            const HANDLE midway = OpenEventW(EVENT_MODIFY_STATE, FALSE, L"varno-test-run-midway");
            SetEvent(midway);
            Sleep(INFINITE);
        }
    });
    MergeAuthors();
    ADD_FAILURE() << "the run went on past its second statement";
}

// The wizard on a catalogue that tests/wizard/copy_refusal_test.sh has made impossible to copy
// (a read-only folder, a full disk, the host's sqlite3 shell holding it in WAL mode): the merge is
// refused before any statement with a box that says so. Skipped when the script did not start it.
class HeldCatalogueTest : public CatalogueCopyTest {
protected:
    void SetUp() override {
        OpenFolderNamedIn(L"VARNO_HELD_FOLDER", "started only by copy_refusal_test.sh");
    }
};

TEST_F(HeldCatalogueTest, MergeIsRefusedWithNothingChanged) {
    const std::string before = FileBytes(Catalogue());
    MergeAuthors();
    ASSERT_EQ(boxes.size(), 1u);
    std::printf("box: %s\n", boxes[0].text.c_str());
    EXPECT_TRUE(Contains(boxes[0].text, nothingChanged)) << boxes[0].text;
    EXPECT_TRUE(OnUnica());
    EXPECT_EQ(FileBytes(Catalogue()), before);
    EXPECT_TRUE(Copies().empty());
}

} // namespace
