// Hasty hands through the real window with real input: keys and clicks that came while a merge or
// a listing held the window are dropped when it returns; input after it is taken as ever.
#include "tests/support/catalogue_dump.h"
#include "tests/support/real_input.h"
#include "tests/support/wizard_window.h"

#include <algorithm>

namespace {

constexpr int publishers = 3;

class QueuedInputTest : public WizardWindowTest {
protected:
    void SetUp() override {
        WizardWindowTest::SetUp();
        BringToFront(Dialog());
    }
    // Page Unica with the publishers 2 and 1 gathered and 1 chosen.
    void ReachUnica() {
        WizardWindowTest::ReachUnica(publishers, {L"2", L"1"}, L"1");
        ASSERT_TRUE(form->btnNext.Enabled());
    }
    static POINT Middle(HWND window) {
        RECT area;
        GetClientRect(window, &area);
        return {area.right / 2, area.bottom / 2};
    }
    // The merge ran once: every record of a freed publisher now names the survivor.
    void ExpectMerged() const {
        const TableDump records = DumpCatalogue(folder).at(L"Fondos");
        const auto column =
            std::find(records.columns.begin(), records.columns.end(), L"IdEditorial") -
            records.columns.begin();
        ASSERT_LT(column, static_cast<long>(records.columns.size()));
        for (const auto& row : records.rows) {
            EXPECT_EQ(row[column], L"1");
        }
    }
};

// The second click of a double click on Next would press Finalizar and close the window before
// the reminder to regenerate the inverses is read.
TEST_F(QueuedInputTest, DoubleClickOnNextRunsTheMergeAndStaysOnTheFinishedPage) {
    ReachUnica();
    ClicksAt(Dialog(), form->btnNext.Handle(), Middle(form->btnNext.Handle()), 2);
    ASSERT_TRUE(IsWindow(Dialog()));
    EXPECT_EQ(form->Notebook1.PageIndex(), 2);
    EXPECT_TRUE(boxes.empty());
    ExpectMerged();
    // A click after the run is taken: Finalizar closes the window.
    ClicksAt(Dialog(), form->btnNext.Handle(), Middle(form->btnNext.Handle()), 1);
    EXPECT_FALSE(IsWindow(Dialog()));
}

TEST_F(QueuedInputTest, EnterPressedTwiceRunsTheMergeAndStaysOnTheFinishedPage) {
    ReachUnica();
    PressRealKeyTimes(Dialog(), VK_RETURN, 2);
    ASSERT_TRUE(IsWindow(Dialog()));
    EXPECT_EQ(form->Notebook1.PageIndex(), 2);
    ExpectMerged();
}

// Two double clicks on a table: the second lands where the values appear once the listing has
// run, and gathers nothing.
TEST_F(QueuedInputTest, SecondDoubleClickOnATableGathersNothing) {
    Click(form->btnNext);
    RECT item;
    SendMessageW(form->ListaTablas.Handle(), LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    ClicksAt(Dialog(), form->ListaTablas.Handle(),
             {(item.left + item.right) / 2, (item.top + item.bottom) / 2}, 4);
    EXPECT_EQ(form->Notebook2.PageIndex(), 1);
    EXPECT_EQ(form->LabelTabla1.Text(), L"Autores");
    EXPECT_EQ(form->tbComunes.EntryCount(), 0);
    EXPECT_TRUE(boxes.empty());
}

} // namespace
