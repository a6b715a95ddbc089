/* Texts of the desktoptarget string table: each id with its text, in one place for the resource
   script and the code (which reads the text as u"" WINFRM_TEXT_...). Only preprocessor lines, so
   the resource compiler reads this file too. */
#pragma once

/* The numbers below are not sorted: 1238 follows 1240, and 86 follows 62. Search the whole list
   before giving out a new one, because two strings of one string table cannot share an id. */
#define WINFRM_ICON_ID 118

#define WINFRM_IDS_STATUS_HEADING 2
/* The texts must stay plain literals without a prefix. The code joins them to an empty u""
   literal, so "Error" becomes u"Error"; a text written as L"..." would not join with it, and the
   resource compiler needs the plain form too. */
#define WINFRM_TEXT_STATUS_HEADING ".NET Windows Forms Application Generator Status"
#define WINFRM_IDS_AS_INVOKER 1239
#define WINFRM_TEXT_AS_INVOKER "As Invoker"
#define WINFRM_IDS_REQUIRE_ADMINISTRATOR 1240
#define WINFRM_TEXT_REQUIRE_ADMINISTRATOR "Require Administrator"
#define WINFRM_IDS_HIGHEST_AVAILABLE 1238
#define WINFRM_TEXT_HIGHEST_AVAILABLE "Highest Available"
#define WINFRM_IDS_LEVEL_HIGHEST_AVAILABLE 1241
/* This and the next two level texts are the exact words a Windows manifest uses for the requested
   execution level. They are not wording for the user and must not be translated or respelled,
   unlike the three captions above. */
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

/* Messages of the build and its settings check. */
#define WINFRM_IDS_GENERATING 36
#define WINFRM_TEXT_GENERATING "Generating .NET assembly file ..."
#define WINFRM_IDS_RESOURCE_MISSING 43
/* Ends in a colon and a space, so that a path can be put directly behind it. The other texts
   ending this way, such as those for the output path, are built alike; dropping the space would
   run text and path together. */
#define WINFRM_TEXT_RESOURCE_MISSING "Error: Resource file does not exist : "
#define WINFRM_IDS_GENERATING_ZVD 46
#define WINFRM_TEXT_GENERATING_ZVD "Generating ZVD files..."
#define WINFRM_IDS_COPYING_ZVD 47
#define WINFRM_TEXT_COPYING_ZVD "Copying ZVD files to output path: "
#define WINFRM_IDS_COPYING_DLLS 48
#define WINFRM_TEXT_COPYING_DLLS "Copying Win32 Dll files..."
#define WINFRM_IDS_DLL_LOCKED 49
/* Holds two %s places, first the file copied and then its target. A changed wording must keep
   their number and order, since the arguments are matched by position. */
