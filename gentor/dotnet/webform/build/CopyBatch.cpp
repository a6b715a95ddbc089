/*
 * Composes batch lines that make the target folder, run xcopy and, on request, remove the source
 * after a check of the exit code. A name for which BatchQuoted gives nothing yields an empty list,
 * which callers must tell from a batch.
 */
#include "CopyBatch.h"

#include "TranslateBatch.h"

namespace {

// Lines end with one blank, as the copy batches always wrote them.
void stopOnFailure(std::vector<std::u16string>& lines) {
  // "errorlevel 1" holds for 1 and above, so the second test is needed for negative codes.
  lines.push_back(u"if errorlevel 1 exit 1 ");
  lines.push_back(u"if not errorlevel 0 exit 1 ");
}

}  // namespace

std::vector<std::u16string> FolderCopyBatchLines(std::u16string_view source, std::u16string_view target,
                                                 bool removeSource) {
  const std::u16string from = BatchQuoted(source);
  const std::u16string to = BatchQuoted(target);
  if (from.empty() || to.empty())
    return {};
  // The target must exist first: without /I, xcopy can stop to ask whether a missing target is a
  // file or a directory.
  std::vector<std::u16string> lines = {u"if not exist \"" + to + u"\" mkdir \"" + to + u"\" ",
                                       u"xcopy /Y /E /D \"" + from + u"\" \"" + to + u"\" "};
  if (removeSource) {
    stopOnFailure(lines);
    lines.push_back(u"rd /S /Q \"" + from + u"\" ");
  }
  return lines;
}

std::vector<std::u16string> SourceCopyBatchLines(std::u16string_view source, std::u16string_view target,
                                                 bool deleteSource) {
  const std::u16string from = BatchQuoted(source);
  const std::u16string to = BatchQuoted(target);
  if (from.empty() || to.empty())
    return {};
  std::vector<std::u16string> lines = {u"if not exist \"" + to + u"\" mkdir \"" + to + u"\" ",
                                       u"xcopy /Y /H /D /R \"" + from + u"\\*.cs\" \"" + to + u"\" "};
  if (deleteSource) {
    stopOnFailure(lines);
    lines.push_back(u"del /F /Q \"" + from + u"\\*.cs\" ");
  }
  return lines;
}
