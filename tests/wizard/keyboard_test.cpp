// The keyboard on the wizard window: Enter, Escape, the access keys and Tab, by messages and
// by real keys.
#include "tests/support/catalogue_dump.h"
#include "tests/support/real_input.h"
#include "tests/support/wizard_window.h"

#include <algorithm>
#include <string>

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
    EXPECT_EQ(form->catalogue.ListedRows().RowCount(), 2);
}

// Real clicks and keys, as a librarian's mouse and keyboard give them: the keyboard stays alive
// whatever control a click disabled.
class RealKeyboardTest : public WizardWindowTest {
protected:
    void RealClick(const Control& control) const { ::RealClick(Dialog(), control); }
    void RealKey(WORD key, bool shift = false) const { ::RealKey(Dialog(), key, shift); }
    void RealKeyWith(WORD modifier, WORD key) const { ::RealKeyWith(Dialog(), modifier, key); }
    // The current row moved to row by the arrow keys alone.
    void ArrowTo(int row) const {
        RealKey(VK_HOME);
        for (int step = 0; step < row; ++step) {
            RealKey(VK_DOWN);
        }
    }
    bool OnStep(int notebook1, int notebook2) const {
        return form->Notebook1.PageIndex() == notebook1 &&
               (notebook1 != 1 || form->Notebook2.PageIndex() == notebook2);
    }
    // Tab goes round the page's tab stops in their order, from wherever the focus is.
    void ExpectTabRound(const std::vector<const Control*>& order) const {
        RealKey(VK_TAB);
        const auto at = std::find_if(order.begin(), order.end(), [](const Control* control) {
            return control->Handle() == GetFocus();
        });
        ASSERT_NE(at, order.end()) << "Tab went to no tab stop of the page";
        const std::size_t first = at - order.begin();
        for (std::size_t step = 1; step <= order.size(); ++step) {
            RealKey(VK_TAB);
            EXPECT_EQ(GetFocus(), order[(first + step) % order.size()]->Handle());
        }
    }
};

// Back on Tablas disables the Back button it was pressed with; Enter then presses Next.
TEST_F(RealKeyboardTest, BackThenEnterLeadsToTablas) {
    RealClick(form->btnNext);
    ASSERT_TRUE(OnStep(1, 0));
    RealClick(form->btnBack);
    ASSERT_TRUE(OnStep(0, 0));
    RealKey(VK_RETURN);
    EXPECT_TRUE(OnStep(1, 0));
}

// Back from Unica leaves the focus on Back: Enter presses it again.
TEST_F(RealKeyboardTest, EnterPressesTheFocusedBackButton) {
    LoadTable(TableIndex::Autores);
    Gather({L"7", L"12"});
    RealClick(form->btnNext);
    ASSERT_TRUE(OnStep(1, 2));
    RealClick(form->btnBack);
    ASSERT_TRUE(OnStep(1, 1));
    ASSERT_EQ(GetFocus(), form->btnBack.Handle());
    RealKey(VK_RETURN);
    EXPECT_TRUE(OnStep(1, 0));
}

// The mouse pressed on Cancel and let go beside it: Cancel has the focus, and Enter presses it.
TEST_F(RealKeyboardTest, EnterPressesTheFocusedCancelButton) {
    RECT cancel;
    GetWindowRect(form->CancelBtn.Handle(), &cancel);
    SetCursorPos((cancel.left + cancel.right) / 2, (cancel.top + cancel.bottom) / 2);
    INPUT press{};
    press.type = INPUT_MOUSE;
    press.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &press, sizeof press);
    Pump();
    SetCursorPos(cancel.left - 40, cancel.top - 40);
    INPUT release = press;
    release.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &release, sizeof release);
    RealKey(VK_ESCAPE); // nothing
    ASSERT_TRUE(IsWindow(Dialog()));
    ASSERT_EQ(GetFocus(), form->CancelBtn.Handle());
    RealKey(VK_RETURN);
    EXPECT_FALSE(IsWindow(Dialog()));
}

// After every click on a button, Tab goes round the tab stops of the page shown, also when the
// click disabled the button that had the focus.
TEST_F(RealKeyboardTest, TabFollowsThePageAfterEveryButtonClick) {
    const std::vector<const Control*> tablas = {&form->ListaTablas};
    const std::vector<const Control*> todas = {&form->GridTemp, &form->DBGrid1};
    const std::vector<const Control*> unica = {&form->Unica, &form->BorrarValores, &form->DBGrid2,
                                               &form->Id};
    RealClick(form->btnNext);
    ExpectTabRound(tablas);
    form->ListaTablas.SetItemIndex(2); // Autores
    RealClick(form->btnNext);
    ASSERT_FALSE(form->btnNext.Enabled());
    ExpectTabRound(todas);
    Gather({L"7", L"12"});
    RealClick(form->btnNext);
    ASSERT_FALSE(form->btnNext.Enabled());
    ExpectTabRound(unica);
    RealClick(form->btnBack);
    ExpectTabRound(todas);
    RealClick(form->btnBack);
    ExpectTabRound(tablas);
}

// On page Unica the button that changes the catalogue says so, and Alt with its access key
// presses it as Enter would.
TEST_F(RealKeyboardTest, AltUPressesUnificarOnPageUnica) {
    RealKey(VK_RETURN);
    RealKey(VK_RETURN); // Descriptores
    ASSERT_TRUE(OnStep(1, 1));
    Gather({L"1", L"2"});
    RealKeyWith(VK_MENU, 'S');
    ASSERT_TRUE(OnStep(1, 2));
    EXPECT_EQ(form->btnNext.Text(), L"&Unificar");
    ChooseSurvivor(L"1");
    RealKeyWith(VK_MENU, 'U');
    EXPECT_TRUE(OnStep(2, 0));
    EXPECT_TRUE(boxes.empty());
}

