/*
 * Decides whether a class may be used by following what it is built from. Check tests the chosen
 * class itself, then sends its ancestor and each class it uses as a type through walk. There visit
 * marks a class by name and queues what that class leads to, until the queue is empty. The queues
 * hold references, so a class stays alive while it waits. A negative status, whether a refusal or
 * a failed host call, ends the whole check at once.
 */
#include "ZVWZVClassParser.h"

#include <string>

namespace {

using ClassQueue = std::vector<HostReference<ZVIClassDef>>;

// Adapts the host's integer answers to bool; a member pointer picks the query, so one helper
// serves both the system and the visual test. `value` means something only when the status is not
// negative.
ZVSTATUS flag(ZVSTATUS (ZV_STDCALL ZVIClassDef::*query)(std::int32_t*), ZVIClassDef* cls, bool& value) {
  std::int32_t answer = 0;
  ZVSTATUS status = (cls->*query)(&answer);
  value = answer != 0;
  return status;
}

ZVSTATUS className(ZVIClassDef* cls, std::u16string& name) {
  HostReference<ZVIString> text;
  ZVSTATUS status = cls->GetName(text.put());
  name = HostText(text.get());
  return status;
}

// Queues the class of a type, when it is a class type.
ZVSTATUS queueType(ZVITypeDef* type, ClassQueue& pending) {
  // No type, a type of another category and a type without a class all count as success and queue
  // nothing.
  if (!type)
    return ZV_OK;
  std::int32_t category = 0;
  ZVSTATUS status = type->GetCategory(&category);
  if (status < 0 || category != static_cast<std::int32_t>(ZVTypeCategory::Class))
    return status < 0 ? status : ZV_OK;
  HostReference<ZVIClassDef> cls;
  status = type->GetClassDef(cls.put());
  if (status >= 0 && cls)
    pending.push_back(std::move(cls));
  return status < 0 ? status : ZV_OK;
}

ZVSTATUS variableName(ZVIVariableDef* variable, std::u16string& name) {
  HostReference<ZVIString> text;
  ZVSTATUS status = variable->GetName(text.put());
  name = HostText(text.get());
  return status;
}

// Whether the class declares a variable of the name.
ZVSTATUS declaresVariable(ZVIClassDef* cls, const std::u16string& name, bool& found) {
  found = false;
  HostReference<ZVIDefList<ZVIVariableDef>> list;
  ZVSTATUS status = cls->GetVariableList(list.put());
  if (status < 0 || !list)
    return status < 0 ? status : ZV_OK;
  HostReference<ZVIVariableDef> variable;
  // The names are compared exactly, case included. The search stops at a match, but the list is
  // stepped once more before the condition sees `found`, so a failure of that step is still
  // returned.
  for (status = list->GetFirst(variable.put()); status >= 0 && variable && !found;
       status = list->GetNext(variable.put())) {
    std::u16string other;
    if ((status = variableName(variable.get(), other)) < 0)
      return status;
    found = other == name;
  }
  return status < 0 ? status : ZV_OK;
}

ZVSTATUS isPublicVariable(ZVIVariableDef* variable, bool& result) {
  std::int32_t read = 0, write = 0;
  ZVSTATUS status = variable->GetReadAccess(&read);
  if (status >= 0)
    status = variable->GetWriteAccess(&write);
  // One public side is enough: a variable with public read and private write still exposes its
  // type.
  result = read == ZVAccessPublic || write == ZVAccessPublic;
  return status;
}

// A public, locally scripted function that stands for no system function.
ZVSTATUS isPublicFunction(ZVIScriptDef* script, bool& result) {
  result = false;
  std::int32_t access = 0, kind = 0, local = 0;
  ZVSTATUS status;
  if ((status = script->GetAccess(&access)) < 0 || (status = script->GetKind(&kind)) < 0 ||
      (status = script->GetIsLocallyScripted(&local)) < 0)
    return status;
  // Anything else is no error: it answers false with ZV_OK, and the caller skips the script.
  if (access != ZVAccessPublic || kind != ZVScriptFunction || !local)
    return ZV_OK;
  HostReference<ZVIString> system;
  if ((status = script->GetSystemFunction(system.put())) < 0)
    return status;
  result = HostText(system.get()).empty();
  return ZV_OK;
}

ZVSTATUS queueScriptTypes(ZVIScriptDef* script, ClassQueue& pending) {
  HostReference<ZVITypeDef> type;
  ZVSTATUS status = script->GetReturnType(type.put());
  if (status < 0 || (status = queueType(type.get(), pending)) < 0)
    return status;

  HostReference<ZVIDefList<ZVIVariableDef>> arguments;
  if ((status = script->GetArgumentList(arguments.put())) < 0)
    return status;
  HostReference<ZVIVariableDef> argument;
  // Without an argument list `argument` stays empty, which ends the loop before GetNext could be
  // called on a null list.
  for (status = arguments ? arguments->GetFirst(argument.put()) : ZV_OK; status >= 0 && argument;
       status = arguments->GetNext(argument.put())) {
    if ((status = argument->GetType(type.put())) < 0 || (status = queueType(type.get(), pending)) < 0)
      return status;
  }
  if (status < 0)
    return status;

  HostReference<ZVITypeList> types;
  if ((status = script->GetTypeList(types.put())) < 0 || !types)
    return status < 0 ? status : ZV_OK;
  std::int32_t count = 0;
  if ((status = types->GetCount(&count)) < 0)
    return status;
  // A count of 0 queues nothing.
  for (std::int32_t i = 0; i < count; ++i)
    if ((status = types->GetAt(i, type.put())) < 0 || (status = queueType(type.get(), pending)) < 0)
      return status;
  return ZV_OK;
}

}  // namespace

