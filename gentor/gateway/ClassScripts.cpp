/*
 * Walks the script list of a host class and picks out the functions a gateway page can call,
 * either to collect their names or to find one function and collect its argument names. Both
 * public functions hand a visitor to forEachEligible, which tests each script with eligible and
 * calls the visitor for those that pass. The visitor steers the walk: its return value says
 * whether to go on, and it reports a host error through the status reference that the walk
 * returns.
 */
#include "ClassScripts.h"

#include "HostStringText.h"
#include "TextCompare.h"

namespace {

// Whether the script is eligible; its name in `name` when it is.
ZVSTATUS eligible(ZVIScriptDef* script, bool& result, std::u16string& name) {
  result = false;
  std::int32_t kind = 0, local = 0;
  ZVSTATUS status;
  if ((status = script->GetKind(&kind)) < 0 || (status = script->GetIsLocallyScripted(&local)) < 0)
    return status;
  if (kind != ZVScriptFunction || !local)
    return ZV_OK;
  HostReference<ZVIString> system;
  const char16_t* systemText = nullptr;
  if ((status = script->GetSystemFunction(system.put())) < 0)
    return status;
  // The host must supply a system function name and it must be empty. A null object, a failed read
  // or a null text makes the script ineligible without reporting an error.
  if (!system || system->GetValue(&systemText) < 0 || !systemText || systemText[0])
    return ZV_OK;
  HostReference<ZVIString> text;
  if ((status = script->GetName(text.put())) < 0)
    return status;
  name = HostText(text.get());
  result = true;
  return ZV_OK;
}

// Calls `visit(script, name)` for each eligible function until it answers false.
template <typename Visit>
ZVSTATUS forEachEligible(ZVIClassDef* cls, Visit visit) {
  if (!cls)
    return ZV_FAIL;
  HostReference<ZVIDefList<ZVIScriptDef>> scripts;
  ZVSTATUS status = cls->GetScriptList(scripts.put());
  // A class that answers success but gives no list counts as having no functions, not as a
  // failure.
  if (status < 0 || !scripts)
    return status;
  HostReference<ZVIScriptDef> script;
  for (ZVSTATUS step = scripts->GetFirst(script.put()); step >= 0 && script; step = scripts->GetNext(script.put())) {
    bool isEligible = false;
    std::u16string name;
    // A script whose properties cannot be read is skipped and the walk goes on; its error does not
    // reach the caller.
    if (eligible(script.get(), isEligible, name) >= 0 && isEligible && !visit(script.get(), name, status))
      break;
  }
  return status;
}

}  // namespace

ZVSTATUS EligibleFunctionNames(ZVIClassDef* cls, std::vector<std::u16string>& names) {
  return forEachEligible(cls, [&](ZVIScriptDef*, const std::u16string& name, ZVSTATUS&) {
    names.push_back(name);
    return true;
  });
}

ZVSTATUS FunctionArgumentNames(ZVIClassDef* cls, std::u16string_view function, std::vector<std::u16string>& names) {
  return forEachEligible(cls, [&](ZVIScriptDef* script, const std::u16string& name, ZVSTATUS& status) {
    if (!EqualIgnoringCase(name, function))
      return true;
    HostReference<ZVIDefList<ZVIVariableDef>> arguments;
    status = script->GetArgumentList(arguments.put());
    if (status < 0 || !arguments)
      return false;
    HostReference<ZVIVariableDef> argument;
    for (ZVSTATUS step = arguments->GetFirst(argument.put()); step >= 0 && argument;
         step = arguments->GetNext(argument.put())) {
      HostReference<ZVIString> text;
      status = argument->GetName(text.put());
      if (status < 0)
        break;
      if (text)
        names.push_back(HostText(text.get()));
    }
    // Ends the walk after the first match, so a later function of the same name adds no arguments.
    return false;
  });
}
