// Opening the catalogue the settings name: without a data folder, in folders of any name,
// the driver setting, the password from the Credential Manager and its lifetime in memory.
#include "catalogue/open_catalogue.h"

#include "catalogue/aux_tables.h"
#include "catalogue/database_error.h"
#include "tests/support/catalogue_files.h"
#include "tests/support/settings_key.h"
#include "tests/support/window_driver.h"
#include "wizard/application.h"
#include "wizard/form_main.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <wincred.h>

namespace {

// Opens the catalogue as the wizard does: from the settings of the real registry.
void ConnectCatalogue(Catalogue& catalogue) {
    OpenCatalogue(catalogue, ReadCatalogueSettings());
}

// The settings key of this version and the catalogue's credential, both emptied around each test;
// every box is answered and recorded.
class ConnectCatalogueTest : public testing::Test {
protected:
    void SetUp() override { CredDeleteW(CataloguePasswordTarget, CRED_TYPE_GENERIC, 0); }
    void TearDown() override {
        CredDeleteW(CataloguePasswordTarget, CRED_TYPE_GENERIC, 0);
        QuitPosted();
    }

    static bool QuitPosted() {
        MSG quit;
        return PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
    }

    SettingsKey settings;
    BoxRecorder recorder;
    std::vector<ShownBox>& boxes = recorder.boxes;
};

// The window reads the settings as it is created.
TEST_F(ConnectCatalogueTest, WithoutDataPathTellsTheUserAndEndsTheProgram) {
    for (const bool valueExists : {false, true}) {
        if (valueExists) {
            settings.Set(L"DataPath", L"");
        }
        boxes.clear();
        TFormMain form;
        const Catalogue& catalogue = form.catalogue;
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text,
                  "El asistente no ha podido detectar la ruta de acceso a los datos de Varno "
                  "2.0.\r\nEstablezca el enlace a datos correcto desde la opción del mismo "
                  "nombre del\r\nmenú Herramientas.");
        EXPECT_EQ(boxes[0].caption, "Información");
        EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
        EXPECT_TRUE(QuitPosted());
        EXPECT_FALSE(catalogue.Connected());
    }
}

TEST_F(ConnectCatalogueTest, OpensTheCatalogueInTheDataFolder) {
    UseCatalogue(settings, FolderWithCatalogue(L"base.mdb"));
    Catalogue catalogue;
    ConnectCatalogue(catalogue);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(QuitPosted());
    ASSERT_TRUE(catalogue.Connected());
    catalogue.RunListing(AuxTable(TableIndex::Editoriales).ListStatement);
    EXPECT_EQ(catalogue.ListedRows().RowCount(), 2);
}

// A data folder whose name has letters outside Windows-1252.
TEST_F(ConnectCatalogueTest, OpensTheCatalogueInAFolderOfAnyName) {
    const std::wstring original = FolderWithCatalogue(L"base.mdb");
    const std::wstring folder = original + L"\\\u0141\u00F3d\u017A";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(MoveFileW((original + L"\\varno.mdb").c_str(), (folder + L"\\varno.mdb").c_str()));
    UseCatalogue(settings, folder);
    Catalogue catalogue;
    ConnectCatalogue(catalogue);
    ASSERT_TRUE(catalogue.Connected());
    catalogue.RunListing(AuxTable(TableIndex::Editoriales).ListStatement);
    EXPECT_EQ(catalogue.ListedRows().RowCount(), 2);
}

TEST_F(ConnectCatalogueTest, FailureToOpenIsAnErrorAndLeavesTheConnectionClosed) {
    UseCatalogue(settings, FreshFolder());
    Catalogue catalogue;
    EXPECT_THROW(ConnectCatalogue(catalogue), EDatabaseError);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(QuitPosted());
    EXPECT_FALSE(catalogue.Connected());
}

TEST_F(ConnectCatalogueTest, DriverIsTheJetDriverUnlessTheSettingsNameAnother) {
    EXPECT_EQ(ReadCatalogueSettings().driver, L"Microsoft Access Driver (*.mdb)");
    settings.Set(L"CatalogueDriver", L"SQLite3");
    EXPECT_EQ(ReadCatalogueSettings().driver, L"SQLite3");
}