void ZVWZVClassParser::Reset() noexcept {
  visited_.Clear();
  options_.Clear();
}

// Does not clear the visited list itself: setObjects resets the parser once before its loop over
// the classes.
ZVSTATUS ZVWZVClassParser::Check(ZVIClassDef* chosen) {
  if (!chosen)
    return ZV_FAIL;
  bool system = false, visual = false;
  ZVSTATUS status = flag(&ZVIClassDef::GetIsSystemType, chosen, system);
  if (status >= 0)
    status = flag(&ZVIClassDef::GetIsVisualType, chosen, visual);
  if (status < 0)
    return status;
  // The system test comes first, so a class that is both system and visual answers
  // ZV_SYSTEM_CLASS. No option is asked here: kAllowVisualTypes does not help the chosen class
  // itself.
  if (system)
    return ZV_SYSTEM_CLASS;
  if (visual)
    return ZV_VISUAL_CLASS;

  // The chosen class and its ancestors share one visit; each class it uses as a type is then
  // followed with a fresh list, through every class that it reaches.
  std::u16string name;
  if ((status = className(chosen, name)) < 0)
    return status;
  if (visited_.Contains(name))
    return ZV_OK;
  if (!visited_.Add(name))
    return ZV_FAIL;
  // Holds one class at most, and none when the ancestor is missing, a system class or left out by
  // the collapse option.
  ClassQueue ancestors;
  if ((status = queueAncestor(chosen, ancestors)) < 0)
    return status;
  for (auto& ancestor : ancestors)
    if ((status = walk(ancestor.get())) < 0)
      return status;
  ClassQueue members;
  if ((status = queueMemberTypes(chosen, members)) < 0)
    return status;
  for (auto& member : members) {
    // Each member type starts afresh, so a class reached from two members is visited in both
    // walks. The chosen class is forgotten too: if X has a variable of type X, the walk visits X
    // once, queues it again and then finds it visited.
    visited_.Clear();
    if ((status = walk(member.get())) < 0)
      return status;
  }
  return ZV_OK;
}

ZVSTATUS ZVWZVClassParser::walk(ZVIClassDef* start) {
  ClassQueue pending;
  // HostReference takes over a reference, and `start` still belongs to the caller's queue, so one
  // is added for this queue.
  start->AddRef();
  pending.emplace_back(start);
  while (!pending.empty()) {
    // The class is moved out and its slot removed before the visit, because visit pushes to the
    // same vector and could move its storage. Taking from the back follows the most recently
    // queued class first.
    HostReference<ZVIClassDef> cls = std::move(pending.back());
    pending.pop_back();
    ZVSTATUS status = visit(cls.get(), pending);
    if (status < 0)
      return status;
  }
  return ZV_OK;
}

