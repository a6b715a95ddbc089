// The host frame record: the IDE object that owns a painter window (Web_Create's last argument).
// A 32-bit host record; painters read these fields, the host fills them. Offsets are bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/ZVIServiceProvider.h"

// The object at offset 12: the IDE's title (message box caption) at its byte offset 12.
struct ZVHostTitle {
  std::uint32_t Reserved[3];
  char16_t Text[128];
};

struct ZVHostFrame {
  std::uint32_t Reserved0;
  IZV_ServiceProvider* Site;      // 4: the frame's service site
  std::uint32_t Reserved8;
  ZVHostTitle* Title;             // 12
  void* Pool;                     // 16: the frame's memory pool
  std::uint32_t Reserved20[3];
  void* BarOwner;                 // 32: the command-bar owner
  std::uint32_t Reserved36;
  ZVHWND MainWindow;              // 40: the IDE's main frame window
  ZVHWND MdiClient;               // 44
  std::uint32_t Reserved48[9];
  void* CurrentRecord;            // 84: a WebOpenRecord while a save notification is sent
};

#if ZV_I686
static_assert(offsetof(ZVHostFrame, Site) == 4 && offsetof(ZVHostFrame, Title) == 12 && offsetof(ZVHostFrame, Pool) == 16 &&
                  offsetof(ZVHostFrame, BarOwner) == 32 && offsetof(ZVHostFrame, MainWindow) == 40 &&
                  offsetof(ZVHostFrame, MdiClient) == 44 && offsetof(ZVHostFrame, CurrentRecord) == 84,
              "the host frame record's layout");
static_assert(offsetof(ZVHostTitle, Text) == 12, "the title object's layout");
#endif
