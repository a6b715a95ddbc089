// temp_dircopy.bat, the batch that carries a Web Forms build's incremental state between the
// build folder and the staging folder: the configuration's output folder ("Debug" or "Release")
// and, for debug builds, the C# sources kept in "_inc_src". It runs in the build folder and
// names folders relative to it. A failed copy ends the batch before the line that would remove
// its source, so nothing is lost when xcopy fails.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Copies a folder tree; with `removeSource` the source is removed once the copy succeeded.
std::vector<std::u16string> FolderCopyBatchLines(std::u16string_view source, std::u16string_view target,
                                                 bool removeSource);

// Copies the "*.cs" files of a folder; with `deleteSource` they are deleted from the source once
// the copy succeeded (the caller asks for it only when moving and the source exists).
std::vector<std::u16string> SourceCopyBatchLines(std::u16string_view source, std::u16string_view target,
                                                 bool deleteSource);

// The configuration's output folder name.
inline const char16_t* ConfigurationFolder(bool debugBuild) { return debugBuild ? u"Debug" : u"Release"; }
