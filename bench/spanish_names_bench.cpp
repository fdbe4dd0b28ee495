// False and missed groups among many different people with Spanish names:
//   spanish_names_bench [PEOPLE]   (default 100,000; targets: pair precision and planted recall
//                                   at least 0.95 each)
// Draws different people from common Spanish given names and surnames, the surnames skewed as
// in a real population (the twenty most common about a third of all draws), writes each as a
// catalogue heading ("García López, José") and plants a few thousand variants of some of them:
// the name inverted, without accents, in capitals, with initials, without the second surname.
// Initials and a missing surname are planted only where one person fits them, as a librarian
// could tell. Then groups the whole list as authors and counts the pairs: found, right, missed.
// Exits 1 when a target is missed.
#include "bench/judge.h"
#include "catalogue/listing.h"
#include "unification/duplicate_groups.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

// Surnames by how common they are, the most common first.
const wchar_t* const surnames[] = {
    L"García",   L"Rodríguez", L"González",  L"Fernández", L"López",    L"Martínez",  L"Sánchez",
    L"Pérez",    L"Gómez",     L"Martín",    L"Jiménez",   L"Ruiz",     L"Hernández", L"Díaz",
    L"Moreno",   L"Muñoz",     L"Álvarez",   L"Romero",    L"Alonso",   L"Gutiérrez", L"Navarro",
    L"Torres",   L"Domínguez", L"Vázquez",   L"Ramos",     L"Gil",      L"Ramírez",   L"Serrano",
    L"Blanco",   L"Molina",    L"Morales",   L"Suárez",    L"Ortega",   L"Delgado",   L"Castro",
    L"Ortiz",    L"Rubio",     L"Marín",     L"Sanz",      L"Núñez",    L"Iglesias",  L"Medina",
    L"Garrido",  L"Cortés",    L"Castillo",  L"Santos",    L"Lozano",   L"Guerrero",  L"Cano",
    L"Prieto",   L"Méndez",    L"Cruz",      L"Calvo",     L"Gallego",  L"Vidal",     L"León",
    L"Márquez",  L"Herrera",   L"Peña",      L"Flores",    L"Cabrera",  L"Campos",    L"Vega",
    L"Fuentes",  L"Carrasco",  L"Díez",      L"Caballero", L"Reyes",    L"Nieto",     L"Aguilar",
    L"Pascual",  L"Santana",   L"Herrero",   L"Lorenzo",   L"Montero",  L"Hidalgo",   L"Giménez",
    L"Ibáñez",   L"Ferrer",    L"Durán",     L"Santiago",  L"Benítez",  L"Mora",      L"Vicente",
    L"Vargas",   L"Arias",     L"Carmona",   L"Crespo",    L"Román",    L"Pastor",    L"Soto",
    L"Sáez",     L"Velasco",   L"Moya",      L"Soler",     L"Parra",    L"Esteban",   L"Bravo",
    L"Gallardo", L"Rojas",     L"Pardo",     L"Merino",    L"Franco",   L"Espinosa",  L"Izquierdo",
    L"Lara",     L"Rivas",     L"Silva",     L"Rivera",    L"Casado",   L"Arroyo",    L"Redondo",
    L"Camacho",  L"Rey",       L"Vera",      L"Otero",     L"Luque",    L"Galán",     L"Montes",
    L"Ríos",     L"Sierra",    L"Segura",    L"Carrillo",  L"Marcos",   L"Martí",     L"Soriano",
    L"Mendoza",  L"Robles",    L"Bernal",    L"Vila",      L"Valero",   L"Palacios",  L"Beltrán",
    L"Pereira",  L"Vallejo",   L"Benito",    L"Andrés",    L"Bermúdez", L"Maldonado", L"Quintana",
    L"Rosales",  L"Figueroa",  L"Salas",     L"Toledo",    L"Aguirre",  L"Barrios",   L"Miranda",
    L"Escobar",  L"Ponce",     L"Zamora",    L"Acosta",    L"Quiroga",  L"Ávila",     L"Salazar",
    L"Rincón",   L"Villalba",  L"Cuesta",    L"Mateo",     L"Oliva",    L"Gracia",    L"Bueno",
    L"Roldán",   L"Peiró",     L"Aranda",    L"Tapia",     L"Sosa",     L"Olmedo",    L"Cordero",
    L"Manzano",  L"Cuenca",    L"Ferrándiz", L"Plaza",     L"Castaño",  L"Bautista",  L"Pozo",
};

