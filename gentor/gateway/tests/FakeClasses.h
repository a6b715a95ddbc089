// Stand-in class definitions as a project target hands them out, for the class check and the
// function lookups. The model owns every object; references handed out are counted so a test can
// see that each one came back.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/ZVIClassDef.h"

namespace fake {

// One counter for the whole program, since a static in an inline function is shared by all files
// that include it. A balanced test brings it back to its earlier value; one release too many
// leaves it lower.
inline int& liveReferences() {
  static int count = 0;
  return count;
}

// Base of the model's objects: it moves the shared counter but keeps no count per object. Release
// never deletes, so an object stays usable after its last reference is returned, and lifetime
// rests with the owner alone.
template <typename Interface>
class Counted : public Interface {
public:
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID*, void**) override { return ZV_FAIL; }
  std::uint32_t ZV_STDCALL AddRef() override {
    ++liveReferences();
    // Fixed answers: callers must not read a real count from AddRef or Release.
    return 2;
  }
  std::uint32_t ZV_STDCALL Release() override {
    --liveReferences();
    return 1;
  }
  // Hands the object out with a reference.
  template <typename Out>
  ZVSTATUS give(Out** out) {
    *out = this;
    // Each object handed out through give adds one to the counter, which the receiver must balance
    // with Release.
    AddRef();
    return ZV_OK;
  }
};

