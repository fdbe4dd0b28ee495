// Grouping a listing's values by their likeness hashes: every row read once, hashes numbered, equal
// forms joined, asks for initials answered, and the groups and the walks between them.
#include "unification/duplicate_groups.h"

#include "unification/keyboard_slips.h"

#include <algorithm>
#include <future>
#include <numeric>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

namespace {

constexpr std::uint32_t noForm = 0xFFFFFFFF;

struct Ask {
    std::uint64_t hash;
    std::uint32_t row;
    bool checkGiven;
};

// A dated name, under the form its words have without the dates.
struct Dated {
    std::uint64_t undatedForm;
    std::uint32_t row;
};

struct Offer {
    std::uint64_t hash;
    std::uint32_t form;
    std::uint32_t row;
    int slot;
};

// An acronym, under the initials it spells.
struct Acronym {
    std::uint64_t initials;
    std::uint32_t row;
};

// The likeness hashes of every row, read in one pass.
struct HashesRead {
    std::vector<std::uint64_t> forms;    // 0 for a blank value
    std::vector<std::uint64_t> joined;   // by row, for the kinds that have them
    std::vector<std::uint64_t> initials; // by row, 0 for none
    std::vector<Acronym> acronyms;
    std::vector<Ask> asks;
    std::vector<Offer> offers;
    std::vector<Dated> dated;
};

// What one worker reads of a stretch of rows. The hashes by row go straight to their rows; what
// is kept in row order waits here, to follow the stretches before it.
struct StretchRead {
    std::vector<Acronym> acronyms;
    std::vector<Ask> asks;
    std::vector<Offer> offers;
    std::vector<Dated> dated;
    FoldedTexts folded;
    std::string words; // the words of the rows, for the slips
    struct Word {
        std::uint32_t end, row;
    };
    std::vector<Word> wordEnds;
};

// Rows [begin, end), each row's text given by textOf.
template <typename TextOf>
void ReadStretch(const TextOf& textOf, ValueReader& reader, bool fold, int begin, int end,
                 HashesRead& read, StretchRead& stretch) {
    std::string text;
    for (int row = begin; row < end; ++row) {
        text.clear();
        const LikenessHashes hashes = reader.Read(textOf(row), &text);
        if (fold) {
            stretch.folded.Append(text);
        }
        if (hashes.wordSetHash == 0) {
            continue;
        }
        const auto at = static_cast<std::uint32_t>(row);
        for (std::size_t i = 0; i < reader.WordCount(); ++i) {
            stretch.words += reader.WordAt(i);
            stretch.wordEnds.push_back({static_cast<std::uint32_t>(stretch.words.size()), at});
        }
        read.forms[row] = hashes.wordSetHash;
        if (hashes.acronym != 0) {
            stretch.acronyms.push_back({hashes.acronym, at});
        } else {
            read.initials[row] = hashes.initials;
        }
        if (!read.joined.empty()) {
            read.joined[row] = hashes.joined;
        }
        if (hashes.ask.hash != 0) {
            stretch.asks.push_back({hashes.ask.hash, at, hashes.ask.checksGiven});
        }
        if (hashes.undatedForm != 0) {
            stretch.dated.push_back({hashes.undatedForm, at});
        }
        for (int i = 0; i < hashes.offerCount; ++i) {
            stretch.offers.push_back({hashes.offers[i].hash, noForm, at, hashes.offers[i].slot});
        }
    }
}

// Rows enough to be worth a worker of their own, and the most workers a listing takes.
constexpr int leastRowsAWorker = 8192;
constexpr unsigned mostWorkers = 8;

unsigned WorkersFor(int rows, unsigned asked) {
    if (asked == 0) {
        asked = std::clamp(std::thread::hardware_concurrency(), 1u, mostWorkers);
        asked = std::min<unsigned>(asked, std::max(rows / leastRowsAWorker, 1));
    }
    return std::clamp<unsigned>(asked, 1, std::max(rows, 1));
}

// Stretches of rows read side by side, a worker each; the first on this thread.
std::vector<StretchRead> ReadStretches(const DataSet& data, int column, ValueKind kind, bool fold,
                                       unsigned workers, HashesRead& read) {
    const int rows = data.RowCount();
    read.forms.resize(rows);
    read.initials.resize(rows);
    if (kind != ValueKind::Names) {
        read.joined.resize(rows);
    }
    std::vector<StretchRead> stretches(workers);
    const auto readStretch = [&](unsigned worker) {
        const auto begin = static_cast<int>(std::int64_t{rows} * worker / workers);
        const auto end = static_cast<int>(std::int64_t{rows} * (worker + 1) / workers);
        ValueReader reader(kind);
        ReadStretch([&](int row) { return data.Text(row, column); }, reader, fold, begin, end, read,
                    stretches[worker]);
    };
    // A future of std::async waits for its job as it goes, so no job outlives the stretches.
    std::vector<std::future<void>> others;
    for (unsigned worker = 1; worker < workers; ++worker) {
        others.push_back(std::async(std::launch::async, readStretch, worker));
    }
    readStretch(0);
    for (std::future<void>& other : others) {
        other.get();
    }
    return stretches;
}

template <typename T> void AppendAll(std::vector<T>& to, std::vector<T>& from) {
    if (to.empty()) {
        to.swap(from);
    } else {
        to.insert(to.end(), from.begin(), from.end());
    }
    from = {};
}

// A stretch's lists after those of the stretches before it, as one pass over every row would
// have left them.
void PutAfter(StretchRead& stretch, HashesRead& read) {
    AppendAll(read.acronyms, stretch.acronyms);
    AppendAll(read.asks, stretch.asks);
    AppendAll(read.offers, stretch.offers);
    AppendAll(read.dated, stretch.dated);
}

// The folded texts of the stretches, in row order, sealed.
void FoldAll(std::vector<StretchRead>& stretches, FoldedTexts& folded) {
    for (StretchRead& stretch : stretches) {
        folded.AppendAll(stretch.folded);
        stretch.folded.Clear();
    }
    folded.Seal();
}

void AddWords(const StretchRead& stretch, KeyboardSlips& slips) {
    const std::string_view words = stretch.words;
    std::uint32_t start = 0;
    for (const StretchRead::Word& word : stretch.wordEnds) {
        slips.Add(words.substr(start, word.end - start), word.row);
        start = word.end;
    }
}

// The words of the stretches, in row order.
void AddWords(const std::vector<StretchRead>& stretches, KeyboardSlips& slips) {
    for (const StretchRead& stretch : stretches) {
        AddWords(stretch, slips);
    }
}

// Hashes numbered 0, 1, ... in the order they first come, through open addressing; 0 is no hash.
class HashNumbers {
public:
    explicit HashNumbers(std::size_t hashes) {
        std::size_t slots = 16;
        while (slots < 2 * hashes) {
            slots *= 2;
        }
        slots_.resize(slots);
    }
    // Grows when half full: numbers stay as they were given.
    std::uint32_t Number(std::uint64_t hash) {
        std::size_t at = Find(hash);
        if (slots_[at].hash == 0) {
            if (2 * (std::size_t{count_} + 1) > slots_.size()) {
                Grow();
                at = Find(hash);
            }
            slots_[at] = {hash, count_++};
        }
        return slots_[at].number;
    }
    bool Contains(std::uint64_t hash) const { return slots_[Find(hash)].hash != 0; }
    std::uint32_t Count() const { return count_; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t number = noForm;
    };
    std::size_t Find(std::uint64_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = hash & mask;
        while (slots_[at].hash != 0 && slots_[at].hash != hash) {
            at = (at + 1) & mask;
        }
        return at;
    }
    void Grow() {
        std::vector<Slot> old(2 * slots_.size());
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.hash != 0) {
                slots_[Find(slot.hash)] = slot;
            }
        }
    }
    std::vector<Slot> slots_;
    std::uint32_t count_ = 0;
};

