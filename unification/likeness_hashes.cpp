// Reading a value into its likeness hashes: its words normalised (numbers, abbreviations,
// particles, publishers' words), then its form and, for names, the hashes under which initials find
// them.
#include "unification/likeness_hashes.h"

#include "unification/folding.h"
#include "unification/word_hash.h"
#include "unification/word_lists.h"

#include <algorithm>
#include <string>

namespace {

// 0 means no hash.
std::uint64_t AsHash(std::uint64_t hash) {
    return hash == 0 ? 1 : hash;
}

// Seeds that keep the kinds of hashes apart.
constexpr std::uint64_t formSeed = 0x466F726D, initialsSeed = 0x496E6974, surnameSeed = 0x5375726E,
                        joinedSeed = 0x4A6F696E, datesSeed = 0x44617465,
                        initialsOfWordsSeed = 0x41637279;

// Capitals in the wide sense: A to Z and the capitals of Latin-1 ("Á", "Ñ").
bool IsLowerCase(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7);
}

// Capitals, full stops and blanks only: the shape an acronym is written in.
bool InCapitals(std::wstring_view value) {
    return std::ranges::none_of(value, [](wchar_t c) {
        return IsLowerCase(c) || (c >= L'0' && c <= L'9') ||
               (FoldChar(c).kind != FoldKind::Letter && c != L'.' && c != L' ');
    });
}

// Longer runs of capitals are words written in capitals ("NOVELA"), not initials.
constexpr std::size_t longestAcronym = 5;
// Values of more words are no acronym's long form.
constexpr std::size_t mostInitials = 8;

} // namespace

LikenessHashes ValueReader::Read(std::wstring_view value, std::string* folded) {
    LikenessHashes hashes;
    ReadWords(value, folded);
    if (raw_.empty()) {
        return hashes;
    }
    hashes.acronym = AcronymHash(value);
    Normalise();
    hashes.initials = InitialsOfWords();
    if (!slip_.empty()) {
        for (Word& word : words_) {
            word.text = word.text == slip_ ? correction_ : word.text;
        }
    }
    if (kind_ == ValueKind::Names) {
        ReadName(hashes);
        return hashes;
    }
    hashes.wordSetHash = WordSet(0, words_.size());
    hashes.joined = JoinedHash();
    hashes.undatedForm = WithoutLeadingArticle(value);
    return hashes;
}

LikenessHashes ValueReader::ReadCorrected(std::wstring_view value, std::string_view slip,
                                          std::string_view word) {
    slip_ = slip;
    correction_ = word;
    const LikenessHashes hashes = Read(value);
    slip_ = correction_ = {};
    return hashes;
}

// "1ª" is an ordinal as "1º" is: the feminine sign right after a digit is read as the masculine
// one, which the reading of numbers drops.
std::wstring_view ValueReader::WithOrdinalSigns(std::wstring_view value) {
    const auto feminine = [&](std::size_t i) {
        return value[i] == 0xAA && i > 0 && value[i - 1] >= L'0' && value[i - 1] <= L'9';
    };
    std::size_t i = 0;
    while (i < value.size() && !feminine(i)) {
        ++i;
    }
    if (i == value.size()) {
        return value;
    }
    ordinals_.assign(value);
    for (; i < value.size(); ++i) {
        ordinals_[i] = feminine(i) ? wchar_t{0xBA} : value[i];
    }
    return ordinals_;
}

// "DeAgostini" is "De Agostini": in a publisher's name a capital after a small letter begins a
// word; words run together still meet ("McGraw-Hill", "Mcgraw-Hill").
std::wstring_view ValueReader::WithWordsParted(std::wstring_view value) {
    const auto parts = [&](std::size_t i) {
        return i > 0 && IsLowerCase(value[i - 1]) && !IsLowerCase(value[i]) &&
               FoldChar(value[i]).kind == FoldKind::Letter &&
               !(value[i] >= L'0' && value[i] <= L'9');
    };
    std::size_t i = 0;
    while (i < value.size() && !parts(i)) {
        ++i;
    }
    if (i == value.size()) {
        return value;
    }
    parted_.assign(value.substr(0, i));
    for (; i < value.size(); ++i) {
        if (parts(i)) {
            parted_.push_back(L' ');
        }
        parted_.push_back(value[i]);
    }
    return parted_;
}

