/*
 * Takes one publication from the first question to the clean-up, reaching the system only through
 * the host. RunPublication first asks what can stop it without a trace, then opens the deploy
 * bracket, checks the settings and finds the publisher. runPublisher writes the settings file,
 * starts the process and polls it while messages are pumped, then turns the way it ended into an
 * outcome. Two scope objects undo what was begun, so an early return needs no clean-up of its own.
 */
#include "PublishRun.h"

#include "PageStrings.h"
#include "PublishRules.h"
#include "settings/SettingsXml.h"
#include "Strings.h"
#include "settings/WinFrmVersion.h"
#include "zv/format.h"

namespace {

// The run stands between BeginDeploy and EndDeploy from the settings check on.
class DeployBracket {
public:
  explicit DeployBracket(WinFrmPublishHost& host) : host_(host) { host_.BeginDeploy(); }
  ~DeployBracket() { host_.EndDeploy(); }
  // A copy would call EndDeploy a second time for one BeginDeploy.
  DeployBracket(const DeployBracket&) = delete;
  DeployBracket& operator=(const DeployBracket&) = delete;

private:
  WinFrmPublishHost& host_;
};

// Whatever way the publisher's run ends, in this order: its handle is let go, the dialog closes
// (the IDE's window comes back), the settings file (it holds the FTP password) and the log go.
class RunResources {
public:
  explicit RunResources(WinFrmPublishHost& host) : host_(host) {}
  // Each step depends on what was reached: no handle is closed for a publisher that did not start,
  // and a file that could not be made has an empty path and is skipped.
  ~RunResources() {
    if (Started)
      host_.ClosePublisher();
    if (ProgressOpen)
      host_.CloseProgress();
    for (const std::u16string* path : {&Settings, &Log})
      if (!path->empty())
        host_.RemoveFile(*path);
  }
  RunResources(const RunResources&) = delete;
  RunResources& operator=(const RunResources&) = delete;

  std::u16string Settings, Log;
  bool ProgressOpen = false;
  bool Started = false;

private:
  WinFrmPublishHost& host_;
};

WinFrmPublishOutcome runPublisher(WinFrmProjectSettings& s, const std::u16string& publisher,
                                  const std::u16string& projectName, const WinFrmEnvironment& environment,
                                  WinFrmPublishHost& host) {
  // Declared first, so its destructor runs after the log has been read and after a cancelled
  // publisher was told to end.
  RunResources run(host);
  run.Settings = host.CreatePrivateFile(u"xml", u".xml");
  run.Log = host.CreatePrivateFile(u"log", u"");
  const bool written = !run.Settings.empty() && !run.Log.empty() &&
                       host.WriteBytes(run.Settings, Utf16LeFileBytes(WriteSettingsXml(false, s, projectName, environment)));
  host.OpenProgress();
  run.ProgressOpen = true;
  // Nothing is started without both files: the publisher would run on no settings.
  run.Started = written && host.StartPublisher(publisher, PublisherArguments(run.Settings, run.Log));

  // Starts as a failure, so that only an exit code reported by the host can count as success.
  std::uint32_t exitCode = 1;
  WinFrmPublisherWait wait = WinFrmPublisherWait::Failed;
  for (;;) {
    host.DispatchMessages();
    // Without a started publisher the first pass yields Failed and leaves the loop. Otherwise each
    // pass waits up to 150 ms, and messages are dispatched before the wait so that a press of Stop
    // is seen when it times out.
    wait = run.Started ? host.WaitForPublisher(kPublisherPollMilliseconds, exitCode) : WinFrmPublisherWait::Failed;
    if (wait != WinFrmPublisherWait::TimedOut || host.StopPressed())
      break;
  }

  if (wait == WinFrmPublisherWait::Ended && exitCode == 0) {
    host.WriteOutput(u"" WINFRM_TEXT_PUBLISHED);
    const bool increments = s.PublishVersionAutoIncrement != 0;
    if (AdvancePublishVersion(s))
      host.MarkModified();
    if (increments)
      host.ShowVersions();
    return WinFrmPublishOutcome::Published;
  }
  // A publisher that ended by itself failed, even when Stop came too late for it.
  if (wait != WinFrmPublisherWait::Ended && host.StopPressed()) {
    host.WriteOutput(u"" WINFRM_TEXT_PUBLISH_CANCELLED);
    // Stop may have been pressed although no publisher started; then there is no process to end.
    if (run.Started)
      host.TerminatePublisher();
    return WinFrmPublishOutcome::Cancelled;
  }
  host.WriteOutput(u"" WINFRM_TEXT_PUBLISH_ERROR);
  // The log is read here because `run` deletes it on return.
  if (!run.Log.empty())
    for (const std::u16string& line : PublisherLogErrors(host.ReadLog(run.Log)))
      host.ReportError(line);
  return WinFrmPublishOutcome::Failed;
}

}  // namespace

