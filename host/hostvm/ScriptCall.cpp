// One external call of the virtual machine: its arguments, by-reference variables, arrays and
// return value, built by a test the way the VM builds them for a Quillon call.
#include <memory>
#include <mutex>
#include <vector>

#include "host/hostshared.h"
#include "host/hostvm.h"
#include "hostsharedControl.h"
#include "hostvmControl.h"

namespace {

// Slots are held by pointer so that a value handed out by ZVVMArraySlot stays where it is while
// the array grows. Kind becomes the flag word of a variable the array is assigned to.
struct StubArray {
  std::uint32_t Kind = 0;
  std::vector<std::unique_ptr<ZVVMValue>> Slots;
};

// Value exists for array arguments too. It is a separate allocation, so the pointer a test or
// export holds survives further arguments being added.
struct StubArgument {
  std::unique_ptr<ZVVMValue> Value = std::make_unique<ZVVMValue>();
  // Not owned here: the call's Arrays list owns it.
  StubArray* Array = nullptr;
};

// Derives from the host's call so that the exports can take it as a plain ZVVMCall. It owns its
// arguments and arrays until ZVStubEndCall.
struct StubCall : ZVVMCall {
  std::vector<StubArgument> Arguments;
  std::vector<std::unique_ptr<StubArray>> Arrays;
  bool Returned = false;
  ZVVMValue Return{};
  std::int32_t SessionsDone = 0;
};

// An unchecked cast: each call passed in must come from ZVStubNewCall.
StubCall* stub(ZVVMCall* call) { return static_cast<StubCall*>(call); }

// Indexes start at 0. A null call or an index out of range gives null, which the argument exports
// turn into 0 or null.
StubArgument* argument(ZVVMCall* call, std::int32_t index) {
  if (!call || index < 0 || index >= static_cast<std::int32_t>(stub(call)->Arguments.size()))
    return nullptr;
  return &stub(call)->Arguments[static_cast<std::size_t>(index)];
}

StubArray* newArray(StubCall* call, std::uint32_t kind) {
  call->Arrays.push_back(std::make_unique<StubArray>());
  call->Arrays.back()->Kind = kind;
  return call->Arrays.back().get();
}

}  // namespace

// --- the test's side --------------------------------------------------------------------------

ZVVMCall* ZVStubNewCall() {
  auto* call = new StubCall();
  call->Pool = ZVStubNewPool();
  call->TemporaryPool = ZVStubNewPool();
  call->ValuePool = ZVStubNewPool();
  // The call stands for its own virtual machine, so code that reads this field gets the call's
  // address.
  call->VirtualMachine = call;
  return call;
}

void ZVStubEndCall(ZVVMCall* call) {
  if (!call)
    return;
  // The pools go first, while the call still holds the pointers to them.
  ZVPoolDestroy(call->Pool);
  ZVPoolDestroy(call->TemporaryPool);
  ZVPoolDestroy(call->ValuePool);
  // Deleted as a StubCall so that the arguments and arrays are freed with it.
  delete stub(call);
}

void ZVStubCallAddLong(ZVVMCall* call, std::int32_t value) {
  stub(call)->Arguments.emplace_back();
  stub(call)->Arguments.back().Value->Data.Long = value;
}

void ZVStubCallAddInteger(ZVVMCall* call, std::int16_t value, std::uint32_t flags) {
  stub(call)->Arguments.emplace_back();
  ZVVMValue& argument = *stub(call)->Arguments.back().Value;
  argument.Data.Long = 0;
  argument.Data.Integer = value;
  // Passed on as given: with ZVVMNullFlag set, ZVVMArgInt answers 0 whatever the value is.
  argument.Flags = flags;
}

void ZVStubCallAddString(ZVVMCall* call, const char16_t* text) {
  stub(call)->Arguments.emplace_back();
  ZVVMValue& value = *stub(call)->Arguments.back().Value;
  value.Data.Text = text ? ZVPoolStrDup(call->Pool, nullptr, text) : nullptr;
  value.Flags = text ? ZVVMStringValue : ZVVMNullFlag;
}

// Fills slots from 0, while ZVVMArrayElement counts from 1: texts[0] is read back as element 1. A
// null text becomes a null element.
void ZVStubCallAddStringArray(ZVVMCall* call, const char16_t* const* texts, std::int32_t count) {
  StubArray* array = newArray(stub(call), ZVVMStringArrayKind);
  for (std::int32_t i = 0; i < count; ++i) {
    ZVVMValue* slot = ZVVMArraySlot(call, array, i);
    slot->Data.Text = texts[i] ? ZVPoolStrDup(call->Pool, nullptr, texts[i]) : nullptr;
    slot->Flags = texts[i] ? ZVVMStringValue : ZVVMNullFlag;
  }
  stub(call)->Arguments.emplace_back();
  stub(call)->Arguments.back().Array = array;
}

// The answer is the very value ZVVMArgRef gives the export, so the test reads what the export
// assigned through it. It is valid until ZVStubEndCall.
ZVVMValue* ZVStubCallAddRef(ZVVMCall* call, const char16_t* text) {
  ZVStubCallAddString(call, text);
  return stub(call)->Arguments.back().Value.get();
}

