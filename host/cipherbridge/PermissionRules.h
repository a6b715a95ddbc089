// What each known .NET permission type accepts on its IPermission element: its attributes and,
// where they are enumerations or flag lists, their values.
#pragma once

#include <string_view>

enum class ValueKind {
  Text,     // any text (paths, variable names)
  Boolean,  // "true" or "false"
  Number,   // decimal digits
  OneOf,    // one of the listed values
  Flags,    // values of the list separated by commas
};

struct AttributeRule {
  const char16_t* Name;
  ValueKind Kind;
  const char16_t* Values;  // for OneOf and Flags: the values, each ended by a zero character, then an empty one
};

struct PermissionRule {
  const char16_t* Name;
  const AttributeRule* Attributes;
  int AttributeCount;
};

// The rule for a permission type name (exact), or none.
const PermissionRule* FindPermissionRule(std::u16string_view name) noexcept;
