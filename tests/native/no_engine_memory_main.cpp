// The native stand-in for a Wine prefix without any script engine: every instance is given no
// memory to start in, so no script engine instance can be created and every document is dead.
#include <gtest/gtest.h>

#include "platform/native/script_control.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  SetScriptMemoryLimit(0);
  return RUN_ALL_TESTS();
}
