/*
 * Raises the schema fault that ends a walk over definitions nested past the depth bound.
 */
#include "DefinitionDepth.h"

#include "WebServicesDescFault.h"

#include <zv/format.h>

void ThrowDefinitionsTooDeep(const std::u16string& name) {
  throw WMWebServicesDescFault(u"Schema Error",
                               zv::format(u"Definitions refer to each other too deeply; stopped at '%s'.", name));
}
