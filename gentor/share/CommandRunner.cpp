// Post-build commands: each through the system's command interpreter, its output caught in a
// temporary file and copied to the output window, each ended when the run is cancelled.
#include <windows.h>

#include <cstdio>
#include <string>

#include "GenSharedText.h"
#include "HostText.h"
#include "MacroExpansion.h"
#include "MacroPair.h"
#include "ZVIGeneratorBaseImpl.h"
#include "host/genshared.h"
#include "host/hostshared.h"
#include "zv/format.h"
#include "zv/wtext.h"

namespace {

constexpr unsigned kHeaderText = 128;  // "%d of %d"
constexpr unsigned kFailedText = 136;  // the command as typed
constexpr std::size_t kHeaderChars = 255;
constexpr std::size_t kMessageChars = 1023;
constexpr int kOutputLineBytes = 1024;
// The command interpreter's answer for a command it could not find.
constexpr DWORD kCommandNotFound = 9009;

// How a finished command's exit code counts: 1 is a command's own failure, 9009 a command that
// does not exist (a mistyped tool must not end in a successful deployment); any other code is
// success.
bool commandFailed(DWORD exitCode) { return exitCode == 1 || exitCode == kCommandNotFound; }

bool signalled(ZVHANDLE event) { return event && WaitForSingleObject(static_cast<HANDLE>(event), 0) == WAIT_OBJECT_0; }

// cmd.exe of the system folder itself: an environment variable could point anywhere.
std::wstring commandInterpreter() {
  wchar_t folder[MAX_PATH] = {};
  UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  return std::wstring(folder, length < MAX_PATH ? length : 0) + L"\\cmd.exe";
}

// A file the commands' output goes to, empty before each command so that what is shown is the
// command's own output. The previous command's handle may not be closed yet when its process
// has ended: the file is shared.
bool emptyFile(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  CloseHandle(file);
  return true;
}

}  // namespace

void ZVIGeneratorBaseImpl::WriteOutputFile(const wchar_t* path) {
  FILE* file = _wfopen(path, L"rt");
  if (!file)
    return;
  char line[kOutputLineBytes];
  while (std::fgets(line, sizeof(line), file)) {
    std::string bytes(line);
    if (!bytes.empty() && bytes.back() == '\n')
      bytes.pop_back();
    std::wstring text(bytes.size(), L'\0');
    // The command interpreter writes in the console's code page, the OEM one.
    int length = bytes.empty() ? 0
                               : MultiByteToWideChar(CP_OEMCP, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0],
                                                     static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    WriteOutput(zv::u16(text.c_str()));
  }
  std::fclose(file);
}

bool ZVIGeneratorBaseImpl::RunCommand(std::int32_t count, const CZV_String* commands, ZVHANDLE cancelEvent) {
  if (count <= 0 || !commands)
    return true;
  std::int32_t pairCount = 0;
  ZVMacroPair* pairs = ExpandMacros(&pairCount);
  if (!pairs)
    pairCount = 0;

  wchar_t outputPath[MAX_PATH] = {};
  bool haveOutput = GetTempFileNameW(zv::wide(TargetFolder), L"out", 0, outputPath) != 0;
  const std::wstring interpreter = commandInterpreter();
  bool succeeded = true;
  for (std::int32_t n = 1; n <= count; ++n) {
    // A cancel that came while the previous command ran (or before the first) starts no other.
    if (signalled(cancelEvent))
      break;
    const std::u16string typed = TextOf(commands[n - 1]);
    WriteOutput((zv::format(GenSharedText(kHeaderText), n, count).substr(0, kHeaderChars) + typed).c_str());

    std::u16string line = u"/c " + typed;
    for (std::int32_t i = 0; i < pairCount; ++i)
      line = ExpandMacro(line, TextOf(pairs[i].Name), TextOf(pairs[i].Value));

    const char16_t* output = haveOutput && emptyFile(outputPath) ? zv::u16(outputPath) : nullptr;
    ZVProcessRecord record{};
    ZVHANDLE process = nullptr;
    ZVHANDLE thread = nullptr;
    bool started = ZVStartProcess(zv::u16(interpreter.c_str()), line.c_str(), &record, 0, 0, nullptr, 0, output,
                                  output, 0, 1, &process, &thread) == 1 &&
                   process;
    if (started) {
      std::uint32_t exitCode = 0;
      const CommandEnd end = WaitForCommand(process, thread, cancelEvent, exitCode);
      // Cancelled: the command ended with everything it started; the run reports the cancel.
      if (end == CommandEnd::Cancelled)
        break;
      if (end == CommandEnd::WaitFailed) {
        // The wait itself failed: the command was ended and counts as failed, never as done.
        ReportErrorText(zv::format(GenSharedText(kFailedText), typed).substr(0, kMessageChars).c_str());
        succeeded = false;
        break;
      }
      started = !commandFailed(exitCode);
    }
    if (!started) {
      ReportErrorText(zv::format(GenSharedText(kFailedText), typed).substr(0, kMessageChars).c_str());
      succeeded = false;
      break;
    }
    if (output)
      WriteOutputFile(outputPath);
  }
  FreeMacroPairs(pairs, pairCount);
  if (haveOutput)
    DeleteFileW(outputPath);
  return succeeded;
}
