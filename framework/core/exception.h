#pragma once

#include "framework/core/object.h"

// Base of every exception the framework and the engine throw; thrown by
// value, caught by reference.
class CException : public CObject {
  ORVANTIS_DECLARE_RUNTIME_CLASS(CException)
};
