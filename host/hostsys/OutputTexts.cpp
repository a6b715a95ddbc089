/*
 * Hands out three fixed literals, which callers must not free.
 */
#include "host/hostsys.h"

const char16_t* ZVGetOutputTextA() { return u"Errors"; }
const char16_t* ZVGetOutputTextB() { return u"Warnings"; }
const char16_t* ZVGetOutputTextC() { return u"Unsupported Features"; }
