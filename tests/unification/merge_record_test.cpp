// The record of merges read back from its file: what was written comes back the same whatever
// its texts hold, a line a kill cut short is not taken, and a line that is no record is refused.
#include "base/exception.h"
#include "base/text.h"
#include "tests/support/catalogue_files.h"
#include "unification/merge_record.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

namespace {

MergeRecord Sample(const std::wstring& text) {
    RecordedTable links{L"Fondos_Autores", L"IdAutor", L"IdFondoAutor", {}, L"IdFondo", {}, {}};
    links.repointed = {{L"7", L"12", L"3"}, {L"8", L"12", L""}};
    links.removedColumns = {L"IdFondoAutor", L"IdFondo", L"IdAutor", L"Nota"};
    links.removed = {{L"9", L"3", L"12", std::nullopt}, {L"10", L"4", L"12", text}};
    return {NewRecordId(),
            L"2027-01-02 05:30:00",
            0,
            {L"11", text, {L"11", text}},
            {{L"12", L"García Márquez, G.", {L"12", std::nullopt}}},
            {L"IdAutor", L"Autor"},
            true,
            {links},
            text};
}

void AppendBytes(const std::wstring& path, const std::string& bytes) {
    const HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

class RecordRoundTripTest : public testing::TestWithParam<std::wstring> {};

TEST_P(RecordRoundTripTest, ReadsBackWhatWasWrittenEachOnALineOfItsOwn) {
    const std::wstring path = RecordsPath(FreshFolder());
    const MergeRecord merge = Sample(GetParam());
    RecordFile record;
    record.AppendMerge(path, merge);
    record.AppendUndoBegun(path, {L"u1", merge.id, {L"12"}, false});
    record.AppendUndoComplete(path, L"u1");

    const MergeRecords back = ReadMergeRecords(path);
    ASSERT_EQ(back.merges.size(), 1u);
    EXPECT_EQ(back.merges[0], merge);
    ASSERT_EQ(back.undos.size(), 1u);
    EXPECT_EQ(back.undos[0].merge, merge.id);
    EXPECT_EQ(back.undos[0].freed, std::vector<std::wstring>{L"12"});
    EXPECT_TRUE(back.undos[0].complete);
    const std::string bytes = FileBytes(path);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3);
    EXPECT_EQ(bytes.front(), '{') << "no byte-order mark";
}

INSTANTIATE_TEST_SUITE_P(Texts, RecordRoundTripTest,
                         testing::Values(L"", L"García Márquez, Gabriel", L"comillas \" y \\ barra",
                                         L"línea\r\nnueva\ty\x01control", L"📚 \u05d0 \u0301",
                                         L"\"}],{\"", std::wstring(1, L'\0')));

TEST(MergeRecordTest, ALastLineCutShortIsNotTaken) {
    const std::wstring path = RecordsPath(FreshFolder());
    RecordFile().AppendMerge(path, Sample(L"a"));
    AppendBytes(path, "{\"kind\":\"merge\",\"id\":\"cut");
    EXPECT_EQ(ReadMergeRecords(path).merges.size(), 1u);
}

// A line cut short by a kill is cut off before the next is written: it costs that line alone,
// never the records written after it.
TEST(MergeRecordTest, ARecordAfterALineCutShortIsReadBack) {
    const std::wstring path = RecordsPath(FreshFolder());
    RecordFile().AppendMerge(path, Sample(L"a"));
    const std::string whole = FileBytes(path);
    AppendBytes(path, "{\"kind\":\"merge\",\"id\":\"cut" + std::string(10000, 'x'));
    const MergeRecord after = Sample(L"b");
    RecordFile().AppendMerge(path, after);
    const MergeRecords back = ReadMergeRecords(path);
    ASSERT_EQ(back.merges.size(), 2u);
    EXPECT_EQ(back.merges[1], after);
    EXPECT_TRUE(FileBytes(path).starts_with(whole));
}

TEST(MergeRecordTest, NoFileIsNoRecord) {
    EXPECT_TRUE(ReadMergeRecords(RecordsPath(FreshFolder())).merges.empty());
}

// A folder where the file should be: the refusal names the file and the system's cause.
TEST(MergeRecordTest, AFileThatCannotBeOpenedSaysWhy) {
    const std::wstring path = RecordsPath(FreshFolder());
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    try {
        ReadMergeRecords(path);
        ADD_FAILURE() << "read";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "No se puede leer el registro de unificaciones " +
                                   Utf8FromWide(path) + ": acceso denegado: el archivo o la " +
                                   "carpeta es de solo lectura, o no tiene permiso para cambiarlo");
    }
}

// Each line stands between two good records, so that only it can be refused.
TEST(MergeRecordTest, ALineThatIsNoRecordIsRefusedByItsNumber) {
    for (const char* line :
         {"", "{", "[1 2]", "{\"kind\":\"merge\"}", "{\"kind\":\"undone\",\"id\":7}",
          "{\"kind\":\"undo\",\"id\":\"u\",\"merge\":\"m\",\"freed\":\"12\"}"}) {
        const std::wstring path = RecordsPath(FreshFolder());
        RecordFile().AppendMerge(path, Sample(L"a"));
        AppendBytes(path, std::string(line) + "\r\n");
        RecordFile().AppendMerge(path, Sample(L"b"));
        try {
            ReadMergeRecords(path);
            ADD_FAILURE() << line;
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find("(línea 2)"), std::string::npos) << e.Message();
        }
    }
}

} // namespace
