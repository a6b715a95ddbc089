// The VBScripts a server deployment writes, run by Wine's cscript as the deployment's batches
// run them: the virtual directory's ADSI script up to its first call into IIS (not here), and
// the application-pool script against a stand-in appcmd (a batch that records its calls).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "server/AppPoolScript.h"
#include "record/RecordXml.h"
#include "build/TranslateBatch.h"
#include "server/VirtualDirectoryScripts.h"
#include "Wine64.h"

namespace {

namespace fs = std::filesystem;

using wine64::ReadFile;
using wine64::WriteFile;

class ServerScriptsTest : public wine64::Test {
protected:
  // Runs the script's lines with `arguments` in cscript.
  wine64::Outcome runScript(const std::vector<std::u16string>& lines, const std::vector<std::string>& arguments) const {
    WriteFile(Folder / "script.vbs", RecordUtf8(BatchText(lines)));
    std::vector<std::string> command = {"cscript.exe", "//nologo", wine64::WindowsPath((Folder / "script.vbs").string())};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return wine64::Run(command, Folder.string());
  }
};

// IIS's metabase is not here: the script's first call into it fails, and the script says so
// and quits with 1, with the server's name as it stands in the script.
TEST_F(ServerScriptsTest, AdsiScriptStopsAtTheMetabase) {
  const wine64::Outcome run = runScript(AdsiScriptLines(u"web\"01", u"3", u"shop"), {});
  EXPECT_EQ(1, run.ExitCode) << run.Output;
  EXPECT_NE(std::string::npos, run.Output.find("Unable to locate the web site 3 on web\"01. IIS must be installed."))
      << run.Output;
}

// The pool named in appcmd's listing of the application gets the settings it lacks; a pool
// that has them is left alone; an appcmd that fails fails the script.
TEST_F(ServerScriptsTest, AppPoolScriptSetsWhatThePoolLacks) {
  const std::string config = "APPPOOL \"Pool 1\" ";
  struct Case {
    const char* name;
    std::string listing;
    std::string attributes;
    int appcmdExit;
    int exitCode;
    bool set;
  } const cases[] = {
      {"lacking", "APP \"Default Web Site/shop\" (applicationPool:Pool 1)\r\n",
       "enable32BitAppOnWin64=\"false\" managedPipelineMode=\"Integrated\" managedRuntimeVersion=\"v2.0\"", 0, 0, true},
      {"ready", "APP \"Default Web Site/shop\" (applicationPool:Pool 1)\r\n",
       "enable32BitAppOnWin64=\"true\" managedPipelineMode=\"Classic\" managedRuntimeVersion=\"v4.0\"", 0, 0, false},
      {"no pool", "", "", 0, 0, false},
      {"appcmd fails", "APP \"Default Web Site/shop\" (applicationPool:Pool 1)\r\n", "", 5, 1, false},
  };
  for (const Case& c : cases) {
    fs::remove(Folder / "appcmd.log");
    WriteFile(Folder / "listing.txt", c.listing);
    // appcmd records its arguments, prints the pool's configuration and ends with the case's code.
    WriteFile(Folder / "appcmd.bat", "@echo off\r\necho %*>> \"%~dp0appcmd.log\"\r\nif \"%1\"==\"list\" echo " + config +
                                          c.attributes + "\r\nexit /b " + std::to_string(c.appcmdExit) + "\r\n");
    const wine64::Outcome run =
        runScript(AppPoolScriptLines(), {wine64::WindowsPath((Folder / "listing.txt").string()),
                                         wine64::WindowsPath((Folder / "appcmd.bat").string())});
    EXPECT_EQ(c.exitCode, run.ExitCode) << c.name << "\n" << run.Output;
    const std::string log = ReadFile(Folder / "appcmd.log");
    EXPECT_EQ(c.set, log.find("set apppool \"Pool 1\" /Enable32BitAppOnWin64:true /managedPipelineMode:Classic "
                              "/managedRuntimeVersion:v4.0") != std::string::npos)
        << c.name << "\n" << log;
    if (!c.listing.empty())
      EXPECT_NE(std::string::npos, log.find("list apppool \"Pool 1\" /config")) << c.name << "\n" << log;
    EXPECT_FALSE(fs::exists(Folder / "listing.txt.bat")) << "the script's own batch is deleted";
  }
}

}  // namespace
