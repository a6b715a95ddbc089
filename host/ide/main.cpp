// The stand-in IDE as a program: loads a module by file name and drives it as the IDE does,
// printing what comes back.
//
//   zvide generator <module.dll>   the generator's identity and the interfaces it answers
#include <windows.h>

#include <cstdio>
#include <string>

#include "GeneratorModule.h"
#include "IdeSession.h"
#include "IdeSite.h"
#include "host/ZVIGeneratorDef.h"
#include "hostshared/hostsharedControl.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

void print(const std::u16string& line) {
  std::wstring wide = zv::wstring(line) + L"\n";
  int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(bytes, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), utf8.data(), bytes, nullptr, nullptr);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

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
    std::int32_t live = ZVStubLiveBlocks();
    print(zv::format(u"Last release answered %u; live blocks of the host allocator: %d", unsigned(left), live));
    result = live == 0 ? 0 : 4;
  }
  return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wstring(argv[1]) == L"generator")
    return showGenerator(argv[2]);
  print(u"usage: zvide generator <module.dll>");
  return 1;
}
