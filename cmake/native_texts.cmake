# The native builds have no resources: the program's string table, base/texts.rc, becomes a table
# in code at configure time, so that every layer's messages read the same natively and under Wine.
function(varno_native_texts output)
    set(rc ${CMAKE_SOURCE_DIR}/base/texts.rc)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${rc})
    file(READ ${rc} content)
    # A ";" would split the list of lines; its octal escape is the same character in C++.
    string(REPLACE ";" "\\073" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    set(entries "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^[ ]*([A-Z0-9_]+)[ ]+\"(.*)\"[ ]*$")
            # A quote is doubled in a resource text and escaped in C++.
            string(REPLACE "\"\"" "\\\"" text "${CMAKE_MATCH_2}")
            string(APPEND entries "    {${CMAKE_MATCH_1}, L\"${text}\"},\n")
        endif()
    endforeach()
    file(CONFIGURE OUTPUT ${output} CONTENT [[
// Made from base/texts.rc by cmake/native_texts.cmake.
#include "base/string_table.h"
#include "base/texts.h"

#include <algorithm>
#include <iterator>

namespace {

struct Text {
    unsigned id;
    const wchar_t* text;
};

constexpr Text texts[] = {
@entries@};

} // namespace

std::wstring LoadText(unsigned id) {
    const auto found = std::ranges::find(texts, id, &Text::id);
    return found != std::end(texts) ? std::wstring(found->text) : std::wstring();
}
]] @ONLY)
endfunction()
