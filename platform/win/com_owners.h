#pragma once

// Internal to platform/ (and its tests): not part of its interface.

#include <oleauto.h>

#include <string_view>
#include <utility>

// Owns one BSTR.
class Bstr {
 public:
  explicit Bstr(std::wstring_view text)
      : value_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { SysFreeString(value_); }
  BSTR get() const noexcept { return value_; }

 private:
  BSTR value_;
};

// Owns one VARIANT and whatever it holds.
class Variant {
 public:
  Variant() noexcept { VariantInit(&value_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  ~Variant() { VariantClear(&value_); }
  VARIANT* get() noexcept { return &value_; }
  const VARIANT* get() const noexcept { return &value_; }
  // Hands the value to the caller, who then owns it, and leaves this one empty.
  VARIANT Detach() noexcept {
    VARIANT value = value_;
    VariantInit(&value_);
    return value;
  }

 private:
  VARIANT value_;
};

// Owns the texts of one EXCEPINFO.
class ExceptionInfo {
 public:
  ExceptionInfo() noexcept = default;
  ExceptionInfo(const ExceptionInfo&) = delete;
  ExceptionInfo& operator=(const ExceptionInfo&) = delete;
  ~ExceptionInfo() { Clear(); }
  EXCEPINFO* get() noexcept { return &value_; }
  void Clear() noexcept {
    SysFreeString(value_.bstrSource);
    SysFreeString(value_.bstrDescription);
    SysFreeString(value_.bstrHelpFile);
    value_ = EXCEPINFO{};
  }
  // Hands the texts to the caller, who then owns them, and leaves this one empty.
  EXCEPINFO Detach() noexcept { return std::exchange(value_, EXCEPINFO{}); }

 private:
  EXCEPINFO value_{};
};
