// The run of a review's accepted groups without the window, on the demo catalogue through the
// SQLite driver: exactly the accepted groups merged as reviewed, one copy and one journal entry a
// group; a group refused mid-run and the run again; Cancel between groups; keys checked first.
#include "base/text.h"
#include "catalogue/copy_names.h"
#include "tests/support/catalogue_dump.h"
#include "tests/support/error_of.h"
#include "tests/support/file_calls.h"
#include "tests/support/merge_run_fixture.h"
#include "tests/support/merged_catalogue.h"
#include "tests/support/reviewed_merges.h"
#include "unification/batch_merge.h"
#include "unification/statements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Records what the run tells, and asks it to stop before a given group.
class RecordedProgress : public BatchProgress {
public:
    explicit RecordedProgress(int stopBefore = 0) : stopBefore_(stopBefore) {}
    void Copied(std::uint64_t, std::uint64_t) override {}
    void Step(int step, int) override { steps.push_back({group, step}); }
    void Group(int number, int) override { group = number; }
    bool StopBetweenGroups() override { return group + 1 == stopBefore_; }

    int group = 0;
    std::vector<std::pair<int, int>> steps; // (group, step)

private:
    int stopBefore_;
};

// Cancel pressed as the run's copy begins.
class CopyCancelled : public RecordedProgress {
public:
    void Copied(std::uint64_t, std::uint64_t) override { throw EAbort(); }
};

class BatchMergeTest : public MergeRunTest {
protected:
    void SetUp() override {
        MergeRunTest::SetUp();
        BuildReview(TableIndex::Autores);
    }
    // The review of the table's likely-duplicate groups, their uses read by key.
    void BuildReview(int table) {
        catalogue.RunListing(AuxTable(table).ListStatement);
        groups.Build(catalogue.ListedRows(), Column::Value, AuxTable(table).Kind);
        uses.Start(catalogue.ListedRows().RowCount());
        CountGroupUses(catalogue, table, groups, uses);
        review.Build(table, catalogue.ListedRows(), groups,
                     [this](int row) -> std::optional<std::uint64_t> {
                         const auto counted = uses.Of(row);
                         return counted ? std::optional<std::uint64_t>(*counted) : std::nullopt;
                     });
    }

    BatchOutcome RunBatch(BatchProgress& told, bool deleteFreed = true,
                          const FileCalls& files = SystemFileCalls()) {
        BatchOutcome outcome =
            MergeAcceptedGroups(catalogue, review, deleteFreed, run, told, files);
        // As the page does once the run is over.
        review.RemoveGroups(outcome.merged);
        return outcome;
    }

    int Copies() const {
        const auto names = FilesInCopies();
        return static_cast<int>(std::ranges::count_if(names, IsCopyName));
    }

    DuplicateGroups groups;
    UseCounts uses;
    GroupReview review;
};

// What of a catalogue names the values of a request: its records, links and values.
struct Touched {
    std::vector<std::vector<std::wstring>> records, values;
    Pairs links;
    bool operator==(const Touched&) const = default;
};

Touched Touching(const CatalogueDump& dump, const MergeRequest& request) {
    std::set<std::wstring> keys;
    for (const auto& value : request.gathered) {
        keys.insert(value.Id);
    }
    Touched touched;
    const TableDump& records = dump.at(L"Fondos");
    const auto column = std::ranges::find(records.columns, L"IdAutor") - records.columns.begin();
    for (const auto& row : records.rows) {
        if (keys.contains(row[column])) {
            touched.records.push_back(row);
        }
    }
    for (const auto& row : dump.at(L"Autores").rows) {
        if (keys.contains(row[0])) {
            touched.values.push_back(row);
        }
    }
    if (const auto links = dump.find(L"Fondos_Autores"); links != dump.end()) {
        for (const auto& row : links->second.rows) {
            if (keys.contains(row[2])) {
                touched.links.emplace(row[1], row[2]);
            }
        }
    }
    return touched;
}

