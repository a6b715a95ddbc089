/* Texts of the property pages and of publishing in the desktoptarget string table: each id with
   its text. Only preprocessor lines, so the resource compiler reads this file too. */
#pragma once

/* General, Version, Publish and Install / Update pages. */
#define WINFRM_IDS_UPDATE_MIN_VERSION_NUMBER 88
/* This wording admits zero, as do the other texts that ask for a non-negative integer. The
   interval and port texts ask for a positive number, which rules 0 out. */
#define WINFRM_TEXT_UPDATE_MIN_VERSION_NUMBER "Mandatory update version number must be a non-negative integer."
#define WINFRM_IDS_UPDATE_INTERVAL_NUMBER 90
#define WINFRM_TEXT_UPDATE_INTERVAL_NUMBER "Update interval must be a positive integer number."
#define WINFRM_IDS_PUBLISH_VERSION_NUMBER 98
#define WINFRM_TEXT_PUBLISH_VERSION_NUMBER "Publish version number must be a non-negative integer."
#define WINFRM_IDS_FTP_PORT_NUMBER 99
#define WINFRM_TEXT_FTP_PORT_NUMBER "FTP server port must be a positive number."
#define WINFRM_IDS_PRODUCT_VERSION_NUMBER 104
#define WINFRM_TEXT_PRODUCT_VERSION_NUMBER "Product version number must be a non-negative integer."
#define WINFRM_IDS_FILE_VERSION_NUMBER 107
#define WINFRM_TEXT_FILE_VERSION_NUMBER "File version number must be a non-negative integer."
/* Ids need not rise without gaps, but they must be unique within the string table, so a new text
   takes an unused number. */
#define WINFRM_IDS_ASSEMBLY_VERSION_NUMBER 145
#define WINFRM_TEXT_ASSEMBLY_VERSION_NUMBER "Assembly version number must be a non-negative integer."
/* The Publish page's own texts (not in the string table). */
#define WINFRM_TEXT_VERSION_NOT_INCREASED "Publish version can't be decreased."

/* Resource Files page. */
#define WINFRM_IDS_RESOURCE_NAME_COLUMN 23
#define WINFRM_TEXT_RESOURCE_NAME_COLUMN "Resource File / Directory Name"
#define WINFRM_IDS_SUBFOLDERS_COLUMN 108
#define WINFRM_TEXT_SUBFOLDERS_COLUMN "Add subfolders"
#define WINFRM_IDS_PUBLISH_TYPE_COLUMN 109
#define WINFRM_TEXT_PUBLISH_TYPE_COLUMN "Publish Type"
#define WINFRM_IDS_RESOURCE_FILES_TITLE 25
#define WINFRM_TEXT_RESOURCE_FILES_TITLE "Select Resource Files"
/* Bars separate pairs of a label and its patterns, and semicolons separate the patterns within a
   pair; the patterns in parentheses are only for show. The Win32 file dialog expects NULs instead.
   When each bar is turned into a NUL, the closing bar and the string's own terminator form the
   double NUL that ends the list, so the last bar must stay. */
#define WINFRM_IDS_RESOURCE_FILES_FILTER 26
#define WINFRM_TEXT_RESOURCE_FILES_FILTER "Image Files (*.bmp;*.jpg;*.jpeg;*.gif;*.ico;*.png)|*.bmp;*.jpg;*.jpeg;*.gif;*.ico;*.png|Hallistra Report Files (*.hsr)|*.hsr|Text Files (*.txt;*.ini)|*.txt;*.ini|All Files (*.*)|*.*|"
#define WINFRM_IDS_SELECT_BUTTON 176
#define WINFRM_TEXT_SELECT_BUTTON "Select"
#define WINFRM_IDS_ZVR_TITLE 1216
#define WINFRM_TEXT_ZVR_TITLE "Select ZVR Files"
/* The same bar-separated form with a single pair, so the user is offered no "All Files" choice. */
#define WINFRM_IDS_ZVR_FILTER 1217
#define WINFRM_TEXT_ZVR_FILTER "ZVR Files(*.zvr)|*.zvr|"
#define WINFRM_IDS_ZVR_EXTENSION_CAPTION 1218
#define WINFRM_TEXT_ZVR_EXTENSION_CAPTION "Error"
#define WINFRM_IDS_ZVR_EXTENSION 1219
#define WINFRM_TEXT_ZVR_EXTENSION "ZVR filename extension must be \"zvr\"."
#define WINFRM_IDS_ZVR_OUTSIDE_CAPTION 1220
#define WINFRM_TEXT_ZVR_OUTSIDE_CAPTION "Warning"
/* A warning, not an error: the text speaks only of some files being left out. The %s takes the
   name of the file that lists them. */
