/*
 * Turns script calls into engine calls and puts the answers into the script's reference arguments
 * and its integer result. An export that takes texts checks them first, then leaves the work to
 * the helper for its kind: a setter, a text read in two calls, a counted list, the type list or a
 * generation. Init and the two generate exports also choose a working folder from the session's
 * services. The counted lists rely on the engine still holding the list of the last count call, so
 * no other engine call may come between the count and the reading of the names.
 */
#include "NetScriptExports.h"

#include <vector>

namespace {

// Every service that answers replaces the path found so far.
void ask(NetScriptHost& host, NetPathService service, std::optional<std::u16string>& path) {
  // An answer with empty text counts too: it replaces a path found earlier.
  if (auto answer = host.ServicePath(service))
    path = std::move(answer);
}

// A count-then-names list over the engine's context: a negative count gives `negative`, 0 gives 0.
template <typename Name>
void countedList(ScriptCall& call, std::int32_t refIndex, std::int32_t count, std::int32_t negative, Name name) {
  // The caller's count call has already run as an argument, so the engine's list is ready to be
  // read by index. With a count of 0 or less no name is read, and an empty list is stored all the
  // same.
  std::vector<std::u16string> texts;
  if (count > 0)
    texts = EngineNames(count, name);
  call.StoreTextArray(refIndex, texts);
  // A count of -2 gives -1 for methods, whose `negative` is -1, but 0 for structure definitions,
  // whose `negative` is 0.
  call.SetInteger(count < 0 ? negative : count, kIntegerResult);
}

// The proxies (kind 1) or structures (kind 0) among the engine's types, without gaps.
void typeList(ScriptCall& call, NetScriptApi& net, std::int32_t kind) {
  std::vector<std::u16string> texts;
  // The engine keeps both kinds in one list, so all names are fetched and then filtered. With five
  // types, two of them structures, the structure list gets two names and the result is 2, not 5.
  for (const std::u16string& name :
       EngineNames(net.GetProxyCount(), [&](std::int32_t i, char16_t* b) { return net.GetProxyName(i, b); })) {
    if (net.IsProxyOrStruct(name.c_str()) == kind)
      texts.push_back(name);
  }
  // Takes over the lowest flag bit of the script's argument, read before the store writes to that
  // argument.
  const std::uint32_t word = kIntegerResult | (call.RefFlags(0) & 0x1);
  call.StoreTextArray(0, texts);
  call.SetInteger(static_cast<std::int32_t>(texts.size()), word);
}

// A text by the two-call protocol stored by reference; the result is the second call's answer.
template <typename Getter>
void textExport(ScriptCall& call, std::int32_t refIndex, Getter get) {
  std::int32_t length = get(static_cast<char16_t*>(nullptr));
  // A negative length becomes 0, which still leaves a buffer of one zero character; the second
  // call is made anyway, and its answer becomes the script's result.
  if (length < 0)
    length = 0;
  // One character more than the length leaves room for the closing zero: a length of 5 gives a
  // buffer of 6.
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  const std::int32_t answer = get(text.data());
  text.resize(static_cast<std::size_t>(length));  // never past what was allocated
  // Copies up to the first zero, so when 10 characters were announced and 7 written, the script
  // gets 7 without the zero padding.
  call.StoreText(refIndex, std::u16string(text.c_str()));
  call.SetInteger(answer, kIntegerNullResult);
}

// One text to a setter answering 0 on success.
template <typename Setter>
void setterExport(ScriptCall& call, Setter set) {
  if (!TextArgumentsPresent(call, 1, -1, kIntegerNullResult))
    return;
  // Every nonzero answer becomes -1; the engine's own number does not reach the script.
  call.SetInteger(set(call.ArgText(0)) == 0 ? 0 : -1, kIntegerResult);
}

void generate(ScriptCall& call, NetScriptApi& net, NetScriptHost& host, NetSetup setup, const char16_t* assembly) {
  // The location goes first: when the engine refuses it, the script gets -3 and no service is
  // asked for a folder.
  if (net.SetWsdlLocation(call.ArgText(0)) != 0) {
    call.SetInteger(-3, kIntegerResult);
    return;
  }
  net.SetZVLName(NetWorkingFolder(host, setup).c_str());
  // Unlike the setters, this passes the engine's own number on unchanged.
  call.SetInteger(net.GenerateCSCode(assembly, 0), kIntegerResult);
}

}  // namespace

// Init and Generate let the last answering service win, GenerateNew the first. If Target and
// WebTarget both answer, Init uses the WebTarget path, while GenerateNew keeps Target's and does
// not ask WebTarget at all.
std::u16string NetWorkingFolder(NetScriptHost& host, NetSetup setup) {
  const std::uint32_t flags = host.SessionFlags();
  std::optional<std::u16string> path;
  ask(host, NetPathService::Target, path);
  if (setup == NetSetup::GenerateNew) {
    if (!path && (flags & kSessionDesktopTarget))
      ask(host, NetPathService::DesktopTarget, path);
  } else {
    // With both target bits set (0x30000) only the web service is asked. Init does not ask the
    // desktop service even when its bit is the only one set.
    if (flags & kSessionWebTarget)
      ask(host, NetPathService::WebTarget, path);
    else if (setup == NetSetup::Generate && (flags & kSessionDesktopTarget))
      ask(host, NetPathService::DesktopTarget, path);
    // Stands apart from the choice above and comes last, so its answer overrides both Target and
    // the web or desktop path.
    if (flags & kSessionAlternativeEngine)
      ask(host, NetPathService::AlternativeEngine, path);
  }
  // From here on, no answer and an empty answer are the same: both arrive as an empty path.
  return EngineWorkFolder(path.value_or(std::u16string()), host.ProgramPath());
}

