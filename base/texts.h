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
// How many catalogue rows use a value, in the grids.
#define IDS_USES_NONE 113
#define IDS_USES_ONE 114
#define IDS_USES_MANY 115
#define IDS_USES_UNKNOWN 116
// What Next on page Unica will change.
#define IDS_CHANGE_NONE 117
#define IDS_CHANGE_ONE 118
#define IDS_CHANGE_MANY 119
#define IDS_CHANGE_UNKNOWN 120
#define IDS_DELETE_ONE 121
#define IDS_DELETE_MANY 122
#define IDS_RECORD_ONE 123
#define IDS_RECORD_MANY 124
#define IDS_COPY_ONE 125
#define IDS_COPY_MANY 126
// The values of each table, one and many.
#define IDS_DESCRIPTOR_ONE 130
#define IDS_DESCRIPTOR_MANY 131
#define IDS_APPLICATION_ONE 132
#define IDS_APPLICATION_MANY 133
#define IDS_AUTHOR_ONE 134
#define IDS_AUTHOR_MANY 135
#define IDS_PUBLISHER_ONE 136
#define IDS_PUBLISHER_MANY 137
#define IDS_LOCATION_ONE 138
#define IDS_LOCATION_MANY 139
#define IDS_PROVENANCE_ONE 140
#define IDS_PROVENANCE_MANY 141

// The copy of the catalogue before the first merge, and the journal of merges.
#define IDS_COPY_IN_USE 150
#define IDS_COPY_FAILED 151
#define IDS_COPY_DIFFERS 152
#define IDS_JOURNAL_FAILED 153
#define IDS_JOURNAL_NOT_COMPLETED 154
#define IDS_COPY_LABEL 155
#define IDS_JOURNAL_HEAD 160
#define IDS_JOURNAL_SURVIVOR 161
#define IDS_JOURNAL_FREED 162
#define IDS_JOURNAL_DELETED 163
#define IDS_JOURNAL_KEPT 164
#define IDS_JOURNAL_COPY 165
#define IDS_JOURNAL_BEGUN 166
#define IDS_JOURNAL_COMPLETE 167
#define IDS_JOURNAL_HALF_DONE 168
#define IDS_JOURNAL_REFUSED 169

// A window class of the control layer that cannot be registered: its name and the system's code.
#define IDS_CLASS_REFUSED 170
#define IDS_CLASS_TAKEN 171
// The settings name no data folder: the wizard's box and the check's report.
#define IDS_NO_DATA_FOLDER 172
// A key that may not enter a statement; %s is the key.
#define IDS_KEY_REFUSED 173

