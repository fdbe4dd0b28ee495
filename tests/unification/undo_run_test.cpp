// The undo of one merge from its record, on real catalogue files through the SQLite driver:
// every table back as it was, a later merge left whole, rows changed since left and named, one
// freed value taken back alone, the order later merges impose, another program holding the file.
#include "base/text.h"
#include "catalogue/aux_tables.h"
#include "catalogue/database_error.h"
#include "tests/support/catalogue_dump.h"
#include "tests/support/error_of.h"
#include "tests/support/file_calls.h"
#include "tests/support/file_holder.h"
#include "tests/support/merge_run_fixture.h"
#include "unification/merge_facts.h"
#include "unification/merge_record.h"
#include "unification/undo_run.h"
#include "unification/uses_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class UndoRunTest : public MergeRunTest {
protected:
    MergeRecords Records() const { return ReadMergeRecords(RecordsPath(Copies())); }
    // The merges as the undo page lists them, newest first.
    std::vector<ListedMerge> Listed() const { return ListMerges(Records()); }
    UndoOutcome Undo(const std::wstring& mergeId, const std::vector<std::wstring>& freed = {},
                     const FileCalls& files = SystemFileCalls()) {
        return RunUndo(catalogue, mergeId, freed, run, progress, files);
    }
    // Undoes the newest merge whole.
    UndoOutcome UndoNewest(const FileCalls& files = SystemFileCalls()) {
        return Undo(Listed().front().merge.id, {}, files);
    }
    // The journal's last entry ends saying it was refused, and why.
    void ExpectJournalledRefused(const std::string& why) const {
        const std::string journal = Journal();
        EXPECT_TRUE(journal.ends_with("  Rechazada antes de ningún paso: " + why + "\r\n\r\n"))
            << journal;
    }
};

struct Whole {
    const char* what;
    const wchar_t* catalogueTemplate;
    int table;
    std::vector<std::wstring> gathered;
    std::wstring survivor;
    bool deleteFreed;
};

void PrintTo(const Whole& c, std::ostream* os) {
    *os << c.what;
}

class WholeUndoTest : public UndoRunTest, public testing::WithParamInterface<Whole> {
protected:
    void SetUp() override { Open(GetParam().catalogueTemplate); }
};

// Every row of every table is as before the merge: the values deleted are back with their keys and
// every column, the rows re-pointed point to their value again, the repeated links removed are
// back; the copy the merge made is the undo's too.
TEST_P(WholeUndoTest, EveryTableIsAsBeforeTheMerge) {
    const Whole& c = GetParam();
    const CatalogueDump before = DumpCatalogue(folder);
    const MergeOutcome merged = Merge(c.table, c.gathered, c.survivor, c.deleteFreed);
    ASSERT_NE(DumpCatalogue(folder), before);
    ASSERT_EQ(Listed().size(), 1u);
    EXPECT_EQ(Listed().front().state, UndoState::Possible);
    const UndoOutcome undone = UndoNewest();
    EXPECT_EQ(DumpCatalogue(folder), before);
    EXPECT_TRUE(undone.plan.left.empty()) << Utf8FromWide(undone.doneText);
    EXPECT_EQ(run.copy, merged.copy);
    EXPECT_EQ(Listed().front().state, UndoState::Done);
    const std::string journal = Journal();
    EXPECT_TRUE(Contains(journal, "Deshacer la unificación del ")) << journal;
    EXPECT_TRUE(journal.ends_with("\r\n  Terminada: completa\r\n\r\n")) << journal;
}

