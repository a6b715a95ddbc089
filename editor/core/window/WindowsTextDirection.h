// What Windows answers about right-to-left text, for the view.
#pragma once

#include "TextDirection.h"

namespace zv {

class WindowsTextDirection final : public TextDirectionSystem {
public:
  static const WindowsTextDirection& Instance();

  bool MidEastEnabled() const override;
  uint16_t KeyboardPrimaryLanguage() const override;
  void MarkRightToLeft(std::u16string_view text, std::vector<char>& marks) const override;
};

}  // namespace zv