// Rows of equal words are one form: numbers rows [from, end) after those before them, in forms
// and onto formOf, 0, 1, ... (noForm for a blank value).
void NumberForms(const std::vector<std::uint64_t>& hashes, std::size_t from, std::size_t end,
                 HashNumbers& forms, std::vector<std::uint32_t>& formOf) {
    for (std::size_t row = from; row < end; ++row) {
        formOf.push_back(hashes[row] != 0 ? forms.Number(hashes[row]) : noForm);
    }
}

std::vector<std::uint32_t> NumberForms(const std::vector<std::uint64_t>& hashes,
                                       std::uint32_t& count) {
    HashNumbers forms(hashes.size());
    std::vector<std::uint32_t> formOf;
    formOf.reserve(hashes.size());
    NumberForms(hashes, 0, hashes.size(), forms, formOf);
    count = forms.Count();
    return formOf;
}

// Forms joined into groups.
class Union {
public:
    explicit Union(std::uint32_t count) : parent_(count) {
        std::iota(parent_.begin(), parent_.end(), 0u);
    }
    std::uint32_t Root(std::uint32_t form) {
        while (parent_[form] != form) {
            parent_[form] = parent_[parent_[form]];
            form = parent_[form];
        }
        return form;
    }
    void Join(std::uint32_t a, std::uint32_t b) { parent_[Root(a)] = Root(b); }

private:
    std::vector<std::uint32_t> parent_;
};

