// The check of an IPermission text: well-formed XML whose one element is IPermission, of
// version 1, naming the permission's class, with the attributes and values that permission
// knows. The rules are a table per permission type (PermissionRules.cpp); a permission the table
// does not know gets the general checks only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct PermissionCheck {
  std::int32_t Status = 0;  // a ZVCryptoStatus value
  std::u16string ErrorText; // what the message for the status names
  std::u16string CheckedXml;  // on success: the text without surrounding white space
};

PermissionCheck CheckPermissionXmlText(std::u16string_view name, std::u16string_view xml);
