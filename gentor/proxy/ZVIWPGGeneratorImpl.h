// ZVIWPGGeneratorImpl: the generator object of the "Web Service Proxy" project kind. It
// implements three of the IDE's generator interfaces itself (ZVIGenerator, ZVIGeneratorDef and
// ZVIGeneratorUI, their tables at the start of the object in that order), keeps the project
// settings and selection, and reads and writes them through the project stream.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "HostLibraryServices.h"
#include "ProxyProject.h"
#include "ZVGStringList.h"
#include "host/ZVIGenerator.h"
#include "host/ZVIGeneratorDef.h"
#include "host/ZVIGeneratorSite.h"
#include "host/ZVIGeneratorUI.h"
#include "host/ZVITarget.h"

class ZVGWPGEngine;
class ZVGWPGPageSet;

class ZVIWPGGeneratorImpl final : public ZVIGenerator, public ZVIGeneratorDef, public ZVIGeneratorUI {
public:
  ZVIWPGGeneratorImpl();

  // ZVIGenerator (the unknown slots answer for all three tables).
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID* iid, void** out) override;
  std::uint32_t ZV_STDCALL AddRef() override;
  std::uint32_t ZV_STDCALL Release() override;
  ZVSTATUS ZV_STDCALL InitNew() override;
  ZVSTATUS ZV_STDCALL LoadProperties(ZVIGeneratorStream* stream) override;
  ZVSTATUS ZV_STDCALL SaveProperties(ZVIGeneratorStream* stream) override;
  ZVSTATUS ZV_STDCALL GetIsModified(std::int32_t* modified) override;
  ZVSTATUS ZV_STDCALL SetObjects(ZVIUnknown** objects, std::int32_t count) override;
  ZVSTATUS ZV_STDCALL Deploy() override;
  ZVSTATUS ZV_STDCALL GetStatusMessage(ZVIString** message) override;
  ZVSTATUS ZV_STDCALL GetStatusReport(ZVIString** report) override;
  ZVSTATUS ZV_STDCALL EditProperties() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Operation12(std::intptr_t) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL GetFlag13(std::int32_t* flag) override { return answer(flag, 0); }
  ZVSTATUS ZV_STDCALL Operation14(std::intptr_t, std::int32_t* out) override { return answer(out, 1); }
  ZVSTATUS ZV_STDCALL Operation15(std::int32_t* out) override { return answer(out, 0); }
  ZVSTATUS ZV_STDCALL GetFlag16(std::int32_t* flag) override { return answer(flag, 1); }
  ZVSTATUS ZV_STDCALL SetSite(ZVIGeneratorSite* site) override;
  ZVSTATUS ZV_STDCALL GetFlag18(std::int32_t* flag) override { return answer(flag, 1); }
  ZVSTATUS ZV_STDCALL Operation20(std::intptr_t) override { return ZV_FAIL; }

  // The build's own operations, after the interface's 23 slots.
  virtual ZVSTATUS ZV_STDCALL ImportProxies();                                                        // 23
  virtual ZVSTATUS ZV_STDCALL WriteLibraryEntry(const char16_t* library, std::int32_t index, ProxyCompileSession* session);  // 24
  virtual ZVSTATUS ZV_STDCALL CompileEntryFirstPass(const char16_t* library, std::int32_t index,
                                                    ProxyCompileSession* session);                    // 25
  virtual ZVSTATUS ZV_STDCALL CompileEntry(const char16_t* library, std::int32_t index, ProxyCompileSession* session,
                                           std::int32_t);                                             // 26
  virtual ZVSTATUS ZV_STDCALL GenerateProxies();                                                      // 27
  // Loads the project's document into the engine; 0, or 0x80043C00 with a message.
  virtual ZVSTATUS ZV_STDCALL RefreshServiceList(ZVGWPGEngine* engine);                               // 28
  // 0 when the deployment library is a ".zvl" path; otherwise says why and adds the message.
  virtual ZVSTATUS ZV_STDCALL ValidateDeploymentLibrary();                                            // 29
  // The entry name of an engine text as a new host-heap text (none for the module list).
  virtual ZVSTATUS ZV_STDCALL CheckProxySource(const char16_t* text, char16_t** name);                // 30
  virtual ZVSTATUS ZV_STDCALL CheckGeneratedSource(std::int32_t index, char16_t** name);              // 31
  virtual ZVSTATUS ZV_STDCALL GetLibraryList(ZVGStringList* list);                                    // 32
  virtual ZVSTATUS ZV_STDCALL GetTargetSession(ZVTargetInfo** target);                                // 33
  virtual ZVSTATUS ZV_STDCALL OpenCompiler(ProxyCompileSession** session);                            // 34
  virtual ZVSTATUS ZV_STDCALL ReleaseTargetSession(ProxyCompileSession** session);                    // 35
  virtual ZVSTATUS ZV_STDCALL Operation36() { return ZV_OK; }                                         // 36
  virtual void ZV_STDCALL Destroy(std::uint32_t flags);                                               // 37: deleting destructor

  // ZVIGeneratorDef
  ZVSTATUS ZV_STDCALL GetClassId(ZVGUID* clsid) override;
  ZVSTATUS ZV_STDCALL GetName(ZVIString** name) override;
  ZVSTATUS ZV_STDCALL GetDescription(ZVIString** text) override;
  ZVSTATUS ZV_STDCALL GetIcon(ZVHICON** icon) override;

  // ZVIGeneratorUI
  ZVSTATUS ZV_STDCALL CreatePages(std::int32_t flag, ZVHWND parent) override;
  ZVSTATUS ZV_STDCALL ResizePages() override;
  ZVSTATUS ZV_STDCALL ApplyPages() override;
  ZVSTATUS ZV_STDCALL Operation5(std::intptr_t, std::intptr_t) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL SaveState(ZVIGeneratorStream* stream) override;
  ZVSTATUS ZV_STDCALL LoadState(ZVIGeneratorStream* stream) override;
  ZVSTATUS ZV_STDCALL SetPageSite(ZVIUnknown* site) override;

  // Every user-visible message: a message box without a site, an "Error: " line with one (a
  // question then counts as answered OK).
  int ShowMessage(HWND owner, const char16_t* text, const char16_t* caption, UINT flags);
  // Sends a message line to the site; line breaks and TABs become blanks.
  void SendSiteMessage(std::u16string text, const char16_t* link);
  // Replaces the status message and tells the site.
  void SetStatusMessage(const char16_t* text);

  // Copies the record into the pages and shows their sheet in the parent window.
  ZVSTATUS FillPages();

  // The build's messages as site lines after a heading.
  void WriteErrorSummary();

  ZVGWPGServerInfo& Info() { return *info_; }
  ZVGWPGSelectionList& Selection() { return selection_; }

  // Only through Release or Destroy: the object lives in the host heap.
  ~ZVIWPGGeneratorImpl();

