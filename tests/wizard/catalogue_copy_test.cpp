// What the window and the wizard's process add to the copy before the first merge and to the
// journal of merges: real catalogue files, the real window, real input, a real kill.
#include "tests/support/catalogue_dump.h"
#include "tests/support/real_input.h"
#include "tests/support/wizard_window.h"

#include <algorithm>

namespace {

const std::wstring copiesName = L"Copias del asistente";

class CatalogueCopyTest : public WizardWindowTest {
protected:
    std::wstring CatalogueTemplate() const override { return L"demo.mdb"; }

    std::wstring CopiesFolder() const { return folder + L"\\" + copiesName; }
    std::vector<std::wstring> Copies() const { return FilesIn(CopiesFolder(), L"varno 2*.mdb"); }
    std::string Journal() const { return FileBytes(CopiesFolder() + L"\\unificaciones.txt"); }

    void Merge(int table, const std::vector<std::wstring>& keys, const std::wstring& survivor) {
        ReachUnica(table, keys, survivor);
        Click(form->btnNext);
    }
    // The merge of two authors.
    void MergeAuthors() { Merge(2, {L"203", L"17"}, L"17"); }
    bool Finished() const { return form->Notebook1.PageIndex() == 2; }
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

// The finished page names the copy made before the merge.
TEST_F(CatalogueCopyTest, FinishedPageNamesTheCopy) {
    MergeAuthors();
    ASSERT_TRUE(Finished());
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_NE(form->LabelCopia.Text().find(L"«" + Copies()[0] + L"»"), std::wstring::npos)
        << "the finished page";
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

} // namespace