#define WINFRM_IDS_ZVR_OUTSIDE 1221
#define WINFRM_TEXT_ZVR_OUTSIDE "Only those files that exist in the directory or subdirectory of this target can be added. Some files specified in file \"%s\" were not added."
#define WINFRM_IDS_RESOURCE_FOLDER_TITLE 1223
#define WINFRM_TEXT_RESOURCE_FOLDER_TITLE "Select Resource File Directory"
#define WINFRM_IDS_RESOURCE_FOLDER_PROMPT 1224
#define WINFRM_TEXT_RESOURCE_FOLDER_PROMPT "All files in the directory you select will be used as resource files for this Windows Forms application."
/* Here the %s takes the target's directory, not a file name as in the ZVR warning. */
#define WINFRM_IDS_RESOURCE_FILES_OUTSIDE 1227
#define WINFRM_TEXT_RESOURCE_FILES_OUTSIDE "You can only select files within this target's directory(\"%s\") or its subdirectories."

/* Security page: the crypto wrapper's verdicts on a permission's XML, in the order of its answers
   11 to 16, then any other answer. */
#define WINFRM_IDS_PERMISSION_COLUMN 110
#define WINFRM_TEXT_PERMISSION_COLUMN "Permission"
#define WINFRM_IDS_SETTING_COLUMN 111
#define WINFRM_TEXT_SETTING_COLUMN "Setting"
#define WINFRM_IDS_CUSTOM_PERMISSION 1289
#define WINFRM_TEXT_CUSTOM_PERMISSION "Custom %s"
/* Formatted with DnsPermission this reads "Invalid DnsPermission Setting", so the argument should
   be the bare name. */
#define WINFRM_IDS_INVALID_PERMISSION 1290
#define WINFRM_TEXT_INVALID_PERMISSION "Invalid %s Setting"
/* The ids keep step with the wrapper's answers: 1280 plus the answer, so 11 gives 1291 and 16
   gives 1296. A text inserted among them would break that match. 1297 takes any other answer. */
#define WINFRM_IDS_PERMISSION_SYNTAX 1291
#define WINFRM_TEXT_PERMISSION_SYNTAX "Invalid XML syntax."
/* The %s repeats the refused value. By this wording even "false" is refused. */
#define WINFRM_IDS_PERMISSION_UNRESTRICTED 1292
#define WINFRM_TEXT_PERMISSION_UNRESTRICTED "Invalid \"Unrestricted\" value : \"%s\". It can only be set to \"true\"."
#define WINFRM_IDS_PERMISSION_VALUE 1293
#define WINFRM_TEXT_PERMISSION_VALUE "Invalid XML value : %s"
#define WINFRM_IDS_PERMISSION_ATTRIBUTE 1294
#define WINFRM_TEXT_PERMISSION_ATTRIBUTE "Invalid XML attribute : %s"
/* The syntax, element and version texts have no %s, while the other four take one string. A
   printf-style call ignores a surplus argument, so all seven can be formatted alike. */
#define WINFRM_IDS_PERMISSION_ELEMENT 1295
#define WINFRM_TEXT_PERMISSION_ELEMENT "Invalid XML element. It should be \"IPermission\"."
#define WINFRM_IDS_PERMISSION_VERSION 1296
#define WINFRM_TEXT_PERMISSION_VERSION "Invalid \"version\" value. It can only be set to \"1\"."
#define WINFRM_IDS_PERMISSION_UNKNOWN 1297
#define WINFRM_TEXT_PERMISSION_UNKNOWN "Unknown error : %s"

/* Sign page. */
#define WINFRM_IDS_ISSUED_BY 1262
/* The five certificate details, from the issuer to the purpose, hold the consecutive ids 1262 to
   1266. */