void ValueReader::ReadWords(std::wstring_view value, std::string* folded) {
    // Its folded text is what was written; its words, what was meant.
    const std::wstring_view written = value;
    if (ReadBackEncoding(value, readBack_)) {
        value = readBack_;
    }
    value = WithOrdinalSigns(value);
    if (kind_ == ValueKind::Publishers) {
        value = WithWordsParted(value);
    }
    text_.clear();
    // A UTF-16 unit folds to three bytes at most: the words' views stay valid while it grows.
    text_.reserve(3 * value.size());
    raw_.clear();
    bool tail = false;
    FoldWords(value, text_, [&](const FoldedWord& word) {
        tail = tail || word.afterComma;
        raw_.push_back({std::string_view(text_.data() + word.start, word.length), word.abbreviated,
                        tail, word.sign, false, 0});
    });
    if (folded != nullptr && value.data() == written.data()) {
        folded->append(text_);
    } else if (folded != nullptr) {
        AppendFolded(written, *folded);
    }
}

// "ONU", "M.E.C.", "DD.HH." ("Derechos humanos": a doubled letter is one initial of a plural):
// their initials; 0 for a value of another shape.
std::uint64_t ValueReader::AcronymHash(std::wstring_view value) {
    if (!InCapitals(value)) {
        return 0;
    }
    initials_.clear();
    const auto all = [&](auto fits) { return std::ranges::all_of(raw_, fits); };
    if (raw_.size() == 1 && raw_[0].text.size() >= 2 && raw_[0].text.size() <= longestAcronym) {
        initials_ = raw_[0].text;
    } else if (raw_.size() >= 2 && all([](const Word& word) {
                   return word.text.size() == 1 ||
                          (word.text.size() == 2 && word.text[0] == word.text[1] &&
                           word.abbreviated);
               })) {
        for (const Word& word : raw_) {
            initials_.push_back(word.text[0]);
        }
    } else {
        return 0;
    }
    return AsHash(Combine(initialsOfWordsSeed, HashWord(initials_)));
}

// The first letters of the significant words, as an acronym of them would spell them.
std::uint64_t ValueReader::InitialsOfWords() {
    if (words_.size() < 2 || words_.size() > mostInitials) {
        return 0;
    }
    initials_.clear();
    for (const Word& word : words_) {
        initials_.push_back(word.text[0]);
    }
    return AsHash(Combine(initialsOfWordsSeed, HashWord(initials_)));
}

