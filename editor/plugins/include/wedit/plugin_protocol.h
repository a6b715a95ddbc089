// The protocol between the wedit editor and its language plug-ins (scanners and indenters).
//
// A plug-in is a DLL whose entry points are stdcall functions exported under their decorated
// names; the editor looks each one up by that exact name every time it needs it. All arguments
// and results are 32 bits wide. Line characters handed to a plug-in are the editor's own
// storage: not NUL-terminated and valid only during the call.
//
// Scanner: the editor calls init with ScannerVersion, reads the style table once (style_count,
// then style_default for each number) and then cuts every line into elements with scan_elt,
// carrying the state word from the end of one line to the start of the next. After an edit
// of one line it asks rescan_file whether later lines may need recolouring.
//
// Indenter: the editor calls init with IndenterVersion; indent_curr answers by how many columns
// a line's indentation changes and may read other lines back with WEM_GETLINELENGTH and
// WEM_GETLINETEXT; indent_check answers whether a typed character completed a closing keyword.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define WEDIT_STDCALL __stdcall
#else
#define WEDIT_STDCALL
#endif

namespace wedit {

constexpr int32_t ScannerVersion = 1;
constexpr int32_t IndenterVersion = 2;

// A style as a scanner hands it over (176 bytes). A non-zero default flag means the window's
// own colour is used in place of the colour beside it.
struct StyleRecord {
  uint32_t textIsDefault;
  uint32_t textColor;        // COLORREF 0x00BBGGRR
  uint32_t backIsDefault;
  uint32_t backColor;        // COLORREF
  char16_t name[80];         // NUL-terminated
};
static_assert(sizeof(StyleRecord) == 176, "StyleRecord is a fixed 176-byte record");

constexpr uint32_t rgb(uint32_t red, uint32_t green, uint32_t blue) { return red | (green << 8) | (blue << 16); }

// The scanner state word: byte 0 flags, byte 1 machine state, high 16 bits sub-state. The
// editor only stores it (one per line, 0 before the first line) and passes it back.
constexpr uint32_t stateFlags(uint32_t word) { return word & 0xFFu; }
constexpr uint32_t stateMachine(uint32_t word) { return (word >> 8) & 0xFFu; }
constexpr uint32_t stateSub(uint32_t word) { return word >> 16; }
constexpr uint32_t makeState(uint32_t flags, uint32_t machine, uint32_t sub) {
  return (flags & 0xFFu) | ((machine & 0xFFu) << 8) | (sub << 16);
}

// lParam of WEM_GETLINETEXT: the editor copies the line from column 0 into buffer, at most
// capacity characters, without a terminating NUL, and answers the number copied.
struct LineTextRequest {
  int32_t line;
  uint32_t reserved;
  char16_t* buffer;
  int32_t capacity;
};

// The two editor messages an indenter sends (WM_USER + 166 and WM_USER + 171). The editor's own
// message header may already define them as macros.
#ifndef WEM_GETLINELENGTH
constexpr uint32_t WEM_GETLINELENGTH = 0x0400 + 166;  // lParam: line; answer: its length
#endif
#ifndef WEM_GETLINETEXT
constexpr uint32_t WEM_GETLINETEXT = 0x0400 + 171;    // lParam: LineTextRequest*
#endif

// Words that close a Quillon block: typing one at the start of a line outdents it at once (the
// indenter's check). The editor's outdent watcher, which undoes such an outdent when the word
// turns out longer, keeps a list of its own. Longer words come before their prefixes so that
// "the first word the text begins with" finds the longest.
constexpr const char16_t* OutdentWords[] = {
    u"next", u"loop", u"until", u"case", u"catch", u"finally", u"elseif", u"else", u"end",
    u"#elseif", u"#else", u"#end",
};

// Entry points of a scanner plug-in, with the exact names the editor looks up.
using ScanInitFn = int32_t(WEDIT_STDCALL*)(int32_t version);
using StyleCountFn = int32_t(WEDIT_STDCALL*)();
using StyleDefaultFn = int32_t(WEDIT_STDCALL*)(int32_t style, StyleRecord* record);
using RescanFileFn = int32_t(WEDIT_STDCALL*)(const char16_t* characters, int32_t count);
using ScanElementFn = int32_t(WEDIT_STDCALL*)(uint32_t* state, const char16_t* characters, int32_t length,
                                              int32_t* position, int32_t* flag);
constexpr const char* ScanInitName = "_wedit_init@4";
constexpr const char* StyleCountName = "_wedit_style_count@0";
constexpr const char* StyleDefaultName = "_wedit_style_default@8";
constexpr const char* RescanFileName = "_wedit_rescan_file@8";
constexpr const char* ScanElementName = "_wedit_scan_elt@20";

// Entry points of an indenter plug-in. The window is the editor's HWND.
using IndentInitFn = int32_t(WEDIT_STDCALL*)(int32_t version);
using IndentFn = int32_t(WEDIT_STDCALL*)(void* window, int32_t unit, int32_t tabWidth, int32_t line,
                                         const char16_t* characters, int32_t column);
constexpr const char* IndentInitName = "_wedit_indent_init@4";
constexpr const char* IndentCurrName = "_wedit_indent_curr@24";
constexpr const char* IndentCheckName = "_wedit_indent_check@24";

}  // namespace wedit