// The catalogue's password stored as a librarian stores it: a generic credential for Admin.
void StoreCredential(std::wstring& secret) {
    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = const_cast<wchar_t*>(CataloguePasswordTarget);
    credential.UserName = const_cast<wchar_t*>(L"Admin");
    credential.CredentialBlob = reinterpret_cast<BYTE*>(secret.data());
    credential.CredentialBlobSize = static_cast<DWORD>(secret.size() * sizeof(wchar_t));
    credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
    ASSERT_TRUE(CredWriteW(&credential, 0));
}

TEST_F(ConnectCatalogueTest, PasswordComesFromTheGenericCredential) {
    EXPECT_TRUE(ReadCataloguePassword().empty());

    std::wstring secret = L"\u00D1and\u00FA;{x}=1";
    StoreCredential(secret);
    EXPECT_EQ(std::wstring_view(ReadCataloguePassword()), secret);
}

// How often a text stands, as UTF-16, in the committed memory of this process. The text is given
// with every character one above its own, so that the search itself holds no copy of it.
int CopiesInMemory(std::wstring_view raised) {
    constexpr DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                               PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    int copies = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (std::uintptr_t at = 0; VirtualQuery(reinterpret_cast<const void*>(at), &region,
                                             sizeof region) == sizeof region;) {
        if (region.State == MEM_COMMIT && (region.Protect & readable) &&
            !(region.Protect & PAGE_GUARD)) {
            const auto* text = static_cast<const wchar_t*>(region.BaseAddress);
            const std::size_t length = region.RegionSize / sizeof(wchar_t);
            for (std::size_t i = 0; i + raised.size() <= length; ++i) {
                std::size_t k = 0;
                while (k < raised.size() && text[i + k] == raised[k] - 1) {
                    ++k;
                }
                copies += k == raised.size();
            }
        }
        const std::uintptr_t next =
            reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
        if (next <= at) {
            break;
        }
        at = next;
    }
    return copies;
}

void WriteCredential(std::wstring_view raised) {
    std::wstring secret(raised);
    for (wchar_t& c : secret) {
        --c;
    }
    StoreCredential(secret);
    SecureZeroMemory(secret.data(), secret.size() * sizeof(wchar_t));
}

// The password is read from the credential at each open, the first one and a later one on demand,
// and no copy of it outlives the open: not in the connection, not in memory given back.
TEST_F(ConnectCatalogueTest, NoCopyOfThePasswordOutlivesAnOpen) {
    for (const std::wstring_view raised : {L"Dm5wf;Tfdsfub", L"[r8%"}) {
        WriteCredential(raised);
        ASSERT_EQ(CopiesInMemory(raised), 0);
        const std::wstring folder = FreshFolder();
        UseCatalogue(settings, folder);
        Catalogue catalogue;
        EXPECT_THROW(ConnectCatalogue(catalogue), EDatabaseError); // no catalogue there yet
        EXPECT_EQ(CopiesInMemory(raised), 0);

        const std::wstring ready = FolderWithCatalogue(L"base.mdb");
        ASSERT_TRUE(MoveFileW((ready + L"\\varno.mdb").c_str(), (folder + L"\\varno.mdb").c_str()));
        catalogue.RunListing(AuxTable(TableIndex::Editoriales).ListStatement);
        ASSERT_TRUE(catalogue.Connected());
        EXPECT_EQ(CopiesInMemory(raised), 0);
        catalogue.Close();
        ConnectCatalogue(catalogue);
        EXPECT_TRUE(catalogue.Connected());
        EXPECT_EQ(CopiesInMemory(raised), 0);

        // With the Jet driver's name the password goes into the connection string (PWD=) and
        // to the driver manager; the driver is not installed here, so the open fails there.
        catalogue.Close();
        settings.Set(L"CatalogueDriver", L"Microsoft Access Driver (*.mdb)");
        EXPECT_THROW(ConnectCatalogue(catalogue), EOleException);
        EXPECT_FALSE(catalogue.Connected());
        EXPECT_EQ(CopiesInMemory(raised), 0);
    }
}

} // namespace
