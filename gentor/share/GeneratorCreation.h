// The factory step both .NET targets share: a new generator for the IDE, made whole or not at
// all. A generator's construction makes host strings that come back empty when the heap runs out
// (CZV_String notes each such failure) and a run-information object that comes back none; a
// generator missing either would save empty settings over the project later, so creation fails
// instead and gives back everything it took.
#pragma once

#include <cstdint>

#include "CZV_String.h"
#include "HostObject.h"
#include "host/ZVIGenerator.h"
#include "zv/barrier.h"

template <typename Generator>
ZVSTATUS CreateWholeGenerator(ZVIGenerator** out) {
  if (!out)
    return ZV_FAIL;
  *out = nullptr;
  return zv::Barrier(ZV_FAIL, [&] {
    const std::uint32_t failures = CZV_String::FailedMakes();
    ZVSTATUS status = ZV_OK;
    Generator* generator = HostNew<Generator>(&status);
    if (!generator)
      return ZV_FAIL;
    if (status < 0 || CZV_String::FailedMakes() != failures || !generator->RunInfo) {
      generator->Destroy(ZV_DELETE_MEMORY);
      return status < 0 ? status : ZV_FAIL;
    }
    generator->AddRef();
    *out = generator;
    return ZV_OK;
  });
}
