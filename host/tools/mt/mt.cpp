// Stand-in for the manifest tool. Without arguments it prints its banner and exits 1, as the
// real tool does when asked for nothing (a build script's probe only fails at 3 or more, which
// is what "not found" gives). With -manifest <file> and -outputresource:<image>;#1 it checks
// that both exist and appends the manifest's bytes to the image. On demand (see ToolKit.h) it
// fails with the requested code.
#include <string>
#include <vector>

#include "ToolKit.h"

int wmain() {
  const std::vector<std::wstring> arguments = zvtool::ArgumentsWithResponseFiles();
  const int fail = zvtool::ToolStart(L"mt");
  zvtool::PrintLine("Zolvar stand-in manifest tool");
  if (fail)
    return fail;
  if (arguments.empty())
    return 1;
  std::wstring manifest, image;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == L"-manifest" && i + 1 < arguments.size())
      manifest = arguments[++i];
    else if (arguments[i].rfind(L"-outputresource:", 0) == 0)
      image = arguments[i].substr(16, arguments[i].find(L';') == std::wstring::npos ? std::wstring::npos
                                                                                     : arguments[i].find(L';') - 16);
  }
  std::string manifestBytes, imageBytes;
  if (manifest.empty() || image.empty() || !zvtool::ReadFileBytes(manifest, manifestBytes) ||
      !zvtool::ReadFileBytes(image, imageBytes)) {
    zvtool::PrintLine("mt : general error c101008c: Failed to read the manifest or the image.");
    return 31;
  }
  return zvtool::WriteFileBytes(image, imageBytes + manifestBytes) ? 0 : 31;
}
