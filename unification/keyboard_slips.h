#pragma once

// Slips of the keyboard: a rare word of a table that is one edit (a letter added, dropped,
// changed, or two letters swapped) from one other word of it, read as that word. Found through
// keys of one-letter deletions of the table's distinct words, never by comparing words two by
// two. Guards, each measured on the labelled values: words of at least minSlipLength letters; the
// same first letter; not a change at the end, which is one of gender or number (Mario / María,
// Luis / Luisa); not two ordinary words (Planetas / Plantas); the slip in two rows at most and
// its correction in as many or more, so that two names that are both common stay apart; and one
// correction only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t minSlipLength = 4;
// Longer words are no words but runs of letters: their deletions would cost the square of their
// length.
inline constexpr std::size_t maxSlipLength = 32;

class KeyboardSlips {
public:
    explicit KeyboardSlips(std::size_t rows);
    // A significant word of a row, rows in any order.
    void Add(std::string_view word, std::uint32_t row);

    struct Correction {
        std::uint32_t row;
        std::string_view slip, word;
    };
    // The rows that hold a slip, with the slip and the word it stands for; each row's
    // corrections are read one at a time.
    std::vector<Correction> Corrections() const;

private:
    struct Entry {
        std::uint32_t offset, length, count;
        std::uint32_t rows[2];
    };
    std::string_view Text(const Entry& entry) const;
    std::size_t Find(std::uint64_t hash) const;
    void Grow();
    // The entries a pair of which share a one-letter deletion (or one is the other's deletion).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Candidates() const;
    bool Fits(const Entry& slip, const Entry& word) const;

    std::string pool_;
    std::vector<Entry> entries_;
    std::vector<std::uint64_t> hashes_; // by slot, 0 for none
    std::vector<std::uint32_t> slots_;  // the entry of each slot
};
