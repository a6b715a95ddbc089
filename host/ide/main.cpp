// The stand-in IDE as a program: loads a module by file name and drives it as the IDE does,
// printing what comes back.
//
//   zvide generator <module.dll>             the generator's identity and the interfaces it answers
//   zvide settings <module.dll> <file>       loads a project's settings from the file (when it
//                                            exists) and saves them back into it, as the IDE's
//                                            project storage does
//   zvide painter <file.html>                 opens htmlstudio.dll's document painter on the file
//                                            in the IDE frame and runs until the frame is closed
//   zvide proxy <module.dll> <file.wsdl>       opens the proxy wizard's pages for a project on the
//                                            WSDL file, runs "Services..." with every service
//                                            checked and prints the selection the page lists
//   zvide debugger                           opens the web debugger, prints its views' captions,
//                                            opens another source view, carries out "Layouts"
//                                            and prints the captions again, then closes it
//   zvide wcf <wcfwizard.dll> <url> <folder>  calls the WCF wizard's exports as a script does: a
//                                            proxy assembly generated from the WSDL URL into the
//                                            folder, loaded, its services listed, unloaded
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ConsoleOutput.h"
#include "GeneratorModule.h"
#include "IdePainterFrame.h"
#include "IdeSession.h"
#include "IdeSite.h"
#include "IdeStream.h"
#include "ProxyWizardDemo.h"
#include "WcfWizardDemo.h"
#include "host/ZVIGeneratorDef.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

void print(const std::u16string& line) { zvide::PrintLine(line); }

std::u16string guidText(const ZVGUID& g) {
  return zv::format(u"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, unsigned(g.Data2),
                    unsigned(g.Data3), unsigned(g.Data4[0]), unsigned(g.Data4[1]), unsigned(g.Data4[2]),
                    unsigned(g.Data4[3]), unsigned(g.Data4[4]), unsigned(g.Data4[5]), unsigned(g.Data4[6]),
                    unsigned(g.Data4[7]));
}

// Calls a text operation and gives its string back.
template <typename Op>
std::u16string takeText(Op op) {
  ZVIString* string = nullptr;
  ZVSTATUS status = op(&string);
  if (status != ZV_OK || !string)
    return zv::format(u"(failed: 0x%08X)", static_cast<unsigned>(status));
  std::u16string text = zvide::TextOf(string);
  string->Release();
  return text;
}

const struct {
  const ZVGUID* iid;
  const char16_t* name;
} generatorInterfaces[] = {
    {&zvguid::IID_ZVIGenerator, u"ZVIGenerator"},
    {&zvguid::IID_ZVIGeneratorDef, u"ZVIGeneratorDef"},
    {&zvguid::IID_ZVIGeneratorRunProject, u"ZVIGeneratorRunProject"},
    {&zvguid::IID_ZVIGeneratorUI, u"ZVIGeneratorUI"},
    {&zvguid::IID_ZVIGeneratorMessage, u"ZVIGeneratorMessage"},
};

int showGenerator(const std::wstring& path) {
  zvide::PrepareSession();
  int result = 0;
  {
    zvide::GeneratorModule module(path);
    if (!module.Loaded()) {
      print(u"Cannot load " + zv::u16string(path) + u" or find its CreateZVIGeneratorFactory export");
      return 2;
    }
    print(u"Loaded " + zv::u16string(path));
    ZVIGenerator* generator = module.CreateGenerator();
    if (!generator) {
      print(u"The factory made no generator");
      return 3;
    }
    zvide::IdeSite* site = new zvide::IdeSite();
    generator->SetSite(site);

    ZVIGeneratorDef* def = nullptr;
    if (generator->QueryInterface(&zvguid::IID_ZVIGeneratorDef, reinterpret_cast<void**>(&def)) == ZV_OK) {
      print(u"Name: " + takeText([def](ZVIString** out) { return def->GetName(out); }));
      print(u"Description: " + takeText([def](ZVIString** out) { return def->GetDescription(out); }));
      ZVGUID clsid{};
      if (def->GetClassId(&clsid) == ZV_OK)
        print(u"Class identifier: " + guidText(clsid));
      def->Release();
    }
    std::u16string answered;
    for (const auto& entry : generatorInterfaces) {
      ZVIUnknown* object = nullptr;
      if (generator->QueryInterface(entry.iid, reinterpret_cast<void**>(&object)) == ZV_OK) {
        answered += (answered.empty() ? u"" : u", ") + std::u16string(entry.name);
        object->Release();
      }
    }
    print(u"Interfaces: " + answered);
    generator->SetSite(nullptr);
    site->Release();
    std::uint32_t left = generator->Release();
    std::int32_t live = zvide::LiveHostBlocks();
    print(zv::format(u"Last release answered %u; live blocks of the host allocator: %d", unsigned(left), live));
    result = live == 0 ? 0 : 4;
  }
  return result;
}

std::string readFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  std::string bytes;
  if (file == INVALID_HANDLE_VALUE)
    return bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read)
    bytes.append(buffer, read);
  CloseHandle(file);
  return bytes;
}

bool writeFile(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  return CloseHandle(file) && ok;
}

