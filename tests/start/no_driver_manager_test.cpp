// These tests run with LIB_ODBC_DRIVER_MANAGER naming a library that does not exist (see
// tests/CMakeLists.txt): Wine's odbc32 then loads no driver manager and no ODBC environment can be
// set up, as on a system whose driver manager is missing or broken.
#include "tests/support/settings_key.h"
#include "tests/support/wizard_process.h"
#include "tests/support/wizard_window.h"
#include "wizard/caption.h"

namespace {

constexpr char driverManagerFailure[] =
    "El gestor de controladores ODBC no ha podido preparar el acceso al catálogo.";

using NoDriverManagerTest = WizardWindowTest;

// The window is made all the same, the failure is shown like a failed open, and every later
// listing tries again and fails the same way.
TEST_F(NoDriverManagerTest, FailureIsShownLikeAFailedOpen) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, driverManagerFailure);
    EXPECT_EQ(form->Notebook1.PageIndex(), 0);
    EXPECT_FALSE(form->catalogue.Connected());
    LoadTable(TableIndex::Editoriales);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, driverManagerFailure);
}

// The real program: the error box comes before the window, and the program ends as always.
TEST(NoDriverManagerProcessTest, ErrorIsShownTheWindowOpensAndTheProgramEndsNormally) {
    SettingsKey settings;
    UseCatalogue(settings, FolderWithCatalogue(L"base.mdb"));
    WizardProcess wizard;
    const HWND box = WaitForBox(wizardCaption1252);
    ASSERT_NE(box, nullptr);
    char text[512] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    EXPECT_STREQ(text, "El gestor de controladores ODBC no ha podido preparar el acceso al "
                       "cat\xE1logo.");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    const HWND window = WaitForWizardWindow();
    ASSERT_NE(window, nullptr);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(wizard.ExitCode(), 0);
}

} // namespace