// Given names, the most common first; some are compound, as Spanish given names often are.
const wchar_t* const givenNames[] = {
    L"María Carmen",
    L"Antonio",
    L"María",
    L"Manuel",
    L"José",
    L"Carmen",
    L"Francisco",
    L"Josefa",
    L"David",
    L"Ana María",
    L"Juan",
    L"Isabel",
    L"José Antonio",
    L"María Pilar",
    L"Javier",
    L"Laura",
    L"José Luis",
    L"María Dolores",
    L"Francisco Javier",
    L"Cristina",
    L"Jesús",
    L"Marta",
    L"Daniel",
    L"María Teresa",
    L"Carlos",
    L"Ana",
    L"Alejandro",
    L"Lucía",
    L"Miguel",
    L"Francisca",
    L"José Manuel",
    L"Elena",
    L"Rafael",
    L"Dolores",
    L"Pedro",
    L"Sara",
    L"Ángel",
    L"Paula",
    L"Miguel Ángel",
    L"María José",
    L"Pablo",
    L"Raquel",
    L"Sergio",
    L"Rosa María",
    L"Fernando",
    L"Pilar",
    L"Jorge",
    L"Concepción",
    L"Luis",
    L"Manuela",
    L"Alberto",
    L"Mercedes",
    L"Juan Carlos",
    L"Julia",
    L"Juan José",
    L"Beatriz",
    L"Álvaro",
    L"Silvia",
    L"Adrián",
    L"Nuria",
    L"Diego",
    L"Irene",
    L"Raúl",
    L"Patricia",
    L"Enrique",
    L"Rocío",
    L"Juan Antonio",
    L"Andrea",
    L"Víctor",
    L"Teresa",
    L"Iván",
    L"Alba",
    L"Ramón",
    L"Encarnación",
    L"Rubén",
    L"Mónica",
    L"Óscar",
    L"Montserrat",
    L"Vicente",
    L"María Ángeles",
    L"Andrés",
    L"Sonia",
    L"Joaquín",
    L"Sandra",
    L"Santiago",
    L"Rosario",
    L"Eduardo",
    L"Antonia",
    L"Mario",
    L"Alicia",
    L"Roberto",
    L"Eva",
    L"Martín",
    L"Marina",
    L"Ignacio",
    L"Inmaculada",
    L"Jaime",
    L"Claudia",
    L"Marcos",
    L"Natalia",
    L"Hugo",
    L"Gloria",
    L"Salvador",
    L"Esther",
    L"Emilio",
    L"Yolanda",
    L"Julián",
    L"Noelia",
    L"Gonzalo",
    L"Verónica",
    L"Tomás",
    L"Carolina",
    L"Agustín",
    L"Lorena",
    L"Nicolás",
    L"Ángela",
    L"Gabriel",
    L"Inés",
    L"Felipe",
    L"Susana",
};

