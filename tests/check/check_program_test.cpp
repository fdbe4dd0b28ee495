// The catalogue check as a librarian runs it: the real program, its one box read and answered
// from this process.
#include "catalogue/aux_tables.h"
#include "tests/support/catalogue_dump.h"
#include "tests/support/catalogue_files.h"
#include "tests/support/settings_key.h"
#include "tests/support/wizard_process.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <vector>

namespace {

constexpr wchar_t caption[] = L"Comprobación del catálogo de Varno 2";

struct CheckRun {
    std::vector<std::wstring> lines; // of the box's text
    long exitCode = -1;
};

// Starts the check, waits for its box, reads the text and answers OK.
CheckRun RunCheck() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + BesideTest(L"varno-comprobar.exe") + L"\"";
    CheckRun run;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        ADD_FAILURE() << "varno-comprobar.exe did not start";
        return run;
    }
    CloseHandle(process.hThread);
    HWND box = nullptr;
    for (int i = 0; i < 400 && box == nullptr; ++i) {
        box = FindWindowW(L"#32770", caption);
        if (box == nullptr) {
            Sleep(50);
        }
    }
    if (box != nullptr) {
        const HWND textControl = GetDlgItem(box, 0xFFFF);
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(textControl)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(textControl, text.data(), static_cast<int>(text.size()))));
        std::wistringstream stream(text);
        for (std::wstring line; std::getline(stream, line);) {
            run.lines.push_back(line);
        }
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    } else {
        ADD_FAILURE() << "no box";
    }
    if (WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        run.exitCode = static_cast<long>(code);
    } else {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hProcess);
    return run;
}

// The names of a folder's entries, to show that the check left nothing beside the catalogue.
std::vector<std::wstring> FolderEntries(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    const HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (entry.cFileName[0] != L'.') {
                names.emplace_back(entry.cFileName);
            }
        } while (FindNextFileW(find, &entry));
        FindClose(find);
    }
    return names;
}

bool HasLineStartingWith(const CheckRun& run, const std::wstring& start) {
    return std::ranges::any_of(run.lines,
                               [&](const std::wstring& line) { return line.starts_with(start); });
}

class CheckProgramTest : public testing::Test {
protected:
    SettingsKey settings;
};

TEST_F(CheckProgramTest, DemoCatalogueListsEveryTableAndChangesNothing) {
    const std::wstring folder = FolderWithCatalogue(L"demo.mdb");
    const CatalogueDump dump = DumpCatalogue(folder);
    const std::string before = FileBytes(folder + L"\\varno.mdb");
    UseCatalogue(settings, folder);

    const CheckRun run = RunCheck();
    ASSERT_EQ(run.lines.size(), 13u);
    EXPECT_EQ(run.lines[0], L"Carpeta de datos: " + folder);
    EXPECT_EQ(run.lines[1], L"Catálogo: " + folder + L"\\varno.mdb");
    EXPECT_EQ(run.lines[2], L"Controlador: SQLite3");
    EXPECT_EQ(run.lines[3], L"Abierto solo para leer: no se ha cambiado nada.");
    for (int index = 0; index < AuxTableCount; ++index) {
        const AuxTableDescriptor& table = AuxTable(index);
        const std::size_t values = dump.at(std::wstring(table.TableName)).rows.size();
        const std::wregex line(std::wstring(table.DisplayName) + L": " + std::to_wstring(values) +
                               L" valores");
        EXPECT_TRUE(std::regex_match(run.lines[5 + index], line)) << run.lines[5 + index];
    }
    EXPECT_EQ(run.lines[12], L"Resultado: correcto. El asistente puede abrir este catálogo y "
                             L"listar sus seis tablas auxiliares.");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(FileBytes(folder + L"\\varno.mdb"), before);
    EXPECT_EQ(FolderEntries(folder), std::vector<std::wstring>{L"varno.mdb"});
}

// The engine keeps a log and an index beside a catalogue in write-ahead-log mode while it is open;
// a reader cannot remove them when it closes, so the check must not make them.
TEST_F(CheckProgramTest, WalCatalogueIsLeftAloneWithNothingBesideIt) {
    const std::wstring folder = FolderWithCatalogue(L"wal.mdb");
    const std::string before = FileBytes(folder + L"\\varno.mdb");
    UseCatalogue(settings, folder);

    const CheckRun run = RunCheck();
    ASSERT_FALSE(run.lines.empty());
    EXPECT_TRUE(HasLineStartingWith(run, L"Autores: 8 valores")) << run.lines.size();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(FileBytes(folder + L"\\varno.mdb"), before);
    EXPECT_EQ(FolderEntries(folder), std::vector<std::wstring>{L"varno.mdb"});
}