constexpr std::uint32_t ambiguous = 0xFFFFFFFE;
// Given names compared for one ask at most: a common surname with a common initial stays quick,
// and what is not settled by then joins nothing.
constexpr int mostComparisons = 64;

// The one form other than its own that answers an ask; noForm when none does, ambiguous when
// two or more do.
class AskAnswers {
public:
    AskAnswers(const DataSet& data, int column, ValueKind kind, std::vector<Offer>& offers)
        : data_(data), column_(column), asking_(kind), offering_(kind), offers_(offers) {}

    std::uint32_t Answer(const Ask& ask, std::uint32_t ownForm) {
        const auto first = std::ranges::lower_bound(offers_, ask.hash, {}, &Offer::hash);
        const auto last = std::ranges::upper_bound(offers_, ask.hash, {}, &Offer::hash);
        if (ask.checkGiven) {
            asking_.Read(data_.Text(static_cast<int>(ask.row), column_));
        }
        std::uint32_t found = noForm;
        std::uint32_t unfit = noForm;
        int comparisons = 0;
        // Offers come form by form: one that fits settles its form, one that does not as well.
        for (auto offer = first; offer != last; ++offer) {
            if (offer->form == ownForm || offer->form == found || offer->form == unfit) {
                continue;
            }
            if (ask.checkGiven) {
                if (++comparisons > mostComparisons) {
                    return noForm;
                }
                if (!Fits(*offer)) {
                    unfit = offer->form;
                    continue;
                }
            }
            if (found != noForm) {
                return ambiguous;
            }
            found = offer->form;
        }
        return found;
    }

private:
    bool Fits(const Offer& offer) {
        offering_.Read(data_.Text(static_cast<int>(offer.row), column_));
        return asking_.GivenNamesFit(offering_, offer.slot);
    }

    const DataSet& data_;
    int column_;
    ValueReader asking_, offering_;
    std::vector<Offer>& offers_;
};

// Keeps the asks and offers whose hash the other side has: most have none.
void KeepMet(std::vector<Ask>& asks, std::vector<Offer>& offers) {
    if (asks.size() <= offers.size()) {
        HashNumbers asked(asks.size());
        for (const Ask& ask : asks) {
            asked.Number(ask.hash);
        }
        std::erase_if(offers, [&](const Offer& offer) { return !asked.Contains(offer.hash); });
        return;
    }
    HashNumbers offered(offers.size());
    for (const Offer& offer : offers) {
        offered.Number(offer.hash);
    }
    std::erase_if(asks, [&](const Ask& ask) { return !offered.Contains(ask.hash); });
}

