// Bad settings, files, data and hasty hands: a clear message for each, and the catalogue
// unchanged wherever nothing was meant to change.
#include "catalogue/aux_tables.h"
#include "tests/support/catalogue_dump.h"
#include "tests/support/settings_key.h"
#include "tests/support/wizard_window.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <string_view>

namespace {

// Bad settings, bad catalogue files, bad data and hasty hands, each through the real window: a
// clear message where something is wrong, and the catalogue byte for byte as it was wherever
// nothing was meant to change.
struct BadInput {
    const char* what;
    std::wstring catalogueTemplate; // "" for no catalogue file
    std::function<void(SettingsKey&, const std::wstring& folder)> settings;
    std::function<void(WizardWindowTest&)> act;
    std::string box; // a part of the one box shown, "" for no box at all
    bool unchanged = true;
};

void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.what;
}

void Usual(SettingsKey& settings, const std::wstring& folder) {
    UseCatalogue(settings, folder);
}

class BadInputTest : public WizardWindowTest, public testing::WithParamInterface<BadInput> {
protected:
    void SetUp() override {
        const BadInput& c = GetParam();
        folder =
            c.catalogueTemplate.empty() ? FreshFolder() : FolderWithCatalogue(c.catalogueTemplate);
        c.settings(settings, folder);
        before = FileBytes(folder + L"\\varno.mdb");
        // The settings as the registry gives them: what is bad may lie there.
        form = std::make_unique<TFormMain>();
        form->Show();
        ::Pump(form->Handle());
    }
    SettingsKey settings;
    std::string before;

public:
    // Public for the cases' own steps.
    using WizardWindowTest::Click;
    using WizardWindowTest::LoadTable;
    using WizardWindowTest::ReachUnica;
    TFormMain& Form() { return *form; }
    const std::wstring& Folder() const { return folder; }
};

TEST_P(BadInputTest, SaysWhatIsWrongAndKeepsTheCatalogue) {
    const BadInput& c = GetParam();
    if (c.act) {
        c.act(*this);
    }
    if (c.box.empty()) {
        EXPECT_TRUE(boxes.empty()) << boxes[0].text;
    } else {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(c.box), std::string::npos) << boxes[0].text;
    }
    form.reset();
    if (c.unchanged) {
        EXPECT_EQ(FileBytes(folder + L"\\varno.mdb"), before);
    }
}

BadInputTest& Of(WizardWindowTest& t) {
    return static_cast<BadInputTest&>(t);
}

void MergeFirstTwo(WizardWindowTest& t, const std::vector<std::wstring>& keys,
                   const std::wstring& survivor, int table = TableIndex::Descriptores) {
    Of(t).ReachUnica(table, keys, survivor);
    Of(t).Click(Of(t).Form().btnNext);
}

// One column of a table of the catalogue as another program reads it, in rowid order.
std::vector<std::wstring> ColumnOnDisk(WizardWindowTest& t, const std::wstring& table,
                                       const std::wstring& column) {
    const TableDump dump = DumpCatalogue(Of(t).Folder()).at(table);
    const auto at = std::ranges::find(dump.columns, column);
    EXPECT_NE(at, dump.columns.end()) << testing::PrintToString(column);
    std::vector<std::wstring> values;
    for (const std::vector<std::wstring>& row : dump.rows) {
        values.push_back(row.at(static_cast<std::size_t>(at - dump.columns.begin())));
    }
    return values;
}

