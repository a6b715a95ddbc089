// The IDE's session record (hostsys ZVGetSession), as the modules read it.
//
// Modules read only the words named here; the rest of the record is the host's. Word numbers
// count 32-bit words from 0.
#pragma once

#include <cstddef>

#include "host/ZVIServiceProvider.h"

// The project record the session's word 9 points to.
#pragma pack(push, 1)
struct ZVSessionProject {
  char16_t Name[516];        // default web application name, zero-terminated
  void* LibraryListOwner;    // byte 1032: passed to hostdev ZVDevGetLibraryList with the record
};
#pragma pack(pop)

// Bits of ZVSession::Flags.
enum ZVSessionFlag : std::uint32_t {
  ZVSessionSmartClient = 0x00000001,   // smart-client publishing possible
  ZVSessionAltNetEngine = 0x00000008,  // the alternative .NET WSDL engine library
  ZVSessionFlag10 = 0x00000010,
  ZVSessionFlag20 = 0x00000020,
  ZVSessionWorkFolderA = 0x00010000,   // further services for the .NET working folder
  ZVSessionWorkFolderB = 0x00020000,
};

#pragma pack(push, 1)
struct ZVSession {
  void* HostPrivate0;             // word 0
  IZV_ServiceProvider* Services;  // word 1: hands out IDE services by identifier
  ZVIUnknown* Application;        // word 2: the current application object
  void* HostPrivate3;             // word 3
  void* Pool;                     // word 4: the session's memory pool (hostshared ZVPool*)
  void* HostPrivate5;             // word 5
  void* VirtualMachine;           // word 6: the virtual-machine handle (hostvm ZVVM*)
  void* HostPrivate7;             // word 7
  void* HostPrivate8;             // word 8
  ZVSessionProject* Project;      // word 9
  ZVHWND MainWindow;              // word 10: the IDE's main window
  void* HostPrivate11[8];         // words 11 to 18
  std::uint32_t Flags;            // byte 76: ZVSessionFlag bits; its low byte is the "flag byte"
};
#pragma pack(pop)

#if ZV_I686
static_assert(offsetof(ZVSession, Services) == 1 * 4, "service provider is word 1");
static_assert(offsetof(ZVSession, Pool) == 4 * 4, "memory pool is word 4");
static_assert(offsetof(ZVSession, VirtualMachine) == 6 * 4, "virtual machine is word 6");
static_assert(offsetof(ZVSession, Project) == 9 * 4, "project record is word 9");
static_assert(offsetof(ZVSession, MainWindow) == 10 * 4, "main window is word 10");
static_assert(offsetof(ZVSession, Flags) == 76, "flag byte at byte 76");
static_assert(offsetof(ZVSessionProject, LibraryListOwner) == 1032, "library-list owner at byte 1032");
#endif
