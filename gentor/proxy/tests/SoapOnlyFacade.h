// What a facade over the SOAP engine alone needs beside it: a .NET engine that is not there and
// a host with no service path or program.
#pragma once

#include "WsdlEngineFacade.h"

struct NoNet : NetEngineApi {
  std::int32_t Init(const char16_t*) override { return -1; }
  std::int32_t SetWsdlLocation(const char16_t*) override { return -1; }
  std::int32_t SetPrefix(const char16_t*) override { return -1; }
  std::int32_t SetZVLName(const char16_t*) override { return -1; }
  std::int32_t SetDllName(const char16_t*) override { return -1; }
  std::int32_t GetLastError(char16_t*) override { return 0; }
  std::int32_t GenerateCSCode(const char16_t*, std::int32_t) override { return -3; }
  std::int32_t GetProxyCount() override { return -1; }
  std::int32_t GetProxyName(std::int32_t, char16_t*) override { return 0; }
  std::int32_t GetProxyDefinition(const char16_t*, char16_t*) override { return 0; }
  std::int32_t IsProxyOrStruct(const char16_t*) override { return -1; }
  std::int32_t GetDllName(char16_t*) override { return 0; }
};

struct NoHost : EngineHost {
  std::u16string TargetServicePath() override { return {}; }
  std::u16string ProgramPath() override { return {}; }
  bool FileReadable(const std::u16string&) override { return false; }
};
