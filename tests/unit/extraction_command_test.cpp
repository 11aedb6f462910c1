/*
 * Tests RunExtraction, which loads a draft's JSON, takes each materials.texts content as a line,
 * rewrites the output file with all lines collected so far, each trimmed at both ends and ended by
 * CR LF, and returns the untrimmed lines joined by CR LF for the right box. Draft builds the JSON,
 * and the Extraction fixture keeps one document and result text across clicks, so a second click
 * adds to the first. Text that is not JSON, pasted script included, gives only a line break in the
 * file and must never run. UncheckedScript shows that those scripts do run when parsed without the
 * check.
 */
#include "app/core/extraction_command.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/engine_calls.h"
#include "tests/unit/row_name.h"
#include "tests/unit/scratch_directory.h"

namespace {

// A draft whose "materials.texts" elements have the given JSON values as `content`.
std::string Draft(std::initializer_list<const char*> contents) {
  // Each content is pasted in unquoted, so callers pass JSON literals such as a quoted string,
  // null or a number; Draft with the single literal "a" yields
  // {"materials":{"videos":[{"id":"v1"}],"texts":[{"id":"t","content":"a"}]}}.
  std::string json = R"({"materials":{"videos":[{"id":"v1"}],"texts":[)";
  // The separator is empty before the first element and a comma after it, so no comma leads the
  // list, and an empty list gives texts [].
  const char* separator = "";
  for (const char* content : contents) {
    json += separator;
    json += R"({"id":"t","content":)";
    json += content;
    json += "}";
    separator = ",";
  }
  return json + "]}}";
}

// Each test gets a fresh fixture, but within one test the document and resultText persist across
// Click calls; that is what lets a second click find the first click's lines.
class Extraction : public testing::Test {
 protected:
  // One click with the given left box, writing to out.txt; keeps what the right box shows.
  void Click(const std::string& json) {
    shown = RunExtraction(document, resultText, json, dir.File("out.txt"));
  }

