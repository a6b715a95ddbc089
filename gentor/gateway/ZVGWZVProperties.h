// The gateway generator's modal property sheet with its one page.
#pragma once

#include "ZVGWZVGeneralPage.h"

class ZVGWZVProperties final : public ZVGWZVDialog {
public:
  ZVGWZVProperties() : ZVGWZVDialog(0) {}

  ZVGWZVGeneralPage Page;

  // Shows the sheet owned by the active window; the sheet's answer (0: cancelled).
  INT_PTR Run() override;
};
