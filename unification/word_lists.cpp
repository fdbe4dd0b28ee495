// The catalogue's abbreviations, by the kinds of tables where each stands for its long form, and
// the singular of a Spanish word.
#include "unification/word_lists.h"

#include <algorithm>

namespace {

bool IsVowel(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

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

// Longer words are no abbreviation: most words are passed over at once.
constexpr std::size_t longestAbbreviation =
    std::ranges::max(abbreviations, {}, [](const Abbreviation& a) {
        return a.shortForm.size();
    }).shortForm.size();

} // namespace

bool WriteOutWord(std::string_view& text, bool abbreviated, ValueKind kind) {
    if (text.size() > longestAbbreviation) {
        return false;
    }
    const unsigned kindBit = KindBit(kind);
    for (const Abbreviation& abbreviation : abbreviations) {
        if ((abbreviation.kinds & kindBit) != 0 && Same(text, abbreviation.shortForm) &&
            (abbreviated || !abbreviation.needsPeriod)) {
            text = abbreviation.longForm;
            return true;
        }
    }
    return false;
}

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
