/*
 * Calls a named member of an automation object through IDispatch with one text argument, either as
 * a method or as a property put. It then converts a method's return value into a truth, text or
 * number in CallResult. The dispatch interface and member id are looked up afresh for each call.
 * Any failed step returns false before result is written.
 */
#include <windows.h>
#include <wrl/client.h>

#include "platform/automation_call.h"
#include "platform/win/com_owners.h"

using Microsoft::WRL::ComPtr;

namespace {

// Converts an automation value by the standard rules under the user's default locale.
bool Convert(VARIANT& value, ResultKind kind, CallResult& result) {
  // Every kind other than truth and text is converted to a double.
  const VARTYPE type = kind == ResultKind::kTruth  ? VT_BOOL
                       : kind == ResultKind::kText ? VT_BSTR
                                                   : VT_R8;
  Variant converted;
  // A failed conversion, such as text that is no number under the locale, fails the whole call
  // even though Invoke succeeded.
  if (FAILED(VariantChangeTypeEx(converted.get(), &value, LOCALE_USER_DEFAULT, 0, type)))
    return false;
  const VARIANT& v = *converted.get();
  switch (kind) {
    case ResultKind::kTruth:
      result.truth = v.boolVal != VARIANT_FALSE;
      break;
    case ResultKind::kText:
      // A null BSTR leaves result.text as it was.
      if (v.bstrVal) result.text.assign(v.bstrVal, SysStringLen(v.bstrVal));
      break;
    default:
      result.number = v.dblVal;
  }
  return true;
}

}  // namespace

bool CallByName(const AutomationObject& object, const char* name, CallKind kind,
                const WideText& argument, ResultKind kind_wanted, CallResult& result) {
  if (object.IsEmpty()) return false;
  // The automation interface is asked for anew for every call and released after it.
  ComPtr<IDispatch> dispatch;
  if (FAILED(object.Get()->QueryInterface(IID_PPV_ARGS(&dispatch)))) return false;

  WideText member = ToWide(name);
  LPOLESTR names[] = {member.data()};
  DISPID id;
  if (FAILED(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return false;

  Bstr text(argument);
  if (!text.get()) return false;  // out of memory
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_BSTR;
  // arg is never cleared; `text` frees the string when it goes out of scope after Invoke.
  arg.bstrVal = text.get();  // still owned by `text`
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{&arg, nullptr, 1, 0};
  WORD flags = DISPATCH_METHOD;
  if (kind == CallKind::kPropertyPut) {
    // A property put must name its single argument DISPID_PROPERTYPUT, or the object refuses it.
    params.rgdispidNamedArgs = &put;
    params.cNamedArgs = 1;
    flags = DISPATCH_PROPERTYPUT;
  }
  // For property puts no result is requested, so this stays empty.
  Variant value;
  if (FAILED(dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                              kind == CallKind::kMethod ? value.get() : nullptr, nullptr, nullptr)))
    return false;
  return kind_wanted == ResultKind::kNone || Convert(*value.get(), kind_wanted, result);
}
