// The gateway page generator: the IDE's "Web.ZV" project kind. It keeps the project's settings,
// stores them in the project stream, checks the chosen user object, edits the settings in its
// property sheet and writes the HTML page on Deploy. It reports only status codes: no output
// line, no message box.
#pragma once

#include <cstdint>
#include <memory>

#include "VisitedClassList.h"
#include "ZVGWZVServerInfo.h"
#include "ZVWZVClassParser.h"
#include "host/ZVIClassDef.h"
#include "host/ZVIGenerator.h"
#include "host/ZVIGeneratorDef.h"

class ZVIWZVGeneratorImpl final : public ZVIGenerator, public ZVIGeneratorDef {
public:
  ZVIWZVGeneratorImpl();
  // 0, or the status of a host object the generator could not make.
  ZVSTATUS Construct();

  // ZVIUnknown, shared by both interfaces.
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID* iid, void** out) override;
  std::uint32_t ZV_STDCALL AddRef() override;
  std::uint32_t ZV_STDCALL Release() override;

  // ZVIGenerator, slots 3 to 17 (18 to 22 keep their defaults).
  ZVSTATUS ZV_STDCALL InitNew() override;
  ZVSTATUS ZV_STDCALL LoadProperties(ZVIGeneratorStream* stream) override;
  ZVSTATUS ZV_STDCALL SaveProperties(ZVIGeneratorStream* stream) override;
  ZVSTATUS ZV_STDCALL GetIsModified(std::int32_t* modified) override;
  ZVSTATUS ZV_STDCALL SetObjects(ZVIUnknown** objects, std::int32_t count) override;
  ZVSTATUS ZV_STDCALL Deploy() override;
  ZVSTATUS ZV_STDCALL GetStatusMessage(ZVIString** message) override;
  ZVSTATUS ZV_STDCALL GetStatusReport(ZVIString** report) override;
  ZVSTATUS ZV_STDCALL EditProperties() override;
  ZVSTATUS ZV_STDCALL Operation12(std::intptr_t value) override;
  ZVSTATUS ZV_STDCALL GetFlag13(std::int32_t* flag) override;
  ZVSTATUS ZV_STDCALL Operation14(std::intptr_t value, std::int32_t* out) override;
  ZVSTATUS ZV_STDCALL Operation15(std::int32_t* out) override;
  ZVSTATUS ZV_STDCALL GetFlag16(std::int32_t* flag) override;
  ZVSTATUS ZV_STDCALL SetSite(ZVIGeneratorSite* site) override;

  // Own operations after the interface's 23 slots.
  // 23: hands the classes of the held object records back to SetObjects (the site's target
  // finds them by name).
  virtual ZVSTATUS ZV_STDCALL RestoreObjects();
  virtual void ZV_STDCALL Destroy(std::uint32_t flags);  // 24: deleting destructor

  // ZVIGeneratorDef.
  ZVSTATUS ZV_STDCALL GetClassId(ZVGUID* clsid) override;
  ZVSTATUS ZV_STDCALL GetName(ZVIString** name) override;
  ZVSTATUS ZV_STDCALL GetDescription(ZVIString** text) override;
  ZVSTATUS ZV_STDCALL GetIcon(ZVHICON** icon) override;

  // Only through Release or Destroy: the object lives in the host heap.
  ~ZVIWZVGeneratorImpl();

private:

  ZVSTATUS loadProperties(ZVIGeneratorStream* stream);
  ZVSTATUS saveProperties(ZVIGeneratorStream* stream);
  ZVSTATUS setObjects(ZVIUnknown** objects, std::int32_t count);
  ZVSTATUS deploy();
  ZVSTATUS editProperties();
  ZVSTATUS restoreObjects();
  // The user object's class (the first object record) through the site's target; none when
  // there is no site, no record or no such class. `status` receives the host's answer.
  HostReference<ZVIClassDef> userObjectClass(ZVSTATUS& status);
  HostReference<ZVIClassDef> findClass(ZVITarget* target, ZVIString* name, ZVSTATUS& status);

  std::uint16_t references_ = 0;
  std::int32_t modified_ = 0;
  std::int32_t firstAssignment_ = 1;
  ZVHICON icon_ = nullptr;
  VisitedClassList visited_;
  ZVWZVClassParser classParser_{visited_};
  ZVIString* statusMessage_ = nullptr;  // no operation sets it
  HostReference<ZVIGeneratorSite> site_;
  std::unique_ptr<ZVGWZVServerInfo> settings_;
};
