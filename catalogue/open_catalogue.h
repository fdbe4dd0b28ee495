#pragma once

#include "catalogue/catalogue.h"
#include "settings/catalogue_settings.h"

// Opens the catalogue in the folder the settings name, through their driver, with the password
// read from the Credential Manager at this open and at any later one on demand. Throws as
// Catalogue::Open does.
void OpenCatalogue(Catalogue& catalogue, const CatalogueSettings& settings,
                   CatalogueAccess access = CatalogueAccess::ReadWrite);
