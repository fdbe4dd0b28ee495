# JSON from the host's header-only package (nlohmann-json3-dev). Only its own folder is linked into
# an include tree, so that the cross build never sees the host's other headers.
find_path(VARNO_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(VARNO_JSON_TREE ${CMAKE_BINARY_DIR}/json)
file(MAKE_DIRECTORY ${VARNO_JSON_TREE})
file(CREATE_LINK ${VARNO_JSON_HEADERS}/nlohmann ${VARNO_JSON_TREE}/nlohmann SYMBOLIC)
add_library(varno_json INTERFACE)
target_include_directories(varno_json SYSTEM INTERFACE ${VARNO_JSON_TREE})
# Every conversion is asked for by name.
target_compile_definitions(varno_json INTERFACE JSON_USE_IMPLICIT_CONVERSIONS=0)
