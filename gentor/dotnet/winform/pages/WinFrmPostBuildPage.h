// Post-build page: the command lines run after a successful Debug or Release build, stored as
// typed (the generator expands their macros when it runs them). The shared list page edits the
// settings' two lists directly.
#pragma once

#include "common/pages/PostBuildListPage.h"
#include "PageResources.h"

constexpr std::int32_t kWinFrmPostBuildHelp = 449;
constexpr PostBuildControls kWinFrmPostBuildControls = {
    WINFRM_IDC_POST_BUILD_LIST, WINFRM_IDC_POST_BUILD_TYPE, WINFRM_IDC_POST_BUILD_ADD, WINFRM_IDC_POST_BUILD_DELETE,
    WINFRM_IDC_POST_BUILD_EDIT, WINFRM_IDC_POST_BUILD_UP,   WINFRM_IDC_POST_BUILD_DOWN};
