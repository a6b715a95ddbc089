/*
 * Carries out library, compile and message operations by passing them to the host's functions and
 * to the generator. Two pieces of state link the calls: library_ is held from CreateEntry to
 * CloseEntry, and session_ is obtained in OpenCompileSession and handed back in
 * CloseCompileSession. Import, compile and lock queries answer false without a session, and
 * writing without an open library answers -1.
 */
#include "HostLibraryServices.h"

#include <windows.h>

#include "ProxyTexts.h"
#include "ZVIWPGGeneratorImpl.h"
#include "host/ZVITarget.h"
#include "host/hostcompiler.h"
#include "host/hostlibrary.h"
#include "host/hostvmcompile.h"
#include "zv/wtext.h"

namespace {

// Rewrites the suffix inside the copied string, so the name keeps its length. The suffix starts
// after the first dot: for "a.srw" the dot is at 1 and the length passed is 5 - 1 - 1 = 3. A name
// with no dot, or nothing behind it, comes back unchanged.
std::u16string mapSuffix(std::u16string name, std::int32_t mode) {
  const std::size_t dot = name.find(u'.');
  if (dot == std::u16string::npos || dot + 1 >= name.size())
    return name;
  char16_t* suffix = &name[dot + 1];
  ZVLibMapEntrySuffix(suffix, static_cast<std::int32_t>(name.size() - dot - 1), *suffix, mode);
  return name;
}

}  // namespace

// Closes a library still held when CloseEntry was never reached.
HostLibraryServices::~HostLibraryServices() {
  if (library_)
    ZVLibClose(library_);
}

// Asks the generator each time instead of keeping the pointer; null when there is no target
// session.
void* HostLibraryServices::LibraryContext() {
  ZVTargetInfo* target = nullptr;
  return generator_.GetTargetSession(&target) >= 0 && target ? target->LibraryContext : nullptr;
}

void HostLibraryServices::SetStatusMessage(const std::u16string& text) { generator_.SetStatusMessage(text.c_str()); }

void HostLibraryServices::ShowMessage(const std::u16string& text) {
  generator_.ShowMessage(GetActiveWindow(), text.c_str(), std::u16string(ProxyText(TextCaption)).c_str(), MB_OK);
}

// The overwrite question is a message box also when a site is set.
bool HostLibraryServices::AskOverwrite(const std::u16string& question) {
  // Only the OK button permits overwriting; Cancel or closing the box counts as no.
  return MessageBoxW(GetActiveWindow(), zv::wide(question.c_str()), zv::wide(std::u16string(ProxyText(TextCaption)).c_str()),
                     MB_OKCANCEL) == IDOK;
}

// Existence is tested by opening the file, so one that can't be opened counts as missing.
bool HostLibraryServices::LibraryFileExists(const std::u16string& path) {
  const std::int32_t file = ZVOpenFile(path.c_str());
  if (file == HFILE_ERROR)
    return false;
  _lclose(static_cast<HFILE>(file));
  return true;
}

bool HostLibraryServices::HasTargetSession() {
  ZVTargetInfo* target = nullptr;
  return generator_.GetTargetSession(&target) >= 0 && target;
}

void HostLibraryServices::ResetLibrary(const std::u16string& path, bool exists, const std::u16string& comments) {
  void* context = LibraryContext();
  // Only a library that already exists has its session released first; the comment text is set in
  // both cases.
  if (exists)
    ZVLibReleaseSession(context, path.c_str());
  ZVLibSetSessionText(context, path.c_str(), comments.c_str());
}

// The path isn't used: the compiler session comes from the generator's target.
std::int32_t HostLibraryServices::OpenCompileSession(const std::u16string&) {
  return generator_.OpenCompiler(&session_);
}

void HostLibraryServices::CloseCompileSession() {
  generator_.ReleaseTargetSession(&session_);
}

std::u16string HostLibraryServices::LibraryForm(const std::u16string& name) {
  return mapSuffix(name, ZVLibSuffixToLibrary);
}

std::u16string HostLibraryServices::SourceForm(const std::u16string& name) {
  return mapSuffix(name, ZVLibSuffixToSource);
}

