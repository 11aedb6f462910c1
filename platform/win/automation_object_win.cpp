/*
 * Creates an automation object from a program id, either in process or as a local server, and maps
 * the owner's reference counting onto COM's AddRef and Release.
 */
#include <windows.h>

#include "platform/automation_object.h"
#include "platform/code_page.h"

AutomationObject AutomationObject::Create(const Text& programId) {
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(ToWide(programId).c_str(), &clsid))) return {};
  IUnknown* object = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                              IID_IUnknown, reinterpret_cast<void**>(&object))))
    return {};
  // Adopt takes over the reference that CoCreateInstance returned, without adding another.
  return Adopt(object);
}

void AddReference(AutomationUnknown* object) noexcept { object->AddRef(); }
void ReleaseReference(AutomationUnknown* object) noexcept { object->Release(); }
