// Resource numbers of the status report, the settings check and the redeploy question (defines only: the resource
// compiler reads this too).
#pragma once

#define StatusTitleId 104
#define StatusAppNameId 105
#define StatusServerId 106
#define StatusBuildSetupId 108
#define StatusSetupFileId 109
#define StatusAssembliesId 110
#define StatusResourcesId 111
#define StatusYesId 112
#define StatusNoId 113
#define StatusLibrariesId 126
#define StatusStartFolderId 131
#define StatusArgumentsId 132
#define StatusUrlId 151
#define StatusFileManagerId 172
#define StatusMailManagerId 173
#define StatusJavaScriptId 187
#define StatusWin32DllsId 192

#define ValidateAppNameId 117
#define ValidateServerId 119
#define ValidateStartFolderId 142
#define ValidateResourceId 165
#define ValidateJavaScriptId 188
#define ValidateWin32DllId 201
#define ValidateAssemblyId 213
#define ValidateRegistryId 224

#define RedeployDialogId 276
#define RedeployQuestionId 1180
#define RedeployDoNotAskId 1181
#define RedeployChangesId 1182
