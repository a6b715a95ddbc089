/*
 * Takes a list of generated sources through three passes: each source is written into the library
 * as an entry, then imported, then compiled. Run prepares the library, opens the compile session
 * before the first pass and closes it after the last. Done is emptied before each pass, so an
 * entry named twice is handled once per pass but still goes through the next one. A failing entry
 * does not stop a pass, and a Run that gets through all three returns the status of the last
 * compile step.
 */
#include "ProxyImport.h"

#include <string_view>

#include "ProxyBuildRules.h"
#include "ProxyTexts.h"
#include "zv/format.h"
#include "zv/utf8.h"

namespace {

constexpr std::int32_t kEntryMissing = -12;
constexpr std::string_view kStars = "*************************************";  // 37

std::u16string text(int id) { return std::u16string(ProxyText(id)); }

}  // namespace

// For a text S that compiled, the block is a line break, a row of 37 stars, "Results from
// compiling", "S: Succeeded" and the stars again. A null source prints as an empty text.
std::string CompileCaptureBlock(const char16_t* source, bool succeeded) {
  std::string block = "\n";
  block += kStars;
  block += "\nResults from compiling\n";
  block += zv::Utf8FromWide(source ? source : u"");
  block += ": ";
  block += succeeded ? "Succeeded" : "Failed";
  block += "\n";
  block += kStars;
  block += "\n";
  return block;
}

// The name is handed back even when the check fails, so the passes test it for emptiness apart
// from the status. An empty name means there is no entry to handle, and a pass then returns this
// status at once.
ZVSTATUS ProxyImport::CheckGeneratedSource(const ZVGStringList& sources, std::int32_t index, std::u16string& name) {
  const SourceCheck check = CheckProxySource(sources.GetAt(index));
  name = check.EntryName;
  if (check.Valid)
    return ZV_OK;
  // Every pass checks the same text: the warning is said once.
  if (!check.Warning.empty() && lists_.Messages.Find(check.Warning.c_str()) < 0)
    lists_.Messages.Add(check.Warning.c_str());
  return ZV_FAIL;
}

ZVSTATUS ProxyImport::Run(const ZVGStringList* sources, std::int32_t& libraryPrepared) {
  const std::u16string& library = info_.DeploymentLibrary;
  if (!sources || library.empty())
    return ZV_FAIL;
  host_.SetStatusMessage(zv::format(ProxyText(TextImporting), library));

  const bool exists = host_.LibraryFileExists(library);
  // The question is put only when contents are about to be lost: the file exists, this build has
  // not prepared it yet, and both clearing and confirming are set. A refusal ends the import
  // before the library is touched.
  if (exists && !libraryPrepared && info_.ClearLibrary && info_.ConfirmRemoval &&
      !host_.AskOverwrite(zv::format(ProxyText(TextOverwriteLibrary), library)))
    return ZV_FAIL;
  // A missing library is created whatever the flags say; an existing one is emptied only when
  // clearing is set and the build has not prepared it yet. On a second list libraryPrepared is
  // already 1, so the entries of the first list are kept.
  if (!exists || (!libraryPrepared && info_.ClearLibrary)) {
    // Without a target session there is no library context to set the library up with.
    if (!host_.HasTargetSession())
      return ZV_FAIL;
    host_.ResetLibrary(library, exists, info_.Comments);
    libraryPrepared = 1;
  }

  // Without a compile session nothing could be imported: the import stops.
  if (host_.OpenCompileSession(library) != ZV_OK)
    return ZV_FAIL;

  const std::int32_t count = sources->Count;
  lists_.Done.RemoveAll();
  for (std::int32_t i = 0; i < count; ++i)
    WriteLibraryEntry(*sources, i);
  lists_.Done.RemoveAll();
  for (std::int32_t i = 0; i < count; ++i)
    CompileEntryFirstPass(*sources, i);
  lists_.Done.RemoveAll();
  // Holds the latest status alone: if entry 0 fails and entry 1 compiles, Run returns ZV_OK, and
  // the failure of entry 0 is carried by `failed` instead.
  ZVSTATUS last = ZV_OK;
  std::vector<std::int32_t> failed;
  for (std::int32_t i = 0; i < count; ++i) {
    last = CompileEntry(*sources, i);
    if (last < 0)
      failed.push_back(i);
    if (capture_)
      *capture_ += CompileCaptureBlock(sources->GetAt(i), last >= 0);
  }
  if (!failed.empty())
    ListUnusable(*sources, failed);
  host_.CloseCompileSession();
  return last;
}

// Goes over the failed indexes again and picks the entries that are still in the library. Their
// names share one message: the first such entry adds the heading, whose index is kept so that
// names can be appended to it.
void ProxyImport::ListUnusable(const ZVGStringList& sources, const std::vector<std::int32_t>& failed) {
  std::int32_t warning = -1;
  for (std::int32_t index : failed) {
    std::u16string name;
    if (CheckGeneratedSource(sources, index, name) < 0 || name.empty())
      continue;
    // A nonzero answer skips both an entry the compiler threw out, which CompileEntry has passed
    // to SaveFatalCompile, and one that could not be read.
    if (host_.FindEntry(info_.DeploymentLibrary, host_.LibraryForm(name)) != 0)
      continue;
    const std::u16string object = EntryStem(name);
    if (warning < 0)
      warning = lists_.Messages.Add(text(TextRebuildWarning).c_str());
    if (lists_.Unusable.Find(object.c_str()) >= 0)
      continue;
    lists_.Unusable.Add(object.c_str());
    lists_.Messages.AppendAt(warning, (u"\r\n\t\t\t" + object).c_str());
  }
}

