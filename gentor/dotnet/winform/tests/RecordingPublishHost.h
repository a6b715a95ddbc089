// A publication's host for the portable tests: the IDE's answers, the checks' probe and the
// environment from fields; every call the run makes is recorded in order as a short step name,
// and every output line, error and message box as text. Files live in a map; the publisher's
// waits come from a script. Tests with a real publisher override the files and the process.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "publish/PublishRun.h"

class RecordingPublishHost : public WinFrmPublishHost {
public:
  // What the IDE and the system answer.
  bool Ready = true, Sdk = true, PublishFolderWritable = true;
  std::set<std::u16string> Existing;  // files that exist outside the temporary ones
  std::map<std::u16string, std::u16string> Environment;
  std::vector<std::u16string> Assemblies{u"System.dll"};
  bool FilesCanBeMade = true, PublisherStarts = true;
  std::deque<WinFrmPublisherWait> Waits;  // the publisher's answers in turn; none left: it failed
  std::uint32_t ExitCode = 0;
  std::u16string Log;            // what the publisher leaves in its log
  int StopAtDispatch = -1;       // Stop is pressed during this dispatch (0: the first)

  // What the run did.
  std::vector<std::string> Steps;
  std::vector<std::u16string> Output, Errors, Messages;
  std::map<std::u16string, std::string> Files;  // the temporary files that exist
  std::vector<std::u16string> Made;             // every temporary file made, in order
  std::string SettingsSeen;                     // the settings file's bytes when the publisher started
  std::u16string Program, Arguments;
  bool ProgressOpen = false;
  bool Stop = false;
  int Dispatches = 0;

  bool IdeReady() override { return step("ready"), Ready; }
  bool WindowsSdkInstalled() override { return step("sdk"), Sdk; }
  bool FileExists(const std::u16string& path) override { return Existing.count(path) > 0; }
  void ShowMessage(const std::u16string& text) override { step("message"), Messages.push_back(text); }
  void BeginDeploy() override { step("begin"); }
  void EndDeploy() override { step("end"); }
  std::vector<std::u16string> ReferencedAssemblies() override { return step("assemblies"), Assemblies; }
  WinFrmPublishProbe Probe() override {
    WinFrmPublishProbe probe;
    probe.CanCreateFileIn = [this](const std::u16string&) { return PublishFolderWritable; };
    probe.IsHttpUrl = [](const std::u16string& t) { return t.rfind(u"http://", 0) == 0; };
    probe.IsFtpLocation = [](const std::u16string& t) { return t.rfind(u"ftp://", 0) == 0; };
    probe.IsUncPath = [](const std::u16string& t) { return t.rfind(u"\\\\", 0) == 0; };
    probe.FileExists = [this](const std::u16string& p) { return FileExists(p); };
    probe.OpenCertificate = [](const std::u16string&, WinFrmCertificate&) { return 1; };
    probe.FindCertificate = [](const std::u16string&) { return 1; };
    return probe;
  }
  std::u16string EnvironmentValue(const char16_t* name) override {
    auto found = Environment.find(name);
    return found == Environment.end() ? std::u16string() : found->second;
  }
  void WriteOutput(const std::u16string& line) override { Output.push_back(line); }
  void ReportError(const std::u16string& text) override { Errors.push_back(text); }

  std::u16string CreatePrivateFile(const char16_t* prefix, const char16_t* extension) override {
    step(std::string("create ") + std::string(prefix, prefix + std::char_traits<char16_t>::length(prefix)));
    if (!FilesCanBeMade)
      return {};
    std::u16string path = u"T:\\" + std::u16string(prefix) + std::u16string(1, char16_t(u'0' + Made.size())) + extension;
    Files[path];
    Made.push_back(path);
    return path;
  }
  bool WriteBytes(const std::u16string& path, const std::string& bytes) override {
    step("write");
    if (!Files.count(path))
      return false;
    Files[path] = bytes;
    return true;
  }
  std::u16string ReadLog(const std::u16string&) override { return step("read log"), Log; }
  void RemoveFile(const std::u16string& path) override {
    step("delete");
    Files.erase(path);
  }

  void OpenProgress() override { step("open"), ProgressOpen = true; }
  void CloseProgress() override { step("close"), ProgressOpen = false; }
  bool StartPublisher(const std::u16string& program, const std::u16string& arguments) override {
    step("start");
    Program = program;
    Arguments = arguments;
    if (!Made.empty() && Files.count(Made.front()))
      SettingsSeen = Files[Made.front()];
    return PublisherStarts;
  }
  void DispatchMessages() override {
    step("dispatch");
    if (Dispatches++ == StopAtDispatch)
      Stop = true;
  }
  bool StopPressed() override { return Stop; }
  WinFrmPublisherWait WaitForPublisher(std::uint32_t, std::uint32_t& exitCode) override {
    step("wait");
    if (Waits.empty())
      return WinFrmPublisherWait::Failed;
    WinFrmPublisherWait wait = Waits.front();
    Waits.pop_front();
    if (wait == WinFrmPublisherWait::Ended)
      exitCode = ExitCode;
    return wait;
  }
  void TerminatePublisher() override { step("terminate"); }
  void ClosePublisher() override { step("let go"); }

  void MarkModified() override { step("modified"); }
  void ShowVersions() override { step("show versions"); }
  void ReleasePublished(const std::u16string& folder) override { step("release"), Released = folder; }

  std::u16string Released;

protected:
  void step(std::string name) { Steps.push_back(std::move(name)); }
};