// Gives the 16-bit Integer part of the return value. The answer, not the value, tells whether
// ZVVMSetReturn was called.
std::int32_t ZVStubCallReturn(ZVVMCall* call, std::int32_t* value) {
  if (value)
    *value = stub(call)->Return.Data.Integer;
  return stub(call)->Returned ? 1 : 0;
}

// Answers -1 for no array, which keeps it apart from an empty one.
std::int32_t ZVStubArrayCount(void* array) {
  return array ? static_cast<std::int32_t>(static_cast<StubArray*>(array)->Slots.size()) : -1;
}

// Indexes start at 1, as in ZVVMArrayElement; 0 gives null.
const char16_t* ZVStubArrayText(void* array, std::int32_t index) {
  auto* a = static_cast<StubArray*>(array);
  if (!a || index < 1 || index > static_cast<std::int32_t>(a->Slots.size()))
    return nullptr;
  return a->Slots[static_cast<std::size_t>(index - 1)]->Data.Text;
}

std::int32_t ZVStubSessionsDone(ZVVMCall* call) { return stub(call)->SessionsDone; }

// --- the exports' side ------------------------------------------------------------------------

std::int32_t ZVVMArgLong(ZVVMCall* call, std::int32_t index) {
  StubArgument* a = argument(call, index);
  return a ? a->Value->Data.Long : 0;
}

// An integer or Boolean argument: its value word, and its flag word (bit 0: null) for the caller.
std::int16_t ZVVMArgInt(ZVVMCall* call, std::int32_t index, std::uint16_t* flags) {
  StubArgument* a = argument(call, index);
  // An argument that does not exist is reported as null.
  if (flags)
    *flags = a ? static_cast<std::uint16_t>(a->Value->Flags) : static_cast<std::uint16_t>(ZVVMNullFlag);
  return a && !(a->Value->Flags & ZVVMNullFlag) ? a->Value->Data.Integer : 0;
}

std::int32_t ZVVMArgBool(ZVVMCall* call, std::int32_t index, std::uint16_t* flags) {
  return ZVVMArgInt(call, index, flags) != 0 ? 1 : 0;
}

const char16_t* ZVVMArgString(ZVVMCall* call, std::int32_t index) {
  StubArgument* a = argument(call, index);
  return a && !(a->Value->Flags & ZVVMNullFlag) ? a->Value->Data.Text : nullptr;
}

ZVVMValue* ZVVMArgRef(ZVVMCall* call, std::int32_t index) {
  StubArgument* a = argument(call, index);
  return a ? a->Value.get() : nullptr;
}

void* ZVVMArgArray(ZVVMCall* call, std::int32_t index) {
  StubArgument* a = argument(call, index);
  return a ? a->Array : nullptr;
}

std::int32_t ZVVMArrayInfo(ZVVMCall*, void* array, std::int32_t* count) {
  // The -1 for no array becomes a count of 0 here; the answer tells the two cases apart.
  if (count)
    *count = ZVStubArrayCount(array) < 0 ? 0 : ZVStubArrayCount(array);
  return array ? 1 : 0;
}

ZVVMValue* ZVVMArrayElement(ZVVMCall*, void* array, std::int32_t index) {
  auto* a = static_cast<StubArray*>(array);
  if (!a || index < 1 || index > static_cast<std::int32_t>(a->Slots.size()))
    return nullptr;
  return a->Slots[static_cast<std::size_t>(index - 1)].get();
}

const char16_t* ZVVMValueText(ZVVMCall*, ZVVMValue* value) {
  return value && !(value->Flags & ZVVMNullFlag) ? value->Data.Text : nullptr;
}

void* ZVVMNewArray(ZVVMCall* call, std::uint32_t kind) { return call ? newArray(stub(call), kind) : nullptr; }

// Indexes start at 0 here, for writing. The array grows to reach the index and new slots begin as
// null: index 2 on an empty array makes three slots.
ZVVMValue* ZVVMArraySlot(ZVVMCall*, void* array, std::int32_t index) {
  auto* a = static_cast<StubArray*>(array);
  if (!a || index < 0)
    return nullptr;
  while (static_cast<std::int32_t>(a->Slots.size()) <= index) {
    a->Slots.push_back(std::make_unique<ZVVMValue>());
    a->Slots.back()->Flags = ZVVMNullFlag;
  }
  return a->Slots[static_cast<std::size_t>(index)].get();
}

// Stores the pointer only. The array still belongs to the call that made it, so the variable must
// not be read after that call ends.
void ZVVMAssignArray(ZVVMCall*, ZVVMValue* variable, void* array) {
  if (!variable)
    return;
  variable->Data.Array = array;
  variable->Flags = array ? static_cast<StubArray*>(array)->Kind : ZVVMNullFlag;
}

// Keeps the caller's pointer without copying the text, so the text has to outlive every reader of
// the variable.
void ZVVMAssignString(ZVVMCall*, ZVVMValue* variable, const char16_t* text) {
  if (!variable)
    return;
  variable->Data.Text = text;
  variable->Flags = text ? ZVVMStringValue : ZVVMNullFlag;
}

void ZVVMSetReturn(ZVVMCall* call, const ZVVMValue* value) {
  if (!call || !value)
    return;
  // Copies the value record, so the caller's may go afterwards, but a text or array it points to
  // has to stay.
  stub(call)->Return = *value;
  stub(call)->Returned = true;
}

void ZVVMSessionDone(ZVVMCall* call) {
  if (call)
    ++stub(call)->SessionsDone;
}