INSTANTIATE_TEST_SUITE_P(
    Merges, WholeUndoTest,
    testing::Values(
        Whole{"authors, a repeated link removed",
              L"demo.mdb",
              TableIndex::Autores,
              {L"341", L"203", L"88", L"17"},
              L"17",
              true},
        Whole{"publishers, kept",
              L"demo.mdb",
              TableIndex::Editoriales,
              {L"133", L"14"},
              L"14",
              false},
        Whole{"descriptors",
              L"demo.mdb",
              TableIndex::Descriptores,
              {L"236", L"7", L"67"},
              L"7",
              true},
        Whole{"locations", L"demo.mdb", TableIndex::Ubicaciones, {L"1", L"2", L"3"}, L"2", true},
        Whole{"links on a unique pair",
              L"unique-pairs.mdb",
              TableIndex::Autores,
              {L"341", L"17", L"203", L"88"},
              L"17",
              true},
        Whole{"links told by their record alone",
              L"keyless-links.mdb",
              TableIndex::Descriptores,
              {L"1", L"2"},
              L"1",
              true}));

// The link that re-pointing would have left repeating is back, whole, with its own key.
TEST_F(UndoRunTest, RepeatedLinkRemovedIsBack) {
    const std::wstring link = L"SELECT IdFondoAutor, IdFondo, IdAutor FROM Fondos_Autores "
                              L"WHERE IdFondo = 1 ORDER BY IdFondoAutor";
    const auto before = QueryCatalogue(folder, link);
    Merge(TableIndex::Autores, {L"203", L"17"}, L"17", false);
    ASSERT_EQ(QueryCatalogue(folder, link).size(), before.size() - 1);
    const UndoOutcome undone = UndoNewest();
    EXPECT_EQ(undone.plan.linksBack, 1u);
    EXPECT_EQ(QueryCatalogue(folder, link), before);
    const std::string done = Utf8FromWide(undone.doneText);
    EXPECT_TRUE(Contains(done, " en Autores: han vuelto a «Garcia Marquez")) << done;
    EXPECT_TRUE(Contains(done, "se ha repuesto 1 enlace repetido")) << done;
}

// Merge A, then B on other values of another table, then undo A: B stays whole.
TEST_F(UndoRunTest, UndoLeavesALaterMergeWhole) {
    const CatalogueDump before = DumpCatalogue(folder);
    Merge(TableIndex::Autores, {L"203", L"17"}, L"17", true);
    const std::wstring first = Listed().front().merge.id;
    MergePublishers();
    const CatalogueDump afterBoth = DumpCatalogue(folder);
    Undo(first);
    const CatalogueDump after = DumpCatalogue(folder);
    EXPECT_EQ(after.at(L"Autores"), before.at(L"Autores"));
    EXPECT_EQ(after.at(L"Fondos_Autores"), before.at(L"Fondos_Autores"));
    EXPECT_EQ(after.at(L"Editoriales"), afterBoth.at(L"Editoriales"));
    const TableDump& records = after.at(L"Fondos");
    const auto column = [&](const std::wstring& name) {
        return std::ranges::find(records.columns, name) - records.columns.begin();
    };
    for (std::size_t row = 0; row < records.rows.size(); ++row) {
        EXPECT_EQ(records.rows[row][column(L"IdEditorial")],
                  afterBoth.at(L"Fondos").rows[row][column(L"IdEditorial")]);
        EXPECT_EQ(records.rows[row][column(L"IdAutor")],
                  before.at(L"Fondos").rows[row][column(L"IdAutor")]);
    }
    EXPECT_EQ(Listed().front().state, UndoState::Possible); // B
    EXPECT_EQ(Listed().back().state, UndoState::Done);      // A
}

