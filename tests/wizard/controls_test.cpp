// The control layer: a control that Windows does not create is a failure with the system's reason.
#include "wizard/controls.h"

#include "base/exception.h"

#include <gtest/gtest.h>

namespace {

// A parent whose window is gone: Windows refuses to create a child inside it.
TEST(ControlTest, AControlWindowsDoesNotCreateFailsWithItsClassAndTheSystemCode) {
    Label parent;
    parent.Create(nullptr, {0, 0, 100, 40, L"", Font::Window, {}, ControlOption::Hidden});
    ASSERT_NE(parent.Handle(), nullptr);
    ASSERT_TRUE(DestroyWindow(parent.Handle()));

    Label child;
    try {
        child.Create(&parent, {0, 0, 50, 20, L"Hijo"});
        FAIL() << "the control was created";
    } catch (const Exception& failure) {
        EXPECT_EQ(failure.Message(),
                  "Windows no ha podido crear el control de la clase STATIC (código " +
                      std::to_string(ERROR_INVALID_WINDOW_HANDLE) + ")");
    }
    EXPECT_EQ(child.Handle(), nullptr);
}

} // namespace