// Draws an index with weight 1 / (rank + offset) ^ skew, from a seeded generator of fixed output.
class SkewedDraw {
public:
    SkewedDraw(std::size_t count, double offset, double skew) {
        double total = 0;
        for (std::size_t rank = 0; rank < count; ++rank) {
            total += 1 / std::pow(rank + offset, skew);
            cumulative_.push_back(total);
        }
    }
    std::size_t Draw(std::mt19937& random) const {
        const double at = (random() / 4294967296.0) * cumulative_.back();
        std::size_t low = 0, high = cumulative_.size() - 1;
        while (low < high) {
            const std::size_t middle = (low + high) / 2;
            if (cumulative_[middle] <= at) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return low;
    }
    double ShareOfFirst(std::size_t count) const {
        return cumulative_[count - 1] / cumulative_.back();
    }

private:
    std::vector<double> cumulative_;
};

struct Person {
    std::size_t first, second, given;
};

std::wstring Heading(const Person& person) {
    return std::wstring(surnames[person.first]) + L" " + surnames[person.second] + L", " +
           givenNames[person.given];
}

// Each character of from in text replaced by the one at the same place in to.
std::wstring Replaced(std::wstring text, std::wstring_view from, std::wstring_view to) {
    for (wchar_t& c : text) {
        const std::size_t at = from.find(c);
        if (at != std::wstring_view::npos) {
            c = to[at];
        }
    }
    return text;
}

std::wstring WithoutAccents(const std::wstring& text) {
    return Replaced(text, L"áéíóúÁÉÍÓÚüÜ", L"aeiouAEIOUuU");
}

std::wstring Capitals(const std::wstring& text) {
    return Replaced(text, L"abcdefghijklmnopqrstuvwxyzáéíóúüñ",
                    L"ABCDEFGHIJKLMNOPQRSTUVWXYZÁÉÍÓÚÜÑ");
}

// "J. L." for "José Luis".
std::wstring Initials(const wchar_t* given) {
    std::wstring initials;
    bool start = true;
    for (const wchar_t* c = given; *c != L'\0'; ++c) {
        if (*c == L' ') {
            start = true;
        } else if (start) {
            initials += initials.empty() ? L"" : L" ";
            initials += Capitals(WithoutAccents(std::wstring(1, *c)));
            initials += L".";
            start = false;
        }
    }
    return initials;
}

enum Variant { Inverted, Unaccented, InCapitals, WithInitials, OneSurname, variantCount };
const char* const variantNames[] = {"inverted", "without accents", "in capitals", "initials",
                                    "one surname"};

struct Row {
    std::wstring text;
    std::size_t person;
};

double Ratio(long long part, long long whole) {
    return whole == 0 ? 1 : static_cast<double>(part) / static_cast<double>(whole);
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t people = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
    const std::size_t planted = people * 3 / 100;
    std::mt19937 random(20260101);
    const SkewedDraw surname(std::size(surnames), 1.6, 0.6);
    const SkewedDraw given(std::size(givenNames), 2.0, 0.9);

    // Different people: no heading twice.
    std::vector<Person> drawn;
    std::set<std::tuple<std::size_t, std::size_t, std::size_t>> seen;
    while (drawn.size() < people) {
        const Person person{surname.Draw(random), surname.Draw(random), given.Draw(random)};
        if (seen.insert({person.first, person.second, person.given}).second) {
            drawn.push_back(person);
        }
    }
    // Who else fits an initial or a missing surname, as a librarian would check.
    std::map<std::tuple<std::size_t, std::size_t, std::wstring>, int> byInitials;
    std::map<std::pair<std::size_t, std::size_t>, int> byFirstSurname;
    for (const Person& person : drawn) {
        const std::wstring initials = Initials(givenNames[person.given]);
        // A single initial also fits compound names that begin with it.
        ++byInitials[{person.first, person.second, initials}];
        if (initials.size() > 2) {
            ++byInitials[{person.first, person.second, initials.substr(0, 2)}];
        }
        ++byFirstSurname[{person.first, person.given}];
    }

    std::vector<Row> rows;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        rows.push_back({Heading(drawn[i]), i});
    }
    int plantedBy[variantCount] = {};
    std::vector<int> variantOf(rows.size(), -1);
    // Each kind of variant in turn, on people drawn until one fits it.
    for (std::size_t tries = 0; tries < 100 * planted && rows.size() < people + planted; ++tries) {
        const std::size_t index = random() % drawn.size();
        const Person& person = drawn[index];
        const auto variant = static_cast<Variant>((rows.size() - people) % variantCount);
        const std::wstring heading = Heading(person);
        const std::wstring surnamesText =
            std::wstring(surnames[person.first]) + L" " + surnames[person.second];
        std::wstring text;
        switch (variant) {
        case Inverted:
            text = std::wstring(givenNames[person.given]) + L" " + surnamesText;
            break;
        case Unaccented:
            text = WithoutAccents(heading);
            break;
        case InCapitals:
            text = Capitals(heading);
            break;
        case WithInitials: {
            const std::wstring initials = Initials(givenNames[person.given]);
            const bool alone =
                initials.size() > 2 ||
                byInitials[{person.first, person.second, initials.substr(0, 2)}] == 1;
            if (!alone || byInitials[{person.first, person.second, initials}] != 1) {
                continue;
            }
            text = surnamesText + L", " + initials;
            break;
        }
        case OneSurname:
            if (byFirstSurname[{person.first, person.given}] != 1) {
                continue;
            }
            text = std::wstring(surnames[person.first]) + L", " + givenNames[person.given];
            break;
        case variantCount:
            break;
        }
        if (text == heading) {
            continue;
        }
        rows.push_back({text, index});
        variantOf.push_back(variant);
        ++plantedBy[variant];
    }

