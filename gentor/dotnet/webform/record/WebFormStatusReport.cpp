// The project summary the IDE shows on request: UTF-16 text with CR LF line ends, put together
// in a temporary file of the system's temporary folder and handed over as one host string.
#include <windows.h>

#include <string>

#include "HostText.h"
#include "ModuleInstance.h"
#include "RunResources.h"
#include "ZVIWebformGeneratorImpl.h"
#include "host/hostshared.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

// One of the deliverable's texts, as a buffer of 100 characters holds it.
std::u16string resourceText(unsigned id) {
  wchar_t buffer[100] = {};
  LoadStringW(static_cast<HINSTANCE>(ModuleInstance), id, buffer, 100);
  return zv::u16string(buffer);
}

std::u16string yesNo(std::int32_t flag) { return resourceText(flag == 1 ? StatusYesId : StatusNoId); }

// The report's text: each entry a line followed by a blank line.
std::u16string reportText(const WebFormProjectSettings& s) {
  std::u16string text;
  auto paragraph = [&text](const std::u16string& line) { text += line + u"\r\n\r\n"; };
  paragraph(resourceText(StatusTitleId));
  paragraph(resourceText(StatusAppNameId) + TextOf(s.VirtualDirectoryName));
  paragraph(resourceText(StatusBuildSetupId) + yesNo(s.BuildSetupFile));
  if (s.BuildSetupFile == 1) {
    paragraph(resourceText(StatusSetupFileId) + TextOf(s.SetupFileName));
  } else {
    paragraph(resourceText(StatusServerId) + TextOf(s.ServerName));
    paragraph(resourceText(StatusUrlId) + u"http://" + TextOf(s.ServerName) + u"/" + TextOf(s.VirtualDirectoryName));
  }
  paragraph(resourceText(StatusStartFolderId) + TextOf(s.InitialCurrentDirectory));
  paragraph(resourceText(StatusArgumentsId) + TextOf(s.CommandLineParameters));
  paragraph(resourceText(StatusFileManagerId) + yesNo(s.RenderFileManagerIcon));
  paragraph(resourceText(StatusMailManagerId) + yesNo(s.RenderMailManagerIcon));
  const std::pair<unsigned, const std::vector<CZV_String>*> lists[] = {{StatusResourcesId, &s.ResourceFiles},
                                                                       {StatusAssembliesId, &s.AssemblyFiles},
                                                                       {StatusLibrariesId, &s.ZVLibraryFiles},
                                                                       {StatusWin32DllsId, &s.Win32DllFiles},
                                                                       {StatusJavaScriptId, &s.JavaScriptFiles}};
  for (const auto& [heading, files] : lists) {
    text += resourceText(heading) + zv::format(u" %d", static_cast<int>(files->size())) + u"\r\n";
    int number = 0;
    for (const CZV_String& file : *files)
      text += u"      " + zv::format(u"%d.  ", ++number) + TextOf(file) + u"\r\n";
    text += u"\r\n";
  }
  return text;
}

// The text written to a new temporary file and read back whole; false when the file cannot be
// made, written or read. The file is gone afterwards.
bool throughTemporaryFile(const std::u16string& text, std::u16string& readBack) {
  wchar_t folder[MAX_PATH + 1] = {};
  wchar_t path[MAX_PATH + 1] = {};
  DWORD n = GetTempPathW(MAX_PATH + 1, folder);
  if (n == 0 || n > MAX_PATH || !GetTempFileNameW(folder, L"zvw", 0, path))
    return false;
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  bool ok = file != INVALID_HANDLE_VALUE;
  if (ok) {
    DWORD written = 0;
    const auto bytes = static_cast<DWORD>(text.size() * sizeof(char16_t));
    ok = WriteFile(file, text.data(), bytes, &written, nullptr) && written == bytes;
    CloseHandle(file);
  }
  if (ok) {
    file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ok = file != INVALID_HANDLE_VALUE;
  }
  if (ok) {
    LARGE_INTEGER size{};
    ok = GetFileSizeEx(file, &size) && size.QuadPart < 0x40000000;
    readBack.assign(ok ? static_cast<size_t>(size.QuadPart) / 2 : 0, u'\0');
    DWORD read = 0;
    ok = ok && ReadFile(file, readBack.data(), static_cast<DWORD>(readBack.size() * 2), &read, nullptr) &&
         read == readBack.size() * 2;
    CloseHandle(file);
  }
  DeleteFileW(path);
  return ok;
}

}  // namespace

ZVSTATUS ZVIWebformGeneratorImpl::GetStatusReport(ZVIString** report) {
  try {
    if (!report)
      return ZV_FAIL;
    *report = nullptr;
    std::u16string text;
    if (!throughTemporaryFile(reportText(Settings), text))
      return ZV_FAIL;
    ZVSTATUS status = CreateZVIString(text.c_str(), report);
    return status;
  } catch (...) {
    return ZV_FAIL;
  }
}
