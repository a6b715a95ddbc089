/*
 * Owns an engine and passes each call on to it, so that callers need not know which form was
 * built. ZV_WCF_WIZARD selects at compile time between a reduced engine and the facade over the
 * SOAP and .NET engines. Everything the chosen form needs lives in one Parts block created with
 * the object. If that block could not be created, facade_ is null and calls return 0, null or
 * nothing instead of failing.
 */
#include "ZVGWPGEngine.h"

#include <windows.h>

#include <new>
#include <string>

#include "HostObject.h"
#ifdef ZV_WCF_WIZARD
#include "ReducedWsdlEngine.h"
#else
#include "NetEngineForwarders.h"
#include "SessionPaths.h"
#include "SoapHelperEngine.h"
#include "WsdlEngineFacade.h"
#endif
#include "host/ZVGuids.h"
#include "host/ZVIString.h"
#include "zv/wtext.h"

#ifdef ZV_WCF_WIZARD

// The WCF wizard asks no engine: the reduced form answers with fixed texts.
struct ZVGWPGEngine::Parts {
  explicit Parts(ZVSession*) {}
  ReducedWsdlEngine Facade;
};

#else

namespace {

class SessionHost final : public EngineHost {
public:
  explicit SessionHost(ZVSession* session) : session_(session) {}
  std::u16string TargetServicePath() override {
    // A missing service or string becomes an empty path, which EngineWorkFolder answers with the
    // program's TmpWebService folder.
    return ServiceHostString(session_, kTargetPathService, 5).value_or(std::u16string());
  }
  std::u16string ProgramPath() override { return HostProgramPath(); }
  bool FileReadable(const std::u16string& path) override {
    // Readability is tested by really opening the file. OPEN_EXISTING creates nothing, and sharing
    // read and write lets a file count as readable while another process has it open for writing.
    HANDLE file = CreateFileW(zv::wide(path.c_str()), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW signals failure with INVALID_HANDLE_VALUE, not with null.
    if (file == INVALID_HANDLE_VALUE)
      return false;
    CloseHandle(file);
    return true;
  }

private:
  ZVSession* session_;
};

}  // namespace

struct ZVGWPGEngine::Parts {
  // Members are built in the order of their declaration, not of this list. Facade keeps references
  // to the other three, so it must stay declared last; it is then also destroyed first.
  explicit Parts(ZVSession* session) : Host(session), Facade(Soap, Net, Host) {}
  SoapHelperEngine Soap;
  NetEngineForwarders Net;
  SessionHost Host;
  WsdlEngineFacade Facade;
};

#endif

ZVGWPGEngine::ZVGWPGEngine(ZVSession* session) : parts_(HostNew<Parts>(session)) {
  // facade_ only points into the block owned by parts_ and must never be freed by itself.
  facade_ = parts_ ? &parts_->Facade : nullptr;
}

ZVGWPGEngine::~ZVGWPGEngine() {
  // DestroyHostObject is the counterpart of HostNew; the flag asks it to release the memory too.
  if (parts_)
    DestroyHostObject(parts_, ZV_DELETE_MEMORY);
}

std::int32_t ZVGWPGEngine::LoadWsdl(const char16_t* location, std::int32_t useDotNet, std::int32_t firewall,
                                    std::int32_t generate) {
  // 0 is also what a failed load returns, so a caller handles a missing engine like any other load
  // failure.
  return facade_ ? facade_->LoadWsdl(location, useDotNet, firewall, generate) : 0;
}

void ZVGWPGEngine::AttachAssembly(const char16_t* location, const char16_t* assemblyPath) {
  if (facade_)
    facade_->AttachAssembly(location, assemblyPath);
}

// Null here can mean that there is no engine at all, so callers have to check before reading the
// text.
const char16_t* ZVGWPGEngine::GetErrorText() const { return facade_ ? facade_->GetErrorText() : nullptr; }
const char16_t* ZVGWPGEngine::GetAssemblyFile() const { return facade_ ? facade_->GetAssemblyFile() : nullptr; }
std::int32_t ZVGWPGEngine::SetAssemblyName(const char16_t* text) { return facade_ ? facade_->SetAssemblyName(text) : 0; }

void ZVGWPGEngine::SetPrefix(const char16_t* text) {
  if (facade_)
    facade_->SetPrefix(text);
}

std::int32_t ZVGWPGEngine::SetZVLName(const char16_t* text) { return facade_ ? facade_->SetZVLName(text) : 0; }
std::int32_t ZVGWPGEngine::GetServiceList(ZVGStringList& list) { return facade_ ? facade_->GetServiceList(list) : 0; }
std::int32_t ZVGWPGEngine::GetPortList(const char16_t* service, ZVGStringList& list) {
  return facade_ ? facade_->GetPortList(service, list) : 0;
}
std::int32_t ZVGWPGEngine::GetStructList(ZVGStringList& list) { return facade_ ? facade_->GetStructList(list) : 0; }
std::int32_t ZVGWPGEngine::GetPortProxy(const char16_t* service, const char16_t* port, const char16_t* proxy,
                                        ZVGStringList* list) {
  // Without an engine the answer is 0, which differs from both the 1 for success and the -1 for
  // failure that WsdlEngineFacade gives.
  return facade_ ? facade_->GetPortProxy(service, port, proxy, list) : 0;
}
std::int32_t ZVGWPGEngine::GetDefinition(const char16_t* name, ZVGStringList* list) {
  return facade_ ? facade_->GetDefinition(name, list) : 0;
}
