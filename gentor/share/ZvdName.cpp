/*
 * Builds a target path by checking the library's extension, choosing the folder and swapping the
 * last letter: "C:\a\shop.zvl" with the folder "D:\out" gives "D:\out\shop.zvd".
 */
#include "ZvdName.h"

namespace {

bool endsWithZvl(std::u16string_view name) {
  constexpr std::u16string_view kExtension = u".zvl";
  if (name.size() < kExtension.size())
    return false;
  std::u16string_view tail = name.substr(name.size() - kExtension.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    // Folds only A to Z, so ".ZVL" matches too: 'V' is 86, and 86 + 32 is 118, 'v'.
    char16_t c = tail[i] >= u'A' && tail[i] <= u'Z' ? static_cast<char16_t>(tail[i] + 32) : tail[i];
    if (c != kExtension[i])
      return false;
  }
  return true;
}

}  // namespace

std::u16string ZvdTargetPath(std::u16string_view library, std::u16string_view zvdFolder, std::size_t maxChars) {
  if (!endsWithZvl(library))
    return {};
  std::u16string target;
  if (zvdFolder.empty()) {
    target = library;
  } else {
    std::size_t slash = library.rfind(u'\\');
    target = std::u16string(zvdFolder) + u'\\' +
             std::u16string(slash == std::u16string_view::npos ? library : library.substr(slash + 1));
  }
  if (target.size() > maxChars)
    return {};
  // The extension check guarantees at least four characters, so back() exists; the swap keeps the
  // length just checked.
  target.back() = u'd';
  return target;
}