ZVSTATUS ProxyImport::WriteLibraryEntry(const ZVGStringList& sources, std::int32_t index) {
  std::u16string name;
  const ZVSTATUS checked = CheckGeneratedSource(sources, index, name);
  if (name.empty() || lists_.Done.Find(name.c_str()) >= 0)
    return checked;
  // Recorded before the write is tried, so after a failure a later source with the same name is
  // not tried in its place.
  lists_.Done.Add(name.c_str());
  const std::u16string& library = info_.DeploymentLibrary;
  if (host_.LibraryLocked(library, host_.LibraryForm(name))) {
    host_.ShowMessage(zv::format(ProxyText(TextLibraryLocked), library));
    return ZV_FAIL;
  }
  switch (host_.CreateEntry(library, name, text(TextEntryComment))) {
  case ProxyLibraryHost::EntryOpen::LibraryFailed:
    host_.ShowMessage(zv::format(ProxyText(TextCannotOpenLibrary), library));
    return ZV_FAIL;
  case ProxyLibraryHost::EntryOpen::EntryFailed:
    host_.ShowMessage(zv::format(ProxyText(TextCannotOpenEntry), name));
    return ZV_FAIL;
  case ProxyLibraryHost::EntryOpen::Open:
    break;
  }
  ZVSTATUS status = ZV_OK;
  const char16_t* source = sources.GetAt(index);
  const std::u16string_view whole(source);
  // The first line is the header and is not stored. A text without a line feed still creates its
  // entry, but nothing is written into it.
  const std::size_t lineEnd = whole.find(u'\n');
  if (lineEnd != std::u16string_view::npos) {
    // Everything after the header line, its terminator included.
    const char16_t* body = source + lineEnd + 1;
    // The terminating null is counted in place of the line feed. For "H\nAB" the size is 4 and
    // lineEnd is 1, so 3 units or 6 bytes are written: A, B and the null.
    const auto bytes = static_cast<std::uint32_t>((whole.size() - lineEnd) * sizeof(char16_t));
    const std::int32_t written = host_.WriteEntry(body, bytes);
    if (written < 0 || static_cast<std::uint32_t>(written) != bytes) {
      // A short write leaves a cut object in the library: that is a failure.
      host_.ShowMessage(zv::format(ProxyText(TextEntryWriteFailed), name, written));
      status = ZV_FAIL;
    }
  }
  // Needed after a short write too. The failure cases above return without it, because CreateEntry
  // closes the library itself when it fails.
  host_.CloseEntry();
  return status;
}

// This pass imports and does not compile. EndImport is called even when the name was already done,
// but not when the source has no name.
ZVSTATUS ProxyImport::CompileEntryFirstPass(const ZVGStringList& sources, std::int32_t index) {
  std::u16string name;
  ZVSTATUS status = CheckGeneratedSource(sources, index, name);
  if (name.empty())
    return status;
  if (lists_.Done.Find(name.c_str()) < 0) {
    lists_.Done.Add(name.c_str());
    const std::u16string libraryName = host_.LibraryForm(name);
    if (lists_.Unusable.Find(libraryName.c_str()) < 0) {
      lists_.Done.Add(libraryName.c_str());
      if (!host_.ImportEntry(info_.DeploymentLibrary, libraryName))
        status = ZV_FAIL;
    }
  }
  host_.EndImport();
  return status;
}

// Done is searched by the library form here, while the earlier passes search it by the header's
// form. For a name already compiled in this pass the answer is that of the text check, not of the
// earlier compile.
ZVSTATUS ProxyImport::CompileEntry(const ZVGStringList& sources, std::int32_t index) {
  std::u16string name;
  const ZVSTATUS checked = CheckGeneratedSource(sources, index, name);
  if (name.empty())
    return checked;
  const std::u16string libraryName = host_.LibraryForm(name);
  if (lists_.Done.Find(libraryName.c_str()) >= 0)
    return checked;
  lists_.Done.Add(libraryName.c_str());
  if (host_.CompileEntry(info_.DeploymentLibrary, libraryName)) {
    host_.EndImport();
    return ZV_OK;
  }
  const std::vector<std::u16string> errors = host_.CompileErrors();
  if (host_.FindEntry(info_.DeploymentLibrary, libraryName) == kEntryMissing)
    SaveFatalCompile(sources.GetAt(index), host_.SourceForm(libraryName), errors);
  host_.EndImport();
  return ZV_FAIL;
}

void ProxyImport::SaveFatalCompile(const char16_t* source, const std::u16string& name,
                                   const std::vector<std::u16string>& errors) {
  // The entry name comes from the engine's text: only a plain file name may become a file, so
  // both files stay in the temporary folder.
  if (!IsPlainFileName(name))
    return;
  const std::u16string folder = host_.TempFolder();
  const std::u16string logStem = EntryLogStem(name);
  std::u16string log;
  for (const std::u16string& error : errors)
    log += error + u"\r\n";
  // The source is saved first, and the log is not tried when that fails. The message names both
  // files, so it is added only when both were saved.
  if (!host_.SaveTextFile(folder + name, source) || !host_.SaveTextFile(folder + logStem + u".log", log))
    return;
  const std::u16string object = EntryStem(name);
  lists_.Messages.Add(
      zv::format(ProxyText(TextFatalCompile), object, object, folder, name, object, folder, logStem).c_str());
}