ZVSTATUS ZVWZVClassParser::visit(ZVIClassDef* cls, ClassQueue& pending) {
  std::u16string name;
  ZVSTATUS status = className(cls, name);
  if (status < 0)
    return status;
  if (visited_.Contains(name))
    return ZV_OK;
  // The name goes in before anything is queued, which is what ends a cycle: with A using B and B
  // using A, the second A is found visited.
  if (!visited_.Add(name))
    return ZV_FAIL;
  bool visual = false;
  if ((status = flag(&ZVIClassDef::GetIsVisualType, cls, visual)) < 0)
    return status;
  // Only the visual test is made here; a system class used as a type is not refused for being one.
  if (visual && !options_.IsTrue(kAllowVisualTypes))
    return ZV_VISUAL_CLASS;
  if ((status = queueAncestor(cls, pending)) < 0)
    return status;
  return queueMemberTypes(cls, pending);
}

ZVSTATUS ZVWZVClassParser::queueAncestor(ZVIClassDef* cls, ClassQueue& pending) {
  if (options_.IsTrue(kCollapseClassHierarchy))
    return ZV_OK;
  HostReference<ZVIClassDef> ancestor;
  ZVSTATUS status = cls->GetAncestor(ancestor.put());
  if (status < 0 || !ancestor)
    return status < 0 ? status : ZV_OK;
  bool visual = false, system = false;
  if ((status = flag(&ZVIClassDef::GetIsVisualType, ancestor.get(), visual)) < 0 ||
      (status = flag(&ZVIClassDef::GetIsSystemType, ancestor.get(), system)) < 0)
    return status;
  // Tested before the system test below, so a visual ancestor refuses the class even when it is a
  // system class.
  if (visual && !options_.IsTrue(kAllowVisualTypes))
    return ZV_VISUAL_CLASS;
  // The climb ends at the first system class: for a class over a base over a system root, the base
  // is queued and the root is not.
  if (!system)
    pending.push_back(std::move(ancestor));
  return ZV_OK;
}

ZVSTATUS ZVWZVClassParser::queueMemberTypes(ZVIClassDef* cls, ClassQueue& pending) {
  // Fetched even when the collapse option is set, because it serves here only to recognise
  // inherited variables.
  HostReference<ZVIClassDef> ancestor;
  ZVSTATUS status = cls->GetAncestor(ancestor.put());
  if (status < 0)
    return status;

  HostReference<ZVIDefList<ZVIVariableDef>> variables;
  if ((status = cls->GetVariableList(variables.put())) < 0)
    return status;
  HostReference<ZVIVariableDef> variable;
  HostReference<ZVITypeDef> type;
  for (status = variables ? variables->GetFirst(variable.put()) : ZV_OK; status >= 0 && variable;
       status = variables->GetNext(variable.put())) {
    bool isPublic = false, inherited = false;
    std::u16string name;
    if ((status = isPublicVariable(variable.get(), isPublic)) < 0 ||
        (status = variableName(variable.get(), name)) < 0)
      return status;
    // A variable that the direct ancestor also lists is taken as inherited and skipped. If the
    // ancestor lists `a` and the class lists `a` and `b`, only the type of `b` is queued; `a`
    // belongs to the ancestor's own visit, when there is one.
    if (isPublic && ancestor && (status = declaresVariable(ancestor.get(), name, inherited)) < 0)
      return status;
    if (!isPublic || inherited)
      continue;
    if ((status = variable->GetType(type.put())) < 0 || (status = queueType(type.get(), pending)) < 0)
      return status;
  }
  if (status < 0)
    return status;

  HostReference<ZVIDefList<ZVIScriptDef>> scripts;
  if ((status = cls->GetScriptList(scripts.put())) < 0)
    return status;
  HostReference<ZVIScriptDef> script;
  for (status = scripts ? scripts->GetFirst(script.put()) : ZV_OK; status >= 0 && script;
       status = scripts->GetNext(script.put())) {
    bool isPublic = false;
    if ((status = isPublicFunction(script.get(), isPublic)) < 0)
      return status;
    if (isPublic && (status = queueScriptTypes(script.get(), pending)) < 0)
      return status;
  }
  return status < 0 ? status : ZV_OK;
}
