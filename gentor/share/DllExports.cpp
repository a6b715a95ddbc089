// The Win32 DLLs a Quillon application declares in its external functions, found on disk.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "PathCompare.h"
#include "ScriptExports.h"
#include "ScriptReturn.h"
#include "SessionService.h"
#include "host/ZVGuids.h"
#include "host/ZVIEditorService.h"
#include "host/hostshared.h"
#include "host/hostsys.h"
#include "host/hostvm.h"
#include "zv/barrier.h"
#include "zv/wtext.h"

namespace {

constexpr std::size_t kFolderChars = 1023;
constexpr DWORD kFoundChars = 1023;
constexpr DWORD kSystemFolderChars = 1024;
// The application name of the session that reads the libraries' classes.
constexpr const char16_t* kTypeInfoApplication = u"Type Information";

// Object kinds whose classes may declare external functions, in the order they are searched.
constexpr const char16_t* kObjectKinds[] = {u"apl", u"ltco", u"fun", u"men", u"pip", u"jjj",
                                            u"xxy", u"qry", u"str", u"udo", u"win"};

struct DllSearchContext {
  ZVVMCall* Call;
  void* Session;
  void* Result;
  std::int32_t Count;
  std::wstring FirstFolder;
  std::wstring SecondFolder;
};

// The text up to its last backslash; the whole text without one; empty for none.
std::wstring folderOf(const char16_t* path) {
  std::wstring text = path ? zv::wstring(path) : std::wstring();
  std::size_t slash = text.rfind(L'\\');
  if (slash != std::wstring::npos)
    text.erase(slash);
  return text.substr(0, kFolderChars);
}

// A declared DLL is looked for under its file name alone: a path in a library must not send the
// search to another folder.
std::wstring bareName(const char16_t* declared) {
  std::wstring name = zv::wstring(declared);
  std::size_t cut = name.find_last_of(L"\\/:");
  return cut == std::wstring::npos ? name : name.substr(cut + 1);
}

std::wstring searchIn(const wchar_t* folder, const std::wstring& name) {
  wchar_t found[kFoundChars + 1] = {};
  DWORD length = SearchPathW(folder, name.c_str(), nullptr, kFoundChars, found, nullptr);
  return length > 0 && length < kFoundChars ? std::wstring(found, length) : std::wstring();
}

// The file in the folder itself or in one of its immediate subfolders; empty when not found.
std::wstring FindFileInFolderTree(const std::wstring& folder, const std::wstring& name) {
  std::wstring found = searchIn(folder.c_str(), name);
  if (!found.empty())
    return found;
  WIN32_FIND_DATAW entry{};
  HANDLE listing = FindFirstFileW((folder + L"\\*").c_str(), &entry);
  if (listing == INVALID_HANDLE_VALUE)
    return {};
  do {
    std::wstring sub = entry.cFileName;
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && sub != L"." && sub != L"..")
      found = searchIn((folder + L"\\" + sub).c_str(), name);
  } while (found.empty() && FindNextFileW(listing, &entry));
  FindClose(listing);
  return found;
}

void storeResult(DllSearchContext& context, const std::wstring& path) {
  ZVVMValue* slot = ZVVMArraySlot(context.Call, context.Result, context.Count);  // from 0
  if (!slot)
    return;
  slot->Data.Text = ZVPoolStrDup(context.Call->Pool, nullptr, zv::u16(path.c_str()));
  slot->Flags = ZVVMStringValue;
  ++context.Count;
}

bool usableClass(std::uint32_t number) {
  std::uint32_t high = number >> 16;
  return high != 0xC000 && high != 0xFFFF && (number & 0xFFFF) != 0xFFFF;
}