#define WINFRM_TEXT_DLL_LOCKED "Warning. Cannot copy Win32 DLL file \"%s\" to \"%s\". Check whether target file is currently in use or marked as read-only."
#define WINFRM_IDS_DLL_COPY_FAILED 50
#define WINFRM_TEXT_DLL_COPY_FAILED "Warning. Unknown error when copying file \"%s\" to \"%s\". "
#define WINFRM_IDS_COPYING_RESOURCES 51
#define WINFRM_TEXT_COPYING_RESOURCES "Copying resource files..."
#define WINFRM_IDS_RESOURCE_LOCKED 52
#define WINFRM_TEXT_RESOURCE_LOCKED "Warning. Cannot copy resource file \"%s\" to \"%s\".  Check whether target file is currently in use or marked as read-only."
#define WINFRM_IDS_RESOURCE_COPY_FAILED 53
#define WINFRM_TEXT_RESOURCE_COPY_FAILED "Warning. Unknown error when copying file \"%s\" to \"%s\"."
#define WINFRM_IDS_COPYING_ASSEMBLIES 54
#define WINFRM_TEXT_COPYING_ASSEMBLIES "Copying referenced .NET assembly files..."
#define WINFRM_IDS_ASSEMBLY_LOCKED 55
#define WINFRM_TEXT_ASSEMBLY_LOCKED "Warning. Cannot copy referenced .NET assembly file %s\" to %s\". Check whether target file is currently in use or marked as read-only."
#define WINFRM_IDS_ASSEMBLY_COPY_FAILED 56
#define WINFRM_TEXT_ASSEMBLY_COPY_FAILED "Warning. Unknown error when copying file \"%s\" to \"%s\"."
#define WINFRM_IDS_DEPLOYING_TO 57
#define WINFRM_TEXT_DEPLOYING_TO "Project is being deployed to output path: "
#define WINFRM_IDS_CHECKING 58
#define WINFRM_TEXT_CHECKING "Checking project settings..."
#define WINFRM_IDS_NO_PRODUCT_NAME 59
#define WINFRM_TEXT_NO_PRODUCT_NAME "Product name cannot be missing from the Version tab."
#define WINFRM_IDS_CANNOT_CREATE_OUTPUT 60
#define WINFRM_TEXT_CANNOT_CREATE_OUTPUT "Cannot create output path : "
#define WINFRM_IDS_EXE_EXTENSION 61
#define WINFRM_TEXT_EXE_EXTENSION "Application executable file name must have the extension \".exe\""
#define WINFRM_IDS_CANNOT_WRITE 62
/* Ends with an opened quotation mark, so whatever is put behind it has to bring the path and the
   closing mark. */
#define WINFRM_TEXT_CANNOT_WRITE "Cannot write to file: \""
#define WINFRM_IDS_READ_ONLY_OR_IN_USE 86
#define WINFRM_TEXT_READ_ONLY_OR_IN_USE "Check whether the file is read-only or in use."
#define WINFRM_IDS_INVALID_FILE_NAME 87
#define WINFRM_TEXT_INVALID_FILE_NAME "File name is invalid. It cannot contain the following characters: \\ / : * ? \" < > |"
#define WINFRM_IDS_DLL_MISSING 112
#define WINFRM_TEXT_DLL_MISSING "Error: Win32 dynamic library file does not exist: "
#define WINFRM_IDS_EMPTY_OUTPUT 142
#define WINFRM_TEXT_EMPTY_OUTPUT "Output path cannot be empty."
#define WINFRM_IDS_NO_COMPILER 143
#define WINFRM_TEXT_NO_COMPILER "Cannot find C# compiler executable \"csc.exe\". Check if the .NET Framework is installed."
#define WINFRM_IDS_ASSEMBLY_MISSING 144
#define WINFRM_TEXT_ASSEMBLY_MISSING "Error: Assembly file does not exist : "
#define WINFRM_IDS_NO_MANIFEST_TOOL 147
#define WINFRM_TEXT_NO_MANIFEST_TOOL "Cannot find manifest tool executable \"mt.exe\". Check if the .NET SDK is installed."
#define WINFRM_IDS_TRY_FULL_BUILD 148
#define WINFRM_TEXT_TRY_FULL_BUILD "Error: Some files generated before may be damaged or missing, try a full build."
#define WINFRM_IDS_DEBUG_SYMBOL_CHANGED 149
#define WINFRM_TEXT_DEBUG_SYMBOL_CHANGED "DEBUG symbol setting has been changed, a full build is recommended.\nClick \"Yes\" to do full build, \"No\" to do incremental build."
/* The wording names the buttons Yes and No, so the text fits only a question box that has these
   two, with Yes standing for the full build. */
#define WINFRM_IDS_COPY_FOLDER_FAILED 1225
#define WINFRM_TEXT_COPY_FOLDER_FAILED "Error copying directory \"%s\". "
#define WINFRM_IDS_WARNING_CAPTION 1226
#define WINFRM_TEXT_WARNING_CAPTION "Warning"
#define WINFRM_IDS_COPY_ASSEMBLY_FAILED 1228
/* The %s takes the path of the log file, not that of the assembly. The createole.bat text below
   works the same way. */
