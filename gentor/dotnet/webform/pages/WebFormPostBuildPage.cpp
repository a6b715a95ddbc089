/*
 * Supplies the base list page with the command lines of one build type and takes the edited lines
 * back into the settings. Lines and StoreLines choose the list by the same test, which has to stay
 * the same in both.
 */
#include "WebFormPostBuildPage.h"

#include "HostText.h"
#include "PageResources.h"

namespace {

constexpr int PostBuildHelpNumber = 449;
constexpr PostBuildControls Controls = {PostBuildList,   PostBuildTypeList,   PostBuildAddButton, PostBuildDeleteButton,
                                        PostBuildEditButton, PostBuildUpButton, PostBuildDownButton};

}  // namespace

WebFormPostBuildPage::WebFormPostBuildPage(void* generator, WebFormProjectSettings* settings)
    : PostBuildListPage(generator, WebFormPostBuildDialog, PostBuildHelpNumber, Controls), Settings(settings) {}

std::vector<std::u16string> WebFormPostBuildPage::Lines(std::int32_t type) const {
  std::vector<std::u16string> texts;
  // Type 1 means PostBuildRCmdLines and any other value PostBuildCmdLines. A null line becomes an
  // empty one, so positions do not shift.
  for (const CZV_String& line : type == 1 ? Settings->PostBuildRCmdLines : Settings->PostBuildCmdLines)
    texts.emplace_back(line.GetText() ? line.GetText() : u"");
  return texts;
}

void WebFormPostBuildPage::StoreLines(std::int32_t type, const std::vector<std::u16string>& lines) {
  std::vector<CZV_String>& stored = type == 1 ? Settings->PostBuildRCmdLines : Settings->PostBuildCmdLines;
  stored.clear();
  for (const std::u16string& line : lines)
    stored.push_back(HostText(line.c_str()));
}
