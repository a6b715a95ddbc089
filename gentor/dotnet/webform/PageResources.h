// Resource numbers of the property pages (read by the resource compiler too: defines only).
#pragma once

// Dialog numbers and control numbers are counted apart, and a control's number need only be unique
// within its own dialog. That is why 1035, 1036 and 1038 return on several pages below.
#define WebFormGeneralDialog 104
#define WebFormRunDialog 129

// General page
#define GeneralNameBox 1000
#define GeneralInitialDirBox 1002
#define GeneralParametersBox 1004
// On the Run page 1036 and 1035 are the arguments and the application, so a number says nothing
// without its dialog.
#define GeneralUrlPreviewBox 1036
#define GeneralDestinationBox 1035
#define GeneralWindowStyleList 1050
#define GeneralIisDefaultRadio 1054
#define GeneralThisDirRadio 1055
// Debug and Release are not neighbours: GeneralDebugSymbolCheck has 1065, between them. A call
// that takes a range of radio buttons, such as CheckRadioButton, would include it.
#define GeneralDebugRadio 1064
#define GeneralDebugSymbolCheck 1065
#define GeneralReleaseRadio 1066
#define GeneralIncrementalRadio 1069
#define GeneralFullRadio 1070
#define GeneralAdvancedButton 1021

// Run page
#define RunApplicationBox 1035
#define RunArgumentsBox 1036
#define RunChooseButton 1038

// The Deploy page's server address box, read by the Run page.
#define DeployServerBox 1004

#define WebFormVersionDialog 134

// Version page
#define VersionProductNameBox 1077
#define VersionCompanyNameBox 1078
#define VersionDescriptionBox 1079
#define VersionCopyrightBox 1080
#define VersionProductStringBox 1035
#define VersionFileStringBox 1036
// The four parts of a version are not numbered in a row: the product's go 1038, 1084, 1085, 1086.
// Code has to list them and cannot count up from the major part.
#define VersionProductMajor 1038
#define VersionProductMinor 1084
#define VersionProductBuild 1085
#define VersionProductRevision 1086
#define VersionFileMajor 1039
#define VersionFileMinor 1087
#define VersionFileBuild 1088
#define VersionFileRevision 1089
#define VersionAssemblyMajor 1037
#define VersionAssemblyMinor 1081
#define VersionAssemblyBuild 1082
#define VersionAssemblyRevision 1083
// VersionRefusalMessage answers with 215, 217 or 218 as plain numbers, so a change here has to be
// made there too. 216 in between is the caption.
#define VersionProductMessage 215
#define VersionErrorCaption 216
#define VersionFileMessage 217
#define VersionAssemblyMessage 218

#define WebFormPostBuildDialog 1169

// Post-build page
#define PostBuildList 1170
// These buttons answer to the rules of PostBuildButtonState, which gives delete and edit one
// common state and each move button its own.
#define PostBuildAddButton 1171
#define PostBuildDeleteButton 1172
#define PostBuildUpButton 1173
#define PostBuildDownButton 1174
#define PostBuildEditButton 1175
#define PostBuildTypeList 1176

#define WebFormSignDialog 1195

// Sign page
#define SignAssemblyCheck 1190
#define SignKeyFileBox 1191
#define SignChooseButton 1192
#define SignNewKeyButton 1193
#define SignDelayCheck 1194

#define WebFormJavaScriptDialog 119

// JavaScript Files page
#define JavaScriptList 1057
#define JavaScriptAddButton 1058
#define JavaScriptDeleteButton 1059
#define JavaScriptChooserTitle 185
#define JavaScriptChooserFilter 186

// Icons of the list pages
#define ListFolderIcon 117
#define ListFileIcon 118
#include "../common/pages/ListResources.h"

#define WebFormDeployDialog 105

// Deploy page
#define DeploySetupRadio 1001
#define DeployIisRadio 1002
#define DeploySetupBox 1003
#define DeployBrowseButton 1005
#define DeployIncrementalRadio 1006
#define DeployFullRadio 1007
#define DeploySetupTitle 115
#define DeploySetupFilter 197
#define DeploySetupExtension 198

#define WebFormResourceDialog 107

// Resource Files page
#define ResourceList 1008
#define ResourceAddFilesButton 1009
#define ResourceDeleteButton 1010
// 1037, 1038 and 1039 are also the major parts on the Version page; that works because the two
// dialogs are separate windows.
#define ResourceAddFolderButton 1038
#define ResourceRegistryBox 1037
#define ResourceRegistryButton 1039
#define ResourceSearchButton 1061
#define ResourceFilesTitle 114
#define ResourceFilesFilter 121
#define ResourceNameColumn 127
#define ResourceSubfoldersColumn 189
#define ResourceZvrTitle 193
#define ResourceZvrFilter 194
#define ResourceZvrCaption 195
#define ResourceZvrMessage 196
#define ResourceRegistryTitle 223

#define WebFormLibraryDialog 108

// Library Files page
#define LibraryList 1014
#define LibraryDllList 1060
#define LibraryAddButton 1015
#define LibraryDeleteButton 1016
#define LibrarySelectAllButton 1062
#define LibraryUnselectAllButton 1063
#define LibraryDllTitle 190
#define LibraryDllFilter 191

#define WebFormConfigurationDialog 130
#define ConfigValueDialog 131

// Configuration page and its value dialog
#define ConfigSettingsList 1067
#define ConfigEditButton 1038
#define ConfigAddButton 1084
#define ConfigDeleteButton 1085
#define ConfigSystemRadio 1086
#define ConfigUserRadio 1087
#define ConfigDescriptionLabel 1088
// This box and ConfigKeyBox share 1035, so the two must never stand on the same dialog: a lookup
// by number would find just one of them.
#define ConfigDescriptionBox 1035
#define ConfigKeyBox 1035
#define ConfigValueBox 1036
#define ConfigValueList 1068
#define ConfigKeyColumn 199
#define ConfigValueColumn 200
#define ConfigErrorCaption 204
#define ConfigDuplicateKeyMessage 205
#define ConfigAddCaption 206
#define ConfigEmptyKeyMessage 208

#define WebFormSecurityDialog 1212
#define CustomPermissionDialog 1215

// Security page and its permission dialog
#define SecurityDetailButton 1207
#define SecurityResetButton 1208
#define SecurityFullTrustRadio 1209
#define SecurityCustomRadio 1210
// The numbers of this group run through controls, the page's dialog (1212) and the permission
// dialog (1215) alike; take a new one only after checking the whole run.
#define SecurityList 1211
#define SecurityPermissionBox 1216
#define SecurityPermissionColumn 1213
#define SecuritySettingColumn 1214
#define SecurityDialogCaption 1217
// 1219 to 1225 behind this title are the answers of PermissionRefusalMessage and are taken, though
// they have no name here.
#define SecurityRefusalTitle 1218

// Sign page dialogs and texts
#define KeyPasswordDialog 1196
#define NewKeyDialog 1197
#define KeyPasswordPrompt 1205
#define KeyPasswordBox 1206
#define NewKeyNameBox 1204
// 1199 to 1201 are likewise taken: CertificateOutcomeMessage answers with them as plain numbers.
#define SignCertificateCaption 1198
#define SignChooserTitle 1202
#define SignPasswordPrompt 1203
#define SignNewKeyCaption 1226
#define SignNewKeyMessage 1227
