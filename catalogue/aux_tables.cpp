// The six rows of the auxiliary tables: names, columns, the listing, every re-pointing and
// the deletion, each statement text written out whole.
#include "catalogue/aux_tables.h"

#include "base/exception.h"
#include "base/texts.h"
#include "base/utf.h"

#include <algorithm>
#include <array>

namespace {

constexpr LinkUpdate descriptorLinks[] = {
    {L"UPDATE Fondos_Descriptores SET IdDescriptor = ", L" WHERE IdDescriptor IN ",
     L"SELECT IdDescriptor, COUNT(*) FROM Fondos_Descriptores", L" GROUP BY IdDescriptor",
     L"Fondos_Descriptores"},
};
constexpr LinkUpdate applicationLinks[] = {
    {L"UPDATE Fondos_Aplicaciones SET IdAplicacion = ", L" WHERE IdAplicacion IN ",
     L"SELECT IdAplicacion, COUNT(*) FROM Fondos_Aplicaciones", L" GROUP BY IdAplicacion",
     L"Fondos_Aplicaciones"},
};
// The link table first, then the records' own author.
constexpr LinkUpdate authorLinks[] = {
    {L"UPDATE Fondos_Autores SET IdAutor = ", L" WHERE IdAutor IN ",
     L"SELECT IdAutor, COUNT(*) FROM Fondos_Autores", L" GROUP BY IdAutor", L"Fondos_Autores"},
    {L"UPDATE Fondos SET IdAutor = ", L" WHERE IdAutor IN ",
     L"SELECT IdAutor, COUNT(*) FROM Fondos", L" GROUP BY IdAutor", L"Fondos"},
};
constexpr LinkUpdate publisherLinks[] = {
    {L"UPDATE Fondos SET IdEditorial = ", L" WHERE IdEditorial IN ",
     L"SELECT IdEditorial, COUNT(*) FROM Fondos", L" GROUP BY IdEditorial", L"Fondos"},
};
constexpr LinkUpdate locationLinks[] = {
    {L"UPDATE Ejemplares SET IdUbicacion = ", L" WHERE IdUbicacion IN ",
     L"SELECT IdUbicacion, COUNT(*) FROM Ejemplares", L" GROUP BY IdUbicacion", L"Ejemplares"},
};
constexpr LinkUpdate provenanceLinks[] = {
    {L"UPDATE Ejemplares SET IdProcedencia = ", L" WHERE IdProcedencia IN ",
     L"SELECT IdProcedencia, COUNT(*) FROM Ejemplares", L" GROUP BY IdProcedencia", L"Ejemplares"},
};

constexpr NounIds records{IDS_RECORD_ONE, IDS_RECORD_MANY};
constexpr NounIds copies{IDS_COPY_ONE, IDS_COPY_MANY};
constexpr NounIds descriptors{IDS_DESCRIPTOR_ONE, IDS_DESCRIPTOR_MANY};
constexpr NounIds applications{IDS_APPLICATION_ONE, IDS_APPLICATION_MANY};
constexpr NounIds authors{IDS_AUTHOR_ONE, IDS_AUTHOR_MANY};
constexpr NounIds publishers{IDS_PUBLISHER_ONE, IDS_PUBLISHER_MANY};
constexpr NounIds locations{IDS_LOCATION_ONE, IDS_LOCATION_MANY};
constexpr NounIds provenances{IDS_PROVENANCE_ONE, IDS_PROVENANCE_MANY};
constexpr NounIds noLinks{0, 0};

constexpr std::array<AuxTableDescriptor, AuxTableCount> auxTables{{
    {L"Descriptores",
     L"Descriptores",
     L"IdDescriptor",
     L"cDescriptor",
     L"SELECT IdDescriptor, cDescriptor FROM Descriptores ORDER BY cDescriptor",
     descriptorLinks,
     L"DELETE FROM Descriptores WHERE IdDescriptor IN ",
     ValueKind::Subjects,
     records,
     descriptors,
     {IDS_TWICE_DESCRIPTORS_ONE, IDS_TWICE_DESCRIPTORS_MANY}},
    {L"Aplicaciones pedagógicas",
     L"Aplicaciones",
     L"IdAplicacion",
     L"Aplicacion",
     L"SELECT IdAplicacion, Aplicacion FROM Aplicaciones ORDER BY Aplicacion",
     applicationLinks,
     L"DELETE FROM Aplicaciones WHERE IdAplicacion IN ",
     ValueKind::Subjects,
     records,
     applications,
     {IDS_TWICE_APPLICATIONS_ONE, IDS_TWICE_APPLICATIONS_MANY}},
    {L"Autores",
     L"Autores",
     L"IdAutor",
     L"a",
     L"SELECT IdAutor, a FROM Autores ORDER BY a",
     authorLinks,
     L"DELETE FROM Autores WHERE IdAutor IN ",
     ValueKind::Names,
     records,
     authors,
     {IDS_TWICE_AUTHORS_ONE, IDS_TWICE_AUTHORS_MANY}},
    {L"Editoriales", L"Editoriales", L"IdEditorial", L"Editorial",
     L"SELECT IdEditorial, Editorial FROM Editoriales ORDER BY Editorial", publisherLinks,
     L"DELETE FROM Editoriales WHERE IdEditorial IN ", ValueKind::Publishers, records, publishers,
     noLinks},
    {L"Ubicaciones", L"Ubicaciones", L"IdUbicacion", L"Ubicacion",
     L"SELECT IdUbicacion, Ubicacion FROM Ubicaciones ORDER BY Ubicacion", locationLinks,
     L"DELETE FROM Ubicaciones WHERE IdUbicacion IN ", ValueKind::Subjects, copies, locations,
     noLinks},
    {L"Procedencias", L"Procedencias", L"IdProcedencia", L"Procedencia",
     L"SELECT IdProcedencia, Procedencia FROM Procedencias ORDER BY Procedencia", provenanceLinks,
     L"DELETE FROM Procedencias WHERE IdProcedencia IN ", ValueKind::Subjects, copies, provenances,
     noLinks},
}};

// Each named index finds its own table.
static_assert(auxTables[TableIndex::Descriptores].TableName == L"Descriptores");
static_assert(auxTables[TableIndex::Aplicaciones].TableName == L"Aplicaciones");
static_assert(auxTables[TableIndex::Autores].TableName == L"Autores");
static_assert(auxTables[TableIndex::Editoriales].TableName == L"Editoriales");
static_assert(auxTables[TableIndex::Ubicaciones].TableName == L"Ubicaciones");
static_assert(auxTables[TableIndex::Procedencias].TableName == L"Procedencias");

// Every row names its nouns, and says copies exactly when its re-pointings change Ejemplares.
constexpr bool NamesItsNouns(const AuxTableDescriptor& table) {
    const bool changesCopies = std::ranges::all_of(table.LinkUpdates, [](const LinkUpdate& link) {
        return link.SetClause.starts_with(L"UPDATE Ejemplares ");
    });
    const NounIds expected = changesCopies ? copies : records;
    return table.RepointedNouns.One == expected.One && table.RepointedNouns.Many == expected.Many &&
           table.ValueNouns.One != 0 && table.ValueNouns.Many != 0 &&
           table.ValueNouns.One != table.ValueNouns.Many;
}
static_assert(std::ranges::all_of(auxTables, NamesItsNouns));

// Each re-pointing names the table its SetClause changes, and the value column.
constexpr bool NamesItsTable(const AuxTableDescriptor& table) {
    return std::ranges::all_of(table.LinkUpdates, [&](const LinkUpdate& link) {
        const std::wstring_view set = link.SetClause;
        const std::wstring_view column = set.substr(std::min(set.size(), 12 + link.Table.size()));
        return set.starts_with(L"UPDATE ") && set.substr(7).starts_with(link.Table) &&
               set.substr(7 + link.Table.size()).starts_with(L" SET ") &&
               column.starts_with(table.KeyColumn) &&
               column.substr(table.KeyColumn.size()) == L" = ";
    });
}

// The words for two gathered values on one record exactly where a re-pointing changes links.
constexpr bool NamesTwiceWhereItLinks(const AuxTableDescriptor& table) {
    const bool links = std::ranges::any_of(table.LinkUpdates, IsLinkTable);
    return links == (table.TwiceIds.One != 0 && table.TwiceIds.Many != 0);
}
static_assert(std::ranges::all_of(auxTables, NamesItsTable));
static_assert(std::ranges::all_of(auxTables, NamesTwiceWhereItLinks));

} // namespace

EAuxTableIndexError::EAuxTableIndexError(int index)
    : Exception(Utf8Of(LoadText(IDS_NO_SUCH_TABLE, {std::to_wstring(index)}))) {}

const AuxTableDescriptor& AuxTable(int index) {
    if (index < 0 || index >= AuxTableCount) {
        throw EAuxTableIndexError(index);
    }
    return auxTables[index];
}
