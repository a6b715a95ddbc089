// genshared: the library the IDE's generators share (paths, build-file helpers, property sheets).
#pragma once

#include <cstdint>

#include "host/ZVIString.h"
#include "host/ZVSession.h"

// Characters of a path buffer, terminator included.
constexpr int ZV_PATH_CHARS = 260;

// The current target's folder, ending in a backslash, into `folder` (ZV_PATH_CHARS characters).
// 1 when there is one; otherwise 0 and `folder` is the empty text.
ZV_HOSTAPI std::int32_t ZVGenGetTargetFolder(ZVSession* session, char16_t* folder);

// The four numbers (major, minor, build, revision) a new project's version starts with.
ZV_HOSTAPI void ZVGenInitVersion(std::int32_t* version);

// The stored form of a path for a project folder: relative to the folder when the path lies
// under it, else the path unchanged. ZVGenCombinePath turns a stored form back into the full
// path. Both answer a text of genshared valid until the calling thread's next call of either.
ZV_HOSTAPI const char16_t* ZVGenResolvePath(const char16_t* path, const char16_t* folder);
ZV_HOSTAPI const char16_t* ZVGenCombinePath(const char16_t* stored, const char16_t* folder);
// The path as a library list names it: without enclosing double quotes. Same lifetime as above.
ZV_HOSTAPI const char16_t* ZVGenQuotePath(const char16_t* path);

// Nonzero when the file or folder exists.
ZV_HOSTAPI std::int32_t ZVGenFileExists(const char16_t* path);

// genshared's module: its string table holds the generators' shared texts (headings, run
// messages, log message forms with %s placeholders).
#if defined(_WIN32) && !defined(ZV_GENSHARED_BUILD)
extern "C" __declspec(dllimport) ZVHINSTANCE h_ZVBaseGenInstance;
#endif

// Checks a path field; the generators hand it the compiler output's path and ignore the answer.
ZV_HOSTAPI std::int32_t ZVGenCheckPathField(const char16_t* path);

// Ends a started process on cancel, with every process it started in turn. `mode` 1; with
// `closeHandles` 1 both handles are closed here, so the caller must not close them again.
// Nonzero when the process has ended.
ZV_HOSTAPI std::int32_t ZVGenEndProcess(std::int32_t mode, ZVHANDLE process, ZVHANDLE thread,
                                        std::int32_t closeHandles);

// Nonzero when the text is a usable file path (not empty, no characters a file name cannot hold).
ZV_HOSTAPI std::int32_t ZVGenIsValidPath(const char16_t* path);

// Nonzero when the path names an existing folder.
ZV_HOSTAPI std::int32_t ZVGenIsFolder(const char16_t* path);
// The product's tool folder into `folder` (512 characters, terminator included).
ZV_HOSTAPI void ZVGenGetToolFolder(char16_t* folder);
// Normalises a path text in place (the text never grows).
ZV_HOSTAPI void ZVGenNormalizePath(char16_t* text);

// The verdict on a Win32 DLL entry of a project for the application whose own file is
// `ownFileName`: nonzero when the entry is not acceptable, and `message` then receives one
// reference to the text to show; 0 when it is acceptable (`message` stays null).
ZV_HOSTAPI std::int32_t ZVGenFindLibraryFile(const char16_t* path, const char16_t* ownFileName, ZVIString** message);
// The verdict on a setup file name (the file a setup build's package is copied to): nonzero
// when it is usable; 0 when not, and `message` then receives one reference to the text to show.
ZV_HOSTAPI std::int32_t ZVGenSplitPath(const char16_t* setupFileName, ZVIString** message);
// Readies a build folder (or an output folder) for a full build; nothing is answered.
ZV_HOSTAPI void ZVGenPrepareBuildFolder(const char16_t* folder);

// Nonzero when a Windows SDK for .NET Framework 4.0 or later is installed.
ZV_HOSTAPI std::int32_t ZVGenCheckWindowsSdk();
// Nonzero for an "http://" or "https://" location with a host and no blanks.
ZV_HOSTAPI std::int32_t ZVGenIsValidHttpUrl(const char16_t* text);
// Nonzero for an "ftp://" location with a host and no blanks (a publication's FTP server).
ZV_HOSTAPI std::int32_t ZVGenIsValidUncPath(const char16_t* text);
// Removes the folder with its contents; a missing folder is no failure, nothing is answered.
ZV_HOSTAPI void ZVGenReleaseText(const char16_t* folder);
// The .NET SDK folder, ending in a backslash, into `folder` (ZV_PATH_CHARS characters); the
// strong-name tool is "Bin\NETFX 4.0 Tools\sn.exe" below it.
ZV_HOSTAPI void ZVGenGetDotNetFolder(char16_t* folder);
// The Windows SDK's tool folder (where the manifest tool "mt.exe" is), ending in a backslash,
// into `folder` (ZV_PATH_CHARS characters); the empty text when it is too long to hold.
ZV_HOSTAPI void ZVGenGetSdkFolder(char16_t* folder);
// The text the registry file box shows for a chosen file: relative to the target folder when the
// file lies under it, else the full path (`text`: ZV_PATH_CHARS characters).
ZV_HOSTAPI void ZVGenAddResourceFile(const char16_t* targetFolder, const char16_t* path, char16_t* text);
// Whether a registry file box text names its own folder (a full path), so that the chooser starts
// there; 0: it is relative to the target folder.
ZV_HOSTAPI std::int32_t ZVGenRefreshResourceList(const char16_t* text);

