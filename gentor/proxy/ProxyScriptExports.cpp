#include "ProxyScriptExports.h"

namespace {

// The names of indices 0 .. count-1; a name without text is stored as an empty text.
template <typename Getter>
std::vector<std::u16string> names(std::int16_t count, Getter get) {
  std::vector<std::u16string> out;
  for (std::int16_t i = 0; i < count; ++i) {
    const auto name = EngineText([&](char16_t* buffer) { return get(i, buffer); });
    out.push_back(name ? *name : std::u16string());
  }
  return out;
}

// The shape of the three list exports: the document is loaded, then the list asked for.
template <typename Lister>
void listExport(ScriptCall& call, SoapEngineApi& soap, std::int32_t textArguments, Lister list) {
  for (std::int32_t i = 0; i < textArguments; ++i) {
    if (!call.ArgText(i)) {
      call.SetInteger(0, kIntegerNullResult);
      return;
    }
  }
  std::vector<std::u16string> texts;
  if (soap.SetWsdlLocation(call.ArgText(0)) != 0)
    texts = list();
  call.StoreTextArray(textArguments, texts);
  call.SetInteger(static_cast<std::int32_t>(texts.size()), kIntegerResult);
}

}  // namespace

void ServiceListExport(ScriptCall& call, SoapEngineApi& soap) {
  listExport(call, soap, 1, [&] {
    return names(soap.GetServiceCount(), [&](std::int16_t i, char16_t* b) { return soap.GetServiceName(i, b); });
  });
}

void PortListExport(ScriptCall& call, SoapEngineApi& soap) {
  listExport(call, soap, 2, [&] {
    const char16_t* service = call.ArgText(1);
    return names(soap.GetPortCount(service),
                 [&](std::int16_t i, char16_t* b) { return soap.GetPortName(service, i, b); });
  });
}

void StructListExport(ScriptCall& call, SoapEngineApi& soap) {
  listExport(call, soap, 1, [&] {
    return names(soap.GetStructCount(), [&](std::int16_t i, char16_t* b) { return soap.GetStructName(i, b); });
  });
}

void LastErrorExport(ScriptCall& call, SoapEngineApi& soap) {
  const auto text = EngineText([&](char16_t* buffer) { return soap.GetErrorString(buffer); });
  if (!text) {
    call.SetInteger(-1, kIntegerNullResult);
    return;
  }
  call.StoreText(0, *text);
  call.SetInteger(static_cast<std::int32_t>(text->size()), kIntegerNullResult);
}
