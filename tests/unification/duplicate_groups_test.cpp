// Likely duplicates: tables of values that must and must not meet, for each kind of table.
#include "unification/duplicate_groups.h"

#include "base/utf.h"
#include "catalogue/listing.h"
#include "tests/support/same_groups.h"
#include "tests/unification/labelled_cases.h"
#include "unification/folding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Values that mean one thing, as a librarian would gather them.
using Group = LabelledGroup;
using Case = LabelledCase;

struct Built {
    Listing listing;
    std::vector<int> expected; // the expected group of each row
    DuplicateGroups groups;
};

// All values of the cases of one kind, listed as one table.
void Build(const std::vector<Case>& cases, ValueKind kind, Built& built) {
    int label = 0;
    for (const Case& one : cases) {
        if (one.kind != kind) {
            continue;
        }
        for (const Group& group : one.groups) {
            for (const wchar_t* value : group) {
                built.listing.Append(std::to_wstring(built.expected.size()), value);
                built.expected.push_back(label);
            }
            ++label;
        }
    }
    built.listing.Seal();
    built.groups.Build(built.listing, 1, kind);
}

std::string Utf8(std::wstring_view text) {
    std::string out;
    ForEachCodePoint(text, [&](char32_t c) { PutUtf8(c, [&](char byte) { out += byte; }); });
    return out;
}

// The values paired or not as they must be, whatever else the rule does.
struct Rule {
    const char* what;
    ValueKind kind;
    std::vector<Group> groups;
};

void PrintTo(const Rule& rule, std::ostream* out) {
    *out << rule.what;
}

class GroupingRuleTest : public testing::TestWithParam<Rule> {};

