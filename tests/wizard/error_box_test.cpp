// Real error boxes over the wizard: the window blocked behind them, the focus afterwards, the
// engine's message whole.
#include "base/text.h"
#include "tests/support/catalogue_dump.h"
#include "tests/support/real_input.h"
#include "tests/support/wizard_window.h"

#include <atomic>
#include <functional>
#include <string>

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

// A box over a merge that did not complete, left open a while: behind it the wizard holds no
// lock on the catalogue, so that another program writes it at once; once the box is answered the
// window is on Unica as it was, enabled and in front.
struct Unfinished {
    const char* name;
    // Sets the cause up in the catalogue's folder.
    std::function<void(const std::wstring& folder)> cause;
    const char* saying;
};

void PrintTo(const Unfinished& unfinished, std::ostream* out) {
    *out << unfinished.name;
}

const Unfinished unfinished[] = {
    {"EngineRefusesAStatement",
     [](const std::wstring& folder) {
         ExecuteOnCatalogue(folder, L"CREATE TRIGGER rechazo BEFORE UPDATE ON Fondos BEGIN "
                                    L"SELECT RAISE(ABORT, 'Fondos bloqueado'); END");
     },
     "Fondos bloqueado"},
    {"CopyCannotBeMade",
     [](const std::wstring& folder) {
         const std::wstring inTheWay = folder + L"\\Copias del asistente";
         CloseHandle(
             CreateFileW(inTheWay.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
     },
     "No se ha podido hacer la copia de seguridad"},
};

class BoxLeftOpenTest : public WizardWindowTest, public testing::WithParamInterface<Unfinished> {};

TEST_P(BoxLeftOpenTest, HoldsNoLockOnTheCatalogueWhileItWaits) {
    GetParam().cause(folder);
    ReachUnica(TableIndex::Editoriales, {L"2", L"1"}, L"1");
    std::string writeWhileOpen = "the box never came";
    std::vector<std::wstring> texts;
    {
        RealBoxes real([&](HWND) {
            Sleep(1000); // left open
            try {
                ExecuteOnCatalogueAtOnce(folder, L"UPDATE Editoriales SET Editorial = Editorial "
                                                 L"|| '.' WHERE IdEditorial = 2");
                writeWhileOpen.clear();
            } catch (const std::exception& failure) {
                writeWhileOpen = failure.what();
            }
        });
        Click(form->btnNext);
        texts = real.Texts();
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(Utf8FromWide(texts[0]).find(GetParam().saying), std::string::npos)
        << Utf8FromWide(texts[0]);
    EXPECT_EQ(writeWhileOpen, "");
    EXPECT_EQ(form->Notebook2.PageIndex(), 2);
    EXPECT_EQ(form->Id.Text(), L"1");
    EXPECT_TRUE(IsWindowEnabled(Dialog()));
    EXPECT_EQ(GetForegroundWindow(), Dialog());
}

INSTANTIATE_TEST_SUITE_P(Causes, BoxLeftOpenTest, testing::ValuesIn(unfinished),
                         [](const testing::TestParamInfo<Unfinished>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
