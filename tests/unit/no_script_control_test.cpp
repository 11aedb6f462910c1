// Documents in a Wine prefix where the script control is not registered but the JScript engine
// is: they run on our own host.
#include <gtest/gtest.h>

#include "json/json_document.h"

TEST(NoScriptControl, DocumentsRunOnTheDirectHost) {
  JsonDocument doc;  // initialises COM
  EXPECT_TRUE(AutomationObject::Create("MSScriptControl.ScriptControl").IsEmpty())
      << "the script control is still registered in this prefix";
  ASSERT_FALSE(doc.GetEngine().IsEmpty());
  EXPECT_TRUE(doc.Parse("{\"a\": [1, 2]}", false));
  EXPECT_EQ(doc.ToText(), "{\"a\":[1,2]}");
}