const std::vector<BadInput> cases = {
    // The settings.
    {"settings key missing", L"base.mdb", [](SettingsKey&, const std::wstring&) {}, nullptr,
     "El asistente no ha podido detectar la ruta de acceso"},
    {"DataPath of the wrong type", L"base.mdb",
     [](SettingsKey& s, const std::wstring&) {
         s.Write("DataPath", REG_DWORD, std::string("\x01\0\0\0", 4));
     },
     nullptr, "Invalid data type for 'DataPath'"},
    {"DataPath naming a file", L"base.mdb",
     [](SettingsKey& s, const std::wstring& folder) { UseCatalogue(s, folder + L"\\varno.mdb"); },
     nullptr, "No se encuentra el archivo"},
    {"DataPath of blanks", L"base.mdb",
     [](SettingsKey& s, const std::wstring&) { UseCatalogue(s, L"   "); }, nullptr,
     "No se encuentra el archivo \"   \\varno.mdb\""},
    {"DataPath with a trailing backslash", L"base.mdb",
     [](SettingsKey& s, const std::wstring& folder) { UseCatalogue(s, folder + L"\\"); },
     [](WizardWindowTest& t) { Of(t).LoadTable(TableIndex::Editoriales); }, ""},
    {"DataPath with a semicolon and braces", L"",
     [](SettingsKey& s, const std::wstring& folder) {
         const std::wstring odd = folder + L"\\a;b{c}=d";
         CreateDirectoryW(odd.c_str(), nullptr);
         CopyFileW((folder + L"\\..\\..\\catalogues\\base.mdb").c_str(),
                   (odd + L"\\varno.mdb").c_str(), FALSE);
         UseCatalogue(s, odd);
     },
     [](WizardWindowTest& t) {
         Of(t).LoadTable(TableIndex::Editoriales);
         EXPECT_EQ(Of(t).Form().catalogue.ListedRows().RowCount(), 2);
     },
     ""},
    {"unknown driver", L"base.mdb",
     [](SettingsKey& s, const std::wstring& folder) {
         s.Set(L"DataPath", folder);
         s.Set(L"CatalogueDriver", L"Controlador Inexistente");
     },
     nullptr, "Controlador Inexistente"},
    // The catalogue file.
    {"missing folder", L"",
     [](SettingsKey& s, const std::wstring& folder) { UseCatalogue(s, folder + L"\\no-existe"); },
     nullptr, "No se encuentra el archivo"},
    {"missing file", L"", Usual, nullptr, "No se encuentra el archivo"},
    {"random bytes", L"random.mdb", Usual,
     [](WizardWindowTest& t) { Of(t).LoadTable(TableIndex::Descriptores); },
     "file is not a database"},
    {"truncated catalogue", L"truncated.mdb", Usual,
     [](WizardWindowTest& t) { Of(t).LoadTable(TableIndex::Autores); },
     "database disk image is malformed"},
    {"table missing", L"no-procedencias.mdb", Usual,
     [](WizardWindowTest& t) {
         Of(t).LoadTable(TableIndex::Procedencias);
         Of(t).Click(Of(t).Form().btnBack);
         DoubleClickItem(Of(t).Form().Handle(), Of(t).Form().ListaTablas, TableIndex::Editoriales);
     },
     "no such table: Procedencias"},
    // The data.
    {"NULL key", L"loose-keys.mdb", Usual,
     [](WizardWindowTest& t) {
         MergeFirstTwo(t, {L"", L"2"}, L"2");
     },
     "no es un número entero"},
    {"key that is not an integer", L"loose-keys.mdb", Usual,
     [](WizardWindowTest& t) {
         MergeFirstTwo(t, {L"1", L"1) OR (1=1"}, L"1");
     },
     "no es un número entero"},
    {"key that the engine reads as another", L"text-keys.mdb", Usual,
     [](WizardWindowTest& t) {
         TFormMain& f = Of(t).Form();
         Of(t).ReachUnica(TableIndex::Ubicaciones, {L"5", L"05"}, L"5");
         Of(t).Click(f.BorrarValores);
         Of(t).Click(f.btnNext);
         EXPECT_EQ(f.Notebook1.PageIndex(), 1);
     },
     "La clave \"05\" no es un número entero escrito en la forma habitual"},
    {"value of 10,000 characters", L"base.mdb", Usual,
     [](WizardWindowTest& t) {
         ExecuteOnCatalogue(Of(t).Folder(), L"INSERT INTO Fondos_Autores (IdFondo, IdAutor) "
                                            L"VALUES (1, 101), (2, 9)");
         MergeFirstTwo(t, {L"101", L"9"}, L"9", TableIndex::Autores);
         EXPECT_EQ(Of(t).Form().tbComunes.Text(0, 1).size(), 250u);
         EXPECT_EQ(Of(t).Form().Notebook1.PageIndex(), 2);
         // The long value's link now names the survivor; both values are kept.
         EXPECT_EQ(ColumnOnDisk(t, L"Fondos_Autores", L"IdAutor"),
                   (std::vector<std::wstring>{L"9", L"9"}));
         EXPECT_EQ(ColumnOnDisk(t, L"Autores", L"IdAutor").size(), 8u);
     },
     "", false},
    {"100,000 values in one table", L"many-values.mdb", Usual,
     [](WizardWindowTest& t) {
         Of(t).LoadTable(TableIndex::Autores);
         EXPECT_EQ(Of(t).Form().catalogue.ListedRows().RowCount(), 100000);
         DoubleClickRow(Of(t).Form().Handle(), Of(t).Form().GridTemp, 99999);
         EXPECT_EQ(Of(t).Form().tbComunes.EntryCount(), 1);
     },
     ""},
    {"every kind of character", L"unicode.mdb", Usual,
     [](WizardWindowTest& t) {
         ExecuteOnCatalogue(Of(t).Folder(), L"INSERT INTO Fondos (IdFondo, Titulo, IdEditorial) "
                                            L"VALUES (3, 'Tres', 14)");
         MergeFirstTwo(t, {L"14", L"10"}, L"10", TableIndex::Editoriales);
         EXPECT_EQ(Of(t).Form().Unica.Text(), L"Ediciones \U0001F4DA del Sol");
         EXPECT_EQ(Of(t).Form().Notebook1.PageIndex(), 2);
         EXPECT_EQ(ColumnOnDisk(t, L"Fondos", L"IdEditorial"),
                   (std::vector<std::wstring>{L"1", L"2", L"10"}));
         EXPECT_EQ(ColumnOnDisk(t, L"Editoriales", L"IdEditorial").size(), 9u);
     },
     "", false},
    // Hasty hands.
    {"double clicks on empty grids", L"base.mdb", Usual,
     [](WizardWindowTest& t) {
         TFormMain& f = Of(t).Form();
         Of(t).Click(f.btnNext);
         DoubleClickItem(f.Handle(), f.ListaTablas, 99); // below the items: the selected one
         EXPECT_EQ(f.LabelTabla1.Text(), L"Descriptores");
         DoubleClickRow(f.Handle(), f.DBGrid1, 0);
         EXPECT_EQ(f.tbComunes.EntryCount(), 0);
         f.DBGrid2DblClick();
         EXPECT_FALSE(f.btnNext.Enabled());
     },
     ""},
    {"Cancel with the survivor chosen", L"base.mdb", Usual,
     [](WizardWindowTest& t) {
         TFormMain& f = Of(t).Form();
         Of(t).ReachUnica(TableIndex::Autores, {L"7", L"12"}, L"7");
         Of(t).Click(f.BorrarValores);
         Of(t).Click(f.CancelBtn);
         EXPECT_FALSE(IsWindow(f.Handle()));
     },
     ""},
    {"Next pressed twice quickly", L"base.mdb", Usual,
     [](WizardWindowTest& t) {
         TFormMain& f = Of(t).Form();
         Of(t).ReachUnica(TableIndex::Editoriales, {L"2", L"1"}, L"1");
         std::size_t statements = 0;
         f.catalogue.WatchStatements([&](std::wstring_view) { ++statements; });
         // Two clicks queued before the first is handled: one merge, and the second, meant for
         // Next, does not press Finalizar.
         for (int i = 0; i < 2; ++i) {
             PostMessageW(f.btnNext.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
             PostMessageW(f.btnNext.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
         }
         ::Pump(f.Handle());
         EXPECT_TRUE(IsWindow(f.Handle()));
         EXPECT_EQ(f.Notebook1.PageIndex(), 2);
         f.catalogue.WatchStatements(nullptr);
         EXPECT_EQ(statements,
                   AuxTable(TableIndex::Editoriales).LinkUpdates.size()); // nothing run twice
         EXPECT_EQ(ColumnOnDisk(t, L"Fondos", L"IdEditorial"),
                   (std::vector<std::wstring>{L"1", L"1"}));
         EXPECT_EQ(ColumnOnDisk(t, L"Editoriales", L"IdEditorial").size(), 2u); // none deleted
     },
     "", false},
};

// The case's name from its description: "DataPath of blanks" is DataPathOfBlanks.
std::string CaseName(const testing::TestParamInfo<BadInput>& info) {
    std::string name;
    bool wordStart = true;
    for (const char c : std::string_view(info.param.what)) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        }
        wordStart = c == ' ';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInputTest, testing::ValuesIn(cases), CaseName);

} // namespace
