// Texts of genshared's string table (headings, run messages, log message forms).
#pragma once

#include <string>

std::u16string GenSharedText(unsigned id);
