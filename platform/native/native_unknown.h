#pragma once

// Internal to platform/ (and its tests): not part of its interface.

#include <string_view>

#include "platform/code_page.h"

enum class CallKind;
struct AutomationValue;

// The native stand-in for a COM object: reference counted like IUnknown, and callable by member
// name like IDispatch. The last Release destroys the object.
class NativeUnknown {
 public:
  virtual unsigned long AddRef() noexcept = 0;
  virtual unsigned long Release() noexcept = 0;
  // Calls the member `name` (matched without regard to case) with one text argument; a method
  // call leaves its answer in `result`. False when the member is missing or the call fails.
  virtual bool Invoke(std::string_view name, CallKind kind, std::u16string_view argument,
                      AutomationValue& result) noexcept = 0;

 protected:
  ~NativeUnknown() = default;
};
