#pragma once

#include "catalogue/odbc.h"

#include <optional>
#include <string>
#include <vector>

// One row of a small result, each column as text; nothing for a NULL.
using ResultRow = std::vector<std::optional<std::wstring>>;

// Every row of the result waiting on a statement handle (a SELECT or a catalogue function), each
// column read whole with SQLGetData. For small results only: the listing has its own reader.
// Throws EOleException with the driver's diagnostic when a call fails.
std::vector<ResultRow> ReadResult(const OdbcHandle& query);
