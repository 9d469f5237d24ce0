// Ini files read and written back keep every line nothing changed, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "Utils/IniDocument.h"

namespace {

TEST(IniDocumentTest, ReadAndWrittenBackKeepsEveryByte) {
  const char* const kTexts[] = {
      "",
      "[A]\r\nk=v\r\n",
      "[A]\nk=v",
      "[A]\r\nk=v\r",       // a lone CR at the very end
      "[A]\nk=v\r\nx=y\n",  // breaks of both kinds in one file
      "[A]\r\nk=v\nx=y\r\n",
      "k=a\rb\r\n",  // a CR inside a line
      "k=v\r\r\n",   // a CR before the break
      "\r\n\n\r",
      "\xEF\xBB\xBF[A]\nk=v\r\n",
  };
  for (const char* text : kTexts) {
    EXPECT_EQ(Utils::IniDocument(text).Text(), text) << testing::PrintToString(std::string(text));
  }
}

TEST(IniDocumentTest, ChangeKeepsTheOtherLinesBreaks) {
  Utils::IniDocument doc("[A]\nk=v\r\n[B]\r\nx=y\n");
  doc.Set("A", "k", "w");
  EXPECT_EQ(doc.Text(), "[A]\nk=w\r\n[B]\r\nx=y\n");
  doc.Set("B", "z", "1");
  EXPECT_EQ(doc.Text(), "[A]\nk=w\r\n[B]\r\nx=y\nz=1\n");
}

TEST(IniDocumentTest, LineAddedAfterALoneCarriageReturnStartsOnItsOwnLine) {
  Utils::IniDocument doc("[A]\r\nk=v\r");
  EXPECT_EQ(doc.Find("A", "k"), "v");
  doc.Set("A", "n", "1");
  EXPECT_EQ(doc.Text(), "[A]\r\nk=v\r\nn=1");
  EXPECT_EQ(Utils::IniDocument(doc.Text()).Find("A", "n"), "1");
}

}  // namespace
