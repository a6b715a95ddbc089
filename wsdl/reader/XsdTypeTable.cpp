// The XML-Schema-to-Quillon type table of the definitions handler.
#include "DefinitionsHandler.h"

namespace {

struct TypeRow {
  const char16_t* schemaType;
  const char16_t* quillonType;
};

// In the order they are entered. Note the shifts: byte and short are Quillon integer, int is
// long, long is longlong, unsignedByte is byte; dateTime is datetime.
constexpr TypeRow kTypeRows[] = {
    {u"unsignedByte", u"byte"},       {u"byte", u"integer"},
    {u"short", u"integer"},           {u"unsignedShort", u"uint"},
    {u"integer", u"longlong"},        {u"int", u"long"},
    {u"unsignedInt", u"ulong"},       {u"long", u"longlong"},
    {u"unsignedLong", u"longlong"},   {u"float", u"real"},
    {u"double", u"double"},           {u"decimal", u"decimal"},
    {u"string", u"string"},           {u"date", u"date"},
    {u"time", u"time"},               {u"dateTime", u"datetime"},
    {u"base64", u"blob"},             {u"base64Binary", u"blob"},
    {u"hexBinary", u"blob"},          {u"boolean", u"boolean"},
    {u"duration", u"double"},         {u"nonNegativeInteger", u"longlong"},
    {u"negativeInteger", u"longlong"}, {u"positiveInteger", u"longlong"},
    {u"nonPositiveInteger", u"longlong"}, {u"gYearMonth", u"string"},
    {u"gYear", u"string"},            {u"gMonthDay", u"string"},
    {u"gMonth", u"string"},           {u"gDay", u"string"},
    {u"anyURI", u"string"},           {u"QName", u"string"},
    {u"NOTATION", u"string"},         {u"normalizedString", u"string"},
    {u"token", u"string"},            {u"language", u"string"},
    {u"NMTOKEN", u"string"},          {u"NMTOKENS", u"string"},
    {u"Name", u"string"},             {u"NCName", u"string"},
    {u"ID", u"string"},               {u"IDREF", u"string"},
    {u"IDREFS", u"string"},           {u"ENTITY", u"string"},
    {u"ENTITIES", u"string"},
};

}  // namespace

WMDefinitionsHandler::WMDefinitionsHandler() {
  for (const TypeRow& row : kTypeRows)
    typeTable.emplace(row.schemaType, row.quillonType);
}
