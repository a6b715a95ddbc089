// ZVIWPGGeneratorImpl: the generator object of the "Web Service Proxy" project kind. It
// implements three of the IDE's generator interfaces itself (ZVIGenerator, ZVIGeneratorDef and
// ZVIGeneratorUI, their tables at the start of the object in that order), keeps the project
// settings and selection, and reads and writes them through the project stream.
#pragma once

#include <windows.h>

#include <cstdint>

#include "ProxyProject.h"
#include "ZVGStringList.h"
#include "host/ZVIGenerator.h"
#include "host/ZVIGeneratorDef.h"
#include "host/ZVIGeneratorSite.h"
#include "host/ZVIGeneratorUI.h"

class ZVIWPGGeneratorImpl final : public ZVIGenerator, public ZVIGeneratorDef, public ZVIGeneratorUI {
public:
  ZVIWPGGeneratorImpl();
  ~ZVIWPGGeneratorImpl();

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

  // ZVIGeneratorDef
  ZVSTATUS ZV_STDCALL GetClassId(ZVGUID* clsid) override;
  ZVSTATUS ZV_STDCALL GetName(ZVIString** name) override;
  ZVSTATUS ZV_STDCALL GetDescription(ZVIString** text) override;
  ZVSTATUS ZV_STDCALL GetIcon(ZVHICON** icon) override;

  // ZVIGeneratorUI
  ZVSTATUS ZV_STDCALL CreatePages(std::int32_t flag, ZVHWND parent) override;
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

  // 0 when the deployment library is a ".zvl" path; otherwise says why and adds the message.
  ZVSTATUS ValidateDeploymentLibrary();
  // Loads the project's document into the engine; 0, or 0x80043C00 with a message.
  ZVSTATUS RefreshServiceList(class ZVGWPGEngine& engine);
  // Loads the document and asks the engine for the sources of every selected entry.
  ZVSTATUS GenerateProxies();
  // The build's messages as site lines after a heading.
  void WriteErrorSummary();

  ZVGWPGServerInfo& Info() { return *info_; }
  ZVGWPGSelectionList& Selection() { return selection_; }

private:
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
  std::int32_t modified_ = 0;
  HICON icon_ = nullptr;
  ZVIString* statusMessage_ = nullptr;
  ZVIGeneratorSite* site_ = nullptr;
  ZVIUnknown* pageSite_ = nullptr;
};
