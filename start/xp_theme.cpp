// Registers the common control classes while the program's units are initialised, before the
// entry routine runs; the manifest asks for version 6 of them, which gives the system's style.
#include <windows.h>

#include <commctrl.h>

namespace {

const bool commonControlsInitialised = [] {
    InitCommonControls();
    return true;
}();

} // namespace
