// The Library Files page: which of the target's ZVL libraries a deployment takes (check boxes
// over the target's library list) and the Win32 DLLs that go with them.
#pragma once

#include "WebFormPage.h"

class WebFormZVLibraryPage : public WebFormPage {
public:
  WebFormZVLibraryPage(void* generator, WebFormProjectSettings* settings);

  std::int32_t Loaded = 0;  // check-box changes count only once the stored ones are shown

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::int32_t SavePage() override;
  std::intptr_t OnPageNotify(void* header) override;
};