void ValueReader::Normalise() {
    // Words made of others stay within the room reserved: their views stay valid.
    made_.clear();
    // Roman figures as digits may be longer than their letters ("cc" is 200).
    made_.reserve(2 * text_.size() + 8);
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

// The words [begin, end) run together, as one word.
std::string_view ValueReader::RunTogether(std::size_t begin, std::size_t end) {
    const std::size_t at = made_.size();
    for (std::size_t i = begin; i < end; ++i) {
        made_.append(words_[i].text);
    }
    return std::string_view(made_).substr(at);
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
        if (word.sign && afterNumber && (word.text == "o" || word.text == "a")) {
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
    if (kind_ != ValueKind::Names) {
        JoinThousands();
    }
    for (Word& word : words_) {
        if (IsDigits(word.text)) {
            word.text = WithoutLeadingZeros(word.text);
        }
    }
}

// "Lote 2.009" is "Lote 2009": a point between a number and three digits parts no numbers.
void ValueReader::JoinThousands() {
    scratch_.clear();
    for (std::size_t i = 0; i < words_.size(); ++i) {
        Word word = words_[i];
        while (word.abbreviated && word.text.size() <= 6 && IsDigits(word.text) &&
               i + 1 < words_.size() && words_[i + 1].text.size() == 3 &&
               IsDigits(words_[i + 1].text)) {
            word.text = Keep(word.text, words_[i + 1].text);
            word.abbreviated = words_[++i].abbreviated;
        }
        scratch_.push_back(word);
    }
    words_.swap(scratch_);
}

// Ordinals and cardinals in words and Roman figures as their numbers: "Primera Guerra Mundial",
// "I Guerra Mundial", "Siglo XX" and "Siglo 20". A lone letter is a figure only as the first
// word of a value in Spanish: "I Guerra Mundial", but "Vitamina C" and "I Am Legend".
std::string_view ValueReader::AsNumber(std::size_t index) {
    const std::string_view word = words_[index].text;
    const std::string_view inWords = NumberInWords(word);
    if (!inWords.empty()) {
        return inWords;
    }
    const bool loneI = word == "i" && index == 0 && words_.size() > 1 &&
                       std::ranges::none_of(words_, [](const Word& other) {
                           return OneOf(other.text, englishWords);
                       });
    // "CC. Naturales": letters with a full stop before another word are an abbreviation.
    const bool abbreviation = words_[index].abbreviated && index + 1 < words_.size();
    const int value = (word.size() > 1 || loneI) && !abbreviation ? RomanValue(word) : 0;
    if (value == 0) {
        return word;
    }
    const std::size_t at = made_.size();
    made_.append(std::to_string(value));
    return std::string_view(made_).substr(at);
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
        scratch_.push_back({RunTogether(i, end), false, words_[i].tail, false, false, 0});
        i = end;
    }
    words_.swap(scratch_);
}

// An inner article goes in any case form ("CUENTOS DE LA SELVA", "Cuentos de la selva"); one
// that begins the value stays ("Los Ángeles"), also after a publisher's own words ("Editorial La
// Galera").
bool ValueReader::IsMereArticle(std::size_t index) const {
    if (!OneOf(words_[index].text, articles)) {
        return false;
    }
    if (kind_ == ValueKind::Publishers) {
        return !std::all_of(words_.begin(), words_.begin() + static_cast<std::ptrdiff_t>(index),
                            [](const Word& word) { return OneOf(word.text, publisherWords); });
    }
    return index > 0;
}

void ValueReader::WriteOut() {
    scratch_.clear();
    bool afterArticle = false;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        Word word = words_[i];
        if (kind_ != ValueKind::Names) {
            word.text = AsNumber(i);
        }
        // A letter stands for a word only before another: "E. Primaria", but "Vitamina E.".
        const bool lastLetter = word.text.size() == 1 && i + 1 == words_.size();
        if (!lastLetter && WriteOutWord(word.text, word.abbreviated, i == 0, kind_)) {
            word.abbreviated = false;
        }
        const bool between = i > 0 && i + 1 < words_.size();
        if (IsMereArticle(i)) {
            afterArticle = true;
            continue;
        }
        if (OneOf(word.text, particles)) {
            if (!scratch_.empty()) {
                scratch_.back().beforeOf = true;
            }
            continue;
        }
        if (OneOf(word.text, honorifics) ||
            (between && !word.abbreviated && OneOf(word.text, conjunctions))) {
            continue;
        }
        // The word after an article keeps its number, which the article told: "Ayuntamiento de
        // Las Palmas" is not "Ayuntamiento de Palma".
        if (kind_ == ValueKind::Subjects && !afterArticle) {
            word.text = Singular(word.text);
        }
        afterArticle = false;
        scratch_.push_back(word);
    }
    words_.swap(scratch_);
}

void ValueReader::DropPublisherWords() {
    // "RBA Libros", "Pearson Educación": after the name only; "Educación Bruño" is a name.
    const auto ownWord = [&](const Word& word) {
        return !word.beforeOf &&
               (OneOf(word.text, publisherWords) ||
                (&word != &words_[0] && OneOf(word.text, trailingPublisherWords)));
    };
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
    words_.assign(1, {RunTogether(0, words_.size()), false, false, false, false, 0});
}

// The words in order with nothing between them, but for a blank between two numbers: "Aula 1 1"
// is not "Aula 11".
std::uint64_t ValueReader::JoinedHash() {
    joined_.clear();
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (i > 0 && IsDigit(words_[i - 1].text.back()) && IsDigit(words_[i].text[0])) {
            joined_.push_back(' ');
        }
        joined_.append(words_[i].text);
    }
    return AsHash(Combine(joinedSeed, HashWord(joined_)));
}

// A name's numbers are its dates: "Cervantes Saavedra, Miguel de, 1547-1616"; and "padre" or
// "hijo", wherever it stands, tells father from son: "Dumas (hijo), Alexandre" is "Dumas,
// Alexandre (hijo)".
void ValueReader::SetDatesApart() {
    dates_ = fatherOrSon_ = 0;
    const auto apart = [](const Word& word) {
        return IsDigits(word.text) || OneOf(word.text, fatherAndSon);
    };
    if (std::ranges::all_of(words_, apart)) {
        return;
    }
    scratch_.clear();
    std::uint64_t dates = datesSeed;
    for (const Word& word : words_) {
        if (IsDigits(word.text)) {
            dates = Combine(dates, HashWord(word.text));
            dates_ = AsHash(dates);
        } else if (apart(word)) {
            fatherOrSon_ = AsHash(HashWord(word.text));
        } else {
            scratch_.push_back(word);
        }
    }
    words_.swap(scratch_);
}

