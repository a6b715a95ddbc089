// The host's object link: made by hostshared ZVXmlNodeGetB from "<kind>://", given named
// parameters one by one, and rendered into the text the IDE follows by ZVXmlNodeGetA.
#pragma once

#include "host/ZVIString.h"

class ZVILinkBuilder : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL SetParameter(ZVIString* name, ZVIString* value) = 0;  // 3
};
