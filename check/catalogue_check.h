#pragma once

#include <string>
#include <vector>

// One auxiliary table as the check listed it.
struct TableCheck {
    std::wstring name;
    int values = 0;
    std::string error; // the failure's message (UTF-8); empty when the listing succeeded
};

// What the check found: which catalogue, through which driver, and each table's listing.
struct CatalogueCheck {
    std::wstring folder; // DataPath; empty when the settings have none
    std::wstring driver;
    std::string openError;
    std::vector<TableCheck> tables;
    bool Passed() const;
};

// Opens the catalogue as the wizard does (the same settings, driver and password) but read-only,
// and lists each of the six auxiliary tables with the wizard's own listing. Sends no statement
// that writes.
CatalogueCheck CheckCatalogue();

// The check in Spanish, as its one box shows it.
std::wstring CheckReport(const CatalogueCheck& check);
