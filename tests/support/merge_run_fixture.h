#pragma once

// A merge run without the window, on a fresh copy of a test catalogue opened through the SQLite
// driver, with what the tests read of it: the catalogue's bytes and rows, the copies folder and
// the journal.
#include "base/text.h"
#include "catalogue/aux_tables.h"
#include "catalogue/copy_names.h"
#include "catalogue/open_catalogue.h"
#include "tests/support/catalogue_dump.h"
#include "tests/support/catalogue_files.h"
#include "unification/merge_run.h"
#include "unification/statements.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

class MergeRunTest : public testing::Test {
protected:
    void SetUp() override { Open(L"demo.mdb"); }
    void Open(const std::wstring& catalogueTemplate) {
        folder = FolderWithCatalogue(catalogueTemplate);
        OpenCatalogue(catalogue, {folder, std::wstring(TestDriver)});
    }

    // The request of a merge of keys into the survivor, each value's text as the catalogue has it.
    MergeRequest Request(int table, const std::vector<std::wstring>& keys,
                         const std::wstring& survivor, bool deleteFreed) {
        MergeRequest request{table, {}, survivor, deleteFreed};
        const AuxTableDescriptor& aux = AuxTable(table);
        for (const std::wstring& key : keys) {
            const auto rows =
                IsIntegerKey(key)
                    ? QueryCatalogue(folder, L"SELECT " + std::wstring(aux.ValueColumn) +
                                                 L" FROM " + std::wstring(aux.TableName) +
                                                 L" WHERE " + std::wstring(aux.KeyColumn) + L" = " +
                                                 key)
                    : std::vector<std::vector<std::wstring>>{};
            request.gathered.push_back({key, rows.empty() ? L"" : rows[0][0], 1});
        }
        return request;
    }
    MergeOutcome Merge(const MergeRequest& request, const FileCalls& files = SystemFileCalls()) {
        return RunMerge(catalogue, request, PlanMerge(request), run, progress, files);
    }
    MergeOutcome Merge(int table, const std::vector<std::wstring>& keys,
                       const std::wstring& survivor, bool deleteFreed,
                       const FileCalls& files = SystemFileCalls()) {
        return Merge(Request(table, keys, survivor, deleteFreed), files);
    }
    MergeOutcome MergePublishers(const FileCalls& files = SystemFileCalls()) {
        return Merge(TableIndex::Editoriales, {L"133", L"14"}, L"14", true, files);
    }
    // A refusal before any statement: the catalogue byte for byte, no copy and no part of one.
    void ExpectNothingChanged(const std::string& before) {
        EXPECT_EQ(FileBytes(CatalogueFile()), before);
        EXPECT_TRUE(run.copy.empty());
        for (const std::wstring& name : FilesInCopies()) {
            EXPECT_FALSE(IsCopyName(name) || IsPartialCopyName(name)) << Utf8FromWide(name);
        }
    }

    // Rows of one table whose column holds the value.
    int Count(const std::wstring& table, const std::wstring& column, const std::wstring& value) {
        return CountRows(folder, table, column, value);
    }
    std::wstring CatalogueFile() const { return folder + L"\\varno.mdb"; }
    std::wstring Copies() const { return folder + L"\\Copias del asistente"; }
    std::string Journal() const { return FileBytes(Copies() + L"\\unificaciones.txt"); }
    // The names of the files in the copies folder, sorted.
    std::vector<std::wstring> FilesInCopies() const { return FilesIn(Copies()); }
    // A file of the given name and text in the copies folder; its path.
    std::wstring PutInCopies(const std::wstring& name, const std::string& text) {
        CreateDirectoryW(Copies().c_str(), nullptr);
        const std::wstring path = Copies() + L"\\" + name;
        const FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        EXPECT_TRUE(
            WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr));
        return path;
    }

    std::wstring folder;
    Catalogue catalogue;
    RunState run;
    NoProgress progress;
};
