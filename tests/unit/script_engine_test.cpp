// The script engine as the documents use it: the script world the prelude expects, every
// character carried across, script errors as failed calls, and no crash on any text.
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "json/json_document.h"
#include "platform/automation_call.h"
#include "platform/code_page.h"
#include "script_engine_fixture.h"
#include "tests/unit/row_name.h"

#ifndef _WIN32
#include "platform/native/script_control.h"
#endif

namespace {

TEST(ScriptEngineCreation, FailsForAnUnknownIdentifier) {
  ComScope com;
  EXPECT_TRUE(AutomationObject::Create("Quillmere.NoSuchControl").IsEmpty());
  EXPECT_TRUE(AutomationObject::Create("").IsEmpty());
}

TEST_F(ScriptEngineTest, LeavesTheJsonSectionToThePrelude) {
  EXPECT_EQ(EvalText(engine_, "typeof JSON"), "undefined");
  EXPECT_EQ(EvalText(engine_, "typeof Date.prototype.toJSON"), "undefined");
}

TEST_F(ScriptEngineTest, ReportsScriptErrorsAsFailedCalls) {
  AddCode(engine_, "var x = 1");
  CallResult result;
  for (const char* script :
       {"x = 5; syntax error (", "throw new Error('x')", "throw 5", "noSuchName", "x = 5; }"}) {
    for (const char* method : {"Eval", "AddCode"}) {
      EXPECT_FALSE(
          CallByName(engine_, method, CallKind::kMethod, ToWide(script), ResultKind::kNone, result))
          << method << " of " << script;
    }
  }
  EXPECT_EQ(EvalNumber(engine_, "x"), 1.0) << "a text that is no script must change nothing";
  EXPECT_FALSE(
      CallByName(engine_, "Run", CallKind::kMethod, ToWide("x"), ResultKind::kNone, result));
}

TEST_F(ScriptEngineTest, CarriesEveryCharacterAcrossInBothDirections) {
  CallResult result;
  ASSERT_TRUE(CallByName(engine_, "Eval", CallKind::kMethod, ToWide("'a\\u0000b\\ud83d\\ude00'"),
                         ResultKind::kText, result));
  EXPECT_EQ(result.text, (WideText{u'a', 0, u'b', 0xD83D, 0xDE00}));
  EXPECT_EQ(EvalText(engine_, "'a\\u0000b'"), "a") << "a returned text ends at its NUL";
  EXPECT_EQ(EvalNumber(engine_, "'\xD6\xD0'.charCodeAt(0)"), 0x4E2D);
  EXPECT_EQ(EvalText(engine_, "'\xD6\xD0' + String.fromCharCode(0x6587)"), "\xD6\xD0\xCE\xC4");
  EXPECT_EQ(EvalNumber(engine_, "String.fromCharCode(0xD83D, 0xDE00).length"), 2.0);
}

// Numbers written as text inside the script, as String() and the prelude's JSON section write
// them. The engines differ: Wine's engine writes 15 significant digits and exponents as "1E+21";
// MuJS writes the shortest form in the standard's notation, and some doubles imprecisely.
struct NumberTextRow {
  const char* name;
  const char* number;
  const char* wineText;
  const char* mujsText;
};

void PrintTo(const NumberTextRow& row, std::ostream* out) { *out << row.number; }

using ScriptWritesNumber = ScriptEngineTable<NumberTextRow>;

TEST_P(ScriptWritesNumber, AsText) {
  const NumberTextRow& row = GetParam();
#ifdef _WIN32
  const char* expected = row.wineText;
#else
  const char* expected = row.mujsText;
#endif
  EXPECT_EQ(EvalText(engine_, "String(" + Text(row.number) + ")"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptWritesNumber,
    testing::Values(NumberTextRow{"Fraction", "12.5", "12.5", "12.5"},
                    NumberTextRow{"NegativeZero", "-0", "0", "0"},
                    NumberTextRow{"PointOnePlusPointTwo", "0.1 + 0.2", "0.3",
                                  "0.30000000000000007"},
                    NumberTextRow{"OneThird", "1 / 3", "0.333333333333333", "0.3333333333333333"},
                    NumberTextRow{"TenToTheTwentyOne", "1e21", "1E+21", "1e+21"},
                    NumberTextRow{"MillionthOfAUnit", "0.000001", "1E-06", "0.000001"},
                    NumberTextRow{"TwentyOneDigits", "123456789012345680000",
                                  "1.23456789012346E+20", "123456789012345690000"}),
    RowName<NumberTextRow>);

// Scripts that exhaust the engine fail their call; the instance and its globals stay usable.
struct ExhaustingRow {
  const char* name;
  std::string script;
};

void PrintTo(const ExhaustingRow& row, std::ostream* out) { *out << row.name; }

class ScriptEngineSurvives : public ScriptEngineTable<ExhaustingRow> {
#ifndef _WIN32
 protected:
  // An instance with little memory, to run out of it quickly.
  ScriptEngineSurvives() : oldLimit_(SetScriptMemoryLimit(std::size_t{64} << 20)) {
    engine_ = NewScriptEngine();
  }
  ~ScriptEngineSurvives() override { SetScriptMemoryLimit(oldLimit_); }

 private:
  std::size_t oldLimit_;
#endif
};

TEST_P(ScriptEngineSurvives, AScriptThatExhaustsIt) {
  AddCode(engine_, "var before = 'intact'");
  CallResult result;
  EXPECT_FALSE(CallByName(engine_, "Eval", CallKind::kMethod, ToWide(GetParam().script),
                          ResultKind::kText, result));
  EXPECT_EQ(EvalText(engine_, "before"), "intact");
  EXPECT_EQ(EvalNumber(engine_, "[1, 2, 3].length + 1"), 4.0);
}

std::vector<ExhaustingRow> ExhaustingScripts() {
  std::vector<ExhaustingRow> rows = {
      {"EndlessRecursion", "function f(n) { return f(n + 1) + 1; } f(0)"},
      {"StringDoubledForever", "var s = 'xxxxxxxx'; for (;;) s = s + s;"},
      {"DeeplyNestedArrayLiteral", std::string(200000, '[') + std::string(200000, ']')},
      {"DeeplyNestedParentheses", std::string(200000, '(') + "1" + std::string(200000, ')')},
  };
#ifndef _WIN32
  // Wine's engine differs in two cases. It recurses through toString on the thread's own stack
  // and ends the process with a stack overflow. It has no memory limit of its own: an array
  // grown without end takes more than a minute to fill the 32-bit address space (it fails the
  // call then); its strings stop at a length limit long before that.
  rows.push_back({"EndlessRecursionThroughToString",
                  "var o = {toString: function () { return '' + this; }}; '' + o"});
  rows.push_back({"ArrayDoubledForever", "var a = ['x']; for (;;) a = a.concat(a);"});
#endif
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptEngineSurvives, testing::ValuesIn(ExhaustingScripts()),
                         RowName<ExhaustingRow>);

// Random and mutated texts, loaded as documents: whatever they are, the call returns and the
// document can load a valid text afterwards. The alphabet has no letters that spell a loop.
TEST(ScriptEngineFuzz, SurvivesRandomAndMutatedDocuments) {
  const std::string seed =
      "{\"materials\": {\"texts\": [{\"content\": \"\xD6\xD0\\u6587\\\\\"}, {\"n\": -1.5e3}], "
      "\"a\": [true, false, null, [], {}]}}";
  const std::string alphabet = "{}[]:,\"'\\/*+-.0123456789eE \n\t()!;=\x81\xD6\xD0\xFF";
  std::mt19937 random(20260720);
  JsonDocument doc;
  for (int round = 0; round < 300; ++round) {
    std::string text = seed;
    if (round % 3 == 0) {
      text.resize(random() % 200);
      for (auto& c : text) c = alphabet[random() % alphabet.size()];
    } else {
      for (int edits = 1 + random() % 8; edits > 0; --edits) {
        const std::size_t at = random() % text.size();
        const char c = alphabet[random() % alphabet.size()];
        switch (random() % 3) {
          case 0:
            text[at] = c;
            break;
          case 1:
            text.insert(at, 1, c);
            break;
          default:
            text.erase(at, 1);
        }
      }
    }
    doc.Parse(text, round % 2 == 0);
    doc.ToText();
  }
  ASSERT_TRUE(doc.Parse(seed, false));
  EXPECT_EQ(doc.ToText().substr(0, 14), "{\"materials\":{");
}

}  // namespace
