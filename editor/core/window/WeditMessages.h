// The wedit window's private messages (WEM_), notification codes (WEN_) and the records they
// carry in lParam. Records are arrays of 32-bit fields (pointers are 32 bits in the IDE's
// process); out fields are written only on success unless a message says otherwise.
#pragma once

#include <cstdint>

#include <wedit/plugin_protocol.h>  // StyleRecord, LineTextRequest, WEM_GETLINELENGTH, WEM_GETLINETEXT

namespace wedit {

// Defines the binary contract between a wedit window and its host: message numbers, notification
// codes and the records that go with them. A host sends a WEM_ number with values or a record
// address in wParam and lParam, and the window procedure looks up the handler, which reads or
// fills the record in place. Traffic in the other direction goes through the callback registered
// with WEM_SETNOTIFY, which receives a WEN_ code and possibly a record. Numbers, field order and
// field sizes must stay fixed, because hosts are compiled against them. The base equals the
// Windows constant WM_USER, where private window messages begin.
constexpr uint32_t WmUser = 0x0400;

// Each value is the base plus an offset, so WEM_LOADFILE is 0x0400 + 50 = 0x0432, or 1074. A new
// message needs an unused number, since the dispatcher finds one handler per value.
// WEM_GETLINELENGTH and WEM_GETLINETEXT come from plugin_protocol.h, so look there too before
// taking a gap.
enum Message : uint32_t {
  // Text, files, undo and search.
  WEM_LOADFILE = WmUser + 50,
  WEM_INSERTFILE = WmUser + 52,
  WEM_SAVEFILE = WmUser + 53,
  WEM_SAVEFILEENCODED = WmUser + 54,
  WEM_OPENFILEDLG = WmUser + 60,
  WEM_INSERTFILEDLG = WmUser + 61,
  WEM_SAVEFILEDLG = WmUser + 62,
  WEM_HASSELECTION = WmUser + 65,
  WEM_HASTEXT = WmUser + 66,
  WEM_SETREDRAW = WmUser + 67,
  WEM_INSERTCHARS = WmUser + 70,
  WEM_INSERTTEXT = WmUser + 71,
  WEM_INSERTLINEABOVE = WmUser + 73,
  WEM_SETSELECTION = WmUser + 80,
  WEM_GETSELECTION = WmUser + 81,
  WEM_INDENTSELECTION = WmUser + 82,
  WEM_OUTDENTSELECTION = WmUser + 83,
  WEM_GETSELTEXT = WmUser + 84,
  WEM_CLEARSELECTION = WmUser + 85,
  WEM_DELETERANGE = WmUser + 86,
  WEM_SETSCANNER = WmUser + 100,
  WEM_GETSTYLECOUNT = WmUser + 101,
  WEM_GETELEMENTAT = WmUser + 102,
  WEM_SETSTYLETEXTCOLOR = WmUser + 103,
  WEM_SETSTYLEBKCOLOR = WmUser + 104,
  WEM_GETSTYLETEXTCOLOR = WmUser + 105,
  WEM_GETSTYLEBKCOLOR = WmUser + 106,
  WEM_SETBKCOLOR = WmUser + 107,
  WEM_GETBKCOLOR = WmUser + 108,
  // The result is the name's length without its terminator. With lParam 0 nothing is copied;
  // otherwise lParam must point to room for 80 char16_t units.
  WEM_GETSTYLENAME = WmUser + 109,
  WEM_GETCARETLINE = WmUser + 110,
  WEM_GETCARETCOL = WmUser + 111,
  WEM_SETCARETPOS = WmUser + 112,
  WEM_MOVECARET = WmUser + 113,
  WEM_SCROLL = WmUser + 114,
  WEM_SHOWLINE = WmUser + 115,
  WEM_MATCHBRACKET = WmUser + 116,
  WEM_SETCARETFROMPOINT = WmUser + 117,
  WEM_ENUMLINES = WmUser + 118,
  WEM_SETMODIFIED = WmUser + 120,
  WEM_GETMODIFIED = WmUser + 121,
  WEM_SETREADONLY = WmUser + 122,
  WEM_GETREADONLY = WmUser + 123,
  WEM_SETWORDMODE = WmUser + 124,
  WEM_GETWORDMODE = WmUser + 125,
  WEM_SETSTICKYCOLUMN = WmUser + 126,
  WEM_GETSTICKYCOLUMN = WmUser + 127,
  WEM_CHOOSEFONT = WmUser + 130,
  WEM_BEGINUNDOGROUP = WmUser + 138,
  WEM_ENDUNDOGROUP = WmUser + 139,
  WEM_UNDO = WmUser + 140,
  WEM_REDO = WmUser + 141,
  WEM_GETUNDOCOUNT = WmUser + 142,
  WEM_GETREDOCOUNT = WmUser + 143,
  WEM_CLEARUNDO = WmUser + 144,
  WEM_SETNOACTIVATE = WmUser + 145,
  WEM_GETNOACTIVATE = WmUser + 146,
  WEM_SETCARETSTYLE = WmUser + 147,
  WEM_GETCARETSTYLE = WmUser + 148,
  WEM_BEGINSEARCH = WmUser + 150,
  WEM_FIND = WmUser + 151,
  WEM_REPLACE = WmUser + 152,
  WEM_REPLACEALL = WmUser + 153,
  WEM_GETFIRSTVISIBLELINE = WmUser + 160,
  WEM_GETLINECOUNT = WmUser + 161,
  WEM_GETCARETLINELENGTH = WmUser + 162,
  WEM_GETENDOFFSET = WmUser + 163,
  WEM_GETCARETLINESIZE = WmUser + 164,
  WEM_GETTEXTLENGTH = WmUser + 165,
  WEM_GETLINESIZE = WmUser + 170,
  WEM_DELETELINE = WmUser + 172,
  WEM_INSERTLINE = WmUser + 173,
  WEM_GETLINEPART = WmUser + 174,
  WEM_DELETECHARS = WmUser + 175,
  WEM_INSERTCHARSAT = WmUser + 176,
  WEM_SETNOTIFY = WmUser + 177,
  WEM_GETTEXTCOLOR = WmUser + 190,
  WEM_SETTEXTCOLOR = WmUser + 191,
  WEM_CLEARTEXT = WmUser + 200,
  WEM_SETLINEATTR = WmUser + 201,
  WEM_GETLINEATTR = WmUser + 202,
  WEM_SETMARGINWIDTH = WmUser + 203,
  WEM_GETMARGINWIDTH = WmUser + 204,
  WEM_SETMARGINREPAINT = WmUser + 205,
  WEM_GETMARGINREPAINT = WmUser + 206,
  WEM_PRINTLINES = WmUser + 207,
  WEM_SETINDENTER = WmUser + 250,
  WEM_REINDENTLINE = WmUser + 251,
  WEM_SETDLGCODE = WmUser + 260,
  WEM_GETDLGCODE = WmUser + 261,
  // Runs the same colouring routine as WEM_CONTINUERECOLOR, which passes false where this one
  // passes true.
  WEM_RECOLORNOW = WmUser + 262,
  WEM_CANPASTE = WmUser + 263,
  WEM_SETTABWIDTH = WmUser + 270,
  WEM_GETTABWIDTH = WmUser + 271,
  WEM_SETINDENTUNIT = WmUser + 272,
  WEM_GETINDENTUNIT = WmUser + 273,
  WEM_SETEXPANDTABS = WmUser + 276,
  WEM_GETEXPANDTABS = WmUser + 277,
  WEM_SETTABSCALE = WmUser + 280,
  WEM_GETTABSCALE = WmUser + 281,
  WEM_SETSELCLICKNOTIFY = WmUser + 290,
  WEM_GETSELCLICKNOTIFY = WmUser + 291,
  WEM_SETHOSTLINESTYLES = WmUser + 292,
  WEM_SETLINEPROTECTION = WmUser + 293,
  WEM_INSERTTEXTAT = WmUser + 294,
  WEM_SETATTRNOTIFY = WmUser + 295,
  WEM_LOADFROMCALLBACK = WmUser + 296,
  WEM_SETTRUSTHOSTEDITS = WmUser + 297,
  WEM_SETFINALLINEEND = WmUser + 298,
  WEM_GETLASTMATCH = WmUser + 299,
  WEM_CONTINUERECOLOR = WmUser + 300,
  WEM_FLUSHNOTIFY = WmUser + 301,
  WEM_GETSELECTIONRECT = WmUser + 302,
  WEM_REFRESH = WmUser + 303,
  WEM_GETCARETDISPLAYCOL = WmUser + 304,
  WEM_POSFROMPOINT = WmUser + 305,
  WEM_GETWORDEXTENT = WmUser + 306,
  WEM_SETMARGINFILL = WmUser + 307,
  WEM_GETMARGINFILL = WmUser + 308,
  WEM_GETCARETPOS = WmUser + 309,
  WEM_RESETSEARCHWRAP = WmUser + 310,
  WEM_GETWORDLENGTHATPOINT = WmUser + 311,
  WEM_GETWORDATPOINT = WmUser + 312,
  WEM_GETWORDLENGTHATCARET = WmUser + 313,
  WEM_GETWORDATCARET = WmUser + 314,
  WEM_BREAKUNDOMERGE = WmUser + 315,
  WEM_AUTOSCROLL = WmUser + 316,
};

// Codes of the notification callback.
enum Notification : int32_t {
  // These codes arrive as the callback's first argument and form a number range of their own,
  // separate from the window messages.
  WEN_DROPOUTSIDE = 1,
  WEN_CONTEXTCLICK = 2,
  WEN_CHANGED = 3,
  WEN_ATTRRELEASED = 4,
  WEN_ATTRSPLITMID = 5,
  WEN_ATTRJOIN = 6,
  WEN_MARGINCLICK = 7,
  WEN_PAINTMARGIN = 8,
  WEN_CARETMOVED = 9,
  WEN_EDITREFUSED = 10,
  WEN_SELECTIONCLICK = 11,
  WEN_SELCHANGED = 12,
  WEN_QUERYLINESTYLE = 13,
  WEN_ATTRSPLIT = 14,
  WEN_QUERYPROTECTED = 15,
};

#if defined(_WIN32)
// On 32-bit x86 a __stdcall function removes its own arguments from the stack. A host callback
// built with another convention would leave the stack pointer wrong after the call, so every
// callback type here carries this macro.
#define WEDIT_CALLBACK __stdcall
#else
#define WEDIT_CALLBACK
#endif

// The host's notification callback: (code, argument, user value); the argument is 0 or the
// address of a record that lives only during the call.
using EditNotifyProc = int32_t(WEDIT_CALLBACK*)(int32_t code, intptr_t argument, intptr_t user);

// Both fields are copied while the message is handled, so the record itself may be a temporary.
// The callback and whatever the user value refers to must stay valid until the registration is
// replaced or cleared.
struct NotifyRegistration {  // WEM_SETNOTIFY
  EditNotifyProc callback;
  intptr_t user;
};

struct LineRange {  // WEM_SETSELECTION, WEM_GETSELECTION, WEM_DELETERANGE, WEM_GETLASTMATCH
  int32_t startLine, startColumn, endLine, endColumn;
};

// The length is explicit in count, in contrast to TextAt, which carries only a pointer.
struct LineChars {  // WEM_INSERTLINE, WEM_INSERTCHARSAT, WEM_DELETECHARS (characters unused)
  int32_t line;
  int32_t column;  // reserved for WEM_INSERTLINE
  const char16_t* characters;
  int32_t count;
};

struct LinePart {  // WEM_GETLINEPART
  int32_t line, start;
  char16_t* buffer;
  int32_t count;
};

struct LineAttr {  // WEM_SETLINEATTR
  int32_t line, attribute;
};

// With no count field, the end of the text has to be found from the text itself, so it must be
// terminated.
struct TextAt {  // WEM_INSERTTEXTAT
  int32_t line, column;
  const char16_t* text;
};

struct TextBuffer {  // WEM_GETSELTEXT, WEM_GETWORDATCARET
  char16_t* buffer;
  int32_t capacity;
};

struct ReplaceAllRequest {  // WEM_REPLACEALL
  const char16_t* pattern;
  const char16_t* replacement;
  int32_t count;  // out
};

struct ShowLineRequest {  // WEM_SHOWLINE
  int32_t line, above, below;
};

// When setting, any nonzero flag means default. When reading, color holds the resolved colour even
// if the flag is 1, so sending a record back unchanged keeps the default in force. A COLORREF has
// red in its low byte: pure red is 0x000000FF and pure blue 0x00FF0000.
struct ColorSetting {  // style, window and text colours: flag 1 = the default colour
  int32_t useDefault;
  uint32_t color;  // COLORREF
};

// The out fields are written on a miss as well: style becomes -1 and both lengths 0. On a hit,
// length and length2 receive the same value, the length of the whole element and not the part
// after column.
struct ElementQuery {  // WEM_GETELEMENTAT
  int32_t line, column;
  int32_t style, length, length2;  // out
};

// Any nonzero value switches a flag on, and reading returns exactly 0 or 1. The reading handler
// fills the record by position, so the two fields must keep this order.
struct MarginRepaint {  // WEM_SETMARGINREPAINT, WEM_GETMARGINREPAINT
  int32_t onEdit, onRecolour;
};

struct PointQuery {  // WEM_POSFROMPOINT (screen point)
  int32_t x, y;
  int32_t line, column;  // out
};

struct WordExtent {  // WEM_GETWORDEXTENT
  int32_t line, column;
  int32_t startLine, startColumn, endLine, endColumn;  // out
};

struct WordAtPoint {  // WEM_GETWORDATPOINT (screen point); WEM_GETWORDLENGTHATPOINT reads x, y
  int32_t x, y;
  char16_t* buffer;
  int32_t capacity;
};

struct CaretPoint {  // WEM_GETCARETPOS
  int32_t x, y;
};

// With 32-bit pointers the rectangle occupies bytes 0 to 15, dc sits at 16 and the line and column
// limits follow from 20, for 36 bytes in all. The device context is the sender's and must stay
// valid during the call.
struct PrintRequest {  // WEM_PRINTLINES
  int32_t left, top, right, bottom;
  void* dc;
  int32_t firstLine, lastLine, firstColumn, lastColumn;
};

// The window can read this record only after the callback has returned, so characters must not
// point to a local buffer of the callback.
struct LoadCallbackLine {  // filled by the WEM_LOADFROMCALLBACK callback
  const char16_t* characters;
  int32_t count;
  int32_t attribute;
};
using LoadLineProc = int32_t(WEDIT_CALLBACK*)(LoadCallbackLine* line, int32_t index, intptr_t user);
// The callback comes first and the user value second, as in NotifyRegistration.
struct LoadCallbackRequest {
  LoadLineProc callback;
  intptr_t user;
};

using EnumLineProc = int32_t(WEDIT_CALLBACK*)(int32_t index, const char16_t* characters, int32_t length,
                                              int32_t attribute, intptr_t user);
// Here the user value comes first, the reverse of LoadCallbackRequest and NotifyRegistration. Both
// fields have the same size in a 32-bit process, so a host that declares the record by hand gets
// no size mismatch to warn it of a swap.
struct EnumLinesRequest {  // WEM_ENUMLINES
  intptr_t user;
  EnumLineProc callback;
};

// Notification records.
struct PointRecord {  // WEN_DROPOUTSIDE
  int32_t x, y;
};
// One layout serves both click notifications, so a callback has to use the code to know which of
// them it received.
struct ClickRecord {  // WEN_MARGINCLICK, WEN_SELECTIONCLICK
  int32_t line, x, y, attribute, leftButton, doubleClick;
};
// With 32-bit pointers, dc is at byte 0, the rectangle at 4 to 19, line at 20 and attribute at 24.
// The record lives only during the call, so a host that needs the values later must copy them.
struct PaintMarginRecord {  // WEN_PAINTMARGIN
  void* dc;
  int32_t left, top, right, bottom;
  int32_t line, attribute;
};
struct LineStyleRecord {  // WEN_QUERYLINESTYLE
  int32_t attribute, style;
};
// Both fields describe the line being asked about and none is set aside for a reply, which leaves
// the callback's return value to carry the answer.
struct ProtectedRecord {  // WEN_QUERYPROTECTED
  int32_t line, attribute;
};

}  // namespace wedit
