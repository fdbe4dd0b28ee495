// What the driver's catalogue functions tell of the catalogue's tables, through the SQLite driver
// under Wine: the columns and their types, the primary key, the unique indexes and the declared
// references.
#include "catalogue/catalogue.h"

#include "tests/support/catalogue_files.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::wstring>;

TableShape ShapeOf(const std::wstring& catalogueTemplate, const std::wstring& table) {
    Catalogue catalogue;
    catalogue.Open(FolderWithCatalogue(catalogueTemplate), nullptr, TestDriver);
    return catalogue.ShapeOf(table);
}

Names ColumnNames(const TableShape& shape) {
    Names names;
    for (const ShapeColumn& column : shape.columns) {
        names.push_back(column.name);
    }
    return names;
}

TEST(TableShapeTest, DemoLinkTableHasItsOwnKeyAndNoUniquePair) {
    const TableShape links = ShapeOf(L"demo.mdb", L"Fondos_Autores");
    EXPECT_EQ(ColumnNames(links), (Names{L"IdFondoAutor", L"IdFondo", L"IdAutor"}));
    EXPECT_EQ(links.Column(L"IdFondo")->type, SQL_INTEGER);
    EXPECT_EQ(links.primaryKey, Names{L"IdFondoAutor"});
    EXPECT_EQ(links.Key(), Names{L"IdFondoAutor"});
    for (const Names& index : links.uniqueIndexes) {
        EXPECT_EQ(index, Names{L"IdFondoAutor"}) << "no unique index but the key's";
    }
    EXPECT_TRUE(links.references.empty());
    EXPECT_EQ(ShapeOf(L"demo.mdb", L"Fondos").Key(), Names{L"IdFondo"});
}

TEST(TableShapeTest, UniqueIndexOnThePairIsTold) {
    const TableShape links = ShapeOf(L"unique-pairs.mdb", L"Fondos_Autores");
    EXPECT_NE(std::ranges::find(links.uniqueIndexes, Names{L"IdFondo", L"IdAutor"}),
              links.uniqueIndexes.end());
}

TEST(TableShapeTest, DeclaredReferenceIsTold) {
    const TableShape links = ShapeOf(L"declared-links.mdb", L"Fondos_Descriptores");
    ASSERT_EQ(links.references.size(), 1u);
    EXPECT_EQ(links.references[0].column, L"Registro");
    EXPECT_EQ(links.references[0].table, L"Fondos");
    EXPECT_EQ(links.references[0].referredColumn, L"IdFondo");
}

TEST(TableShapeTest, MissingTableHasNoColumns) {
    EXPECT_TRUE(ShapeOf(L"no-ejemplares.mdb", L"Ejemplares").columns.empty());
}

} // namespace
