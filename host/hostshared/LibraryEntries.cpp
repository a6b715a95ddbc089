// Writing entries into a library: the library file is a real ZVL file written by the ZVL store
// (its directory lists the entries); the entries' texts are files in "<library>.entries".
#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "LibraryHandle.h"
#include "LibraryImage.h"
#include "host/hostlibrary.h"
#include "hostsharedControl.h"
#include "zv/wtext.h"

namespace {

// Bytes held back from each ZVLibEntryWrite, to imitate a short write; 0 writes everything.
std::atomic<std::uint32_t> shortWrites{0};

// Only a plain name becomes a file: the entry stays inside the library's folder.
bool plainEntryName(const char16_t* name) {
  if (!name || !*name || std::u16string_view(name) == u"." || std::u16string_view(name) == u"..")
    return false;
  for (const char16_t* c = name; *c; ++c)
    if (*c < 0x20 || *c == u'\\' || *c == u'/' || *c == u':')
      return false;
  return true;
}

// Rewrites the library file from the entries written so far.
bool writeLibraryFile(const std::wstring& path) {
  // The folder's files are the record from which the library file is rebuilt, so this has to
  // follow any change to the folder.
  std::vector<zvlstore::LibraryEntry> entries;
  for (std::u16string& name : WrittenLibraryEntries(path))
    entries.push_back({std::move(name), 0});
  const zvlstore::LibraryImage image = zvlstore::WriteLibrary(std::move(entries));
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(file, image.bytes.data(), static_cast<DWORD>(image.bytes.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == image.bytes.size();
}

}  // namespace

std::wstring LibraryEntryFolder(const std::wstring& libraryPath) { return libraryPath + L".entries\\"; }

// Directories, "." and ".." among them, are skipped; a folder that does not exist gives an empty
// list.
std::vector<std::u16string> WrittenLibraryEntries(const std::wstring& libraryPath) {
  std::vector<std::u16string> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((LibraryEntryFolder(libraryPath) + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    return names;
  do
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.push_back(zv::u16(found.cFileName));
  while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

void ZVLibReleaseSession(void*, const char16_t*) {}

// Starts the library afresh: deletes its written entries, makes the folder if needed and writes a
// library file without entries. The session and the last text are not used. Returns 0, or -1 on
// failure.
std::int32_t ZVLibSetSessionText(void*, const char16_t* path, const char16_t*) {
  if (!path || !*path)
    return -1;
  const std::wstring library = zv::wstring(path);
  const std::wstring folder = LibraryEntryFolder(library);
  for (const std::u16string& name : WrittenLibraryEntries(library))
    DeleteFileW((folder + zv::wstring(name)).c_str());
  CreateDirectoryW(folder.c_str(), nullptr);
  return writeLibraryFile(library) ? 0 : -1;
}

std::int32_t ZVLibEntryCreate(void* library, const char16_t* name, std::int32_t, const char16_t*) {
  auto* open = static_cast<OpenLibrary*>(library);
  // One entry at a time: the library must be open for writing and the previous entry closed
  // through ZVLibEntryClose.
  if (!open || open->mode != ZVLibOpenWrite || open->entry != INVALID_HANDLE_VALUE || !plainEntryName(name))
    return -1;
  const std::wstring folder = LibraryEntryFolder(open->path);
  CreateDirectoryW(folder.c_str(), nullptr);
  // CREATE_ALWAYS empties an existing entry of the same name, so writing it again replaces its
  // text. The handle's own entries list stays as it was at opening.
  open->entry = CreateFileW((folder + zv::wstring(name)).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            CREATE_ALWAYS, 0, nullptr);
  return open->entry == INVALID_HANDLE_VALUE ? -1 : 0;
}

std::int32_t ZVLibEntryWrite(void* library, const void* data, std::uint32_t bytes) {
  auto* open = static_cast<OpenLibrary*>(library);
  if (!open || open->entry == INVALID_HANDLE_VALUE || !data)
    return -1;
  const std::uint32_t cut = shortWrites.load();
  // With cut 3, a write of 10 bytes puts down 7 and returns 7. When cut is at least bytes the
  // result is 0; the comparison keeps the unsigned subtraction from wrapping.
  const std::uint32_t wanted = cut < bytes ? bytes - cut : 0;
  DWORD written = 0;
  if (!WriteFile(open->entry, data, wanted, &written, nullptr))
    return -1;
  return static_cast<std::int32_t>(written);
}

void ZVLibEntryClose(void* library) {
  auto* open = static_cast<OpenLibrary*>(library);
  if (!open || open->entry == INVALID_HANDLE_VALUE)
    return;
  CloseHandle(open->entry);
  // Resetting the handle lets the next ZVLibEntryCreate through and keeps ZVLibClose from closing
  // it a second time.
  open->entry = INVALID_HANDLE_VALUE;
  // Only after the close is the library file rebuilt to list the entry; a failure here is not
  // reported to the caller.
  writeLibraryFile(open->path);
}

// Looks at the written files alone: a name told through ZVStubAddLibraryEntry is listed by
// ZVLibDirectory but not found here. Returns 0 when found.
std::int32_t ZVLibFindEntry(void* library, const char16_t* name) {
  auto* open = static_cast<OpenLibrary*>(library);
  if (!open || !plainEntryName(name))
    return ZVLibEntryNotFound;
  const std::wstring file = LibraryEntryFolder(open->path) + zv::wstring(name);
  return GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES ? ZVLibEntryNotFound : 0;
}

void ZVStubShortLibraryWrites(std::uint32_t bytes) { shortWrites = bytes; }

// Returns 1 only if the entry's file was deleted and the library file rewritten; after a 0 the
// entry may already be gone from the folder.
std::int32_t ZVStubRemoveLibraryEntry(const char16_t* path, const char16_t* name) {
  if (!path || !plainEntryName(name))
    return 0;
  const std::wstring library = zv::wstring(path);
  if (!DeleteFileW((LibraryEntryFolder(library) + zv::wstring(name)).c_str()))
    return 0;
  return writeLibraryFile(library) ? 1 : 0;
}
