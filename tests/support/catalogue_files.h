#pragma once

#include "catalogue/files.h"

#include <string>
#include <vector>

// Catalogue files for tests, copied from the templates that tests/catalogue/make_catalogues.sh
// builds, into a folder of the running test's own (so that tests may run side by side).

// A new, empty folder for the running test; its Windows path, without a trailing backslash.
std::wstring FreshFolder();

// A new folder holding a copy of the template as varno.mdb, and of its rollback journal (the
// template's name and "-journal") as varno.mdb-journal where there is one; its Windows path.
std::wstring FolderWithCatalogue(const std::wstring& templateName);

// The Windows path of a file that tests/catalogue/make_catalogues.sh built.
std::wstring TemplatePath(const std::wstring& name);

// The names of the files (not folders) of a folder that match a pattern ("*", "varno 2*.mdb"),
// sorted.
std::vector<std::wstring> FilesIn(const std::wstring& folder, const std::wstring& pattern = L"*");

// The whole content of a file, to show that nothing changed it.
std::string FileBytes(const std::wstring& path);

// The ODBC driver of the host's SQLite, reached through Wine: the catalogue driver in tests.
inline constexpr wchar_t TestDriver[] = L"SQLite3";
