// The stand-in IDE's generator site: records what the generator reports and hands out the target.
#pragma once

#include <string>
#include <vector>

#include "IdeObject.h"
#include "IdeTarget.h"
#include "host/ZVIGeneratorSite.h"

namespace zvide {

class IdeSite final : public IdeObject<ZVIGeneratorSite> {
public:
  // The site keeps a reference to the target; none: the site answers no target.
  explicit IdeSite(IdeTarget* target = nullptr);

  ZVSTATUS ZV_STDCALL EndDeploy(ZVIGenerator*) override;
  ZVSTATUS ZV_STDCALL BeginDeploy(ZVIGenerator*) override;
  ZVSTATUS ZV_STDCALL Reserved5() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL WriteOutput(ZVIString* line) override;
  ZVSTATUS ZV_STDCALL Reserved7() override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL GetTarget(ZVITarget** out) override;
  ZVSTATUS ZV_STDCALL StatusChanged(ZVIGenerator*) override;
  ZVSTATUS ZV_STDCALL AddMessage(ZVIString* text) override;
  ZVSTATUS ZV_STDCALL AddLinkedMessage(ZVIString* text, ZVIString* link) override;

  // Output lines and messages in the order they came; a linked message is "text -> link".
  const std::vector<std::u16string>& Lines() const noexcept { return lines_; }
  int DeployBrackets() const noexcept { return begins_ - ends_; }
  int TargetCalls() const noexcept { return targetCalls_; }
  int StatusChanges() const noexcept { return statusChanges_; }

private:
  ~IdeSite() override;

  IdeTarget* target_;
  std::vector<std::u16string> lines_;
  int begins_ = 0;
  int ends_ = 0;
  int targetCalls_ = 0;
  int statusChanges_ = 0;
};

// The text of a host string of either kind (both answer it at slot 5); empty for none.
std::u16string TextOf(ZVIString* string);

}  // namespace zvide