// One answer: the asking form, the form that answers.
struct Answered {
    std::uint32_t form;
    std::uint32_t answer;
    auto operator<=>(const Answered&) const = default;
};

// Joins each asking form to the one form that answers its asks, the forms settled excepted.
void AnswerAsks(const DataSet& data, int column, ValueKind kind, HashesRead& read,
                const std::vector<std::uint32_t>& formOf, const std::vector<bool>& settled,
                Union& groups) {
    if (!settled.empty()) {
        std::erase_if(read.asks, [&](const Ask& ask) { return settled[formOf[ask.row]]; });
    }
    KeepMet(read.asks, read.offers);
    if (read.asks.empty() || read.offers.empty()) {
        return;
    }
    for (Offer& offer : read.offers) {
        offer.form = formOf[offer.row];
    }
    std::ranges::sort(read.offers, [](const Offer& a, const Offer& b) {
        return std::tie(a.hash, a.form, a.row) < std::tie(b.hash, b.form, b.row);
    });

    AskAnswers answers(data, column, kind, read.offers);
    std::vector<Answered> answered;
    for (const Ask& ask : read.asks) {
        const std::uint32_t own = formOf[ask.row];
        const std::uint32_t answer = answers.Answer(ask, own);
        if (answer != noForm) {
            answered.push_back({own, answer});
        }
    }
    std::ranges::sort(answered);
    for (std::size_t i = 0; i < answered.size();) {
        // The asks answered agree on one form, never an ambiguous one: ambiguous sorts last.
        std::size_t end = i;
        while (end < answered.size() && answered[end].form == answered[i].form) {
            ++end;
        }
        const std::uint32_t answer = answered[i].answer;
        if (answer != ambiguous && answered[end - 1].answer == answer) {
            groups.Join(answered[i].form, answer);
        }
        i = end;
    }
}

// An undated name joins the one dated form of its words ("Cervantes Saavedra, Miguel de" and
// "..., 1547-1616"); beside two dated forms, neither. Either way its own asks are not asked:
// returns the forms so settled, by form (empty when no name is dated).
std::vector<bool> AnswerDated(const HashesRead& read, const std::vector<std::uint32_t>& formOf,
                              std::uint32_t formCount, Union& groups) {
    std::vector<bool> settled;
    if (read.dated.empty()) {
        return settled;
    }
    HashNumbers wanted(read.dated.size());
    for (const Dated& dated : read.dated) {
        wanted.Number(dated.undatedForm);
    }
    std::vector<std::uint32_t> datedForm(wanted.Count(), noForm);
    for (const Dated& dated : read.dated) {
        std::uint32_t& form = datedForm[wanted.Number(dated.undatedForm)];
        const std::uint32_t own = formOf[dated.row];
        form = form == noForm || form == own ? own : ambiguous;
    }
    settled.assign(formCount, false);
    for (std::size_t row = 0; row < read.forms.size(); ++row) {
        if (read.forms[row] == 0 || !wanted.Contains(read.forms[row])) {
            continue;
        }
        const std::uint32_t undated = formOf[row];
        const std::uint32_t dated = datedForm[wanted.Number(read.forms[row])];
        if (!settled[undated] && dated != ambiguous) {
            groups.Join(undated, dated);
        }
        settled[undated] = true;
    }
    return settled;
}

