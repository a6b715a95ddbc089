// The rules of a proxy build that need no host: names that Quillon reserves, proxy naming,
// the deployment library check, the check of an engine's source text, the names of the files a
// fatal compile leaves in the temporary folder, and the build's messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "QuillonText.h"
#include "ZVGStringList.h"

// 1 when the name is one of Quillon's reserved words / type names (case ignored), else 0.
std::int32_t IsQuillonReservedWord(std::u16string_view name);
std::int32_t IsQuillonTypeName(std::u16string_view name);

// A proxy name as the build uses it: every character outside the identifier alphabet of the
// generated sources ("/", "\" and "." among them) becomes "_"; a reserved word or type name
// gets "ws_" in front, and `warning` then receives the build's warning text.
std::u16string BuildProxyName(std::u16string_view name, std::u16string* warning);

// Whether the source names the identifier as a whole word (no identifier character on either
// side of it).
bool NamesIdentifier(std::u16string_view source, std::u16string_view identifier);

// Calls `named` with every whole word of the source (each longest run of identifier
// characters), in order, repeats included: one pass finds every identifier a source names.
template <typename Named>
void ForEachIdentifier(std::u16string_view source, Named named) {
  for (std::size_t at = 0; at < source.size();) {
    if (!IsIdentifierCharacter(source[at])) {
      ++at;
      continue;
    }
    std::size_t end = at + 1;
    while (end < source.size() && IsIdentifierCharacter(source[end]))
      ++end;
    named(source.substr(at, end - at));
    at = end;
  }
}

// 0 when the library path ends in the extension ".zvl" (any case), otherwise the number of the
// text that says what is wrong (no library, or another extension).
int DeploymentLibraryProblem(std::u16string_view library);

// What the check of one engine source found.
struct SourceCheck {
  bool Valid = false;         // an object source (with a name) or the module-list comment
  std::u16string EntryName;   // "name.ext" from the export header; empty for the module list
  std::u16string Warning;     // the message for an unknown text
};
SourceCheck CheckProxySource(const char16_t* text);

// The text written into the library entry: the source after its header line; empty when the
// source is only that line.
std::u16string_view EntryBody(std::u16string_view source);

// The entry name without its suffix, and with its dot made "_" (for the log file's name).
std::u16string EntryStem(std::u16string_view entryName);
std::u16string EntryLogStem(std::u16string_view entryName);

// True when the name is one plain file-name component: not empty, no "\", "/", ":", no "." or
// ".." alone, no control character and no device name (CON, NUL, COM1 ...), so a file made from
// it stays in the folder it is joined to.
bool IsPlainFileName(std::u16string_view name);

// The message for a port whose proxy came back empty (`count` 0) or failed (`count` < 0).
std::u16string NoFilesMessage(std::int32_t count, std::u16string_view servicePort, std::u16string_view errorText);

// The warning for an engine text that is neither an object nor the module list.
std::u16string InvalidSourceWarning(std::u16string_view text);