std::uint64_t ValueReader::HashRange(std::uint64_t hash, std::size_t begin, std::size_t end) const {
    for (std::size_t i = begin; i < end; ++i) {
        hash = Combine(hash, words_[i].hash);
    }
    return hash;
}

// The surnames in order, then the first initial: "Goytisolo, J." also meets "Goytisolo,
// José Agustín", and the given names are compared one by one afterwards.
std::uint64_t ValueReader::InitialsHash(std::size_t surnamesBegin, std::size_t surnamesEnd,
                                        std::size_t given) const {
    return Combine(HashRange(initialsSeed, surnamesBegin, surnamesEnd),
                   static_cast<unsigned char>(words_[given].text[0]));
}

std::uint64_t ValueReader::SurnameHash(std::size_t surname, std::size_t givenBegin,
                                       std::size_t givenEnd) const {
    return HashRange(Combine(surnameSeed, words_[surname].hash), givenBegin, givenEnd);
}

void ValueReader::Ask(LikenessHashes& hashes, std::uint64_t hash, bool checksGiven) const {
    hashes.ask = {AsHash(Combine(Combine(hash, fatherOrSon_), dates_)), checksGiven};
}

void ValueReader::Offer(LikenessHashes& hashes, std::uint64_t hash, int slot) const {
    hashes.offers[hashes.offerCount++] = {AsHash(Combine(Combine(hash, fatherOrSon_), dates_)),
                                          slot};
}

bool ValueReader::IsInitialAt(std::size_t index) const {
    return IsInitial(words_[index].text);
}

// One initial alone is all in the hash: any name offering the hash fits it.
bool ValueReader::NeedsComparing(std::size_t givenBegin, std::size_t givenEnd) const {
    return givenEnd - givenBegin > 1 || !IsInitialAt(givenBegin);
}

bool ValueReader::AnyInitial(std::size_t begin, std::size_t end) const {
    for (std::size_t i = begin; i < end; ++i) {
        if (IsInitialAt(i)) {
            return true;
        }
    }
    return false;
}

// Where the body's words begin in a corporate author: 0 for "Ayuntamiento de Madrid", 1 for
// "Madrid. Ayuntamiento" and "Madrid, Ayuntamiento de"; words_.size() for a person.
std::size_t ValueReader::BodyStart() const {
    const auto bodyAt = [&](std::size_t i) {
        return OneOf(words_[i].text, bodyWords) ||
               (words_[i].text == "real" && i + 1 < words_.size() &&
                words_[i + 1].text == "academia");
    };
    for (std::size_t i = 0; i < words_.size() && i < 3; ++i) {
        const bool afterPlace =
            i > 0 && (words_[i - 1].abbreviated || (words_[i].tail && !words_[i - 1].tail));
        if ((i == 0 || afterPlace) && bodyAt(i)) {
            return i;
        }
    }
    return words_.size();
}

std::uint64_t ValueReader::WordSet(std::size_t begin, std::size_t end) {
    hashes_.clear();
    for (std::size_t i = begin; i < end; ++i) {
        hashes_.push_back(HashWord(words_[i].text));
    }
    std::ranges::sort(hashes_);
    std::uint64_t form = formSeed;
    for (const std::uint64_t hash : hashes_) {
        form = Combine(form, hash);
    }
    return AsHash(form);
}

// The first letter of the second word of a value, where it has one.
wchar_t SecondWordsLetter(std::wstring_view value) {
    const auto letter = [](wchar_t c) { return FoldChar(c).kind == FoldKind::Letter; };
    std::size_t i = 0;
    while (i < value.size() && !letter(value[i])) {
        ++i;
    }
    while (i < value.size() && letter(value[i])) {
        ++i;
    }
    while (i < value.size() && !letter(value[i])) {
        ++i;
    }
    return i < value.size() ? value[i] : L'\0';
}

