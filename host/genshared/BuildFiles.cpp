// Build-file helpers the generators call before and after a build: the verdicts on a Win32 DLL
// entry and on a setup file name, and the readying of a build folder for a full build.
#include <windows.h>

#include <string>

#include "host/genshared.h"
#include "host/hostshared.h"

namespace {

// The part after the last backslash or slash.
std::u16string fileNameOf(const std::u16string& path) {
  std::size_t slash = path.find_last_of(u"\\/");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

bool sameIgnoringCase(const std::u16string& a, const std::u16string& b) {
  return CompareStringOrdinal(reinterpret_cast<const wchar_t*>(a.c_str()), static_cast<int>(a.size()),
                              reinterpret_cast<const wchar_t*>(b.c_str()), static_cast<int>(b.size()),
                              TRUE) == CSTR_EQUAL;
}

std::int32_t refuse(const std::u16string& text, ZVIString** message) {
  if (message)
    ZVCreateString(text.c_str(), message);
  return 1;
}

}  // namespace

// An entry is refused when it names no file, or a file of the application's own name (copied
// into the output folder, it would replace the application).
std::int32_t ZVGenFindLibraryFile(const char16_t* path, const char16_t* ownFileName, ZVIString** message) {
  if (message)
    *message = nullptr;
  const std::u16string entry = path ? path : u"";
  const std::u16string name = fileNameOf(entry);
  if (name.empty())
    return refuse(u"Error: A Win32 dynamic library entry names no file: " + entry, message);
  if (ownFileName && sameIgnoringCase(name, ownFileName))
    return refuse(u"Error: A Win32 dynamic library has the name of the application's own file: " + entry, message);
  return 0;
}

// The folder exists afterwards; the compiler's temporary files left in it by an interrupted
// build ("*.tmp", directly inside it) are removed. Nothing else is touched: the folder may be
// the user's output folder.
void ZVGenPrepareBuildFolder(const char16_t* folder) {
  if (!folder || !folder[0])
    return;
  std::wstring base = reinterpret_cast<const wchar_t*>(folder);
  if (base.back() == L'\\')
    base.pop_back();
  if (!CreateDirectoryW(base.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((base + L"\\*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    return;
  do {
    if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
      DeleteFileW((base + L"\\" + found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// A setup file name is split into its folder and its file: it needs a file after the last
// separator (not "." or ".."), characters a path can hold, and no colon after a drive's (one
// would name a stream of another file). It is judged without the blanks and tabs around it,
// which no file name keeps: a name of only blanks after its folder names no file.
std::int32_t ZVGenSplitPath(const char16_t* setupFileName, ZVIString** message) {
  if (message)
    *message = nullptr;
  const std::u16string given = setupFileName ? setupFileName : u"";
  const std::size_t first = given.find_first_not_of(u" \t");
  const std::u16string path =
      first == std::u16string::npos ? std::u16string() : given.substr(first, given.find_last_not_of(u" \t") - first + 1);
  const std::u16string name = fileNameOf(path);
  const std::size_t colon = path.find(u':');
  const bool strayColon = colon != std::u16string::npos && (colon != 1 || path.find(u':', 2) != std::u16string::npos);
  if (!ZVGenIsValidPath(path.c_str()) || strayColon) {
    refuse(u"Error: Setup file name is invalid: " + given, message);
    return 0;
  }
  if (name.empty() || name == u"." || name == u"..") {
    refuse(u"Error: Setup file name names no file: " + given, message);
    return 0;
  }
  return 1;
}