void CollectObjectDlls(const ZVLibEntry* entry, void* data) {
  auto& context = *static_cast<DllSearchContext*>(data);
  if (!entry || !entry->Name)
    return;
  wchar_t system[kSystemFolderChars] = {};
  UINT systemLength = GetSystemDirectoryW(system, kSystemFolderChars);
  std::u16string name = entry->Name;
  std::size_t dot = name.rfind(u'.');
  std::u16string object = name.substr(0, dot);
  if (dot != std::u16string::npos && name.compare(dot + 1, std::u16string::npos, u"fun") == 0)
    return;  // global functions declare nothing a class would

  std::int32_t error = 0;
  std::uint32_t number = ZVVMFindClass(context.Session, object.c_str(), &error);
  if (error || !usableClass(number))
    return;
  std::int32_t count = 0;
  const std::uint32_t* functions = ZVVMClassFunctions(context.Session, number, 1, 1, &count);
  for (std::int32_t i = 0; functions && i < count; ++i) {
    const char16_t* declared = nullptr;
    if (!ZVVMFunctionInfo(context.Session, number, functions[i], nullptr, &declared) || !declared || !declared[0])
      continue;
    std::wstring dll = bareName(declared);
    if (dll.empty())
      continue;
    std::wstring found;
    if (context.SecondFolder.size() >= 3)
      found = FindFileInFolderTree(context.SecondFolder, dll);
    if (found.empty() && context.FirstFolder.size() >= 3)
      found = FindFileInFolderTree(context.FirstFolder, dll);
    if (found.empty())
      found = searchIn(nullptr, dll);
    if (found.empty())
      continue;
    if (systemLength > 0 && found.size() >= systemLength &&
        SamePath(std::wstring_view(found).substr(0, systemLength), std::wstring_view(system, systemLength)))
      continue;  // the system's own DLLs are not shipped
    storeResult(context, found);
  }
}

void CollectLibraryDlls(const char16_t* filter, void* session, DllSearchContext& context) {
  std::int32_t count = 0;
  char16_t** libraries = ZVVMGetLibraryList(session, &count);
  for (std::int32_t i = 0; libraries && i < count; ++i) {
    if (filter && filter[0] && !SamePath(std::u16string_view(libraries[i]), std::u16string_view(filter)))
      continue;
    void* library = ZVLibOpen(context.Call->Pool, libraries[i], 1);
    if (!library)
      continue;
    for (const char16_t* kind : kObjectKinds)
      ZVLibDirectory(library, (u".*" + std::u16string(kind) + u"$").c_str(), CollectObjectDlls, &context);
    ZVLibClose(library);
  }
  ZVVMFreeStringArray(libraries, count);
}

// The target's application object through the IDE's editor service; none when any step fails.
ZVIApplicationObject* applicationObject(const char16_t* targetPath) {
  auto* editor = sessionService<ZVIEditorService>(ZVGetSession(), zvguid::SID_EditorService);
  if (!editor)
    return nullptr;
  ZVIString* path = nullptr;
  ZVIUnknown* target = nullptr;
  IZV_ServiceProvider* services = nullptr;
  void* application = nullptr;
  if (CreateZVIString(targetPath ? targetPath : u"", &path) >= 0 && path &&
      editor->GetTargetObject(path, &target) >= 0 && target &&
      static_cast<ZVIObjectHolder*>(target)->GetObject(&services) >= 0 && services)
    services->QueryService(&zvguid::IID_ZVIApplicationObject, &application);
  if (services)
    services->Release();
  if (target)
    target->Release();
  if (path)
    path->Release();
  editor->Release();
  return static_cast<ZVIApplicationObject*>(application);
}

// A session over the libraries, under the call's VM, whose context carries the application name;
// none when it cannot be made. Its context (and pool) comes back in `context` whenever there is
// one.
void* OpenTypeInfoSession(ZVVMCall* call, const char16_t* application, const char16_t* const* libraries,
                          std::int32_t count, void*& context) {
  context = ZVCreateContext(nullptr, 0x2002);
  if (context)
    static_cast<ZVContextRecord*>(context)->ApplicationName = application;
  void* session = context ? ZVVMCreateSession(call->VirtualMachine, context) : nullptr;
  if (session) {
    ZVVMSetOption(session, 2);
    ZVVMAttachContext(session, context);
    ZVVMSessionSetContext(session, context, 0, 1);
    ZVVMSetLibraryList(session, libraries, count, 0);
    ZVVMStartSession(session);
  }
  ZVVMSessionDone(call);
  return session;
}

