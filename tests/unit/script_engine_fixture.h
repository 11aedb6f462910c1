#pragma once

#include <gtest/gtest.h>

#include "platform/automation_object.h"
#include "platform/com_apartment.h"
#include "platform/engine_calls.h"
#include "platform/script_engine.h"

// COM for the test's lifetime; declared before any handle so that it ends after them.
struct ComScope {
  ComScope() { ComInitialize(); }
  ~ComScope() { ComUninitialize(); }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
};

inline AutomationObject NewScriptEngine() {
  AutomationObject engine = CreateScriptEngine();
  SetLanguage(engine, "JavaScript");
  return engine;
}

// A fresh engine instance set to JavaScript, with nothing loaded.
class ScriptEngineTest : public testing::Test {
 protected:
  ComScope com_;
  AutomationObject engine_ = NewScriptEngine();
};

template <typename Row>
class ScriptEngineTable : public testing::TestWithParam<Row> {
 protected:
  ComScope com_;
  AutomationObject engine_ = NewScriptEngine();
};
