/*
 * Writes and reads the elements of a deployment record through the host's XML interfaces.
 * Composite writers create an element, fill it with the simpler writers and then append it to the
 * parent; a failed creation just leaves that element out. Readers walk the children by index and
 * match their names, so the order of the fields does not matter. File times are split into
 * calendar fields before writing and come back as those fields, not as a file time. Node
 * references are kept in scoped holders, so early returns release them too.
 */
#include "DeployedInfoXml.h"

#include <string>

#include "PropertyReader.h"
#include "TextCompare.h"
#include "zv/format.h"

namespace {

// A holder of a node that releases it.
template <typename T>
struct Held {
  // Owns one reference. A copy of the holder would release the same node a second time, so it is
  // used only as a local and never copied.
  T* p = nullptr;
  ~Held() {
    if (p)
      p->Release();
  }
  // For calls that return a node through a pointer. The old pointer is overwritten without a
  // release, so pass it only while p is null.
  T** out() { return &p; }
};

// The caller owns the returned element and must release it, here by placing it in a Held; null
// when the host could not create it.
ZVIXmlElement* newElement(ZVIXmlDocument* document, const char16_t* name) {
  ZVIXmlElement* element = nullptr;
  CZV_String tag(name);
  if (document->CreateElement(tag.Get(), &element) < 0)
    element = nullptr;
  return element;
}

void appendText(ZVIXmlDocument* document, ZVIXmlNode* element, const char16_t* text) {
  Held<ZVIXmlNode> node;
  // A null text is written as an empty text node, so an empty CZV_String and one holding the empty
  // text look the same in the file.
  CZV_String value(text ? text : u"");
  if (document->CreateText(value.Get(), node.out()) >= 0 && node.p)
    element->AppendChild(node.p);
}

std::u16string nameOf(ZVIXmlNode* node) {
  ZVIString* name = nullptr;
  if (node->GetName(&name) < 0 || !name)
    return {};
  CZV_String holder;
  // GetName hands over a reference; attaching it lets the holder release it after the characters
  // are copied into the result.
  holder.Attach(name);
  return holder.GetText() ? holder.GetText() : u"";
}

std::u16string textOf(ZVIXmlNode* element) {
  CZV_String text;
  XmlReadText(element, text);
  return text.GetText() ? text.GetText() : u"";
}

std::int32_t intOf(ZVIXmlNode* element) {
  std::int32_t value = 0;
  XmlReadInt(element, value);
  return value;
}

// Days since 1 January 1970 to a civil date (proleptic Gregorian).
void civilFromDays(long long z, int& y, unsigned& m, unsigned& d) {
  // Moves day 0 to 1 March of year 0. Years then start in March, which puts the leap day at the
  // end and keeps it out of the month arithmetic. Day 0 of 1970 becomes 719468: era 4, day of era
  // 135080, year of era 369, day of year 306.
  z += 719468;
  // Rounds down for negative values too, so the day of era stays within 0 to 146096.
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365, which gives a year of era from 0 to 399.
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int>(yoe + era * 400);
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month counted from March as 0; months from March on follow a 153-day pattern per five months.
  // Day of year 306 gives (5 * 306 + 2) / 153 = 10, which is January, and day 1.
  unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the March-based year, so they belong to the next calendar year:
  // 1969 becomes 1970 in the example.
  y += m <= 2;
}

}  // namespace

// Fractions of a second are dropped. File time 0 gives day -134774, which is 1 January 1601. Even
// the largest file time falls near the year 60056, so the year fits its 16 bits.
ZVSystemTime CalendarOf(ZVFileTime time) {
  constexpr long long kDays1601To1970 = 134774;
  unsigned long long seconds = time / 10000000ull;
  long long days = static_cast<long long>(seconds / 86400) - kDays1601To1970;
  unsigned secondOfDay = static_cast<unsigned>(seconds % 86400);
  int year = 0;
  unsigned month = 0, day = 0;
  civilFromDays(days, year, month, day);
  ZVSystemTime t{};
  t.Year = static_cast<std::uint16_t>(year);
  t.Month = static_cast<std::uint16_t>(month);
  t.Day = static_cast<std::uint16_t>(day);
  // Second 45296 of the day, for example, gives 12:34:56.
  t.Hour = static_cast<std::uint16_t>(secondOfDay / 3600);
  t.Minute = static_cast<std::uint16_t>(secondOfDay / 60 % 60);
  t.Second = static_cast<std::uint16_t>(secondOfDay % 60);
  return t;
}

