#pragma once

// The words that reading a value treats apart (particles, articles, conjunctions, honorifics,
// publishers' own words and legal forms, the catalogue's abbreviations) and the shapes of words
// (numbers, initials). The lists are inline: every word read is looked up in them.
#include "catalogue/aux_tables.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool IsDigits(std::string_view word) {
    return !word.empty() && std::ranges::all_of(word, IsDigit);
}

inline bool IsInitial(std::string_view word) {
    return word.size() == 1 && word[0] >= 'a' && word[0] <= 'z';
}

// Most words are none of a list's: their length or first letter tells at once.
inline bool Same(std::string_view word, std::string_view other) {
    return word.size() == other.size() && !word.empty() && word[0] == other[0] && word == other;
}

template <std::size_t N> bool OneOf(std::string_view word, const std::string_view (&list)[N]) {
    return std::ranges::any_of(list, [&](std::string_view item) { return Same(word, item); });
}

inline constexpr std::string_view particles[] = {"de", "del"};
inline constexpr std::string_view articles[] = {"la", "las", "los", "el"};
// Conjunctions, only between two words: "Ortega y Gasset", but "Vitamina E".
inline constexpr std::string_view conjunctions[] = {"y", "e", "i"};
// Dropped before "Ayuntamiento" and the like.
inline constexpr std::string_view honorifics[] = {"excmo", "excma", "exmo", "exma", "ilmo", "ilma"};
// Dropped before a number: "nº 5", "núm. 5".
inline constexpr std::string_view numberWords[] = {"no", "num", "numero", "nro"};

inline constexpr std::string_view publisherWords[] = {
    "editorial", "editoriales", "ediciones", "edicions", "edicoes", "editions", "editora",
    "editores",  "ed",          "eds",       "edit",     "edic",    "grupo"};

// A publisher's own words only after its name: "RBA Libros", but "Libros del Asteroide".
inline constexpr std::string_view trailingPublisherWords[] = {"libros", "books", "educacion"};

// Legal forms, as their folded words; matched at the end of a publisher's name.
struct LegalForm {
    std::string_view words[4];
    std::size_t count;
};
inline constexpr LegalForm legalForms[] = {
    {{"s", "a"}, 2},      {{"s", "l"}, 2},      {{"s", "a", "l"}, 3},
    {{"s", "l", "u"}, 3}, {{"s", "a", "u"}, 3}, {{"s", "a", "c", "v"}, 4},
    {{"s", "coop"}, 2},   {{"sa"}, 1},          {{"sl"}, 1},
    {{"sal"}, 1},         {{"slu"}, 1},         {{"sau"}, 1},
    {{"coop"}, 1},        {{"cia"}, 1},         {{"compania"}, 1},
    {{"ltd"}, 1},         {{"ltda"}, 1},        {{"inc"}, 1},
    {{"gmbh"}, 1},        {{"hnos"}, 1},        {{"hermanos"}, 1},
};

// The words a corporate author begins with, a body rather than a person ("Ministerio de
// Educación", "Madrid. Ayuntamiento"); "Real" counts before "Academia".
inline constexpr std::string_view bodyWords[] = {
    "ministerio",    "ayuntamiento", "consejeria",   "conselleria", "universidad",  "fundacion",
    "asociacion",    "academia",     "instituto",    "diputacion",  "departamento", "junta",
    "gobierno",      "generalitat",  "consejo",      "comunidad",   "biblioteca",   "federacion",
    "confederacion", "sociedad",     "museo",        "comision",    "secretaria",   "direccion",
    "escuela",       "agencia",      "organizacion", "cabildo",     "colegio",      "centro"};

// Set apart from a name, as its dates are.
inline constexpr std::string_view fatherAndSon[] = {"padre", "hijo"};

// Words that show an English title, where "I" is no Roman figure.
inline constexpr std::string_view englishWords[] = {"the", "am", "and", "of",   "you",   "my",
                                                    "me",  "is", "was", "love", "robot", "want"};

// Ordinary words of catalogue subjects, folded and singular, that are one slip of the keyboard from
// another of them: two of these are never read as a slip of each other.
inline constexpr std::string_view ordinaryWords[] = {
    "planeta", "planta", "mundo", "mudo",   "cuerpo", "cuervo", "moral", "mural",
    "libro",   "litro",  "coral", "corral", "perro",  "pero",   "carta", "carpa",
    "monte",   "mente",  "costa", "cosa",   "casa",   "caza",   "cara",  "cama",
    "poema",   "poeta",  "pesca", "peca",   "lengua", "legua",  "arte",  "arce"};

// Writes out a known abbreviation of a table of this kind; true when the word was one.
// abbreviated: a full stop followed the word; first: it begins the value.
bool WriteOutWord(std::string_view& text, bool abbreviated, bool first, ValueKind kind);

// One spelling for the singular and the plural of a Spanish word.
std::string_view Singular(std::string_view word);

std::string_view WithoutLeadingZeros(std::string_view digits);

// The digits of an ordinal or a cardinal written in words ("primera", "tercer", "quince"); empty
// for any other word.
std::string_view NumberInWords(std::string_view word);

// The value of a Roman figure of I, V, X, L and C written as it should be ("xx", "iv"); 0 for any
// other word.
int RomanValue(std::string_view word);
