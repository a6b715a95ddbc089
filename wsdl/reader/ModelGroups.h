// Binds every model group reference (xsd:group ref) of a load to the named group, once every
// document of the load is in: a group may be defined after its use or in another document.
#pragma once

class WMTypesHandler;

// Throws a schema fault naming a group that is not declared or that refers to itself.
void BindModelGroups(const WMTypesHandler& types);
