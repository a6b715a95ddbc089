// cipherhost: the IDE's cipher service, which keeps secrets such as a stored proxy or FTP
// password encrypted for the current user. A caller creates a service, turns a password into
// an encrypted block (Encrypt) and the block into text that can be stored in the registry or
// in XML (BlockToText); reading it back is TextToBlock and then Decrypt. Every block and text
// the service hands out is given back with Free, and the service with Release.
#pragma once

#include <cstdint>

#include "host/ZVTypes.h"

class ZVCipherService {
public:
  // A new block holding the zero-terminated text encrypted.
  virtual ZVSTATUS ZV_STDCALL Encrypt(const char16_t* text, std::uint8_t** block, std::uint32_t* length) = 0;
  // A new zero-terminated text decrypted from the block; fails for a block altered or made
  // for another user.
  virtual ZVSTATUS ZV_STDCALL Decrypt(const std::uint8_t* block, std::uint32_t length, char16_t** text) = 0;
  // The block as a new zero-terminated text of printable ASCII characters (no line breaks).
  virtual ZVSTATUS ZV_STDCALL BlockToText(const std::uint8_t* block, std::uint32_t length, char16_t** text) = 0;
  // The new block a text of BlockToText stands for; fails for any other text.
  virtual ZVSTATUS ZV_STDCALL TextToBlock(const char16_t* text, std::uint8_t** block, std::uint32_t* length) = 0;
  // Gives back (and wipes) a block or text of this service; none is ignored.
  virtual void ZV_STDCALL Free(void* memory) = 0;
  virtual void ZV_STDCALL Release() = 0;
};

// Creates a cipher service. The memory pool may be none; blocks and texts are given back with
// ZVCipherService::Free whether or not a pool was named. flags: 0.
ZV_HOSTAPI ZVSTATUS ZVCreateCipherService(ZVCipherService** service, void* pool, std::uint32_t flags);
