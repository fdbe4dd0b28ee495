#pragma once

#include "base/secret_text.h"

#include <string>
#include <string_view>

// The Jet driver that Windows carries: the driver unless the settings name another.
inline constexpr std::wstring_view JetDriver = L"Microsoft Access Driver (*.mdb)";

// Where the catalogue is and which driver opens it, as the settings give them. Read once, when
// the window is created, and handed to what opens the catalogue; tests hand in their own.
struct CatalogueSettings {
    std::wstring dataPath; // DataPath: the catalogue's folder; empty when not set
    std::wstring driver;   // CatalogueDriver beside it, or the Jet driver when not set
};

// The settings of the settings key, which is created, empty, when it is missing. Throws as
// ReadRegistryString does.
CatalogueSettings ReadCatalogueSettings();

// Target of the generic credential that holds the catalogue's password.
inline constexpr wchar_t CataloguePasswordTarget[] = L"Varno/CataloguePassword";

// CataloguePassword: the password of the generic credential, empty when there is none. Read anew
// at each open, so that it lives no longer than the open.
SecretText ReadCataloguePassword();