private:
  template <typename T>
  friend void DestroyHostObject(T*, unsigned) noexcept;

  ProxyImport Importer();
  ZVSTATUS RunPass(ProxyCompileSession* session, std::int32_t index,
                   ZVSTATUS (ProxyImport::*pass)(const ZVGStringList&, std::int32_t));
  ZVSTATUS CheckGeneratedSourceOf(const ZVGStringList& sources, std::int32_t index, char16_t** name);
  void WriteCapture();

  static ZVSTATUS answer(std::int32_t* out, std::int32_t value) {
    if (!out)
      return ZV_FAIL;
    *out = value;
    return ZV_OK;
  }

  std::uint16_t references_ = 0;
  ZVGWPGServerInfo* info_ = nullptr;
  ZVGWPGSelectionList selection_;
  ZVGStringList messages_;  // errors and warnings of the current build
  ZVGStringList proxySources_;
  ZVGStringList structureSources_;
  ZVGStringList* currentSources_ = nullptr;
  ZVGStringList unusable_;  // objects listed under the rebuild warning of this build
  ZVGStringList done_;      // entry names handled in the current pass
  std::int32_t libraryPrepared_ = 0;
  HostLibraryServices libraryHost_{*this};
  bool captureOn_ = false;  // set from the environment, also when the file could not be opened
  std::FILE* captureFile_ = nullptr;
  std::string captureText_;  // blocks not yet written to the capture file
  std::int32_t modified_ = 0;
  HICON icon_ = nullptr;
  ZVIString* statusMessage_ = nullptr;
  ZVIGeneratorSite* site_ = nullptr;
  ZVIUnknown* pageSite_ = nullptr;
  ZVGWPGPageSet* pageSet_ = nullptr;  // while the pages exist
  HWND pageParent_ = nullptr;
  HWND sheet_ = nullptr;
  void DestroyPages();
};
