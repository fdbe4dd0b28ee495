#pragma once

// The rule by which values are likely the same: each value is read into likeness hashes, 64-bit
// hashes of its normalised words, and values meet where their hashes are equal (see
// duplicate_groups.h for how they are put together).
//
// - A value whose letters were read in the wrong encoding is read as it was written ("Poes¡a",
//   "DonaciÃ³n": see ReadBackEncoding).
// - Words: the folded words of the value, without "de" and "del" (and y, e, i between two
//   words). An article goes but as the first word, whatever the case of the value ("Plan de
//   Fomento de la Lectura", "CUENTOS DE LA SELVA"); "Los Ángeles" keeps its own, and the word
//   after an article keeps its number ("Ayuntamiento de Las Palmas" is not "... de Palma").
//   The usual catalogue abbreviations are written out, by the kind of the table where they are
//   ambiguous ("Ed. Infantil" is Educación in a subject, "Ed." the publisher's own word in a
//   publisher); honorifics ("Excmo.", "Ilmo.") and "nº" before a number go; letters written
//   with full stops inside a value are one word ("Compra A.M.P.A.", "1º E.S.O."); an ordinal is
//   its number ("1.º", "1º", "1 º", "1°" and "1ª" are 1), "M.ª" is "Mª". Outside names,
//   ordinals and cardinals in words and Roman figures are their numbers ("Primera", "I" and "1ª
//   Guerra Mundial"; "Siglo XX" and "Siglo 20"), and "2.009" is 2009.
// - Subjects and publishers: equal word sets are one form, in any order ("España - Historia"),
//   without the publishers' own words and legal forms in publishers ("Libros",
//   "Books" and "Educación" after the name; words parted at an inner capital, "DeAgostini") and
//   with plurals as singulars in subjects; and so are the same words run together in the same order
//   ("Medio ambiente", "Medioambiente", "Co-educación"). A value with a leading article meets the
//   one form of the rest ("La familia", "Familia"; the publisher "La Galera", "Galera"), in
//   subjects only where a word in lower case follows the article ("Los Ángeles" stays apart).
// - Names: the order of the words counts, read as they are said, the given names first:
//   "García Márquez, Gabriel" is "Gabriel García Márquez", "López García, José" is another
//   person and so is "García, José María" beside "García, María José". Dates ("1547-1616") are
//   set apart: an undated name meets the one dated form of its words, and two dates stay two;
//   "padre" and "hijo" are set apart wherever they stand, and tell father from son always.
//   A name with initials among its given names ("García Márquez, G.") asks for the one form
//   whose surnames are the same, in order, and whose given names begin with those initials, one
//   by one; a name with one surname ("Machado, Antonio") asks for the one form with that first
//   surname, a second one and the same given names. Where two forms answer ("García, J." with
//   "García, Juan" and "García, José"), the asking value joins neither.
// - Acronyms, in every kind: a value in capitals that spells initials, with or without full
//   stops ("OUP", "M.E.C.", doubled letters for a plural as in "DD.HH."), joins the one other
//   value whose significant words begin, in order, with those initials ("Oxford University
//   Press"); beside two such values, neither. Initials only: "ONU" is not "Naciones Unidas".
#include "catalogue/aux_tables.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The hash under which a value looks for the one form it abbreviates.
struct HashAsk {
    std::uint64_t hash = 0;   // 0 for none
    bool checksGiven = false; // the answers' given names are to be compared one by one
};

// A hash under which other values may find this one; slot tells the answer's given names.
struct HashOffer {
    std::uint64_t hash = 0;
    int slot = 0;
};

// The likeness hashes of one value.
struct LikenessHashes {
    // Its form: its words as a set (in their spoken order in names); 0 for a value without a
    // letter or digit, which takes part in no group.
    std::uint64_t wordSetHash = 0;
    std::uint64_t joined = 0; // its words run together, in order; 0 for names
    // The form a value meets where it is the one form that stands so beside it: for a dated
    // name, the same name without its dates; for a body written after its place ("España.
    // Ministerio de Educación"), the body without the place; for a value with a leading article
    // ("La familia"), the value without it. 0 for none.
    std::uint64_t undatedForm = 0;
    // A value in capitals that spells initials ("ONU", "M.E.C.", "DD.HH."): those initials, in
    // order; 0 for none.
    std::uint64_t acronym = 0;
    // The initials of its significant words, in the order written, for two words or more; 0 for
    // fewer.
    std::uint64_t initials = 0;
    HashAsk ask;
    int offerCount = 0;
    HashOffer offers[3];
};

