// What Windows reads of each program file before it runs it: the version resource that Explorer's
// properties show, and the manifest that decides how the program is run.
#include <gtest/gtest.h>

#include <windows.h>

#include <objbase.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/running_program.h"
#include "tests/unit/row_name.h"

namespace {

struct Program {
  const char* name;
  const char* path;
  const wchar_t* fileName;
  const wchar_t* description;
  bool hasWindow;
  bool scalesItself;  // per-monitor DPI aware: lays its window out for each monitor's DPI
};

void PrintTo(const Program& row, std::ostream* out) { *out << row.name; }

const Program kPrograms[] = {
    {"TheWindowProgram", QUILL_PROGRAM, L"quillmere.exe", L"Quillmere subtitle extractor", true,
     false},
    {"TheCommandLine", QUILL_CLI_PROGRAM, L"quillmere-cli.exe", L"Quillmere command line", false,
     false},
    {"TheDraftsWindow", QUILL_DRAFTS_PROGRAM, L"quillmere-drafts.exe", L"Quillmere drafts window",
     true, true},
};

std::wstring Wide(const char* ascii) { return std::wstring(ascii, ascii + strlen(ascii)); }

// The version resource of the file; empty if it has none.
std::vector<BYTE> VersionInfo(const std::wstring& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  std::vector<BYTE> info(size);
  if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, info.data())) info.clear();
  return info;
}

std::wstring StringValue(const std::vector<BYTE>& info, const wchar_t* name) {
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  void* value = nullptr;
  UINT length = 0;
  if (info.empty() || !VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0) {
    return L"(missing)";
  }
  return static_cast<const wchar_t*>(value);
}

// The four parts of a version as Windows stores them in the fixed part of the resource.
std::wstring FixedVersion(DWORD high, DWORD low) {
  return std::to_wstring(HIWORD(high)) + L"." + std::to_wstring(LOWORD(high)) + L"." +
         std::to_wstring(HIWORD(low)) + L"." + std::to_wstring(LOWORD(low));
}

class ProgramFile : public testing::TestWithParam<Program> {
 protected:
  void SetUp() override {
    if (std::string(GetParam().path).empty()) GTEST_SKIP() << "this build has no such program";
  }
  std::wstring Path() const { return Wide(WindowsPath(GetParam().path).c_str()); }
};

TEST_P(ProgramFile, CarriesTheProjectVersionInItsVersionResource) {
  const std::vector<BYTE> info = VersionInfo(Path());
  ASSERT_FALSE(info.empty()) << "no version resource";
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &value, &length));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  const std::wstring version = Wide(QUILL_EXPECTED_VERSION);
  EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
  EXPECT_EQ(FixedVersion(fixed->dwFileVersionMS, fixed->dwFileVersionLS), version + L".0");
  EXPECT_EQ(FixedVersion(fixed->dwProductVersionMS, fixed->dwProductVersionLS), version + L".0");
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(StringValue(info, L"FileVersion"), version);
  EXPECT_EQ(StringValue(info, L"ProductVersion"), version);
}

TEST_P(ProgramFile, NamesTheProductItsMakerAndItselfInItsVersionResource) {
  const std::vector<BYTE> info = VersionInfo(Path());
  ASSERT_FALSE(info.empty()) << "no version resource";
  EXPECT_EQ(StringValue(info, L"ProductName"), L"Quillmere");
  EXPECT_EQ(StringValue(info, L"CompanyName"), Wide(QUILL_EXPECTED_COMPANY));
  EXPECT_EQ(StringValue(info, L"LegalCopyright"), Wide(QUILL_EXPECTED_COPYRIGHT));
  EXPECT_EQ(StringValue(info, L"FileDescription"), GetParam().description);
  EXPECT_EQ(StringValue(info, L"OriginalFilename"), GetParam().fileName);
}

struct ActivationContextReleaser {
  void operator()(HANDLE context) const noexcept { ReleaseActCtx(context); }
};
using UniqueActivationContext =
    std::unique_ptr<std::remove_pointer_t<HANDLE>, ActivationContextReleaser>;

// The activation context that Windows makes from the program's manifest when it starts it.
UniqueActivationContext ContextOfProgram(const std::wstring& path) {
  ACTCTXW request{};
  request.cbSize = sizeof request;
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = path.c_str();
  request.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
  const HANDLE context = CreateActCtxW(&request);
  return UniqueActivationContext(context == INVALID_HANDLE_VALUE ? nullptr : context);
}

// What the context answers to one query; empty if it does not answer.
std::vector<BYTE> Query(HANDLE context, ULONG what, DWORD index = 0) {
  SIZE_T size = 0;
  QueryActCtxW(0, context, index ? &index : nullptr, what, nullptr, 0, &size);
  std::vector<BYTE> answer(size);
  if (size == 0 ||
      !QueryActCtxW(0, context, index ? &index : nullptr, what, answer.data(), size, &size)) {
    answer.clear();
  }
  return answer;
}

std::wstring GuidText(const GUID& guid) {
  wchar_t text[40] = L"";
  StringFromGUID2(guid, text, 40);
  return text;
}