// Rows changed by hand since the merge (one pointing elsewhere, one gone, a removed link whose
// record is gone) are left as they are and named; everything else is restored.
TEST_F(UndoRunTest, RowsChangedSinceAreLeftAndListed) {
    const CatalogueDump before = DumpCatalogue(folder);
    const auto records =
        QueryCatalogue(folder, L"SELECT IdFondo FROM Fondos WHERE IdAutor = 203 ORDER BY IdFondo");
    const auto links = QueryCatalogue(
        folder, L"SELECT IdFondoAutor FROM Fondos_Autores WHERE IdAutor = 203 AND IdFondo <> 1 "
                L"ORDER BY IdFondoAutor");
    ASSERT_GE(records.size(), 1u);
    ASSERT_GE(links.size(), 1u);
    Merge(TableIndex::Autores, {L"203", L"17"}, L"17", true);
    const std::wstring moved = records[0][0];
    const std::wstring gone = links[0][0];
    ExecuteOnCatalogue(folder, L"UPDATE Fondos SET IdAutor = 88 WHERE IdFondo = " + moved);
    ExecuteOnCatalogue(folder, L"DELETE FROM Fondos_Autores WHERE IdFondoAutor = " + gone);
    ExecuteOnCatalogue(folder, L"DELETE FROM Fondos WHERE IdFondo = 1");

    const UndoOutcome undone = UndoNewest();
    const std::vector<std::string> left{
        "en Fondos, la fila IdFondo " + Utf8FromWide(moved) + " apunta ahora a 88",
        "en Fondos_Autores, la fila IdFondoAutor " + Utf8FromWide(gone) + " ya no existe",
        "en Fondos_Autores, el fondo 1 de la fila repetida IdFondoAutor"};
    ASSERT_EQ(undone.plan.left.size(), left.size()) << Utf8FromWide(undone.doneText);
    const std::string journal = Journal();
    for (const std::string& row : left) {
        EXPECT_TRUE(Contains(Utf8FromWide(undone.doneText), row)) << row;
        EXPECT_TRUE(Contains(journal, "  Se deja como está: " + row)) << journal;
    }
    EXPECT_EQ(QueryCatalogue(folder, L"SELECT IdAutor FROM Fondos WHERE IdFondo = " + moved)[0][0],
              L"88");
    // Every other row of 203 points to it again, and 203 is back.
    const CatalogueDump after = DumpCatalogue(folder);
    EXPECT_EQ(after.at(L"Autores"), before.at(L"Autores"));
    const auto stays = std::ranges::count_if(
        records, [&](const auto& record) { return record[0] != moved && record[0] != L"1"; });
    EXPECT_EQ(Count(L"Fondos", L"IdAutor", L"203"), static_cast<int>(stays));
    EXPECT_EQ(Count(L"Fondos_Autores", L"IdAutor", L"203"), static_cast<int>(links.size()) - 1);
}

// One freed value taken back alone: its rows and its row of the table are back, the other freed
// values stay merged, and the merge can still be undone for them.
TEST_F(UndoRunTest, OneFreedValueAlone) {
    const CatalogueDump before = DumpCatalogue(folder);
    const int uses341 = Count(L"Fondos_Autores", L"IdAutor", L"341");
    ASSERT_GT(uses341, 0);
    Merge(TableIndex::Autores, {L"341", L"203", L"17"}, L"17", true);
    const std::wstring id = Listed().front().merge.id;
    const UndoOutcome undone = Undo(id, {L"203"});
    EXPECT_EQ(undone.plan.valuesBack, 1u);
    EXPECT_EQ(Count(L"Autores", L"IdAutor", L"203"), 1);
    EXPECT_EQ(Count(L"Autores", L"IdAutor", L"341"), 0);
    EXPECT_EQ(Count(L"Fondos_Autores", L"IdAutor", L"341"), 0);
    EXPECT_GT(Count(L"Fondos_Autores", L"IdAutor", L"203"), 0);
    const ListedMerge listed = Listed().front();
    EXPECT_EQ(listed.pending, std::vector<std::wstring>{L"341"});
    EXPECT_EQ(listed.state, UndoState::Possible);
    EXPECT_TRUE(Contains(ErrorOf([&] { Undo(id, {L"203"}); }), "Deshecha"));

    Undo(id);
    EXPECT_EQ(DumpCatalogue(folder), before);
    EXPECT_EQ(Listed().front().state, UndoState::Done);
}

// A merge that a later merge builds on is undone only after that later one, and never when the
// later one cannot be undone; what the page says of it names the later merge. A later merge that
// freed another value under a key the first deleted is no reason to wait. Author 203 is first
// merged into 17.
struct LaterMerge {
    const char* what;
    bool firstDeletes;
    const wchar_t* between;                  // run between the two merges, when not empty
    std::vector<std::wstring> laterGathered; // merged into 88, deleted
    UndoState state;                         // of the first merge
    const char* told;                        // what the page says of the first merge
};