// Tab moves the focus among the controls of a page, and Enter still presses Next on every page.
TEST_F(RealKeyboardTest, EnterPressesNextAfterTabOnEveryPage) {
    RealKey(VK_RETURN);
    ASSERT_TRUE(OnStep(1, 0));
    RealKey(VK_TAB);
    RealKey(VK_RETURN); // Descriptores
    ASSERT_TRUE(OnStep(1, 1));
    Gather({L"1", L"2"});
    RealKey(VK_TAB);
    RealKey(VK_RETURN);
    ASSERT_TRUE(OnStep(1, 2));
    ChooseSurvivor(L"1");
    RealKey(VK_TAB);
    RealKey(VK_RETURN); // the merge
    EXPECT_TRUE(OnStep(2, 0));
    EXPECT_TRUE(boxes.empty());
}

// On arrival at a step the focus is where the user acts: the arrows choose the table at once.
TEST_F(RealKeyboardTest, TheFocusArrivesWhereTheUserActs) {
    RealKeyWith(VK_MENU, 'S');
    ASSERT_TRUE(OnStep(1, 0));
    EXPECT_EQ(GetFocus(), form->ListaTablas.Handle());
    RealKey(VK_DOWN);
    RealKey(VK_DOWN);
    RealKey(VK_RETURN);
    ASSERT_TRUE(OnStep(1, 1));
    EXPECT_EQ(form->LabelTabla1.Text(), L"Autores");
    EXPECT_EQ(GetFocus(), form->GridTemp.Handle());
    Gather({L"7", L"12"});
    RealClick(form->btnNext); // the mouse gave the button the focus
    ASSERT_TRUE(OnStep(1, 2));
    EXPECT_EQ(GetFocus(), form->DBGrid2.Handle());
    RealClick(form->btnBack);
    RealClick(form->btnBack);
    ASSERT_TRUE(OnStep(1, 0));
    DoubleClickItem(Dialog(), form->ListaTablas, TableIndex::Editoriales);
    ASSERT_TRUE(OnStep(1, 1));
    EXPECT_EQ(GetFocus(), form->GridTemp.Handle());
}

// A whole merge with the keyboard alone, from the welcome page to Finalizar: Space on the current
// row does what a double click there does, in each grid. Each page is left by Enter, or by Tab
// then Enter wherever the focus was.
class KeyboardWalkTest : public RealKeyboardTest, public testing::WithParamInterface<bool> {
protected:
    void Confirm() const {
        if (GetParam()) {
            RealKey(VK_TAB);
        }
        RealKey(VK_RETURN);
    }
};

TEST_P(KeyboardWalkTest, AWholeMergeByTheKeyboardAlone) {
    const Listing& listed = form->catalogue.ListedRows();
    Confirm();
    RealKey(VK_DOWN);
    RealKey(VK_DOWN);
    Confirm(); // Autores
    ASSERT_TRUE(OnStep(1, 1));
    for (const wchar_t* key : {L"7", L"3", L"12"}) {
        ArrowTo(RowOf(listed, key));
        RealKey(VK_SPACE);
    }
    ASSERT_EQ(form->tbComunes.EntryCount(), 3);
    EXPECT_TRUE(form->btnNext.Enabled());
    // Space in the gathered list takes the current entry out.
    RealKey(VK_TAB);
    ASSERT_EQ(GetFocus(), form->DBGrid1.Handle());
    ArrowTo(1);
    RealKey(VK_SPACE);
    ASSERT_EQ(form->tbComunes.EntryCount(), 2);
    EXPECT_EQ(form->tbComunes.Text(0, 0), L"7");
    EXPECT_EQ(form->tbComunes.Text(1, 0), L"12");
    Confirm();
    ASSERT_TRUE(OnStep(1, 2));
    // Space in the list of Unica chooses the survivor.
    ArrowTo(0);
    RealKey(VK_SPACE);
    EXPECT_EQ(form->Id.Text(), L"7");
    RealKey(VK_TAB, true); // BorrarValores
    RealKey(VK_SPACE);
    ASSERT_TRUE(form->BorrarValores.Checked());
    Confirm();
    ASSERT_TRUE(OnStep(2, 0));
    EXPECT_TRUE(boxes.empty());
    Confirm(); // Finalizar
    EXPECT_FALSE(IsWindow(Dialog()));
    form.reset();
    const TableDump authors = DumpCatalogue(folder).at(L"Autores");
    for (const std::vector<std::wstring>& row : authors.rows) {
        EXPECT_NE(row[0], L"12"); // merged into 7 and deleted
    }
    EXPECT_EQ(authors.rows.size(), 7u);
}

INSTANTIATE_TEST_SUITE_P(EnterOrTabThenEnter, KeyboardWalkTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "TabThenEnter" : "Enter");
                         });

TEST_F(KeyboardTest, EditsTakeNoTyping) {
    LeaveWelcome();
    form->Id.SetText(L"7");
    SetFocus(form->Id.Handle());
    PostMessageW(form->Id.Handle(), WM_CHAR, L'9', 1);
    PostMessageW(form->Id.Handle(), WM_PASTE, 0, 0);
    Pump();
    EXPECT_EQ(form->Id.Text(), L"7");
}

} // namespace
