// The status list the IDE fills with WalkStatus (slot order is the IDE's).
#pragma once

#include <cstdint>

#include "BridgeObject.h"

class ISvnStatusList : public BridgeObject {
public:
  virtual int32_t GetCount() = 0;
  virtual const char16_t* GetPath(int32_t index) = 0;
  virtual int32_t GetStatus(int32_t index) = 0;
  virtual int32_t GetNodeKind(int32_t index) = 0;
  virtual bool IsLocked(int32_t index) = 0;
  virtual const char16_t* GetLockOwner(int32_t index) = 0;
  virtual const char16_t* GetLockComment(int32_t index) = 0;
};
