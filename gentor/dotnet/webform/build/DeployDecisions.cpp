/*
 * Pure comparisons of current settings with recorded ones, plus a scan of a command line for risky
 * macro values; nothing is stored between calls.
 */
#include "DeployDecisions.h"

namespace {

std::string_view beforeBuild(std::string_view text) {
  const size_t at = text.find("Build");
  return at == std::string_view::npos ? text : text.substr(0, at);
}

}  // namespace

bool SameRelease(std::string_view versionLine, std::string_view label) {
  const size_t end = versionLine.find_first_of("\r\n");
  if (end != std::string_view::npos)
    versionLine = versionLine.substr(0, end);
  // "X 1.0 Build 5" and "X 1.0 Build 7" both shrink to "X 1.0 " and match; a label "X 1.0" does
  // not, since the blank before "Build" stays.
  return beforeBuild(versionLine) == beforeBuild(label);
}

bool SigningChanged(const SigningSettings& current, const SigningSettings& recorded) {
  if (current.SignAssembly != recorded.SignAssembly)
    return true;
  // With signing off on both sides, leftover key settings do not count as a change.
  if (current.SignAssembly == 0)
    return false;
  // The key file matters only when no container name was recorded.
  return current.KeyContainerName != recorded.KeyContainerName ||
         (recorded.KeyContainerName.empty() && current.StrongnameKeyfile != recorded.StrongnameKeyfile) ||
         current.DelaySignOnly != recorded.DelaySignOnly;
}

std::u16string UnsafeMacroUse(std::u16string_view commandLine, std::u16string_view name, std::u16string_view value) {
  if (name.empty() || value.find_first_of(u"&|<>^%") == std::u16string_view::npos)
    return {};
  // With value "a&b", a name inside quotes is passed over, but the same name after the closing
  // quote returns "a&b".
  bool quoted = false;
  for (size_t i = 0; i < commandLine.size(); ++i) {
    if (commandLine[i] == u'"')
      quoted = !quoted;
    else if (!quoted && commandLine.substr(i, name.size()) == name)
      return std::u16string(value);
  }
  return {};
}

bool AsksDebugSymbolQuestion(bool debugBuild, bool fullBuild, bool forced, bool recorded, std::int32_t enableDebugSymbol,
                             std::int32_t recordedEnableDebugSymbol) noexcept {
  return debugBuild && !fullBuild && !forced && recorded && enableDebugSymbol != recordedEnableDebugSymbol;
}

bool ConfigurationChanged(bool recorded, std::int32_t debugBuild, std::int32_t recordedDebugBuild) noexcept {
  return !recorded || debugBuild != recordedDebugBuild;
}
