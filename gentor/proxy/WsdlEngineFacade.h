// The one object through which the proxy wizard's pages, selection dialog and build talk to a
// WSDL engine (ZVGWPGEngine wraps it). Two engines stand behind it: the SOAP engine and the .NET
// engine; the use-.NET flag of the last load chooses which one every query asks. Each engine
// returns texts in two calls: without a buffer the length, with a buffer of length + 1 zeroed
// characters the text (never read past what was allocated). A failure keeps the engine's own
// message, or the operation's fixed text, followed by one blank, until the next failure.
//
// The engines and the host's answers are injected, so the facade is portable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "WsdlEngine.h"
#include "ZVGStringList.h"

// The SOAP engine's calls (its counts and indices are 16-bit).
class SoapEngineApi {
public:
  virtual ~SoapEngineApi() = default;
  virtual std::int32_t SetWsdlLocation(const char16_t* location) = 0;  // non-zero: loaded
  virtual std::int32_t GetErrorString(char16_t* buffer) = 0;
  virtual std::int16_t GetServiceCount() = 0;
  virtual std::int32_t GetServiceName(std::int16_t index, char16_t* buffer) = 0;
  virtual std::int16_t GetPortCount(const char16_t* service) = 0;
  virtual std::int32_t GetPortName(const char16_t* service, std::int16_t index, char16_t* buffer) = 0;
  virtual std::int16_t GetStructCount() = 0;
  virtual std::int32_t GetStructName(std::int16_t index, char16_t* buffer) = 0;
  virtual std::int32_t GetStructDefinition(std::int16_t index, char16_t* buffer) = 0;
  virtual std::int32_t GetProxyString(const char16_t* service, const char16_t* port, const char16_t* proxy,
                                      char16_t* buffer) = 0;
};

// The .NET engine's calls the facade makes (wsnet_ forwarders).
class NetEngineApi {
public:
  virtual ~NetEngineApi() = default;
  virtual std::int32_t Init(const char16_t* folder) = 0;
  virtual std::int32_t SetWsdlLocation(const char16_t* location) = 0;
  virtual std::int32_t SetPrefix(const char16_t* prefix) = 0;
  virtual std::int32_t SetZVLName(const char16_t* folder) = 0;
  virtual std::int32_t SetDllName(const char16_t* name) = 0;
  virtual std::int32_t GetLastError(char16_t* buffer) = 0;
  virtual std::int32_t GenerateCSCode(const char16_t* assembly, std::int32_t generate) = 0;
  virtual std::int32_t GetProxyCount() = 0;
  virtual std::int32_t GetProxyName(std::int32_t index, char16_t* buffer) = 0;
  virtual std::int32_t GetProxyDefinition(const char16_t* name, char16_t* buffer) = 0;
  virtual std::int32_t IsProxyOrStruct(const char16_t* name) = 0;
  virtual std::int32_t GetDllName(char16_t* buffer) = 0;
};

// What the facade asks of the host.
class EngineHost {
public:
  virtual ~EngineHost() = default;
  // The file path the IDE's target service names ("" without service or string).
  virtual std::u16string TargetServicePath() = 0;
  // The host program's full path.
  virtual std::u16string ProgramPath() = 0;
  virtual bool FileReadable(const std::u16string& path) = 0;
};

class WsdlEngineFacade final : public WsdlEngine {
public:
  WsdlEngineFacade(SoapEngineApi& soap, NetEngineApi& net, EngineHost& host) : soap_(soap), net_(net), host_(host) {}

  std::int32_t LoadWsdl(const char16_t* location, std::int32_t useDotNet, std::int32_t firewall, std::int32_t generate) override;
  void AttachAssembly(const char16_t* location, const char16_t* assemblyPath) override;
  std::int32_t SetAssemblyName(const char16_t* text) override;
  void SetPrefix(const char16_t* text) override;
  std::int32_t SetZVLName(const char16_t* text) override;
  std::int32_t GetServiceList(ZVGStringList& list) override;
  std::int32_t GetPortList(const char16_t* service, ZVGStringList& list) override;
  std::int32_t GetStructList(ZVGStringList& list) override;
  std::int32_t GetPortProxy(const char16_t* service, const char16_t* port, const char16_t* proxy, ZVGStringList* list) override;
  std::int32_t GetDefinition(const char16_t* name, ZVGStringList* list) override;

  bool UsesDotNet() const { return useDotNet_ != 0; }

private:
  void SetError(const char16_t* fixedText);
  std::int32_t NetNames(ZVGStringList& list, std::int32_t kind);
  std::u16string WorkingFolder();
  std::u16string ProgramWorkFolder();

  SoapEngineApi& soap_;
  NetEngineApi& net_;
  EngineHost& host_;
  // The SOAP engine's structure names and the first index of each, read once per load: a whole
  // service asks for its structures one by one.
  std::unordered_map<std::u16string, std::int16_t> structIndex_;
  bool structIndexRead_ = false;
};

// The folder of a path, up to its last backslash ("" without one).
std::u16string PathFolder(const std::u16string& path);
// An engine's working folder: the folder of `path`, else the program's folder + "\TmpWebService".
std::u16string EngineWorkFolder(const std::u16string& path, const std::u16string& programPath);

// The two-call text protocol over any getter: none when the first answer is below 1.
template <typename Getter>
std::optional<std::u16string> EngineText(Getter get) {
  const std::int32_t length = get(static_cast<char16_t*>(nullptr));
  if (length < 1)
    return std::nullopt;
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  const std::int32_t written = get(text.data());
  // The text ends where the second answer says, never past what was allocated.
  const std::size_t end = written < 0 ? 0 : static_cast<std::size_t>(written < length ? written : length);
  text.resize(end);
  return text;
}
