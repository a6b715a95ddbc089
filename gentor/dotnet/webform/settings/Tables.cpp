/*
 * Holds the two fixed tables and the key comparison that the settings code shares. A new project's
 * settings are built by walking the system table, so row order becomes the order of those
 * settings; reading a stored project goes through the table again to leave out hidden rows.
 * SameConfigKey is the match used both by the lookup here and by the merge of stored pairs. The
 * tables are constant data, so they need no setup call before use.
 */
#include "Tables.h"

#include "TextCompare.h"

// Each text in Values needs its own \0, because the literal's implicit terminator then serves as
// the empty text that ends the list: "share\0copy\0" reads as share, copy, end. Without the last
// \0, a walk over the texts would run past the literal. A text that starts with an octal digit
// cannot directly follow \0, since "\010" is one character; split the literal there. The count
// fixes the array size, so too few rows would leave null keys for the loops to read. Description
// ids have gaps (row 49 has 275, row 50 has 281), so position does not give them.
const SystemConfigSetting SystemConfigSettings[SystemConfigSettingCount] = {
    {u"ZVWebFileProcessMode", u"share\0copy\0", 1, 227},  // 1
    {u"ZVCurrentDir", u"", 1, 228},  // 2
    {u"ZVTempDir", u"c:\\temp\0", 1, 229},  // 3
    {u"ZVLibDir", u"c:\\~pl_\0", 1, 230},  // 4
    {u"ZVDenyDownloadFolders", u"c:\\~pl_\0", 1, 231},  // 5
    {u"ZVCommandParm", u"", 1, 232},  // 6
    {u"ZVYieldTimeout", u"10000\0", 1, 233},  // 7
    {u"ZVFileManager", u"false\0true\0", 1, 234},  // 8
    {u"ZVMailManager", u"false\0true\0", 1, 235},  // 9
    {u"ZVTrace", u"enabled\0disabled\0", 1, 236},  // 10
    {u"ZVTraceTarget", u"File\0EventLog\0", 1, 237},  // 11
    {u"ZVMaxSession", u"0\0", 1, 238},  // 12
    {u"ZVTraceFileName", u"ZVTrace.log\0", 1, 239},  // 13
    {u"ZVEventLogID", u"1100\0", 1, 240},  // 14
    {u"ZVAutoTriggerMenuSelectedEvents", u"false\0true\0", 1, 241},  // 15
    {u"ZVTimerInterval", u"0\0", 1, 242},  // 16
    {u"ZVIdleInterval", u"0\0", 1, 243},  // 17
    {u"ZVMailTimeout", u"1200000\0", 1, 244},  // 18
    {u"ZVDeleteTempFileInterval", u"0\0", 1, 245},  // 19
    {u"ZVShowDenyDownloadFolders", u"false\0true\0", 1, 246},  // 20
    {u"ZVShowFormExitMessage", u"true\0false\0", 1, 247},  // 21
    {u"ZVFormExitMessage", u"If there is any unsaved data, it will be lost.\0", 1, 248},  // 22
    {u"ZVLatticaRowsPerPage", u"20\0", 1, 249},  // 23
    {u"ZVLatticaPageNavigatorType", u"NextPrev\0Numeric\0QuickGo\0NextPrevWithQuickGo\0NumericWithQuickGo\0", 1, 250},  // 24
    {u"ZVLatticaStatusInfoFormat", u"Page {C} of {T}\0", 1, 251},  // 25
    {u"ZVLatticaGoToDescription", u"Go To:\0", 1, 252},  // 26
    {u"ZVLatticaGoToButtonText", u"Go\0", 1, 253},  // 27
    {u"ZVLatticaPageCountPerGroup", u"10\0", 1, 254},  // 28
    {u"ZVLatticaQuickGoPageNavigatorType", u"DropDownList\0Edit\0", 1, 255},  // 29
    {u"ZVLatticaNavigationBarPosition", u"ZVLTCBottom\0ZVLTCTop\0ZVLTCTopAndBottom\0", 1, 256},  // 30
    {u"ZVLatticaScriptCallbackDDLTC", u"false\0true\0", 1, 257},  // 31
    {u"ZVLatticaEnableDDLTC", u"false\0true\0", 1, 258},  // 32
    {u"ZVCachedAndSharedLTCs", u"", 1, 259},  // 33
    {u"ZVCachedAndSharedDDLTCs", u"", 1, 260},  // 34
    {u"ZVDBFetchBuffers", u"1\0", 1, 261},  // 35
    {u"ZVDBLogFileName", u"c:\\dbtrace.log\0", 1, 262},  // 36
    {u"ZVDBShowBindings", u"1\0", 1, 263},  // 37
    {u"ZVDBShowDBINames", u"0\0", 1, 264},  // 38
    {u"ZVDBSqlTraceFile", u"c:\\zvtrsql.log\0", 1, 265},  // 39
    {u"ZVDBSumTiming", u"1\0", 1, 266},  // 40
    {u"ZVDBTiming", u"1\0", 1, 267},  // 41
    {u"ZVCultureSource", u"Server\0Client\0", 1, 268},  // 42
    {u"ZVWindowDefaultHeight", u"600\0", 1, 269},  // 43
    {u"ZVWindowDefaultWidth", u"1003\0", 1, 270},  // 44
    {u"ZVDefaultTheme", u"Auto\0XP\0Classic\0", 1, 271},  // 45
    {u"ZVThemeManager", u"false\0true\0", 1, 272},  // 46
    {u"ZVJVMLogFileName", u"vm.out\0", 1, 273},  // 47
    {u"ZVTraceLevel", u"Critical\0SystemFunction\0", 1, 274},  // 48
    {u"ZVLatticaDynamicEventHook", u"true\0false\0", 0, 275},  // 49
    {u"ZVAjaxWaitingMessage", u"Loading ... ... Please wait...\0", 1, 281},  // 50
    {u"ZVAjaxWaitingMessageFontFamily", u"Tahoma\0", 1, 282},  // 51
    {u"ZVAjaxWaitingMessageFontSize", u"10\0", 1, 283},  // 52
    {u"ZVAjaxWaitingMessageBoxPosition", u"Center\0TopLeft\0TopRight\0BottomLeft\0BottomRight\0", 1, 284},  // 53
    {u"ZVAjaxWaitingMessageBoxWidth", u"", 1, 285},  // 54
    {u"ZVAjaxWaitingMessageBoxHeight", u"", 1, 286},  // 55
    {u"ZVDenyTextBoxCopyPaste", u"false\0true\0", 1, 287},  // 56
    {u"ZVAllowDownloadUrls", u"", 1, 288},  // 57
};