// A host string over a fixed text. The pointers from GetValue and GetText point into text_ and
// stay valid as long as this object; the remaining string operations answer ZV_FAIL.
class Text final : public Counted<ZVIString> {
public:
  explicit Text(std::u16string text) : text_(std::move(text)) {}
  ZVSTATUS ZV_STDCALL GetValue(const char16_t** text) override {
    *text = text_.c_str();
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL GetLength(std::int32_t* count) override {
    *count = static_cast<std::int32_t>(text_.size());
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL GetText(const char16_t** text) override { return GetValue(text); }
  ZVSTATUS ZV_STDCALL Reserved6() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved7() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Substring(std::int32_t, std::int32_t, ZVIString**) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Concat(ZVIString*, ZVIString**) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved10() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL CompareTo(ZVIString*, std::int32_t*) override { return ZV_FAIL; }

private:
  std::u16string text_;
};

// Declared ahead because Type and Class refer to each other; GetClassDef is therefore defined
// after Class is complete.
class Class;

class Type final : public Counted<ZVITypeDef> {
public:
  explicit Type(Class* cls, ZVTypeCategory category) : class_(cls), category_(category) {}
  ZVSTATUS ZV_STDCALL GetCategory(std::int32_t* category) override {
    *category = static_cast<std::int32_t>(category_);
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL GetClassDef(ZVIClassDef** out) override;

private:
  Class* class_;
  ZVTypeCategory category_;
};

// A list with a cursor over its owner's vector. It holds a reference, not a copy, so entries added
// later are seen, and the vector must outlive the list.
template <typename Entry, typename Item>
class List final : public Counted<ZVIDefList<Entry>> {
public:
  explicit List(std::vector<Item*>& items) : items_(items) {}
  ZVSTATUS ZV_STDCALL GetFirst(Entry** out) override {
    next_ = 0;
    return GetNext(out);
  }
  ZVSTATUS ZV_STDCALL GetNext(Entry** out) override {
    *out = nullptr;
    // The end is told by a none entry with ZV_OK, not by a failing status. With two items,
    // GetFirst gives the first, GetNext the second, and the next GetNext gives none.
    if (next_ < items_.size())
      items_[next_++]->give(out);
    return ZV_OK;
  }

private:
  std::vector<Item*>& items_;
  std::size_t next_ = 0;
};

class TypeList final : public Counted<ZVITypeList> {
public:
  std::vector<Type*> types;
  ZVSTATUS ZV_STDCALL GetCount(std::int32_t* count) override {
    *count = static_cast<std::int32_t>(types.size());
    return ZV_OK;
  }
  // An index outside the list throws std::out_of_range; a negative one converts to a huge unsigned
  // value and throws too.
  ZVSTATUS ZV_STDCALL GetAt(std::int32_t index, ZVITypeDef** out) override { return types.at(index)->give(out); }
};

class Variable final : public Counted<ZVIVariableDef> {
public:
  Variable(Text* name, Type* type, std::int32_t read, std::int32_t write)
      : name_(name), type_(type), read_(read), write_(write) {}
  ZVSTATUS ZV_STDCALL GetName(ZVIString** name) override {
    // A variable without a name object plays a failing host call, so tests can see how a failure
    // in the middle of a list is passed on.
    if (!name_) {
      *name = nullptr;
      return ZV_FAIL;
    }
    return name_->give(name);
  }
  ZVSTATUS ZV_STDCALL GetReadAccess(std::int32_t* access) override {
    *access = read_;
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL GetWriteAccess(std::int32_t* access) override {
    *access = write_;
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL GetType(ZVITypeDef** type) override {
    *type = nullptr;
    // A variable without a type answers none with ZV_OK, which the class check treats as nothing
    // to follow.
    return type_ ? type_->give(type) : ZV_OK;
  }

private:
  Text* name_;
  Type* type_;
  std::int32_t read_, write_;
};

// The defaults describe a public, locally scripted function without return type, arguments or
// listed types. A test changes just the fields it is about, but `name` must be set before GetName
// is called.
class Script final : public Counted<ZVIScriptDef> {
public:
  Text* name = nullptr;
  std::int32_t kind = ZVScriptFunction;
  std::int32_t local = 1;
  Text* system = nullptr;  // none: the host answers no text
  std::int32_t access = ZVAccessPublic;
  Type* returns = nullptr;
  std::vector<Variable*> arguments;
  TypeList* types = nullptr;
  // A negative value makes GetArgumentList fail with that status and hand out no list.
  ZVSTATUS argumentStatus = ZV_OK;

  ZVSTATUS ZV_STDCALL GetName(ZVIString** out) override { return name->give(out); }
  ZVSTATUS ZV_STDCALL GetKind(std::int32_t* out) override {
    *out = kind;
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL GetIsLocallyScripted(std::int32_t* out) override {
    *out = local;
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL GetSystemFunction(ZVIString** out) override {
    *out = nullptr;
    return system ? system->give(out) : ZV_OK;
  }
  ZVSTATUS ZV_STDCALL GetAccess(std::int32_t* out) override {
    *out = access;
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL GetReturnType(ZVITypeDef** out) override {
    *out = nullptr;
    return returns ? returns->give(out) : ZV_OK;
  }
  ZVSTATUS ZV_STDCALL GetArgumentList(ZVIDefList<ZVIVariableDef>** out) override;
  ZVSTATUS ZV_STDCALL GetTypeList(ZVITypeList** out) override {
    *out = nullptr;
    return types ? types->give(out) : ZV_OK;
  }

  std::vector<std::unique_ptr<List<ZVIVariableDef, Variable>>> argumentLists;
};

// A class definition whose public fields a test may change at any time, as the answers are read
// from them at each call. `name` must be set before GetName is called.
class Class final : public Counted<ZVIClassDef> {
public:
  Text* name = nullptr;
  bool system = false;
  bool visual = false;
  Class* ancestor = nullptr;
  std::vector<Variable*> variables;
  std::vector<Script*> scripts;
  // Returned by GetIsVisualType next to its answer, so a negative value plays a failing query
  // while `visual` is still written.
  ZVSTATUS visualStatus = ZV_OK;

  ZVSTATUS ZV_STDCALL GetName(ZVIString** out) override { return name->give(out); }
  ZVSTATUS ZV_STDCALL GetIsSystemType(std::int32_t* out) override {
    *out = system;
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL GetIsVisualType(std::int32_t* out) override {
    *out = visual;
    return visualStatus;
  }
  ZVSTATUS ZV_STDCALL GetAncestor(ZVIClassDef** out) override {
    *out = nullptr;
    return ancestor ? ancestor->give(out) : ZV_OK;
  }
  ZVSTATUS ZV_STDCALL GetVariableList(ZVIDefList<ZVIVariableDef>** out) override {
    // Each list has its own cursor, so two loops over one class do not disturb each other. The
    // unique_ptr keeps a list's address fixed when the vector grows.
    return variableLists_.emplace_back(std::make_unique<List<ZVIVariableDef, Variable>>(variables))->give(out);
  }
  ZVSTATUS ZV_STDCALL GetScriptList(ZVIDefList<ZVIScriptDef>** out) override {
    return scriptLists_.emplace_back(std::make_unique<List<ZVIScriptDef, Script>>(scripts))->give(out);
  }

private:
  // A fresh list per call, as the host gives one; each lives as long as its class.
  std::vector<std::unique_ptr<List<ZVIVariableDef, Variable>>> variableLists_;
  std::vector<std::unique_ptr<List<ZVIScriptDef, Script>>> scriptLists_;
};

inline ZVSTATUS Type::GetClassDef(ZVIClassDef** out) {
  *out = nullptr;
  return class_ ? class_->give(out) : ZV_OK;
}

inline ZVSTATUS Script::GetArgumentList(ZVIDefList<ZVIVariableDef>** out) {
  *out = nullptr;
  // `out` is already none at this point, so a failing call leaves no stale pointer behind.
  if (argumentStatus < 0)
    return argumentStatus;
  return argumentLists.emplace_back(std::make_unique<List<ZVIVariableDef, Variable>>(arguments))->give(out);
}

// Owns a model of classes; every object lives until the model ends.
class Model {
public:
  Class* cls(const std::u16string& name, Class* ancestor = nullptr) {
    // The reference and the returned pointer stay good as more classes are added: a deque does not
    // move its elements when it grows at the end.
    Class& c = classes_.emplace_back();
    c.name = text(name);
    c.ancestor = ancestor;
    return &c;
  }
  Class* systemClass(const std::u16string& name) {
    Class* c = cls(name);
    c->system = true;
    return c;
  }
  Text* text(const std::u16string& value) { return &texts_.emplace_back(value); }
  Type* classType(Class* c) { return &types_.emplace_back(c, ZVTypeCategory::Class); }
  // Has no class behind it, and its category stops the class check before it asks for one.
  Type* simpleType() { return &types_.emplace_back(nullptr, ZVTypeCategory::Simple); }
  Variable* variable(const std::u16string& name, Type* type, std::int32_t read = ZVAccessPublic,
                     std::int32_t write = ZVAccessPublic) {
    // An empty name gives a variable without a name object, whose GetName fails; this is how a
    // test asks for that failure.
    return &variables_.emplace_back(name.empty() ? nullptr : text(name), type, read, write);
  }
  Script* function(Class* owner, const std::u16string& name) {
    Script& s = scripts_.emplace_back();
    s.name = text(name);
    // An empty text, not none, so isPublicFunction accepts the new function as it stands. A test
    // sets `system` to null for a host that gives no text, or to a name for a system function.
    s.system = text(u"");
    owner->scripts.push_back(&s);
    return &s;
  }
  TypeList* typeList() { return &typeLists_.emplace_back(); }

private:
  // The objects point at each other with plain pointers, so all of them, and references still held
  // by a test, are good only while the model lives.
  std::deque<Class> classes_;
  std::deque<Text> texts_;
  std::deque<Type> types_;
  std::deque<Variable> variables_;
  std::deque<Script> scripts_;
  std::deque<TypeList> typeLists_;
};

}  // namespace fake