std::string Utf16LeFileBytes(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  bytes.reserve(2 + text.size() * 2);
  // The low byte goes first whatever the machine's own order: U+20AC is written as AC 20. A
  // surrogate pair is simply two units, four bytes.
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

WinFrmPublishOutcome RunPublication(WinFrmProjectSettings& s, const std::u16string& executable,
                                    const std::u16string& projectName, const WinFrmEnvironment& environment,
                                    WinFrmPublishHost& host) {
  // The three questions up to the bracket return without BeginDeploy, so EndDeploy is not called
  // for them either.
  if (!host.IdeReady())
    return WinFrmPublishOutcome::NotStarted;
  if (!host.WindowsSdkInstalled()) {
    host.ShowMessage(u"" WINFRM_TEXT_NO_WINDOWS_SDK);
    return WinFrmPublishOutcome::NotStarted;
  }
  if (!host.FileExists(executable)) {
    host.ShowMessage(zv::format(u"" WINFRM_TEXT_NOT_DEPLOYED_PUBLISH, projectName));
    return WinFrmPublishOutcome::NotStarted;
  }
  DeployBracket bracket(host);

  // Emptied before it is refilled, or a second publication would list the assemblies twice.
  s.ClearReferenceAssemblyFiles();
  for (std::u16string& assembly : host.ReferencedAssemblies())
    s.ReferenceAssemblyFiles.push_back(std::move(assembly));
  host.WriteOutput(u"" WINFRM_TEXT_CHECKING_PUBLISH);
  // Must come before the settings file is written, since it may fill in the certificate.
  const std::vector<std::u16string> errors = CheckPublishSettings(s, host.Probe());
  for (const std::u16string& error : errors)
    host.ReportError(error);
  if (!errors.empty()) {
    host.WriteOutput(u"" WINFRM_TEXT_PUBLISH_ERROR);
    return WinFrmPublishOutcome::Refused;
  }
  // The publisher runs elevated: it must be the program below a full ZVNET_HOME, and exist,
  // before anything is started.
  const std::optional<std::u16string> publisher = PublisherProgram(host.EnvironmentValue(u"ZVNET_HOME"));
  if (!publisher || !host.FileExists(*publisher)) {
    // The text ends with the program's path when that file is absent, or with the variable's name
    // when its value was not usable.
    host.ReportError(u"" WINFRM_TEXT_NO_ZVNET_HOME_PUBLISH + (publisher ? *publisher : u"ZVNET_HOME"));
    host.WriteOutput(u"" WINFRM_TEXT_PUBLISH_ERROR);
    return WinFrmPublishOutcome::Refused;
  }
  host.WriteOutput(zv::format(u"" WINFRM_TEXT_PUBLISHING, s.GetPublishLocation(environment), FormatVersion(s.PublishVersion)));

  // When this returns, the dialog is closed and the temporary files have been removed; the release
  // below then follows for every outcome, still inside the bracket.
  const WinFrmPublishOutcome outcome = runPublisher(s, *publisher, projectName, environment, host);
  host.ReleasePublished(s.OutputPath + u"\\published");
  return outcome;
}
