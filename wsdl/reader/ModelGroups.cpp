/*
 * Walks the schemas of a load depth first and binds each group reference it meets to the named
 * group. Group looks a name up and walks that group's content before returning it, so a reference
 * is bound to a group whose own references are already bound. The states_ map is shared by the
 * whole run, so a named group is walked once however often it is used.
 */
#include "ModelGroups.h"

#include "DefinitionDepth.h"
#include "TypesHandler.h"
#include "WebServicesDescFault.h"

#include <zv/format.h>

#include <map>

namespace {

class GroupBinder {
public:
  explicit GroupBinder(const WMTypesHandler& types) : types_(types) {}

  void Walk(WMSequenceHandler& content) {
    content.ForgetParticles();
    for (const auto& element : content.elements)
      WalkTypes(element->inlineTypes);
    // A nested group is either a reference, which is bound, or inline content, which is walked in
    // place.
    for (const auto& nested : content.groups) {
      if (const WMQName* reference = nested->GetReference())
        nested->Bind(Group(*reference));
      else
        Walk(*nested);
    }
  }

  void WalkType(WMSchemaComplexTypeHandler& type) {
    Walk(type.particles);
    if (WMComplexContentHandler* content = type.derivation.get()) {
      Walk(content->restriction.particles);
      Walk(content->extension.particles);
    }
  }

  void WalkTypes(const WMInlineTypes& inlineTypes) {
    for (const auto& type : inlineTypes.ComplexTypes())
      WalkType(*type);
  }

  // The named group, its own references bound first.
  const WMSequenceHandler& Group(const WMQName& reference) {
    const WMSchemaHandler* schema = types_.FindSchema(reference.ns);
    WMSequenceHandler* group = schema ? FindHandler(schema->modelGroups, reference.name) : nullptr;
    if (!group)
      throw WMWebServicesDescFault(kSchemaErrorTitle,
                                   zv::format(u"The model group '%s' is not declared.", reference.name));
    // A group found still in kBinding is on the current path. If A refers to B and B to A, the
    // walk from A meets A again and throws instead of recursing without end.
    auto [it, first] = states_.try_emplace(group, State::kBinding);
    if (!first) {
      if (it->second == State::kBinding)
        throw WMWebServicesDescFault(kSchemaErrorTitle,
                                     zv::format(u"The model group '%s' refers to itself.", reference.name));
      return *group;
    }
    // Counts named groups nested in the current chain, so a long chain without a cycle cannot
    // exhaust the stack.
    if (++depth_ > kMaxDefinitionDepth)
      ThrowDefinitionsTooDeep(reference.name);
    Walk(*group);
    --depth_;
    states_[group] = State::kBound;
    return *group;
  }

private:
  enum class State { kBinding, kBound };

  const WMTypesHandler& types_;
  std::map<const WMSequenceHandler*, State> states_;
  size_t depth_ = 0;
};

}  // namespace

void BindModelGroups(const WMTypesHandler& types) {
  GroupBinder binder(types);
  for (const auto& [tns, schema] : types.schemas) {
    if (!schema)
      continue;
    // Starting from every named group finds cycles and undeclared references even in groups that
    // no type uses.
    for (const auto& [name, group] : schema->modelGroups)
      if (group)
        binder.Group({name, tns});
    for (const auto& [name, type] : schema->complexTypes)
      if (type)
        binder.WalkType(*type);
    for (const auto& [name, element] : schema->elements)
      if (element)
        binder.WalkTypes(element->inlineTypes);
  }
}