// Reads values one after another; holds the buffers, so that reading costs no allocation.
class ValueReader {
public:
    explicit ValueReader(ValueKind kind) : kind_(kind) {}
    // The value's hashes; its folded text (all its letters and digits) is appended to folded.
    LikenessHashes Read(std::wstring_view value, std::string* folded = nullptr);
    // Reads value as Read does, the word slip read as word wherever it stands.
    LikenessHashes ReadCorrected(std::wstring_view value, std::string_view slip,
                                 std::string_view word);
    // The significant words of the value last read.
    std::size_t WordCount() const { return words_.size(); }
    std::string_view WordAt(std::size_t index) const { return words_[index].text; }
    // After reading a name that asks with initials and, into full, a name that offers the same
    // hash in slot: whether each given name of the asking one is the other's at the same place, or
    // its initial.
    bool GivenNamesFit(const ValueReader& full, int slot) const;

private:
    struct Word {
        std::string_view text;
        bool abbreviated; // a full stop followed it
        bool tail;        // after the first comma
        bool sign;        // an ordinal sign alone
        bool beforeOf;    // "de" or "del" followed it: "Ediciones del Sur" is a name
        std::uint64_t hash;
    };

    void ReadWords(std::wstring_view value, std::string* folded);
    std::uint64_t AcronymHash(std::wstring_view value);
    std::uint64_t InitialsOfWords();
    void Normalise();
    void SplitNumbers();
    void JoinThousands();
    std::string_view AsNumber(std::size_t index);
    std::wstring_view WithOrdinalSigns(std::wstring_view value);
    std::wstring_view WithWordsParted(std::wstring_view value);
    void DropNumberSigns();
    void JoinLetterRuns();
    bool IsMereArticle(std::size_t index) const;
    void WriteOut();
    void DropPublisherWords();
    void JoinSingleLetters();
    std::string_view Keep(std::string_view a, std::string_view b);
    std::string_view RunTogether(std::size_t begin, std::size_t end);
    std::uint64_t JoinedHash();
    void SetDatesApart();
    // A name's hashes: its form, and the hashes it asks or offers for initials and one surname.
    void ReadName(LikenessHashes& hashes);
    std::size_t BodyStart() const;
    std::uint64_t WordSet(std::size_t begin, std::size_t end);
    void ReadBody(LikenessHashes& hashes, std::size_t bodyStart);
    std::uint64_t WithoutLeadingArticle(std::wstring_view value);
    void ReadNameByComma(LikenessHashes& hashes, std::size_t tailBegin);
    void ReadNameWithInitials(LikenessHashes& hashes);
    void ReadNameWrittenOut(LikenessHashes& hashes) const;
    // Hash combined with the hashes of the words [begin, end), in order.
    std::uint64_t HashRange(std::uint64_t hash, std::size_t begin, std::size_t end) const;
    std::uint64_t InitialsHash(std::size_t surnamesBegin, std::size_t surnamesEnd,
                               std::size_t given) const;
    std::uint64_t SurnameHash(std::size_t surname, std::size_t givenBegin,
                              std::size_t givenEnd) const;
    void Ask(LikenessHashes& hashes, std::uint64_t hash, bool checksGiven) const;
    void Offer(LikenessHashes& hashes, std::uint64_t hash, int slot) const;
    bool IsInitialAt(std::size_t index) const;
    bool NeedsComparing(std::size_t givenBegin, std::size_t givenEnd) const;
    bool AnyInitial(std::size_t begin, std::size_t end) const;
    std::string_view Given(int slot, std::size_t index) const;

    ValueKind kind_;
    std::wstring readBack_; // a value read back from a wrong encoding
    std::wstring ordinals_; // a value with its feminine ordinal signs read as masculine
    std::wstring parted_;   // a publisher's name with its words parted at inner capitals
    std::string text_;      // the words read, one after another
    std::string made_;      // words made of others, one after another
    std::string joined_;    // the words run together
    std::string initials_;  // the initials of an acronym or of the words
    std::vector<Word> raw_;
    std::vector<Word> words_; // the significant words
    std::vector<Word> scratch_;
    std::vector<std::uint64_t> hashes_;
    std::uint64_t dates_ = 0;       // a name's dates, in order; 0 for none
    std::uint64_t fatherOrSon_ = 0; // "padre" or "hijo" in a name; 0 for neither
    // The layout of the last name read: its given names are the words [givenBegin, givenEnd)
    // (for a name without comma and without initials, the first one or two words: by slot).
    std::size_t givenBegin_ = 0, givenEnd_ = 0;
    bool byComma_ = false;
    std::string_view slip_, correction_; // a slip of the keyboard to read as a word
};
