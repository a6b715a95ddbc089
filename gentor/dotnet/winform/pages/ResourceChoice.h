// The rules of choosing resource files and folders for script code that need no window: the file
// dialog's filter list, the names a multi-selection answers, and results relative to the folder
// the choice is confined to.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The characters of one path, the terminating NUL included.
constexpr std::size_t kWinFrmPathChars = 260;

// "Description,pattern,..." -> the NUL-separated, doubly NUL-terminated list the file dialog takes,
// both terminators included and at most kWinFrmPathChars characters in all (longer texts are cut;
// a missing final comma is supplied). Empty text: an empty list (no filter).
std::u16string WinFrmDialogFilter(std::u16string_view text);

// The full paths a confirmed multi-selection dialog answers in `buffer` (one full path, or a folder
// followed by names, each NUL-terminated, the list ended by an empty one), in the dialog's order.
// Paths that do not fit kWinFrmPathChars are left out rather than cut into another file's name.
std::vector<std::u16string> WinFrmChosenFiles(std::u16string_view buffer);

// `path` relative to `base` (no base or an empty one: the path itself). None when the path does
// not lie inside the base folder (compared without case, on a folder boundary) or is the base
// folder itself.
std::optional<std::u16string> WinFrmRelativeToBase(std::u16string_view path, std::u16string_view base);

// Whether the file dialog's current folder lies in the base folder or below it (without case).
bool WinFrmFolderInsideBase(std::u16string_view current, std::u16string_view base);

// The folder with one trailing backslash removed, cut to the path limit first.
std::u16string WinFrmTrimmedBaseFolder(std::u16string_view base);

// Whether the resource folder chooser may confirm `path`: a drive path ("X:" and more) that is
// neither excluded folder (compared without case, a trailing backslash ignored; an empty second
// folder excludes nothing).
bool WinFrmResourceFolderSelectable(std::u16string_view path, std::u16string_view excluded,
                                    std::u16string_view secondExcluded);
