// Slips of the keyboard: the table's distinct words counted, keys of their one-letter deletions
// sorted, and the pairs that share a key checked to be one edit apart and guarded.
#include "unification/keyboard_slips.h"

#include "unification/word_hash.h"
#include "unification/word_lists.h"

#include <algorithm>
#include <utility>

namespace {

// A common deletion key (of short or much repeated letters) is shared by more words than any slip
// needs: such a key is passed over.
constexpr std::size_t mostWordsUnderAKey = 16;
// A slip stands in as many rows at most; more, and it is a word of the table.
constexpr std::uint32_t mostSlipRows = 2;

bool IsAsciiWord(std::string_view word) {
    return std::ranges::all_of(word, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One letter added, dropped or changed, or two neighbours swapped.
bool OneEditApart(std::string_view a, std::string_view b) {
    if (a.size() < b.size()) {
        std::swap(a, b);
    }
    if (a.size() - b.size() > 1 || a == b) {
        return false;
    }
    std::size_t i = 0;
    while (i < b.size() && a[i] == b[i]) {
        ++i;
    }
    if (a.size() != b.size()) {
        return a.substr(i + 1) == b.substr(i);
    }
    if (a.substr(i + 1) == b.substr(i + 1)) {
        return true;
    }
    return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
           a.substr(i + 2) == b.substr(i + 2);
}

// The words differ in their last letter alone, or one is the other with a letter more at the end:
// gender or number (Mario / María, Luis / Luisa, Planeta / Planetas).
bool ChangesTheEnd(std::string_view a, std::string_view b) {
    if (a.size() < b.size()) {
        std::swap(a, b);
    }
    if (a.size() != b.size()) {
        return a.starts_with(b);
    }
    return a.substr(0, a.size() - 1) == b.substr(0, b.size() - 1);
}

// The same first letter, or a silent h written before a word that begins without it.
bool SameStart(std::string_view a, std::string_view b) {
    return a[0] == b[0] || (a[0] == 'h' && a.substr(1) == b) || (b[0] == 'h' && b.substr(1) == a);
}

bool IsOrdinary(std::string_view word) {
    return OneOf(word, ordinaryWords) || OneOf(Singular(word), ordinaryWords);
}

struct Key {
    std::uint64_t hash;
    std::uint32_t entry;
    auto operator<=>(const Key&) const = default;
};

constexpr std::uint64_t deletionSeed = 0x44656C65;

} // namespace

KeyboardSlips::KeyboardSlips(std::size_t rows) {
    std::size_t slots = 64;
    while (slots < rows / 4) {
        slots *= 2;
    }
    hashes_.assign(slots, 0);
    slots_.assign(slots, 0);
}

std::string_view KeyboardSlips::Text(const Entry& entry) const {
    return std::string_view(pool_).substr(entry.offset, entry.length);
}

std::size_t KeyboardSlips::Find(std::uint64_t hash) const {
    const std::size_t mask = hashes_.size() - 1;
    std::size_t at = hash & mask;
    while (hashes_[at] != 0 && hashes_[at] != hash) {
        at = (at + 1) & mask;
    }
    return at;
}

void KeyboardSlips::Grow() {
    std::vector<std::uint64_t> hashes(hashes_.size() * 2, 0);
    std::vector<std::uint32_t> slots(hashes.size(), 0);
    hashes_.swap(hashes);
    slots_.swap(slots);
    for (std::size_t slot = 0; slot < hashes.size(); ++slot) {
        if (hashes[slot] != 0) {
            const std::size_t at = Find(hashes[slot]);
            hashes_[at] = hashes[slot];
            slots_[at] = slots[slot];
        }
    }
}

void KeyboardSlips::Add(std::string_view word, std::uint32_t row) {
    if (word.size() < minSlipLength || word.size() > maxSlipLength || IsDigit(word[0]) ||
        !IsAsciiWord(word)) {
        return;
    }
    const std::uint64_t hash = HashWord(word) | 1;
    const std::size_t at = Find(hash);
    if (hashes_[at] == 0) {
        hashes_[at] = hash;
        slots_[at] = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back({static_cast<std::uint32_t>(pool_.size()),
                            static_cast<std::uint32_t>(word.size()),
                            1,
                            {row, row}});
        pool_.append(word);
        if (2 * entries_.size() > hashes_.size()) {
            Grow();
        }
        return;
    }
    Entry& entry = entries_[slots_[at]];
    if (entry.rows[0] == row || entry.rows[1] == row) {
        return;
    }
    if (++entry.count == 2) {
        entry.rows[1] = row;
    }
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> KeyboardSlips::Candidates() const {
    std::vector<Key> keys;
    std::string deleted;
    for (std::uint32_t e = 0; e < entries_.size(); ++e) {
        const std::string_view word = Text(entries_[e]);
        keys.push_back({Combine(deletionSeed, HashWord(word)), e});
        for (std::size_t i = 0; i < word.size(); ++i) {
            deleted.assign(word.substr(0, i));
            deleted.append(word.substr(i + 1));
            keys.push_back({Combine(deletionSeed, HashWord(deleted)), e});
        }
    }
    std::ranges::sort(keys);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    for (std::size_t i = 0; i < keys.size();) {
        std::size_t end = i + 1;
        while (end < keys.size() && keys[end].hash == keys[i].hash) {
            ++end;
        }
        if (end - i <= mostWordsUnderAKey) {
            for (std::size_t a = i; a < end; ++a) {
                for (std::size_t b = a + 1; b < end; ++b) {
                    if (keys[a].entry != keys[b].entry) {
                        pairs.emplace_back(keys[a].entry, keys[b].entry);
                    }
                }
            }
        }
        i = end;
    }
    std::ranges::sort(pairs);
    // std::unique, not its ranges form, which clang cannot take apart with GCC 12's library.
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

bool KeyboardSlips::Fits(const Entry& slip, const Entry& word) const {
    const std::string_view a = Text(slip), b = Text(word);
    return slip.count <= mostSlipRows && OneEditApart(a, b) && SameStart(a, b) &&
           !ChangesTheEnd(a, b) && !(IsOrdinary(a) && IsOrdinary(b));
}

std::vector<KeyboardSlips::Correction> KeyboardSlips::Corrections() const {
    constexpr std::uint32_t none = 0xFFFFFFFF, ambiguous = 0xFFFFFFFE;
    std::vector<std::uint32_t> correction(entries_.size(), none);
    for (auto [a, b] : Candidates()) {
        // The rarer word is the slip; of two as rare, the later in the alphabet.
        const Entry &first = entries_[a], &second = entries_[b];
        const bool firstSlips =
            first.count != second.count ? first.count < second.count : Text(first) > Text(second);
        if (!firstSlips) {
            std::swap(a, b);
        }
        if (!Fits(entries_[a], entries_[b])) {
            continue;
        }
        std::uint32_t& found = correction[a];
        found = found == none || found == b ? b : ambiguous;
    }
    std::vector<Correction> corrections;
    for (std::uint32_t e = 0; e < entries_.size(); ++e) {
        if (correction[e] == none || correction[e] == ambiguous) {
            continue;
        }
        const Entry& slip = entries_[e];
        for (std::uint32_t i = 0; i < slip.count; ++i) {
            corrections.push_back({slip.rows[i], Text(slip), Text(entries_[correction[e]])});
        }
    }
    return corrections;
}
