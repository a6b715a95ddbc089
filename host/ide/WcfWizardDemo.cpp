#include "WcfWizardDemo.h"

#include <windows.h>

#include "host/hostvm.h"
#include "hostvmControl.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace zvide {

namespace {

using Export = std::int32_t(WINAPI*)(ZVVMCall*, std::int32_t);

// The exports the script calls, by their ordinals.
enum : int { kGenerate = 310, kAssemblyName = 311, kLoad = 312, kServiceList = 313, kUnload = 317 };

// One script call: arguments added by `add`, the export run, its result given back (-99 when the
// export is missing or answered nothing).
template <typename Add, typename Read>
std::int32_t call(HMODULE module, int ordinal, std::int32_t arguments, Add add, Read read) {
  auto entry = reinterpret_cast<Export>(reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal))));
  std::int32_t result = -99;
  if (!entry)
    return result;
  ZVVMCall* frame = ZVStubNewCall();
  add(frame);
  if (entry(frame, arguments) == 1)
    ZVStubCallReturn(frame, &result);
  read();
  ZVStubEndCall(frame);
  return result;
}

}  // namespace

int ShowWcfExports(const std::wstring& path, const std::u16string& wsdlUrl, const std::u16string& folder,
                   const std::function<void(const std::u16string&)>& print) {
  HMODULE module = LoadLibraryW(path.c_str());
  if (!module) {
    print(u"Cannot load " + zv::u16string(path));
    return 2;
  }
  bool ok = true;
  auto show = [&](const char16_t* what, std::int32_t result, std::int32_t expected) {
    print(zv::format(u"%s -> %d", what, result));
    ok = ok && result == expected;
  };
  ZVVMValue* out = nullptr;
  std::u16string assembly;
  show(zv::format(u"qz_wcf_generateassembly(\"%s\", \"%s\", \"wcfcalc\", 1)", wsdlUrl, folder).c_str(),
       call(module, kGenerate, 4, [&](ZVVMCall* frame) {
         for (const char16_t* text : {wsdlUrl.c_str(), folder.c_str(), u"wcfcalc"})
           ZVStubCallAddString(frame, text);
         ZVStubCallAddLong(frame, 1);
       }, [] {}), 0);
  show(u"qz_wcf_getassemblyname(ref name)",
       call(module, kAssemblyName, 1, [&](ZVVMCall* frame) { out = ZVStubCallAddRef(frame, nullptr); },
            [&] { assembly = out && out->Data.Text ? out->Data.Text : u""; }), 0);
  print(u"   name: " + assembly);
  show(u"qz_wcf_loadassembly(name)",
       call(module, kLoad, 1, [&](ZVVMCall* frame) { ZVStubCallAddString(frame, assembly.c_str()); }, [] {}), 0);
  std::u16string services;
  std::int32_t count = call(module, kServiceList, 1, [&](ZVVMCall* frame) { out = ZVStubCallAddRef(frame, nullptr); },
                            [&] {
                              void* array = out ? out->Data.Array : nullptr;
                              for (std::int32_t i = 1; array && i <= ZVStubArrayCount(array); ++i)
                                services += (services.empty() ? u"" : u", ") + std::u16string(ZVStubArrayText(array, i));
                            });
  print(zv::format(u"qz_wcf_get_servicelist(ref services) -> %d", count));
  print(u"   services: " + services);
  ok = ok && count > 0;
  show(u"qz_wcf_unloadassembly()", call(module, kUnload, 0, [](ZVVMCall*) {}, [] {}), 0);
  FreeLibrary(module);
  return ok ? 0 : 3;
}

}  // namespace zvide
