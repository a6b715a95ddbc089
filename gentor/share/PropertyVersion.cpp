/*
 * Writes and reads the version block key by key, the six texts first and then the twelve numbers.
 * Both directions walk the numbers through forEachNumber, so their keys and order cannot drift
 * apart. Changing the order of a table or of the sets changes the stored format.
 */
#include "PropertyVersion.h"

#include "PropertyReader.h"
#include "PropertyWriter.h"

namespace {

// Entry i names Texts[i], so the two orders must stay the same.
const char16_t* const kTextKeys[6] = {u"ProductName", u"CompanyName", u"Description",
                                      u"Copyright", u"ProductVersionString", u"FileVersionString"};
const char16_t* const kNumberParts[4] = {u"Major", u"Minor", u"Build", u"Revision"};


// The three sets in stream order.
template <typename Version, typename Visit>
bool forEachNumber(Version& version, Visit visit) {
  // The pointer type follows Version: the writer's const block gives read-only numbers, the
  // reader's gives numbers it can fill.
  decltype(&version.AssemblyVersion[0]) sets[3] = {version.AssemblyVersion, version.ProductVersion,
                                                  version.FileVersion};
  const char16_t* prefixes[3] = {u"AssemblyVersion", u"ProductVersion", u"FileVersion"};
  // The keys run from "AssemblyVersionMajor" to "FileVersionRevision", and the first visit
  // answering false ends both loops.
  for (int s = 0; s < 3; ++s)
    for (int p = 0; p < 4; ++p)
      if (!visit(std::u16string(prefixes[s]) + kNumberParts[p], sets[s][p]))
        return false;
  return true;
}

}  // namespace

ZVSTATUS WriteVersionProperties(ZVIGeneratorStream* stream, const VersionProperties& version) {
  for (int i = 0; i < 6; ++i)
    if (!WritePropertyText(stream, kTextKeys[i], version.Texts[i].c_str()))
      return ZV_FAIL;
  bool written = forEachNumber(version, [stream](const std::u16string& key, std::int32_t value) {
    return WritePropertyInt(stream, key, value);
  });
  return written ? ZV_OK : ZV_FAIL;
}

ZVSTATUS ReadVersionProperties(PropertyReader& reader, VersionProperties& version) {
  for (int i = 0; i < 6; ++i)
    if (!reader.Text(kTextKeys[i], version.Texts[i]))
      return ZV_FAIL;
  bool read = forEachNumber(version, [&reader](const std::u16string& key, std::int32_t& value) {
    return reader.Int(key, value);
  });
  return read ? ZV_OK : ZV_FAIL;
}
