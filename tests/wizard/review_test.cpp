// The review of every likely-duplicate group through the real window on the demo's authors:
// three groups accepted on the page (one with a value left out, one with its survivor changed)
// merge exactly those, by the mouse and by the keyboard alone; Back returns to the review without
// them.
#include "base/string_table.h"
#include "base/text.h"
#include "base/texts.h"
#include "catalogue/copy_names.h"
#include "tests/support/catalogue_dump.h"
#include "tests/support/merged_catalogue.h"
#include "tests/support/real_input.h"
#include "tests/support/reviewed_merges.h"
#include "tests/support/wizard_window.h"
#include "unification/batch_merge.h"

#include <algorithm>

namespace {

class ReviewTest : public WizardWindowTest {
protected:
    std::wstring CatalogueTemplate() const override { return L"demo.mdb"; }

    std::pair<int, std::size_t> Find(const std::wstring& text) const {
        return FindInReview(form->review, text);
    }
    int RowOf(const std::wstring& text) const {
        const auto [group, value] = Find(text);
        return form->reviewRows.RowOf(group, static_cast<int>(value));
    }
    int GroupRowOf(const std::wstring& text) const {
        return form->reviewRows.RowOf(Find(text).first, -1);
    }
    // The current row moved by the arrows.
    void MoveTo(int row) const {
        while (form->reviewRows.CurrentRow() < row) {
            RealKey(Dialog(), VK_DOWN);
        }
        while (form->reviewRows.CurrentRow() > row) {
            RealKey(Dialog(), VK_UP);
        }
    }
    POINT RowPoint(int row) const {
        ListView_EnsureVisible(form->GridRevision.Handle(), row, FALSE);
        Pump();
        RECT area;
        ListView_GetItemRect(form->GridRevision.Handle(), row, &area, LVIR_BOUNDS);
        return {area.left + 40, (area.top + area.bottom) / 2};
    }

    // The merges the three groups of AcceptThree ask for, in run order.
    std::vector<MergeRequest> ThreeMerges() const {
        GroupReview chosen = form->review;
        AcceptThree(chosen);
        return AcceptedRequests(chosen);
    }

    // The review of Autores, the three groups of ThreeMerges accepted by the mouse and their
    // freed values to be deleted; the groups there were.
    int ReviewThreeToDelete() const {
        LoadTable(TableIndex::Autores);
        Click(form->BtnRevisar);
        const int groups = form->review.GroupCount();
        AcceptThreeByTheMouse();
        RealClick(Dialog(), form->BorrarRevision);
        return groups;
    }
    // The three groups of ThreeMerges accepted by double clicks: the value left out with Ctrl,
    // the survivor chosen, then each group's own row.
    void AcceptThreeByTheMouse() const {
        const HWND grid = form->GridRevision.Handle();
        DoubleClickAt(Dialog(), grid, RowPoint(RowOf(L"G. García Márquez")), true);
        DoubleClickAt(Dialog(), grid, RowPoint(RowOf(L"Miguel de Cervantes")));
        for (const wchar_t* text :
             {L"García Márquez, Gabriel", L"Miguel de Cervantes", L"Machado, Antonio"}) {
            DoubleClickAt(Dialog(), grid, RowPoint(GroupRowOf(text)));
        }
        PumpFor(Dialog(), 100);
    }

    std::string Journal() const {
        return FileBytes(folder + L"\\Copias del asistente\\unificaciones.txt");
    }

    // Where the catalogue names a value: its own row, the records and the links.
    std::vector<int> Uses(const std::wstring& key) const {
        return {CountRows(folder, L"Autores", L"IdAutor", key),
                CountRows(folder, L"Fondos", L"IdAutor", key),
                CountRows(folder, L"Fondos_Autores", L"IdAutor", key)};
    }

