#include "unification/value_keys.h"

#include "unification/folding.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint32_t Rotate(std::uint32_t x, int by) {
    return (x << by) | (x >> (32 - by));
}

std::uint32_t Finish32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    return x ^ (x >> 16);
}

// Two 32-bit lanes, four bytes at a time: words are hashed by the million on 32-bit machines.
std::uint64_t HashWord(std::string_view word) {
    std::uint32_t a = 0x9E3779B9u ^ static_cast<std::uint32_t>(word.size());
    std::uint32_t b = 0x7F4A7C15u + static_cast<std::uint32_t>(word.size());
    std::size_t i = 0;
    for (; i + 4 <= word.size(); i += 4) {
        std::uint32_t chunk;
        std::memcpy(&chunk, word.data() + i, 4);
        a = Rotate(a ^ (chunk * 0xCC9E2D51u), 13) * 5 + 0xE6546B64u;
        b = Rotate(b + chunk * 0x1B873593u, 17) * 0x85EBCA6Bu;
    }
    std::uint32_t rest = 0;
    std::memcpy(&rest, word.data() + i, word.size() - i);
    a ^= rest * 0xCC9E2D51u;
    b += rest * 0x1B873593u;
    return (static_cast<std::uint64_t>(Finish32(a)) << 32) | Finish32(b ^ a);
}

// One more hash into a running key, order mattering.
std::uint64_t Combine(std::uint64_t hash, std::uint64_t next) {
    const auto low = static_cast<std::uint32_t>(next),
               high = static_cast<std::uint32_t>(next >> 32);
    const std::uint32_t a = Finish32(static_cast<std::uint32_t>(hash) + low * 0xCC9E2D51u + high);
    const std::uint32_t b =
        Finish32(static_cast<std::uint32_t>(hash >> 32) ^ (high * 0x1B873593u + a));
    return (static_cast<std::uint64_t>(b) << 32) | a;
}

// 0 means no key.
std::uint64_t AsKey(std::uint64_t hash) {
    return hash == 0 ? 1 : hash;
}

// Seeds that keep the kinds of keys apart.
constexpr std::uint64_t formSeed = 0x466F726D, initialsSeed = 0x496E6974, surnameSeed = 0x5375726E,
                        joinedSeed = 0x4A6F696E, datesSeed = 0x44617465;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsDigits(std::string_view word) {
    return !word.empty() && std::ranges::all_of(word, IsDigit);
}

bool IsInitial(std::string_view word) {
    return word.size() == 1 && word[0] >= 'a' && word[0] <= 'z';
}

