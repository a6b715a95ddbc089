// A deep copy of a Windows Sockets host entry, kept in the request's cache of resolved names.
#pragma once

#include <winsock2.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct WMHostEnt {
  std::string officialName;
  std::vector<std::string> aliases;
  int16_t addressType = AF_INET;
  int16_t addressLength = 4;
  std::vector<std::array<uint8_t, 4>> addresses;

  WMHostEnt() = default;
  explicit WMHostEnt(const hostent& entry);
  virtual ~WMHostEnt() = default;
};
