// The IDE calls every interface by slot number, so each operation must sit in the table slot the
// contract gives it. These tests call operations through the raw table, as the IDE does.
#include <gtest/gtest.h>

#include <string>

#include "host/ZVIGeneratorFactory.h"
#include "host/ZVGuids.h"
#include "host/ZVIGeneratorUI.h"
#include "host/ZVSession.h"

namespace {

// Reads the table pointer from the first pointer-sized word of the object and answers entry
// `index` as a function of type Fn. Slots count from 0, so the three ZVIUnknown operations take 0
// to 2. The compiler cannot check the cast: Fn must repeat the operation's calling convention and
// parameters exactly, with the object itself as the first argument.
template <typename Fn, typename Object>
Fn slot(Object* object, int index) {
  void** table = *reinterpret_cast<void***>(object);
  return reinterpret_cast<Fn>(table[index]);
}

// Records which operation ran.
struct Recorder {
  std::string last;
};

// Each operation reports its own name, so a call by slot number shows what really sits there. The
// order of the overrides here does not matter; the interface's own declaration order fixes the
// slots.
class SiteProbe : public ZVIGeneratorSite {
public:
  explicit SiteProbe(Recorder& r) : r_(r) {}
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID*, void**) override { return ZV_FAIL; }
  // The counts are constant because the probe lives on the test's stack and must not delete
  // itself.
  std::uint32_t ZV_STDCALL AddRef() override { return 1; }
  std::uint32_t ZV_STDCALL Release() override { return 1; }
  ZVSTATUS ZV_STDCALL EndDeploy(ZVIGenerator*) override { return mark("EndDeploy"); }
  ZVSTATUS ZV_STDCALL BeginDeploy(ZVIGenerator*) override { return mark("BeginDeploy"); }
  ZVSTATUS ZV_STDCALL Reserved5() override { return mark("Reserved5"); }
  ZVSTATUS ZV_STDCALL WriteOutput(ZVIString*) override { return mark("WriteOutput"); }
  ZVSTATUS ZV_STDCALL Reserved7() override { return mark("Reserved7"); }
  ZVSTATUS ZV_STDCALL GetTarget(ZVITarget**) override { return mark("GetTarget"); }
  ZVSTATUS ZV_STDCALL StatusChanged(ZVIGenerator*) override { return mark("StatusChanged"); }
  ZVSTATUS ZV_STDCALL AddMessage(ZVIString*) override { return mark("AddMessage"); }
  ZVSTATUS ZV_STDCALL AddLinkedMessage(ZVIString*, ZVIString*) override { return mark("AddLinkedMessage"); }

private:
  ZVSTATUS mark(const char* name) {
    r_.last = name;
    return ZV_OK;
  }
  Recorder& r_;
};

// Only operations taking a single pointer are in the table, since one function type serves every
// call. A callee that pops its own arguments would unbalance the stack if called with the wrong
// number of them.
TEST(HostSlots, SiteOperationsSitInTheirSlots) {
  using OneArg = ZVSTATUS(ZV_STDCALL*)(void*, void*);
  const struct {
    int slot;
    const char* name;
  } cases[] = {{3, "EndDeploy"}, {4, "BeginDeploy"}, {6, "WriteOutput"}, {8, "GetTarget"},
               {9, "StatusChanged"}, {10, "AddMessage"}};
  Recorder r;
  SiteProbe site(r);
  for (const auto& c : cases) {
    // Without clearing, a name left by the previous case could be mistaken for this one's.
    r.last.clear();
    EXPECT_EQ(ZV_OK, slot<OneArg>(&site, c.slot)(&site, nullptr)) << c.name;
    // If the interface swapped its first two operations, slot 3 would record BeginDeploy and fail
    // here.
    EXPECT_EQ(c.name, r.last) << "slot " << c.slot;
  }
}

// The interface defaults of the UI table answer 0 and clear their out integer.
class UiProbe : public ZVIGeneratorUI {
public:
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID*, void**) override { return ZV_FAIL; }
  std::uint32_t ZV_STDCALL AddRef() override { return 1; }
  std::uint32_t ZV_STDCALL Release() override { return 1; }
  // Answers failure, so a default that slipped into this slot's place cannot pass as ZV_OK.
  ZVSTATUS ZV_STDCALL CreatePages(std::int32_t, ZVHWND) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Operation5(std::intptr_t, std::intptr_t) override { return ZV_FAIL; }
};

TEST(HostSlots, UiDefaultsAnswerZero) {
  UiProbe ui;
  std::int32_t out = 7;
  using OutInt = ZVSTATUS(ZV_STDCALL*)(void*, std::int32_t*);
  for (int index : {8, 13}) {
    // Any non-zero start works; it shows that the 0 read afterwards was written by the call.
    out = 7;
    EXPECT_EQ(ZV_OK, slot<OutInt>(&ui, index)(&ui, &out)) << index;
    EXPECT_EQ(0, out) << index;
  }
  using Twelve = ZVSTATUS(ZV_STDCALL*)(void*, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                       std::int32_t*, std::intptr_t);
  out = 7;
  EXPECT_EQ(ZV_OK, slot<Twelve>(&ui, 12)(&ui, 1, 2, 3, 4, &out, 6));
  EXPECT_EQ(0, out);
  using NoArg = ZVSTATUS(ZV_STDCALL*)(void*);
  for (int index : {4, 6, 9, 14, 16})
    EXPECT_EQ(ZV_OK, slot<NoArg>(&ui, index)(&ui)) << index;
}

TEST(HostSlots, IdentifiersCompareByValue) {
  EXPECT_TRUE(ZVSameGUID(zvguid::IID_ZVIGenerator, zvguid::IID_ZVIGenerator));
  EXPECT_FALSE(ZVSameGUID(zvguid::IID_ZVIGenerator, zvguid::IID_ZVIGeneratorDef));
  EXPECT_FALSE(ZVSameGUID(zvguid::SID_ProfileReader, zvguid::SID_ProfileWriter));
}

}  // namespace
