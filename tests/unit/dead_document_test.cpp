// Runs only in a Wine prefix where no script engine can be created: every document is dead.
#include <gtest/gtest.h>

#include "json/json_document.h"

TEST(DeadDocument, AnswersEveryOperationWithItsFailureValue) {
  JsonDocument doc;
  EXPECT_TRUE(doc.GetEngine().IsEmpty());
  EXPECT_FALSE(doc.Parse("{\"a\": 1}", false));
  EXPECT_FALSE(doc.Parse("{\"a\": 1}", true));
  EXPECT_TRUE(doc.GetEngine().IsEmpty()) << "Parse must not create the engine again";
  EXPECT_EQ(doc.ToText(), "");
  EXPECT_FALSE(doc.Clear());
  EXPECT_EQ(doc.GetNumber("a"), 0.0);
  EXPECT_EQ(doc.GetArrayCount("materials.texts"), 0);
  EXPECT_EQ(doc.GetText("a", false), "");
  EXPECT_FALSE(doc.Exists(""));
  EXPECT_FALSE(doc.SetValue("a", "x", false));
  EXPECT_FALSE(doc.SetNumber("a", 1));
  Text path = "x";
  EXPECT_FALSE(doc.ResolvePath(path));
  EXPECT_EQ(path, "da.x");
}

TEST(DeadDocument, InitializeTriesTheCreationAgainAndStaysDead) {
  JsonDocument doc;
  doc.Initialize();
  EXPECT_TRUE(doc.GetEngine().IsEmpty());
  const auto copy = doc.Copy();
  EXPECT_TRUE(copy->GetEngine().IsEmpty());
  EXPECT_EQ(copy->ToText(), "");
}