// Forms whose words run together are the same are one: "Medio ambiente", "Medioambiente".
void JoinRunTogether(const std::vector<std::uint64_t>& joined,
                     const std::vector<std::uint32_t>& formOf, Union& groups) {
    if (joined.empty()) {
        return;
    }
    HashNumbers numbers(joined.size());
    std::vector<std::uint32_t> firstForm;
    for (std::size_t row = 0; row < joined.size(); ++row) {
        if (joined[row] == 0) {
            continue;
        }
        const std::uint32_t number = numbers.Number(joined[row]);
        if (number == firstForm.size()) {
            firstForm.push_back(formOf[row]);
        } else {
            groups.Join(formOf[row], firstForm[number]);
        }
    }
}

// A value with a slip of the keyboard joins the value it would be without it: their words are
// the same but that one.
void JoinSlips(const DataSet& data, int column, ValueKind kind, const KeyboardSlips& slips,
               const std::vector<std::uint64_t>& forms, const std::vector<std::uint32_t>& formOf,
               Union& groups) {
    const std::vector<KeyboardSlips::Correction> corrections = slips.Corrections();
    if (corrections.empty()) {
        return;
    }
    ValueReader reader(kind);
    HashNumbers wanted(corrections.size());
    std::vector<std::pair<std::uint32_t, std::uint32_t>> wants;
    for (const KeyboardSlips::Correction& correction : corrections) {
        const std::uint64_t form =
            reader
                .ReadCorrected(data.Text(static_cast<int>(correction.row), column), correction.slip,
                               correction.word)
                .wordSetHash;
        if (form != 0 && form != forms[correction.row]) {
            wants.emplace_back(wanted.Number(form), formOf[correction.row]);
        }
    }
    if (wants.empty()) {
        return;
    }
    std::vector<std::uint32_t> found(wanted.Count(), noForm);
    for (std::size_t row = 0; row < forms.size(); ++row) {
        if (forms[row] != 0 && wanted.Contains(forms[row])) {
            found[wanted.Number(forms[row])] = formOf[row];
        }
    }
    for (const auto& [number, form] : wants) {
        if (found[number] != noForm) {
            groups.Join(form, found[number]);
        }
    }
}

// An acronym joins the one group, other than its own, of the values whose words it spells the
// initials of; beside two such groups, neither. Settled after every other join, all at once, so
// that the listing's order changes nothing.
void JoinAcronyms(const HashesRead& read, const std::vector<std::uint32_t>& formOf, Union& groups) {
    if (read.acronyms.empty()) {
        return;
    }
    HashNumbers spelt(read.acronyms.size());
    for (const Acronym& acronym : read.acronyms) {
        spelt.Number(acronym.initials);
    }
    // The groups of the values whose initials each acronym spells: two told apart, and whether
    // there are more.
    struct Spelt {
        std::uint32_t first = noForm, second = noForm;
        bool more = false;
    };
    std::vector<Spelt> found(spelt.Count());
    for (std::size_t row = 0; row < read.initials.size(); ++row) {
        if (read.initials[row] == 0 || !spelt.Contains(read.initials[row])) {
            continue;
        }
        Spelt& seen = found[spelt.Number(read.initials[row])];
        const std::uint32_t root = groups.Root(formOf[row]);
        if (seen.first == noForm || seen.first == root) {
            seen.first = root;
        } else if (seen.second == noForm || seen.second == root) {
            seen.second = root;
        } else {
            seen.more = true;
        }
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> joins;
    for (const Acronym& acronym : read.acronyms) {
        const Spelt& seen = found[spelt.Number(acronym.initials)];
        const std::uint32_t own = groups.Root(formOf[acronym.row]);
        // An acronym already beside a value it spells is settled.
        if (!seen.more && seen.second == noForm && seen.first != noForm && seen.first != own) {
            joins.emplace_back(formOf[acronym.row], seen.first);
        }
    }
    for (const auto& [form, other] : joins) {
        groups.Join(form, other);
    }
}

// Every row's form, and each form's group, named by one of its forms.
struct FormGroups {
    std::vector<std::uint32_t> formOf;
    std::vector<std::uint32_t> groupOfForm;
};

// The forms of every row (formOf, numbered as NumberForms numbers them) joined by every rule.
// slipsReady returns once slips holds every row's words.
template <typename Ready>
FormGroups JoinForms(const DataSet& data, int column, ValueKind kind, HashesRead& read,
                     std::vector<std::uint32_t> forms, std::uint32_t formCount,
                     const KeyboardSlips& slips, const Ready& slipsReady) {
    FormGroups found{std::move(forms), {}};
    const std::vector<std::uint32_t>& formOf = found.formOf;
    Union groups(formCount);
    const std::vector<bool> settled = AnswerDated(read, formOf, formCount, groups);
    slipsReady();
    JoinSlips(data, column, kind, slips, read.forms, formOf, groups);
    read.forms = {};
    read.dated = {};
    JoinRunTogether(read.joined, formOf, groups);
    read.joined = {};
    AnswerAsks(data, column, kind, read, formOf, settled, groups);
    JoinAcronyms(read, formOf, groups);
    found.groupOfForm.resize(formCount);
    for (std::uint32_t form = 0; form < formCount; ++form) {
        found.groupOfForm[form] = groups.Root(form);
    }
    return found;
}

} // namespace

