// Documents where no script engine can be created (a Wine prefix without any, or natively an
// engine without memory): every operation answers its failure value.
#include <gtest/gtest.h>

#include "json/json_document.h"

TEST(DeadDocument, AnswersEveryOperationWithItsFailureValue) {
  JsonDocument doc;
  // Every later expectation holds only for a document whose engine could not be created; this line
  // confirms that state first.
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
  // Without an engine, ResolvePath still prefixes the root name and answers false: "x" becomes
  // "da.x".
  EXPECT_FALSE(doc.ResolvePath(path));
  EXPECT_EQ(path, "da.x");
}

TEST(DeadDocument, InitializeTriesTheCreationAgainAndStaysDead) {
  JsonDocument doc;
  // Initialize tries the creation again, and here it must fail again and leave the engine empty.
  doc.Initialize();
  EXPECT_TRUE(doc.GetEngine().IsEmpty());
  // Copying a dead document still gives an object, with an empty engine and empty text.
  const auto copy = doc.Copy();
  EXPECT_TRUE(copy->GetEngine().IsEmpty());
  EXPECT_EQ(copy->ToText(), "");
}

TEST(DeadDocument, AnswersEveryReadWithItsFailureValue) {
  JsonDocument doc;
  ASSERT_TRUE(doc.GetEngine().IsEmpty());
  EXPECT_EQ(doc.GetType(""), -1);
  EXPECT_EQ(doc.GetText("", true), "");
  EXPECT_EQ(doc.GetJsonText(""), "");
  EXPECT_EQ(doc.GetArrayMemberText(0, "", true), "");
  TextArray list{"left over"};
  // The list starts with an entry so the test can show that a failing read empties it rather than
  // leaving old entries behind.
  EXPECT_EQ(doc.GetMemberNames(list, ""), 0);
  EXPECT_TRUE(list.empty());
  list = {"left over"};
  EXPECT_EQ(doc.GetAllValues(list, "", true), 0);
  EXPECT_TRUE(list.empty());
  // Even when dead, GetObject and GetArrayMemberObject return a non-null document, so callers can
  // chain reads; such a document answers empty text.
  const auto sub = doc.GetObject("");
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->GetJsonText(""), "");
  EXPECT_NE(doc.GetArrayMemberObject(0, ""), nullptr);
}

TEST(DeadDocument, EveryWriteAnswersFalse) {
  JsonDocument doc;
  ASSERT_TRUE(doc.GetEngine().IsEmpty());
  EXPECT_FALSE(doc.SetValue("a", "1", false));
  EXPECT_FALSE(doc.SetValue("a", "1", true));
  EXPECT_FALSE(doc.SetExpression("a", "1"));
  EXPECT_FALSE(doc.AddArrayMember("1", "a", true, false));
  EXPECT_FALSE(doc.SetArrayMember(0, "a", "1", true));
  EXPECT_FALSE(doc.RemoveArrayMember(0, "a"));
  EXPECT_FALSE(doc.Delete("a"));
  EXPECT_FALSE(doc.SetNumber("a", 1));
  // The text is still empty after all the writes, so none of them created the engine on the way.
  EXPECT_EQ(doc.ToText(), "");
}
