// The main window's keys, typed at the running program.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "tests/unit/row_name.h"
#include "tests/support/running_program.h"

namespace {

// The controls in creation order, and the order Tab visits them.
enum Index { kLeftBox = 0, kFileNameBox = 1, kButton = 2, kRightBox = 3 };
// Tab order differs from creation order: the button comes before the file-name box, and the right
// box wraps back to the left box.
constexpr int kTabCycle[] = {kLeftBox, kButton, kFileNameBox, kRightBox};

// Finds index in kTabCycle and returns the next entry, wrapping with % 4: kRightBox at position 3
// gives kTabCycle[0], kLeftBox. Returns -1 for an index not in the cycle.
int NextInCycle(int index) {
  for (int i = 0; i < 4; ++i) {
    if (kTabCycle[i] == index) return kTabCycle[(i + 1) % 4];
  }
  return -1;
}

// Each test gets a fresh product program; program_ is constructed before SetUp, which stops the
// test if the window never shows.
class KeysTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(program_.WaitForWindow(), nullptr); }
  // Key presses reach the other process later, so focus is polled until it lands on the control;
  // returns false if it never does.
  bool FocusReaches(int index) {
    return WaitUntil([&] { return program_.Focus() == program_.Control(index); });
  }
  RunningProgram program_{Build::kProduct};
};

TEST_F(KeysTest, FocusStartsInTheLeftBoxAndTabCyclesThroughTheFourControls) {
  EXPECT_TRUE(FocusReaches(kLeftBox));
  // Five Tabs from the left box go around all four controls once and on to the button, which
  // checks the wrap.
  for (int index : {kButton, kFileNameBox, kRightBox, kLeftBox, kButton}) {
    program_.Press({VK_TAB});
    EXPECT_TRUE(FocusReaches(index)) << "control " << index;
  }
}

// Keys typed into one control, then the control's text. A Tab pressed afterwards shows, by
// moving on, that everything before it was handled.
struct KeyCase {
  const char* name;
  int control;
  // Each inner vector is pressed as one chord, keys held together, e.g. Shift with Tab.
  std::vector<std::vector<WORD>> chords;
  const wchar_t* text;
};

void PrintTo(const KeyCase& row, std::ostream* out) { *out << row.name; }

// 'X' types a lowercase x since Shift is not held; in the file-name box it lands before the
// existing text because the caret starts at 0.
const KeyCase kKeyCases[] = {
    {"EnterStartsANewLineInTheLeftBox", kLeftBox, {{VK_RETURN}, {'X'}}, L"\r\nx"},
    {"EnterStartsANewLineInTheRightBox", kRightBox, {{VK_RETURN}, {'X'}}, L"\r\nx"},
    {"EnterDoesNothingInTheFileNameBox", kFileNameBox, {{VK_RETURN}, {'X'}}, L"xD:\\ZM\\故事.txt"},
    {"EnterDoesNothingOnTheButton", kButton, {{VK_RETURN}}, L"写到桌面文本 并 显示在右侧"},
    {"ShiftTabGoesToTheLeftBoxAsATab", kLeftBox, {{VK_SHIFT, VK_TAB}, {'X'}}, L"\tx"},
    {"F1GoesToTheFocusedBox", kLeftBox, {{VK_F1}, {'X'}}, L"x"},
};

class KeyInControl : public KeysTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyInControl, ReachesItAsExpected) {
  const KeyCase& row = GetParam();
  ASSERT_TRUE(FocusReaches(kLeftBox));
  // Tabs along the cycle from the left box to the row's control, checking every stop, so a wrong
  // order fails here and not in the text check.
  for (int index = kLeftBox; index != row.control;) {
    program_.Press({VK_TAB});
    index = NextInCycle(index);
    ASSERT_TRUE(FocusReaches(index));
  }
  for (const auto& chord : row.chords) program_.Press(chord);
  // If a chord had moved the focus or been swallowed oddly, this Tab would not reach the control
  // after row.control.
  program_.Press({VK_TAB});
  ASSERT_TRUE(FocusReaches(NextInCycle(row.control))) << "the keys did not keep the focus";
  EXPECT_EQ(program_.TextOf(program_.Control(row.control)), row.text);
  // Keys such as Enter on the button must not end the program.
  EXPECT_TRUE(program_.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(MainWindow, KeyInControl, testing::ValuesIn(kKeyCases), RowName<KeyCase>);

}  // namespace
