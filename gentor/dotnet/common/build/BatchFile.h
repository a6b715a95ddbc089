// Writing a generated batch so that cmd reads back exactly the text written, for both .NET
// targets. cmd reads a batch in the OEM code page; Wine's cmd always does (it has no console to
// change with "chcp", which answers "Invalid code page" there), and so does Windows' cmd that a
// deployment starts without a console. A batch is therefore written in the OEM code page. A path
// with a letter that page lacks goes by the short names of its folders (BatchPathText); a text
// with no such form is not sayable: the deployment refuses it with a message before anything
// runs, rather than let cmd act on another path.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The text in the OEM code page; false when a character has no exact form there.
bool BatchFileBytes(std::u16string_view text, std::string& bytes);

// Whether a text can stand quoted in a batch and be read back exactly (BatchQuoting.h and the
// code page).
bool SayableInBatch(std::u16string_view text);

// The form of a path that a batch can hold: the path itself when it can; otherwise the path with
// its existing folders (and file) named by their short names, which the file system gives in
// ASCII, and the part not made yet kept as written. Empty when neither form can stand in a batch
// (a volume that keeps no short names, a part not made yet that the code page lacks).
std::u16string BatchPathText(const std::u16string& path);

// Writes the batch text; false when it cannot be said exactly or written.
bool WriteBatchFile(const std::u16string& path, std::u16string_view text);

// The moment a deployment's run starts, with room for file systems that keep times coarsely.
FILETIME RunStartTime();

// Whether the file exists and was last written at or after `since`: a tool that reports
// success without writing its output leaves an old file or none.
bool FileWrittenSince(const std::u16string& path, const FILETIME& since);

// While it lives, a program this process starts and that crashes ends with its crash code
// rather than wait on the system's crash dialog or debugger (the error mode is inherited), so a
// deployment never waits on a dead tool. The mode is the process's own for that moment.
class CrashesEndStartedPrograms {
public:
  CrashesEndStartedPrograms() noexcept
      : previous_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX)) {
    SetErrorMode(previous_ | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  }
  ~CrashesEndStartedPrograms() { SetErrorMode(previous_); }
  CrashesEndStartedPrograms(const CrashesEndStartedPrograms&) = delete;
  CrashesEndStartedPrograms& operator=(const CrashesEndStartedPrograms&) = delete;

private:
  UINT previous_;
};