TEST_P(GroupingRuleTest, PairsExactlyTheValuesThatMeanOneThing) {
    Built built;
    Build({{GetParam().what, GetParam().kind, GetParam().groups}}, GetParam().kind, built);
    const int rows = built.listing.RowCount();
    for (int a = 0; a < rows; ++a) {
        for (int b = a + 1; b < rows; ++b) {
            const bool paired =
                built.groups.GroupOf(a) >= 0 && built.groups.GroupOf(a) == built.groups.GroupOf(b);
            EXPECT_EQ(paired, built.expected[a] == built.expected[b])
                << Utf8(built.listing.Text(a, 1)) << " / " << Utf8(built.listing.Text(b, 1));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, GroupingRuleTest,
    testing::Values(
        Rule{"word order and punctuation",
             ValueKind::Names,
             {{L"Gabriel García Márquez", L"García Márquez, Gabriel", L"García Márquez; Gabriel"}}},
        Rule{"accents, case and particles",
             ValueKind::Names,
             {{L"Ñúñez de Arce, Gaspar", L"Nunez Arce, Gaspar", L"NÚÑEZ DE ARCE, GASPAR"}}},
        Rule{
            "initials",
            ValueKind::Names,
            {{L"García Márquez, G.", L"García Márquez, Gabriel"}, {L"Capek, K.", L"Čapek, Karel"}}},
        Rule{"an initial that fits two given names joins neither",
             ValueKind::Names,
             {{L"García, Juan"}, {L"García, José"}, {L"García, J.", L"J. García"}}},
        Rule{"different given names, one surname",
             ValueKind::Names,
             {{L"García, Juan"}, {L"García, José"}, {L"López, María"}, {L"López, Mario"}}},
        Rule{"a second surname left out fits one name only",
             ValueKind::Names,
             {{L"Machado, Antonio", L"Machado Ruiz, Antonio"},
              {L"Gil, Ana"},
              {L"Gil Pérez, Ana"},
              {L"Gil López, Ana"}}},
        Rule{"the order of surnames and of given names counts",
             ValueKind::Names,
             {{L"García López, José", L"José García López"},
              {L"López García, José"},
              {L"García, María José", L"María José García"},
              {L"García, José María"},
              {L"Vera Blanco, María Rosa"},
              {L"Blanco Vera, Rosa María"}}},
        Rule{"an initial that fits one written-out name",
             ValueKind::Names,
             {{L"García López, J.", L"García López, José", L"J. García López"},
              {L"López García, Juan"}}},
        Rule{"never joined through the words of a third value",
             ValueKind::Names,
             {{L"García, José", L"García López, José"}, {L"López García, José"}}},
        Rule{"a missing second surname that only one name fits",
             ValueKind::Names,
             {{L"Machado, Antonio", L"Antonio Machado", L"Machado Ruiz, Antonio"}}},
        Rule{"a missing second surname that two names fit",
             ValueKind::Names,
             {{L"Machado, Antonio", L"Antonio Machado"},
              {L"Machado Ruiz, Antonio"},
              {L"Machado Álvarez, Antonio"}}},
        Rule{"headings with dates and qualifiers",
             ValueKind::Names,
             {{L"Cervantes Saavedra, Miguel de, 1547-1616",
               L"Cervantes Saavedra, Miguel de (1547-1616)", L"Cervantes Saavedra, Miguel de"},
              {L"Dumas, Alexandre (padre)"},
              {L"Dumas, Alexandre (hijo)"}}},
        Rule{"an undated heading between two dated ones",
             ValueKind::Names,
             {{L"Ruiz, Juan, 1283-1350"}, {L"Ruiz, Juan, 1940-"}, {L"Ruiz, Juan"}}},
        Rule{"María written short",
             ValueKind::Names,
             {{L"Pérez, María Luisa", L"Pérez, Mª Luisa", L"Pérez, M.ª Luisa"},
              {L"Pérez, Luisa María"}}},
        Rule{"the abbreviations of school tables",
             ValueKind::Subjects,
             {{L"Educación Infantil", L"Ed. Infantil"},
              {L"Educación Primaria", L"E. Primaria"},
              {L"Historia del arte", L"Hª del arte", L"H.ª del arte"},
              {L"Sala de profesores", L"Sala de Prof."},
              {L"Estantería 3", L"Est. 3"},
              {L"Laboratorio de Química", L"Lab. de Química"},
              {L"Departamento de Lengua", L"Dto. de Lengua", L"Dep. de Lengua", L"Dpto. de Lengua"},
              {L"Compañía de Jesús", L"Cía. de Jesús"},
              {L"Ayuntamiento de Getafe", L"Excmo. Ayuntamiento de Getafe",
               L"Ilmo. Ayuntamiento de Getafe"},
              {L"Colegio Santa Ana", L"Colegio Sta. Ana"},
              {L"Colegio Santo Tomás", L"Colegio Sto. Tomás"},
              {L"Colegio San Juan", L"Colegio S. Juan"},
              {L"Aula 5", L"Aula nº 5", L"Aula n.º 5", L"Aula núm. 5"},
              {L"Vitamina E", L"Vitamina E."},
              {L"Aula 15"}}},
        Rule{"Ed. is Editorial in publishers",
             ValueKind::Publishers,
             {{L"Bruño", L"Ed. Bruño", L"Editorial Bruño"},
              {L"Educación Bruño"},
              {L"Espasa-Calpe", L"Espasa-Calpe y Cía."}}},
        Rule{"acronyms and ordinals inside longer values",
             ValueKind::Subjects,
             {{L"Compra A.M.P.A.", L"Compra AMPA"},
              {L"Compra"},
              {L"1º E.S.O.", L"1º ESO", L"1ºESO", L"1.º ESO", L"1° ESO", L"1 º ESO"},
              {L"2º ESO"},
              {L"Aula 1ºA", L"Aula 1º A"},
              {L"Aula 1"},
              {L"Aula 11"}}},
        Rule{"an acronym joins the one value whose initials it spells",
             ValueKind::Subjects,
             {{L"Derechos humanos", L"DD.HH."},
              {L"Centro de Profesores", L"C.P."},
              {L"Naciones Unidas"},
              {L"ONU"},
              {L"Ciencias de la Salud"},
              {L"Cuidados Sanitarios"},
              {L"CS"},
              {L"NOVELA", L"Novela"}}},
        Rule{"hyphens and words run together",
             ValueKind::Subjects,
             {{L"Co-educación", L"Coeducación"},
              {L"Cheque-libro", L"Chequelibro"},
              {L"Medio ambiente", L"Medioambiente"},
              {L"Medio rural"},
              {L"Educación"}}},
        Rule{"an inner article in every case form",
             ValueKind::Subjects,
             {{L"CUENTOS DE LA SELVA", L"cuentos de la selva", L"Cuentos de la selva",
               L"Cuentos de La Selva"},
              {L"Don Quijote de La Mancha", L"DON QUIJOTE DE LA MANCHA",
               L"Don Quijote de la Mancha"},
              {L"AYUNTAMIENTO DE LAS PALMAS", L"ayuntamiento de las palmas"},
              {L"Ayuntamiento de Palma", L"AYUNTAMIENTO DE PALMA"}}},
        Rule{"articles that begin a name stay",
             ValueKind::Subjects,
             {{L"Los Ángeles"},
              {L"Ángeles"},
              {L"Ayuntamiento de Las Palmas", L"AYUNTAMIENTO DE LAS PALMAS"},
              {L"Ayuntamiento de Palma"},
              {L"El Salvador"},
              {L"Salvador"},
              {L"Plan de Fomento de la Lectura", L"Plan Fomento Lectura"}}},
        Rule{"publishers' words and legal forms",
             ValueKind::Publishers,
             {{L"Anaya", L"ANAYA", L"Anaya, S.A.", L"Ediciones Anaya", L"Ed. Anaya",
               L"Editorial Anaya, S. L."}}},
        Rule{"a full stop, a plural",
             ValueKind::Subjects,
             {{L"Historia.", L"Historia"}, {L"Cuento", L"Cuentos"}, {L"Animal", L"Animales"}}},
        Rule{"empty and blank values form no group",
             ValueKind::Subjects,
             {{L""}, {L""}, {L"   "}, {L" \t"}, {L"--"}, {L"."}}},
        Rule{"different numbers",
             ValueKind::Subjects,
             {{L"Estantería 12"},
              {L"Estantería 21"},
              {L"Estantería 1"},
              {L"Estantería 1 2"},
              {L"Sala 1"}}},
        Rule{"initials without a comma, before the surnames or after them",
             ValueKind::Names,
             {{L"Matute, Ana María", L"Ana M. Matute", L"Matute A M", L"Matute, A. M."},
              {L"Matute, Ana Rosa"}}}),
    [](const testing::TestParamInfo<Rule>& info) {
        std::string name;
        for (const char* c = info.param.what; *c != '\0'; ++c) {
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

// Spanish catalogue values as migrations, hurried hands and changing practice leave them: each
// case is a set of values with the groups a librarian would make of them.
const std::vector<Case> catalogueCases{
    // Authors.
    {"García Márquez",
     ValueKind::Names,
     {{L"García Márquez, Gabriel", L"Garcia Marquez, Gabriel", L"GARCÍA MÁRQUEZ, GABRIEL",
       L"García Márquez, G.", L"Gabriel García Márquez", L"García Márquez, Gabriel ",
       L"G. García Márquez"}}},
    {"Núñez de Arce",
     ValueKind::Names,
     {{L"Núñez de Arce, Gaspar", L"Nunez de Arce, Gaspar", L"Núñez Arce, Gaspar",
       L"Núñez de Arce, G."}}},
    {"Čapek", ValueKind::Names, {{L"Čapek, Karel", L"Capek, Karel", L"Capek, K.", L"Čapek, K"}}},
    {"García: two given names under one initial",
     ValueKind::Names,
     {{L"García, Juan", L"Garcia, Juan"}, {L"García, José", L"GARCÍA, JOSÉ"}, {L"García, J."}}},
    {"Pérez Galdós",
     ValueKind::Names,
     {{L"Pérez Galdós, Benito", L"Perez Galdos, Benito", L"Pérez Galdós, B.",
       L"Galdós, Benito Pérez"}}},
    {"Cervantes",
     ValueKind::Names,
     {{L"Cervantes Saavedra, Miguel de", L"Cervantes Saavedra, Miguel de.",
       L"Miguel de Cervantes Saavedra", L"Cervantes, Miguel de", L"Miguel de Cervantes"}}},
    {"the Machado brothers",
     ValueKind::Names,
     {{L"Machado, Antonio", L"Machado Ruiz, Antonio", L"MACHADO, ANTONIO"},
      {L"Machado, Manuel", L"Machado Ruiz, Manuel"}}},
    {"Matute",
     ValueKind::Names,
     {{L"Matute, Ana María", L"Matute, Ana Maria", L"Matute, A. M.", L"Matute, Ana M.",
       L"Matute, Ana Mª"}}},
    {"Tolkien",
     ValueKind::Names,
     {{L"Tolkien, J. R. R.", L"Tolkien, J.R.R.", L"J.R.R. Tolkien",
       L"Tolkien, John Ronald Reuel"}}},
    {"Unamuno",
     ValueKind::Names,
     {{L"Unamuno y Jugo, Miguel de", L"Unamuno, Miguel de", L"Miguel de Unamuno"}}},
    {"Rodríguez Almodóvar: an initial for two names",
     ValueKind::Names,
     {{L"Rodríguez Almodóvar, Antonio"},
      {L"Rodriguez Almodovar, A."},
      {L"Rodríguez Almodóvar, Ana"}}},
    {"Fuertes", ValueKind::Names, {{L"Fuertes, Gloria", L"Fuertes,Gloria", L"fuertes, gloria"}}},
    {"Dvořák with dates",
     ValueKind::Names,
     {{L"Dvořák, Antonín, 1841-1904", L"Dvorak, Antonin, 1841-1904", L"Dvořák, A., 1841-1904"}}},
    {"Sierra i Fabra",
     ValueKind::Names,
     {{L"Sierra i Fabra, Jordi", L"Sierra Fabra, Jordi", L"Jordi Sierra i Fabra"}}},
    {"Ortega y Gasset",
     ValueKind::Names,
     {{L"Ortega y Gasset, José", L"Ortega Gasset, José", L"José Ortega y Gasset",
       L"Ortega y Gasset, J."}}},
    {"Valle-Inclán",
     ValueKind::Names,
     {{L"Valle-Inclán, Ramón María del", L"Valle Inclan, Ramon Maria del",
       L"Valle-Inclán, R. M. del"}}},
    {"Sender", ValueKind::Names, {{L"Sender, Ramón J.", L"Sender, Ramón José", L"Sender, R. J."}}},
    {"Rowling",
     ValueKind::Names,
     {{L"Rowling, J. K.", L"Rowling, J.K.", L"Rowling, Joanne Kathleen"}}},
    {"Fernández Paz, abbreviated",
     ValueKind::Names,
     {{L"Fernández Paz, Agustín", L"Fdez. Paz, Agustín", L"Fernandez Paz, Agustin"}}},
    {"Martín Gaite and Martín Garzo",
     ValueKind::Names,
     {{L"Martín Gaite, Carmen"}, {L"Martín Garzo, Gustavo"}}},
    {"Alonso", ValueKind::Names, {{L"Alonso, Dámaso"}, {L"Alonso, Juan Ramón", L"Alonso, J. R."}}},
    {"Gombrich",
     ValueKind::Names,
     {{L"Gombrich, E. H.", L"Gombrich, Ernst H.", L"Gombrich, Ernst Hans"}}},
    {"Verne, translated", ValueKind::Names, {{L"Verne, Julio", L"Julio Verne", L"Verne, Jules"}}},
    {"Dostoievski, transliterated",
     ValueKind::Names,
     {{L"Dostoievski, Fiódor", L"Dostoyevski, Fiodor", L"Dostoievski, Fedor M."}}},
    {"the Academy",
     ValueKind::Names,
     {{L"Real Academia Española", L"Real Academia Espanola", L"REAL ACADEMIA ESPAÑOLA",
       L"R.A.E."}}},
    {"the Ministry",
     ValueKind::Names,
     {{L"Ministerio de Educación y Ciencia", L"Ministerio de Educacion y Ciencia",
       L"Mº de Educación y Ciencia", L"España. Ministerio de Educación y Ciencia"}}},
    {"collective authorship",
     ValueKind::Names,
     {{L"VV. AA.", L"VV.AA.", L"Varios autores"}, {L"Anónimo", L"Anonimo", L"ANÓNIMO"}}},
    {"Lope de Vega",
     ValueKind::Names,
     {{L"Vega, Lope de", L"Lope de Vega", L"Vega Carpio, Félix Lope de"}}},
    {"Castro: two people",
     ValueKind::Names,
     {{L"Castro, Rosalía de", L"Rosalía de Castro"}, {L"Castro, Fidel"}}},
    {"the Goytisolo brothers",
     ValueKind::Names,
     {{L"Goytisolo, Juan"},
      {L"Goytisolo, José Agustín"},
      {L"Goytisolo, Luis"},
      {L"Goytisolo, J."}}},
    {"Delibes, father and son",
     ValueKind::Names,
     {{L"Delibes, Miguel", L"Delibes Setién, Miguel", L"Miguel Delibes"},
      {L"Delibes de Castro, Miguel"}}},
    {"Alberti",
     ValueKind::Names,
     {{L"Alberti, Rafael", L"Rafael Alberti"}, {L"Alberti, Rosa"}, {L"Alberti, R."}}},
    {"Jiménez",
     ValueKind::Names,
     {{L"Jiménez, Juan Ramón", L"Juan Ramón Jiménez", L"Jimenez, Juan Ramon"}, {L"Jiménez, Juan"}}},
    {"Hernández",
     ValueKind::Names,
     {{L"Hernández, Miguel", L"Hernandez, Miguel", L"Hdez., Miguel"}}},
    {"Pardo Bazán",
     ValueKind::Names,
     {{L"Pardo Bazán, Emilia", L"Pardo Bazan, Emilia", L"Pardo Bazán, E.", L"Emilia Pardo Bazán"}}},
    {"Gil: three Anas",
     ValueKind::Names,
     {{L"Gil, Ana", L"Gil, A."}, {L"Gil Pérez, Ana"}, {L"Gil López, Ana"}}},
    {"Vargas Llosa, and the surnames turned",
     ValueKind::Names,
     {{L"Vargas Llosa, Mario", L"Mario Vargas Llosa", L"Vargas Llosa, M."},
      {L"Llosa Vargas, Mario"}}},
    {"María Rosa and Rosa María",
     ValueKind::Names,
     {{L"Vera Blanco, María Rosa", L"Vera Blanco, Mª Rosa", L"Vera Blanco, M.ª Rosa"},
      {L"Vera Blanco, Rosa María"}}},
    {"Calderón with dates",
     ValueKind::Names,
     {{L"Calderón de la Barca, Pedro, 1600-1681", L"Calderón de la Barca, Pedro",
       L"Pedro Calderón de la Barca", L"Calderón de la Barca, Pedro (1600-1681)"}}},
    {"Dumas, father and son",
     ValueKind::Names,
     {{L"Dumas, Alexandre (hijo)", L"Dumas, Alexandre, hijo", L"Dumas (hijo), Alexandre",
       L"Dumas hijo, Alexandre", L"Dumas, Alexandre (hijo), 1824-1895"},
      {L"Dumas, Alexandre (padre)", L"Dumas, Alexandre, padre", L"Dumas (padre), Alexandre"}}},
    {"a son beside his father without a word",
     ValueKind::Names,
     {{L"Strauss, Johann (hijo)", L"Strauss (hijo), Johann", L"Strauss, J. (hijo)"},
      {L"Strauss, Johann"}}},
    {"López García and García López",
     ValueKind::Names,
     {{L"López García, Ana", L"Ana López García"}, {L"García López, Ana", L"García López, A."}}},
    {"a missing second surname, two names that fit",
     ValueKind::Names,
     {{L"Sánchez, Lucía"}, {L"Sánchez Ruiz, Lucía"}, {L"Sánchez Gil, Lucía"}}},
    // Publishers.
    {"Anaya",
     ValueKind::Publishers,
     {{L"Anaya", L"ANAYA", L"Anaya, S.A.", L"Ediciones Anaya", L"Ed. Anaya",
       L"Editorial Anaya, S.A.", L"Anaya "}}},
    {"SM", ValueKind::Publishers, {{L"SM", L"S.M.", L"Ediciones SM", L"Ed. S. M."}}},
    {"Santillana",
     ValueKind::Publishers,
     {{L"Santillana", L"Santillana, S.A.", L"Ed. Santillana", L"Santillana Educación, S.L."}}},
    {"Espasa-Calpe",
     ValueKind::Publishers,
     {{L"Espasa-Calpe", L"Espasa Calpe", L"Espasa-Calpe, S.A.", L"ESPASA-CALPE"}}},
    {"Plaza & Janés",
     ValueKind::Publishers,
     {{L"Plaza & Janés", L"Plaza y Janés", L"Plaza & Janes", L"Plaza & Janés Editores, S.A."}}},
    {"Alianza", ValueKind::Publishers, {{L"Alianza Editorial", L"Alianza", L"Alianza Ed."}}},
    {"Círculo de Lectores",
     ValueKind::Publishers,
     {{L"Círculo de Lectores", L"Circulo de Lectores", L"Círculo de Lectores, S.A."}}},
    {"Ediciones B", ValueKind::Publishers, {{L"Ediciones B", L"Ed. B", L"Ediciones B, S.A."}}},
    {"Cátedra", ValueKind::Publishers, {{L"Cátedra", L"Catedra", L"Ediciones Cátedra"}}},
    {"Edebé", ValueKind::Publishers, {{L"Edebé", L"Edebe", L"Editorial Edebé"}}},
    {"Destino and its imprint",
     ValueKind::Publishers,
     {{L"Destino", L"Ediciones Destino"}, {L"Destino Infantil & Juvenil"}}},
    {"Universidad de Salamanca",
     ValueKind::Publishers,
     {{L"Universidad de Salamanca", L"Univ. de Salamanca", L"Ediciones Universidad de Salamanca"}}},
    {"Siglo XXI",
     ValueKind::Publishers,
     {{L"Siglo XXI", L"Siglo XXI de España Editores", L"Siglo Veintiuno Editores"}}},
    {"Kalandraka", ValueKind::Publishers, {{L"Kalandraka", L"Kalandraka Editora"}}},
    {"Xerais and Galaxia",
     ValueKind::Publishers,
     {{L"Xerais", L"Edicións Xerais de Galicia"}, {L"Galaxia", L"Editorial Galaxia"}}},
    {"sine nomine", ValueKind::Publishers, {{L"S.n.", L"[s.n.]", L"s. n."}}},
    {"Gredos and Grijalbo", ValueKind::Publishers, {{L"Gredos"}, {L"Grijalbo"}}},
    {"Sur and Ediciones del Sur",
     ValueKind::Publishers,
     {{L"Sur", L"Editorial Sur"}, {L"Ediciones del Sur"}}},
    {"Alfaguara and its imprint",
     ValueKind::Publishers,
     {{L"Alfaguara", L"Ed. Alfaguara"}, {L"Alfaguara Infantil"}}},
    {"Hermanos",
     ValueKind::Publishers,
     {{L"Hijos de Santiago Rodríguez", L"Hijos de Santiago Rodríguez, S.A."}}},
    {"Edelvives",
     ValueKind::Publishers,
     {{L"Ed. Edelvives", L"Edelvives", L"Editorial Edelvives, S.A."}, {L"Edelsa"}}},
    {"Compañía and Cía.",
     ValueKind::Publishers,
     {{L"Compañía Europea de Comunicación", L"Cía. Europea de Comunicación"},
      {L"Compañía Europea"}}},
    // Descriptors.
    {"Novela", ValueKind::Subjects, {{L"Novela", L"NOVELA", L"Novela.", L"novela ", L"Novelas"}}},
    {"Poesía", ValueKind::Subjects, {{L"Poesía", L"Poesia", L"POESÍA", L"Poesías"}}},
    {"Historia de España",
     ValueKind::Subjects,
     {{L"Historia de España", L"España - Historia", L"España -- Historia", L"España-Historia",
       L"Historia de España."}}},
    {"Guerra Civil",
     ValueKind::Subjects,
     {{L"Guerra Civil española (1936-1939)", L"Guerra Civil Española, 1936-1939",
       L"Guerra civil española"}}},
    {"Cuentos", ValueKind::Subjects, {{L"Cuentos", L"Cuento", L"Cuentos."}}},
    {"Literatura infantil",
     ValueKind::Subjects,
     {{L"Literatura infantil", L"Literatura Infantil", L"Lit. infantil",
       L"Literaturas infantiles"}}},
    {"Ciencias naturales",
     ValueKind::Subjects,
     {{L"Ciencias naturales", L"Ciencias Naturales", L"CC. Naturales", L"Ciencia natural"}}},
    {"Matemáticas",
     ValueKind::Subjects,
     {{L"Matemáticas", L"Matematicas", L"MATEMÁTICAS", L"Matemática"}}},
    {"Educación ambiental",
     ValueKind::Subjects,
     {{L"Educación ambiental", L"Educacion ambiental", L"Educ. ambiental"}}},
    {"Leyendas", ValueKind::Subjects, {{L"Leyendas", L"Leyenda"}, {L"Leyes", L"Ley"}}},
    {"Luz", ValueKind::Subjects, {{L"Luz", L"Luces"}, {L"Dulces", L"Dulce"}}},
    {"Realismo mágico", ValueKind::Subjects, {{L"Realismo mágico", L"Realismo magico"}}},
    {"a composer as subject",
     ValueKind::Subjects,
     {{L"Dvořák, Antonín, 1841-1904", L"Dvorak, Antonin, 1841-1904"}}},
    {"Historia and its subdivisions",
     ValueKind::Subjects,
     {{L"Historia"}, {L"Historia del arte"}, {L"Geografía"}, {L"Geografía de España"}}},
    {"Ciencia ficción",
     ValueKind::Subjects,
     {{L"Ciencia ficción", L"Ciencia-ficción", L"Ciencia Ficcion"}}},
    {"Mujeres", ValueKind::Subjects, {{L"Mujeres", L"Mujer"}, {L"Mujeres - Historia"}}},
    {"Cortes and Corte", ValueKind::Subjects, {{L"Cortes"}, {L"Corte"}}},
    {"Música", ValueKind::Subjects, {{L"Música", L"Musica"}, {L"Músicos"}}},
    {"Países", ValueKind::Subjects, {{L"Países árabes", L"País árabe"}}},
    {"Lectura", ValueKind::Subjects, {{L"Lectura", L"Lecturas", L"LECTURA"}}},
    {"Ed. Infantil",
     ValueKind::Subjects,
     {{L"Educación Infantil", L"Ed. Infantil", L"E. Infantil", L"Educ. infantil"},
      {L"Educación Primaria", L"E. Primaria", L"Ed. Primaria"}}},
    {"Hª", ValueKind::Subjects, {{L"Hª de la Ciencia", L"Historia de la ciencia"}, {L"Ciencia"}}},
    {"1º ESO",
     ValueKind::Subjects,
     {{L"1º E.S.O.", L"1ºESO", L"1.º ESO", L"1° ESO"},
      {L"2º E.S.O.", L"2º ESO"},
      {L"1º Bachillerato", L"1.º Bachillerato"}}},
    {"Medio ambiente",
     ValueKind::Subjects,
     {{L"Medio ambiente", L"Medioambiente", L"Medio Ambiente"}, {L"Medio rural"}}},
    {"Coeducación", ValueKind::Subjects, {{L"Coeducación", L"Co-educación"}, {L"Educación"}}},
    {"Los Ángeles",
     ValueKind::Subjects,
     {{L"Los Ángeles (California)", L"Los Angeles (California)"}, {L"Ángeles"}}},
    // Locations.
    {"Estantería 12",
     ValueKind::Subjects,
     {{L"Estantería 12", L"Estanteria 12", L"ESTANTERÍA 12", L"Estantería 012"},
      {L"Estantería 21"},
      {L"Estantería 2"}}},
    {"Sala de lectura",
     ValueKind::Subjects,
     {{L"Sala de lectura", L"Sala lectura", L"Sala de Lectura."}, {L"Sala de profesores"}}},
    {"Armario 3", ValueKind::Subjects, {{L"Armario 3", L"Armario 03", L"armario 3"}}},
    {"Depósito", ValueKind::Subjects, {{L"Depósito", L"Deposito", L"Depósitos"}}},
    {"Aula", ValueKind::Subjects, {{L"Biblioteca de aula 2ºA", L"Biblioteca de aula 2º A"}}},
    {"Aula 1ºA", ValueKind::Subjects, {{L"Aula 1ºA", L"Aula 1º A", L"AULA 1ºA"}, {L"Aula 1ºB"}}},
    {"Est.", ValueKind::Subjects, {{L"Est. 7", L"Estantería 7"}, {L"Est. 17"}}},
    {"Lab.",
     ValueKind::Subjects,
     {{L"Lab. de Biología", L"Laboratorio de Biología"}, {L"Laboratorio de Física"}}},
    {"Dpto.",
     ValueKind::Subjects,
     {{L"Dpto. de Matemáticas", L"Departamento de Matemáticas", L"Dep. Matemáticas",
       L"Dto. de Matemáticas"},
      {L"Departamento de Música"}}},
    {"nº",
     ValueKind::Subjects,
     {{L"Armario nº 4", L"Armario n.º 4", L"Armario núm. 4", L"Armario 4"}, {L"Armario 14"}}},
    // Provenances.
    {"A.M.P.A.", ValueKind::Subjects, {{L"A.M.P.A.", L"AMPA", L"A. M. P. A.", L"Ampa"}}},
    {"Donación",
     ValueKind::Subjects,
     {{L"Donación", L"Donacion", L"Donaciones", L"DONACIÓN"}, {L"Donación particular"}}},
    {"Compra", ValueKind::Subjects, {{L"Compra", L"Compras", L"compra"}, {L"Canje"}}},
    {"Ayuntamiento",
     ValueKind::Subjects,
     {{L"Ayuntamiento de Getafe", L"Ayto. de Getafe", L"Ayto Getafe", L"Ayuntamiento Getafe"}}},
    {"Ministerio",
     ValueKind::Subjects,
     {{L"Ministerio de Educación", L"Mº de Educación", L"Min. de Educación"}}},
    {"Compra A.M.P.A.",
     ValueKind::Subjects,
     {{L"Compra A.M.P.A.", L"Compra AMPA", L"Compra Ampa"}}},
    {"Cheque-libro",
     ValueKind::Subjects,
     {{L"Cheque-libro", L"Chequelibro", L"Cheque libro"}, {L"Cheque"}}},
    {"Excmo.",
     ValueKind::Subjects,
     {{L"Excmo. Ayuntamiento de Toledo", L"Ayuntamiento de Toledo", L"Ilmo. Ayuntamiento de Toledo",
       L"Ayto. de Toledo"},
      {L"Diputación de Toledo"}}},
    {"Las Palmas",
     ValueKind::Subjects,
     {{L"Ayuntamiento de Las Palmas", L"Ayto. de Las Palmas"}, {L"Ayuntamiento de Palma"}}},
    {"Sta., Sto., S.",
     ValueKind::Subjects,
     {{L"Parroquia Sta. María", L"Parroquia Santa María"},
      {L"Parroquia Santo Tomás", L"Parroquia Sto. Tomás"},
      {L"Parroquia S. Pedro", L"Parroquia San Pedro"}}},
    {"capitals and an inner article",
     ValueKind::Subjects,
     {{L"CUENTOS DE LA SELVA", L"Cuentos de la selva", L"cuentos de la selva"},
      {L"Fundación La Caixa", L"Fundación la Caixa", L"FUNDACIÓN LA CAIXA"},
      {L"HISTORIA DE LOS CASTILLOS", L"Historia de los castillos"},
      {L"Historia del castillo"}}},
    {"capitals and an inner article, in publishers",
     ValueKind::Publishers,
     {{L"La Galera", L"LA GALERA", L"Editorial La Galera"},
      {L"Ediciones de la Torre", L"EDICIONES DE LA TORRE"}}},
    {"broken encodings",
     ValueKind::Subjects,
     {{L"Literatura española", L"Literatura espa\u00A4ola", L"Literatura espa\u00C3\u00B1ola"},
      {L"Química", L"Qu\u00A1mica", L"Qu\u00C3\u00ADmica"},
      {L"Educación Física", L"Educaci\u00A2n F\u00A1sica",
       L"EDUCACI\u00C3\u201CN F\u00C3\u008DSICA"},
      {L"Adquisición", L"Adquisici\u00C3\u00B3n", L"Adquisici\u00A2n"},
      {L"Adquisiciones de 1986"}}},
    {"broken encodings in names",
     ValueKind::Names,
     {{L"Martín Recuerda, José", L"Mart\u00C3\u00ADn Recuerda, Jos\u00C3\u00A9",
       L"Mart\u00A1n Recuerda, Jos\u201A"},
      {L"Núñez, Luis", L"N\u00A3\u00A4ez, Luis"}}},
    {"slips of the keyboard",
     ValueKind::Subjects,
     {{L"Música barroca", L"Múisca barroca"},
      {L"Astronomía", L"Astronimía"},
      {L"Ortografía", L"Hortografía"},
      {L"Zoología", L"Zoologia ", L"Zoolgía"},
      {L"Electricidad", L"Elecrticidad"},
      {L"Planetas"},
      {L"Plantas"},
      {L"Mundo antiguo"},
      {L"Mudo antiguo"},
      {L"Canción", L"Canciones"},
      {L"Alumnos"},
      {L"Alumnas"}}},
    {"slips of the keyboard in names",
     ValueKind::Names,
     {{L"Márquez Gil, Gabriel", L"Márquez Gil, Gabirel"},
      {L"Dahl, Roald", L"Dalh, Roald"},
      {L"Lindo, Mario"},
      {L"Lindo, María"},
      {L"Pascual, Luis"},
      {L"Pascual, Luisa"},
      {L"Barral, Carlos"},
      {L"Barrak, Carlos"},
      {L"Berral, Carlos"}}},
    {"numbers in words and in Roman figures",
     ValueKind::Subjects,
     {{L"Primera Guerra Mundial", L"I Guerra Mundial", L"1ª Guerra Mundial", L"1.ª Guerra Mundial"},
      {L"Segunda Guerra Mundial", L"II Guerra Mundial", L"2ª Guerra Mundial"},
      {L"Siglo XX", L"Siglo 20", L"Siglo veinte"},
      {L"Siglo XIX", L"Siglo 19"},
      {L"1º Primaria", L"Primero Primaria", L"Primero de Primaria"},
      {L"3º ESO B", L"Tercero ESO B", L"Tercero B ESO"},
      {L"Aula de 3 años", L"Aula de tres años"},
      {L"Aula de 4 años"},
      {L"1ª planta", L"1º planta", L"Primera planta"},
      {L"Lote 2.009", L"Lote 2009"},
      {L"Lote 2 9"},
      {L"Vitamina C"},
      {L"Vitamina 100"},
      {L"CC. Sociales", L"Ciencias sociales"}}},
    {"an English title keeps its I",
     ValueKind::Subjects,
     {{L"I Am Legend"}, {L"1 Am Legend"}, {L"Felipe II", L"Felipe 2"}, {L"Felipe III"}}},
    {"acronyms",
     ValueKind::Subjects,
     {{L"Derechos humanos", L"DD.HH.", L"DD. HH."},
      {L"Formación Profesional", L"FP", L"F.P."},
      {L"Instituto de Educación Secundaria", L"I.E.S.", L"IES"},
      {L"Naciones Unidas"},
      {L"ONU"},
      {L"Lengua Castellana"},
      {L"Literatura Clásica"},
      {L"LC"},
      {L"ARTE", L"Arte"}}},
    {"corporate authors",
     ValueKind::Names,
     {{L"Ayuntamiento de Madrid", L"Madrid. Ayuntamiento", L"Ayto. de Madrid"},
      {L"Ministerio de Educación", L"España. Ministerio de Educación"},
      {L"Ministerio de Educación y Cultura"},
      {L"Consejería de Sanidad", L"Andalucía. Consejería de Sanidad"},
      {L"Universidad de Sevilla", L"Sevilla. Universidad"},
      {L"Fundación Germán Sánchez Ruipérez", L"Fundación Germán Sánchez Ruiperez"},
      {L"Asociación de Amigos del Libro"},
      {L"Real Academia Galega", L"Galicia. Real Academia Galega"},
      {L"Ayuntamiento de Gijón", L"Gijón, Ayuntamiento de"}}},
    {"acronyms of bodies",
     ValueKind::Names,
     {{L"Consejo Superior de Investigaciones Científicas", L"C.S.I.C.", L"CSIC"},
      {L"Organización Nacional de Ciegos Españoles", L"ONCE"},
      {L"Real Academia de la Historia"},
      {L"Real Academia Hispánica"},
      {L"RAH"}}},
    {"acronyms of publishers",
     ValueKind::Publishers,
     {{L"Oxford University Press", L"OUP", L"O.U.P."},
      {L"Cambridge University Press", L"CUP"},
      {L"Fondo de Cultura Económica", L"FCE", L"F.C.E."}}},
    {"abbreviations of school subjects",
     ValueKind::Subjects,
     {{L"Lengua y Literatura", L"Leng. y Literatura", L"Leng. y Lit."},
      {L"1º Bachillerato Ciencias", L"1º Bto. Ciencias", L"1º Bach. Ciencias"},
      {L"Atención educativa", L"At. educativa"},
      {L"Animación a la lectura", L"Anim. a la lectura", L"Animación a la Lect."},
      {L"Educación en valores", L"Educación en Val."},
      {L"Biblioteca escolar", L"Bib. escolar"},
      {L"Planta 2", L"Pl. 2"},
      {L"Cons. de Cultura", L"Consejería de Cultura"},
      {L"Libros de CC.SS.", L"Libros de CC. SS.", L"Libros de Ciencias Sociales"},
      {L"Ciencias Sociales 2", L"CC.SS. 2"},
      {L"CC.NN. 1", L"Ciencias Naturales 1"},
      {L"Historia univ.", L"Historia universal", L"Hª universal"},
      {L"Univ. de Oviedo", L"Universidad de Oviedo"},
      {L"Historia de la universidad"}}},
    {"a leading article",
     ValueKind::Subjects,
     {{L"La familia", L"Familia", L"LA FAMILIA", L"familia"},
      {L"El agua", L"Agua"},
      {L"Los dinosaurios", L"Dinosaurios", L"Dinosaurio", L"LOS DINOSAURIOS"},
      {L"Las plantas medicinales", L"Plantas medicinales"},
      {L"El Escorial"},
      {L"Escorial"},
      {L"La Mancha"},
      {L"Mancha"}}},
    {"publishers' words after the name",
     ValueKind::Publishers,
     {{L"RBA Libros", L"RBA", L"RBA Libros, S.A."},
      {L"Burlington Books", L"Burlington"},
      {L"Pearson Educación", L"Pearson"},
      {L"Libros del Asteroide"},
      {L"Asteroide"},
      {L"De Agostini", L"DeAgostini"},
      {L"Planeta-De Agostini", L"Planeta-DeAgostini", L"Planeta DeAgostini"},
      {L"McGraw-Hill", L"Mcgraw-Hill", L"McGraw Hill"}}},
    {"a leading article in publishers",
     ValueKind::Publishers,
     {{L"La Fragua", L"Fragua", L"Ediciones La Fragua"},
      {L"El Aleph", L"Aleph"},
      {L"Los Libros del Zorro Rojo"}}},
    {"Consejería",
     ValueKind::Subjects,
     {{L"Consejería de Educación", L"Consejeria de Educacion", L"Consejería Educación"}}},
};

struct PairCount {
    int expected = 0, found = 0, both = 0;

    double Precision() const { return found == 0 ? 1 : static_cast<double>(both) / found; }
    double Recall() const { return expected == 0 ? 1 : static_cast<double>(both) / expected; }
    void Add(const PairCount& other) {
        expected += other.expected;
        found += other.found;
        both += other.both;
    }
};

// Counts the pairs a librarian would make, the pairs the rule makes, and both; prints the pairs
// missed and the pairs wrongly made when asked.
PairCount CountPairs(const std::vector<Case>& cases, ValueKind kind, bool printMistakes) {
    Built built;
    Build(cases, kind, built);
    PairCount count;
    const int rows = built.listing.RowCount();
    for (int a = 0; a < rows; ++a) {
        for (int b = a + 1; b < rows; ++b) {
            const bool expected = built.expected[a] == built.expected[b];
            const int group = built.groups.GroupOf(a);
            const bool found = group >= 0 && group == built.groups.GroupOf(b);
            count.expected += expected;
            count.found += found;
            count.both += expected && found;
            if (printMistakes && expected != found) {
                std::printf("  %s: %s / %s\n", found ? "wrongly paired" : "missed",
                            Utf8(built.listing.Text(a, 1)).c_str(),
                            Utf8(built.listing.Text(b, 1)).c_str());
            }
        }
    }
    return count;
}

void PrintFigures(const char* name, const PairCount& count) {
    std::printf("%-10s precision %.3f, recall %.3f (%d pairs expected, %d found, %d right)\n", name,
                count.Precision(), count.Recall(), count.expected, count.found, count.both);
}

constexpr std::pair<ValueKind, const char*> kinds[] = {{ValueKind::Names, "authors"},
                                                       {ValueKind::Publishers, "publishers"},
                                                       {ValueKind::Subjects, "subjects"}};

// Each kind on its own, then pooled: a pooled figure can hide a weak kind.
void ExpectTargetsInEachKind(const std::vector<Case>& cases, bool printMistakes) {
    PairCount total;
    for (const auto& [kind, name] : kinds) {
        const PairCount count = CountPairs(cases, kind, printMistakes);
        PrintFigures(name, count);
        EXPECT_GE(count.Precision(), 0.98) << name;
        EXPECT_GE(count.Recall(), 0.90) << name;
        total.Add(count);
    }
    PrintFigures("pooled", total);
    EXPECT_GE(total.Precision(), 0.98);
    EXPECT_GE(total.Recall(), 0.90);
}

TEST(CatalogueCasesTest, PairsWithHighPrecisionAndRecallInEachKind) {
    ExpectTargetsInEachKind(catalogueCases, true);
}

// The held-out cases: their figures only, apart from the table above, held to the same targets.
TEST(HeldOutCasesTest, ReportsItsFiguresApartAndMeetsTheSameTargets) {
    ExpectTargetsInEachKind(HeldOutCases(), false);
}

// Whether each two values are paired, whatever the order they are listed in: the slips, the
// initials and the missing surnames are settled on the table as a whole.
TEST(DuplicateGroupsTest, GroupsTheSameValuesInAnyListingOrder) {
    for (const auto& [kind, name] : kinds) {
        Built forward;
        Build(catalogueCases, kind, forward);
        const int rows = forward.listing.RowCount();
        Listing reversed;
        for (int row = rows - 1; row >= 0; --row) {
            reversed.Append(L"1", forward.listing.Text(row, 1));
        }
        reversed.Seal();
        DuplicateGroups backward;
        backward.Build(reversed, 1, kind);
        const auto paired = [](const DuplicateGroups& groups, int a, int b) {
            return groups.GroupOf(a) >= 0 && groups.GroupOf(a) == groups.GroupOf(b);
        };
        for (int a = 0; a < rows; ++a) {
            for (int b = a + 1; b < rows; ++b) {
                EXPECT_EQ(paired(forward.groups, a, b),
                          paired(backward, rows - 1 - a, rows - 1 - b))
                    << name << ": " << Utf8(forward.listing.Text(a, 1)) << " / "
                    << Utf8(forward.listing.Text(b, 1));
            }
        }
    }
}

// The cases' values with the members of each group far apart: the first of every group, then the
// second of every group, and so on, so that every stretch a worker reads holds parts of them.
Listing SpreadValues(ValueKind kind) {
    Built built;
    Build(catalogueCases, kind, built);
    const int rows = built.listing.RowCount();
    Listing spread;
    for (int member = 0, added = 0; added < rows; ++member) {
        for (int row = 0; row < rows; ++row) {
            const int first = static_cast<int>(
                std::find(built.expected.begin(), built.expected.end(), built.expected[row]) -
                built.expected.begin());
            if (row - first == member) {
                spread.Append(std::to_wstring(row), built.listing.Text(row, 1));
                ++added;
            }
        }
    }
    spread.Seal();
    return spread;
}

// Read by workers side by side, each a stretch of rows, the groups, their numbers and the folded
// texts are those of one reader: slips, initials, dates and acronyms are settled over the whole
// table. More workers than rows, and no rows, too.
TEST(DuplicateGroupsTest, GroupsAndFoldsAsOneReaderWithAnyNumberOfWorkers) {
    for (const auto& [kind, name] : kinds) {
        const Listing spread = SpreadValues(kind);
        DuplicateGroups one;
        FoldedTexts oneFolded;
        one.Build(spread, 1, kind, &oneFolded, 1);
        ASSERT_GT(one.GroupCount(), 10) << name;
        for (const unsigned workers : {2u, 3u, 8u, 100000u}) {
            DuplicateGroups groups;
            FoldedTexts folded;
            groups.Build(spread, 1, kind, &folded, workers);
            SCOPED_TRACE(testing::Message() << name << ", " << workers << " workers");
            ExpectSameGroups(spread, one, oneFolded, groups, folded);
        }
    }
    Listing none;
    none.Seal();
    DuplicateGroups groups;
    FoldedTexts folded;
    groups.Build(none, 1, ValueKind::Names, &folded, 4);
    EXPECT_EQ(groups.GroupCount(), 0);
    EXPECT_EQ(folded.RowCount(), 0);
    GroupsAsListed reading(1, ValueKind::Names, &folded);
    reading.Finish(none);
    reading.Take(groups);
    EXPECT_EQ(groups.GroupCount(), 0);
    EXPECT_EQ(folded.RowCount(), 0);
}

// Read as its rows are listed, in stretches of any length, a listing groups and folds as one
// reader reads it whole; begun again part-way, it is read anew; left unfinished, the reading
// ends with it.
TEST(DuplicateGroupsTest, GroupsAsListedAreThoseOfOneReader) {
    for (const auto& [kind, name] : kinds) {
        const Listing spread = SpreadValues(kind);
        DuplicateGroups one;
        FoldedTexts oneFolded;
        one.Build(spread, 1, kind, &oneFolded, 1);
        for (const int stretch : {1, 7, 1000, 1000000}) {
            for (const bool begunAgain : {false, true}) {
                SCOPED_TRACE(testing::Message() << name << ", stretches of " << stretch
                                                << (begunAgain ? ", begun again" : ""));
                Listing growing;
                FoldedTexts folded;
                GroupsAsListed reading(1, kind, &folded, stretch);
                // Told after every few rows, as fetches of a few rows each would tell it.
                const auto list = [&](int rows) {
                    for (int row = 0; row < rows; ++row) {
                        growing.Append(spread.Text(row, 0), spread.Text(row, 1));
                        if (row % 3 == 2) {
                            reading.Listed(growing);
                        }
                    }
                    reading.Listed(growing);
                };
                if (begunAgain) {
                    list(spread.RowCount() / 2);
                    growing.Clear();
                    reading.Listed(growing);
                }
                list(spread.RowCount());
                growing.Seal();
                reading.Finish(growing);
                DuplicateGroups groups;
                reading.Take(groups);
                ExpectSameGroups(spread, one, oneFolded, groups, folded);
            }
        }
        // Left unfinished once its reader is at work, and finished but never taken: the reading
        // ends with the object. Nothing is asserted: this guards the joining of the reading
        // thread and the freeing of what it held, where the sanitizers catch a fault.
        Listing part;
        GroupsAsListed unfinished(1, kind, nullptr, 1), untaken(1, kind, nullptr, 1);
        for (int row = 0; row < 12; ++row) {
            part.Append(spread.Text(row, 0), spread.Text(row, 1));
            unfinished.Listed(part);
            untaken.Listed(part);
        }
        part.Seal();
        untaken.Finish(part);
    }
}

// A value of a million letters groups at once: no reading costs the square of a word's length.
TEST(DuplicateGroupsTest, GroupsAValueOfAMillionLettersBesideItsSlip) {
    Listing listing;
    const std::wstring huge(1000000, L'a');
    listing.Append(L"1", huge);
    listing.Append(L"2", huge.substr(1) + L"b");
    listing.Append(L"3", L"Astronomía");
    listing.Append(L"4", L"Astronimía");
    listing.Seal();
    DuplicateGroups groups;
    groups.Build(listing, 1, ValueKind::Subjects);
    EXPECT_EQ(groups.GroupOf(0), -1);
    EXPECT_EQ(groups.GroupOf(1), -1);
    EXPECT_GE(groups.GroupOf(2), 0);
    EXPECT_EQ(groups.GroupOf(2), groups.GroupOf(3));
}

TEST(DuplicateGroupsTest, NumbersGroupsByTheirFirstRowWithMembersInListingOrder) {
    Listing listing;
    for (const wchar_t* value :
         {L"Poesía", L"Teatro", L"Novela", L"Poesia", L"", L"NOVELA", L"poesía."}) {
        listing.Append(L"1", value);
    }
    listing.Seal();
    DuplicateGroups groups;
    FoldedTexts folded;
    groups.Build(listing, 1, ValueKind::Subjects, &folded);
    ASSERT_EQ(groups.GroupCount(), 2);
    EXPECT_EQ(std::vector<std::uint32_t>(groups.Members(0).begin(), groups.Members(0).end()),
              (std::vector<std::uint32_t>{0, 3, 6}));
    EXPECT_EQ(std::vector<std::uint32_t>(groups.Members(1).begin(), groups.Members(1).end()),
              (std::vector<std::uint32_t>{2, 5}));
    EXPECT_EQ(groups.GroupOf(1), -1);
    EXPECT_EQ(groups.GroupOf(4), -1);
    EXPECT_EQ(groups.GroupOf(6), 0);
    EXPECT_TRUE(groups.Members(2).empty());
    // The folded texts come with the groups.
    EXPECT_TRUE(groups.Covers(listing));
    EXPECT_TRUE(folded.Covers(listing));
    ASSERT_EQ(folded.RowCount(), 7);
    for (int row = 0; row < 7; ++row) {
        EXPECT_EQ(folded.Text(row), FoldText(listing.Text(row, 1)));
    }
}

TEST(DuplicateGroupsTest, NextOtherGroupWalksRowsOfOtherGroupsBothWays) {
    Listing listing;
    // Groups: A at 0, 3; B at 2, 5; no group at 1, 4.
    for (const wchar_t* value : {L"Poesía", L"Teatro", L"Novela", L"Poesia", L"Humor", L"NOVELA"}) {
        listing.Append(L"1", value);
    }
    listing.Seal();
    DuplicateGroups groups;
    groups.Build(listing, 1, ValueKind::Subjects);
    EXPECT_EQ(groups.NextOtherGroup(0, false), 2);
    EXPECT_EQ(groups.NextOtherGroup(2, false), 3);
    EXPECT_EQ(groups.NextOtherGroup(3, false), 5);
    EXPECT_EQ(groups.NextOtherGroup(5, false), 0); // wraps
    EXPECT_EQ(groups.NextOtherGroup(1, false), 2); // from a row in no group
    EXPECT_EQ(groups.NextOtherGroup(0, true), 5);
    EXPECT_EQ(groups.NextOtherGroup(2, true), 0);
    EXPECT_EQ(groups.NextOtherGroup(4, true), 3);
    EXPECT_EQ(groups.NextOtherGroup(-1, false), 0); // no current row

    Listing one;
    for (const wchar_t* value : {L"Poesía", L"Teatro", L"Poesia"}) {
        one.Append(L"1", value);
    }
    one.Seal();
    groups.Build(one, 1, ValueKind::Subjects);
    EXPECT_TRUE(groups.Covers(one));
    EXPECT_FALSE(groups.Covers(listing));           // rows grouped before are out of step
    EXPECT_EQ(groups.NextOtherGroup(0, false), -1); // its own group is the only one
    EXPECT_EQ(groups.NextOtherGroup(1, false), 2);
    EXPECT_EQ(groups.NextOtherGroup(1, true), 0);
    groups.Clear();
    EXPECT_FALSE(groups.Covers(one));
    EXPECT_EQ(groups.NextOtherGroup(0, false), -1);
    EXPECT_EQ(groups.GroupOf(0), -1);
}

TEST(DuplicateGroupsTest, BackwardsGoesToTheRowThatForwardCameFrom) {
    Listing listing;
    // Groups: A at 0, 5; B at 1, 3; C at 4, 6; no group at 2.
    for (const wchar_t* value :
         {L"Poesía", L"Novela", L"Humor", L"NOVELA", L"Teatro", L"Poesia", L"teatro"}) {
        listing.Append(L"1", value);
    }
    listing.Seal();
    DuplicateGroups groups;
    groups.Build(listing, 1, ValueKind::Subjects);
    ASSERT_EQ(groups.GroupCount(), 3);
    EXPECT_EQ(groups.NextOtherGroup(4, true), 1); // B's first row, past its row 3 and row 2
    EXPECT_EQ(groups.NextOtherGroup(1, true), 0);
    EXPECT_EQ(groups.NextOtherGroup(0, true), 6); // wraps; A's row 5 ends C's rows
    // Forward from a grouped row round the list, then back the same way.
    std::vector<int> walked{0};
    for (int step = 0; step < 6; ++step) {
        walked.push_back(groups.NextOtherGroup(walked.back(), false));
    }
    EXPECT_EQ(walked, (std::vector<int>{0, 1, 4, 5, 6, 0, 1}));
    for (std::size_t i = walked.size() - 1; i > 0; --i) {
        EXPECT_EQ(groups.NextOtherGroup(walked[i], true), walked[i - 1]) << walked[i];
    }
}

} // namespace
