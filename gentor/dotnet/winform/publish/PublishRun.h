// One publication of a deployed desktop program, from the first check to the clean-up, in its
// fixed order: the IDE and the deployed program, the settings checks, the publisher's program,
// the settings and log files, the publisher's run with its Stop, the outcome and the version step.
// What needs the system (the IDE, files, the publisher's process, the progress dialog) comes in
// through WinFrmPublishHost, so that the order, the temporary files' lifetime, the Stop decision
// and the version step are the same wherever the publication runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "settings/WinFrmProjectSettings.h"
#include "PublishChecks.h"

class WinFrmEnvironment;

// How one wait for the publisher ended.
enum class WinFrmPublisherWait { Ended, TimedOut, Failed };

class WinFrmPublishHost {
public:
  virtual ~WinFrmPublishHost() = default;

  // The IDE and the deployed program, asked before anything starts.
  virtual bool IdeReady() = 0;
  virtual bool WindowsSdkInstalled() = 0;
  virtual bool FileExists(const std::u16string& path) = 0;
  virtual void ShowMessage(const std::u16string& text) = 0;  // a message box
  // The run stands between these two; BeginDeploy clears the IDE's messages first.
  virtual void BeginDeploy() = 0;
  virtual void EndDeploy() = 0;
  virtual std::vector<std::u16string> ReferencedAssemblies() = 0;
  virtual WinFrmPublishProbe Probe() = 0;
  virtual std::u16string EnvironmentValue(const char16_t* name) = 0;  // empty when unset
  virtual void WriteOutput(const std::u16string& line) = 0;
  virtual void ReportError(const std::u16string& text) = 0;

  // The temporary files. A private file is new and empty, in the user's temporary folder, and
  // only its owner can open it (the settings hold the FTP password in clear); empty text when it
  // cannot be made.
  virtual std::u16string CreatePrivateFile(const char16_t* prefix, const char16_t* extension) = 0;
  virtual bool WriteBytes(const std::u16string& path, const std::string& bytes) = 0;
  virtual std::u16string ReadLog(const std::u16string& path) = 0;  // bounded; empty when unreadable
  virtual void RemoveFile(const std::u16string& path) = 0;

  // The progress dialog (with its Stop button; the IDE's window is disabled while it is open).
  virtual void OpenProgress() = 0;
  virtual void CloseProgress() = 0;  // also enables the IDE's window and brings it forward
  // The publisher: started elevated where the system has elevation; false when it did not start.
  virtual bool StartPublisher(const std::u16string& program, const std::u16string& arguments) = 0;
  virtual void DispatchMessages() = 0;  // what waits for the IDE thread, Stop among it
  virtual bool StopPressed() = 0;
  virtual WinFrmPublisherWait WaitForPublisher(std::uint32_t milliseconds, std::uint32_t& exitCode) = 0;
  virtual void TerminatePublisher() = 0;  // ends it with exit code 1
  virtual void ClosePublisher() = 0;      // lets go of a started publisher's handle

  // After a success: the project must be saved; the Publish page, while it exists, shows the
  // published and the next version.
  virtual void MarkModified() = 0;
  virtual void ShowVersions() = 0;
  virtual void ReleasePublished(const std::u16string& folder) = 0;  // the output's publication
};

enum class WinFrmPublishOutcome {
  NotStarted,  // the IDE is busy, or the SDK or the deployed program is missing
  Refused,     // a settings check or the publisher's program refused it
  Published,
  Failed,      // the files could not be made, or the publisher did not start or failed
  Cancelled,   // Stop ended the publisher
};

// How often the run looks at the publisher (and at Stop) while it waits.
constexpr std::uint32_t kPublisherPollMilliseconds = 150;

// "FF FE" and the text in UTF-16 little-endian, no terminator: the settings file's bytes.
std::string Utf16LeFileBytes(const std::u16string& text);

// Runs one publication of the program at `executable` (the project named `projectName`).
WinFrmPublishOutcome RunPublication(WinFrmProjectSettings& settings, const std::u16string& executable,
                                    const std::u16string& projectName, const WinFrmEnvironment& environment,
                                    WinFrmPublishHost& host);
