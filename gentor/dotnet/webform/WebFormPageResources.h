// Resource numbers of the property pages (read by the resource compiler too: defines only).
#pragma once

#define WebFormGeneralDialog 104
#define WebFormRunDialog 129

// General page
#define GeneralNameBox 1000
#define GeneralInitialDirBox 1002
#define GeneralParametersBox 1004
// 1035 and 1036 return on the Run and Version pages. A control number has to be unique only within
// its dialog, so look it up together with the right dialog window.
#define GeneralUrlPreviewBox 1036
#define GeneralDestinationBox 1035
#define GeneralWindowStyleList 1050
#define GeneralIisDefaultRadio 1054
#define GeneralThisDirRadio 1055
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
#define VersionProductMessage 215
#define VersionErrorCaption 216
#define VersionFileMessage 217
#define VersionAssemblyMessage 218

// The numbers of a page have to match its dialog template: GetDlgItem finds a control by number
// alone and gives null when none matches.
#define WebFormPostBuildDialog 1169

// Post-build page
#define PostBuildList 1170
#define PostBuildAddButton 1171
#define PostBuildDeleteButton 1172
// Up and Down both end in WebFormPostBuildPage::move, with steps -1 and +1.
#define PostBuildUpButton 1173
#define PostBuildDownButton 1174
#define PostBuildEditButton 1175
// The index chosen in this box is the build type itself: 0 Debug, 1 Release.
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
// A string table entry, as is the next one: addFiles loads both with LoadStringW, so they are not
// control numbers.
#define JavaScriptChooserTitle 185
// The text separates its parts with '|', which addFiles turns into NULs.
#define JavaScriptChooserFilter 186