void XmlWriteTextElement(ZVIXmlDocument* document, ZVIXmlNode* parent, const char16_t* name, const CZV_String& text) {
  Held<ZVIXmlElement> element{newElement(document, name)};
  if (!element.p)
    return;
  appendText(document, element.p, text.GetText());
  parent->AppendChild(element.p);
}

void XmlWriteBoolElement(ZVIXmlDocument* document, ZVIXmlNode* parent, const char16_t* name, std::uint8_t flag) {
  XmlWriteTextElement(document, parent, name, CZV_String(flag ? u"true" : u"false"));
}

void XmlWriteIntElement(ZVIXmlDocument* document, ZVIXmlNode* parent, const char16_t* name, std::int32_t value) {
  XmlWriteTextElement(document, parent, name, CZV_String(zv::format(u"%d", value).c_str()));
}

void XmlWriteDateTime(ZVIXmlDocument* document, ZVIXmlNode* parent, const char16_t* name, ZVFileTime time) {
  ZVSystemTime t = CalendarOf(time);
  Held<ZVIXmlElement> element{newElement(document, name)};
  if (!element.p)
    return;
  // XmlReadDateTime ignores an element with fewer than six children, so all six fields must be
  // written, under the names it looks for.
  const std::pair<const char16_t*, int> fields[] = {{u"Year", t.Year}, {u"Month", t.Month}, {u"Day", t.Day},
                                                    {u"Hour", t.Hour}, {u"Minute", t.Minute}, {u"Second", t.Second}};
  for (const auto& [field, value] : fields)
    XmlWriteIntElement(document, element.p, field, value);
  parent->AppendChild(element.p);
}

void XmlWriteFileItem(ZVIXmlDocument* document, ZVIXmlNode* parent, const char16_t* itemName,
                      const CZV_String& fileName, ZVFileTime time) {
  Held<ZVIXmlElement> item{newElement(document, itemName)};
  if (!item.p)
    return;
  XmlWriteTextElement(document, item.p, u"FileName", fileName);
  XmlWriteDateTime(document, item.p, u"ModifyTime", time);
  parent->AppendChild(item.p);
}

// Key and value become attributes of the Item, not child elements as in the other writers. An
// attribute that cannot be created is skipped and the Item is still appended.
void XmlWriteConfigItem(ZVIXmlDocument* document, ZVIXmlNode* parent, const CZV_String& key, const CZV_String& value) {
  Held<ZVIXmlElement> item{newElement(document, u"Item")};
  if (!item.p)
    return;
  const std::pair<const char16_t*, const CZV_String*> attributes[] = {{u"Key", &key}, {u"Value", &value}};
  for (const auto& [name, text] : attributes) {
    Held<ZVIXmlAttribute> attribute;
    CZV_String attributeName(name);
    CZV_String attributeValue(text->GetText() ? text->GetText() : u"");
    if (document->CreateAttribute(attributeName.Get(), attribute.out()) >= 0 && attribute.p) {
      attribute.p->SetValue(attributeValue.Get());
      item.p->SetAttributeNode(attribute.p);
    }
  }
  parent->AppendChild(item.p);
}

// An empty list still produces an empty Configuration element.
void XmlWriteConfiguration(ZVIXmlDocument* document, ZVIXmlNode* parent, const ConfigSettingList& settings) {
  Held<ZVIXmlElement> section{newElement(document, u"Configuration")};
  if (!section.p)
    return;
  for (const ConfigSetting& setting : settings)
    XmlWriteConfigItem(document, section.p, setting.Key, setting.Value);
  parent->AppendChild(section.p);
}

