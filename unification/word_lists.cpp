// The catalogue's abbreviations, by the kinds of tables where each stands for its long form, and
// the singular of a Spanish word.
#include "unification/word_lists.h"

#include <algorithm>
#include <string>
#include <utility>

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

// Where in a value an abbreviation stands for its long form: an adjective follows its noun
// ("Historia univ." is universal, "Univ. de Salamanca" a university).
enum class Place { anywhere, first, afterWord };

// Abbreviations of catalogue practice, written out. Most count only with their full stop.
struct Abbreviation {
    std::string_view shortForm, longForm;
    bool needsPeriod;
    unsigned kinds;
    Place place = Place::anywhere;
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
    {"univ", "universidad", true, names | publishers},
    {"univ", "universidad", true, subjects, Place::first},
    {"univ", "universal", true, subjects, Place::afterWord},
    // School subjects and courses.
    {"leng", "lengua", true, subjects},
    {"bto", "bachillerato", false, subjects},
    {"bach", "bachillerato", true, subjects},
    {"at", "atencion", true, subjects},
    {"anim", "animacion", true, subjects},
    {"val", "valores", true, subjects},
    {"lect", "lectura", true, subjects},
    {"bib", "biblioteca", true, anyKind},
    {"pl", "planta", true, subjects},
    {"cons", "consejeria", true, names | subjects},
    // Doubled letters are plurals: "CC.SS.", "CC.NN.", "DD.HH.".
    {"ss", "sociales", true, subjects},
    {"nn", "naturales", true, subjects},
    {"dd", "derechos", true, subjects},
    {"hh", "humanos", true, subjects},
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

bool WriteOutWord(std::string_view& text, bool abbreviated, bool first, ValueKind kind) {
    if (text.size() > longestAbbreviation) {
        return false;
    }
    const unsigned kindBit = KindBit(kind);
    for (const Abbreviation& abbreviation : abbreviations) {
        if ((abbreviation.kinds & kindBit) != 0 && Same(text, abbreviation.shortForm) &&
            (abbreviated || !abbreviation.needsPeriod) &&
            abbreviation.place != (first ? Place::afterWord : Place::first)) {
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

namespace {

struct NumberName {
    std::string_view word, digits;
};
constexpr NumberName numberNames[] = {
    {"primero", "1"},     {"primera", "1"},    {"primer", "1"},      {"segundo", "2"},
    {"segunda", "2"},     {"tercero", "3"},    {"tercera", "3"},     {"tercer", "3"},
    {"cuarto", "4"},      {"cuarta", "4"},     {"quinto", "5"},      {"quinta", "5"},
    {"sexto", "6"},       {"sexta", "6"},      {"septimo", "7"},     {"septima", "7"},
    {"octavo", "8"},      {"octava", "8"},     {"noveno", "9"},      {"novena", "9"},
    {"decimo", "10"},     {"decima", "10"},    {"uno", "1"},         {"dos", "2"},
    {"tres", "3"},        {"cuatro", "4"},     {"cinco", "5"},       {"seis", "6"},
    {"siete", "7"},       {"ocho", "8"},       {"nueve", "9"},       {"diez", "10"},
    {"once", "11"},       {"doce", "12"},      {"trece", "13"},      {"catorce", "14"},
    {"quince", "15"},     {"dieciseis", "16"}, {"diecisiete", "17"}, {"dieciocho", "18"},
    {"diecinueve", "19"}, {"veinte", "20"},    {"veintiuno", "21"},
};

int RomanDigit(char c) {
    switch (c) {
    case 'i':
        return 1;
    case 'v':
        return 5;
    case 'x':
        return 10;
    case 'l':
        return 50;
    case 'c':
        return 100;
    default:
        return 0;
    }
}

// The figure as it should be written: a word that reads to the same value but is written
// otherwise ("iiii", "vx", "ic") is no figure.
std::string RomanOf(int value) {
    constexpr std::pair<int, std::string_view> steps[] = {{100, "c"}, {90, "xc"}, {50, "l"},
                                                          {40, "xl"}, {10, "x"},  {9, "ix"},
                                                          {5, "v"},   {4, "iv"},  {1, "i"}};
    std::string roman;
    for (const auto& [step, letters] : steps) {
        while (value >= step) {
            roman.append(letters);
            value -= step;
        }
    }
    return roman;
}

} // namespace

std::string_view NumberInWords(std::string_view word) {
    for (const NumberName& name : numberNames) {
        if (Same(word, name.word)) {
            return name.digits;
        }
    }
    return {};
}

int RomanValue(std::string_view word) {
    if (word.empty() || word.size() > 9) {
        return 0;
    }
    int value = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const int digit = RomanDigit(word[i]);
        if (digit == 0) {
            return 0;
        }
        const int next = i + 1 < word.size() ? RomanDigit(word[i + 1]) : 0;
        value += digit < next ? -digit : digit;
    }
    return value > 0 && RomanOf(value) == word ? value : 0;
}
