// The Post-build page: the command lines run after a Debug or a Release build, edited in place
// in one list that shows the lines of the chosen build type.
#pragma once

#include "common/pages/PostBuildListPage.h"
#include "settings/WebFormProjectSettings.h"

class WebFormPostBuildPage : public PostBuildListPage {
public:
  WebFormPostBuildPage(void* generator, WebFormProjectSettings* settings);

protected:
  std::vector<std::u16string> Lines(std::int32_t type) const override;
  void StoreLines(std::int32_t type, const std::vector<std::u16string>& lines) override;

private:
  WebFormProjectSettings* Settings;
};
