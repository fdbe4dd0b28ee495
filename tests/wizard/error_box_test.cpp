// Real error boxes over the wizard: the window blocked behind them, the focus afterwards, the
// engine's message whole.
#include "tests/support/catalogue_dump.h"
#include "tests/support/real_input.h"
#include "tests/support/wizard_window.h"

#include <atomic>

namespace {

// A merge of two publishers that the engine refuses, and the real box that says so.
class ErrorBoxTest : public WizardWindowTest {
protected:
    void ReachUnicaOfARefusedMerge(const std::wstring& reason) {
        ExecuteOnCatalogue(folder, L"CREATE TRIGGER rechazo BEFORE UPDATE ON Fondos BEGIN "
                                   L"SELECT RAISE(ABORT, '" +
                                       reason + L"'); END");
        ReachUnica(TableIndex::Editoriales, {L"2", L"1"}, L"1");
        ASSERT_TRUE(form->btnNext.Enabled());
    }
};

// While the box is open the window takes no click, posted or real: no second run starts behind
// it and the survivor stays. Once it is answered, the window is enabled and active again.
TEST_F(ErrorBoxTest, BoxBlocksTheWindowUntilItIsAnswered) {
    ReachUnicaOfARefusedMerge(L"Fondos bloqueado");
    const DWORD thread = GetCurrentThreadId();
    std::atomic<bool> enabledWhileOpen = true;
    std::atomic<std::size_t> boxesAfterClicks = 0;
    std::vector<std::wstring> texts;
    {
        std::atomic<bool> first = true;
        RealBoxes real([&](HWND) {
            if (!first.exchange(false)) {
                return; // a box that should not be
            }
            enabledWhileOpen = IsWindowEnabled(Dialog()) != FALSE;
            PostClick(form->btnNext.Handle());
            SendRealClick(form->btnNext.Handle());
            PostDoubleClickRow(form->DBGrid2, 0); // would choose key 2
            Sleep(500);
            boxesAfterClicks = OpenBoxes(thread).size();
        });
        Click(form->btnNext);
        texts = real.Texts();
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_EQ(boxesAfterClicks, 1u);
    EXPECT_EQ(form->Id.Text(), L"1");
    EXPECT_TRUE(IsWindowEnabled(Dialog()));
    EXPECT_EQ(GetActiveWindow(), Dialog());
    EXPECT_EQ(GetForegroundWindow(), Dialog());
    EXPECT_EQ(form->Notebook2.PageIndex(), 2);
}

// Letters outside Windows-1252 in the engine's message reach the box whole.
TEST_F(ErrorBoxTest, BoxShowsTheEnginesMessageWhole) {
    const std::wstring reason = L"Editorial de \u010Capek bloqueada";
    ReachUnicaOfARefusedMerge(reason);
    std::vector<std::wstring> texts;
    {
        RealBoxes real;
        Click(form->btnNext);
        texts = real.Texts();
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(reason), std::wstring::npos) << testing::PrintToString(texts[0]);
}

} // namespace
