// The proxy wizard's texts by number: captions, build messages and the status report's pieces.
// Numbers are those of the module's string table; formats use %s (zv::format), and a value the
// caller does not have formats as an empty text.
#pragma once

#include <string_view>

enum ProxyTextId : int {
  TextCaption = 3,
  TextGenericError = 1038,
  TextLibraryLocked = 1040,
  TextCannotOpenLibrary = 1041,
  TextCannotOpenEntry = 1042,
  TextEntryWriteFailed = 1043,
  TextNoDeploymentLibrary = 1045,
  TextOverwriteLibrary = 1046,
  TextLibraryExtension = 1047,
  TextReportTitle = 1048,
  TextReportClear = 1049,
  TextReportConfirm = 1050,
  TextReportLocation = 1051,
  TextReportServices = 1055,
  TextReportService = 1056,
  TextGenerationErrors = 1057,
  TextReportWholeService = 1058,
  TextYes = 1059,
  TextNo = 1060,
  TextInvalidSource = 1061,
  TextModuleList = 1062,
  TextNoFilesUnknown = 1063,
  TextNoFilesFromServerUnknown = 1064,
  TextRebuildWarning = 1065,
  TextFatalCompile = 1067,
  TextReportDotNet = 1071,
  TextReportAssembly = 1072,
  TextLibraryNotCleared = 1073,
  TextNoServiceListCaption = 4012,
  TextNoLocation = 4015,
  TextNoServiceList = 4016,
  TextLibraryDialogTitle = 4017,
  TextLibraryExtensionDefault = 4019,
  TextLibraryFilter = 4020,
  TextExportHeader = 4021,
  TextEntryComment = 4022,
  TextRetrieving = 4023,
  TextImporting = 4024,
  TextNoFiles = 4030,
  TextNoFilesFromServer = 4031,
  TextErrorLine = 4032,
  TextSummaryItem = 4033,
  TextWsdlDialogTitle = 4034,
  TextWsdlExtensionDefault = 4036,
  TextWsdlFilter = 4037,
  TextKeywordRenamed = 4038,
  TextSelectedColumn = 4039,
  TextPortsColumn = 4040,
  TextNoServices = 4042,
  TextFirewallLink = 4043,
};

// The text of the number; empty for a number without text.
std::u16string_view ProxyText(int id);
