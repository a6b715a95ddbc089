// A generator's settings in the project property stream, as one table of keys that saving and
// loading both walk. The table's order is the stream's order, so the table is the file format:
// a key added, moved or removed here changes what every saved project holds.
//
// Each row names its key, the kind of its line (a text, a Boolean
// "1"/"0", a decimal integer or a counted list of lines) and an accessor pair: Get fills the
// value to store from the owner, Set takes a value read back into the owner (false when the
// value cannot be taken, which counts as a failed read). A block that is not one line of one key
// (a count followed by "key:value" lines, a run of keys) is a named step with its own writer and
// reader.
//
// Loading reads the rows in order and stops reading at the first row that does not read: the
// fields read so far keep their new values. A row with a Reset takes its default before it is
// read, so such a row holds its default, not a stale value, once an earlier row failed (the rows
// that older streams lack). An Optional row that is not at the current position is passed over
// without counting as a failure.
//
//   const PropertyKey<MySettings> kMyKeys[] = {
//       {u"Name", PropertyKind::Text, getName, setName},
//       {u"Retries", PropertyKind::Int, getRetries, setRetries, resetRetries},
//   };
//   bool saved = WritePropertyKeys(stream, settings, kMyKeys);
//   bool loaded = ReadPropertyKeys(reader, settings, kMyKeys);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PropertyReader.h"
#include "PropertyWriter.h"

enum class PropertyKind {
  Text,  // key ":" text
  Bool,  // key ":1" or ":0"
  Int,   // key ":" decimal
  List,  // key ":" count, then one line per item
  Step,  // a named block with its own writer and reader; Key names it for readers of the table
};

// One value on its way between a row's accessors and the stream; the row's kind says which
// member is used.
struct PropertyValue {
  std::u16string Text;
  std::int32_t Number = 0;
  std::vector<std::u16string> Lines;
};

template <typename Owner>
struct PropertyKey {
  const char16_t* Key;
  PropertyKind Kind;
  void (*Get)(const Owner& owner, PropertyValue& value);
  bool (*Set)(Owner& owner, PropertyValue& value);
  void (*Reset)(Owner& owner) = nullptr;
  bool (*WriteStep)(const Owner& owner, ZVIGeneratorStream* stream) = nullptr;
  bool (*ReadStep)(Owner& owner, PropertyReader& reader) = nullptr;
  bool Optional = false;
};

namespace property_keys {

template <typename Owner>
bool writeKey(ZVIGeneratorStream* stream, const Owner& owner, const PropertyKey<Owner>& row) {
  if (row.Kind == PropertyKind::Step)
    return row.WriteStep(owner, stream);
  PropertyValue value;
  row.Get(owner, value);
  switch (row.Kind) {
  case PropertyKind::Text:
    return WritePropertyText(stream, row.Key, value.Text.c_str());
  case PropertyKind::Bool:
    return WritePropertyBool(stream, row.Key, value.Number);
  case PropertyKind::Int:
    return WritePropertyInt(stream, row.Key, value.Number);
  case PropertyKind::List:
    return WritePropertyList(stream, row.Key, value.Lines);
  case PropertyKind::Step:
    break;
  }
  return false;
}

template <typename Owner>
bool readKey(PropertyReader& reader, Owner& owner, const PropertyKey<Owner>& row) {
  if (row.Kind == PropertyKind::Step)
    return row.ReadStep(owner, reader);
  PropertyValue value;
  bool read = false;
  switch (row.Kind) {
  case PropertyKind::Text:
    read = reader.Text(row.Key, value.Text);
    break;
  case PropertyKind::Bool:
    read = reader.Bool(row.Key, value.Number);
    break;
  case PropertyKind::Int:
    read = reader.Int(row.Key, value.Number);
    break;
  case PropertyKind::List:
    read = reader.List(row.Key, value.Lines);
    break;
  case PropertyKind::Step:
    break;
  }
  return read && row.Set(owner, value);
}

}  // namespace property_keys

// Writes the rows in order; false at the first write that fails (what was written stays written).
template <typename Owner, std::size_t N>
bool WritePropertyKeys(ZVIGeneratorStream* stream, const Owner& owner, const PropertyKey<Owner> (&rows)[N]) {
  for (const PropertyKey<Owner>& row : rows)
    if (!property_keys::writeKey(stream, owner, row))
      return false;
  return true;
}

// Reads the rows in order; false when a row that is not optional did not read.
template <typename Owner, std::size_t N>
bool ReadPropertyKeys(PropertyReader& reader, Owner& owner, const PropertyKey<Owner> (&rows)[N]) {
  bool ok = true;
  for (const PropertyKey<Owner>& row : rows) {
    if (row.Reset)
      row.Reset(owner);
    if (ok && !property_keys::readKey(reader, owner, row) && !row.Optional)
      ok = false;
  }
  return ok;
}
