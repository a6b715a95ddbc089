// A scanner plug-in that misbehaves, for the editor's binding tests: it answers positions far
// outside the line, fills every style name without a terminator, and (built as
// refusingscanner.dll) refuses the interface version.
#include <cstdint>

#include <wedit/plugin_protocol.h>

using wedit::StyleRecord;

extern "C" {

int32_t __stdcall wedit_init(int32_t version) {
#ifdef REFUSE_VERSION
  (void)version;
  return 0;
#else
  return version == wedit::ScannerVersion;
#endif
}

int32_t __stdcall wedit_style_count() { return 2; }

int32_t __stdcall wedit_style_default(int32_t style, StyleRecord* record) {
  record->textIsDefault = 0;
  record->textColor = style == 1 ? wedit::rgb(255, 0, 0) : 0;
  record->backIsDefault = 1;
  record->backColor = 0;
  for (char16_t& unit : record->name)
    unit = u'N';
  return 1;
}

int32_t __stdcall wedit_rescan_file(const char16_t*, int32_t) { return 0; }

int32_t __stdcall wedit_scan_elt(uint32_t* state, const char16_t*, int32_t length, int32_t* position, int32_t* flag) {
  static int32_t calls = 0;
  *state = 0;
  *flag = 0;
  if (length > 0)
    *position = ++calls % 2 ? -100 : 1000000;
  return 1;
}

}  // extern "C"