// The IIS queries of a deployment to a server. A: IIS's major version (0: none) and appcmd's
// folder, with the server's information for the site query; negative when IIS cannot be asked.
// B (IIS 7 and later) and C (below 7): the site that serves `port` and its root folder as a
// path of the server; 1 when IIS's information cannot be read, 2 when no site serves the port,
// 0 otherwise. Out strings get one reference each (none on failure).
ZV_HOSTAPI std::int32_t ZVGenDeployRemoteA(const char16_t* server, const char16_t* buildFolder, std::int32_t* reserved,
                                           std::int32_t* majorVersion, ZVIString** information, ZVIString** toolFolder);
ZV_HOSTAPI std::int32_t ZVGenDeployRemoteB(const char16_t* server, const char16_t* buildFolder, std::int32_t isRemote,
                                           const char16_t* information, const char16_t* toolFolder, const char16_t* port,
                                           ZVIString** site, ZVIString** rootFolder);
ZV_HOSTAPI std::int32_t ZVGenDeployRemoteC(const char16_t* server, const char16_t* buildFolder, std::int32_t isRemote,
                                           const char16_t* information, const char16_t* port, ZVIString** site,
                                           ZVIString** rootFolder);

// The translator's input files, written by one writer for both .NET targets.
//
// ZVGenWriteAssemblyInfo writes the assembly information source {folder}\{fileName} (C#, UTF-8
// after a byte-order mark) from the product texts, the three versions ("a.b.c.d") and whether
// the assembly is signed; 1 when written, 0 when not.
ZV_HOSTAPI std::int32_t ZVGenWriteAssemblyInfo(const char16_t* folder, const char16_t* fileName,
                                               const char16_t* productName, const char16_t* companyName,
                                               const char16_t* description, const char16_t* copyright,
                                               const char16_t* assemblyVersion, const char16_t* fileVersion,
                                               const char16_t* productVersion, std::uint8_t signAssembly);

// The project information a target hands over for projectinfo.txt: byte-packed, each text one
// host string reference (none: empty). Kind 0 is a Web Forms application, 1 a desktop program.
#pragma pack(push, 1)
struct ZVBuildFileSet {
  std::int32_t Kind;
  std::uint8_t Reserved1;
  ZVIString* Libraries;  // the library list; the desktop target: the target's name as the IDE reports it
  ZVIString* TargetBaseName;
  ZVIString* Reserved2;
  std::uint8_t DebugBuild;
  std::uint8_t EnableDebugSymbol;
  std::uint8_t DashesInIdentifiers;
  ZVIString* OutputFolder;
  ZVIString* ReferenceAssemblies;  // full paths joined with ";"
  ZVIString* VirtualDirectoryName;
  ZVIString* Reserved3;
  std::uint8_t Reserved4;
  ZVIString* Reserved5;
  ZVIString* Reserved6;
  ZVIString* Manifest;  // the desktop target: "<kind>;<execution level>;<ui access>"
  std::uint8_t IsFullBuild;
  ZVIString* StrongnameKeyfile;
  std::uint8_t DelaySignOnly;
  ZVIString* KeyContainerName;
  ZVIString* SecurityFile;
  ZVIString* Reserved7;
};
#pragma pack(pop)
#if ZV_I686
static_assert(sizeof(ZVBuildFileSet) == 67, "the project information record is 67 bytes");
#endif

// Writes the translator's project information file (one "Key=Value" line each, UTF-16
// little-endian after a byte-order mark) to `path`; 1 when written, 0 when not.
ZV_HOSTAPI std::int32_t ZVGenWriteProjectInfo(const ZVBuildFileSet* files, const char16_t* path);
// What goes between "call build.bat " and the compiler output's path for a build of the
// configuration "debug" or "release": one new reference in `*out` (none: nothing goes there).
ZV_HOSTAPI std::int32_t ZVGenWriteBuildCall(const char16_t* configuration, ZVIString** out);

// Nonzero when the host string holds no text or the empty text (none counts as empty).
ZV_HOSTAPI std::int32_t ZVGenIsEmptyString(ZVIString* text);
// Nonzero when the text is acceptable as a web application's name: not empty, only the letters
// a-z and A-Z, the digits, "_" and "-".
ZV_HOSTAPI std::int32_t ZVGenIsValidWebAppName(const char16_t* name);

// Deletes the files (not the subfolders) of `folder` whose names match `pattern` ("*.cs").
ZV_HOSTAPI void ZVGenDeleteFiles(const char16_t* folder, const char16_t* pattern);
// The path in the code page cmd reads batches in, in `*text` (a block of the host allocator the
// caller frees with ZVMemFree); answers its length in bytes. 0 (and `*text` none) for no path, a
// path that code page cannot hold, or no memory.
ZV_HOSTAPI std::int32_t ZVGenIsDirectory(const char16_t* path, char** text);
// The full path of the registry file `name` (stored relative to `folder`, the target folder,
// or full): one new reference in `*path` and 1; 0 and none for no name.
ZV_HOSTAPI std::int32_t ZVGenFindRegistryFile(const char16_t* folder, const char16_t* name, ZVIString** path);
