#pragma once

#include "catalogue/aux_tables.h"
#include "catalogue/data_set.h"
#include "unification/likeness_hashes.h"
#include "unification/type_to_find.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

// Likely duplicates among the values of a listing, by the rule of likeness_hashes.h: groups of two
// rows or more, numbered in the order of their first rows, each with its rows in listing order.
// Built by sorting hashes, never by comparing values two by two, so that a million values group
// in about the time their listing takes.
class DuplicateGroups {
public:
    void Clear();
    // Groups the texts of one column; their folded texts go to folded, when given, in the same
    // pass. The rows are read by as many workers side by side (0: as many as the listing's
    // length and the machine's processors are worth); the groups are the same however many.
    void Build(const DataSet& data, int column, ValueKind kind, FoldedTexts* folded = nullptr,
               unsigned workers = 0);

    int RowCount() const { return static_cast<int>(groupOfRow_.size()); }
    // The groups were built from as many rows as these: groups of other rows fit none of them.
    bool Covers(const DataSet& rows) const { return RowCount() == rows.RowCount(); }
    int GroupCount() const { return static_cast<int>(starts_.size()) - 1; }
    // -1 for a row in no group.
    int GroupOf(int row) const;
    std::span<const std::uint32_t> Members(int group) const;
    // The first row after row, wrapping, in a group other than row's; backwards, the first row of
    // the nearest such group before row, the row a move forward to row would start from, so that
    // forward and then backwards returns to the same row. -1 when there is none.
    int NextOtherGroup(int row, bool backwards) const;

    std::size_t MemoryUsed() const;

private:
    friend class GroupsAsListed;
    static constexpr std::uint32_t none = 0xFFFFFFFF;
    int RunStart(int row, int stop) const;
    // The groups of two rows or more, from each row's form (none for a blank value) and each
    // form's group, named by one of its forms.
    void Number(const std::vector<std::uint32_t>& formOf,
                const std::vector<std::uint32_t>& groupOfForm);

    std::vector<std::uint32_t> groupOfRow_;
    std::vector<std::uint32_t> members_;
    std::vector<std::uint32_t> starts_{0};
};

// The groups of a listing read as its rows come: each stretch of rows is copied as it is listed
// and read on a thread of its own while the listing goes on, so that once it ends only its last
// rows and the joining of the forms are left. The groups and folded texts are those Build gives.
class GroupsAsListed {
public:
    // The texts of one column; their folded texts go to folded, when given. Rows are read in
    // stretches of at least stretchRows.
    GroupsAsListed(int column, ValueKind kind, FoldedTexts* folded = nullptr,
                   int stretchRows = 1024);
    ~GroupsAsListed();
    GroupsAsListed(const GroupsAsListed&) = delete;
    GroupsAsListed& operator=(const GroupsAsListed&) = delete;

    // The rows listed so far, on the thread that lists them. Fewer rows than before (the listing
    // begun again) leave the whole listing to be read at the end.
    void Listed(const DataSet& data);
    // The listing is whole: its last rows are read and its groups found beside it, on the reading
    // thread (here, when the listing was too short to need one). data stays as it is until Take.
    void Finish(const DataSet& data);
    // The groups found, the folded texts given, once both are ready; once, after Finish. Throws
    // what the reading threw.
    void Take(DuplicateGroups& groups);

private:
    // What has been read so far, kept in row order; defined with the reading.
    struct Progress;

    struct Stretch {
        int first = 0;
        std::wstring text;
        std::vector<std::uint32_t> ends; // where each row's text ends in text
    };
    // Stretches waiting before the reading thread is woken: each wake costs the listing's thread
    // a call to the system (under Wine, a round trip to its server).
    static constexpr std::size_t wakeAfter = 4;
    void ReadArriving();
    void Settle(const DataSet& data);

    int column_;
    ValueKind kind_;
    FoldedTexts* folded_;
    int stretchRows_;
    int copied_ = 0;
    bool begunAgain_ = false;
    std::unique_ptr<Progress> progress_;
    DuplicateGroups found_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Stretch> waiting_;
    std::vector<Stretch> spare_; // read, their room kept for the next
    bool ended_ = false;
    const DataSet* whole_ = nullptr; // the listing whole, once Finish is told
    std::exception_ptr failure_;
    std::thread reader_;
};
