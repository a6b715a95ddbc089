// Basic types of the IDE's plug-in contract: status codes, identifiers, handles and the calling
// convention of interface operations. Portable: no Windows header, so portable code and native
// tests can include every host header.
#pragma once

#include <cstdint>

// Interface operations use the Windows stdcall convention on i686; elsewhere (native builds of
// portable code) the default convention stands in for it.
#if defined(_WIN32) && !defined(_WIN64)
#define ZV_STDCALL __stdcall
#else
#define ZV_STDCALL
#endif

// Exported host-library functions: plain C names, the caller's calling convention.
#define ZV_HOSTAPI extern "C"

// True when layouts can be checked byte for byte against the 32-bit records of the IDE.
#if defined(__i386__) || defined(_M_IX86)
#define ZV_I686 1
#else
#define ZV_I686 0
#endif

using ZVSTATUS = std::int32_t;

// 0 is success; every failure of a generator operation is this one code.
constexpr ZVSTATUS ZV_OK = 0;
constexpr ZVSTATUS ZV_FAIL = static_cast<ZVSTATUS>(0x80043C00u);

// A 16-byte identifier laid out as a Windows GUID.
struct ZVGUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
static_assert(sizeof(ZVGUID) == 16, "identifiers are 16 bytes");

// Windows handles as the interfaces carry them; Windows code casts them to HWND, HICON, HANDLE.
using ZVHWND = void*;
using ZVHICON = void*;
using ZVHANDLE = void*;
using ZVHINSTANCE = void*;