// "La familia" is "Familia", and "La Galera" the publisher "Galera": the form of the value
// without its leading article, which it meets where that form is one. A subject's article goes
// only before a word in lower case: "Los Ángeles" and "El Salvador" are names of their own.
std::uint64_t ValueReader::WithoutLeadingArticle(std::wstring_view value) {
    if (words_.size() < 2 || !OneOf(words_[0].text, articles) ||
        (kind_ == ValueKind::Subjects && !IsLowerCase(SecondWordsLetter(value)))) {
        return 0;
    }
    const std::string_view kept = words_[1].text;
    if (kind_ == ValueKind::Subjects) {
        words_[1].text = Singular(kept);
    }
    const std::uint64_t form = WordSet(1, words_.size());
    words_[1].text = kept;
    return form;
}

// A body has no given names: its words are a set ("Madrid. Ayuntamiento" is "Ayuntamiento de
// Madrid"), and written after its place it also meets the body alone.
void ValueReader::ReadBody(LikenessHashes& hashes, std::size_t bodyStart) {
    hashes.wordSetHash = WordSet(0, words_.size());
    if (bodyStart > 0 && words_.size() - bodyStart >= 2) {
        hashes.undatedForm = WordSet(bodyStart, words_.size());
    }
}

void ValueReader::ReadName(LikenessHashes& hashes) {
    if (const std::size_t body = BodyStart(); body < words_.size()) {
        ReadBody(hashes, body);
        return;
    }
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

    // Said in order: the given names, then the surnames.
    std::uint64_t spoken = formSeed;
    spoken = byComma_ ? HashRange(HashRange(spoken, tailBegin, count), 0, tailBegin)
                      : HashRange(spoken, 0, count);
    // Father and son stay apart even where one has no dates.
    spoken = Combine(spoken, fatherOrSon_);
    hashes.wordSetHash = AsHash(Combine(spoken, dates_));
    if (dates_ != 0) {
        hashes.undatedForm = AsHash(Combine(spoken, 0));
    }

    if (byComma_) {
        ReadNameByComma(hashes, tailBegin);
    } else if (count < 2) {
        return;
    } else if (AnyInitial(0, count)) {
        ReadNameWithInitials(hashes);
    } else {
        ReadNameWrittenOut(hashes);
    }
}

// "Surnames, given names": the given names are the words after the comma.
void ValueReader::ReadNameByComma(LikenessHashes& hashes, std::size_t tailBegin) {
    const std::size_t count = words_.size();
    givenBegin_ = tailBegin;
    givenEnd_ = count;
    if (AnyInitial(tailBegin, count)) {
        Ask(hashes, InitialsHash(0, tailBegin, tailBegin), NeedsComparing(tailBegin, count));
        return;
    }
    Offer(hashes, InitialsHash(0, tailBegin, tailBegin), 0);
    if (tailBegin == 1) {
        Ask(hashes, SurnameHash(0, tailBegin, count), false);
    } else if (tailBegin == 2) {
        Offer(hashes, SurnameHash(0, tailBegin, count), 0);
    }
}

// Without comma, with initials: the given names first up to the last initial ("Ana M.
// Matute"), or trailing initials after the surnames ("Matute A M").
void ValueReader::ReadNameWithInitials(LikenessHashes& hashes) {
    const std::size_t count = words_.size();
    std::size_t last = count - 1;
    while (!IsInitialAt(last)) {
        --last;
    }
    if (last + 1 < count) {
        givenBegin_ = 0;
        givenEnd_ = last + 1;
    } else {
        std::size_t first = last;
        while (first > 0 && IsInitialAt(first - 1)) {
            --first;
        }
        givenBegin_ = first;
        givenEnd_ = count;
    }
    if (givenEnd_ - givenBegin_ < count) {
        const std::size_t surnamesBegin = givenBegin_ == 0 ? givenEnd_ : 0;
        const std::size_t surnamesEnd = givenBegin_ == 0 ? count : givenBegin_;
        Ask(hashes, InitialsHash(surnamesBegin, surnamesEnd, givenBegin_),
            NeedsComparing(givenBegin_, givenEnd_));
    }
}

// Written out without comma: the given names are the first word or the first two.
void ValueReader::ReadNameWrittenOut(LikenessHashes& hashes) const {
    const std::size_t count = words_.size();
    for (std::size_t given = 1; given <= 2 && given < count; ++given) {
        const int slot = static_cast<int>(given) - 1;
        Offer(hashes, InitialsHash(given, count, 0), slot);
        if (count - given == 1) {
            Ask(hashes, SurnameHash(given, 0, given), false);
        } else if (count - given == 2) {
            Offer(hashes, SurnameHash(given, 0, given), slot);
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
