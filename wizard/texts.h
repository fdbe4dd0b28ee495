#pragma once

// The run-time texts of the wizard window, from the program's string table.
#define IDS_TABLAS_TITLE 100
#define IDS_TABLAS_DESCRIPTION 101
#define IDS_TODAS_TITLE 102
#define IDS_TODAS_DESCRIPTION 103
#define IDS_UNICA_TITLE 104
#define IDS_UNICA_DESCRIPTION 105
#define IDS_FINISH 106
#define IDS_NEXT 107
// What a merge that stopped at a refused statement leaves in the catalogue.
#define IDS_RUN_NOTHING_CHANGED 108
#define IDS_RUN_FIRST_IN_FORCE 109
#define IDS_RUN_SOME_IN_FORCE 110
#define IDS_DUPLICATES_TIP 111
#define IDS_DUPLICATES_MORE 112
// A window class of the control layer that cannot be registered: its name and the system's code.
#define IDS_CLASS_REFUSED 113
#define IDS_CLASS_TAKEN 114
// The settings name no data folder: the wizard's box and the check's report.
#define IDS_NO_DATA_FOLDER 115
// A key that may not enter a statement; %s is the key.
#define IDS_KEY_REFUSED 116

#ifndef RC_INVOKED
#include "base/string_table.h"
#endif