Touched Touching(const Expected& expected, const MergeRequest& request) {
    Touched touched = Touching(expected.dump, request);
    for (const auto& [record, author] : expected.links) {
        if (std::ranges::any_of(request.gathered,
                                [&](const auto& value) { return value.Id == author; })) {
            touched.links.emplace(record, author);
        }
    }
    return touched;
}

TEST_F(BatchMergeTest, SurvivorIsTheMostUsedValueFirstInListingOrderOnATie) {
    const std::vector<ReviewValue> tied{{L"1", L"a", 2}, {L"2", L"b", 5}, {L"3", L"c", 5}};
    EXPECT_EQ(ProposedSurvivor(tied), 1u);
    const std::vector<ReviewValue> unknown{{L"1", L"a", std::nullopt}, {L"2", L"b", 0}};
    EXPECT_EQ(ProposedSurvivor(unknown), 1u);
    // Each listed value in one group at most, every group unaccepted, its survivor the proposed.
    std::set<std::wstring> keys;
    for (const ReviewGroup& group : review.Groups()) {
        EXPECT_FALSE(group.accepted);
        EXPECT_GE(group.values.size(), 2u);
        for (const ReviewValue& value : group.values) {
            EXPECT_TRUE(value.uses.has_value()) << Utf8FromWide(value.text);
            EXPECT_TRUE(keys.insert(value.key).second) << Utf8FromWide(value.key);
        }
    }
    EXPECT_EQ(review.GroupCount(), groups.GroupCount());
    // The most used of the demo's Cervantes: 4 records and links, the others 3, 2 and 2.
    const int cervantes = FindInReview(review, L"Miguel de Cervantes").first;
    const ReviewGroup& proposed = review.Group(cervantes);
    EXPECT_EQ(proposed.values[proposed.survivor].text, L"Cervantes, Miguel de");
}

TEST_F(BatchMergeTest, TicksKeepTheSurvivorAndTwoValues) {
    const int group = FindInReview(review, L"Fuertes, Gloria").first;
    const std::size_t survivor = review.Group(group).survivor;
    EXPECT_FALSE(review.SetIncluded(group, survivor, false));
    EXPECT_TRUE(review.SetAccepted(group, true));
    // Leaving out all but the survivor unaccepts the group, which cannot be accepted again.
    for (std::size_t i = 0; i < review.Group(group).values.size(); ++i) {
        if (i != survivor) {
            EXPECT_TRUE(review.SetIncluded(group, i, false));
        }
    }
    EXPECT_FALSE(review.Group(group).accepted);
    EXPECT_FALSE(review.SetAccepted(group, true));
    // Chosen as survivor, a value left out is ticked again.
    const std::size_t other = survivor == 0 ? 1 : 0;
    review.SetSurvivor(group, other);
    EXPECT_TRUE(review.Group(group).values[other].included);
    EXPECT_TRUE(review.SetAccepted(group, true));
}