bool missingOrNull(const ZVVMValue* variable) { return !variable || (variable->Flags & ZVVMNullFlag); }

}  // namespace

static std::int32_t getDlls(ZVVMCall* call, std::int32_t argumentCount) {
  if (!call)
    return 0;
  const char16_t* targetPath = ZVVMArgString(call, 0);
  const char16_t* libraryPath = ZVVMArgString(call, 1);
  ZVIApplicationObject* application = applicationObject(targetPath);
  ZVVMValue* result = argumentCount >= 3 ? ZVVMArgRef(call, 2) : nullptr;
  if (missingOrNull(result)) {
    if (application)
      application->Release();
    return 0;
  }
  void* array = ZVVMNewArray(call, ZVVMStringArrayKind);
  DllSearchContext context{call, nullptr, array, 0, folderOf(targetPath), folderOf(libraryPath)};
  if (application) {
    context.Session = application->GetSession();
    // One folder for both: it is searched once, as the library's.
    if (!context.FirstFolder.empty() && SamePath(context.FirstFolder, context.SecondFolder))
      context.FirstFolder.clear();
    CollectLibraryDlls(libraryPath, context.Session, context);
    application->Release();
  }
  ZVVMAssignArray(call, result, array);
  SetIntegerReturn(call, static_cast<std::int16_t>(context.Count));
  return 1;
}

static std::int32_t getDllsFromLibraries(ZVVMCall* call, std::int32_t argumentCount) {
  if (!call)
    return 0;
  // The library paths, copied into the call's own subpool.
  std::vector<char16_t*> paths;
  void* input = ZVVMArgArray(call, 0);
  std::int32_t count = 0;
  if (input && ZVVMArrayInfo(call, input, &count) && count > 0) {
    for (std::int32_t i = 1; i <= count; ++i) {
      const char16_t* text = ZVVMValueText(call, ZVVMArrayElement(call, input, i));
      if (!text) {
        // A library without a path stops the list: none is passed on.
        for (char16_t* copy : paths)
          ZVPoolFree(call->TemporaryPool, copy);
        paths.clear();
        break;
      }
      paths.push_back(ZVPoolStrDup(call->Pool, call->TemporaryPool, text));
    }
  }
  auto freePaths = [&] {
    for (char16_t* copy : paths)
      ZVPoolFree(call->TemporaryPool, copy);
  };

  ZVVMValue* result = argumentCount >= 2 ? ZVVMArgRef(call, 1) : nullptr;
  if (missingOrNull(result)) {
    freePaths();
    return 0;
  }
  void* array = ZVVMNewArray(call, ZVVMStringArrayKind);
  void* sessionContext = nullptr;
  void* session = OpenTypeInfoSession(call, kTypeInfoApplication, paths.data(), static_cast<std::int32_t>(paths.size()), sessionContext);
  DllSearchContext context{call, session, array, 0, {}, {}};
  if (session) {
    CollectLibraryDlls(nullptr, session, context);
    ZVVMDestroySession(session);
  }
  if (sessionContext)
    ZVPoolDestroy(sessionContext);
  freePaths();
  ZVVMAssignArray(call, result, array);
  SetIntegerReturn(call, static_cast<std::int16_t>(context.Count));
  return 1;
}

// The virtual machine's external functions: a failure inside answers 0 as a missing result does.
std::int32_t ZV_STDCALL helper_get_dlls(ZVVMCall* call, std::int32_t argumentCount) {
  return zv::Barrier(0, [&] { return getDlls(call, argumentCount); });
}

std::int32_t ZV_STDCALL helper_get_dlls_from_zvls(ZVVMCall* call, std::int32_t argumentCount) {
  return zv::Barrier(0, [&] { return getDllsFromLibraries(call, argumentCount); });
}
