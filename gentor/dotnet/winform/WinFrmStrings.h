/* Texts of the desktoptarget string table: each id with its text, in one place for the resource
   script and the code (which reads the text as u"" WINFRM_TEXT_...). Only preprocessor lines, so
   the resource compiler reads this file too. */
#pragma once

#define WINFRM_ICON_ID 118

#define WINFRM_IDS_STATUS_HEADING 2
#define WINFRM_TEXT_STATUS_HEADING ".NET Windows Forms Application Generator Status"
#define WINFRM_IDS_AS_INVOKER 1239
#define WINFRM_TEXT_AS_INVOKER "As Invoker"
#define WINFRM_IDS_REQUIRE_ADMINISTRATOR 1240
#define WINFRM_TEXT_REQUIRE_ADMINISTRATOR "Require Administrator"
#define WINFRM_IDS_HIGHEST_AVAILABLE 1238
#define WINFRM_TEXT_HIGHEST_AVAILABLE "Highest Available"
#define WINFRM_IDS_LEVEL_HIGHEST_AVAILABLE 1241
#define WINFRM_TEXT_LEVEL_HIGHEST_AVAILABLE "highestAvailable"
#define WINFRM_IDS_LEVEL_AS_INVOKER 1242
#define WINFRM_TEXT_LEVEL_AS_INVOKER "asInvoker"
#define WINFRM_IDS_LEVEL_REQUIRE_ADMINISTRATOR 1243
#define WINFRM_TEXT_LEVEL_REQUIRE_ADMINISTRATOR "requireAdministrator"
#define WINFRM_IDS_EMBEDDED_MANIFEST 1244
#define WINFRM_TEXT_EMBEDDED_MANIFEST "Embedded manifest"
#define WINFRM_IDS_EXTERNAL_MANIFEST 1245
#define WINFRM_TEXT_EXTERNAL_MANIFEST "External manifest"
#define WINFRM_IDS_NO_MANIFEST 1246
#define WINFRM_TEXT_NO_MANIFEST "No manifest"