// Exactly the accepted groups as reviewed, the others untouched; one entry a group, one copy.
TEST_F(BatchMergeTest, AcceptedGroupsMergeAsReviewed) {
    AcceptThree(review);
    TableShapes shapes(catalogue);
    for (const int group : review.AcceptedGroups()) {
        review.SetChanges(group,
                          StudyGroup(catalogue, TableIndex::Autores, review.Group(group), shapes));
    }
    const AuxTableDescriptor& authors = AuxTable(TableIndex::Autores);
    const std::wstring promised = ReviewSummaryText(authors, review, true);
    const Expected expected = AfterMerges(DumpCatalogue(folder), AcceptedRequests(review));
    const std::string before = FileBytes(CatalogueFile());
    RecordedProgress told;
    const BatchOutcome outcome = RunBatch(told);
    // What the page said Next would do is what the run did.
    EXPECT_EQ(promised, L"Se unificarán 3 grupos: 12 autores en 3. " +
                            ChangesText(authors, outcome.changes, 9) + L".");
    EXPECT_GT(outcome.changes.references, 0u);
    EXPECT_EQ(outcome.merged.size(), 3u);
    EXPECT_FALSE(outcome.stoppedAt);
    EXPECT_FALSE(outcome.cancelled);
    // 6 - 1 + 4 + 3 values, of which 3 survive.
    EXPECT_EQ(outcome.unified, 12u);
    EXPECT_EQ(outcome.freed, 9u);
    EXPECT_EQ(outcome.deleted, 9u);
    EXPECT_EQ(BatchDoneText(authors, outcome), L"Se han unificado 3 grupos: 12 autores en 3; " +
                                                   ChangedDoneText(authors, outcome.changes) +
                                                   L"; se han liberado 9 autores y se han borrado "
                                                   L"9 autores.");
    ExpectCatalogue(folder, expected);
    EXPECT_EQ(JournalEntries(Journal()), 3);
    EXPECT_EQ(Copies(), 1);
    EXPECT_EQ(FileBytes(outcome.copy), before);
    EXPECT_EQ(told.steps.front(), std::make_pair(1, 1));
    EXPECT_EQ(told.steps.back().first, 3);
    // The survivor chosen in place of the proposed one holds its group; the proposed is gone.
    EXPECT_EQ(Count(L"Autores", L"a", L"Miguel de Cervantes"), 1);
    EXPECT_EQ(Count(L"Autores", L"a", L"Cervantes Saavedra, Miguel de"), 0);
    // The left-out value stays, as it was.
    EXPECT_EQ(Count(L"Autores", L"a", L"G. García Márquez"), 1);
    // The merged groups leave the review; the others stay, unaccepted.
    EXPECT_EQ(review.GroupCount(), groups.GroupCount() - 3);
    EXPECT_TRUE(review.AcceptedGroups().empty());
}

// The engine refuses the second group's records: the first stays complete, the third untouched,
// and the run again, the cause gone, goes on from the second.
TEST_F(BatchMergeTest, RefusedGroupStopsTheRunAndTheNextRunGoesOnFromIt) {
    AcceptThree(review);
    const std::vector<MergeRequest> requests = AcceptedRequests(review);
    const CatalogueDump before = DumpCatalogue(folder);
    ExecuteOnCatalogue(folder,
                       L"CREATE TRIGGER rechazo BEFORE UPDATE ON Fondos WHEN new.IdAutor = " +
                           requests[1].survivorKey +
                           L" BEGIN SELECT RAISE(ABORT, 'Fondos bloqueado'); END");
    RecordedProgress told;
    const BatchOutcome stopped = RunBatch(told);
    EXPECT_EQ(stopped.merged.size(), 1u);
    ASSERT_EQ(stopped.stoppedAt, 2);
    EXPECT_EQ(stopped.stopReason.substr(0, stopped.stopReason.find('\r')),
              "[SQLite]Fondos bloqueado (19)");
    // The first group complete, the third not begun.
    for (const auto& value : requests[0].gathered) {
        if (value.Id != requests[0].survivorKey) {
            EXPECT_EQ(Count(L"Autores", L"IdAutor", value.Id), 0);
            EXPECT_EQ(Count(L"Fondos", L"IdAutor", value.Id), 0);
        }
    }
    const Expected firstOnly = AfterMerges(before, {requests[0]});
    CatalogueDump now = DumpCatalogue(folder);
    EXPECT_EQ(Touching(now, requests[2]), Touching(firstOnly, requests[2]));
    EXPECT_EQ(review.AcceptedGroups().size(), 2u);

    ExecuteOnCatalogue(folder, L"DROP TRIGGER rechazo");
    RecordedProgress again;
    const BatchOutcome completed = RunBatch(again);
    EXPECT_EQ(completed.merged.size(), 2u);
    EXPECT_FALSE(completed.stoppedAt);
    const Expected expected = AfterMerges(before, requests);
    ExpectCatalogue(folder, expected);
    // One entry for each group, the half-done one twice; one copy for the two runs of the sitting.
    EXPECT_EQ(JournalEntries(Journal()), 4);
    EXPECT_EQ(Copies(), 1);
}

