// The IDE's editor objects as the web painters call them: the editor factory, the environment
// and its document loaders, documents, editor views and their document side, the idle manager,
// and the command table and object holder of hostshared. Texts marked BSTR are made with
// SysAllocString by the object that answers them and freed by the caller with SysFreeString.
// Window, picture and command-target arguments are the Windows objects of those names, carried
// here as ZVIUnknown so that the header stays portable.
#pragma once

#include "host/ZVGuids.h"
#include "host/ZVIEditorService.h"
#include "host/ZVIServiceProvider.h"
#include "host/ZVIString.h"

using ZVBSTR = char16_t*;

namespace zvguid {

// The class of the IDE's editor factory (hostsys ZVCreateInstance) and its interface.
constexpr ZVGUID CLSID_EditorFactory = {0x2BE733AF, 0x0D36, 0x11D3, {0xBF, 0x68, 0x00, 0xC0, 0x4F, 0x79, 0x47, 0xD7}};
constexpr ZVGUID IID_IZV_EditorFactory = {0xCC8E66A1, 0x0A30, 0x11D3, {0xBF, 0x67, 0x00, 0xC0, 0x4F, 0x79, 0x47, 0xD7}};
// The two variants of the environment's document loader; the first is asked first.
constexpr ZVGUID IID_IZV_DocumentLoader = {0x4D291CC5, 0x070B, 0x11D3, {0x81, 0x0B, 0x00, 0x10, 0x4B, 0xA0, 0x5E, 0x59}};
constexpr ZVGUID IID_IZV_DocumentLoaderAlt = {0xD8D8F0D3, 0x0C44, 0x4CCC, {0x92, 0x39, 0x3C, 0x7E, 0xFD, 0x54, 0xC7, 0xB6}};
constexpr ZVGUID IID_IZV_EditorDescription = {0x4D291CC3, 0x070B, 0x11D3, {0x81, 0x0B, 0x00, 0x10, 0x4B, 0xA0, 0x5E, 0x59}};
constexpr ZVGUID IID_IZV_DocumentView = {0xD0F8D664, 0x0A3F, 0x11D3, {0xBF, 0x67, 0x00, 0xC0, 0x4F, 0x79, 0x47, 0xD7}};
// The idle manager's service and the request it calls back.
constexpr ZVGUID SID_IdleManager = {0x00E541B1, 0xAF00, 0x11D1, {0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA}};
constexpr ZVGUID IID_IZV_IdleRequest = {0x00E541B2, 0xAF00, 0x11D1, {0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA}};
// A service entry of the frame's site: the host string of the file dialogs' last folder.
constexpr ZVGUID SID_LastDialogFolder = {0x00E541CE, 0xAF00, 0x11D1, {0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA}};
// Under these a painter registers itself in its service object.
constexpr ZVGUID SID_Painter = {0x310D4D38, 0x1DDB, 0x11D3, {0x80, 0x85, 0x00, 0xC0, 0x4F, 0x79, 0x47, 0xB4}};
constexpr ZVGUID SID_DocumentPainter = {0x0CDA11D6, 0x867B, 0x11D3, {0x80, 0xED, 0x00, 0xC0, 0x4F, 0x79, 0x47, 0xB4}};

}  // namespace zvguid

class IZV_EditorEnvironment : public ZVIUnknown {};  // reached only through QueryInterface

// The editor service (zvguid::SID_EditorService) as the painters see its table: slot 26 follows
// the operations the generators call.
class IZV_EditorEnvironmentService : public ZVIEditorService {
public:
  virtual ZVSTATUS ZV_STDCALL GetEnvironment(IZV_EditorEnvironment** out) = 0;  // 26
};

class IZV_EditorDocument : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL GetDocumentDescription(ZVBSTR* out) = 0;  // 3
  virtual ZVSTATUS ZV_STDCALL Open(std::int32_t* result) = 0;           // 4: reads the named file
  virtual ZVSTATUS ZV_STDCALL GetName(ZVBSTR* out) = 0;                 // 5
};

class IZV_EditorFactory : public ZVIUnknown {
public:
  // 3: a view of the document (none: an empty one) for the editor type, in the site's window.
  virtual ZVSTATUS ZV_STDCALL CreateView(const char16_t* editorType, ZVIUnknown* windowSite, IZV_EditorDocument* document,
                                         class IZV_EditorView** out) = 0;
  virtual ZVSTATUS ZV_STDCALL GetEditorType(IZV_EditorDocument* document, ZVBSTR* out) = 0;            // 4
  virtual ZVSTATUS ZV_STDCALL GetFileFilter(const char16_t* editorType, ZVBSTR* out) = 0;              // 5
  virtual ZVSTATUS ZV_STDCALL GetDefaultExtension(const char16_t* editorType, ZVBSTR* out) = 0;        // 6
};

