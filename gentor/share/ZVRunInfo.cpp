/*
 * Moves a project's three run settings between the record and one profile key named after the
 * project. Load and Save run the same way: fetch the session's profile service, open or create the
 * key, release the service at once, then work through the key alone. Load passes the two paths
 * through ZVGenCombinePath, Save through ZVGenResolvePath, each with the caller's folder.
 */
#include "ZVRunInfo.h"

#include <string>

#include "HostText.h"
#include "SessionService.h"
#include "host/ZVGuids.h"
#include "host/ZVIProfile.h"
#include "host/genshared.h"

namespace {

constexpr std::uint32_t kKeyRead = 0x20019;
constexpr std::uint32_t kKeyWrite = 0x20006;

CZV_String keyName(const char16_t* projectName) {
  return HostText((u"ProjectRunInfo\\" + std::u16string(projectName ? projectName : u"")).c_str());
}

// The stored value, or false when the key does not hold it.
bool readValue(ZVIProfileKey* key, const char16_t* name, std::u16string& value) {
  CZV_String valueName = HostText(name);
  ZVIString* stored = nullptr;
  if (key->GetValue(valueName.Get(), &stored) < 0 || !stored)
    return false;
  // The holder takes charge of the string that GetValue handed out; value receives its own copy of
  // the characters and so outlives the holder.
  CZV_String holder;
  holder.Attach(stored);
  value = TextOf(holder);
  return true;
}

bool writeValue(ZVIProfileKey* key, const char16_t* name, const char16_t* value) {
  CZV_String valueName = HostText(name);
  CZV_String text = HostText(value);
  return key->SetValue(valueName.Get(), text.Get()) >= 0;
}

}  // namespace

bool ZVRunInfo::Load(const char16_t* folder, const char16_t* projectName) {
  auto* reader = sessionService<ZVIProfileReader>(Session, zvguid::SID_ProfileReader);
  if (!reader)
    return false;
  ZVIProfileKey* key = nullptr;
  CZV_String name = keyName(projectName);
  // The status is ignored: a key that is still null afterwards is the sign of failure.
  reader->OpenKey(name.Get(), kKeyRead, &key);
  reader->Release();
  bool startInRead = false;
  if (key) {
    std::u16string value;
    // Nested so that the first missing value ends the reading: with no "Arguments" stored,
    // Arguments keeps what it held and "StartIn" is not looked up even if it exists.
    if (readValue(key, u"Application", value)) {
      Application.AssignCopy(ZVGenCombinePath(value.c_str(), folder));
      if (readValue(key, u"Arguments", value)) {
        Arguments.AssignCopy(value.c_str());
        if (readValue(key, u"StartIn", value)) {
          StartIn.AssignCopy(ZVGenCombinePath(value.c_str(), folder));
          startInRead = true;
        }
      }
    }
    key->Release();
  }
  if (!startInRead)
    StartIn.AssignCopy(folder);
  // The key is already released, so its pointer serves only as a flag. True means the key was
  // opened, not that all three values were found.
  return key != nullptr;
}

bool ZVRunInfo::Save(const char16_t* folder, const char16_t* projectName) {
  auto* writer = sessionService<ZVIProfileWriter>(Session, zvguid::SID_ProfileWriter);
  if (!writer)
    return false;
  ZVIProfileKey* key = nullptr;
  CZV_String name = keyName(projectName);
  writer->CreateKey(name.Get(), kKeyWrite, &key);
  writer->Release();
  if (!key)
    return false;
  // Each resolved path is copied before the next call of genshared reuses its answer.
  std::u16string application = ZVGenResolvePath(TextOf(Application), folder);
  // The first failed write skips the rest, and values already written stay in the profile.
  bool stored = writeValue(key, u"Application", application.c_str()) &&
                writeValue(key, u"Arguments", TextOf(Arguments)) &&
                writeValue(key, u"StartIn", std::u16string(ZVGenResolvePath(TextOf(StartIn), folder)).c_str());
  key->Release();
  return stored;
}