void DuplicateGroups::Clear() {
    groupOfRow_.clear();
    members_.clear();
    starts_.assign(1, 0);
}

void DuplicateGroups::Build(const DataSet& data, int column, ValueKind kind, FoldedTexts* folded,
                            unsigned workers) {
    Clear();
    if (folded != nullptr) {
        folded->Clear();
    }
    HashesRead read;
    std::vector<StretchRead> stretches = ReadStretches(data, column, kind, folded != nullptr,
                                                       WorkersFor(data.RowCount(), workers), read);
    // The words of a long listing go to the slips, and its folded texts together, beside the
    // rest, which needs the slips only to join them. Each touches its own part of the stretches.
    KeyboardSlips slips(static_cast<std::size_t>(data.RowCount()));
    std::future<void> slipping, folding;
    if (stretches.size() > 1) {
        slipping = std::async(std::launch::async, [&] { AddWords(stretches, slips); });
        if (folded != nullptr) {
            folding = std::async(std::launch::async, [&] { FoldAll(stretches, *folded); });
        }
    } else {
        AddWords(stretches, slips);
        if (folded != nullptr) {
            FoldAll(stretches, *folded);
        }
    }
    for (StretchRead& stretch : stretches) {
        PutAfter(stretch, read);
    }
    std::uint32_t formCount = 0;
    std::vector<std::uint32_t> formOf = NumberForms(read.forms, formCount);
    const FormGroups found =
        JoinForms(data, column, kind, read, std::move(formOf), formCount, slips, [&] {
            for (std::future<void>* job : {&slipping, &folding}) {
                if (job->valid()) {
                    job->get();
                }
            }
            stretches = {};
        });
    Number(found.formOf, found.groupOfForm);
}

// Rows per group, then the groups of two or more numbered by their first row.
void DuplicateGroups::Number(const std::vector<std::uint32_t>& formOf,
                             const std::vector<std::uint32_t>& groupOfForm) {
    const std::size_t rows = formOf.size();
    const std::size_t formCount = groupOfForm.size();
    std::vector<std::uint32_t> size(formCount, 0);
    for (const std::uint32_t form : formOf) {
        if (form != noForm) {
            ++size[groupOfForm[form]];
        }
    }
    std::vector<std::uint32_t> number(formCount, none);
    groupOfRow_.assign(rows, none);
    std::vector<std::uint32_t> counts;
    for (std::size_t row = 0; row < rows; ++row) {
        if (formOf[row] == noForm) {
            continue;
        }
        const std::uint32_t root = groupOfForm[formOf[row]];
        if (size[root] < 2) {
            continue;
        }
        if (number[root] == none) {
            number[root] = static_cast<std::uint32_t>(counts.size());
            counts.push_back(0);
        }
        groupOfRow_[row] = number[root];
        ++counts[number[root]];
    }
    starts_.assign(counts.size() + 1, 0);
    for (std::size_t group = 0; group < counts.size(); ++group) {
        starts_[group + 1] = starts_[group] + counts[group];
    }
    members_.resize(starts_.back());
    std::vector<std::uint32_t> next(starts_.begin(), starts_.end() - 1);
    for (std::size_t row = 0; row < rows; ++row) {
        if (groupOfRow_[row] != none) {
            members_[next[groupOfRow_[row]]++] = static_cast<std::uint32_t>(row);
        }
    }
}

