/*
 * Implements the generator object that the IDE drives through two interfaces with one reference
 * count. The state lives in settings_, which Construct or InitNew makes, LoadProperties fills and
 * SaveProperties writes out. SetObjects records the chosen classes by name and runs the class
 * check, for which SetSite must have supplied a site. RestoreObjects later finds the classes by
 * those names and feeds them through the same path. Most public operations wrap their work in
 * zv::Barrier with ZV_FAIL as the fallback status.
 */
#include "ZVIWZVGeneratorImpl.h"

#include <windows.h>

#include "GatewayIdentity.h"
#include "GatewayReport.h"
#include "GatewayResources.h"
#include "GatewayStream.h"
#include "HostObject.h"
#include "ModuleInstance.h"
#include "ObjectSet.h"
#include "host/ZVGuids.h"
#include "host/legacy.h"
#include "zv/barrier.h"

ZVIWZVGeneratorImpl::ZVIWZVGeneratorImpl() = default;
ZVIWZVGeneratorImpl::~ZVIWZVGeneratorImpl() = default;

// Separate from the constructor because making the host strings can fail and a constructor has no
// status to return. The count stays 0 until the factory adds the first reference.
ZVSTATUS ZVIWZVGeneratorImpl::Construct() {
  classParser_.Reset();
  settings_ = std::make_unique<ZVGWZVServerInfo>();
  return settings_->Init();
}

ZVSTATUS ZVIWZVGeneratorImpl::QueryInterface(const ZVGUID* iid, void** out) {
  return zv::Barrier(ZV_FAIL, [&] {
    if (!out)
      return ZV_FAIL;
    // The cast matters: each base has its own place in the object. ZVIUnknown is answered through
    // ZVIGenerator whichever interface was asked, so callers can compare the pointers for
    // identity.
    if (ZVIsEqualGUID(iid, &zvguid::IID_ZVIUnknown) || ZVIsEqualGUID(iid, &zvguid::IID_ZVIGenerator))
      *out = static_cast<ZVIGenerator*>(this);
    else if (ZVIsEqualGUID(iid, &zvguid::IID_ZVIGeneratorDef))
      *out = static_cast<ZVIGeneratorDef*>(this);
    else
      return ZV_FAIL;
    AddRef();
    return ZV_OK;
  });
}

// Every call comes on the IDE's thread: a plain 16-bit count serves.
std::uint32_t ZVIWZVGeneratorImpl::AddRef() { return ++references_; }

std::uint32_t ZVIWZVGeneratorImpl::Release() {
  // The count is copied to a local because the object, and references_ with it, is gone once
  // Destroy has run.
  std::uint16_t left = --references_;
  if (left == 0)
    Destroy(ZV_DELETE_MEMORY);
  return left;
}

void ZVIWZVGeneratorImpl::Destroy(std::uint32_t flags) { DestroyHostObject(this, flags); }

ZVSTATUS ZVIWZVGeneratorImpl::InitNew() {
  return zv::Barrier(ZV_FAIL, [&] {
    if (statusMessage_)
      statusMessage_->Release();
    statusMessage_ = nullptr;
    // The old settings go first. If making the new ones throws, settings_ stays empty, and the
    // operations that test it answer ZV_FAIL.
    settings_.reset();
    classParser_.Reset();
    auto fresh = std::make_unique<ZVGWZVServerInfo>();
    ZVSTATUS status = fresh->Init();
    settings_ = std::move(fresh);
    return status;
  });
}

ZVSTATUS ZVIWZVGeneratorImpl::LoadProperties(ZVIGeneratorStream* stream) {
  return zv::Barrier(ZV_FAIL, [&] { return loadProperties(stream); });
}