    // The catalogue as the three merges leave it, one journal entry each, one copy; the finished
    // page sums them up, and Back leads to the review without them.
    void ExpectThreeMerged(const Expected& expected, int groupsBefore) {
        ASSERT_EQ(form->Notebook1.PageIndex(), 2) << form->LabelQueHara.Text();
        ExpectCatalogue(folder, expected);
        const std::wstring copies = folder + L"\\Copias del asistente";
        EXPECT_EQ(JournalEntries(Journal()), 3);
        EXPECT_EQ(std::ranges::count_if(FilesIn(copies), IsCopyName), 1);
        EXPECT_TRUE(
            form->LabelResumen.Text().starts_with(L"Se han unificado 3 grupos: 12 autores en 3; "))
            << Utf8FromWide(form->LabelResumen.Text());
        EXPECT_TRUE(form->LabelResumen.Text().ends_with(
            L"; se han liberado 9 autores y se han borrado 9 autores."));
        Click(form->btnBack);
        EXPECT_EQ(form->Notebook1.PageIndex(), 1);
        EXPECT_EQ(form->Notebook2.PageIndex(), 3);
        EXPECT_EQ(form->review.GroupCount(), groupsBefore - 3);
        EXPECT_TRUE(form->review.AcceptedGroups().empty());
        EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    }
};

TEST_F(ReviewTest, ThreeGroupsAcceptedByTheMouseMergeExactlyThose) {
    LoadTable(TableIndex::Autores);
    EXPECT_TRUE(form->BtnRevisar.Enabled());
    Click(form->BtnRevisar);
    ASSERT_EQ(form->Notebook2.PageIndex(), 3);
    const int groupsBefore = form->review.GroupCount();
    // Nothing accepted at first: Next waits for a group.
    EXPECT_FALSE(form->btnNext.Enabled());
    const Expected expected = AfterMerges(DumpCatalogue(folder), ThreeMerges());
    AcceptThreeByTheMouse();
    ASSERT_EQ(form->review.AcceptedGroups().size(), 3u);
    RealClick(Dialog(), form->BorrarRevision);
    EXPECT_TRUE(form->BorrarValores.Checked());
    EXPECT_TRUE(form->LabelQueHara.Text().starts_with(L"Se unificarán 3 grupos: 12 autores en 3. "))
        << Utf8FromWide(form->LabelQueHara.Text());
    Click(form->btnNext);
    ExpectThreeMerged(expected, groupsBefore);
}

// The engine refuses the second group's records mid-run: the first group stays complete and the
// third untouched, the page itself says which group stopped and why (the box says it too), and
// Next, the cause gone, goes on from that group and completes the three.
TEST_F(ReviewTest, GroupRefusedMidRunIsToldOnThePageAndNextCompletes) {
    const int groupsBefore = ReviewThreeToDelete();
    const std::vector<MergeRequest> requests = AcceptedRequests(form->review);
    std::vector<std::wstring> survivors;
    for (const MergeRequest& request : requests) {
        for (const auto& value : request.gathered) {
            if (value.Id == request.survivorKey) {
                survivors.push_back(value.Valor);
            }
        }
    }
    ASSERT_EQ(requests.size(), 3u);
    const CatalogueDump before = DumpCatalogue(folder);
    const auto usesOf = [&](const MergeRequest& request) {
        std::vector<std::vector<int>> uses;
        for (const auto& value : request.gathered) {
            uses.push_back(Uses(value.Id));
        }
        return uses;
    };
    const std::vector<std::vector<int>> second = usesOf(requests[1]), third = usesOf(requests[2]);
    ExecuteOnCatalogue(folder,
                       L"CREATE TRIGGER rechazo BEFORE UPDATE ON Fondos WHEN new.IdAutor = " +
                           requests[1].survivorKey +
                           L" BEGIN SELECT RAISE(ABORT, 'Fondos bloqueado'); END");
    const int stoppedBefore = Find(survivors[1]).first;
    ASSERT_TRUE(form->review.Group(stoppedBefore).changes);
    const ChangeCounts studiedBefore = *form->review.Group(stoppedBefore).changes;
    Click(form->btnNext);

    EXPECT_EQ(form->Notebook1.PageIndex(), 1);
    EXPECT_EQ(form->Notebook2.PageIndex(), 3);
    EXPECT_EQ(form->LabelDetenido.Text(), L"Detenido en el grupo 2 de 3 («" + survivors[1] +
                                              L"»): [SQLite]Fondos bloqueado (19)");
    EXPECT_TRUE(IsWindowVisible(form->LabelDetenido.Handle()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes.front().text.find("El grupo 2 de 3"), std::string::npos) << boxes.front().text;
    boxes.clear();
    for (const auto& value : requests[0].gathered) {
        if (value.Id != requests[0].survivorKey) {
            EXPECT_EQ(Uses(value.Id), (std::vector<int>{0, 0, 0})) << Utf8FromWide(value.Id);
        }
    }
    // The second group's records refused their change; the third's values are as they were.
    const std::vector<std::vector<int>> secondNow = usesOf(requests[1]);
    for (std::size_t i = 0; i < second.size(); ++i) {
        EXPECT_EQ(secondNow[i][1], second[i][1]) << i;
    }
    EXPECT_EQ(usesOf(requests[2]), third);
    EXPECT_EQ(form->review.GroupCount(), groupsBefore - 1);
    EXPECT_EQ(form->review.AcceptedGroups().size(), 2u);
    // Its links re-pointed before the records refused: the line tells what is left to change.
    const ReviewGroup& stopped = form->review.Group(Find(survivors[1]).first);
    const std::optional<ChangeCounts> left =
        StudyGroup(form->catalogue, TableIndex::Autores, stopped, form->reviewShapes);
    ASSERT_TRUE(stopped.changes && left);
    EXPECT_EQ(stopped.changes->references, left->references);
    EXPECT_EQ(stopped.changes->units, left->units);
    EXPECT_LT(left->references, studiedBefore.references);
    EXPECT_EQ(form->LabelQueHara.Text(),
              ReviewSummaryText(AuxTable(TableIndex::Autores), form->review, true));
    // Still there as the librarian edits the review.
    RealClick(Dialog(), form->BorrarRevision);
    RealClick(Dialog(), form->BorrarRevision);
    EXPECT_FALSE(form->LabelDetenido.Text().empty());

    ExecuteOnCatalogue(folder, L"DROP TRIGGER rechazo");
    Click(form->btnNext);
    ASSERT_EQ(form->Notebook1.PageIndex(), 2) << form->LabelDetenido.Text();
    ExpectCatalogue(folder, AfterMerges(before, requests));
    // One entry a group, the stopped one twice; one copy for both runs.
    EXPECT_EQ(JournalEntries(Journal()), 4);
    EXPECT_EQ(std::ranges::count_if(FilesIn(folder + L"\\Copias del asistente"), IsCopyName), 1);
    EXPECT_TRUE(form->LabelResumen.Text().starts_with(L"Se han unificado 2 grupos: "))
        << Utf8FromWide(form->LabelResumen.Text());
    Click(form->btnBack);
    EXPECT_EQ(form->Notebook2.PageIndex(), 3);
    EXPECT_TRUE(form->LabelDetenido.Text().empty());
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// Alt+R, arrows, type-to-find, Space, Ctrl+Space, Tab and Enter: nothing else.
TEST_F(ReviewTest, WholeReviewByTheKeyboardAlone) {
    LoadTable(TableIndex::Autores);
    BringToFront(Dialog());
    RealKeyWith(Dialog(), VK_MENU, 'R');
    ASSERT_EQ(form->Notebook2.PageIndex(), 3);
    const int groupsBefore = form->review.GroupCount();
    const Expected expected = AfterMerges(DumpCatalogue(folder), ThreeMerges());
    MoveTo(GroupRowOf(L"Machado, Antonio"));
    RealKey(Dialog(), VK_SPACE);
    MoveTo(RowOf(L"G. García Márquez"));
    RealKeyWith(Dialog(), VK_CONTROL, VK_SPACE);
    MoveTo(GroupRowOf(L"G. García Márquez"));
    RealKey(Dialog(), VK_SPACE);
    MoveTo(RowOf(L"Miguel de Cervantes"));
    RealKey(Dialog(), VK_SPACE);
    MoveTo(GroupRowOf(L"Miguel de Cervantes"));
    RealKey(Dialog(), VK_SPACE);
    ASSERT_EQ(form->review.AcceptedGroups().size(), 3u);
    // A value found by its first letters, as in the grids (last: a Space soon after typing
    // belongs to the typed text).
    TypeText(Dialog(), L"pardo");
    PumpFor(Dialog(), 100);
    EXPECT_EQ(form->reviewRows.PlaceOf(form->reviewRows.CurrentRow()).group,
              Find(L"Pardo Bazán, Emilia").first);
    RealKey(Dialog(), VK_TAB);
    ASSERT_TRUE(form->BorrarRevision.HoldsFocus());
    RealKey(Dialog(), VK_SPACE);
    ASSERT_TRUE(form->BorrarValores.Checked());
    RealKey(Dialog(), VK_RETURN);
    PumpFor(Dialog(), 100);
    ExpectThreeMerged(expected, groupsBefore);
}

// Ticks that cannot be set stay as they were: a group left with one value is not accepted, and
// its survivor is not left out; Next still waits for a group.
TEST_F(ReviewTest, TickThatCannotBeSetStays) {
    LoadTable(TableIndex::Autores);
    BringToFront(Dialog());
    RealKeyWith(Dialog(), VK_MENU, 'R');
    const int group = Find(L"Machado, Antonio").first;
    const std::size_t survivor = form->review.Group(group).survivor;
    for (std::size_t value = 0; value < form->review.Group(group).values.size(); ++value) {
        if (value != survivor) {
            MoveTo(form->reviewRows.RowOf(group, static_cast<int>(value)));
            RealKeyWith(Dialog(), VK_CONTROL, VK_SPACE);
        }
    }
    ASSERT_EQ(form->review.Group(group).IncludedCount(), 1u);
    const int groupRow = form->reviewRows.RowOf(group, -1);
    const int survivorRow = form->reviewRows.RowOf(group, static_cast<int>(survivor));
    MoveTo(groupRow);
    RealKey(Dialog(), VK_SPACE);
    MoveTo(survivorRow);
    RealKeyWith(Dialog(), VK_CONTROL, VK_SPACE);

    EXPECT_FALSE(form->review.Group(group).accepted);
    EXPECT_EQ(form->reviewRows.Text(groupRow, 0), L"[ ]");
    EXPECT_TRUE(form->review.Group(group).values[survivor].included);
    EXPECT_EQ(form->reviewRows.Text(survivorRow, 0), L"   [x]");
    EXPECT_FALSE(form->btnNext.Enabled());
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// The survivor's mark moved onto the longest value widens the value column, so that it shows
// whole: a value far wider than the grid, and the same with a trailing blank, one character
// longer, which the review proposes last.
TEST_F(ReviewTest, MarkMovedOntoTheLongestValueWidensItsColumn) {
    const std::wstring shorter = L"Zz" + std::wstring(300, L'o');
    const std::wstring longer = shorter + L" ";
    ExecuteOnCatalogue(folder, L"INSERT INTO Autores (IdAutor, a) VALUES (90001, '" + longer +
                                   L"'), (90002, '" + shorter + L"')");
    LoadTable(TableIndex::Autores);
    Click(form->BtnRevisar);
    const auto [group, value] = Find(longer);
    ASSERT_NE(form->review.Group(group).survivor, value);
    const HWND grid = form->GridRevision.Handle();
    const int before = ListView_GetColumnWidth(grid, 3);
    DoubleClickAt(Dialog(), grid, RowPoint(RowOf(longer)));
    PumpFor(Dialog(), 100);
    ASSERT_EQ(form->review.Group(group).survivor, value);
    EXPECT_GT(ListView_GetColumnWidth(grid, 3), before);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// Cancel during a run of three groups, while the first one's statements run: the run stops once
// that group is merged, the others untouched, and the page says so; "Unificar" then merges the
// other two.
TEST_F(ReviewTest, CancelDuringTheRunStopsBetweenGroupsAndThePageSaysSo) {
    const int groupsBefore = ReviewThreeToDelete();
    const std::vector<MergeRequest> requests = AcceptedRequests(form->review);
    ASSERT_EQ(requests.size(), 3u);
    const CatalogueDump before = DumpCatalogue(folder);
    int statements = 0;
    bool stopShown = false;
    form->catalogue.WatchStatements([&](std::wstring_view) {
        if (++statements != 1) {
            return;
        }
        Sleep(600); // longer than a moment: the progress shows
        SendRealClick(form->CancelBtn.Handle());
        stopShown = TextComes(form->LabelProgresoRevision, LoadText(IDS_BATCH_STOPS_AFTER));
    });
    Click(form->btnNext);

    EXPECT_TRUE(stopShown);
    ASSERT_TRUE(IsWindow(Dialog())) << "Cancel closed the window";
    EXPECT_EQ(form->Notebook1.PageIndex(), 1);
    EXPECT_EQ(form->Notebook2.PageIndex(), 3);
    EXPECT_EQ(form->LabelQueHara.Text(),
              L"Se ha detenido la unificación: se han unificado 1 de 3 grupos. Pulse \"Unificar\" "
              L"para seguir con los demás.");
    ExpectCatalogue(folder, AfterMerges(before, {requests[0]}));
    EXPECT_EQ(JournalEntries(Journal()), 1);
    EXPECT_EQ(form->review.GroupCount(), groupsBefore - 1);
    EXPECT_EQ(form->review.AcceptedGroups().size(), 2u);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;

    form->catalogue.WatchStatements({});
    Click(form->btnNext);
    ASSERT_EQ(form->Notebook1.PageIndex(), 2) << Utf8FromWide(form->LabelQueHara.Text());
    ExpectCatalogue(folder, AfterMerges(before, requests));
    EXPECT_EQ(JournalEntries(Journal()), 3);
}

} // namespace
