/*
 * Pure string helpers that turn a typed or chosen key path into a file name, container name, file
 * kind or quoted command line; they open no file and start no process.
 */
#include "StrongNameKey.h"

#include "PageText.h"

std::u16string NewKeyFileName(std::u16string_view typed) {
  std::u16string name(typed);
  // "app" becomes "app.snk", "app.SNK" stays as typed, and an empty name becomes just ".snk".
  if (!EndsWithIgnoringCase(name, u".snk"))
    name += u".snk";
  return name;
}

std::u16string StrongNameToolPath(std::u16string_view dotNetFolder) {
  return std::u16string(dotNetFolder) + u"Bin\\NETFX 4.0 Tools\\sn.exe";
}

std::u16string StrongNameCommandLine(std::u16string_view toolPath, std::u16string_view keyPath) {
  // A quote in the tool path is refused too, as is an empty key path, which would leave -k an
  // empty argument.
  if (keyPath.empty() || toolPath.find(u'"') != std::u16string_view::npos ||
      keyPath.find(u'"') != std::u16string_view::npos)
    return {};
  std::u16string line = u"\"";
  line += toolPath;
  line += u"\" -k \"";
  line += keyPath;
  line += u'"';
  return line;
}

std::u16string KeyContainerFor(std::u16string_view keyName) { return u"ZV_KEY_" + std::u16string(keyName); }

std::u16string KeyFileNamePart(std::u16string_view path) {
  const size_t slash = path.rfind(u'\\');
  return slash == std::u16string_view::npos ? std::u16string() : std::u16string(path.substr(slash + 1));
}

KeyFileKind KeyFileKindOf(std::u16string_view path) noexcept {
  if (EndsWithIgnoringCase(path, u".snk"))
    return KeyFileKind::StrongNameKey;
  if (EndsWithIgnoringCase(path, u".pfx"))
    return KeyFileKind::Certificate;
  return KeyFileKind::Other;
}