// The messages of failures below the window.
#define IDS_OPERATION_ABORTED 200
#define IDS_LIST_INDEX_OUT_OF_BOUNDS 201
// A settings value: %s is its name.
#define IDS_REGISTRY_NO_DATA 202
#define IDS_REGISTRY_WRONG_TYPE 203
#define IDS_CONNECTION_TEXT_MALFORMED 204
#define IDS_CONNECTION_OPEN 205
#define IDS_CATALOGUE_FILE_MISSING 206
// The driver, the folder and the ANSI code page's number.
#define IDS_FOLDER_OUTSIDE_CODE_PAGE 207
#define IDS_NO_DRIVER_MANAGER 208
// An engine error with no text of its own: %s is its code in eight hexadecimal digits.
#define IDS_OLE_ERROR 209
#define IDS_LISTING_NOT_TWO_COLUMNS 210
#define IDS_NOTHING_TO_FREE 211
// A control that Windows did not create: its class and the system's code.
#define IDS_CONTROL_NOT_CREATED 212
#define IDS_NO_SUCH_TABLE 213
#define IDS_LIST_CLOSED 214
// A key longer than the list holds: the key and the longest length.
#define IDS_KEY_TOO_LONG 215
// A statement of a merge that another program's lock kept from running.
#define IDS_CATALOGUE_LOCKED 300
// Why the system refused a file beside the catalogue, in the wizard's own words; any other
// refusal is told by the system's text beside its code.
#define IDS_CAUSE_ACCESS_DENIED 400
#define IDS_CAUSE_DISK_FULL 401
#define IDS_CAUSE_IN_USE 402
#define IDS_CAUSE_PATH_NOT_FOUND 403
#define IDS_CAUSE_NAME_TOO_LONG 404
#define IDS_CAUSE_OTHER 405
// An old copy that could not be removed: on the finished page, and in the journal.
#define IDS_COPY_STAYED 406
#define IDS_JOURNAL_COPY_STAYED 407
// The copy made, yet not there when it would be named.
#define IDS_COPY_GONE 408
// What the grids and the survivor's edit show of a value's spaces and of an empty value.
#define IDS_EMPTY_VALUE 600
#define IDS_SPACE_LEADING_ONE 601
#define IDS_SPACE_LEADING_MANY 602
#define IDS_SPACE_TRAILING_ONE 603
#define IDS_SPACE_TRAILING_MANY 604
#define IDS_SPACE_DOUBLED 605
#define IDS_SPACE_WHOLE_ONE 606
#define IDS_SPACE_WHOLE_MANY 607
// A merge as it runs, beside the progress bar on page Unica.
#define IDS_PROGRESS_COPYING 500
#define IDS_PROGRESS_STEP 501
#define IDS_PROGRESS_CANCELLING 502
#define IDS_PROGRESS_CANNOT_CANCEL 503
// Next on page Unica, the press that changes the catalogue.
#define IDS_UNIFY 800
// What a merge did, on the finished page: the count and the values, the survivor; then what
// changed, as the Unica line says it before.
#define IDS_DONE_HEAD 801
#define IDS_DONE_NONE 802
#define IDS_DONE_ONE 803
#define IDS_DONE_MANY 804
#define IDS_DONE_REFERENCES_NONE 805
#define IDS_DONE_REFERENCE_ONE 806
#define IDS_DONE_REFERENCES_MANY 807
#define IDS_DONE_DELETED_ONE 808
#define IDS_DONE_DELETED_MANY 809
// Back on the finished page leads to another merge.
#define IDS_ANOTHER_MERGE 810
// The survivor chosen has spaces a reader cannot see, or shows nothing.
#define IDS_SURVIVOR_SPACES 811
#define IDS_SURVIVOR_BLANK 812
// The journal's count of steps, for one step.
#define IDS_JOURNAL_BEGUN_ONE 813
// What a merge changes, records and copies each once: the references beside them, the count in
// references where records cannot be told apart, the records that hold two of the gathered values
// in a link table (one and many, by table), the collision that refuses a merge, the journal's
// line of a redundant link removed, and the uses column's tip.
#define IDS_CHANGE_REFERENCES 700
#define IDS_REFERENCES_NONE 701
#define IDS_REFERENCES_ONE 702
#define IDS_REFERENCES_MANY 703
#define IDS_TWICE_DESCRIPTORS_ONE 704
#define IDS_TWICE_DESCRIPTORS_MANY 705
#define IDS_TWICE_APPLICATIONS_ONE 706
#define IDS_TWICE_APPLICATIONS_MANY 707
#define IDS_TWICE_AUTHORS_ONE 708
#define IDS_TWICE_AUTHORS_MANY 709
#define IDS_COLLISION_ONE 710
#define IDS_COLLISION_MANY 711
#define IDS_JOURNAL_REMOVED 712
#define IDS_USES_TIP 713
#define IDS_COLUMN_UNNAMED 714
#define IDS_ROWS_UNNAMED 715