bool IsVowel(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// Most words are none of a list's: their length or first letter tells at once.
bool Same(std::string_view word, std::string_view other) {
    return word.size() == other.size() && !word.empty() && word[0] == other[0] && word == other;
}

template <std::size_t N> bool OneOf(std::string_view word, const std::string_view (&list)[N]) {
    return std::ranges::any_of(list, [&](std::string_view item) { return Same(word, item); });
}

constexpr std::string_view particles[] = {"de", "del"};
constexpr std::string_view articles[] = {"la", "las", "los", "el"};
// Conjunctions, only between two words: "Ortega y Gasset", but "Vitamina E".
constexpr std::string_view conjunctions[] = {"y", "e", "i"};
// Dropped before "Ayuntamiento" and the like.
constexpr std::string_view honorifics[] = {"excmo", "excma", "exmo", "exma", "ilmo", "ilma"};
// Dropped before a number: "nº 5", "núm. 5".
constexpr std::string_view numberWords[] = {"no", "num", "numero", "nro"};

constexpr std::string_view publisherWords[] = {
    "editorial", "editoriales", "ediciones", "edicions", "edicoes", "editions", "editora",
    "editores",  "ed",          "eds",       "edit",     "edic",    "grupo"};

// Legal forms, as their folded words; matched at the end of a publisher's name.
struct LegalForm {
    std::string_view words[4];
    std::size_t count;
};
constexpr LegalForm legalForms[] = {
    {{"s", "a"}, 2},      {{"s", "l"}, 2},      {{"s", "a", "l"}, 3},
    {{"s", "l", "u"}, 3}, {{"s", "a", "u"}, 3}, {{"s", "a", "c", "v"}, 4},
    {{"s", "coop"}, 2},   {{"sa"}, 1},          {{"sl"}, 1},
    {{"sal"}, 1},         {{"slu"}, 1},         {{"sau"}, 1},
    {{"coop"}, 1},        {{"cia"}, 1},         {{"compania"}, 1},
    {{"ltd"}, 1},         {{"ltda"}, 1},        {{"inc"}, 1},
    {{"gmbh"}, 1},        {{"hnos"}, 1},        {{"hermanos"}, 1},
};

// The kinds of tables where an abbreviation stands for its long form.
constexpr unsigned subjects = 1, names = 2, publishers = 4, anyKind = 7;

unsigned KindBit(ValueKind kind) {
    switch (kind) {
    case ValueKind::Subjects:
        return subjects;
    case ValueKind::Names:
        return names;
    case ValueKind::Publishers:
        return publishers;
    }
    return 0;
}

// Abbreviations of catalogue practice, written out. Most count only with their full stop.
struct Abbreviation {
    std::string_view shortForm, longForm;
    bool needsPeriod;
    unsigned kinds;
};
constexpr Abbreviation abbreviations[] = {
    {"ma", "maria", false, names},
    {"fco", "francisco", false, names},
    {"fdez", "fernandez", false, names},
    {"glez", "gonzalez", false, names},
    {"hdez", "hernandez", false, names},
    {"rguez", "rodriguez", false, names},
    {"mtnez", "martinez", false, names},
    {"lit", "literatura", true, anyKind},
    {"hist", "historia", true, anyKind},
    {"ha", "historia", false, subjects},
    {"geogr", "geografia", true, anyKind},
    {"geog", "geografia", true, anyKind},
    {"educ", "educacion", true, anyKind},
    // In publishers "Ed." is Editorial, one of their own words.
    {"ed", "educacion", true, subjects},
    {"e", "educacion", true, subjects},
    {"cc", "ciencias", true, anyKind},
    {"cienc", "ciencias", true, anyKind},
    {"nat", "naturales", true, anyKind},
    {"soc", "sociales", true, anyKind},
    {"mat", "matematicas", true, anyKind},
    {"matem", "matematicas", true, anyKind},
    {"biog", "biografia", true, anyKind},
    {"ayto", "ayuntamiento", false, anyKind},
    {"dpto", "departamento", false, anyKind},
    {"dto", "departamento", false, anyKind},
    {"dep", "departamento", true, anyKind},
    {"depto", "departamento", false, anyKind},
    {"prof", "profesores", true, subjects},
    {"profs", "profesores", true, subjects},
    {"est", "estanteria", true, subjects},
    {"lab", "laboratorio", true, subjects},
    {"cia", "compania", false, anyKind},
    {"sta", "santa", false, anyKind},
    {"sto", "santo", false, anyKind},
    {"s", "san", true, subjects},
    {"mo", "ministerio", false, anyKind},
    {"min", "ministerio", true, anyKind},
    {"univ", "universidad", true, anyKind},
    {"inst", "instituto", true, anyKind},
    {"asoc", "asociacion", true, anyKind},
    {"fund", "fundacion", true, anyKind},
    {"bibl", "biblioteca", true, anyKind},
    {"gral", "general", true, anyKind},
    {"dip", "diputacion", true, anyKind},
};

constexpr std::size_t longestAbbreviation = 5;

// Writes out a known abbreviation; true when the word was one.
bool WriteOutWord(std::string_view& text, bool abbreviated, unsigned kind) {
    for (const Abbreviation& abbreviation : abbreviations) {
        if ((abbreviation.kinds & kind) != 0 && Same(text, abbreviation.shortForm) &&
            (abbreviated || !abbreviation.needsPeriod)) {
            text = abbreviation.longForm;
            return true;
        }
    }
    return false;
}

// One spelling for the singular and the plural of a Spanish word: both become the same
// beginning of the word (cuento and cuentos, animal and animales, luz and luces).
std::string_view Singular(std::string_view word) {
    if (word.size() >= 4 && word.back() == 's' && !IsDigits(word)) {
        word.remove_suffix(1);
    }
    if (word.size() >= 4 && word.back() == 'e' && !IsVowel(word[word.size() - 2])) {
        word.remove_suffix(1);
    }
    if (word.size() >= 3 && (word.back() == 'z' || word.back() == 'c')) {
        word.remove_suffix(1);
    }
    return word;
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
    while (digits.size() > 1 && digits[0] == '0') {
        digits.remove_prefix(1);
    }
    return digits;
}

} // namespace

