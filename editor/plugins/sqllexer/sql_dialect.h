// The SQL language of the sqllexer scanner.
#pragma once

#include "dialect.h"

namespace wedit {

const Dialect& sqlDialect();

}  // namespace wedit