TEST_F(BatchMergeTest, CancelBetweenGroupsKeepsTheEarlierOnesAndTouchesNoOther) {
    AcceptThree(review);
    const std::vector<MergeRequest> requests = AcceptedRequests(review);
    const CatalogueDump before = DumpCatalogue(folder);
    RecordedProgress told(2);
    const BatchOutcome outcome = RunBatch(told);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.merged.size(), 1u);
    ExpectCatalogue(folder, AfterMerges(before, {requests[0]}));
    EXPECT_EQ(JournalEntries(Journal()), 1);
    EXPECT_EQ(review.AcceptedGroups().size(), 2u);
}

// Cancel during the copy before the first group: nothing merged, no part of a copy left, the
// groups still accepted.
TEST_F(BatchMergeTest, CancelDuringTheFirstCopyMergesNothing) {
    AcceptThree(review);
    const std::string before = FileBytes(CatalogueFile());
    CopyCancelled told;
    const BatchOutcome outcome = RunBatch(told);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_TRUE(outcome.merged.empty());
    EXPECT_FALSE(outcome.stoppedAt);
    EXPECT_TRUE(told.steps.empty());
    ExpectNothingChanged(before);
    EXPECT_EQ(JournalEntries(Journal()), 0);
    EXPECT_EQ(review.AcceptedGroups().size(), 3u);
}

// Each group's entry and record are on the disk before its first statement; the end of a group
// waits for the next group's flush, and the last one's for the run's end.
TEST_F(BatchMergeTest, EachEntryIsFlushedBeforeItsStatementsAndTheLastEndBeforeTheRunReturns) {
    AcceptThree(review);
    runEvents.clear();
    catalogue.WatchStatements([](std::wstring_view) { runEvents.push_back(L"statement"); });
    RecordedProgress told;
    RunBatch(told, true, {WriteFile, RecordedFlush});
    std::vector<std::wstring> seen; // the events, a group's statements as one
    for (const std::wstring& event : runEvents) {
        if (event.starts_with(L"flush ~")) {
            continue; // the copy's
        }
        if (event != L"statement" || seen.empty() || seen.back() != L"statements") {
            seen.push_back(event == L"statement" ? L"statements" : event);
        }
    }
    const std::vector<std::wstring> group = {L"flush unificaciones.txt",
                                             L"flush unificaciones.jsonl", L"statements"};
    std::vector<std::wstring> expected;
    for (int i = 0; i < 3; ++i) {
        expected.insert(expected.end(), group.begin(), group.end());
    }
    expected.push_back(L"flush unificaciones.txt");
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Occurrences(Journal(), "  Terminada: completa"), 3) << Journal();
}

int journalFlushes = 0;