int DuplicateGroups::GroupOf(int row) const {
    if (row < 0 || row >= RowCount() || groupOfRow_[row] == none) {
        return -1;
    }
    return static_cast<int>(groupOfRow_[row]);
}

std::span<const std::uint32_t> DuplicateGroups::Members(int group) const {
    if (group < 0 || group >= GroupCount()) {
        return {};
    }
    return std::span(members_).subspan(starts_[group], starts_[group + 1] - starts_[group]);
}

int DuplicateGroups::NextOtherGroup(int row, bool backwards) const {
    const int rows = RowCount();
    const int own = GroupOf(row);
    for (int step = 1; step <= rows; ++step) {
        const int at = ((row + (backwards ? -step : step)) % rows + rows) % rows;
        const int group = GroupOf(at);
        if (group >= 0 && group != own) {
            return backwards ? RunStart(at, row) : at;
        }
    }
    return -1;
}

// Back from a row of a group, over its rows and rows in no group, to the first row of the group
// that a walk forward would reach first: where the walk to stop came from. Never past row 0 nor
// back to stop.
int DuplicateGroups::RunStart(int row, int stop) const {
    const int group = GroupOf(row);
    int start = row;
    for (int at = row - 1; at >= 0 && at != stop; --at) {
        const int other = GroupOf(at);
        if (other == group) {
            start = at;
        } else if (other >= 0) {
            break;
        }
    }
    return start;
}

std::size_t DuplicateGroups::MemoryUsed() const {
    return sizeof(*this) + (groupOfRow_.capacity() + members_.capacity() + starts_.capacity()) *
                               sizeof(std::uint32_t);
}

// One stretch after another, all kept in one StretchRead and numbered as they come; the words go
// to the slips, the rest waits for the last row.
struct GroupsAsListed::Progress {
    explicit Progress(ValueKind kind) : kind(kind), reader(kind) {}

    // Rows [rows, end), each row's text given by textOf.
    template <typename TextOf> void Read(const TextOf& textOf, int end, bool fold) {
        read.forms.resize(end);
        read.initials.resize(end);
        if (kind != ValueKind::Names) {
            read.joined.resize(end);
        }
        ReadStretch(textOf, reader, fold, rows, end, read, all);
        AddWords(all, slips);
        all.words.clear();
        all.wordEnds.clear();
        NumberForms(read.forms, static_cast<std::size_t>(rows), static_cast<std::size_t>(end),
                    forms, formOf);
        rows = end;
    }

    ValueKind kind;
    ValueReader reader;
    int rows = 0;
    HashesRead read;
    StretchRead all;
    KeyboardSlips slips{0};
    HashNumbers forms{0};
    std::vector<std::uint32_t> formOf;
};

GroupsAsListed::GroupsAsListed(int column, ValueKind kind, FoldedTexts* folded, int stretchRows)
    : column_(column), kind_(kind), folded_(folded), stretchRows_(std::max(stretchRows, 1)),
      progress_(std::make_unique<Progress>(kind)) {}

GroupsAsListed::~GroupsAsListed() {
    {
        const std::lock_guard lock(mutex_);
        waiting_.clear();
        whole_ = nullptr;
        ended_ = true;
    }
    arrived_.notify_one();
    if (reader_.joinable()) {
        reader_.join();
    }
}

