#pragma once

#include "catalogue/aux_tables.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The uses of a value as the grids show them: "sin uso", "1 uso", "37 usos", or that they are not
// known.
std::wstring UsesText(std::optional<std::uint64_t> uses);

// What Next on page Unica will do in the table: how many catalogue rows it re-points (not known
// when a count read failed) and, when the freed values are deleted, how many.
std::wstring ChangesText(const AuxTableDescriptor& table, std::optional<std::uint64_t> repointed,
                         std::size_t deleted);
