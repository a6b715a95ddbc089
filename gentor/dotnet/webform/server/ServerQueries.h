// The IIS server check's questions to this machine: Winsock 2.2 for the name lookups and
// genshared's IIS queries.
#pragma once

#include <string>

#include "IisServerCheck.h"

class WinsockIisQueries final : public IisServerQueries {
public:
  explicit WinsockIisQueries(std::u16string buildFolder) : build_(std::move(buildFolder)) {}

  bool StartNetwork() override;
  void EndNetwork() override;
  ThisMachine Machine() override;
  std::u16string FirstAddress(std::u16string_view name) override;
  int QueryIis(const std::u16string& host, int& majorVersion, std::u16string& information,
               std::u16string& toolFolder) override;
  int QuerySite(const std::u16string& host, const IisServerFacts& facts, const std::u16string& information,
                std::u16string& site, std::u16string& rootFolder) override;

private:
  std::u16string build_;
};
