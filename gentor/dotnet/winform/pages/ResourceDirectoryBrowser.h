// The folder chooser of resource folders: rooted at a folder, confirming only other folders.
#pragma once

#include <windows.h>

// Shows the shell's folder chooser owned by `owner`, rooted at `root` (none: the desktop), starting
// at `initial`; OK is enabled only for a drive folder that is neither `excluded` nor
// `secondExcluded` (none excludes nothing). True with the chosen path in `result` (260
// characters) when one was chosen.
bool BrowseForResourceDirectory(wchar_t* result, const wchar_t* excluded, HWND owner, const wchar_t* initial,
                                const wchar_t* root, const wchar_t* secondExcluded);
