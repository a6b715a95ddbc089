// Any byte string read as a project stream: loading never fails, and what it loaded saves.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../FolderPaths.h"
#include "ProxyProject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  const FolderPaths paths(u"C:\\proj\\");
  ZVGWPGServerInfo info;
  ZVGWPGSelectionList list;
  ReadProjectStream(text, info, list, paths);
  ProjectStreamLines(info, list, paths);
  return 0;
}
