// The Version page: the descriptive texts and the three four-part version numbers of the
// generated assembly. The only page that refuses its values.
#pragma once

#include "WebFormPage.h"

class WebFormVersionPage : public WebFormPage {
public:
  WebFormVersionPage(void* generator, WebFormProjectSettings* settings);

  std::int32_t LoadPage() override;
  std::int32_t SavePage() override;
};