ValueKeys ValueReader::Read(std::wstring_view value, std::string* folded) {
    ValueKeys keys;
    ReadWords(value, folded);
    if (raw_.empty()) {
        return keys;
    }
    keys.blank = false;
    Normalise();
    if (kind_ == ValueKind::Names) {
        ReadName(keys);
        return keys;
    }
    hashes_.clear();
    for (Word& word : words_) {
        word.hash = HashWord(word.text);
        hashes_.push_back(word.hash);
    }
    std::ranges::sort(hashes_);
    std::uint64_t form = formSeed;
    for (const std::uint64_t hash : hashes_) {
        form = Combine(form, hash);
    }
    keys.wordSetHash = AsKey(form);
    keys.joined = JoinedKey();
    return keys;
}

void ValueReader::ReadWords(std::wstring_view value, std::string* folded) {
    text_.clear();
    // A UTF-16 unit folds to three bytes at most: the words' views stay valid while it grows.
    text_.reserve(3 * value.size());
    raw_.clear();
    bool tail = false;
    FoldWords(value, text_, [&](const FoldedWord& word) {
        tail = tail || word.afterComma;
        raw_.push_back({std::string_view(text_.data() + word.start, word.length), word.abbreviated,
                        tail, word.sign, word.capital, 0});
    });
    if (folded != nullptr) {
        folded->append(text_);
    }
}

void ValueReader::Normalise() {
    // Words made of two others are never longer than the text: their views stay valid.
    made_.clear();
    made_.reserve(text_.size() + 8);
    SplitNumbers();
    DropNumberSigns();
    if (kind_ != ValueKind::Names) {
        JoinLetterRuns();
    }
    WriteOut();
    if (kind_ == ValueKind::Publishers) {
        DropPublisherWords();
    }
    if (words_.empty()) {
        // Only particles or publishers' words: the value is what it says.
        words_ = raw_;
    }
    if (words_.size() == 2 && ((words_[0].text == "vv" && words_[1].text == "aa") ||
                               (words_[0].text == "aa" && words_[1].text == "vv"))) {
        // "VV. AA.", "AA. VV.": several authors.
        words_[0].text = "varios";
        words_[1].text = "autores";
    }
    JoinSingleLetters();
}

std::string_view ValueReader::Keep(std::string_view a, std::string_view b) {
    const std::size_t at = made_.size();
    made_.append(a);
    made_.append(b);
    return std::string_view(made_).substr(at);
}

// Numbers apart from the letters that follow them ("1ºA" is "1º A"), the masculine ordinal sign
// dropped ("1º", "1.º", "1 º" are 1), and a sign after an abbreviated letter part of it ("M.ª",
// "H.ª", "n.º" are "Mª", "Hª", "nº").
void ValueReader::SplitNumbers() {
    words_.clear();
    for (const Word& raw : raw_) {
        Word word = raw;
        const bool afterNumber = !words_.empty() && IsDigits(words_.back().text);
        if (word.sign && afterNumber && word.text == "o") {
            continue;
        }
        if (word.sign && !words_.empty() && IsInitial(words_.back().text) &&
            words_.back().abbreviated) {
            words_.back().text = Keep(words_.back().text, word.text);
            words_.back().abbreviated = false;
            continue;
        }
        if (!IsDigit(word.text[0]) || IsDigits(word.text)) {
            words_.push_back(word);
            continue;
        }
        std::size_t digits = 0;
        while (IsDigit(word.text[digits])) {
            ++digits;
        }
        std::string_view rest = word.text.substr(digits);
        words_.push_back({word.text.substr(0, digits), false, word.tail, false, false, 0});
        if (rest[0] == 'o') {
            rest.remove_prefix(1);
        }
        if (!rest.empty()) {
            words_.push_back({rest, word.abbreviated, word.tail, false, false, 0});
        }
    }
    for (Word& word : words_) {
        if (IsDigits(word.text)) {
            word.text = WithoutLeadingZeros(word.text);
        }
    }
}

// "Aula nº 5" is "Aula 5"; not in names, where "No" may be a name.
void ValueReader::DropNumberSigns() {
    if (kind_ == ValueKind::Names) {
        return;
    }
    scratch_.clear();
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const bool beforeNumber = i + 1 < words_.size() && IsDigits(words_[i + 1].text);
        if (!(beforeNumber && OneOf(words_[i].text, numberWords))) {
            scratch_.push_back(words_[i]);
        }
    }
    words_.swap(scratch_);
}

// "Compra A.M.P.A." and "Compra AMPA", "1º E.S.O." and "1º ESO": letters each with its full
// stop, two or more in a row, are one word.
void ValueReader::JoinLetterRuns() {
    scratch_.clear();
    for (std::size_t i = 0; i < words_.size();) {
        std::size_t end = i;
        while (end < words_.size() && IsInitial(words_[end].text) && words_[end].abbreviated) {
            ++end;
        }
        if (end - i < 2) {
            scratch_.push_back(words_[i]);
            ++i;
            continue;
        }
        const std::size_t at = made_.size();
        for (std::size_t j = i; j < end; ++j) {
            made_.append(words_[j].text);
        }
        scratch_.push_back(
            {std::string_view(made_).substr(at), false, words_[i].tail, false, false, 0});
        i = end;
    }
    words_.swap(scratch_);
}

