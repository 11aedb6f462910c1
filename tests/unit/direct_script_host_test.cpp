// Our own host around the JScript engine, created directly whether or not the script control is
// installed.
#ifdef _WIN32
#include "platform/win/direct_script_host.h"

#include <gtest/gtest.h>

#include "platform/automation_call.h"
#include "platform/com_apartment.h"
#include "platform/engine_calls.h"

namespace {

class DirectScriptHost : public testing::Test {
 protected:
  // COM is initialised before the host is created. The host is cleared before ComUninitialize so
  // that it is released while COM is still initialised.
  DirectScriptHost() {
    ComInitialize();
    host = CreateDirectScriptHost();
  }
  ~DirectScriptHost() override {
    host.Clear();
    ComUninitialize();
  }
  AutomationObject host;
};

TEST_F(DirectScriptHost, RunsNoCodeBeforeItsLanguageIsSetLikeTheScriptControl) {
  ASSERT_FALSE(host.IsEmpty());
  // Code added before a language is set is dropped: after SetLanguage, "early" is still undefined.
  AddCode(host, "var early = 1");
  EXPECT_EQ(EvalText(host, "1 + 1"), "");
  SetLanguage(host, "JavaScript");
  EXPECT_EQ(EvalText(host, "typeof early"), "undefined");
  EXPECT_EQ(EvalText(host, "1 + 1"), "2");
}

TEST_F(DirectScriptHost, RefusesALanguageOtherThanJavaScript) {
  SetLanguage(host, "VBScript");
  EXPECT_EQ(EvalText(host, "1 + 1"), "");
  // "jscript" in lower case is accepted as a JavaScript name, so the language comparison ignores
  // case.
  SetLanguage(host, "jscript");
  EXPECT_EQ(EvalText(host, "1 + 1"), "2");
}

TEST_F(DirectScriptHost, AnswersTheMembersByNameWithoutRegardToCase) {
  CallResult result;
  EXPECT_TRUE(CallByName(host, "language", CallKind::kPropertyPut, L"JavaScript", ResultKind::kNone,
                         result));
  EXPECT_TRUE(CallByName(host, "EVAL", CallKind::kMethod, L"6 * 7", ResultKind::kNumber, result));
  EXPECT_EQ(result.number, 42.0);
  // An unknown member name makes CallByName answer false.
  EXPECT_FALSE(CallByName(host, "Timeout", CallKind::kMethod, L"", ResultKind::kNone, result));
}

// A reference too many keeps the engine and everything its script made alive forever.
TEST_F(DirectScriptHost, HoldsNoReferenceBeyondItsHandle) {
  // Release returns the count left after it, which equals the count held before this probe, so 1
  // means only `host` holds the engine.
  const auto references = [this] {
    host.Get()->AddRef();
    return host.Get()->Release();
  };
  ASSERT_FALSE(host.IsEmpty());
  EXPECT_EQ(references(), 1u) << "after creation";
  SetLanguage(host, "JavaScript");
  AddCode(host, "var kept = {}");
  EvalText(host, "kept");
  // A script that throws must not leave an extra reference either.
  EvalText(host, "throw new Error('boom')");
  EXPECT_EQ(references(), 1u) << "after calls";
}

}  // namespace
#endif