#define WINFRM_TEXT_ISSUED_BY "Issued By"
#define WINFRM_IDS_ISSUED_TO 1263
#define WINFRM_TEXT_ISSUED_TO "Issued To"
#define WINFRM_IDS_VALID_FROM 1264
#define WINFRM_TEXT_VALID_FROM "Valid From"
#define WINFRM_IDS_EXPIRATION 1265
#define WINFRM_TEXT_EXPIRATION "Expiration Date"
#define WINFRM_IDS_PURPOSE 1266
#define WINFRM_TEXT_PURPOSE "Intended Purpose"
#define WINFRM_IDS_SELECT_CERTIFICATE_CAPTION 1271
#define WINFRM_TEXT_SELECT_CERTIFICATE_CAPTION "Select a certificate"
/* Three verdicts are kept apart here: a file that is no valid certificate, a wrong password, and a
   certificate not meant for code signing. Only the last text asks for another file. */
#define WINFRM_IDS_CERTIFICATE_INVALID 1272
#define WINFRM_TEXT_CERTIFICATE_INVALID "The certificate file is invalid."
#define WINFRM_IDS_PASSWORD_INVALID 1273
#define WINFRM_TEXT_PASSWORD_INVALID "The password is invalid"
#define WINFRM_IDS_NOT_FOR_SIGNING 1277
#define WINFRM_TEXT_NOT_FOR_SIGNING "The certificate file is not valid for code signing. Please choose another file."
#define WINFRM_IDS_SELECT_CERTIFICATE_TITLE 1259
#define WINFRM_TEXT_SELECT_CERTIFICATE_TITLE "Select a Certificate"
#define WINFRM_IDS_SELECT_CERTIFICATE_PROMPT 1260
#define WINFRM_TEXT_SELECT_CERTIFICATE_PROMPT "Select a certificate to sign your ClickOnce manifests"
#define WINFRM_IDS_CERTIFICATE_FILE_TITLE 97
#define WINFRM_TEXT_CERTIFICATE_FILE_TITLE "Select Certificate File"
#define WINFRM_IDS_CERTIFICATE_PASSWORD_PROMPT 1267
#define WINFRM_TEXT_CERTIFICATE_PASSWORD_PROMPT "Enter password to open file %s"
/* The words equal those of the certificate prompt, but the separate id lets either text change
   without the other. */
#define WINFRM_IDS_KEY_PASSWORD_PROMPT 1288
#define WINFRM_TEXT_KEY_PASSWORD_PROMPT "Enter password to open file %s"
#define WINFRM_IDS_NEW_KEY_CAPTION 1298
#define WINFRM_TEXT_NEW_KEY_CAPTION "Creation of strong name key failed"
#define WINFRM_IDS_NEW_KEY_FAILED 1299
#define WINFRM_TEXT_NEW_KEY_FAILED "Cannot create a strong name key file. Check if the .NET SDK is installed correctly."

/* Publishing. */
#define WINFRM_IDS_CHECKING_PUBLISH 63
/* Ids 63 to 78 belong to the check of the settings before publishing; 82 to 85 report on the
   publishing itself. */
#define WINFRM_TEXT_CHECKING_PUBLISH "Checking publish setting..."
#define WINFRM_IDS_PUBLISH_PATH_EMPTY 64
#define WINFRM_TEXT_PUBLISH_PATH_EMPTY "Publish file path cannot be empty"
/* The backslashes are doubled for C, so the user reads \\server\sharepath. One text covers both a
   malformed path and a lack of rights to create files there. */
#define WINFRM_IDS_PUBLISH_PATH_INVALID 65
#define WINFRM_TEXT_PUBLISH_PATH_INVALID "Publish file path \"%s\"  is not a valid local drive directory or UNC path (such as \"\\\\server\\sharepath\" ), or there are no access rights to create files in it."
#define WINFRM_IDS_PUBLISH_URL_INVALID 66
#define WINFRM_TEXT_PUBLISH_URL_INVALID "The publish location \"%s\"   is not a valid HTTP URL. It must start with \"http://\" or \"https://\" and cannot contain empty spaces."
#define WINFRM_IDS_PUBLISH_FTP_INVALID 67
#define WINFRM_TEXT_PUBLISH_FTP_INVALID "The publish location \"%s\" is not a valid FTP URL. It must start with \"ftp://\" and cannot contain empty spaces."
#define WINFRM_IDS_CERTIFICATE_FILE_MISSING 68
#define WINFRM_TEXT_CERTIFICATE_FILE_MISSING "Cannot find certificate file."
/* Both endings are named because a name ending in ".html" does not end in ".htm". */
#define WINFRM_IDS_PUBLISH_PAGE_NAME 69
#define WINFRM_TEXT_PUBLISH_PAGE_NAME "Publish page name must end with \".htm\" or \".html\""
#define WINFRM_IDS_INSTALL_URL_INVALID 70
#define WINFRM_TEXT_INSTALL_URL_INVALID "Install or launch location Web site \"%s\"   is not a valid HTTP URL. It must start with \"http://\"  or \"https://\" and cannot contain empty spaces."
/* Only a UNC path will do here, whereas the publish path may also be on a local drive: a drive
   path would mean a different place on each user's machine. */