int keepSettings(const std::wstring& path, const std::wstring& file) {
  zvide::PrepareSession();
  zvide::GeneratorModule module(path);
  ZVIGenerator* generator = module.CreateGenerator();
  if (!generator) {
    print(u"Cannot load " + zv::u16string(path) + u" or make its generator");
    return 2;
  }
  std::string stored = readFile(file);
  if (!stored.empty()) {
    auto* in = new zvide::IdeStream(u"shop", stored);
    print(zv::format(u"Loaded %u bytes: 0x%08X", unsigned(stored.size()), static_cast<unsigned>(generator->LoadProperties(in))));
    in->Release();
  }
  auto* out = new zvide::IdeStream(u"shop");
  ZVSTATUS saved = generator->SaveProperties(out);
  print(zv::format(u"Saved %u bytes: 0x%08X", unsigned(out->Bytes().size()), static_cast<unsigned>(saved)));
  bool written = writeFile(file, out->Bytes());
  out->Release();
  generator->Release();
  return saved == ZV_OK && written ? 0 : 3;
}

// The status bar's parts as the frame draws them, part 0 (the free first pane) left out.
std::u16string statusBarText(const zvide::IdePainterFrame& frame) {
  std::vector<std::u16string> parts = frame.StatusTexts();
  std::u16string text;
  for (std::size_t i = 1; i < parts.size(); ++i)
    text += (i > 1 ? u" | " : u"") + parts[i];
  return text;
}

int openPainter(const std::wstring& file) {
  zvide::IdePainterFrame frame;
  if (!frame.Loaded()) {
    print(u"Cannot load htmlstudio.dll beside the program");
    return 2;
  }
  wchar_t full[MAX_PATH] = {};
  if (!GetFullPathNameW(file.c_str(), MAX_PATH, full, nullptr))
    return 2;
  constexpr std::uint32_t kHtmlDocument = 1049;
  HWND painter = frame.Open(kHtmlDocument, zv::u16string(full));
  if (!painter) {
    print(u"The painter did not open " + zv::u16string(full));
    return 3;
  }
  // The frame's menu bar is the painter's while it is active: the view's menus merged in.
  std::u16string menus;
  HMENU bar = GetMenu(frame.Main());
  for (int i = 0; bar && i < GetMenuItemCount(bar); ++i) {
    wchar_t name[100] = {};
    GetMenuStringW(bar, static_cast<UINT>(i), name, 100, MF_BYPOSITION);
    menus += (menus.empty() ? u"" : u" | ") + zv::u16string(name);
  }
  print(u"Menus: " + menus);
  frame.PumpPending();
  print(u"Status bar: " + statusBarText(frame));
  wchar_t title[360] = {};
  GetWindowTextW(painter, title, 360);
  print(u"Opened: " + zv::u16string(title));
  return frame.Run();
}

// The captions of the debugger's views, as the view manager shows them.
std::u16string viewCaptions(HWND debugger) {
  std::u16string captions;
  HWND painter = zvide::IdePainterFrame::PainterOf(debugger);
  for (HWND child = GetWindow(painter, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[16] = {}, text[200] = {};
    GetClassNameW(child, name, 16);
    if (lstrcmpiW(name, L"Static") == 0 && GetWindowTextW(child, text, 200) >= 0)
      captions += (captions.empty() ? u"" : u" | ") + zv::u16string(text);
  }
  return captions;
}

int openDebugger() {
  zvide::IdePainterFrame frame;
  if (!frame.Loaded()) {
    print(u"Cannot load htmlstudio.dll beside the program");
    return 2;
  }
  constexpr std::uint32_t kWebDebugger = 1054;
  constexpr WPARAM kSourceView = 6011, kLayouts = 121;
  HWND debugger = frame.Open(kWebDebugger, u"");
  if (!debugger) {
    print(u"The web debugger did not open");
    return 3;
  }
  ShowWindow(frame.Main(), SW_SHOW);
  frame.PumpPending();
  print(u"Views: " + viewCaptions(debugger));
  print(u"Status bar: " + statusBarText(frame));
  SendMessageW(frame.Main(), WM_COMMAND, kSourceView, 0);
  frame.PumpPending();
  print(u"View > Source: " + viewCaptions(debugger));
  SendMessageW(frame.Main(), WM_COMMAND, kLayouts, 0);
  frame.PumpPending();
  print(u"View > Layouts: " + viewCaptions(debugger));
  SendMessageW(debugger, WM_CLOSE, 0, 0);
  frame.PumpPending();
  return IsWindow(debugger) ? 4 : 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wstring(argv[1]) == L"generator")
    return showGenerator(argv[2]);
  if (argc == 4 && std::wstring(argv[1]) == L"settings")
    return keepSettings(argv[2], argv[3]);
  if (argc == 3 && std::wstring(argv[1]) == L"painter")
    return openPainter(argv[2]);
  if (argc == 2 && std::wstring(argv[1]) == L"debugger")
    return openDebugger();
  if (argc == 5 && std::wstring(argv[1]) == L"wcf")
    return zvide::ShowWcfExports(argv[2], zv::u16string(argv[3]), zv::u16string(argv[4]), print);
  if (argc == 4 && std::wstring(argv[1]) == L"proxy")
    return zvide::ShowProxyWizard(argv[2], argv[3], print);
  print(u"usage: zvide generator <module.dll> | zvide settings <module.dll> <file> | zvide painter <file.html> | "
        u"zvide proxy <module.dll> <file.wsdl>");
  return 1;
}
