// The stand-in IDE's output window service: tabs of messages, kept for tests and shown on the
// console by the stand-in program.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "IdeObject.h"
#include "host/ZVIOutputManager.h"

namespace zvide {

class IdeOutputList final : public IdeObject<ZVIOutputList> {
public:
  ZVSTATUS ZV_STDCALL Reserved3() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved4() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL AddMessage(ZVIString* text, ZVIString* link, ZVSession* session) override;
  ZVSTATUS ZV_STDCALL Reserved6() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved7() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved8() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved9() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved10() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL SetTitle(ZVIString* title, ZVIString* subtitle) override;
  ZVSTATUS ZV_STDCALL Reserved12() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved13() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Show() override;
  ZVSTATUS ZV_STDCALL Begin(ZVIString* text, std::int32_t flags) override;
  ZVSTATUS ZV_STDCALL Reserved16() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved17() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL End() override;

  std::u16string Title;
  std::vector<std::pair<std::u16string, std::u16string>> Messages;  // text, link
  std::u16string Calls;  // the order of Begin (B), End (E) and Show (S)
};

class IdeOutputWindow final : public IdeObject<ZVIOutputManager> {
public:
  ZVSTATUS ZV_STDCALL GetList(ZVIString* tab, std::int32_t flags, ZVIOutputList** list) override;
  ZVSTATUS ZV_STDCALL Reserved4() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved5() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved6() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL Reserved7() override { return ZV_FAIL; }
  std::int32_t ZV_STDCALL HasTab(ZVIString* tab) override;
  ZVSTATUS ZV_STDCALL AddTab(ZVIString* tab) override;

  // The tab of that name, none when there is none.
  IdeOutputList* Tab(const std::u16string& name) const;
  std::vector<std::u16string> TabNames() const;

private:
  ~IdeOutputWindow() override;
  std::vector<std::pair<std::u16string, IdeOutputList*>> tabs_;
};

}  // namespace zvide
