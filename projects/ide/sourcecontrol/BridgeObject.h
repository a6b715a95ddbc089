// Common root of the objects the connector hands to the IDE. The IDE frees either kind through the
// same export, which deletes through this root's virtual destructor.
#pragma once

class BridgeObject {
public:
  virtual ~BridgeObject() = default;
};