// Each PermissionXml is one complete IPermission element, its quotes escaped for C++. The class
// attribute names the type with its assembly, version and key token, and .NET resolves the
// permission from that whole name, so these parts have to agree; the System.Configuration and
// System.Drawing rows carry a different token from the rest. $AppDir$ in the FileIOPermission row
// and $OriginHost$ in the WebPermission row must stay literal here. The event log, registry and
// socket rows are the ones off by default. A row removed without lowering WebPermissionCount would
// leave a last row of null pointers.
const WebPermission WebPermissionTable[WebPermissionCount] = {
    {u"AspNetHostingPermission",
     u"<IPermission class=\"System.Web.AspNetHostingPermission, System, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089\" version=\"1\" Level=\"Medium\"/>",
     1},
    {u"ConfigurationPermission",
     u"<IPermission class=\"System.Configuration.ConfigurationPermission, System.Configuration, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b03f5f7f11d50a3a\" version=\"1\" Unrestricted=\"true\"/>",
     1},
    {u"DnsPermission",
     u"<IPermission class=\"System.Net.DnsPermission, System, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089\" version=\"1\" Unrestricted=\"true\"/>",
     1},
    {u"EnvironmentPermission",
     u"<IPermission class=\"System.Security.Permissions.EnvironmentPermission, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089\" version=\"1\" Read=\"TEMP;TMP;USERNAME;OS;COMPUTERNAME\"/>",
     1},
    {u"EventLogPermission",
     u"<IPermission class=\"System.Diagnostics.EventLogPermission, System, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089\" version=\"1\" Unrestricted=\"true\"/>",
     0},
    {u"FileIOPermission",
     u"<IPermission class=\"System.Security.Permissions.FileIOPermission, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089\" version=\"1\" Append=\"$AppDir$_root;$AppDir$\" Read=\"$AppDir$_root;$AppDir$\" Write=\"$AppDir$_root;$AppDir$\" PathDiscovery=\"$AppDir$_root;$AppDir$\"/>",
     1},
    {u"IsolatedStorageFilePermission",
     u"<IPermission class=\"System.Security.Permissions.IsolatedStorageFilePermission, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089\" version=\"1\" Allowed=\"AssemblyIsolationByUser\" UserQuota=\"9223372036854775807\"/>",
     1},
    {u"PrintingPermission",
     u"<IPermission class=\"System.Drawing.Printing.PrintingPermission, System.Drawing, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b03f5f7f11d50a3a\" version=\"1\" Level=\"AllPrinting\"/>",
     1},
    {u"ReflectionPermission",
     u"<IPermission class=\"System.Security.Permissions.ReflectionPermission, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089\" version=\"1\" Unrestricted=\"true\"/>",
     1},
    {u"RegistryPermission",
     u"<IPermission class=\"System.Security.Permissions.RegistryPermission, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089\" version=\"1\" Unrestricted=\"true\"/>",
     0},
    {u"SecurityPermission",
     u"<IPermission class=\"System.Security.Permissions.SecurityPermission, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089\" version=\"1\" Flags=\"Assertion, Execution, ControlThread, ControlPrincipal, RemotingConfiguration\"/>",
     1},
    {u"SmtpPermission",
     u"<IPermission class=\"System.Net.Mail.SmtpPermission, System, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089\" version=\"1\" Access=\"Connect\"/>",
     1},
    {u"SocketPermission",
     u"<IPermission class=\"System.Net.SocketPermission, System, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089\" version=\"1\" Unrestricted=\"true\"/>",
     0},
    {u"SqlClientPermission",
     u"<IPermission class=\"System.Data.SqlClient.SqlClientPermission, System.Data, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089\" version=\"1\" Unrestricted=\"true\"/>",
     1},
    {u"WebPermission",
     u"<IPermission class=\"System.Net.WebPermission, System, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089\" version=\"1\"><ConnectAccess><URI uri=\"$OriginHost$\"/></ConnectAccess></IPermission>",
     1},
};

// Compares whole keys, not prefixes: "zvtrace" matches "ZVTrace" but not "ZVTraceLevel". The merge
// of stored pairs relies on this to find the pair to overwrite, so a stricter match would append a
// second pair for a key that differs in case alone.
bool SameConfigKey(std::u16string_view a, std::u16string_view b) noexcept { return EqualIgnoringCase(a, b); }

// Scans the table from the top and stops at the first match, so "zvtempdir" is found at the third
// row. Visible is not looked at. ZVWebControlSource has no row, so it gives false here although
// the reading of stored settings skips it.
bool IsSystemConfigKey(std::u16string_view key) noexcept {
  // Each Key is turned into a view by measuring it up to its zero character, so a row must not
  // have a null key.
  for (const SystemConfigSetting& row : SystemConfigSettings)
    if (SameConfigKey(key, row.Key))
      return true;
  // An empty key also ends here, since no row has one.
  return false;
}
