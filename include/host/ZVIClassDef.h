// The IDE's class definitions as a project target hands them out: a class, its instance
// variables, its scripts and the types they declare. Generators read them to check a chosen
// class and to list its functions.
//
// Lists are walked with GetFirst, then GetNext until it answers none; each entry comes with one
// reference. Every text and object comes with one reference; results are negative on failure.
#pragma once

#include <cstdint>

#include "host/ZVIString.h"

class ZVIClassDef;

// What a declared type is; only class types lead to further classes.
enum class ZVTypeCategory : std::int32_t { Simple = 0, Enumerated = 1, Class = 2 };

class ZVITypeDef : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL GetCategory(std::int32_t* category) = 0;  // 3: a ZVTypeCategory
  virtual ZVSTATUS ZV_STDCALL GetClassDef(ZVIClassDef** out) = 0;       // 4: none unless a class type
};

// A walked list of definitions (scripts, variables, arguments).
template <typename Entry>
class ZVIDefList : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL GetFirst(Entry** out) = 0;  // 3: none when empty
  virtual ZVSTATUS ZV_STDCALL GetNext(Entry** out) = 0;   // 4: none after the last
};

// A counted list of types.
class ZVITypeList : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL GetCount(std::int32_t* count) = 0;                   // 3
  virtual ZVSTATUS ZV_STDCALL GetAt(std::int32_t index, ZVITypeDef** out) = 0;   // 4: from 0
};

// Access levels of variables and scripts.
constexpr std::int32_t ZVAccessPublic = 1;

// Script kinds.
constexpr std::int32_t ZVScriptFunction = 1;
constexpr std::int32_t ZVScriptEvent = 2;

// An instance variable, or an argument of a script.
class ZVIVariableDef : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL GetName(ZVIString** name) = 0;           // 3
  virtual ZVSTATUS ZV_STDCALL GetReadAccess(std::int32_t* access) = 0;  // 4
  virtual ZVSTATUS ZV_STDCALL GetWriteAccess(std::int32_t* access) = 0; // 5
  virtual ZVSTATUS ZV_STDCALL GetType(ZVITypeDef** type) = 0;           // 6
};

class ZVIScriptDef : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL GetName(ZVIString** name) = 0;                  // 3
  virtual ZVSTATUS ZV_STDCALL GetKind(std::int32_t* kind) = 0;                 // 4: function or event
  virtual ZVSTATUS ZV_STDCALL GetIsLocallyScripted(std::int32_t* local) = 0;   // 5
  // 6: the system function the script stands for: empty text for an ordinary script; none or
  // empty alike mean none to the class check, but only the empty text makes a function eligible.
  virtual ZVSTATUS ZV_STDCALL GetSystemFunction(ZVIString** name) = 0;
  virtual ZVSTATUS ZV_STDCALL GetAccess(std::int32_t* access) = 0;             // 7
  virtual ZVSTATUS ZV_STDCALL GetReturnType(ZVITypeDef** type) = 0;            // 8: none for no value
  virtual ZVSTATUS ZV_STDCALL GetArgumentList(ZVIDefList<ZVIVariableDef>** list) = 0;  // 9
  virtual ZVSTATUS ZV_STDCALL GetTypeList(ZVITypeList** list) = 0;            // 10: the script's second type list
};

class ZVIClassDef : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL GetName(ZVIString** name) = 0;               // 3
  virtual ZVSTATUS ZV_STDCALL GetIsSystemType(std::int32_t* system) = 0;    // 4
  virtual ZVSTATUS ZV_STDCALL GetIsVisualType(std::int32_t* visual) = 0;    // 5
  virtual ZVSTATUS ZV_STDCALL GetAncestor(ZVIClassDef** ancestor) = 0;      // 6: none at the root
  virtual ZVSTATUS ZV_STDCALL GetVariableList(ZVIDefList<ZVIVariableDef>** list) = 0;  // 7
  virtual ZVSTATUS ZV_STDCALL GetScriptList(ZVIDefList<ZVIScriptDef>** list) = 0;      // 8
};

// A host value object (legacyvm's ZVQueryZVIObject, query ZVQueryHostValue): one integer.
class ZVIHostValue : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL SetLong(std::int32_t value) = 0;   // 3
  virtual ZVSTATUS ZV_STDCALL GetLong(std::int32_t* value) = 0;  // 4
};
constexpr std::int32_t ZVQueryHostValue = 15;
