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
     L"SELECT IdDescriptor, COUNT(*) FROM Fondos_Descriptores GROUP BY IdDescriptor"},
};
constexpr LinkUpdate applicationLinks[] = {
    {L"UPDATE Fondos_Aplicaciones SET IdAplicacion = ", L" WHERE IdAplicacion IN ",
     L"SELECT IdAplicacion, COUNT(*) FROM Fondos_Aplicaciones GROUP BY IdAplicacion"},
};
// The link table first, then the records' own author.
constexpr LinkUpdate authorLinks[] = {
    {L"UPDATE Fondos_Autores SET IdAutor = ", L" WHERE IdAutor IN ",
     L"SELECT IdAutor, COUNT(*) FROM Fondos_Autores GROUP BY IdAutor"},
    {L"UPDATE Fondos SET IdAutor = ", L" WHERE IdAutor IN ",
     L"SELECT IdAutor, COUNT(*) FROM Fondos GROUP BY IdAutor"},
};
constexpr LinkUpdate publisherLinks[] = {
    {L"UPDATE Fondos SET IdEditorial = ", L" WHERE IdEditorial IN ",
     L"SELECT IdEditorial, COUNT(*) FROM Fondos GROUP BY IdEditorial"},
};
constexpr LinkUpdate locationLinks[] = {
    {L"UPDATE Ejemplares SET IdUbicacion = ", L" WHERE IdUbicacion IN ",
     L"SELECT IdUbicacion, COUNT(*) FROM Ejemplares GROUP BY IdUbicacion"},
};
constexpr LinkUpdate provenanceLinks[] = {
    {L"UPDATE Ejemplares SET IdProcedencia = ", L" WHERE IdProcedencia IN ",
     L"SELECT IdProcedencia, COUNT(*) FROM Ejemplares GROUP BY IdProcedencia"},
};

constexpr NounIds records{IDS_RECORD_ONE, IDS_RECORD_MANY};
constexpr NounIds copies{IDS_COPY_ONE, IDS_COPY_MANY};
constexpr NounIds descriptors{IDS_DESCRIPTOR_ONE, IDS_DESCRIPTOR_MANY};
constexpr NounIds applications{IDS_APPLICATION_ONE, IDS_APPLICATION_MANY};
constexpr NounIds authors{IDS_AUTHOR_ONE, IDS_AUTHOR_MANY};
constexpr NounIds publishers{IDS_PUBLISHER_ONE, IDS_PUBLISHER_MANY};
constexpr NounIds locations{IDS_LOCATION_ONE, IDS_LOCATION_MANY};
constexpr NounIds provenances{IDS_PROVENANCE_ONE, IDS_PROVENANCE_MANY};

constexpr std::array<AuxTableDescriptor, AuxTableCount> auxTables{{
    {L"Descriptores", L"Descriptores", L"IdDescriptor", L"cDescriptor",
     L"SELECT IdDescriptor, cDescriptor FROM Descriptores ORDER BY cDescriptor", descriptorLinks,
     L"DELETE FROM Descriptores WHERE IdDescriptor IN ", ValueKind::Subjects, records, descriptors},
    {L"Aplicaciones pedagógicas", L"Aplicaciones", L"IdAplicacion", L"Aplicacion",
     L"SELECT IdAplicacion, Aplicacion FROM Aplicaciones ORDER BY Aplicacion", applicationLinks,
     L"DELETE FROM Aplicaciones WHERE IdAplicacion IN ", ValueKind::Subjects, records,
     applications},
    {L"Autores", L"Autores", L"IdAutor", L"a", L"SELECT IdAutor, a FROM Autores ORDER BY a",
     authorLinks, L"DELETE FROM Autores WHERE IdAutor IN ", ValueKind::Names, records, authors},
    {L"Editoriales", L"Editoriales", L"IdEditorial", L"Editorial",
     L"SELECT IdEditorial, Editorial FROM Editoriales ORDER BY Editorial", publisherLinks,
     L"DELETE FROM Editoriales WHERE IdEditorial IN ", ValueKind::Publishers, records, publishers},
    {L"Ubicaciones", L"Ubicaciones", L"IdUbicacion", L"Ubicacion",
     L"SELECT IdUbicacion, Ubicacion FROM Ubicaciones ORDER BY Ubicacion", locationLinks,
     L"DELETE FROM Ubicaciones WHERE IdUbicacion IN ", ValueKind::Subjects, copies, locations},
    {L"Procedencias", L"Procedencias", L"IdProcedencia", L"Procedencia",
     L"SELECT IdProcedencia, Procedencia FROM Procedencias ORDER BY Procedencia", provenanceLinks,
     L"DELETE FROM Procedencias WHERE IdProcedencia IN ", ValueKind::Subjects, copies, provenances},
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

} // namespace

EAuxTableIndexError::EAuxTableIndexError(int index)
    : Exception(Utf8Of(LoadText(IDS_NO_SUCH_TABLE, {std::to_wstring(index)}))) {}

const AuxTableDescriptor& AuxTable(int index) {
    if (index < 0 || index >= AuxTableCount) {
        throw EAuxTableIndexError(index);
    }
    return auxTables[index];
}
