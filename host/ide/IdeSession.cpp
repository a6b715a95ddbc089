/*
 * Passes the setup on to the host libraries' control calls and fills in the session they share.
 * PrepareSession may be called again: it keeps the existing Services object and overwrites the
 * folder, references, window, name and library list. The remaining functions forward single
 * settings and counters.
 */
#include "IdeSession.h"

#include "IdeServices.h"
#include "IdeTargetService.h"

#include "genshared/gensharedControl.h"
#include "hostdev/hostdevControl.h"
#include "hostshared/hostsharedControl.h"
#include "hostsys/hostsysControl.h"

namespace zvide {

ZVSession* PrepareSession(const IdeSetup& setup) {
  ZVSession* session = ZVStubSession();
  // The IDE's services live as long as the process, as the IDE's do.
  if (!session->Services)
    session->Services = new IdeServices();
  SetCurrentReferenceTarget(setup.TargetFolder);
  SetAssemblyReferences(setup.TargetFolder, setup.AssemblyReferences);
  session->MainWindow = setup.MainWindow;
  // At most one character less than the array holds is copied, since copy adds no terminator; a
  // longer name is cut short.
  size_t n = setup.DefaultAppName.copy(session->Project->Name, sizeof(session->Project->Name) / sizeof(char16_t) - 1);
  session->Project->Name[n] = 0;
  ZVStubSetSessionPresent(1);
  ZVStubSetTargetFolder(setup.TargetFolder.c_str());
  ZVStubSetLibraryList(setup.LibraryList.c_str());
  return session;
}

std::int32_t LiveHostBlocks() { return ZVStubLiveBlocks(); }

void FailHostAllocationsAfter(std::int32_t count) { ZVStubFailAllocationsAfter(count); }

std::int32_t HostAllocationsLeft() { return ZVStubAllocationsLeft(); }

void SetSessionPresent(bool present) { ZVStubSetSessionPresent(present ? 1 : 0); }

void SetTargetFolder(const char16_t* folder) { ZVStubSetTargetFolder(folder); }

}  // namespace zvide
