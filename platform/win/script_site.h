#pragma once

// Internal to platform/ (and its tests): not part of its interface.

#include <activscp.h>

#include "platform/win/com_owners.h"

// The site our own host gives its script engine. It keeps the last script error the engine
// reports, so that the host can turn the text that raised it into a failed call. It holds no
// reference to the engine or the host, so no cycle of references arises.
class ScriptSite final : public IActiveScriptSite {
 public:
  ScriptSite() noexcept = default;
  ScriptSite(const ScriptSite&) = delete;
  ScriptSite& operator=(const ScriptSite&) = delete;

  // Forgets any error reported before.
  void ResetError() noexcept;
  // Whether an error was reported since the last reset; if so, hands it to `error`.
  bool TakeError(ExceptionInfo& error) noexcept;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IActiveScriptSite
  HRESULT STDMETHODCALLTYPE GetLCID(LCID* lcid) override;
  HRESULT STDMETHODCALLTYPE GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** item,
                                        ITypeInfo** type) override;
  HRESULT STDMETHODCALLTYPE GetDocVersionString(BSTR* version) override;
  HRESULT STDMETHODCALLTYPE OnScriptTerminate(const VARIANT* result,
                                              const EXCEPINFO* exception) override;
  HRESULT STDMETHODCALLTYPE OnStateChange(SCRIPTSTATE state) override;
  HRESULT STDMETHODCALLTYPE OnScriptError(IActiveScriptError* error) override;
  HRESULT STDMETHODCALLTYPE OnEnterScript() override;
  HRESULT STDMETHODCALLTYPE OnLeaveScript() override;

 private:
  ~ScriptSite() = default;

  ULONG references_ = 0;  // the first owner adds the first reference
  bool hasError_ = false;
  ExceptionInfo error_;
};
