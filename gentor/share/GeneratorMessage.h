// One message of a build: its text and the link the IDE follows to a Quillon object.
#pragma once

#include <vector>

#include "CZV_String.h"

struct GeneratorMessage {
  CZV_String Text;
  CZV_String Link;
};

using GeneratorMessageList = std::vector<GeneratorMessage>;