// The review of every likely-duplicate group of a table, and the run of its accepted groups.
#define IDS_REVIEW_NONE_ACCEPTED 950
#define IDS_REVIEW_ONE_GROUP 951
#define IDS_REVIEW_GROUPS 952
#define IDS_REVIEW_SURVIVOR_MARK 953
#define IDS_REVIEW_GROUP_ROW 954
#define IDS_REVIEW_BUTTON 955
#define IDS_REVIEW_TITLE 956
#define IDS_REVIEW_DESCRIPTION 957
#define IDS_REVIEW_HELP 958
#define IDS_BATCH_PROGRESS 959
#define IDS_BATCH_STOPS_AFTER 960
#define IDS_BATCH_STOPPED 961
#define IDS_BATCH_CANCELLED 962
#define IDS_BATCH_DONE 963
#define IDS_BATCH_BACK 964
#define IDS_REVIEW_NO_GROUPS 965
#define IDS_BATCH_FREED 966
#define IDS_BATCH_DONE_ONE 980
#define IDS_BATCH_FREED_ONE 981
// Undoing one merge: its record, the undo page, what the undo will do and did, the journal's lines.
#define IDS_UNDO_ROWS_UNTOLD 900
#define IDS_UNDO_NOT_POSSIBLE 901
#define IDS_RECORD_UNREADABLE 902
#define IDS_UNDO_JOURNAL_HEAD 903
#define IDS_UNDO_JOURNAL_VALUE 904
#define IDS_UNDO_JOURNAL_LEFT 905
#define IDS_UNDO_ROW_ELSEWHERE 906
#define IDS_UNDO_ROW_GONE 907
#define IDS_UNDO_RECORD_GONE 908
#define IDS_UNDO_AFTER_LATER 909
#define IDS_UNDO_STATE_DONE 910
#define IDS_UNDO_STATE_UNTOLD 911
#define IDS_UNDO_STATE_POSSIBLE 912
#define IDS_UNDO_STATE_CUT_SHORT 913
#define IDS_UNDO_BACK_ONE 914
#define IDS_UNDO_BACK_MANY 915
#define IDS_UNDO_RECOVERED_ONE 916
#define IDS_UNDO_RECOVERED_MANY 917
#define IDS_UNDO_LINKS_ONE 918
#define IDS_UNDO_LINKS_MANY 919
#define IDS_UNDO_LEFT_ONE 920
#define IDS_UNDO_LEFT_MANY 921
#define IDS_UNDONE_BACK_ONE 922
#define IDS_UNDONE_BACK_MANY 923
#define IDS_UNDONE_RECOVERED_ONE 924
#define IDS_UNDONE_RECOVERED_MANY 925
#define IDS_UNDONE_LINKS_ONE 926
#define IDS_UNDONE_LINKS_MANY 927
#define IDS_UNDONE_LEFT_ONE 928
#define IDS_UNDONE_LEFT_MANY 929
#define IDS_UNDO_NOTHING_LEFT 930
#define IDS_UNDO_RECORD_ALTERED 931
#define IDS_UNDO_MERGE_UNKNOWN 932
#define IDS_UNDO_DONE_HEAD 933
#define IDS_UNDO_PAGE_TITLE 934
#define IDS_UNDO_PAGE_DESCRIPTION 935
#define IDS_UNDO_OPEN_BUTTON 936
#define IDS_UNDO_COLUMNS 937
#define IDS_UNDO_NONE 938
#define IDS_UNDO_ALL_VALUES 939
#define IDS_UNDO_RUN_BUTTON 940
#define IDS_UNDO_WILL_HEAD 941
#define IDS_BATCH_STOPPED_LINE 967
#define IDS_UNDO_VALUE_KEY_TAKEN 970
#define IDS_UNDO_LINK_KEY_TAKEN 971
#define IDS_UNDO_AFTER_UNTOLD 972
#define IDS_RECORD_NOT_READ 973
#define IDS_RECORD_FAILED 990
#define IDS_RECORD_NOT_COMPLETED 991
#define IDS_UNDO_BACK 942
#define IDS_UNDO_FINISHED 943
#define IDS_MERGE_FINISHED 944
#define IDS_UNDO_CHOOSE 945
#define IDS_UNDO_NONE_TICKED 946

#ifndef RC_INVOKED
#include "base/string_table.h"
#endif
