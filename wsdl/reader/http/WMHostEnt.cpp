/*
 * Copies the host entry's strings and addresses, because Windows Sockets owns the original and may
 * reuse it; both lists end at a null pointer.
 */
#include "WMHostEnt.h"

WMHostEnt::WMHostEnt(const hostent& entry)
    : officialName(entry.h_name ? entry.h_name : ""), addressType(entry.h_addrtype), addressLength(entry.h_length) {
  for (char** alias = entry.h_aliases; alias && *alias; ++alias)
    aliases.emplace_back(*alias);
  for (char** address = entry.h_addr_list; address && *address; ++address) {
    std::array<uint8_t, 4> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<uint8_t>((*address)[i]);
    addresses.push_back(bytes);
  }
}
