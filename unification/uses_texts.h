#pragma once

#include "catalogue/aux_tables.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The uses of a value as the grids show them: "sin uso", "1 uso", "37 usos", or that they are not
// known.
std::wstring UsesText(std::optional<std::uint64_t> uses);

// What a merge changes in the catalogue, read before it runs.
struct ChangeCounts {
    std::uint64_t references = 0; // rows that refer to a freed value, each reference once
    // The records or copies among them, each once; not known where the driver does not tell
    // which column names them.
    std::optional<std::uint64_t> units;
    std::uint64_t keepingOne = 0; // records that hold two gathered values in one link table
    bool rowsTold = true;         // each row changed is told apart, so that the merge can be undone
    // The freed values' rows can be kept whole, so that deleting them can be undone.
    bool valuesTold = true;

    // The counts of two merges together: records unknown, or rows not told, where either's are.
    ChangeCounts& operator+=(const ChangeCounts& other) {
        references += other.references;
        units = units && other.units ? std::optional(*units + *other.units) : std::nullopt;
        keepingOne += other.keepingOne;
        rowsTold = rowsTold && other.rowsTold;
        valuesTold = valuesTold && other.valuesTold;
        return *this;
    }
};

// What Next on page Unica will do in the table: how many records or copies it changes, with the
// references beside them where they differ, or the references alone where records cannot be told
// apart; nothing known when the catalogue could not be read. Then, when the freed values are
// deleted, how many; how many records keep one of two gathered values they held; and that the
// merge cannot be undone, where its rows, or the values it deletes, cannot be told apart.
std::wstring ChangesText(const AuxTableDescriptor& table,
                         const std::optional<ChangeCounts>& changes, std::size_t deleted);

// What merges changed, for the finished page: "se han cambiado 7 fondos (15 referencias)".
std::wstring ChangedDoneText(const AuxTableDescriptor& table, const ChangeCounts& changes);

// The freed values a merge deleted, for the finished page: " y se han borrado 5 autores"; empty
// when none were.
std::wstring DeletedDoneText(const AuxTableDescriptor& table, std::size_t deleted);

// What a merge did, for the finished page: "Se han unificado 6 autores en «García Márquez,
// Gabriel»: se han cambiado 7 fondos (15 referencias) y se han borrado 5 autores." The survivor is
// named by its first 30 characters.
std::wstring DoneText(const AuxTableDescriptor& table, std::size_t unified,
                      std::wstring_view survivor, const ChangeCounts& changes, std::size_t deleted);
