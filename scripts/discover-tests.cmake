# Lists the GoogleTest cases of one test program outside CTest:
#   cmake -P scripts/discover-tests.cmake BUILD/tests/PROGRAM[1]_include.cmake
# CTest lists every program one after another as it starts; the list written here is the one it
# then reads, so that a script can list the programs side by side first. The list's own commands
# are CTest's and mean nothing here, and GoogleTest's module must not take this script for one of
# its own runs.
function(add_test)
endfunction()
function(set_tests_properties)
endfunction()
unset(CMAKE_SCRIPT_MODE_FILE)
include("${CMAKE_ARGV3}")
