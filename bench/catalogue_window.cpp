// The floor of the wizard's design: what a program of the same build must do before its window is
// shown, and nothing more. With the wizard's manifest (common controls version 6) and its
// InitCommonControls, it loads ODBC, opens the catalogue the settings name through the same
// driver, then shows one empty window. The start-up benchmark compares the wizard with it.
#include "bench/one_window.h"
#include "catalogue/catalogue.h"
#include "catalogue/open_catalogue.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    Catalogue catalogue;
    OpenCatalogue(catalogue, ReadCatalogueSettings());
    return RunOneWindow(instance, L"CatalogueWindow", L"", show);
}
