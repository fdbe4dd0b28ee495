// The six rows of the auxiliary tables, every statement text, kind and noun written out in full,
// and the refusal of an index outside them.
#include "catalogue/aux_tables.h"

#include "base/exception.h"
#include "base/string_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ExpectedLink {
    std::wstring setClause;
    std::wstring whereClause;
};

struct ExpectedRow {
    std::wstring displayName, tableName, keyColumn, valueColumn, listStatement;
    std::vector<ExpectedLink> links;
    std::wstring deleteStatement;
    ValueKind kind;
    // The nouns of the line on page Unica: what is re-pointed and the table's values.
    std::wstring repointedOne, repointedMany, valueOne, valueMany;
};

// Every text written out in full, blanks included: a typo in one statement would re-point the
// wrong column of a catalogue.
const ExpectedRow expectedRows[] = {
    {L"Descriptores",
     L"Descriptores",
     L"IdDescriptor",
     L"cDescriptor",
     L"SELECT IdDescriptor, cDescriptor FROM Descriptores ORDER BY cDescriptor",
     {{L"UPDATE Fondos_Descriptores SET IdDescriptor = ", L" WHERE IdDescriptor IN "}},
     L"DELETE FROM Descriptores WHERE IdDescriptor IN ",
     ValueKind::Subjects,
     L"fondo",
     L"fondos",
     L"descriptor",
     L"descriptores"},
    {L"Aplicaciones pedag\u00F3gicas",
     L"Aplicaciones",
     L"IdAplicacion",
     L"Aplicacion",
     L"SELECT IdAplicacion, Aplicacion FROM Aplicaciones ORDER BY Aplicacion",
     {{L"UPDATE Fondos_Aplicaciones SET IdAplicacion = ", L" WHERE IdAplicacion IN "}},
     L"DELETE FROM Aplicaciones WHERE IdAplicacion IN ",
     ValueKind::Subjects,
     L"fondo",
     L"fondos",
     L"aplicaci\u00F3n pedag\u00F3gica",
     L"aplicaciones pedag\u00F3gicas"},
    {L"Autores",
     L"Autores",
     L"IdAutor",
     L"a",
     L"SELECT IdAutor, a FROM Autores ORDER BY a",
     {{L"UPDATE Fondos_Autores SET IdAutor = ", L" WHERE IdAutor IN "},
      {L"UPDATE Fondos SET IdAutor = ", L" WHERE IdAutor IN "}},
     L"DELETE FROM Autores WHERE IdAutor IN ",
     ValueKind::Names,
     L"fondo",
     L"fondos",
     L"autor",
     L"autores"},
    {L"Editoriales",
     L"Editoriales",
     L"IdEditorial",
     L"Editorial",
     L"SELECT IdEditorial, Editorial FROM Editoriales ORDER BY Editorial",
     {{L"UPDATE Fondos SET IdEditorial = ", L" WHERE IdEditorial IN "}},
     L"DELETE FROM Editoriales WHERE IdEditorial IN ",
     ValueKind::Publishers,
     L"fondo",
     L"fondos",
     L"editorial",
     L"editoriales"},
    {L"Ubicaciones",
     L"Ubicaciones",
     L"IdUbicacion",
     L"Ubicacion",
     L"SELECT IdUbicacion, Ubicacion FROM Ubicaciones ORDER BY Ubicacion",
     {{L"UPDATE Ejemplares SET IdUbicacion = ", L" WHERE IdUbicacion IN "}},
     L"DELETE FROM Ubicaciones WHERE IdUbicacion IN ",
     ValueKind::Subjects,
     L"ejemplar",
     L"ejemplares",
     L"ubicaci\u00F3n",
     L"ubicaciones"},
    {L"Procedencias",
     L"Procedencias",
     L"IdProcedencia",
     L"Procedencia",
     L"SELECT IdProcedencia, Procedencia FROM Procedencias ORDER BY Procedencia",
     {{L"UPDATE Ejemplares SET IdProcedencia = ", L" WHERE IdProcedencia IN "}},
     L"DELETE FROM Procedencias WHERE IdProcedencia IN ",
     ValueKind::Subjects,
     L"ejemplar",
     L"ejemplares",
     L"procedencia",
     L"procedencias"},
};

class AuxTableTest : public testing::TestWithParam<int> {};

TEST_P(AuxTableTest, HoldsEveryTextExactly) {
    const ExpectedRow& expected = expectedRows[GetParam()];
    const AuxTableDescriptor& row = AuxTable(GetParam());
    EXPECT_EQ(row.DisplayName, expected.displayName);
    EXPECT_EQ(row.TableName, expected.tableName);
    EXPECT_EQ(row.KeyColumn, expected.keyColumn);
    EXPECT_EQ(row.ValueColumn, expected.valueColumn);
    EXPECT_EQ(row.ListStatement, expected.listStatement);
    ASSERT_EQ(row.LinkUpdates.size(), expected.links.size());
    for (std::size_t i = 0; i < expected.links.size(); ++i) {
        EXPECT_EQ(row.LinkUpdates[i].SetClause, expected.links[i].setClause) << "link " << i;
        EXPECT_EQ(row.LinkUpdates[i].WhereClause, expected.links[i].whereClause) << "link " << i;
    }
    EXPECT_EQ(row.DeleteStatement, expected.deleteStatement);
    EXPECT_EQ(row.Kind, expected.kind);
    EXPECT_EQ(LoadText(row.RepointedNouns.One), expected.repointedOne);
    EXPECT_EQ(LoadText(row.RepointedNouns.Many), expected.repointedMany);
    EXPECT_EQ(LoadText(row.ValueNouns.One), expected.valueOne);
    EXPECT_EQ(LoadText(row.ValueNouns.Many), expected.valueMany);
}

// The listing reads the key from the first column and the value from the second, and every
// statement names the row's own key column.
TEST_P(AuxTableTest, StatementsNameTheRowsOwnColumns) {
    const AuxTableDescriptor& row = AuxTable(GetParam());
    const std::wstring key(row.KeyColumn), value(row.ValueColumn), table(row.TableName);
    EXPECT_EQ(row.ListStatement,
              L"SELECT " + key + L", " + value + L" FROM " + table + L" ORDER BY " + value);
    EXPECT_EQ(row.DeleteStatement, L"DELETE FROM " + table + L" WHERE " + key + L" IN ");
    for (const LinkUpdate& link : row.LinkUpdates) {
        EXPECT_TRUE(link.SetClause.ends_with(L" SET " + key + L" = ")) << link.SetClause.data();
        EXPECT_EQ(link.WhereClause, L" WHERE " + key + L" IN ");
        // The uses are counted in exactly the column that the re-pointing changes.
        const std::wstring_view set = link.SetClause;
        const std::wstring linkTable(set.substr(7, set.find(L" SET ") - 7));
        EXPECT_EQ(link.CountStatement, L"SELECT " + key + L", COUNT(*) FROM " + linkTable);
        EXPECT_EQ(link.CountGrouping, L" GROUP BY " + key);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, AuxTableTest, testing::Range(0, AuxTableCount));

TEST(AuxTableLookupTest, RefusesAnIndexOutsideTheSixRows) {
    EXPECT_THROW(AuxTable(-1), EAuxTableIndexError);
    EXPECT_THROW(AuxTable(AuxTableCount), EAuxTableIndexError);
}

} // namespace
