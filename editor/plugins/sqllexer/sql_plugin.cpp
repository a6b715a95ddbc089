/*
 * Supplies the plug-in's single scanner, built for SQL on first use.
 */
#include "plugin_scanner.h"
#include "sql_dialect.h"

namespace wedit {

const Scanner& pluginScanner() {
  static const Scanner scanner(sqlDialect());
  return scanner;
}

}  // namespace wedit