void GroupsAsListed::Listed(const DataSet& data) {
    const int rows = data.RowCount();
    begunAgain_ = begunAgain_ || rows < copied_;
    if (begunAgain_ || rows - copied_ < stretchRows_) {
        return;
    }
    // Copied, so that the listing may grow while the stretch is read, into the room of a stretch
    // read before.
    Stretch stretch;
    {
        const std::lock_guard lock(mutex_);
        // Nobody would read it.
        if (failure_) {
            return;
        }
        if (!spare_.empty()) {
            stretch = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    // Each row's text is read once: a spare stretch brings the room its text had.
    stretch.first = copied_;
    stretch.text.clear();
    stretch.ends.clear();
    stretch.ends.reserve(static_cast<std::size_t>(rows - copied_));
    for (int row = copied_; row < rows; ++row) {
        stretch.text += data.Text(row, column_);
        stretch.ends.push_back(static_cast<std::uint32_t>(stretch.text.size()));
    }
    copied_ = rows;
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(stretch));
        if (waiting_.size() < wakeAfter) {
            return;
        }
    }
    if (!reader_.joinable()) {
        reader_ = std::thread([this] { ReadArriving(); });
    }
    arrived_.notify_one();
}

void GroupsAsListed::ReadArriving() {
    try {
        for (;;) {
            Stretch stretch;
            const DataSet* whole = nullptr;
            {
                std::unique_lock lock(mutex_);
                arrived_.wait(lock, [this] { return !waiting_.empty() || ended_; });
                if (waiting_.empty()) {
                    whole = whole_;
                } else {
                    stretch = std::move(waiting_.front());
                    waiting_.pop_front();
                }
            }
            if (stretch.ends.empty()) {
                if (whole != nullptr) {
                    Settle(*whole);
                }
                return;
            }
            const std::wstring_view text = stretch.text;
            progress_->Read(
                [&](int row) {
                    const auto i = static_cast<std::size_t>(row - stretch.first);
                    const std::uint32_t start = i == 0 ? 0 : stretch.ends[i - 1];
                    return text.substr(start, stretch.ends[i] - start);
                },
                stretch.first + static_cast<int>(stretch.ends.size()), folded_ != nullptr);
            const std::lock_guard lock(mutex_);
            spare_.push_back(std::move(stretch));
        }
    } catch (...) {
        const std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
    }
}

void GroupsAsListed::Finish(const DataSet& data) {
    {
        const std::lock_guard lock(mutex_);
        whole_ = &data;
        ended_ = true;
    }
    if (reader_.joinable()) {
        arrived_.notify_one();
        return;
    }
    // Thrown at Take, as a reader's failure is.
    try {
        Settle(data);
    } catch (...) {
        failure_ = std::current_exception();
    }
}

// The rows not read yet straight from the whole listing, then the groups. A listing begun again
// is read whole anew.
void GroupsAsListed::Settle(const DataSet& data) {
    if (begunAgain_ || data.RowCount() < progress_->rows) {
        found_.Build(data, column_, kind_, folded_);
        return;
    }
    Progress& progress = *progress_;
    progress.Read([&](int row) { return data.Text(row, column_); }, data.RowCount(),
                  folded_ != nullptr);
    PutAfter(progress.all, progress.read);
    const FormGroups found =
        JoinForms(data, column_, kind_, progress.read, std::move(progress.formOf),
                  progress.forms.Count(), progress.slips, [] {});
    found_.Number(found.formOf, found.groupOfForm);
    if (folded_ != nullptr) {
        *folded_ = std::move(progress.all.folded);
        folded_->Seal();
    }
}

void GroupsAsListed::Take(DuplicateGroups& groups) {
    if (reader_.joinable()) {
        reader_.join();
    }
    if (failure_) {
        std::rethrow_exception(failure_);
    }
    groups = std::move(found_);
}
