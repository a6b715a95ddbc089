/*
 * Turns each script call into calls of the WCF engine and writes the answer back into the same
 * script call. The two generating exports share one helper and the three list exports another, and
 * differ only in the engine call they hand over. Engine status codes are reduced to 0 for success
 * and -1 for anything else, while lists answer with their count. Nothing is kept here between
 * calls, so what the lists return depends on what the engine has loaded at that moment.
 */
#include "WcfScriptExports.h"

#include <optional>
#include <string>
#include <vector>

namespace {

void result(ScriptCall& call, std::int32_t value) { call.SetInteger(value, kIntegerResult); }

template <typename Generate>
void generate(ScriptCall& call, Generate engineCall) {
  const char16_t* first = call.ArgText(0);
  if (!first) {
    result(call, -1);
    return;
  }
  // Only the value 1 sets the flag; 2 or -1 count as false. The second and third texts go to the
  // engine unchecked.
  const bool flag = call.ArgInteger(3) == 1;
  result(call, engineCall(first, call.ArgText(1), call.ArgText(2), flag) == 0 ? 0 : -1);
}

// Elements 0 .. count-1 by the two-call protocol; a text of length 0 stays unset.
template <typename Getter>
void storeList(ScriptCall& call, std::int32_t refIndex, std::int32_t count, Getter get) {
  // An empty text keeps its place as an unset element: with a count of 3 and no second text, the
  // array still has three positions and the third stays third.
  std::vector<std::optional<std::u16string>> texts;
  for (std::int32_t i = 0; i < count; ++i)
    texts.push_back(EngineText([&](char16_t* buffer) { return get(i, buffer); }));
  call.StoreSparseTextArray(refIndex, texts);
  result(call, count < 1 ? 0 : count);
}

}  // namespace

void WcfGenerateAssemblyExport(ScriptCall& call, WcfEngineApi& engine) {
  generate(call, [&](const char16_t* a, const char16_t* b, const char16_t* c, bool flag) {
    return engine.GenerateAssembly(a, b, c, flag);
  });
}

void WcfGenerateFromSchemaExport(ScriptCall& call, WcfEngineApi& engine) {
  generate(call, [&](const char16_t* a, const char16_t* b, const char16_t* c, bool flag) {
    return engine.GenerateAssemblyFromSchema(a, b, c, flag);
  });
}

void WcfAssemblyNameExport(ScriptCall& call, WcfEngineApi& engine) {
  const auto name = EngineText([&](char16_t* buffer) { return engine.GetAssemblyName(buffer); });
  // Without a name the caller's referenced text is left as it was.
  if (!name) {
    result(call, -1);
    return;
  }
  call.StoreText(0, *name);
  result(call, 0);
}

void WcfLoadAssemblyExport(ScriptCall& call, WcfEngineApi& engine) {
  const char16_t* path = call.ArgText(0);
  // A null path answers -1 without reaching the engine.
  result(call, path && engine.LoadAssembly(path) == 0 ? 0 : -1);
}

void WcfUnloadAssemblyExport(ScriptCall& call, WcfEngineApi& engine) {
  result(call, engine.UnloadAssembly() == 0 ? 0 : -1);
}

void WcfServiceListExport(ScriptCall& call, WcfEngineApi& engine) {
  storeList(call, 0, engine.GetServiceCount(),
            [&](std::int32_t i, char16_t* buffer) { return engine.GetServiceName(i, buffer); });
}

void WcfStructureListExport(ScriptCall& call, WcfEngineApi& engine) {
  storeList(call, 0, engine.GetStructureCount(),
            [&](std::int32_t i, char16_t* buffer) { return engine.GetStructureName(i, buffer); });
}

void WcfNvoDefinitionListExport(ScriptCall& call, WcfEngineApi& engine) {
  // The count is asked for first because it is the only call that names the service. A negative
  // count stores an empty array and answers 0.
  const std::int32_t count = engine.GetNvoCount(call.ArgText(0));
  storeList(call, 1, count, [&](std::int32_t i, char16_t* buffer) { return engine.GetNvoDefinition(i, buffer); });
}

void WcfErrorMessageExport(ScriptCall& call, WcfEngineApi& engine) {
  const std::int32_t length = engine.GetErrorMessage(nullptr);
  if (length < 1) {
    result(call, -1);
    return;
  }
  // The extra character is room for the terminator the engine may write.
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  const std::int32_t written = engine.GetErrorMessage(text.data());
  // The second call's answer is kept within the first: with a length of 12, an answer of 15 is cut
  // to 12 and -1 gives an empty text.
  text.resize(written < 0 ? 0 : static_cast<std::size_t>(written < length ? written : length));
  call.StoreText(0, text);
  result(call, written);
}
