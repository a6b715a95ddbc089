/*
 * Gathers the generator's members and project settings into one heap object for a deployment, and
 * frees it again. BuildDeployParameters copies field by field, turns several flags into a strict 0
 * or 1, and works out the registry file, signing data and permission text. On the way it also
 * rewrites Settings.ResourceTargetPaths, so it is not a pure read of the settings. The result is
 * null when the object cannot be allocated.
 */
#include "WebFormDeployParameters.h"

#include <new>

#include "HostText.h"
#include "ZVIWebformGeneratorImpl.h"
#include "host/genshared.h"
#include "host/hostsys.h"

std::u16string ResourceTargetPath(std::u16string_view path) {
  // The cut comes before the backslash test, so a backslash that becomes last through the cut is
  // dropped too. "C:\img\" gives "C:\img"; an empty path stays empty.
  std::u16string target(path.substr(0, 259));
  if (!target.empty() && target.back() == u'\\')
    target.pop_back();
  return target;
}

WebFormDeployParameters* ZVIWebformGeneratorImpl::BuildDeployParameters() {
  auto* p = new (std::nothrow) WebFormDeployParameters();
  if (!p)
    return nullptr;
  const WebFormProjectSettings& s = Settings;
  p->LibraryList = TextOf(TargetLibraryList);
  p->BuildFolder = TextOf(BuildFolder);
  p->VirtualDirectoryName = TextOf(s.VirtualDirectoryName);
  // Only a stored 1 counts as on; 2 or -1 becomes 0.
  p->IsFullBuild = s.IsFullBuild == 1 ? 1 : 0;
  p->BuildSetupFile = s.BuildSetupFile == 1 ? 1 : 0;
  p->ServerName = TextOf(s.ServerName);
  p->SetupFileName = TextOf(s.SetupFileName);
  p->DeployLogName = u"DeployLog.txt";
  p->ResourceFiles = s.ResourceFiles;
  // s refers to this same Settings object, so the list rebuilt here is the one copied below.
  // Without the clear, a second run would append the paths again.
  Settings.ResourceTargetPaths.clear();
  for (const CZV_String& resource : s.ResourceFiles)
    Settings.ResourceTargetPaths.push_back(HostText(ResourceTargetPath(TextOf(resource)).c_str()));
  p->ResourceTargetPaths = s.ResourceTargetPaths;
  p->ResourceAddSubfolders = s.ResourceAddSubfolders;
  // Keeps one flag per resource: three files with one stored flag get two zeros added, and surplus
  // flags are cut off.
  p->ResourceAddSubfolders.resize(s.ResourceFiles.size(), 0);
  p->AssemblyFiles = s.AssemblyFiles;
  p->ZVLibraryFiles = s.ZVLibraryFiles;
  p->JavaScriptFiles = s.JavaScriptFiles;
  p->Win32DllFiles = s.Win32DllFiles;
  p->InitialCurrentDirectory = TextOf(s.InitialCurrentDirectory);
  p->CommandLineParameters = TextOf(s.CommandLineParameters);
  p->YieldTimeout = s.YieldTimeout;
  p->RenderFileManagerIcon = s.RenderFileManagerIcon;
  p->RenderMailManagerIcon = s.RenderMailManagerIcon;
  p->WebWindowStyle = s.WebWindowStyle;
  p->TargetBaseName = TextOf(TargetBaseName);
  p->DashesInIdentifiers = ZVGetProfileInt(ZVGetSession(), u"zv", u"DashesInIdentifiers", 0) == 1 ? 1 : 0;
  p->CancelEvent = CancelEvent;
  p->DebugBuild = s.DebugBuild;
  p->EnableDebugSymbol = s.EnableDebugSymbol;
  p->ConfigSettings = s.ConfigSettings;
  p->ProductName = TextOf(s.ProductName);
  p->CompanyName = TextOf(s.CompanyName);
  p->Description = TextOf(s.Description);
  p->Copyright = TextOf(s.Copyright);
  p->ProductVersionString = TextOf(s.ProductVersionString);
  p->FileVersionString = TextOf(s.FileVersionString);
  for (int i = 0; i < 4; ++i) {
    p->AssemblyVersion[i] = s.AssemblyVersion[i];
    p->ProductVersion[i] = s.ProductVersion[i];
    p->FileVersion[i] = s.FileVersion[i];
  }
  ZVIString* registry = nullptr;
  if (ZVGenFindRegistryFile(TargetFolder, TextOf(s.RegistryFilename), &registry))
    p->RegistryFilePath.Attach(registry);
  else
    p->RegistryFilePath = u"";
  // Without signing, the key file, the container name and the delay flag are blanked even if the
  // settings still hold them.
  const bool signing = s.SignAssembly != 0;
  p->SignAssembly = signing ? 1 : 0;
  p->StrongnameKeyfile = signing ? TextOf(s.StrongnameKeyfile) : u"";
  p->DelaySignOnly = signing && s.DelaySignOnly != 0 ? 1 : 0;
  p->KeyContainerName = signing ? TextOf(s.KeyContainerName) : u"";
  std::u16string permissions;
  if (s.SecurityType == 1)
    for (const CustomPermission& permission : s.CustomSecurity)
      permissions += std::u16string(TextOf(permission.PermissionXml)) + u"\n";
  p->PermissionSet = permissions.c_str();
  return p;
}

void ZVIWebformGeneratorImpl::DestroyDeployParameters(WebFormDeployParameters* parameters) { delete parameters; }
