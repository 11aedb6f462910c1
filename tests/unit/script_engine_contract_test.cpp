// What every engine instance must do, whichever host provides it: one global scope per
// instance, statements accepted by "Eval", and a script error as a failed call.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/unit/row_name.h"
#include "tests/unit/script_engine_fixture.h"

namespace {

using EngineTest = ScriptEngineTest;

// Code run first by "AddCode", then by "Eval"; then the text that `query` evaluates to.
struct ScopeRow {
  // Sentence used as the test's name.
  const char* name;
  const char* addCode;
  const char* eval;
  const char* query;
  // Empty where the query yields no value, as for a var declaration alone.
  const char* expected;
};

void PrintTo(const ScopeRow& row, std::ostream* out) { *out << row.name; }

class ScriptEngineContract : public ScriptEngineTable<ScopeRow> {};

// AddCode, then Eval, then the query, so each row shows what state one step leaves for the later
// ones; rows with nothing for a step pass an empty text.
TEST_P(ScriptEngineContract, Row) {
  const ScopeRow& row = GetParam();
  ASSERT_FALSE(engine_.IsEmpty());
  AddCode(engine_, row.addCode);
  EvalVoid(engine_, row.eval);
  EXPECT_EQ(EvalText(engine_, row.query), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptEngineContract,
    testing::Values(
        ScopeRow{"FunctionAddedByAddCodeIsCallableByEval", "function f() { return 7 }", "", "f()",
                 "7"},
        ScopeRow{"VarAddedByAddCodeIsAGlobal", "var ad = 3", "", "ad", "3"},
        ScopeRow{"VarDeclaredByEvalPersistsForLaterCalls", "", "var x = 1", "x", "1"},
        ScopeRow{"IfBlockInEvalChangesTheGlobal", "var x = 1", "if (x == 1) { x = 5 }", "x", "5"},
        ScopeRow{"DeleteInEvalRemovesTheMember", "var a = {b: 1}", "delete a.b", "typeof a.b",
                 "undefined"},
        ScopeRow{"EvalOfStatementsGivesTheLastExpression", "", "", "var q = 1\nq + 1", "2"},
        ScopeRow{"EvalOfAVarDeclarationAloneGivesNothing", "", "", "var z = 2", ""},
        ScopeRow{"AddCodeRunsAtOnce", "var ran = 1; ran = ran + 1", "", "ran", "2"}),
    RowName<ScopeRow>);

// A thrown error, a syntax error and an unknown name each give the empty, false or zero result,
// and a throw in AddCode does not stop later AddCode or Eval calls.
TEST_F(EngineTest, ScriptErrorIsAFailedCallAndTheInstanceStaysUsable) {
  ASSERT_FALSE(engine_.IsEmpty());
  EXPECT_EQ(EvalText(engine_, "throw new Error('boom')"), "");
  EXPECT_FALSE(EvalTruth(engine_, "var = ;"));
  EXPECT_EQ(EvalNumber(engine_, "undefinedName + 1"), 0.0);
  AddCode(engine_, "throw 'in AddCode'");
  EXPECT_EQ(EvalText(engine_, "1 + 1"), "2");
  AddCode(engine_, "var after = 1");
  EXPECT_EQ(EvalText(engine_, "after"), "1");
}

// A global made in one instance is not visible in another created alongside it.
TEST_F(EngineTest, EveryInstanceHasItsOwnGlobalScope) {
  AutomationObject other = NewScriptEngine();
  ASSERT_FALSE(other.IsEmpty());
  EvalVoid(engine_, "var only = 1");
  EXPECT_EQ(EvalText(other, "typeof only"), "undefined");
  EXPECT_EQ(EvalText(engine_, "typeof only"), "number");
}

// Copying the handle keeps the instance alive: clearing one copy leaves its globals reachable
// through the other.
TEST_F(EngineTest, InstanceLivesUntilItsLastHandleIsCleared) {
  EvalVoid(engine_, "var kept = 'yes'");
  AutomationObject second = engine_;
  engine_.Clear();
  EXPECT_EQ(EvalText(second, "kept"), "yes");
}

}  // namespace