TEST_P(ProgramFile, RunsAsItsInvokerWithoutElevation) {
  const UniqueActivationContext context = ContextOfProgram(Path());
  ASSERT_NE(context, nullptr) << "no manifest Windows can read, error " << GetLastError();
  const std::vector<BYTE> answer = Query(context.get(), RunlevelInformationInActivationContext);
  ASSERT_GE(answer.size(), sizeof(ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION));
  const auto* level =
      reinterpret_cast<const ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION*>(answer.data());
  EXPECT_EQ(level->RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
  EXPECT_EQ(level->UiAccess, 0u);
}

// The operating systems the context declares as supported. Windows 10 and Wine answer with
// elements that also hold the highest version tested (8-byte aligned, after a padded count);
// Windows 7 and MinGW's header know only the identifier and the type. The size tells which.
std::vector<std::wstring> SupportedSystems(HANDLE context) {
  const std::vector<BYTE> answer = Query(context, CompatibilityInformationInActivationContext);
  if (answer.size() < sizeof(DWORD)) return {};
  DWORD count = 0;
  std::memcpy(&count, answer.data(), sizeof count);
  struct Layout {
    std::size_t header, element;
  };
  const Layout layout =
      answer.size() == 8 + 32 * std::size_t{count} ? Layout{8, 32} : Layout{4, 20};
  if (answer.size() < layout.header + layout.element * count) return {};
  std::vector<std::wstring> systems;
  for (DWORD i = 0; i < count; ++i) {
    COMPATIBILITY_CONTEXT_ELEMENT element{};
    std::memcpy(&element, answer.data() + layout.header + layout.element * i, sizeof element);
    if (element.Type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS)
      systems.push_back(GuidText(element.Id));
  }
  return systems;
}

TEST_P(ProgramFile, DeclaresEveryWindowsFromSevenToElevenAsSupported) {
  const UniqueActivationContext context = ContextOfProgram(Path());
  ASSERT_NE(context, nullptr) << "no manifest Windows can read, error " << GetLastError();
  const std::vector<std::wstring> expected = {
      L"{35138B9A-5D96-4FBD-8E2D-A2440225F93A}",  // Windows 7
      L"{4A2F28E3-53B9-4441-BA9C-D69D4A4A6E38}",  // Windows 8
      L"{1F676C76-80E1-4239-95BB-83D0F6D0DA78}",  // Windows 8.1
      L"{8E0F7A12-BFB3-4FE8-B9A5-48FD50A15A9A}",  // Windows 10 and 11
  };
  EXPECT_EQ(SupportedSystems(context.get()), expected);
}

// The names of the assemblies the context holds: the program's own, then its dependencies.
std::vector<std::wstring> Assemblies(HANDLE context) {
  const std::vector<BYTE> answer = Query(context, ActivationContextDetailedInformation);
  if (answer.size() < sizeof(ACTIVATION_CONTEXT_DETAILED_INFORMATION)) return {};
  const auto* details =
      reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(answer.data());
  std::vector<std::wstring> names;
  for (DWORD index = 1; index <= details->ulAssemblyCount; ++index) {
    const std::vector<BYTE> assembly =
        Query(context, AssemblyDetailedInformationInActivationContext, index);
    if (assembly.size() < sizeof(ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION)) continue;
    const auto* identity =
        reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(assembly.data());
    if (identity->lpAssemblyEncodedAssemblyIdentity) {
      names.push_back(identity->lpAssemblyEncodedAssemblyIdentity);
    }
  }
  return names;
}

TEST_P(ProgramFile, AsksForTheCommonControlsSixIfItHasAWindow) {
  const UniqueActivationContext context = ContextOfProgram(Path());
  ASSERT_NE(context, nullptr) << "no manifest Windows can read, error " << GetLastError();
  const std::vector<std::wstring> assemblies = Assemblies(context.get());
  const bool commonControlsSix = std::any_of(assemblies.begin(), assemblies.end(), [](auto& name) {
    return name.starts_with(L"Microsoft.Windows.Common-Controls,") &&
           name.find(L"version=\"6.") != std::wstring::npos;
  });
  EXPECT_EQ(commonControlsSix, GetParam().hasWindow) << testing::PrintToString(assemblies);
}

// The manifest's text, as the resource holds it.
std::string ManifestText(const std::wstring& path) {
  const HMODULE module = LoadLibraryExW(path.c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return "";
  std::string text;
  if (const HRSRC resource =
          FindResourceW(module, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST)) {
    if (const HGLOBAL loaded = LoadResource(module, resource)) {
      text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, resource));
    }
  }
  FreeLibrary(module);
  return text;
}

// The seed's window has its sizes fixed in pixels: the system scales it whole. The drafts window
// declares per-monitor awareness (v2, with v1 for the Windows 10 versions before it) and lays
// itself out for each monitor's DPI.
TEST_P(ProgramFile, DeclaresPerMonitorDpiAwarenessOnlyIfItScalesItself) {
  const std::string manifest = ManifestText(Path());
  ASSERT_NE(manifest.find("<assembly"), std::string::npos) << "no manifest resource";
  if (!GetParam().scalesItself) {
    EXPECT_EQ(manifest.find("dpiAware"), std::string::npos) << manifest;
    return;
  }
  EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos)
      << manifest;
  EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos) << manifest;
}

INSTANTIATE_TEST_SUITE_P(Release, ProgramFile, testing::ValuesIn(kPrograms), RowName<Program>);

}  // namespace