    Listing listing;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        listing.Append(std::to_wstring(i), rows[i].text);
    }
    listing.Seal();
    DuplicateGroups groups;
    groups.Build(listing, 1, ValueKind::Names);

    // Pairs found, and right: within each group, the pairs of rows of one person.
    long long found = 0, right = 0;
    for (int group = 0; group < groups.GroupCount(); ++group) {
        std::map<std::size_t, long long> perPerson;
        for (const std::uint32_t row : groups.Members(group)) {
            ++perPerson[rows[row].person];
        }
        const auto size = static_cast<long long>(groups.Members(group).size());
        found += size * (size - 1) / 2;
        for (const auto& [person, count] : perPerson) {
            right += count * (count - 1) / 2;
        }
    }
    // Each planted variant and its person's heading: found when they share a group.
    long long expected = 0, met = 0;
    long long metBy[variantCount] = {};
    std::vector<long long> rowsOf(drawn.size(), 0);
    for (const Row& row : rows) {
        ++rowsOf[row.person];
    }
    for (const long long count : rowsOf) {
        expected += count * (count - 1) / 2;
    }
    for (std::size_t row = people; row < rows.size(); ++row) {
        const int group = groups.GroupOf(static_cast<int>(row));
        const bool together =
            group >= 0 && group == groups.GroupOf(static_cast<int>(rows[row].person));
        met += together;
        metBy[variantOf[row]] += together;
    }

    const double precision = Ratio(right, found);
    const double recall = Ratio(right, expected);
    const double plantedRecall = Ratio(met, static_cast<long long>(rows.size() - people));
    std::printf("people      %zu, the twenty most common surnames %.1f %% of draws\n", people,
                100 * surname.ShareOfFirst(20));
    std::printf("rows        %zu, %zu of them planted variants\n", rows.size(),
                rows.size() - people);
    for (int variant = 0; variant < variantCount; ++variant) {
        std::printf("  %-16s %5d planted, %5lld found with their heading (%.3f)\n",
                    variantNames[variant], plantedBy[variant], metBy[variant],
                    Ratio(metBy[variant], plantedBy[variant]));
    }
    std::printf("groups      %d\n", groups.GroupCount());
    std::printf("pairs       %lld expected, %lld found, %lld right\n", expected, found, right);
    std::printf("recall      %.3f of all pairs\n", recall);
    bench::Judge("Spanish people: pair precision", precision, "", bench::Target::AtLeast, 0.95);
    bench::Judge("Spanish people: planted recall", plantedRecall, "", bench::Target::AtLeast, 0.95);
    return bench::Verdict();
}
