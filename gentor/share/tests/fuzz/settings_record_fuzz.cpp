// A generator's whole settings record through its key table, from arbitrary stored text: every
// kind of row (texts, flags, numbers, lists), the version block and a block of "key:value" lines
// after a count, as the target generators lay out their records. Whatever loads must save, and
// what is saved must load back into a record that saves the same text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "BytesStream.h"
#include "PropertyKeyTable.h"
#include "PropertyVersion.h"

namespace {

struct Record {
  std::u16string Name;
  std::int32_t Flag = 0;
  std::int32_t Style = 0;
  std::vector<std::u16string> Files;
  std::vector<std::pair<std::u16string, std::u16string>> Pairs;
  VersionProperties Version;
  std::int32_t Signed = 0;
};

const PropertyKey<Record> kRows[] = {
    {u"VirtualDirectoryName", PropertyKind::Text, [](const Record& r, PropertyValue& v) { v.Text = r.Name; },
     [](Record& r, PropertyValue& v) {
       r.Name = v.Text;
       return true;
     },
     nullptr, nullptr, nullptr, true},
    {u"IsFullBuild", PropertyKind::Bool, [](const Record& r, PropertyValue& v) { v.Number = r.Flag; },
     [](Record& r, PropertyValue& v) {
       r.Flag = v.Number;
       return true;
     }},
    {u"WebWindowStyle", PropertyKind::Int, [](const Record& r, PropertyValue& v) { v.Number = r.Style; },
     [](Record& r, PropertyValue& v) {
       r.Style = v.Number;
       return true;
     }},
    {u"ResourceFiles", PropertyKind::List, [](const Record& r, PropertyValue& v) { v.Lines = r.Files; },
     [](Record& r, PropertyValue& v) {
       r.Files = v.Lines;
       return true;
     }},
    {u"WebConfigSettings", PropertyKind::Step, nullptr, nullptr, nullptr,
     [](const Record& r, ZVIGeneratorStream* s) {
       if (!WritePropertyInt(s, u"WebConfigSettings", static_cast<std::int32_t>(r.Pairs.size())))
         return false;
       for (const auto& [key, value] : r.Pairs)
         if (!WritePropertyText(s, key, value.c_str()))
           return false;
       return true;
     },
     [](Record& r, PropertyReader& reader) {
       std::int32_t count = 0;
       if (!reader.Int(u"WebConfigSettings", count))
         return false;
       std::u16string line;
       for (std::int32_t i = 0; i < count; ++i) {
         if (!reader.Line(line))
           return false;
         std::size_t colon = line.find(u':');
         // A key with a colon or an empty key would not read back as the same pair.
         if (colon == std::u16string::npos || colon == 0)
           return false;
         r.Pairs.emplace_back(line.substr(0, colon), line.substr(colon + 1));
       }
       return true;
     }},
    {u"ProductName", PropertyKind::Step, nullptr, nullptr, nullptr,
     [](const Record& r, ZVIGeneratorStream* s) { return WriteVersionProperties(s, r.Version) == ZV_OK; },
     [](Record& r, PropertyReader& reader) { return ReadVersionProperties(reader, r.Version) == ZV_OK; }},
    {u"SignAssembly", PropertyKind::Bool, [](const Record& r, PropertyValue& v) { v.Number = r.Signed; },
     [](Record& r, PropertyValue& v) {
       r.Signed = v.Number;
       return true;
     },
     [](Record& r) { r.Signed = 0; }},
};

std::u16string save(const Record& record) {
  BytesStream stream;
  if (!WritePropertyKeys(&stream, record, kRows))
    __builtin_trap();
  return stream.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text(size / 2, u'\0');
  if (!text.empty())
    std::memcpy(&text[0], data, text.size() * 2);
  Record first;
  PropertyReader reader(text);
  ReadPropertyKeys(reader, first, kRows);
  std::u16string saved = save(first);

  Record second;
  PropertyReader again(saved);
  if (!ReadPropertyKeys(again, second, kRows) || save(second) != saved)
    __builtin_trap();
  return 0;
}
