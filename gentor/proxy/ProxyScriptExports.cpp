/*
 * Answers the script calls that list a WSDL document's services, ports or structures, or that
 * fetch the engine's last error text. The list exports share listExport, which checks the text
 * arguments, loads the document named by the first, stores the names and returns their count.
 */
#include "ProxyScriptExports.h"

namespace {

// The shape of the three list exports: the document is loaded, then the list asked for.
template <typename Lister>
void listExport(ScriptCall& call, SoapEngineApi& soap, std::int32_t textArguments, Lister list) {
  if (!TextArgumentsPresent(call, textArguments, 0, kIntegerNullResult))
    return;
  std::vector<std::u16string> texts;
  // The names are asked for only once the document is loaded. A 0 here leaves `texts` empty, so
  // the script gets an empty array and a count of 0.
  if (soap.SetWsdlLocation(call.ArgText(0)) != 0)
    texts = list();
  // Arguments count from 0: with two texts, at 0 and 1, the array is argument 2.
  call.StoreTextArray(textArguments, texts);
  call.SetInteger(static_cast<std::int32_t>(texts.size()), kIntegerResult);
}

}  // namespace

bool TextArgumentsPresent(ScriptCall& call, std::int32_t count, std::int32_t nullValue, std::uint32_t nullWord) {
  for (std::int32_t i = 0; i < count; ++i) {
    if (!call.ArgText(i)) {
      call.SetInteger(nullValue, nullWord);
      return false;
    }
  }
  return true;
}

void ServiceListExport(ScriptCall& call, SoapEngineApi& soap) {
  listExport(call, soap, 1, [&] {
    return EngineNames(soap.GetServiceCount(), [&](std::int16_t i, char16_t* b) { return soap.GetServiceName(i, b); });
  });
}

void PortListExport(ScriptCall& call, SoapEngineApi& soap) {
  listExport(call, soap, 2, [&] {
    const char16_t* service = call.ArgText(1);
    return EngineNames(soap.GetPortCount(service),
                 [&](std::int16_t i, char16_t* b) { return soap.GetPortName(service, i, b); });
  });
}

void StructListExport(ScriptCall& call, SoapEngineApi& soap) {
  listExport(call, soap, 1, [&] {
    return EngineNames(soap.GetStructCount(), [&](std::int16_t i, char16_t* b) { return soap.GetStructName(i, b); });
  });
}

void LastErrorExport(ScriptCall& call, SoapEngineApi& soap) {
  const auto text = EngineText([&](char16_t* buffer) { return soap.GetErrorString(buffer); });
  if (!text) {
    // A length of -1 tells a missing text from an empty one, which gives 0.
    call.SetInteger(-1, kIntegerNullResult);
    return;
  }
  call.StoreText(0, *text);
  call.SetInteger(static_cast<std::int32_t>(text->size()), kIntegerNullResult);
}
