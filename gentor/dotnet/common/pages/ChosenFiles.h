// The paths an open-file dialog with several choices answers: one full path, or the folder
// followed by the chosen names, each ended by a zero character, the whole by an empty text.
#pragma once

#include <string>
#include <vector>

std::vector<std::u16string> ChosenFilePaths(const std::u16string& result);