ZVSTATUS ZVIWZVGeneratorImpl::loadProperties(ZVIGeneratorStream* stream) {
  std::uint32_t size = 0;
  if (!stream || !settings_ || stream->GetSize(&size) < 0)
    return ZV_FAIL;
  std::vector<unsigned char> bytes(size);
  std::uint32_t read = 0;
  // `read` bounds the parsing below, so a count above the buffer's size is refused. A shorter read
  // is accepted, and just the bytes that arrived are parsed.
  if (stream->Read(bytes.data(), size, &read) < 0 || read > size)
    return ZV_FAIL;
  // The whole stream is parsed before any setting changes, so unreadable data leaves the settings
  // as they were.
  auto values = ReadGatewayStream(bytes.data(), read);
  if (!values)
    return ZV_FAIL;
  ZVSTATUS status = ZV_OK;
  // A setting that the stream does not hold has no value here and keeps its present text.
  for (std::size_t i = 0; i < kGatewaySettingCount; ++i)
    if ((*values)[i])
      status = settings_->SetValue(static_cast<GatewaySetting>(i), *(*values)[i]);
  return status;
}

ZVSTATUS ZVIWZVGeneratorImpl::SaveProperties(ZVIGeneratorStream* stream) {
  return zv::Barrier(ZV_FAIL, [&] {
    if (!stream)
      return ZV_FAIL;
    ZVSTATUS status = saveProperties(stream);
    modified_ = 0;
    return status;
  });
}

ZVSTATUS ZVIWZVGeneratorImpl::saveProperties(ZVIGeneratorStream* stream) {
  if (!settings_)
    return ZV_FAIL;
  // Lines go out in the order of the setting indexes. The first failure stops the loop, and lines
  // already written stay in the stream.
  for (std::size_t i = 0; i < kGatewaySettingCount; ++i) {
    auto setting = static_cast<GatewaySetting>(i);
    std::u16string line = StreamLine(setting, settings_->Value(setting));
    // The stream counts bytes, not characters: a line of 20 UTF-16 units is 40 bytes. Writing
    // fewer than that is a failure even when the status is good.
    auto bytes = static_cast<std::uint32_t>(line.size() * sizeof(char16_t));
    std::uint32_t written = 0;
    ZVSTATUS status = stream->Write(line.data(), bytes, &written);
    if (status < 0)
      return status;
    if (written < bytes)
      return ZV_FAIL;
  }
  return ZV_OK;
}

ZVSTATUS ZVIWZVGeneratorImpl::GetIsModified(std::int32_t* modified) {
  if (!modified)
    return ZV_FAIL;
  *modified = modified_;
  return ZV_OK;
}

ZVSTATUS ZVIWZVGeneratorImpl::SetObjects(ZVIUnknown** objects, std::int32_t count) {
  return zv::Barrier(ZV_FAIL, [&] { return setObjects(objects, count); });
}

