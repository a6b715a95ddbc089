// A site and project target for the gateway generator under test: the target finds classes of
// a stand-in class model by name, the site counts its deploy brackets.
#pragma once

#include <map>
#include <string>

#include "FakeClasses.h"
#include "HostStringText.h"
#include "host/ZVIGeneratorSite.h"

namespace gatewayhost {

// Serves only FindObject; the other methods answer ZV_FAIL and leave their out arguments
// untouched.
class ClassTarget final : public fake::Counted<ZVITarget> {
public:
  // Keys match exactly, case included. The pointers are plain, so the map keeps no class alive and
  // whoever made the classes must keep them.
  std::map<std::u16string, fake::Class*> classes;

  ZVSTATUS ZV_STDCALL Reserved3() override { return ZV_FAIL; }
  // An unknown name is not an error: out is nulled first and ZV_OK returned, so a caller has to
  // test the pointer as well as the status.
  ZVSTATUS ZV_STDCALL FindObject(ZVIString* name, ZVIUnknown** out) override {
    *out = nullptr;
    auto found = classes.find(HostText(name));
    return found == classes.end() ? ZV_OK : found->second->give(reinterpret_cast<ZVIClassDef**>(out));
  }
  ZVSTATUS ZV_STDCALL Reserved5() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved6() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved7() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL GetLibraryList(ZVIString**) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL GetInfo(ZVTargetInfo**) override { return ZV_FAIL; }
};

class Site final : public fake::Counted<ZVIGeneratorSite> {
public:
  explicit Site(ClassTarget& target) : target_(target) {}
  // WriteOutput, AddMessage and AddLinkedMessage all count into lines and drop their text.
  int begins = 0, ends = 0, lines = 0;

  ZVSTATUS ZV_STDCALL EndDeploy(ZVIGenerator*) override { return ++ends, ZV_OK; }
  ZVSTATUS ZV_STDCALL BeginDeploy(ZVIGenerator*) override { return ++begins, ZV_OK; }
  ZVSTATUS ZV_STDCALL Reserved5() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL WriteOutput(ZVIString*) override { return ++lines, ZV_OK; }
  ZVSTATUS ZV_STDCALL Reserved7() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL GetTarget(ZVITarget** out) override { return target_.give(out); }
  ZVSTATUS ZV_STDCALL StatusChanged(ZVIGenerator*) override { return ZV_OK; }
  ZVSTATUS ZV_STDCALL AddMessage(ZVIString*) override { return ++lines, ZV_OK; }
  ZVSTATUS ZV_STDCALL AddLinkedMessage(ZVIString*, ZVIString*) override { return ++lines, ZV_OK; }

private:
  // Held by reference, so the target must outlive the site.
  ClassTarget& target_;
};

}  // namespace gatewayhost