// Whether an article is only an article, not the first word of a place or title.
bool ValueReader::IsMereArticle(std::size_t index) const {
    if (index == 0 || !OneOf(words_[index].text, articles)) {
        return false;
    }
    if (kind_ == ValueKind::Names) {
        return true;
    }
    const bool anyCapital =
        std::ranges::any_of(raw_, [](const Word& word) { return word.capital; });
    return anyCapital && !words_[index].capital;
}

void ValueReader::WriteOut() {
    const unsigned kind = KindBit(kind_);
    scratch_.clear();
    for (std::size_t i = 0; i < words_.size(); ++i) {
        Word word = words_[i];
        // A letter stands for a word only before another: "E. Primaria", but "Vitamina E.".
        const bool lastLetter = word.text.size() == 1 && i + 1 == words_.size();
        if (word.text.size() <= longestAbbreviation && !lastLetter &&
            WriteOutWord(word.text, word.abbreviated, kind)) {
            word.abbreviated = false;
        }
        const bool between = i > 0 && i + 1 < words_.size();
        if (OneOf(word.text, particles) || OneOf(word.text, honorifics) || IsMereArticle(i) ||
            (between && !word.abbreviated && OneOf(word.text, conjunctions))) {
            continue;
        }
        if (kind_ == ValueKind::Subjects) {
            word.text = Singular(word.text);
        }
        scratch_.push_back(word);
    }
    words_.swap(scratch_);
}

void ValueReader::DropPublisherWords() {
    const auto ownWord = [](const Word& word) { return OneOf(word.text, publisherWords); };
    if (std::ranges::all_of(words_, ownWord)) {
        return;
    }
    std::erase_if(words_, ownWord);
    for (const LegalForm& form : legalForms) {
        if (words_.size() <= form.count) {
            continue;
        }
        const std::size_t at = words_.size() - form.count;
        bool matches = true;
        for (std::size_t i = 0; i < form.count; ++i) {
            matches = matches && words_[at + i].text == form.words[i];
        }
        if (matches) {
            words_.resize(at);
            return;
        }
    }
}

// "A.M.P.A." and "AMPA", "S. M." and "SM": a value of letters written one by one is one word.
void ValueReader::JoinSingleLetters() {
    if (words_.size() < 2 ||
        !std::ranges::all_of(words_, [](const Word& word) { return word.text.size() == 1; })) {
        return;
    }
    const std::size_t at = made_.size();
    for (const Word& word : words_) {
        made_.append(word.text);
    }
    words_.assign(1, {std::string_view(made_).substr(at), false, false, false, false, 0});
}

// The words in order with nothing between them, but for a blank between two numbers: "Aula 1 1"
// is not "Aula 11".
std::uint64_t ValueReader::JoinedKey() {
    joined_.clear();
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (i > 0 && IsDigit(words_[i - 1].text.back()) && IsDigit(words_[i].text[0])) {
            joined_.push_back(' ');
        }
        joined_.append(words_[i].text);
    }
    return AsKey(Combine(joinedSeed, HashWord(joined_)));
}

// A name's numbers are its dates: "Cervantes Saavedra, Miguel de, 1547-1616".
void ValueReader::SetDatesApart() {
    dates_ = 0;
    if (std::ranges::all_of(words_, [](const Word& word) { return IsDigits(word.text); })) {
        return;
    }
    scratch_.clear();
    std::uint64_t dates = datesSeed;
    for (const Word& word : words_) {
        if (IsDigits(word.text)) {
            dates = Combine(dates, HashWord(word.text));
            dates_ = AsKey(dates);
        } else {
            scratch_.push_back(word);
        }
    }
    words_.swap(scratch_);
}

