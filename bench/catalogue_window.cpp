// The floor of the wizard's design: what a program of the same build must do before its window is
// shown, and nothing more. With the wizard's manifest (common controls version 6) and its
// InitCommonControls, it loads ODBC, opens the catalogue the settings name through the same
// driver, then shows one window with as many plain child windows as its argument asks (none
// without one):
//   catalogue_window [CHILD_WINDOWS]
// The start-up benchmark compares the wizard with it, given the number of the wizard's own.
#include "bench/one_window.h"
#include "catalogue/catalogue.h"
#include "catalogue/open_catalogue.h"

#include <cstdlib>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR arguments, int show) {
    Catalogue catalogue;
    OpenCatalogue(catalogue, ReadCatalogueSettings());
    return RunOneWindow(instance, L"CatalogueWindow", L"", show, std::atoi(arguments));
}
