// The Quillon language of the scriptlexer scanner.
#pragma once

#include "dialect.h"

namespace wedit {

const Dialect& quillonDialect();

}  // namespace wedit
