#pragma once

// The rule by which values are likely the same: each value is read into keys, and values meet
// where their keys are equal (see duplicate_groups.h for how they are put together).
//
// - Words: the folded words of the value, as a set in any order, without the particles de, del,
//   la, las, los, el (and y, e, i between two words), without the publishers' own words
//   ("Editorial", "Ediciones", "Ed.") and trailing legal forms ("S.A.", "S.L.") in publishers,
//   with the usual catalogue abbreviations ("Lit.", "Ayto.") written out and, in subjects,
//   plurals as singulars. A value of single letters only is one word ("A.M.P.A." is "ampa").
//   Equal word sets are one form.
// - Names: a name with initials among its given names ("García Márquez, G.") asks for the one
//   form whose surnames are the same and whose given names begin with those initials, one by one;
//   a name with one surname ("Machado, Antonio") asks for the one form with that first surname, a
//   second one and the same given names. Where two forms answer ("García, J." with "García,
//   Juan" and "García, José"), the asking value joins neither.
#include "catalogue/aux_tables.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ValueKeys {
    bool blank = true;       // no letter or digit: the value takes part in no group
    std::uint64_t words = 0; // its form
    // The key under which the value looks for the one form it abbreviates; 0 for none.
    std::uint64_t ask = 0;
    bool askChecksGiven = false; // the answers' given names are to be compared one by one
    // The keys under which other values may find this one; 0 for none.
    std::uint64_t offers[2] = {0, 0};
};

// Reads values one after another; holds the buffers, so that reading costs no allocation.
class ValueReader {
public:
    explicit ValueReader(ValueKind kind) : kind_(kind) {}
    // The value's keys; its folded text (all its letters and digits) is appended to folded.
    ValueKeys Read(std::wstring_view value, std::string* folded = nullptr);
    // After reading a name that asks with initials and, into full, a name that offers the same
    // key in slot: whether each given name of the asking one is the other's at the same place, or
    // its initial.
    bool GivenNamesFit(const ValueReader& full, int slot) const;

private:
    struct Word {
        std::string_view text;
        bool abbreviated; // a full stop followed it
        bool tail;        // after the first comma
        std::uint64_t hash;
    };

    void ReadWords(std::wstring_view value, std::string* folded);
    void Normalise();
    void DropPublisherWords();
    void JoinSingleLetters();
    void ReadName(ValueKeys& keys);
    std::string_view Given(int slot, std::size_t index) const;

    ValueKind kind_;
    std::string text_; // the words read, one after another
    std::vector<Word> raw_;
    std::vector<Word> words_; // the significant words
    std::string joined_;
    std::vector<std::uint64_t> hashes_;
    // The layout of the last name read: its given names are the words [givenBegin, givenEnd)
    // (for a name without comma and without initials, the first one or two words: by slot).
    std::size_t givenBegin_ = 0, givenEnd_ = 0;
    bool byComma_ = false;
};