// The journal's fourth flush, the run's last, fails.
BOOL WINAPI LastJournalFlushFails(HANDLE file) {
    if (PathOf(file).ends_with(L"unificaciones.txt") && ++journalFlushes == 4) {
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    return FlushFileBuffers(file);
}

TEST_F(BatchMergeTest, LastEndTheDiskCannotTakeIsTold) {
    AcceptThree(review);
    journalFlushes = 0;
    RecordedProgress told;
    const BatchOutcome outcome = RunBatch(told, true, {WriteFile, LastJournalFlushFails});
    EXPECT_EQ(outcome.merged.size(), 3u);
    EXPECT_NE(outcome.journalNotes.find(L"No se ha podido anotar cómo terminó la unificación"),
              std::wstring::npos)
        << Utf8FromWide(outcome.journalNotes);
}

int journalWrites = 0;

// The journal's third write, the second group's entry, finds the disk full.
BOOL WINAPI SecondEntryFindsTheDiskFull(HANDLE file, LPCVOID data, DWORD size, LPDWORD written,
                                        LPOVERLAPPED at) {
    if (PathOf(file).ends_with(L"unificaciones.txt") && ++journalWrites == 3) {
        *written = 0;
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    return WriteFile(file, data, size, written, at);
}

// The first group's end, told written, waited for the second group's flush: when the second
// entry cannot be written, the end still goes to the disk.
TEST_F(BatchMergeTest, EndThatWaitedIsFlushedWhenTheNextEntryFails) {
    AcceptThree(review);
    journalWrites = 0;
    runEvents.clear();
    catalogue.WatchStatements([](std::wstring_view) { runEvents.push_back(L"statement"); });
    RecordedProgress told;
    const BatchOutcome outcome = RunBatch(told, true, {SecondEntryFindsTheDiskFull, RecordedFlush});
    EXPECT_EQ(outcome.merged.size(), 1u);
    EXPECT_EQ(outcome.stoppedAt, 2);
    ASSERT_FALSE(runEvents.empty());
    EXPECT_EQ(runEvents.back(), L"flush unificaciones.txt");
    EXPECT_NE(Journal().find("Terminada: completa"), std::string::npos) << Journal();
}

// A key that no statement may take ('05', which the engine would read as the key 5) refuses
// the run before its first statement: nothing written, no copy, the group still accepted.
TEST_F(BatchMergeTest, KeyRefusedStopsTheRunBeforeAnything) {
    Open(L"text-keys.mdb");
    BuildReview(TableIndex::Ubicaciones);
    const int group = FindInReview(review, L"Sala B.").first;
    ASSERT_TRUE(review.SetAccepted(group, true));
    const std::string before = FileBytes(CatalogueFile());
    RecordedProgress told;
    ErrorOf<EKeyRefused>([&] { RunBatch(told); });
    ExpectNothingChanged(before);
    EXPECT_TRUE(told.steps.empty());
    EXPECT_EQ(review.AcceptedGroups(), std::vector<int>{group});
}

// The finished page's words for one group, and for freed values kept or deleted.
TEST_F(BatchMergeTest, FinishedTextSaysOneGroupAndTheFreedValuesKeptOrDeleted) {
    const AuxTableDescriptor& authors = AuxTable(TableIndex::Autores);
    const int machado = FindInReview(review, L"Machado, Antonio").first;
    const std::size_t survivor = review.Group(machado).survivor;
    ASSERT_TRUE(review.SetIncluded(machado, survivor == 0 ? 1 : 0, false));
    ASSERT_TRUE(review.SetAccepted(machado, true));
    RecordedProgress told;
    const BatchOutcome kept = RunBatch(told, false);
    ASSERT_EQ(kept.merged.size(), 1u);
    EXPECT_EQ(BatchDoneText(authors, kept), L"Se ha unificado 1 grupo: 2 autores en 1; " +
                                                ChangedDoneText(authors, kept.changes) +
                                                L"; se ha liberado 1 autor.");

    const int cervantes = FindInReview(review, L"Miguel de Cervantes").first;
    ASSERT_TRUE(review.SetAccepted(cervantes, true));
    const BatchOutcome deleted = RunBatch(told, true);
    ASSERT_EQ(deleted.merged.size(), 1u);
    EXPECT_EQ(BatchDoneText(authors, deleted),
              L"Se ha unificado 1 grupo: 4 autores en 1; " +
                  ChangedDoneText(authors, deleted.changes) +
                  L"; se han liberado 3 autores y se han borrado 3 autores.");
}

TEST_F(BatchMergeTest, SummaryWithNoGroupAcceptedSaysHowToAcceptOne) {
    EXPECT_EQ(ReviewSummaryText(AuxTable(TableIndex::Autores), review, true),
              L"No se unificará ningún grupo: marque «Unificar este grupo» en los que desee "
              L"unificar.");
}

} // namespace