bool HostLibraryServices::LibraryLocked(const std::u16string& path, const std::u16string& libraryName) {
  if (!session_ || !session_->Session)
    return false;
  const std::uint32_t index = ZVVMFindLibrary(session_->Session, path.c_str(), libraryName.c_str());
  // A library that isn't found in the session counts as not locked.
  return index != ZVVMLibraryNotFound && ZVVMIsLibraryLocked(session_->Session, index) != 0;
}

ProxyLibraryHost::EntryOpen HostLibraryServices::CreateEntry(const std::u16string& path, const std::u16string& name,
                                                             const std::u16string& comment) {
  // Only one library is held at a time, so an entry still open is finished before library_ is
  // overwritten.
  if (library_)
    CloseEntry();
  library_ = ZVLibOpen(LibraryContext(), path.c_str(), ZVLibOpenWrite);
  if (!library_)
    return EntryOpen::LibraryFailed;
  // Any result but 0 is a failure. The library is then closed and the handle cleared, so that
  // later WriteEntry and CloseEntry calls see nothing open.
  if (ZVLibEntryCreate(library_, name.c_str(), 3, comment.c_str()) != 0) {
    ZVLibClose(library_);
    library_ = nullptr;
    return EntryOpen::EntryFailed;
  }
  return EntryOpen::Open;
}

// `bytes` is a size in bytes, twice the number of UTF-16 characters.
std::int32_t HostLibraryServices::WriteEntry(const char16_t* text, std::uint32_t bytes) {
  return library_ ? ZVLibEntryWrite(library_, text, bytes) : -1;
}

void HostLibraryServices::CloseEntry() {
  if (!library_)
    return;
  // The entry is closed before the library that contains it.
  ZVLibEntryClose(library_);
  ZVLibClose(library_);
  library_ = nullptr;
}

bool HostLibraryServices::ImportEntry(const std::u16string& path, const std::u16string& libraryName) {
  return session_ && session_->Session &&
         ZVVMImportEntry(session_->Session, path.c_str(), libraryName.c_str(), 0) != 0;
}

void HostLibraryServices::EndImport() {
  if (session_ && session_->Compiler)
    ZVCmpEndImport(session_->Compiler);
}

bool HostLibraryServices::CompileEntry(const std::u16string& path, const std::u16string& libraryName) {
  return session_ && session_->Session && ZVVMCompileEntry(session_->Session, path.c_str(), libraryName.c_str()) != 0;
}

std::vector<std::u16string> HostLibraryServices::CompileErrors() {
  std::vector<std::u16string> errors;
  // Without a compiler the list is null and the result is empty.
  const ZVCmpErrorList* list = session_ && session_->Compiler ? ZVCmpBeginCompile(session_->Compiler) : nullptr;
  for (std::int32_t i = 0; list && i < list->Count; ++i)
    errors.emplace_back(list->Texts[i] ? list->Texts[i] : u"");
  return errors;
}

std::int32_t HostLibraryServices::FindEntry(const std::u16string& path, const std::u16string& libraryName) {
  // Opens its own read-only handle and closes it again, leaving library_ alone. -1 means the
  // library could not be opened.
  void* library = ZVLibOpen(LibraryContext(), path.c_str(), ZVLibOpenRead);
  if (!library)
    return -1;
  const std::int32_t found = ZVLibFindEntry(library, libraryName.c_str());
  ZVLibClose(library);
  return found;
}

std::u16string HostLibraryServices::TempFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  // GetTempPathW answers 0 on failure and the size it needs when the buffer is too small; both
  // give an empty string.
  return length == 0 || length > MAX_PATH ? std::u16string() : zv::u16string(std::wstring_view(folder, length));
}

// UTF-16 with its byte-order mark, as the source came from the engine.
bool HostLibraryServices::SaveTextFile(const std::u16string& path, const std::u16string& text) {
  // CREATE_ALWAYS replaces a file that is already there.
  HANDLE file = CreateFileW(zv::wide(path.c_str()), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  const std::u16string bytes = u"\xFEFF" + text;
  DWORD written = 0;
  // Counts the byte-order mark too: the text "ab" makes 3 characters and 6 bytes.
  const DWORD size = static_cast<DWORD>(bytes.size() * sizeof(char16_t));
  const BOOL ok = WriteFile(file, bytes.data(), size, &written, nullptr);
  CloseHandle(file);
  // A write that stops short counts as a failure even when WriteFile reports success.
  return ok && written == size;
}