// Works in two stages: all names are read first, then the records are replaced and the classes
// checked. A missing class or a failing GetName in the first stage returns with the old records
// and flags untouched. A failing check comes after the replacement, so the new records stay
// although the status is negative.
ZVSTATUS ZVIWZVGeneratorImpl::setObjects(ZVIUnknown** objects, std::int32_t count) {
  if (!objects || count < 0 || !settings_)
    return ZV_FAIL;
  // The IDE hands class definitions.
  std::vector<ZVIClassDef*> classes;
  for (std::int32_t i = 0; i < count; ++i)
    classes.push_back(static_cast<ZVIClassDef*>(objects[i]));

  std::vector<HostReference<ZVIString>> records;
  for (ZVIClassDef* cls : classes) {
    HostReference<ZVIString> name;
    ZVSTATUS status = cls ? cls->GetName(name.put()) : ZV_FAIL;
    if (status < 0)
      return status;
    // A class without a name text is recorded with an empty string, so no record is ever none.
    if (!name && (status = NewHostString(u"", name)) < 0)
      return status;
    records.push_back(std::move(name));
  }
  std::vector<std::u16string> chosen;
  for (const auto& record : records)
    chosen.push_back(HostText(record.get()));
  // Must come before the records are replaced, or the new set would be compared with itself.
  bool changed = ObjectSetChanged(settings_->ObjectNames(), chosen);
  settings_->Objects = std::move(records);

  // The check's options: the class hierarchy is followed, visual types are refused.
  classParser_.Reset();
  // Without a site this failure stands and no class is checked, but the records above are already
  // stored.
  ZVSTATUS status = ZV_FAIL;
  HostReference<ZVITarget> target;
  if (site_ && (status = site_->GetTarget(target.put())) >= 0) {
    HostReference<ZVIUnknown> value;
    status = target ? ZVQueryZVIObject(target.get(), ZVQueryHostValue, value.put()) : ZV_FAIL;
    if (status >= 0 && !value)
      status = ZV_FAIL;
    if (status >= 0) {
      auto* hostValue = static_cast<ZVIHostValue*>(value.get());
      // The value 0 makes the collapse option false, so the parser does follow ancestors. The host
      // value comes from the site's target because the option is stored as a host object.
      status = hostValue->SetLong(0);
      classParser_.Options().Set(kCollapseClassHierarchy, hostValue);
    }
  }
  if (status >= 0) {
    for (ZVIClassDef* cls : classes)
      status = classParser_.Check(cls);
  }

  // The first assignment to get this far does not count as an edit. With the sets {a} and then
  // {b}, the first call just clears firstAssignment_, and the second sets modified_ to 1 if
  // ObjectSetChanged reports a difference.
  if (firstAssignment_)
    firstAssignment_ = 0;
  else if (changed)
    modified_ = 1;
  return status;
}

ZVSTATUS ZVIWZVGeneratorImpl::Deploy() {
  return zv::Barrier(ZV_FAIL, [&] { return deploy(); });
}

ZVSTATUS ZVIWZVGeneratorImpl::GetStatusMessage(ZVIString** message) {
  if (!message)
    return ZV_FAIL;
  *message = statusMessage_;
  // The caller gets its own reference; with no message it gets none and still ZV_OK.
  if (statusMessage_)
    statusMessage_->AddRef();
  return ZV_OK;
}

ZVSTATUS ZVIWZVGeneratorImpl::GetStatusReport(ZVIString** report) {
  return zv::Barrier(ZV_FAIL, [&] {
    if (!report || !settings_)
      return ZV_FAIL;
    std::u16string text = GatewayStatusReport(settings_->UserObject(), settings_->Values());
    return CreateZVIString(text.c_str(), report);
  });
}

// Answers ZV_OK whatever happens, so a cancelled or failed edit looks the same to the IDE.
ZVSTATUS ZVIWZVGeneratorImpl::EditProperties() {
  zv::Barrier(ZV_FAIL, [&] { return editProperties(); });
  return ZV_OK;
}

ZVSTATUS ZVIWZVGeneratorImpl::Operation12(std::intptr_t) { return ZV_FAIL; }

ZVSTATUS ZVIWZVGeneratorImpl::GetFlag13(std::int32_t* flag) {
  if (!flag)
    return ZV_FAIL;
  *flag = 1;
  return ZV_OK;
}

ZVSTATUS ZVIWZVGeneratorImpl::Operation14(std::intptr_t, std::int32_t* out) {
  if (!out)
    return ZV_FAIL;
  *out = 1;
  return ZV_OK;
}

ZVSTATUS ZVIWZVGeneratorImpl::Operation15(std::int32_t* out) {
  if (!out)
    return ZV_FAIL;
  *out = 0;
  return ZV_OK;
}

ZVSTATUS ZVIWZVGeneratorImpl::GetFlag16(std::int32_t* flag) {
  if (!flag)
    return ZV_FAIL;
  *flag = 1;
  return ZV_OK;
}

ZVSTATUS ZVIWZVGeneratorImpl::SetSite(ZVIGeneratorSite* site) {
  // HostReference takes over a reference, so one is added first; this also covers setting the same
  // site again. A null site clears the old one, after which SetObjects and RestoreObjects answer
  // ZV_FAIL.
  if (site)
    site->AddRef();
  site_ = HostReference<ZVIGeneratorSite>(site);
  return ZV_OK;
}