class IZV_DocumentLoader : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL GetDefaultFolder(ZVIString** out) = 0;                              // 3
  // 4: a document for the path (an empty path: a new document); the file is read by Open.
  virtual ZVSTATUS ZV_STDCALL CreateDocument(ZVIString* path, IZV_EditorDocument** out) = 0;
};

class IZV_EditorDescription : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL GetTypeDescription(ZVIString** out) = 0;  // 3
};

// A collection of host command objects or one of them; the painters walk menus, groups and
// toolbars through it.
// What IZV_Command::GetInfo fills (32 bytes on the IDE's side): the caller sets the mask of
// wanted fields and zeroes the rest; texts are BSTR that the caller frees.
struct ZVCommandInfo {
  std::uint32_t Mask;
  void* Picture;             // 0x2: an IPicture, only read by the caller
  std::uint32_t Accelerator; // 0x10: flags in the low byte, key in the high 16 bits
  ZVBSTR Name;               // 0x4
  ZVBSTR Description;        // 0x8
  std::uint32_t Checked;     // 0x1
  std::uint32_t Style;       // 0x20
  std::uint32_t Width;       // 0x40
};

class IZV_Command : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL Next(IZV_Command** out) = 0;         // 3: 0 while there is one
  virtual ZVSTATUS ZV_STDCALL GetId(std::int32_t* id) = 0;         // 4: 0 and -1 are separators
  virtual ZVSTATUS ZV_STDCALL GetChildren(IZV_Command** out) = 0;  // 5
  virtual ZVSTATUS ZV_STDCALL GetInfo(void* information) = 0;      // 6: the 32-byte information record
  virtual ZVSTATUS ZV_STDCALL GetGroup(ZVGUID* group) = 0;         // 7
  virtual ZVSTATUS ZV_STDCALL GetKind(std::int32_t* kind) = 0;     // 8: 1 = a combo box
};

class IZV_EditorView : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL GetCaption(ZVBSTR* out) = 0;                      // 3
  virtual ZVSTATUS ZV_STDCALL GetDocument(IZV_EditorDocument** out) = 0;        // 4
  virtual ZVSTATUS ZV_STDCALL GetMenus(IZV_Command** out) = 0;                  // 5: 0 when there are some
  virtual ZVSTATUS ZV_STDCALL GetCommandGroups(IZV_Command** out) = 0;          // 6
  virtual ZVSTATUS ZV_STDCALL GetToolbars(IZV_Command** out) = 0;               // 7
  virtual ZVSTATUS ZV_STDCALL GetIcon(ZVIUnknown** picture) = 0;                // 8: an IPicture
  virtual ZVSTATUS ZV_STDCALL Close() = 0;                                      // 9
  virtual ZVSTATUS ZV_STDCALL ShowDocument(IZV_EditorDocument* document) = 0;   // 10
  virtual ZVSTATUS ZV_STDCALL FrameRequest() = 0;                               // 11
};

class IZV_DocumentView : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL IsDirty(std::int32_t* dirty) = 0;                 // 3
  virtual ZVSTATUS ZV_STDCALL GetFileFilter(ZVBSTR* out) = 0;                   // 4
  virtual ZVSTATUS ZV_STDCALL Save() = 0;                                       // 5
  virtual ZVSTATUS ZV_STDCALL SaveAs(IZV_EditorDocument* document) = 0;         // 6
};

class IZV_IdleRequest : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL OnIdle() = 0;  // 3
};

class IZV_IdleManager : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL Reserved3() = 0;
  virtual ZVSTATUS ZV_STDCALL AddRequest(IZV_IdleRequest* request) = 0;     // 4
  virtual ZVSTATUS ZV_STDCALL RemoveRequest(IZV_IdleRequest* request) = 0;  // 5
};

// hostshared ZVCreateObjectB: command objects by the painter's 16-bit command identifier.
class IZV_CommandTable : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL AddCommand(std::uint16_t id, IZV_Command* command) = 0;      // 3
  virtual ZVSTATUS ZV_STDCALL RemoveCommand(std::uint16_t id) = 0;                         // 4
  virtual ZVSTATUS ZV_STDCALL FindCommand(std::uint16_t id, IZV_Command** out) = 0;        // 5: negative: none
};

// hostshared ZVCreateObjectA: keeps one reference to each object handed to it.
class IZV_ObjectHolder : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL Hold(ZVIUnknown* object) = 0;  // 3
};
