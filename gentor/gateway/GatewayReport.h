// The status report of a gateway page project: a title and eleven labelled lines, each after
// CR CR LF CR CR LF, the values as they stand. The text has no fixed size.
#pragma once

#include <string>
#include <string_view>

#include "GatewaySettings.h"

std::u16string GatewayStatusReport(std::u16string_view userObject, const GatewayTexts& settings);
