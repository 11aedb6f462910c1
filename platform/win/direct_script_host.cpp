#include "platform/win/direct_script_host.h"

#include <activscp.h>
#include <windows.h>
#include <wrl/client.h>

#include <new>

#include "platform/win/com_owners.h"
#include "platform/win/script_site.h"

using Microsoft::WRL::ComPtr;

namespace {

enum Member : DISPID { kLanguage = 1, kAddCode, kEval };

struct MemberName {
  const wchar_t* name;
  DISPID id;
};
constexpr MemberName kMembers[] = {
    {L"Language", kLanguage}, {L"AddCode", kAddCode}, {L"Eval", kEval}};

// Automation names compare without regard to case.
bool SameName(const wchar_t* a, const wchar_t* b) {
  return CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

// A failed call whose reason the caller may read from `exception`.
HRESULT Fail(ExceptionInfo& error, EXCEPINFO* exception) {
  if (exception) *exception = error.Detach();
  return DISP_E_EXCEPTION;
}

// An automation object over one started and connected JScript engine with a global scope of its
// own. The engine holds the site; the host holds the engine and the site. Releasing the host
// closes the engine, which lets go of the site.
class DirectScriptHost final : public IDispatch {
 public:
  DirectScriptHost() noexcept = default;
  DirectScriptHost(const DirectScriptHost&) = delete;
  DirectScriptHost& operator=(const DirectScriptHost&) = delete;

  HRESULT Start() {
    if (!site_) return E_OUTOFMEMORY;
    CLSID engineId;
    HRESULT result = CLSIDFromProgID(L"JScript", &engineId);
    if (SUCCEEDED(result))
      result = CoCreateInstance(engineId, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&engine_));
    if (SUCCEEDED(result)) result = engine_.As(&parser_);
    if (SUCCEEDED(result)) result = engine_->SetScriptSite(site_.Get());
    if (SUCCEEDED(result)) result = parser_->InitNew();
    if (SUCCEEDED(result)) result = engine_->SetScriptState(SCRIPTSTATE_CONNECTED);
    return result;
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    if (id == IID_IUnknown || id == IID_IDispatch) {
      *object = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: the three members by name, without type information.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (id != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids || count == 0) return E_INVALIDARG;
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    for (const MemberName& member : kMembers)
      if (names[0] && SameName(names[0], member.name)) ids[0] = member.id;
    // The members take no named arguments, so every name after the first is unknown.
    return ids[0] == DISPID_UNKNOWN || count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError) override {
    if (id != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (result) VariantInit(result);
    if (member != kLanguage && member != kAddCode && member != kEval) return DISP_E_MEMBERNOTFOUND;
    const bool put = member == kLanguage;
    if (!(flags & (put ? DISPATCH_PROPERTYPUT : DISPATCH_METHOD))) return DISP_E_MEMBERNOTFOUND;
    if (!params || params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    const bool valueNamed = params->cNamedArgs == 1 && params->rgdispidNamedArgs &&
                            params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
    if (put ? !valueNamed : params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    Variant text;
    if (FAILED(VariantChangeType(text.get(), &params->rgvarg[0], 0, VT_BSTR))) {
      if (argumentError) *argumentError = 0;
      return DISP_E_TYPEMISMATCH;
    }
    const wchar_t* code = text.get()->bstrVal ? text.get()->bstrVal : L"";
    if (put) return SetLanguage(code);
    return Run(code, member == kEval, result, exception);
  }

 private:
  ~DirectScriptHost() {
    if (engine_) engine_->Close();
  }

  // The engine runs JScript only; its language names are accepted, every other is refused.
  HRESULT SetLanguage(const wchar_t* language) {
    if (!SameName(language, L"JavaScript") && !SameName(language, L"JScript")) return E_INVALIDARG;
    languageSet_ = true;
    return S_OK;
  }

  // Runs `code` in the global scope, its lines counted from 1. "AddCode" runs it as a program;
  // "Eval" passes the expression flag, under which the engine still accepts statements (var
  // declarations, if blocks, delete) and returns the value of the last expression. A reported
  // script error makes the call fail.
  HRESULT Run(const wchar_t* code, bool evaluate, VARIANT* result, EXCEPINFO* exception) {
    ExceptionInfo error;
    // Like the script control, the host runs no code before its language has been set.
    if (!languageSet_) {
      error.get()->scode = E_FAIL;
      return Fail(error, exception);
    }
    site_->ResetError();
    Variant value;
    const HRESULT parsed =
        parser_->ParseScriptText(code, nullptr, nullptr, nullptr, 0, 1,
                                 evaluate ? SCRIPTTEXT_ISEXPRESSION : SCRIPTTEXT_ISVISIBLE,
                                 evaluate ? value.get() : nullptr, nullptr);
    if (site_->TakeError(error)) return Fail(error, exception);
    if (FAILED(parsed)) {
      error.get()->scode = parsed;
      return Fail(error, exception);
    }
    if (result) *result = value.Detach();
    return S_OK;
  }

  ULONG references_ = 0;
  bool languageSet_ = false;
  ComPtr<ScriptSite> site_{new (std::nothrow) ScriptSite};
  ComPtr<IActiveScript> engine_;
  ComPtr<IActiveScriptParse> parser_;
};

}  // namespace

AutomationObject CreateDirectScriptHost() {
  // Objects start with no reference; this owner holds the first. (MinGW's ComPtr::Attach adds a
  // reference of its own, so it cannot adopt one.)
  ComPtr<DirectScriptHost> host{new (std::nothrow) DirectScriptHost};
  if (!host || FAILED(host->Start())) return {};
  return AutomationObject::Adopt(static_cast<IDispatch*>(host.Detach()));
}