struct BrokenCatalogue {
    const char* what;
    std::wstring templateName;          // "" for no file at all
    std::vector<std::wstring> expected; // how lines of the box start; %F is the folder
};

void PrintTo(const BrokenCatalogue& c, std::ostream* os) {
    *os << c.what;
}

class BrokenCatalogueCheckTest : public CheckProgramTest,
                                 public testing::WithParamInterface<BrokenCatalogue> {};

// Each fault is named with the engine's message, the result says not to use the wizard, and the
// files stay as they were.
TEST_P(BrokenCatalogueCheckTest, NamesTheFaultAndChangesNothing) {
    const BrokenCatalogue& c = GetParam();
    const std::wstring folder =
        c.templateName.empty() ? FreshFolder() : FolderWithCatalogue(c.templateName);
    const std::vector<std::wstring> entries = FolderEntries(folder);
    const std::string before = FileBytes(folder + L"\\varno.mdb");
    UseCatalogue(settings, folder);

    const CheckRun run = RunCheck();
    for (std::wstring line : c.expected) {
        if (const std::size_t at = line.find(L"%F"); at != std::wstring::npos) {
            line.replace(at, 2, folder);
        }
        EXPECT_TRUE(HasLineStartingWith(run, line))
            << testing::PrintToString(line) << " in " << testing::PrintToString(run.lines);
    }
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(),
              L"Resultado: hay errores. No use el asistente con este catálogo hasta resolverlos.");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(FileBytes(folder + L"\\varno.mdb"), before);
    EXPECT_EQ(FolderEntries(folder), entries);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCatalogueCheckTest,
    testing::Values(
        BrokenCatalogue{"missing",
                        L"",
                        {L"No se ha podido abrir el catálogo: cnVarno: No se encuentra el archivo "
                         L"\"%F\\varno.mdb\""}},
        BrokenCatalogue{
            "not a database",
            L"random.mdb",
            {L"Descriptores: no se ha podido listar. [SQLite]file is not a database (26)",
             L"Procedencias: no se ha podido listar. [SQLite]file is not a database (26)"}},
        BrokenCatalogue{"a table missing",
                        L"no-procedencias.mdb",
                        {L"Autores: 8 valores",
                         L"Procedencias: no se ha podido listar. [SQLite]no such table: "
                         L"Procedencias (1)"}}));

// A writer died inside a transaction and left its journal: a connection that may write would roll
// the journal back into the catalogue as it first reads. The check reads only, so it finds the
// journal in its way, reports the fault and leaves both files as they are.
TEST_F(CheckProgramTest, AJournalLeftBesideTheCatalogueIsLeftAlone) {
    const std::wstring folder = FolderWithCatalogue(L"hot-journal.mdb");
    const std::string catalogue = FileBytes(folder + L"\\varno.mdb");
    const std::string journal = FileBytes(folder + L"\\varno.mdb-journal");
    ASSERT_FALSE(journal.empty());
    UseCatalogue(settings, folder);

    const CheckRun run = RunCheck();
    EXPECT_TRUE(HasLineStartingWith(run,
                                    L"Autores: no se ha podido listar. [SQLite]attempt to write a "
                                    L"readonly database (8)"))
        << testing::PrintToString(run.lines);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(FileBytes(folder + L"\\varno.mdb"), catalogue);
    EXPECT_EQ(FileBytes(folder + L"\\varno.mdb-journal"), journal);
}

TEST_F(CheckProgramTest, WithoutDataPathSaysSo) {
    settings.Set(L"DataPath", L"");
    const CheckRun run = RunCheck();
    // One paragraph, which the box wraps; no line breaks of its own.
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_EQ(run.lines[0],
              L"El asistente no ha podido detectar la ruta de acceso a los datos de Varno 2.0. "
              L"Establezca el enlace a datos correcto desde la opción del mismo nombre del menú "
              L"Herramientas.");
    EXPECT_EQ(run.exitCode, 1);
}

} // namespace