void ValueReader::ReadName(ValueKeys& keys) {
    SetDatesApart();
    for (Word& word : words_) {
        word.hash = HashWord(word.text);
    }
    const std::size_t count = words_.size();
    std::size_t tailBegin = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (words_[i].tail) {
            tailBegin = i;
            break;
        }
    }
    byComma_ = tailBegin > 0 && tailBegin < count;
    const auto hashRange = [&](std::uint64_t key, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            key = Combine(key, words_[i].hash);
        }
        return key;
    };
    const auto ask = [&](std::uint64_t key, bool checksGiven) {
        keys.ask = {AsKey(Combine(key, dates_)), checksGiven};
    };
    const auto offer = [&](std::uint64_t key, int slot) {
        keys.offers[keys.offerCount++] = {AsKey(Combine(key, dates_)), slot};
    };

    // Said in order: the given names, then the surnames.
    std::uint64_t spoken = formSeed;
    spoken = byComma_ ? hashRange(hashRange(spoken, tailBegin, count), 0, tailBegin)
                      : hashRange(spoken, 0, count);
    keys.wordSetHash = AsKey(Combine(spoken, dates_));
    if (dates_ != 0) {
        keys.undatedForm = AsKey(Combine(spoken, 0));
    }

    // The surnames in order, then the first initial: "Goytisolo, J." also meets "Goytisolo,
    // José Agustín", and the given names are compared one by one afterwards.
    const auto initialsKey = [&](std::size_t surnamesBegin, std::size_t surnamesEnd,
                                 std::size_t given) {
        return Combine(hashRange(initialsSeed, surnamesBegin, surnamesEnd),
                       static_cast<unsigned char>(words_[given].text[0]));
    };
    const auto surnameKey = [&](std::size_t surname, std::size_t givenBegin, std::size_t givenEnd) {
        return hashRange(Combine(surnameSeed, words_[surname].hash), givenBegin, givenEnd);
    };
    auto isInitial = [&](std::size_t i) { return IsInitial(words_[i].text); };
    // One initial alone is all in the key: any name offering the key fits it.
    auto needsComparing = [&](std::size_t givenBegin, std::size_t givenEnd) {
        return givenEnd - givenBegin > 1 || !isInitial(givenBegin);
    };
    auto anyInitial = [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            if (isInitial(i)) {
                return true;
            }
        }
        return false;
    };

    if (byComma_) {
        givenBegin_ = tailBegin;
        givenEnd_ = count;
        if (anyInitial(tailBegin, count)) {
            ask(initialsKey(0, tailBegin, tailBegin), needsComparing(tailBegin, count));
            return;
        }
        offer(initialsKey(0, tailBegin, tailBegin), 0);
        if (tailBegin == 1) {
            ask(surnameKey(0, tailBegin, count), false);
        } else if (tailBegin == 2) {
            offer(surnameKey(0, tailBegin, count), 0);
        }
        return;
    }
    if (count < 2) {
        return;
    }
    if (anyInitial(0, count)) {
        // Given names first up to the last initial ("Ana M. Matute"), or trailing initials
        // after the surnames ("Matute A M").
        std::size_t last = count - 1;
        while (!isInitial(last)) {
            --last;
        }
        if (last + 1 < count) {
            givenBegin_ = 0;
            givenEnd_ = last + 1;
        } else {
            std::size_t first = last;
            while (first > 0 && isInitial(first - 1)) {
                --first;
            }
            givenBegin_ = first;
            givenEnd_ = count;
        }
        if (givenEnd_ - givenBegin_ < count) {
            const std::size_t surnamesBegin = givenBegin_ == 0 ? givenEnd_ : 0;
            const std::size_t surnamesEnd = givenBegin_ == 0 ? count : givenBegin_;
            ask(initialsKey(surnamesBegin, surnamesEnd, givenBegin_),
                needsComparing(givenBegin_, givenEnd_));
        }
        return;
    }
    // Written out without comma: the given names are the first word or the first two.
    for (std::size_t given = 1; given <= 2 && given < count; ++given) {
        const int slot = static_cast<int>(given) - 1;
        offer(initialsKey(given, count, 0), slot);
        if (count - given == 1) {
            ask(surnameKey(given, 0, given), false);
        } else if (count - given == 2) {
            offer(surnameKey(given, 0, given), slot);
        }
    }
}

std::string_view ValueReader::Given(int slot, std::size_t index) const {
    const std::size_t begin = byComma_ ? givenBegin_ : 0;
    const std::size_t end = byComma_ ? givenEnd_ : static_cast<std::size_t>(slot) + 1;
    return begin + index < end ? words_[begin + index].text : std::string_view();
}

bool ValueReader::GivenNamesFit(const ValueReader& full, int slot) const {
    for (std::size_t i = 0; i < givenEnd_ - givenBegin_; ++i) {
        const std::string_view mine = words_[givenBegin_ + i].text;
        const std::string_view other = full.Given(slot, i);
        if (other.empty() || (IsInitial(mine) ? other[0] != mine[0] : other != mine)) {
            return false;
        }
    }
    return true;
}