void NetInitExport(ScriptCall& call, NetScriptApi& net, NetScriptHost& host) {
  call.SetInteger(net.Init(NetWorkingFolder(host, NetSetup::Init).c_str()) == 0 ? 0 : -1, kIntegerNullResult);
}

void NetUninitExport(ScriptCall& call, NetScriptApi& net) {
  call.SetInteger(net.Uninit() == 0 ? 0 : -1, kIntegerNullResult);
}

void NetGenerateExport(ScriptCall& call, NetScriptApi& net, NetScriptHost& host) {
  if (TextArgumentsPresent(call, 1, -3, kIntegerNullResult))
    generate(call, net, host, NetSetup::Generate, u"");
}

void NetGenerateNewExport(ScriptCall& call, NetScriptApi& net, NetScriptHost& host) {
  if (TextArgumentsPresent(call, 2, -3, kIntegerNullResult))
    generate(call, net, host, NetSetup::GenerateNew, call.ArgText(1));
}

void NetSetDllNameExport(ScriptCall& call, NetScriptApi& net) {
  setterExport(call, [&](const char16_t* text) { return net.SetDllName(text); });
}

void NetSetPrefixExport(ScriptCall& call, NetScriptApi& net) {
  setterExport(call, [&](const char16_t* text) { return net.SetPrefix(text); });
}

void NetDllNameExport(ScriptCall& call, NetScriptApi& net) {
  textExport(call, 0, [&](char16_t* b) { return net.GetDllName(b); });
}

void NetLastErrorExport(ScriptCall& call, NetScriptApi& net) {
  textExport(call, 0, [&](char16_t* b) { return net.GetLastError(b); });
}

void NetSuggestedDllNameExport(ScriptCall& call, NetScriptApi& net) {
  textExport(call, 0, [&](char16_t* b) { return net.GetSuggestedDllName(b); });
}

void NetProxyDefinitionExport(ScriptCall& call, NetScriptApi& net) {
  if (!TextArgumentsPresent(call, 1, -1, kIntegerNullResult))
    return;
  // Both engine calls in textExport use this pointer into the script's argument; the store goes to
  // argument 1, and only after them.
  const char16_t* proxy = call.ArgText(0);
  textExport(call, 1, [&](char16_t* b) { return net.GetProxyDefinition(proxy, b); });
}

void NetProxyListExport(ScriptCall& call, NetScriptApi& net) { typeList(call, net, 1); }

void NetStructListExport(ScriptCall& call, NetScriptApi& net) { typeList(call, net, 0); }

void NetMethodListExport(ScriptCall& call, NetScriptApi& net) {
  if (TextArgumentsPresent(call, 1, -1, kIntegerNullResult))
    countedList(call, 1, net.GetMethodCount(call.ArgText(0)), -1,
                [&](std::int32_t i, char16_t* b) { return net.GetMethodName(i, b); });
}

void NetFieldListExport(ScriptCall& call, NetScriptApi& net) {
  if (TextArgumentsPresent(call, 1, -1, kIntegerNullResult))
    countedList(call, 1, net.GetFieldCount(call.ArgText(0)), -1,
                [&](std::int32_t i, char16_t* b) { return net.GetFieldName(i, b); });
}

void NetParameterListExport(ScriptCall& call, NetScriptApi& net) {
  if (TextArgumentsPresent(call, 2, -1, kIntegerNullResult))
    countedList(call, 2, net.GetParameterCount(call.ArgText(0), call.ArgText(1)), -1,
                [&](std::int32_t i, char16_t* b) { return net.GetParameterName(i, b); });
}

void NetMethodDefinitionListExport(ScriptCall& call, NetScriptApi& net) {
  if (TextArgumentsPresent(call, 2, -1, kIntegerNullResult))
    countedList(call, 2, net.GetMethodDefinitionCount(call.ArgText(0), call.ArgText(1)), -1,
                [&](std::int32_t i, char16_t* b) { return net.GetMethodDefinition(i, b); });
}

// Reports a negative count as 0, where the other counted lists give -1.
void NetMethodStructureDefinitionListExport(ScriptCall& call, NetScriptApi& net) {
  if (TextArgumentsPresent(call, 2, -1, kIntegerNullResult))
    countedList(call, 2, net.GetMethodStructureDefinitionCount(call.ArgText(0), call.ArgText(1)), 0,
                [&](std::int32_t i, char16_t* b) { return net.GetMethodStructureDefinition(i, b); });
}