#define WINFRM_IDS_INSTALL_SHARE_INVALID 71
#define WINFRM_TEXT_INSTALL_SHARE_INVALID "Install or launch file share path name \"%s\" is invalid. It must be in UNC format, such as \\\\servername\\sharedpath"
#define WINFRM_IDS_UPDATE_URL_INVALID 72
#define WINFRM_TEXT_UPDATE_URL_INVALID "Update location Web site \"%s\"   is not a valid HTTP URL. It must start with \"http://\"  or \"https://\" and cannot contain empty spaces."
#define WINFRM_IDS_UPDATE_SHARE_INVALID 73
#define WINFRM_TEXT_UPDATE_SHARE_INVALID "Update file share path name \"%s\" is invalid. It must be in UNC format, such as \\\\servername\\sharedpath"
#define WINFRM_IDS_ICON_EMPTY 74
#define WINFRM_TEXT_ICON_EMPTY "Notifer icon file name cannot be empty if not using default notifier icon."
/* The text has no %s and ends in a colon and a blank, so the file name has to be appended. The
   blank at the end matters; the background image text below works the same way. */
#define WINFRM_IDS_ICON_MISSING 75
#define WINFRM_TEXT_ICON_MISSING "Cannot find specified notifier icon file: "
#define WINFRM_IDS_BACKGROUND_EMPTY 76
#define WINFRM_TEXT_BACKGROUND_EMPTY "Background image file name cannot be empty if not using default background image."
#define WINFRM_IDS_BACKGROUND_MISSING 77
#define WINFRM_TEXT_BACKGROUND_MISSING "Cannot find specified notifier background image file: "
/* This covers only a publish location equal to the output path. A folder inside it has its own
   text, 1404. */
#define WINFRM_IDS_PUBLISH_IS_OUTPUT 78
#define WINFRM_TEXT_PUBLISH_IS_OUTPUT "Publish location cannot be the same as Output path: "
/* The first %s takes the location and the second the version, and a reworded text must keep that
   order, since printf-style arguments are matched by position. */
#define WINFRM_IDS_PUBLISHING 82
#define WINFRM_TEXT_PUBLISHING "Publishing application to %s.    Publish version is %s"
#define WINFRM_IDS_PUBLISHED 83
#define WINFRM_TEXT_PUBLISHED "Application was published successfully."
/* The blank at the end leaves room for details to be appended. */
#define WINFRM_IDS_PUBLISH_ERROR 84
#define WINFRM_TEXT_PUBLISH_ERROR "Error when publishing application. "
#define WINFRM_IDS_PUBLISH_CANCELLED 85
#define WINFRM_TEXT_PUBLISH_CANCELLED "Publishing process was cancelled."
/* About a certificate looked up in a certificate store; a missing certificate file has its own
   text, 68. */
#define WINFRM_IDS_CERTIFICATE_NOT_IN_STORE 1274
#define WINFRM_TEXT_CERTIFICATE_NOT_IN_STORE "Cannot find certificate in store."
#define WINFRM_IDS_CERTIFICATE_PROTECTED 1275
#define WINFRM_TEXT_CERTIFICATE_PROTECTED "Certificate file is invalid or protected."
#define WINFRM_IDS_NO_WINDOWS_SDK 1301
#define WINFRM_TEXT_NO_WINDOWS_SDK "Windows SDK for .NET Framework 4.0 or higher must be installed."
/* The %s takes the publish folder, not the output path. */
#define WINFRM_TEXT_PUBLISH_INSIDE_OUTPUT "The publish folder \"%s\" lies inside the output path; publishing there would remove the new publication."
#define WINFRM_IDS_PUBLISH_INSIDE_OUTPUT 1404
/* Ends in a colon and a blank, so the offending value can follow. A relative path does not meet
   the wording. */
#define WINFRM_TEXT_NO_ZVNET_HOME_PUBLISH "The ZVNET_HOME environment variable must name the folder of the publisher by a full path: "
#define WINFRM_IDS_NO_ZVNET_HOME_PUBLISH 1405
