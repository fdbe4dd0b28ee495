#pragma once

// The catalogue that merges of authors must leave, worked out from a dump of it before them, to
// match against a dump after them.
#include "tests/support/catalogue_dump.h"
#include "unification/merge_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using Pairs = std::multiset<std::pair<std::wstring, std::wstring>>;

// The catalogue that the requests' merges leave, from the dump before them: each freed key
// re-pointed to its survivor, and deleted where its request deletes; the links of Fondos_Autores
// apart, as (record, author) pairs, a record linked to its survivor once.
struct Expected {
    CatalogueDump dump;
    Pairs links;
};

// The links of Fondos_Autores as (record, author) pairs, taken out of the dump: what remains is
// compared table by table, the links as pairs.
inline Pairs TakeLinkPairs(CatalogueDump& dump) {
    Pairs links;
    for (const auto& row : dump.at(L"Fondos_Autores").rows) {
        links.emplace(row[1], row[2]);
    }
    dump.erase(L"Fondos_Autores");
    return links;
}

inline Expected AfterMerges(CatalogueDump dump, const std::vector<MergeRequest>& requests) {
    std::map<std::wstring, std::wstring> into;
    std::set<std::wstring> deleted;
    for (const MergeRequest& request : requests) {
        for (const auto& value : request.gathered) {
            if (value.Id != request.survivorKey) {
                into[value.Id] = request.survivorKey;
                if (request.deleteFreed) {
                    deleted.insert(value.Id);
                }
            }
        }
    }
    const auto mapped = [&](const std::wstring& key) {
        const auto found = into.find(key);
        return found == into.end() ? key : found->second;
    };
    TableDump& records = dump.at(L"Fondos");
    const auto column = std::ranges::find(records.columns, L"IdAutor") - records.columns.begin();
    for (auto& row : records.rows) {
        row[column] = mapped(row[column]);
    }
    std::erase_if(dump.at(L"Autores").rows,
                  [&](const auto& row) { return deleted.contains(row[0]); });
    // Rows that come to repeat a record's link once re-pointed leave one row; others stay as they
    // were, repeated or not.
    std::map<std::pair<std::wstring, std::wstring>, std::pair<int, bool>> rows;
    for (const auto& [record, author] : TakeLinkPairs(dump)) {
        auto& [count, repointed] = rows[{record, mapped(author)}];
        ++count;
        repointed = repointed || into.contains(author);
    }
    Pairs links;
    for (const auto& [pair, seen] : rows) {
        for (int i = 0; i < (seen.second ? 1 : seen.first); ++i) {
            links.insert(pair);
        }
    }
    return {dump, links};
}

inline void ExpectCatalogue(const std::wstring& folder, const Expected& expected) {
    CatalogueDump after = DumpCatalogue(folder);
    EXPECT_EQ(TakeLinkPairs(after), expected.links);
    EXPECT_EQ(after, expected.dump);
}
