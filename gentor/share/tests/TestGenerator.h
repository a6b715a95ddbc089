// Concrete generators over the framework, for the framework's own tests.
#pragma once

#include "HostObject.h"
#include "ZVIGeneratorBaseImpl.h"

// The base of the tests' generators: run settings as every generator makes them, and failure
// from the project and identity operations, which the framework's tests do not reach.
class GeneratorStub : public ZVIGeneratorBaseImpl {
public:
  GeneratorStub() : ZVIGeneratorBaseImpl(nullptr) { RunInfo = HostNew<ZVRunInfo>(Session); }

  ZVSTATUS ZV_STDCALL LoadProperties(ZVIGeneratorStream*) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL SaveProperties(ZVIGeneratorStream*) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL GetStatusReport(ZVIString**) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL EditProperties() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL GetClassId(ZVGUID*) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL GetName(ZVIString**) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL GetDescription(ZVIString**) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL GetIcon(ZVHICON**) override { return ZV_FAIL; }
};

inline int settings = 42;

// A minimal generator: a build that succeeds, settings that validate, runs that are recorded.
class TestGenerator final : public GeneratorStub {
public:
  ZVSTATUS ZV_STDCALL DoDeploy(ZVIGeneratorBaseImpl*) override { return ZV_OK; }
  void ZV_STDCALL Destroy(std::uint32_t flags) override { DestroyHostObject(this, flags); }
  std::int32_t ZV_STDCALL ValidateProperties() override { return 1; }
  ZVSTATUS ZV_STDCALL RunApplication(ZVHWND owner, void* record) override {
    ranWith = record;
    ranOwner = owner;
    return ZV_OK;
  }
  void* ZV_STDCALL GetProperties() override { return &settings; }
  ZVGBaseProperties* ZV_STDCALL CreatePropertySheet() override { return nullptr; }

  void* ranWith = nullptr;
  ZVHWND ranOwner = nullptr;
};

