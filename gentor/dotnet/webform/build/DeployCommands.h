// Command lines of a Web Forms deployment's outside processes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The command interpreter's parameters for a generated batch: both its output streams appended
// to the deploy log. The interpreter runs in the folder that holds the batch and the log (or
// the log one level up), so both are named relatively and no project path reaches it.
std::u16string BatchParameters(std::u16string_view batchName, std::u16string_view logName);

// The data-control checker's parameters: the build folder with a final backslash, the output
// file's name, then each ZVL library; each argument quoted and followed by a blank.
std::u16string DataControlParameters(std::u16string_view buildFolder, const std::vector<std::u16string>& libraries);

// The name of the file the checker writes its findings to, in the build folder.
constexpr const char16_t* kDataControlOutput = u"ltcspy_output_file.txt";
