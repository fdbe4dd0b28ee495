#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The entry of one merge in the journal "unificaciones.txt", in lines that end in CR LF: what
// was merged, the copy that precedes it, that it began, and how it ended. An entry that says it
// began and never how it ended is a run that was cut short.

struct JournalValue {
    std::wstring key;
    std::wstring text;
    std::optional<std::uint64_t> uses; // not known when the count read failed
};

// An old copy that the keeping of copies could not remove, and why.
struct JournalStayed {
    std::wstring path;
    std::wstring why;
};

struct JournalMerge {
    std::wstring time; // local date and time
    std::wstring table;
    JournalValue survivor;
    std::vector<JournalValue> freed;
    bool deleteFreed = false;
    std::wstring copy;                 // empty while no copy precedes it
    std::vector<JournalStayed> stayed; // when the copy was made for this merge
};

// The local date and time, as an entry's head gives it.
std::wstring LocalTimeText();

// The merge up to the copy that precedes it, and the old copies that stayed when it was made.
std::wstring JournalHead(const JournalMerge& merge);
std::wstring JournalBegun(std::size_t statements);
// A row that step removes from the table, as the step's statement names it.
std::wstring JournalRemoved(std::size_t step, const std::wstring& table, const std::wstring& row);
std::wstring JournalComplete();
std::wstring JournalHalfDone(int inForce, std::size_t statements, const std::string& message);
std::wstring JournalRefused(const std::wstring& why);
