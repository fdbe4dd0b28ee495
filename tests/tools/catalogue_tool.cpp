// Drives one catalogue connection from standard input, so that shell scripts can put another
// program (the host's sqlite3 shell) beside it:
//   catalogue_tool FOLDER DRIVER      then lines:  list N | run STATEMENT | journal N | quit
// Each command answers one line: "rows COUNT", "ok", or "error MESSAGE"; "journal N" appends a line
// of N letters to the journal beside the catalogue and answers "ok" or "refused SYSTEM_ERROR".
#include "base/exception.h"
#include "base/text.h"
#include "catalogue/aux_tables.h"
#include "catalogue/catalogue.h"
#include "catalogue/catalogue_copy.h"
#include "catalogue/journal_file.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void Answer(const std::string& line) {
    std::cout << line << std::endl;
}

void Command(Catalogue& catalogue, const std::string& line) {
    if (line.starts_with("list ")) {
        catalogue.RunListing(AuxTable(std::stoi(line.substr(5))).ListStatement);
        Answer("rows " + std::to_string(catalogue.ListedRows().RowCount()));
    } else if (line.starts_with("run ")) {
        catalogue.RunStatement(WideFromUtf8(line.substr(4)));
        Answer("ok");
    } else if (line.starts_with("journal ")) {
        try {
            AppendToJournal(JournalPath(CopiesFolder(catalogue.File())),
                            std::wstring(std::stoul(line.substr(8)), L'x') + L"\r\n");
            Answer("ok");
        } catch (const EFileBesideCatalogue& e) {
            Answer("refused " + std::to_string(e.SystemError()));
        }
    } else {
        Answer("error unknown command");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: catalogue_tool FOLDER DRIVER\n";
        return 2;
    }
    Catalogue catalogue;
    try {
        catalogue.Open(WideFromUtf8(argv[1]), {}, WideFromUtf8(argv[2]));
        Answer("open");
    } catch (const Exception& e) {
        Answer("error " + e.Message());
    }
    for (std::string line; std::getline(std::cin, line) && line != "quit";) {
        try {
            Command(catalogue, line);
        } catch (const Exception& e) {
            Answer("error " + e.Message());
        }
    }
    return 0;
}
