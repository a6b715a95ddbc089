// The host virtual machine's call context for script-callable exports (hostvm).
//
// The IDE's Quillon code calls such an export with a context and the argument count. The export
// reads its arguments in order, sets exactly one result and returns 1. Texts that go back to
// Quillon are copied into the context's pool (hostshared ZVPoolStrDup with Pool and a subpool).
// Some pieces of the IDE name the integer reader ZVVMArgLong, others ZVVMArgInt: both exist.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/ZVTypes.h"

// One external call. Its layout is the stand-in host's; the exports read only these fields.
struct ZVCallContext {
  void* Pool;            // memory pool of the call
  void* CallSubpool;     // the call's own temporary blocks
  void* ValueSubpool;    // values that are stored into variables
  void* VirtualMachine;  // under which new type-information sessions are made
};

// Type words: the class in the high half, the flag word in the low half (bit 0: null).
constexpr std::uint32_t ZVTypeInteger = 0x10500;
constexpr std::uint32_t ZVTypeBoolean = 0x70500;
constexpr std::uint32_t ZVTypeString = 0x60D00;
constexpr std::uint16_t ZVValueNull = 0x0001;
// Array kind of ZVVMNewArray: an unbounded array of strings.
constexpr std::uint32_t ZVArrayOfStrings = 0x6FFFF;

// A value of the virtual machine: a by-reference argument, an array element. The first word is
// the value (a 16-bit number, an integer, or a text); the flag word follows it.
struct ZVValue {
  union {
    void* Reference;     // what ZVVMAssignString and ZVVMAssignArray take
    const char16_t* Text;
    std::int32_t Integer;
    std::int16_t Short;
  };
  std::uint32_t TypeWord;  // little-endian: the flag word first
};

// The result of a call: a 16-bit value and its type word.
#pragma pack(push, 1)
struct ZVReturnValue {
  std::int16_t Value;
  std::uint32_t TypeWord;
};
#pragma pack(pop)
static_assert(sizeof(ZVReturnValue) == 6, "a 16-bit value followed by a 32-bit type word");
#if ZV_I686
static_assert(sizeof(ZVValue) == 8 && offsetof(ZVValue, TypeWord) == 4, "the flag word follows the value");
#endif

// Arguments, in order. The out word receives the argument's flag word (bit 0: null).
ZV_HOSTAPI const char16_t* ZVVMArgString(ZVCallContext* context, std::uint16_t* flags);  // none for null
ZV_HOSTAPI std::int32_t ZVVMArgLong(ZVCallContext* context, std::uint16_t* flags);
ZV_HOSTAPI std::int32_t ZVVMArgInt(ZVCallContext* context, std::uint16_t* flags);
ZV_HOSTAPI std::int32_t ZVVMArgBool(ZVCallContext* context, std::uint16_t* flags);       // nonzero: true
ZV_HOSTAPI ZVValue* ZVVMArgRef(ZVCallContext* context, std::uint16_t* flags);            // a by-reference argument
ZV_HOSTAPI void* ZVVMArgArray(ZVCallContext* context);                                   // none when absent

// Arrays: the data handle and the element count of an array (none: no data); an element by its
// index counted from 1; a new unbounded array; the element of a new array by its index from 0,
// whose value and type word the caller writes.
ZV_HOSTAPI void* ZVVMArrayInfo(ZVCallContext* context, void* array, std::int32_t* count);
ZV_HOSTAPI ZVValue* ZVVMArrayElement(ZVCallContext* context, void* data, std::int32_t index);
ZV_HOSTAPI const char16_t* ZVVMValueText(ZVCallContext* context, ZVValue* value);
ZV_HOSTAPI void* ZVVMNewArray(ZVCallContext* context, std::uint32_t kind, std::int32_t reserved);
ZV_HOSTAPI ZVValue* ZVVMArraySlot(ZVCallContext* context, void* array, std::int32_t index);

// Results: a by-reference argument takes an array or a pool text; the call's return value.
ZV_HOSTAPI std::int32_t ZVVMAssignArray(ZVCallContext* context, void* reference, void* array, std::int32_t,
                                        std::int32_t);
ZV_HOSTAPI std::int32_t ZVVMAssignString(ZVCallContext* context, void* reference, const char16_t* text);
ZV_HOSTAPI std::int32_t ZVVMSetReturn(ZVCallContext* context, const ZVReturnValue* result);
