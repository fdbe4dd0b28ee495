// The application object: the text of a failure's box, the dispatch of handlers, and a main
// form whose creation fails.
#include "wizard/application.h"

#include "base/exception.h"
#include "tests/support/window_driver.h"
#include "wizard/form_main.h"

#include <gtest/gtest.h>

namespace {

struct BoxText {
    std::string message;
    std::string shown;
};

void PrintTo(const BoxText& c, std::ostream* os) {
    *os << testing::PrintToString(c.message);
}

class ExceptionBoxTextTest : public testing::TestWithParam<BoxText> {};

// A full stop is added only after a character that comes after "." (0x2E) in the table.
TEST_P(ExceptionBoxTextTest, AddsAFullStopAfterALetter) {
    EXPECT_EQ(ExceptionBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExceptionBoxTextTest,
    testing::Values(BoxText{"", ""}, BoxText{"Fin.", "Fin."},
                    BoxText{"List index out of bounds (1)", "List index out of bounds (1)"},
                    BoxText{"Invalid data type for 'DataPath'", "Invalid data type for 'DataPath'"},
                    BoxText{"no such table: Procedencias", "no such table: Procedencias."},
                    BoxText{"Catálogo no válido: é", "Catálogo no válido: é."}, BoxText{"a-", "a-"},
                    BoxText{"a/", "a/."}, BoxText{"a 1", "a 1."}, BoxText{"¿qué?", "¿qué?."}));

class DispatchTest : public testing::Test {
protected:
    void SetUp() override { Application.SetTitle("Asistente para unificación de auxiliares"); }
    BoxRecorder recorder;
};

TEST_F(DispatchTest, FailureIsShownWithTheTitleAndTheStopIcon) {
    bool ranOn = false;
    Application.Dispatch([] { throw Exception("No se pudo abrir el catálogo"); });
    Application.Dispatch([&] { ranOn = true; });
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "No se pudo abrir el catálogo.");
    EXPECT_EQ(recorder.boxes[0].caption, "Asistente para unificación de auxiliares");
    EXPECT_EQ(recorder.boxes[0].flags, static_cast<UINT>(MB_OK | MB_ICONSTOP));
    EXPECT_TRUE(ranOn);
}

TEST_F(DispatchTest, SilentAbortIsDropped) {
    Application.Dispatch([] { throw EAbort(); });
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(DispatchTest, AnyStandardFailureIsShownToo) {
    Application.Dispatch([] { throw std::runtime_error("sin memoria"); });
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "sin memoria.");
}

// A window class of the form's that another part of the process holds with its own procedure
// fails the form's creation: the failure is shown, and there is no window to run.
TEST_F(DispatchTest, FormWhoseClassIsTakenIsShownAndNeverRun) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW other{};
    other.cbSize = sizeof other;
    other.lpfnWndProc = DefWindowProcW;
    other.hInstance = instance;
    other.lpszClassName = L"TPanel";
    ASSERT_NE(RegisterClassExW(&other), 0);
    Application.CreateForm(CreateMainForm);
    UnregisterClassW(L"TPanel", instance);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "Otra parte del programa ya ha registrado la clase de "
                                      "ventana TPanel con otro procedimiento.");
    EXPECT_EQ(FindWindowW(L"TFormMain", nullptr), nullptr);
    Application.Run(); // returns at once
}

} // namespace