void PrintTo(const LaterMerge& c, std::ostream* os) {
    *os << c.what;
}

class LaterMergeTest : public UndoRunTest, public testing::WithParamInterface<LaterMerge> {};

TEST_P(LaterMergeTest, WaitsForTheLaterUndo) {
    const LaterMerge& c = GetParam();
    const CatalogueDump before = DumpCatalogue(folder);
    Merge(TableIndex::Autores, {L"203", L"17"}, L"17", c.firstDeletes);
    if (*c.between != L'\0') {
        ExecuteOnCatalogue(folder, c.between);
    }
    Merge(TableIndex::Autores, c.laterGathered, L"88", true);
    std::vector<ListedMerge> listed = Listed();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].state, c.state);
    const std::string told = Utf8FromWide(UndoStateText(listed[1]));
    EXPECT_TRUE(Contains(told, c.told)) << told;
    if (c.state == UndoState::Possible) {
        Undo(listed[1].merge.id);
        EXPECT_EQ(DumpCatalogue(folder).at(L"Autores"), before.at(L"Autores"));
        return;
    }
    EXPECT_TRUE(Contains(told, Utf8FromWide(listed[0].merge.time))) << told;
    const std::string merged = FileBytes(CatalogueFile());
    const std::string refused = ErrorOf([&] { Undo(listed[1].merge.id); });
    EXPECT_TRUE(Contains(refused, c.told)) << refused;
    EXPECT_TRUE(Contains(refused, "No se ha cambiado nada en el catálogo")) << refused;
    EXPECT_EQ(FileBytes(CatalogueFile()), merged);
    if (c.state == UndoState::AfterUntold) {
        return;
    }
    Undo(listed[0].merge.id);
    EXPECT_EQ(Listed()[1].state, UndoState::Possible);
    Undo(listed[1].merge.id);
    EXPECT_EQ(DumpCatalogue(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaterMergeTest,
    testing::Values(
        // Undoing the first would point its records to a survivor that is gone.
        LaterMerge{"its survivor freed later",
                   true,
                   L"",
                   {L"17", L"88"},
                   UndoState::AfterLater,
                   "que liberó «García Márquez"},
        // A value it freed and kept, freed and deleted by the later merge: undoing the first would
        // point its rows to a value that is gone.
        LaterMerge{"a value it kept freed again later",
                   false,
                   L"",
                   {L"203", L"88"},
                   UndoState::AfterLater,
                   "que liberó «Garcia Marquez"},
        // The key of the value it deleted, given to a new author that the later merge freed.
        LaterMerge{"its deleted value's key freed later as another value",
                   true,
                   L"INSERT INTO Autores (IdAutor, a) VALUES (203, 'Autora nueva')",
                   {L"203", L"88"},
                   UndoState::Possible,
                   "Se puede deshacer"},
        // The later merge deleted its values, one of whose columns no statement may name.
        LaterMerge{"its survivor freed later by a merge that cannot be undone",
                   true,
                   L"ALTER TABLE Autores ADD COLUMN \"Nota breve\" TEXT",
                   {L"17", L"88"},
                   UndoState::AfterUntold,
                   ", que no se puede deshacer, liberó «García Márquez"}));

// What the undo page shows before the press: the records that go back to each value, the values
// recovered.
TEST_F(UndoRunTest, WhatTheUndoWillDoIsSaidBeforehand) {
    // The records re-pointed from the author, as their own or in a link, each once; a link that
    // would repeat one to the survivor is removed, not re-pointed.
    const auto records = QueryCatalogue(
        folder, L"SELECT IdFondo FROM Fondos WHERE IdAutor = 203 UNION SELECT IdFondo FROM "
                L"Fondos_Autores WHERE IdAutor = 203 AND IdFondo NOT IN (SELECT IdFondo FROM "
                L"Fondos_Autores WHERE IdAutor = 17)");
    Merge(TableIndex::Autores, {L"203", L"17"}, L"17", true);
    const ListedMerge listed = Listed().front();
    const UndoPlan plan = StudyUndo(catalogue, listed.merge, listed.pending);
    const std::string text = Utf8FromWide(UndoChangesText(listed.merge, plan, false));
    EXPECT_TRUE(text.starts_with("volverán a «Garcia Marquez, Gabriel» ")) << text;
    EXPECT_TRUE(Contains(text, "; se recuperará 1 autor")) << text;
    EXPECT_EQ(listed.changed, records.size());
}

// Another program holding the catalogue refuses the undo as it refuses a merge, nothing changed;
// once it is gone the undo runs.
TEST_F(UndoRunTest, RefusedWhileAnotherProgramHoldsTheCatalogue) {
    const CatalogueDump before = DumpCatalogue(folder);
    Merge(TableIndex::Autores, {L"203", L"17"}, L"17", true);
    run = RunState{}; // a later sitting: the undo makes its own copy
    const std::string merged = FileBytes(CatalogueFile());
    {
        FileHolder holder(folder + L"\\varno.ldb");
        const std::string error = ErrorOf([&] { UndoNewest(); });
        EXPECT_TRUE(Contains(error, "Otro programa está usando el catálogo")) << error;
        EXPECT_TRUE(Contains(error, "No se ha cambiado nada en el catálogo")) << error;
        EXPECT_EQ(FileBytes(CatalogueFile()), merged);
        EXPECT_EQ(Listed().front().state, UndoState::Possible);
    }
    DeleteFileW((folder + L"\\varno.ldb").c_str());
    UndoNewest();
    EXPECT_EQ(DumpCatalogue(folder), before);
}

// The record of merges cannot take a merge's or an undo's line, on a full disk (a stand-in for
// the file calls) or held by another program (for real): refused before any statement, the
// catalogue byte for byte as before; the journal's entry, begun, says it was refused and the box
// says why.
struct RecordRefusal {
    const char* name;
    const char* cause;
    bool held; // by another program, else the disk is full
};

void PrintTo(const RecordRefusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class RecordRefusalTest : public UndoRunTest, public testing::WithParamInterface<RecordRefusal> {
protected:
    // The failure of what writes a line to the record while it cannot take one.
    std::string Refused(const std::function<void(const FileCalls&)>& writing) {
        if (!GetParam().held) {
            return ErrorOf([&] { writing(FullDiskForTheRecord()); });
        }
        CreateDirectoryW(Copies().c_str(), nullptr);
        FileHolder holder(RecordsPath(Copies()));
        return ErrorOf([&] { writing(SystemFileCalls()); });
    }
};

TEST_P(RecordRefusalTest, RefusesTheMergeAndTheUndo) {
    const std::string why = "No se ha podido escribir el registro de unificaciones " +
                            Utf8FromWide(RecordsPath(Copies())) + ": " + GetParam().cause +
                            ". No se ha cambiado nada en el catálogo";
    const std::string before = FileBytes(CatalogueFile());
    EXPECT_EQ(Refused([&](const FileCalls& files) {
                  Merge(TableIndex::Autores, {L"203", L"17"}, L"17", true, files);
              }),
              why);
    EXPECT_EQ(FileBytes(CatalogueFile()), before);
    ExpectJournalledRefused(why);
    EXPECT_TRUE(Listed().empty());

    Merge(TableIndex::Autores, {L"203", L"17"}, L"17", true);
    const std::string merged = FileBytes(CatalogueFile());
    const std::wstring newest = Listed().front().merge.id;
    EXPECT_EQ(Refused([&](const FileCalls& files) { Undo(newest, {}, files); }), why);
    EXPECT_EQ(FileBytes(CatalogueFile()), merged);
    ExpectJournalledRefused(why);
    EXPECT_TRUE(Contains(Journal(), "Deshacer la unificación del ")) << Journal();
    EXPECT_EQ(Listed().front().state, UndoState::Possible);
}

INSTANTIATE_TEST_SUITE_P(Causes, RecordRefusalTest,
                         testing::Values(RecordRefusal{"disk full", "el disco está lleno", false},
                                         RecordRefusal{"held by another program",
                                                       "otro programa está usando el archivo",
                                                       true}));

// The record refuses the undo's last line, every statement in force: the journal's entry still
// ends, the box says the record could not take how the undo ended, and the undo, listed as cut
// short, completes when run again.
TEST_F(UndoRunTest, RecordRefusingTheEndLeavesTheJournalEnded) {
    const CatalogueDump before = DumpCatalogue(folder);
    Merge(TableIndex::Autores, {L"203", L"17"}, L"17", true);
    const UndoOutcome undone = UndoNewest(RecordRefusingWrite(2));
    EXPECT_EQ(DumpCatalogue(folder), before);
    EXPECT_TRUE(Journal().ends_with("\r\n  Terminada: completa\r\n\r\n")) << Journal();
    EXPECT_EQ(Utf8FromWide(undone.journalNote),
              "No se ha podido anotar en el registro de unificaciones " +
                  Utf8FromWide(RecordsPath(Copies())) +
                  " que la unificación se ha deshecho: el disco está lleno");
    EXPECT_EQ(Listed().front().state, UndoState::CutShort);
    EXPECT_TRUE(UndoNewest().journalNote.empty());
    EXPECT_EQ(Listed().front().state, UndoState::Done);
    EXPECT_EQ(DumpCatalogue(folder), before);
}

// A study the engine refuses, and a record that no longer fits the catalogue: the undo is refused
// before any statement, journalled as refused; the engine's failure keeps its code.
TEST_F(UndoRunTest, RefusedStudyIsJournalledAndKeepsTheEnginesCode) {
    Merge(TableIndex::Autores, {L"203", L"17"}, L"17", true);
    const std::string merged = FileBytes(CatalogueFile());
    // A view in the links' place whose value column the engine cannot compute.
    ExecuteOnCatalogue(folder, L"ALTER TABLE Fondos_Autores RENAME TO Enlaces");
    ExecuteOnCatalogue(folder, L"CREATE VIEW Fondos_Autores AS SELECT IdFondoAutor, IdFondo, "
                               L"abs(-9223372036854775807 - 1) AS IdAutor FROM Enlaces");
    try {
        UndoNewest();
        ADD_FAILURE() << "the study was not refused";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message(), "[SQLite]integer overflow (1)\r\n\r\nNo se ha cambiado nada en "
                               "el catálogo");
        EXPECT_EQ(e.ErrorCode(), 1);
        EXPECT_EQ(e.Source(), "HY000");
        ExpectJournalledRefused("[SQLite]integer overflow (1) No se ha cambiado nada en el "
                                "catálogo");
    }
    ExecuteOnCatalogue(folder, L"DROP VIEW Fondos_Autores");
    ExecuteOnCatalogue(folder, L"ALTER TABLE Enlaces RENAME TO Fondos_Autores");

    ExecuteOnCatalogue(folder, L"ALTER TABLE Fondos_Autores RENAME COLUMN IdFondoAutor TO Clave");
    const std::string altered = "El registro de unificaciones no corresponde al catálogo "
                                "(Fondos_Autores.IdFondoAutor): no se deshace nada.";
    EXPECT_EQ(ErrorOf([&] { UndoNewest(); }),
              altered + "\r\n\r\nNo se ha cambiado nada en el catálogo");
    ExpectJournalledRefused(altered + " No se ha cambiado nada en el catálogo");
    EXPECT_EQ(Listed().front().state, UndoState::Possible);
}

struct OddValueColumn {
    const char* what;
    bool deleteFreed;
};

void PrintTo(const OddValueColumn& c, std::ostream* os) {
    *os << c.what;
}

class OddValueColumnTest : public UndoRunTest,
                           public testing::WithParamInterface<OddValueColumn> {};

// A column of the values' table whose name no statement may hold: the freed values' rows cannot
// be put back, so only a merge that deletes them cannot be undone; one that keeps them is undone
// whole. The Unica line, studied once, says so as the deletion is ticked.
TEST_P(OddValueColumnTest, OnlyAMergeThatDeletesTheValuesCannotBeUndone) {
    const bool deleted = GetParam().deleteFreed;
    ExecuteOnCatalogue(folder, L"ALTER TABLE Editoriales ADD COLUMN \"Nota breve\" TEXT");
    const CatalogueDump before = DumpCatalogue(folder);
    const AuxTableDescriptor& table = AuxTable(TableIndex::Editoriales);
    const MergeFacts facts = StudyMerge(catalogue, table, L"14", {L"133"}, false);
    const std::string line = Utf8FromWide(ChangesText(table, facts.counts, deleted ? 1 : 0));
    EXPECT_EQ(Contains(line, "esta unificación no se podrá deshacer"), deleted) << line;

    Merge(TableIndex::Editoriales, {L"133", L"14"}, L"14", deleted);
    const ListedMerge listed = Listed().front();
    EXPECT_EQ(listed.state, deleted ? UndoState::Untold : UndoState::Possible)
        << Utf8FromWide(UndoStateText(listed));
    if (!deleted) {
        UndoNewest();
        EXPECT_EQ(DumpCatalogue(folder), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Merges, OddValueColumnTest,
                         testing::Values(OddValueColumn{"values kept", false},
                                         OddValueColumn{"values deleted", true}));

// A key the engine gave again, or a value deleted since: nothing is pointed back to a value that
// is not the one the merge freed, nor to none, and the plan says why. Author 203 is merged into
// 17; its link in record 1, which also links 17, is removed as repeated.
struct ChangedSince {
    const char* what;
    bool deleteFreed;
    const wchar_t* since; // run after the merge; {link} is the removed link's key
    const char* left;     // the line that names what is left
    bool valueBack;       // 203 takes its rows back
};

void PrintTo(const ChangedSince& c, std::ostream* os) {
    *os << c.what;
}

class ChangedSinceTest : public UndoRunTest, public testing::WithParamInterface<ChangedSince> {};

TEST_P(ChangedSinceTest, NothingPointsBackToAnotherValue) {
    const ChangedSince& c = GetParam();
    const std::wstring link = QueryCatalogue(folder, L"SELECT IdFondoAutor FROM Fondos_Autores "
                                                     L"WHERE IdFondo = 1 AND IdAutor = 203")[0][0];
    const int records = Count(L"Fondos", L"IdAutor", L"203");
    const int links = Count(L"Fondos_Autores", L"IdAutor", L"203");
    ASSERT_GT(records + links, 1);
    Merge(TableIndex::Autores, {L"203", L"17"}, L"17", c.deleteFreed);
    std::wstring since = c.since;
    if (const std::size_t at = since.find(L"{link}"); at != std::wstring::npos) {
        since.replace(at, 6, link);
    }
    ExecuteOnCatalogue(folder, since);
    const CatalogueDump changed = DumpCatalogue(folder);

    const UndoOutcome undone = UndoNewest();
    const std::string told = Utf8FromWide(undone.doneText);
    EXPECT_TRUE(Contains(told, c.left)) << told;
    EXPECT_TRUE(Contains(Journal(), std::string("  Se deja como está: ") + c.left)) << Journal();
    EXPECT_EQ(Count(L"Fondos", L"IdAutor", L"203"), c.valueBack ? records : 0);
    EXPECT_EQ(Count(L"Fondos_Autores", L"IdAutor", L"203"), c.valueBack ? links - 1 : 0);
    // What was there since is as it was.
    const CatalogueDump after = DumpCatalogue(folder);
    EXPECT_EQ(after.at(L"Autores"), changed.at(L"Autores"));
    if (!c.valueBack) {
        EXPECT_EQ(after, changed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedSinceTest,
    testing::Values(ChangedSince{"a deleted value's key given to another", true,
                                 L"INSERT INTO Autores (IdAutor, a) VALUES (203, 'Autora nueva')",
                                 "en Autores, la fila IdAutor 203 es ahora «Autora nueva», no «",
                                 false},
                    ChangedSince{"a kept value's key holding another text", false,
                                 L"UPDATE Autores SET a = 'Autora nueva' WHERE IdAutor = 203",
                                 "en Autores, la fila IdAutor 203 es ahora «Autora nueva», no «",
                                 false},
                    ChangedSince{"a kept value deleted since", false,
                                 L"DELETE FROM Autores WHERE IdAutor = 203",
                                 "en Autores, la fila IdAutor 203 ya no existe", false},
                    ChangedSince{"a removed link's key given to another link", false,
                                 L"INSERT INTO Fondos_Autores (IdFondoAutor, IdFondo, IdAutor) "
                                 L"VALUES ({link}, 2, 88)",
                                 "en Fondos_Autores, la fila repetida IdFondoAutor ", true}));

// An undo the engine stops after it put a deleted value back completes when run again: the
// value put back is known as the one freed, even where its text is longer than the gathered
// list keeps.
TEST_F(UndoRunTest, UndoCutShortCompletesWhenRunAgain) {
    ExecuteOnCatalogue(folder, L"UPDATE Autores SET a = a || ' ' || replace(hex(zeroblob(150)), "
                               L"'00', 'xy') WHERE IdAutor = 203");
    const CatalogueDump before = DumpCatalogue(folder);
    // Gathered as the list gathers them, the texts cut.
    MergeRequest request = Request(TableIndex::Autores, {L"203", L"17"}, L"17", true);
    for (CommonValuesList::Entry& value : request.gathered) {
        value.Valor = CutText(value.Valor, CommonValuesList::longestValue);
    }
    ASSERT_EQ(request.gathered[0].Valor.size(), CommonValuesList::longestValue);
    Merge(request);
    ExecuteOnCatalogue(folder, L"CREATE TRIGGER alto BEFORE UPDATE ON Fondos WHEN new.IdAutor = "
                               L"203 BEGIN SELECT RAISE(ABORT, 'Fondos bloqueado'); END");
    const std::string error = ErrorOf([&] { UndoNewest(); });
    EXPECT_TRUE(Contains(error, "Fondos bloqueado")) << error;
    ASSERT_EQ(Count(L"Autores", L"IdAutor", L"203"), 1);
    ExecuteOnCatalogue(folder, L"DROP TRIGGER alto");
    const UndoOutcome undone = UndoNewest();
    EXPECT_TRUE(undone.plan.left.empty()) << Utf8FromWide(undone.doneText);
    EXPECT_EQ(DumpCatalogue(folder), before);
}

class UntoldLinksTest : public UndoRunTest {
protected:
    void SetUp() override { Open(L"untold-links.mdb"); }
};

// Links with no key of their own and no record told: the Unica line says the merge cannot be
// undone, the merge runs, its record says so, and the undo is refused.
TEST_F(UntoldLinksTest, MergeRunsButCannotBeUndone) {
    const std::vector<std::wstring> freed{L"2"};
    const AuxTableDescriptor& table = AuxTable(TableIndex::Descriptores);
    const MergeFacts facts = StudyMerge(catalogue, table, L"1", freed, true);
    EXPECT_FALSE(facts.counts.rowsTold);
    const std::string line = Utf8FromWide(ChangesText(table, facts.counts, 1));
    EXPECT_TRUE(Contains(line, "esta unificación no se podrá deshacer")) << line;

    Merge(TableIndex::Descriptores, {L"1", L"2"}, L"1", true);
    const ListedMerge listed = Listed().front();
    EXPECT_EQ(listed.state, UndoState::Untold);
    EXPECT_TRUE(Contains(Utf8FromWide(UndoStateText(listed)), "Fondos_Descriptores"));
    const std::string merged = FileBytes(CatalogueFile());
    EXPECT_TRUE(Contains(ErrorOf([&] { UndoNewest(); }), "No se puede deshacer"));
    EXPECT_EQ(FileBytes(CatalogueFile()), merged);
}

} // namespace
