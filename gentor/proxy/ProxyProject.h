// The proxy project's settings (ZVGWPGServerInfo) and their project stream: eight keyed lines of
// UTF-16 text, fields separated by TAB, each line ended by CR LF:
//
//   (empty line)
//   WSDLLOCATION:<stored location><TAB>
//   COMPONENT:<n>{<TAB><service>::<port>::<proxy name>}   port entries
//   PACKAGE:<m>{<TAB><service>}                           whole-service entries
//   COMMENT:<library comments>
//   DEPLOYMENT:<stored library><TAB><clear 1|0><TAB><confirm 1|0>
//   PROJECT:<project name>
//   PREFIX:<proxy name prefix>
//   ASSEMBLY:<firewall 1|0><TAB><use .NET 1|0><TAB><stored assembly path>
//
// Paths are stored relative to the target's folder (the host's path functions, injected here as
// ProjectPaths) and made full again on reading. Reading is tolerant: lines may come in any order,
// form feeds count as TABs, anything unrecognised is ignored, and an absent or empty value keeps
// the setting it would have replaced.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ZVGWPGSelectionList.h"

struct ZVGWPGServerInfo {
  std::u16string WsdlLocation;       // "file://" and a full path, or an http(s) address
  std::u16string Prefix;             // put in front of every generated proxy name
  std::u16string ProjectName;
  std::u16string DeploymentLibrary;  // full path of the ZVL library receiving the proxies
  std::u16string Comments;           // comment of a newly created deployment library
  std::int32_t ClearLibrary = 0;     // clear the deployment library on build
  std::int32_t UseDotNet = 0;        // WSDL engine: .NET (1) or the SOAP engine (0)
  std::int32_t Firewall = 0;         // use the specific firewall setting
  std::int32_t ConfirmRemoval = 0;   // confirm before removing objects from the library
  std::u16string AssemblyPath;       // full path of the .NET assembly built from the WSDL
  std::u16string AssemblyFile;
};

// The host's conversions between full paths and their stored form for one target folder.
class ProjectPaths {
public:
  virtual ~ProjectPaths() = default;
  virtual std::u16string Resolve(std::u16string_view fullPath) const = 0;  // full -> stored
  virtual std::u16string Combine(std::u16string_view stored) const = 0;    // stored -> full
};

// The stream's lines in order, each with its CR LF; each is one write. Walks `selection`.
std::vector<std::u16string> ProjectStreamLines(const ZVGWPGServerInfo& info, ZVGWPGSelectionList& selection,
                                               const ProjectPaths& paths);

// Reads a stream's text into `info` and adds its entries to `selection` (without emptying it).
void ReadProjectStream(std::u16string_view text, ZVGWPGServerInfo& info, ZVGWPGSelectionList& selection,
                       const ProjectPaths& paths);

// The value of the decimal digits at the start of the text; 0 when it does not begin with one.
std::int32_t ReadLeadingNumber(std::u16string_view text);
