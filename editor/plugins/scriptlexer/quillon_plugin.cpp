/*
 * Supplies the plug-in's single scanner, built for Quillon on first use.
 */
#include "plugin_scanner.h"
#include "quillon_dialect.h"

namespace wedit {

const Scanner& pluginScanner() {
  static const Scanner scanner(quillonDialect());
  return scanner;
}

}  // namespace wedit
