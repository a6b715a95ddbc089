// Entry points of a scanner plug-in DLL, exported under their decorated names by its .def
// file. Status codes, never exceptions, cross the module boundary.
#include "plugin_scanner.h"

#include <zv/wtext.h>

#include <cstdint>

extern "C" {

int32_t __stdcall wedit_init(int32_t version) {
  try {
    return wedit::pluginScanner().init(version);
  } catch (...) {
    return 0;
  }
}

int32_t __stdcall wedit_style_count() {
  try {
    return wedit::pluginScanner().styleCount();
  } catch (...) {
    return 0;
  }
}

int32_t __stdcall wedit_style_default(int32_t style, wedit::StyleRecord* record) {
  try {
    return wedit::pluginScanner().styleDefault(style, record);
  } catch (...) {
    return 0;
  }
}

int32_t __stdcall wedit_rescan_file(const wchar_t* characters, int32_t count) {
  try {
    return wedit::pluginScanner().rescanFile(zv::u16(characters), count);
  } catch (...) {
    return 0;
  }
}

int32_t __stdcall wedit_scan_elt(uint32_t* state, const wchar_t* characters, int32_t length, int32_t* position,
                                 int32_t* flag) {
  try {
    return wedit::pluginScanner().scanElement(state, zv::u16(characters), length, position, flag);
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
