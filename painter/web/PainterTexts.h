// Identifiers of htmlstudio's resources: the painters' menus and the texts of their titles and
// message boxes. Included by the resource script too, so only #define lines.
#pragma once

#define IDM_DOCUMENT_PAINTER 5
#define IDM_FILE_G1 104
#define IDM_FILE_G2 105
#define IDM_FILE_G3 106
#define IDM_SAVE 1452
#define IDM_SAVE_AS 1454
#define IDM_CLOSE 2290
#define IDM_PRINT_GROUP 6001

#define IDS_UNTITLED 6066
#define IDS_SAVE_CHANGES 6067
#define IDS_CANNOT_CREATE 6068
#define IDS_TITLE 6069
#define IDS_CANNOT_OPEN 6072
#define IDS_CANNOT_SAVE 6073
#define IDS_TITLE_MODIFIED 6074
#define IDS_OVERWRITE 6075
#define IDS_WEB_DEBUGGER_TITLE 6070
#define IDS_WEB_DEBUGGER 6071

#define IDM_DEBUGGER 1204
#define IDM_LAYOUTS 121
#define IDM_CALL_STACK_VIEW 6010
#define IDM_SOURCE_VIEW 6011
#define IDM_WATCH_VIEW 6012
