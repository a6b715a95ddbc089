// The gateway generator's part of the demonstration: gatewaygen.dll loaded by file name as the IDE
// loads it, given a project whose user object n_orders has the function of_total(as_region,
// al_year), its settings loaded from the project stream, and its build run: the gateway page is
// written to the file the settings name. Prints the generator's status report and the page.
// Usage: gateway_demo.exe <page.htm>
#include <windows.h>

#include <string>
#include <vector>

#include "ConsoleOutput.h"
#include "GatewayHost.h"
#include "GeneratorModule.h"
#include "IdeStream.h"
#include "host/ZVIGeneratorDef.h"
#include "zv/format.h"
#include "zv/wtext.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 2)
    return 2;
  int result = 0;
  {
    zvide::GeneratorModule module(zvide::BesideProgram(L"gatewaygen.dll"));
    ZVIGenerator* generator = module.Loaded() ? module.CreateGenerator() : nullptr;
    if (!generator) {
      zvide::PrintLine(u"Cannot load gatewaygen.dll or make its generator");
      return 3;
    }
    zvide::PrintLine(u"Loaded gatewaygen.dll; its generator made by CreateZVIGeneratorFactory");
    fake::Model model;
    fake::Class* orders = model.cls(u"n_orders", model.systemClass(u"nonvisualobject"));
    fake::Script* total = model.function(orders, u"of_total");
    total->arguments = {model.variable(u"as_region", model.simpleType()), model.variable(u"al_year", model.simpleType())};
    gatewayhost::ClassTarget target;
    target.classes = {{u"n_orders", orders}};
    auto* site = new gatewayhost::Site(target);
    generator->SetSite(site);
    ZVIUnknown* objects[] = {orders};
    generator->SetObjects(objects, 1);
    const std::u16string settings = u"FUNC:of_total\r\nFILENAME:" + zv::u16string(argv[1]) +
                                    u"\r\nPAGESTYLE:Form\r\nMETHOD:Post\r\nINTERFACE:cgi\r\nURLPATH:/cgi-bin/gateway"
                                    u"\r\nSECTION:shop\r\nPAGETITLE:Order totals\r\n";
    auto* stream = new zvide::IdeStream(u"orders", std::string(reinterpret_cast<const char*>(settings.data()),
                                                               settings.size() * sizeof(char16_t)));
    const ZVSTATUS loaded = generator->LoadProperties(stream);
    stream->Release();
    ZVIString* report = nullptr;
    if (generator->GetStatusReport(&report) == ZV_OK && report) {
      zvide::PrintLine(u"== The generator's status report");
      zvide::PrintLine(HostText(report));
      report->Release();
    }
    const ZVSTATUS built = generator->Deploy();
    zvide::PrintLine(zv::format(u"LoadProperties: 0x%08X, Deploy: 0x%08X", static_cast<unsigned>(loaded), static_cast<unsigned>(built)));
    result = loaded == ZV_OK && built == ZV_OK ? 0 : 4;
    generator->SetSite(nullptr);
    site->Release();
    generator->Release();
  }
  return result;
}