// The texts are matched to names by position, and all six pointers are dereferenced, so none may
// be null. An empty holder is fine and gives an empty element.
void XmlWriteVersion(ZVIXmlDocument* document, ZVIXmlNode* parent, const CZV_String* const texts[6],
                     const std::int32_t assemblyVersion[4]) {
  Held<ZVIXmlElement> section{newElement(document, u"Version")};
  if (!section.p)
    return;
  const char16_t* names[6] = {u"ProductName", u"Description", u"CopyRight",
                              u"CompanyName", u"ProductVersionString", u"FileVersionString"};
  for (int i = 0; i < 6; ++i)
    XmlWriteTextElement(document, section.p, names[i], *texts[i]);
  std::u16string assembly = zv::format(u"%d.%d.%d.%d", assemblyVersion[0], assemblyVersion[1], assemblyVersion[2],
                                       assemblyVersion[3]);
  XmlWriteTextElement(document, section.p, u"AssemblyVersionString", CZV_String(assembly.c_str()));
  parent->AppendChild(section.p);
}

void XmlReadText(ZVIXmlNode* element, CZV_String& text) {
  // Set first, so that a missing child or a failed call leaves the empty text instead of the
  // caller's old one.
  text = u"";
  Held<ZVIXmlNode> child;
  ZVIString* value = nullptr;
  if (element->GetFirstChild(child.out()) >= 0 && child.p && child.p->GetValue(&value) >= 0 && value)
    text.Attach(value);
}

void XmlReadBool(ZVIXmlNode* element, std::uint8_t& flag) { flag = EqualIgnoringCase(textOf(element), u"true") ? 1 : 0; }

void XmlReadInt(ZVIXmlNode* element, std::int32_t& value) {
  if (!PropertyReader::ParseInt(textOf(element), value))
    value = 0;
}

void XmlReadDateTime(ZVIXmlNode* element, ZVSystemTime& time) {
  std::int32_t count = 0;
  if (element->GetChildCount(&count) < 0 || count < 6)
    return;
  // From here on the old time is gone: a field whose element is missing stays 0.
  time = ZVSystemTime{};
  std::uint16_t* fields[] = {&time.Year, &time.Month, &time.Day, &time.Hour, &time.Minute, &time.Second};
  const char16_t* names[] = {u"Year", u"Month", u"Day", u"Hour", u"Minute", u"Second"};
  for (std::int32_t i = 0; i < count; ++i) {
    Held<ZVIXmlNode> child;
    if (element->GetChild(i, child.out()) < 0 || !child.p)
      continue;
    std::u16string name = nameOf(child.p);
    // The search does not stop at a match in earlier children, so when a name occurs twice the
    // last one wins.
    for (int f = 0; f < 6; ++f)
      if (EqualIgnoringCase(name, names[f]))
        *fields[f] = static_cast<std::uint16_t>(intOf(child.p));
  }
}

// The outputs are filled while the children are scanned, so they may have changed even when the
// answer is false. A ModifyTime with too few fields still counts as found but leaves the time
// untouched, so the caller should initialize it.
bool XmlReadFileItem(ZVIXmlNode* element, CZV_String& fileName, ZVSystemTime& time) {
  std::int32_t count = 0;
  if (element->GetChildCount(&count) < 0 || count < 2)
    return false;
  int found = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    Held<ZVIXmlNode> child;
    if (element->GetChild(i, child.out()) < 0 || !child.p)
      continue;
    std::u16string name = nameOf(child.p);
    if (EqualIgnoringCase(name, u"FileName")) {
      XmlReadText(child.p, fileName);
      ++found;
    } else if (EqualIgnoringCase(name, u"ModifyTime")) {
      XmlReadDateTime(child.p, time);
      ++found;
    }
  }
  // A third match also fails: FileName, ModifyTime and another FileName count 3.
  return found == 2;
}
