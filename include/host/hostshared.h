// hostshared: the IDE's shared library (allocator, host strings). Functions are declared here as
// the modules call them; the stand-in in host/hostshared exports each under this exact name.
#pragma once

#include <cstdint>

#include "host/ZVIString.h"

// The host heap. Deliverables that use it forward their global allocation operators here.
ZV_HOSTAPI void* ZVMemAlloc(std::uint32_t bytes);  // none when out of memory
ZV_HOSTAPI void ZVMemFree(void* block);            // none is ignored

// A host string of the kind CZV_String holds (slot 3 compares; see ZVIString.h), one reference.
// Negative on failure, *out then none.
ZV_HOSTAPI ZVSTATUS ZVCreateString(const char16_t* text, ZVIString** out);

// Trims blanks and tabs in place (mode 1: both ends; 2: the front; 3: the end); answers `text`.
ZV_HOSTAPI char16_t* ZVTrimString(char16_t* text, std::int32_t mode);

class ZVILinkBuilder;
// A new object link for "<kind>://", one reference. Negative on failure.
ZV_HOSTAPI ZVSTATUS ZVXmlNodeGetB(ZVIString* kind, ZVILinkBuilder** link);
// The link's text form, one reference. Negative on failure.
ZV_HOSTAPI ZVSTATUS ZVXmlNodeGetA(ZVILinkBuilder* link, ZVIString** text);

class ZVIXmlDocumentFactory;
// The factory of the host's XML documents, one reference. Negative on failure.
ZV_HOSTAPI ZVSTATUS ZVXmlCreateDocument(ZVIXmlDocumentFactory** factory);

// What ZVStartProcess fills in for its caller.
struct ZVProcessRecord {
  std::uint32_t ExitCode;   // the exit code once the process has ended
  std::uint32_t ProcessId;
};

// Starts a program and returns at once: 1 when it started, 0 when it did not. `program` may be
// none (the parameter text then holds the whole command line). `folder` none: the caller's
// current folder. `outputFile`/`errorFile` (none: not caught): the process's standard output and
// error output are appended to these files. With `wantHandles` 1 the process and its main
// thread's handles are stored (the caller closes them); otherwise they are closed. The option
// words (`showOption`, `hidden`, `reserved7`, `reserved10`) are the host's: 0 hides the window.
ZV_HOSTAPI std::int32_t ZVStartProcess(const char16_t* program, const char16_t* parameters, ZVProcessRecord* record,
                                       std::int32_t showOption, std::int32_t hidden, const char16_t* folder,
                                       std::int32_t reserved7, const char16_t* outputFile, const char16_t* errorFile,
                                       std::int32_t reserved10, std::int32_t wantHandles, ZVHANDLE* process,
                                       ZVHANDLE* thread);

// Memory of a host pool (the session's word 4). Blocks of the stand-in's pools are host-heap
// blocks.
ZV_HOSTAPI void* ZVPoolAlloc(void* pool, std::uint32_t bytes);
ZV_HOSTAPI void ZVPoolFree(void* pool, const void* block);  // none is ignored

// Opens a file for reading: a handle closed with _lclose, or -1 (HFILE_ERROR) when it cannot.
ZV_HOSTAPI std::int32_t ZVOpenFile(const char16_t* path);

// Reads the rest of a file opened with ZVOpenFile as text into a new block of the pool (twice
// the file's size plus two bytes), terminated; `chars` (may be none) receives its length. The
// host converts the encoding: UTF-16 after its byte-order mark, UTF-8 with or without one, else
// the ANSI code page. None (and 0 characters) when the file cannot be read or the pool has no
// room. The block is given back with ZVPoolFree.
ZV_HOSTAPI char16_t* ZVReadTextFile(void* pool, std::int32_t file, std::uint32_t* chars);

// A copy of the text in a pool (`subpool` 0: the pool itself); given back with ZVPoolFree.
ZV_HOSTAPI char16_t* ZVPoolStrDup(void* pool, void* subpool, const char16_t* text);
// Ends a pool made by ZVCreateContext with everything in it.
ZV_HOSTAPI void ZVPoolDestroy(void* pool);
// A new virtual-machine context (its own pool) carrying an application name; none on failure.
ZV_HOSTAPI void* ZVCreateContext(void* parent, std::uint32_t flags);
// A context begins with this record: the caller sets the application name that the sessions made
// with the context carry (none: unnamed). The text must outlive the sessions.
struct ZVContextRecord {
  const char16_t* ApplicationName;
};

// Library directories. An entry as ZVLibDirectory hands it to the callback.
struct ZVLibEntry {
  const char16_t* Name;  // "object.kind"
};
using ZVLibEntryProc = void (*)(const ZVLibEntry* entry, void* context);
// Opens a library for reading (mode 1) in a pool; none when it cannot be opened.
ZV_HOSTAPI void* ZVLibOpen(void* pool, const char16_t* path, std::int32_t mode);
// Calls `proc` for each entry whose name matches the pattern (".*" followed by a text and "$":
// names ending in that text); the number of entries visited.
ZV_HOSTAPI std::int32_t ZVLibDirectory(void* library, const char16_t* pattern, ZVLibEntryProc proc, void* context);
ZV_HOSTAPI void ZVLibClose(void* library);

// The host's open-file dialog over an OPENFILENAMEW record the caller fills: nonzero when the
// user confirmed a choice (the record's file buffer then holds it).
ZV_HOSTAPI std::int32_t ZVGetOpenFileName(void* record);

// Opens a registry key below the current user's root: `root` is an HKEY (HKEY_CURRENT_USER),
// `access` the REGSAM mask. Answers the registry's error code (0: opened, the caller then closes
// *key with RegCloseKey); *key is none on failure.
ZV_HOSTAPI std::int32_t ZVRegOpenKey(ZVHANDLE root, const char16_t* path, std::uint32_t access, ZVHANDLE* key);
class IZV_ServiceProvider;
// A painter's own service object, one reference: services registered with it are its own, and
// every other identifier is asked of the frame's site. Detach lets the site go.
ZV_HOSTAPI ZVSTATUS ZVAttachPainter(IZV_ServiceProvider* site, IZV_ServiceProvider** out);
// A new object holder (IZV_ObjectHolder) and a new command table (IZV_CommandTable), one
// reference each. Negative on failure, *out then none.
ZV_HOSTAPI ZVSTATUS ZVCreateObjectA(void** out);
ZV_HOSTAPI ZVSTATUS ZVCreateObjectB(void** out);
// The IDE's save dialog over an OPENFILENAMEW record: non-zero when a file was chosen.
ZV_HOSTAPI std::int32_t ZVGetSaveFileName(void* openFileName);

// A host list in a pool: its entries in order, each one text of the pool; a host service fills
// it. The entries, their texts and the list itself are given back with ZVPoolFree.
struct ZVListEntry {
  ZVListEntry* Next;
  char16_t* Text;
};
struct ZVList {
  void* Pool;
  std::int32_t Count;
  ZVListEntry* First;
  ZVListEntry* Last;
};
// An empty list in the pool; none when the pool has no room.
ZV_HOSTAPI ZVList* ZVListCreate(void* pool);
