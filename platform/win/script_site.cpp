/*
 * Implements the site the JScript host gives its engine: reference counting, empty answers to the
 * engine's questions, and the capture of script errors. OnScriptError stores the engine's
 * exception info and raises hasError_. ResetError forgets any earlier error, and TakeError hands
 * the stored info out and lowers the flag, so each reported error is taken at most once.
 */
#include "platform/win/script_site.h"

void ScriptSite::ResetError() noexcept {
  hasError_ = false;
  error_.Clear();
}

bool ScriptSite::TakeError(ExceptionInfo& error) noexcept {
  if (!hasError_) return false;
  hasError_ = false;
  error.Clear();
  *error.get() = error_.Detach();
  return true;
}

HRESULT ScriptSite::QueryInterface(REFIID id, void** object) {
  if (!object) return E_POINTER;
  if (id == IID_IUnknown || id == __uuidof(IActiveScriptSite)) {
    *object = static_cast<IActiveScriptSite*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG ScriptSite::AddRef() { return InterlockedIncrement(&references_); }

ULONG ScriptSite::Release() {
  const ULONG left = InterlockedDecrement(&references_);
  // The object deletes itself when its last reference goes; the private destructor keeps instances
  // from living on the stack.
  if (left == 0) delete this;
  return left;
}

// The engine then uses the user's default locale.
HRESULT ScriptSite::GetLCID(LCID*) { return E_NOTIMPL; }

// The host adds no named items to the script's global scope.
HRESULT ScriptSite::GetItemInfo(LPCOLESTR, DWORD, IUnknown** item, ITypeInfo** type) {
  if (item) *item = nullptr;
  if (type) *type = nullptr;
  return TYPE_E_ELEMENTNOTFOUND;
}

HRESULT ScriptSite::GetDocVersionString(BSTR* version) {
  if (version) *version = nullptr;
  return E_NOTIMPL;
}

HRESULT ScriptSite::OnScriptTerminate(const VARIANT*, const EXCEPINFO*) { return S_OK; }
HRESULT ScriptSite::OnStateChange(SCRIPTSTATE) { return S_OK; }

HRESULT ScriptSite::OnScriptError(IActiveScriptError* error) {
  error_.Clear();
  if (error) error->GetExceptionInfo(error_.get());
  EXCEPINFO& info = *error_.get();
  // An exception with neither code set would read as success, so E_FAIL is filled in to make the
  // call that ran the script fail.
  if (info.scode == S_OK && info.wCode == 0) info.scode = E_FAIL;
  hasError_ = true;
  return S_OK;
}

HRESULT ScriptSite::OnEnterScript() { return S_OK; }
HRESULT ScriptSite::OnLeaveScript() { return S_OK; }