  ScratchDirectory dir;
  JsonDocument document;
  Text resultText;
  Text shown = "(not set)";  // the right box
};

struct ClickRow {
  const char* name;
  std::string json;
  std::string file;  // the output file's bytes
  std::string box;   // the right box
};

void PrintTo(const ClickRow& row, std::ostream* out) { *out << row.name; }

class FirstClick : public Extraction, public testing::WithParamInterface<ClickRow> {};

TEST_P(FirstClick, WritesTheFileAndTheBox) {
  Click(GetParam().json);
  EXPECT_EQ(dir.Read("out.txt"), GetParam().file);
  EXPECT_EQ(shown, GetParam().box);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirstClick,
    testing::Values(
        ClickRow{"TwoLettersOnTwoLines", Draft({R"("a")", R"("b")"}), "a\r\nb\r\n", "a\r\nb"},
        ClickRow{"EmptyContentsBeforeTheFirstTextDropped", Draft({R"("")", R"("")", R"("x")"}),
                 "x\r\n", "x"},
        ClickRow{"EmptyContentAfterTextGivesAnEmptyLine", Draft({R"("x")", R"("")", R"("y")"}),
                 "x\r\n\r\ny\r\n", "x\r\n\r\ny"},
        ClickRow{"LastEmptyContentKeptAsLineBreak", Draft({R"("x")", R"("")"}), "x\r\n\r\n",
                 "x\r\n"},
        ClickRow{"MissingAndNullContentsAreEmpty", Draft({"null", R"("x")"}), "x\r\n", "x"},
        ClickRow{"BlanksAtBothEndsTrimmedInTheFileOnly",
                 Draft({"\" \xA1\xA1 a\\tb \"", "\"c \xA1\xA1\\t \xA1\xA1 \""}),
                 "a\tb \r\nc \xA1\xA1\t\r\n", " \xA1\xA1 a\tb \r\nc \xA1\xA1\t \xA1\xA1 "},
        ClickRow{"NumberContentInItsScriptForm", Draft({"12.5"}), "12.5\r\n", "12.5"},
        ClickRow{"ChineseAndBackslashEndingCharactersKept",
                 Draft({"\"\xD6\xD0\xCE\xC4\"", "\"\xC9\xEE\x9C\x5C\""}),
                 "\xD6\xD0\xCE\xC4\r\n\xC9\xEE\x9C\x5C\r\n",
                 "\xD6\xD0\xCE\xC4\r\n\xC9\xEE\x9C\x5C"},
        ClickRow{"CharacterTheCodePageCannotHoldBecomesQuestionMark", Draft({R"("a\u2603b")"}),
                 "a?b\r\n", "a?b"},
        ClickRow{"EleventhElementReadAtIndexTen",
                 Draft({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", R"("ten")"}),
                 "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\nten\r\n",
                 "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\nten"},
        // Values that only the grammar allows: none of them may cost the draft its lines.
        ClickRow{"LoneSurrogatesAndHugeNumbersElsewhereKeepEveryLine",
                 R"({"x":["\ud83d","\udc00",1e400,)" + std::string(400, '9') +
                     R"(,[]],"materials":{"texts":[{"content":"a"},{"content":"b"}]}})",
                 "a\r\nb\r\n", "a\r\nb"},
        ClickRow{"BlanksAfterAEuroSignTrimmedWhole", Draft({"\"\x80 a\"", "\"5\x80\xA1\xA1\""}),
                 "\x80 a\r\n5\x80\r\n", "\x80 a\r\n5\x80\xA1\xA1"},
        ClickRow{"InvalidJsonGivesOnlyALineBreak", R"({"materials":{"texts":[{"content":"a"})",
                 "\r\n", ""},
        ClickRow{"TextsThatAreNoArrayGiveOnlyALineBreak", R"({"materials":{"texts":{"0":"a"}}})",
                 "\r\n", ""}),
    RowName<ClickRow>);

// The failed load still returns the box text, which is now the four lines collected before it, so
// shown stays unchanged.
TEST_F(Extraction, SecondClickAppendsToEverythingCollected) {
  const std::string draft = Draft({R"("a")", R"("b")"});
  Click(draft);
  Click(draft);
  EXPECT_EQ(dir.Read("out.txt"), "a\r\nb\r\na\r\nb\r\n");
  EXPECT_EQ(shown, "a\r\nb\r\na\r\nb");
  Click("not json");
  EXPECT_EQ(shown, "a\r\nb\r\na\r\nb") << "a failed load keeps what was collected";
}

// 500 bytes of old content must shrink to three, so the file has to be truncated and not
// overwritten in place.
TEST_F(Extraction, LongerOldFileReplacedEntirely) {
  dir.Write("out.txt", std::string(500, 'z'));
  Click(Draft({R"("a")"}));
  EXPECT_EQ(dir.Read("out.txt"), "a\r\n");
}

// The scratch directory stays empty, so an empty path writes no file, yet the lines are still
// returned.
TEST_F(Extraction, EmptyFileNameStillFillsTheBox) {
  EXPECT_EQ(RunExtraction(document, resultText, Draft({R"("a")"}), ""), "a");
  EXPECT_TRUE(dir.IsEmpty());
}

// Scripts pasted instead of a draft. Each would leave a trace if it ran: the global `trace`, or
// the file trace.txt; the last one would never end.
struct ScriptRow {
  const char* name;
  const char* script;
};

void PrintTo(const ScriptRow& row, std::ostream* out) { *out << row.name; }

class PastedScript : public Extraction, public testing::WithParamInterface<ScriptRow> {
 protected:
  // Replaces the first TRACE_FILE with the scratch path of trace.txt, doubling each backslash so
  // the path survives inside the script's string literal.
  std::string Script() const {
    std::string script = GetParam().script;
    std::string escaped;
    for (char c : dir.File("trace.txt"))
      escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    if (const auto at = script.find("TRACE_FILE"); at != std::string::npos)
      script.replace(at, std::string_view("TRACE_FILE").size(), escaped);
    return script;
  }
  // A script counts as having run if it created trace.txt or defined the global trace in the
  // document's engine; typeof gives "undefined" for an undeclared name instead of throwing.
  bool TraceLeft() {
    return dir.Exists("trace.txt") || EvalText(document.GetEngine(), "typeof trace") != "undefined";
  }
};

const ScriptRow kSetsGlobal{
    "FunctionSettingAGlobal",
    R"((function () { trace = 1; return {"materials":{"texts":[{"content":"a"}]}}; })())"};
const ScriptRow kWritesFile{
    "AutomationObjectWritingAFile",
    R"(new ActiveXObject("Scripting.FileSystemObject").CreateTextFile("TRACE_FILE").Close())"};
const ScriptRow kQuotedScript{"StringWhoseContentIsScript", R"("trace = 1")"};

// Besides leaving no trace, every pasted script must end like invalid JSON: an empty box and a
// file holding one line break.
TEST_P(PastedScript, NeverRuns) {
  Click(Script());
  EXPECT_FALSE(TraceLeft());
  EXPECT_EQ(shown, "");
  EXPECT_EQ(dir.Read("out.txt"), "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Table, PastedScript,
                         testing::Values(kSetsGlobal, kWritesFile, kQuotedScript,
                                         ScriptRow{"LoopThatNeverEnds", "while (true) {}"}),
                         RowName<ScriptRow>);

// The scripts above are no straw men: loaded without the check, they leave their trace.
class UncheckedScript : public PastedScript {};

// Parse with false as its second argument is the unchecked load that the comment above means. The
// rows repeat the pasted scripts except the endless loop, which would never return.
TEST_P(UncheckedScript, LeavesItsTrace) {
  document.Parse(Script(), false);
#ifdef _WIN32
  EXPECT_TRUE(TraceLeft());
#else
  // The native engine has no automation objects to write files with.
  EXPECT_EQ(TraceLeft(), GetParam().script != kWritesFile.script);
#endif
}

INSTANTIATE_TEST_SUITE_P(Table, UncheckedScript,
                         testing::Values(kSetsGlobal, kWritesFile, kQuotedScript),
                         RowName<ScriptRow>);

}  // namespace