#define WINFRM_TEXT_COPY_ASSEMBLY_FAILED "Error when copying generated .NET assembly file to output path. Check log file \"%s\" for more details."
#define WINFRM_IDS_CREATEOLE_FAILED 1229
#define WINFRM_TEXT_CREATEOLE_FAILED "Error when calling \"createole.bat\". Check log file \"%s\" for more details."
#define WINFRM_IDS_SCRIPT_NOT_CREATED 1233
#define WINFRM_TEXT_SCRIPT_NOT_CREATED "File creation failed. Check whether you have write permission to the deployment directory."
#define WINFRM_IDS_MANIFEST_FAILED 1247
#define WINFRM_TEXT_MANIFEST_FAILED "Embedding Manifest Failed."
#define WINFRM_IDS_MANIFEST_SDK_FAILED 1248
#define WINFRM_TEXT_MANIFEST_SDK_FAILED "Embedding manifest failed. Check if the .NET SDK is installed correctly."
#define WINFRM_IDS_NO_ZVNET_HOME 1249
#define WINFRM_TEXT_NO_ZVNET_HOME "The ZVNET_HOME system environment variable is not set. Please set it to the location of your Zolvar 11.5\\DotNET directory."
#define WINFRM_IDS_SIGN_CHANGED 1300
#define WINFRM_TEXT_SIGN_CHANGED "A setting on the project Sign tab has been changed, forcing a full rebuild."
#define WINFRM_IDS_UNSAFE_NAME 1401
/* The quotation marks around %s belong to the text, so the name is passed in without its own. */
#define WINFRM_TEXT_UNSAFE_NAME "The name \"%s\" cannot be used: names of files and folders may not hold quotation marks or control characters."
#define WINFRM_IDS_EXE_NOT_BARE 1402
#define WINFRM_TEXT_EXE_NOT_BARE "The executable file name \"%s\" must be a file name without a folder."
#define WINFRM_IDS_RESOURCE_OUTSIDE 1403
/* The %s is the resource file alone; the target folder it is measured against is not shown to the
   user. */
#define WINFRM_TEXT_RESOURCE_OUTSIDE "The resource file \"%s\" does not lie inside the target folder."

/* Running the deployed program. */
#define WINFRM_IDS_START_RUNNING 81
/* The path of the program goes behind the trailing space. */
#define WINFRM_TEXT_START_RUNNING "Start running deployed executable: "
#define WINFRM_IDS_ERROR_CAPTION 89
/* Publishing uses this as the title of its message boxes, in ShowPublishMessage. */
#define WINFRM_TEXT_ERROR_CAPTION "Error"
#define WINFRM_IDS_NOT_DEPLOYED 1230
#define WINFRM_TEXT_NOT_DEPLOYED "Cannot find the executable file generated by project \"%s\".\n\nMake sure the project has been deployed successfully. "
#define WINFRM_IDS_NOT_DEPLOYED_RUN 1231
#define WINFRM_IDS_NOT_DEPLOYED_PUBLISH 1232
/* PublishProject fills %s with the project's name and shows the text when the executable does not
   exist yet. The two \n put an empty line between the finding and the advice. */
#define WINFRM_TEXT_NOT_DEPLOYED_PUBLISH "Cannot find the executable file generated by project \"%s\".\n\nMake sure the project has been deployed successfully."

/* The redeploy prompt. */
#define WINFRM_IDD_REDEPLOY 146
#define WINFRM_IDC_DONT_ASK 1251
#define WINFRM_IDC_CHANGES 1254

/* The publishing dialog. */
#define WINFRM_IDD_PUBLISHING 130
/* The control that receives the publish location as text when the dialog opens. */
#define WINFRM_IDC_PUBLISH_LOCATION 1184
/* The dialog procedure compares this with the low word of WM_COMMAND, so the button in the
   template must carry the same number or a stop request is never seen. */
#define WINFRM_IDC_STOP_PUBLISH 1180