ZVSTATUS ZVIWZVGeneratorImpl::RestoreObjects() {
  return zv::Barrier(ZV_FAIL, [&] { return restoreObjects(); });
}

ZVSTATUS ZVIWZVGeneratorImpl::restoreObjects() {
  if (!site_ || !settings_)
    return ZV_FAIL;
  if (settings_->Objects.empty())
    return ZV_OK;
  HostReference<ZVITarget> target;
  ZVSTATUS status = site_->GetTarget(target.put());
  if (status < 0 || !target)
    return status < 0 ? status : ZV_FAIL;
  // These references keep the classes alive while setObjects works with bare pointers. Collecting
  // them first also ends the loop over the records before setObjects replaces them.
  std::vector<HostReference<ZVIClassDef>> found;
  for (const auto& record : settings_->Objects) {
    ZVSTATUS lookup = ZV_OK;
    HostReference<ZVIClassDef> cls = findClass(target.get(), record.get(), lookup);
    // A name the target no longer knows is dropped: of three records with one not found, two
    // classes go on, and the records shrink to two.
    if (cls)
      found.push_back(std::move(cls));
  }
  std::vector<ZVIUnknown*> classes;
  for (const auto& cls : found)
    classes.push_back(cls.get());
  // The check's status is not passed on; the result tells only whether the target was reached.
  // With nothing found, data() may be null, which setObjects refuses before touching the records.
  setObjects(classes.data(), static_cast<std::int32_t>(classes.size()));
  return status;
}

HostReference<ZVIClassDef> ZVIWZVGeneratorImpl::findClass(ZVITarget* target, ZVIString* name, ZVSTATUS& status) {
  // The target fills a one-slot array with the class definition, or leaves it none.
  ZVIUnknown* slot[1] = {nullptr};
  status = target->FindObject(name, slot);
  // The reference that the target put in the slot passes to the caller without another AddRef.
  return HostReference<ZVIClassDef>(static_cast<ZVIClassDef*>(slot[0]));
}

HostReference<ZVIClassDef> ZVIWZVGeneratorImpl::userObjectClass(ZVSTATUS& status) {
  status = ZV_OK;
  if (!site_ || !settings_ || settings_->Objects.empty())
    return {};
  HostReference<ZVITarget> target;
  status = site_->GetTarget(target.put());
  if (status < 0 || !target)
    return {};
  // The lookup's status is kept apart: `status` speaks for the target alone, and a class that was
  // not found shows as an empty result.
  ZVSTATUS lookup = ZV_OK;
  return findClass(target.get(), settings_->Objects.front().get(), lookup);
}

ZVSTATUS ZVIWZVGeneratorImpl::GetClassId(ZVGUID* clsid) { return ZVCopyGUID(&CLSID_GatewayGenerator, clsid); }

ZVSTATUS ZVIWZVGeneratorImpl::GetName(ZVIString** name) {
  if (!name)
    return ZV_FAIL;
  return CreateZVIString(kGatewayName, name) < 0 || !*name ? ZV_FAIL : ZV_OK;
}

ZVSTATUS ZVIWZVGeneratorImpl::GetDescription(ZVIString** text) {
  if (!text)
    return ZV_FAIL;
  return CreateZVIString(kGatewayDescription, text) < 0 || !*text ? ZV_FAIL : ZV_OK;
}

ZVSTATUS ZVIWZVGeneratorImpl::GetIcon(ZVHICON** icon) {
  if (!icon)
    return ZV_FAIL;
  // Loaded at the first request and then reused. A failed load leaves icon_ null, so the next call
  // tries again.
  if (!icon_)
    icon_ = LoadIconW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(IDI_GATEWAY));
  *icon = &icon_;
  // The caller receives the address of the member, not a handle of its own, so it is valid only
  // while this generator lives.
  return ZV_OK;
}
