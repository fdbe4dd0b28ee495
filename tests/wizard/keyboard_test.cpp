#include "tests/support/wizard_window.h"

namespace {

using KeyboardTest = WizardWindowTest;

TEST_F(KeyboardTest, EnterPressesNext) {
    SetFocus(form->Notebook1.Handle());
    PressKey(Dialog(), VK_RETURN);
    EXPECT_EQ(form->Notebook1.PageIndex(), 1);
    EXPECT_EQ(form->Notebook2.PageIndex(), 0);
}

TEST_F(KeyboardTest, AltSPressesNext) {
    PressAltKey(Dialog(), L's');
    EXPECT_EQ(form->Notebook1.PageIndex(), 1);
    PressAltKey(Dialog(), L's'); // Tablas: loads Descriptores
    EXPECT_EQ(form->Notebook2.PageIndex(), 1);
}

TEST_F(KeyboardTest, EscapeClosesNothing) {
    PressKey(Dialog(), VK_ESCAPE);
    EXPECT_TRUE(IsWindow(Dialog()));
    EXPECT_EQ(form->Notebook1.PageIndex(), 0);
}

TEST_F(KeyboardTest, EnterDoesNothingWhileNextIsDisabled) {
    Click(form->btnNext);
    Click(form->btnNext); // Todas, with an empty list
    ASSERT_FALSE(form->btnNext.Enabled());
    SetFocus(form->GridTemp.Handle());
    PressKey(Dialog(), VK_RETURN);
    EXPECT_EQ(form->Notebook2.PageIndex(), 1);
}

TEST_F(KeyboardTest, NoKeyEditsOrDeletesARowOfAGrid) {
    Click(form->btnNext);
    Click(form->btnNext);
    DoubleClickRow(Dialog(), form->GridTemp, 0);
    DoubleClickRow(Dialog(), form->GridTemp, 1);
    ASSERT_EQ(form->tbComunes.EntryCount(), 2);
    for (const DataGrid* grid : {&form->GridTemp, &form->DBGrid1}) {
        SetFocus(grid->Handle());
        for (const int key : {VK_DELETE, VK_F2, VK_INSERT, int('X'), VK_BACK}) {
            PressKey(Dialog(), static_cast<WORD>(key));
        }
        // Ctrl+Delete.
        PostMessageW(grid->Handle(), WM_KEYDOWN, VK_CONTROL, 1);
        PressKey(Dialog(), VK_DELETE);
        PostMessageW(grid->Handle(), WM_KEYUP, VK_CONTROL, 0xC0000001);
        Pump();
    }
    EXPECT_EQ(form->tbComunes.EntryCount(), 2);
    EXPECT_EQ(form->catalogue.qrTemp().RowCount(), 2);
}

TEST_F(KeyboardTest, EditsTakeNoTyping) {
    form->Id.SetText(L"7");
    SetFocus(form->Id.Handle());
    PostMessageW(form->Id.Handle(), WM_CHAR, L'9', 1);
    PostMessageW(form->Id.Handle(), WM_PASTE, 0, 0);
    Pump();
    EXPECT_EQ(form->Id.Text(), L"7");
}

} // namespace
