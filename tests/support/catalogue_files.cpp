// The tests' catalogue files: a fresh folder for each test, a copy of a catalogue built before
// the run, and a file's bytes and presence.
#include "tests/support/catalogue_files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

std::wstring Wide(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    const HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring path = folder + L"\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(find, &entry));
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

// A passed test's folder goes when it ends: a run's copies of the large catalogues would
// otherwise fill the disk. A failed test's stays, to be looked at.
class RemoveFolderOfAPassedTest : public testing::EmptyTestEventListener {
public:
    void Hold(std::wstring folder) { folder_ = std::move(folder); }

    void OnTestEnd(const testing::TestInfo& test) override {
        if (!folder_.empty() && test.result()->Passed()) {
            RemoveTree(folder_);
        }
        folder_.clear();
    }

private:
    std::wstring folder_;
};

RemoveFolderOfAPassedTest& FolderRemover() {
    static RemoveFolderOfAPassedTest* const remover = [] {
        auto* listener = new RemoveFolderOfAPassedTest;
        testing::UnitTest::GetInstance()->listeners().Append(listener); // gtest owns it
        return listener;
    }();
    return *remover;
}

} // namespace

std::wstring FreshFolder() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    const std::wstring folder = Wide(TEST_WORK_DIR) + L"\\" + Wide(name);
    RemoveTree(folder);
    CreateDirectoryW(Wide(TEST_WORK_DIR).c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
    FolderRemover().Hold(folder);
    return folder;
}

std::wstring TemplatePath(const std::wstring& name) {
    return Wide(TEST_CATALOGUES_DIR) + L"\\" + name;
}

std::wstring FolderWithCatalogue(const std::wstring& templateName) {
    const std::wstring folder = FreshFolder();
    const std::wstring source = TemplatePath(templateName);
    EXPECT_TRUE(CopyFileW(source.c_str(), (folder + L"\\varno.mdb").c_str(), FALSE))
        << "cannot copy the template " << testing::PrintToString(source) << ": error "
        << GetLastError();
    if (const std::wstring journal = source + L"-journal"; FileExists(journal)) {
        EXPECT_TRUE(CopyFileW(journal.c_str(), (folder + L"\\varno.mdb-journal").c_str(), FALSE));
    }
    return folder;
}

std::string FileBytes(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::vector<std::wstring> FilesIn(const std::wstring& folder, const std::wstring& pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    const HANDLE find = FindFirstFileW((folder + L"\\" + pattern).c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                names.emplace_back(entry.cFileName);
            }
        } while (FindNextFileW(find, &entry));
        FindClose(find);
    }
    std::ranges::sort(names);
    return names;
}
