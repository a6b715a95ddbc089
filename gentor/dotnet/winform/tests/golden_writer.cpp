// Writes the full and publish forms of a default project as UTF-16 files with byte-order mark,
// for outside XML tools to read.
#include <fstream>
#include <string>

#include "TableEnvironment.h"
#include "settings/SettingsXml.h"

int main(int argc, char** argv) {
  if (argc != 2)
    return 2;
  TableEnvironment env;
  WinFrmProjectSettings settings(u"C:\\p\\shop\\", u"shop", env);
  for (bool full : {true, false}) {
    std::u16string text = u"\xFEFF" + WriteSettingsXml(full, settings, u"shop", env);
    std::ofstream out(std::string(argv[1]) + (full ? "/full.xml" : "/publish.xml"), std::ios::binary);
    for (char16_t c : text)
      out.put(static_cast<char>(c & 0xFF)).put(static_cast<char>(c >> 8));
    if (!out)
      return 1;
  }
  return 0;
}
