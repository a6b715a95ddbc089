// Element writers and readers of the deployed-information file, the record of a project's last
// deployment, over the host's XML document. Writers create their elements through the document
// and append them as the last child of the parent; they check nothing, so a failed host call
// leaves an element out or empty. Readers never fail on content. Names are compared ignoring
// case; times are UTC.
#pragma once

#include <cstdint>

#include "CZV_String.h"
#include "ConfigSetting.h"
#include "host/ZVIXml.h"

// A Windows FILETIME: 100-nanosecond intervals since 1 January 1601.
using ZVFileTime = std::uint64_t;

// A Windows SYSTEMTIME.
struct ZVSystemTime {
  std::uint16_t Year, Month, DayOfWeek, Day, Hour, Minute, Second, Milliseconds;
};
static_assert(sizeof(ZVSystemTime) == 16, "laid out as SYSTEMTIME");

// The calendar fields of a file time, without time-zone conversion; day of week and
// milliseconds 0.
ZVSystemTime CalendarOf(ZVFileTime time);

void XmlWriteTextElement(ZVIXmlDocument* document, ZVIXmlNode* parent, const char16_t* name, const CZV_String& text);
void XmlWriteBoolElement(ZVIXmlDocument* document, ZVIXmlNode* parent, const char16_t* name, std::uint8_t flag);
void XmlWriteIntElement(ZVIXmlDocument* document, ZVIXmlNode* parent, const char16_t* name, std::int32_t value);
void XmlWriteDateTime(ZVIXmlDocument* document, ZVIXmlNode* parent, const char16_t* name, ZVFileTime time);
void XmlWriteFileItem(ZVIXmlDocument* document, ZVIXmlNode* parent, const char16_t* itemName,
                      const CZV_String& fileName, ZVFileTime time);
void XmlWriteConfigItem(ZVIXmlDocument* document, ZVIXmlNode* parent, const CZV_String& key, const CZV_String& value);
void XmlWriteConfiguration(ZVIXmlDocument* document, ZVIXmlNode* parent, const ConfigSettingList& settings);
// texts: ProductName, Description, CopyRight, CompanyName, ProductVersionString, FileVersionString.
void XmlWriteVersion(ZVIXmlDocument* document, ZVIXmlNode* parent, const CZV_String* const texts[6],
                     const std::int32_t assemblyVersion[4]);

// The first child's value; the empty text when there is none.
void XmlReadText(ZVIXmlNode* element, CZV_String& text);
// 1 exactly when the text is "true" ignoring case.
void XmlReadBool(ZVIXmlNode* element, std::uint8_t& flag);
// The leading decimal number of the text; 0 when there is none.
void XmlReadInt(ZVIXmlNode* element, std::int32_t& value);
// Changes `time` only when the element has six children or more.
void XmlReadDateTime(ZVIXmlNode* element, ZVSystemTime& time);
// True when exactly two children were FileName or ModifyTime.
bool XmlReadFileItem(ZVIXmlNode* element, CZV_String& fileName, ZVSystemTime& time);
