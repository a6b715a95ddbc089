/*
 * Carries arguments and results between the script machine and the export adapters. Reads copy
 * arrays into vectors through elements, while ArgText passes the machine's own pointer on. Writes
 * go to a variable passed by reference, and do nothing when the argument is none. Everything works
 * on the one call_ given at construction, whose pool also holds the stored texts.
 */
#include "VmScriptCall.h"

#include "host/hostshared.h"

// Gives nullopt when the argument is no array, but an empty vector for an array without elements,
// so callers can tell the two apart.
template <typename Read>
auto VmScriptCall::elements(std::int32_t index, Read read) -> std::optional<std::vector<decltype(read(nullptr))>> {
  void* array = ZVVMArgArray(call_, index);
  if (!array)
    return std::nullopt;
  std::int32_t count = 0;
  ZVVMArrayInfo(call_, array, &count);
  std::vector<decltype(read(nullptr))> out;
  for (std::int32_t i = 1; i <= count; ++i)  // the machine's elements count from 1
    out.push_back(read(ZVVMArrayElement(call_, array, i)));
  return out;
}

const char16_t* VmScriptCall::ArgText(std::int32_t index) { return ZVVMArgString(call_, index); }

// The machine passes integers and Booleans as 16-bit values with a flag word.
std::int32_t VmScriptCall::ArgInteger(std::int32_t index) { return ZVVMArgInt(call_, index, nullptr); }

bool VmScriptCall::ArgBool(std::int32_t index) { return ZVVMArgBool(call_, index, nullptr) != 0; }

std::optional<std::vector<std::int32_t>> VmScriptCall::ArgNumbers(std::int32_t index) {
  // A missing element reads as 0 instead of being skipped, so positions in the vector still match
  // the array.
  return elements(index, [](ZVVMValue* value) -> std::int32_t { return value ? value->Data.Integer : 0; });
}

std::optional<std::vector<std::u16string>> VmScriptCall::ArgTexts(std::int32_t index) {
  return elements(index, [&](ZVVMValue* value) {
    const char16_t* text = value ? ZVVMValueText(call_, value) : nullptr;
    return text ? std::u16string(text) : std::u16string();
  });
}

std::uint32_t VmScriptCall::RefFlags(std::int32_t index) {
  const ZVVMValue* variable = ZVVMArgRef(call_, index);
  return variable ? variable->Flags : 0;
}

void VmScriptCall::StoreTextArray(std::int32_t index, const std::vector<std::u16string>& texts) {
  // Wraps every text in a filled optional, so an empty string is stored as a text and no element
  // is left unset.
  StoreSparseTextArray(index, std::vector<std::optional<std::u16string>>(texts.begin(), texts.end()));
}

void VmScriptCall::StoreSparseTextArray(std::int32_t index, const std::vector<std::optional<std::u16string>>& texts) {
  ZVVMValue* variable = ZVVMArgRef(call_, index);
  void* array = variable ? ZVVMNewArray(call_, ZVVMStringArrayKind) : nullptr;
  if (!array)
    return;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!texts[i])
      continue;  // the element stays unset
    ZVVMValue* slot = ZVVMArraySlot(call_, array, static_cast<std::int32_t>(i));  // from 0
    if (!slot)
      continue;
    // The slot keeps only a pointer, so the text is copied into the call's pool; the caller's
    // vector may be gone when the script reads it.
    slot->Data.Text = ZVPoolStrDup(call_->Pool, nullptr, texts[i]->c_str());
    slot->Flags = ZVVMStringValue;
  }
  ZVVMAssignArray(call_, variable, array);
}

void VmScriptCall::StoreText(std::int32_t index, const std::u16string& text) {
  if (ZVVMValue* variable = ZVVMArgRef(call_, index))
    ZVVMAssignString(call_, variable, ZVPoolStrDup(call_->Pool, nullptr, text.c_str()));
}

void VmScriptCall::SetInteger(std::int32_t value, std::uint32_t typeWord) {
  ZVVMValue result{};
  // Cut to 16 bits with sign: 65535 is returned as -1.
  result.Data.Integer = static_cast<std::int16_t>(value);
  result.Flags = typeWord;
  ZVVMSetReturn(call_, &result);
}
