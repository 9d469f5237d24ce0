/*
 * Exercises the string class from construction through comparison, searching, extraction, editing,
 * formatting and direct buffer access. The tests pin down how odd arguments behave: null text
 * counts as empty, and positions or counts outside the text are clamped or answered with -1
 * instead of failing. Results are mostly read back through the conversion to a C string, so the
 * terminator is checked along with the characters. Buffer access has an order of its own: get the
 * buffer, write, then release it so that the length is right again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Mfc/Afx.h"

namespace {

TEST(CStringTest, NullAndEmptyTextsAreTheEmptyString) {
  // A typed null pointer, so that construction, +=, assignment and == below go through their C
  // string forms.
  const char* none = nullptr;
  CString s(none);
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_STREQ(s, "");
  s += none;
  s = none;
  EXPECT_EQ(s.GetLength(), 0);
  EXPECT_TRUE(s == "");
  EXPECT_TRUE(s == none);
  CString counted("abcdef", 3);
  EXPECT_STREQ(counted, "abc");
  EXPECT_STREQ(CString("ab", 10), "ab");  // stops at the terminator
  EXPECT_STREQ(CString('x', 3), "xxx");
  s = "text";
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringTest, ConcatenatesStringsAndCharacters) {
  CString a("golf");
  const CString b("ball");
  EXPECT_STREQ(a + b, "golfball");
  EXPECT_STREQ(a + "er", "golfer");
  EXPECT_STREQ("mini" + a, "minigolf");
  EXPECT_STREQ(a + 's', "golfs");
  EXPECT_STREQ('!' + a, "!golf");
  a += '-';
  a += b;
  a += " club";
  EXPECT_STREQ(a, "golf-ball club");
  // The source is the target's own buffer, which may move when 14 characters grow to 28, so the
  // text must survive that growth.
  a += a;  // appending itself
  EXPECT_STREQ(a, "golf-ball clubgolf-ball club");
}

TEST(CStringTest, ComparesLikeStrcmpAndOrdersInMaps) {
  struct Case {
    const char* a;
    const char* b;
    int compare;
    int compareNoCase;
  };
  // Results must be exactly -1, 0 or 1. "Zeta" sorts before "alpha" because 'Z' is 90 and 'a' is
  // 97, but after it once case is ignored. The byte 0xe9 is 233 and beats 'e' at 101; as a signed
  // char it would be negative and lose.
  const Case cases[] = {
      {"abc", "abc", 0, 0}, {"abc", "ABC", 1, 0},     {"abc", "abd", -1, -1}, {"ab", "abc", -1, -1},
      {"", "a", -1, -1},    {"Zeta", "alpha", -1, 1}, {"\xe9", "e", 1, 1},  // bytes compare unsigned
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    const CString a(c.a), b(c.b);
    EXPECT_EQ(a.Compare(c.b), c.compare);
    EXPECT_EQ(a.CompareNoCase(c.b), c.compareNoCase);
    EXPECT_EQ(a == b, c.compare == 0);
    EXPECT_EQ(a != b, c.compare != 0);
    EXPECT_EQ(a == c.b, c.compare == 0);
    EXPECT_EQ(c.b == a, c.compare == 0);
    EXPECT_EQ(a != c.b, c.compare != 0);
    EXPECT_EQ(a < b, c.compare < 0);
    EXPECT_EQ(a < c.b, c.compare < 0);
    // The operands are swapped here, so the literal is less exactly when Compare gave a positive
    // result.
    EXPECT_EQ(c.b<a, c.compare> 0);
  }
  // The keys go in out of order; finding 1 at the front shows that the map sorted them by text
  // through operator<.
  std::map<CString, int> byName{{"b", 2}, {"a", 1}, {"c", 3}};
  EXPECT_EQ(byName.begin()->second, 1);
  EXPECT_EQ(byName.count("b"), 1u);
}

TEST(CStringTest, FindsCharactersAndSubstrings) {
  const CString s("one two one");
  struct Case {
    const char* sub;
    int start;
    int expected;
  };
  // The text has 11 characters. A negative start counts as 0, so "two" is still found at 4. Empty
  // text matches at the start position itself, up to and including 11, the end; 12 is past it and
  // gives -1.
  const Case subs[] = {
      {"one", 0, 0}, {"one", 1, 8}, {"one", 9, -1}, {"two", -5, 4}, {"three", 0, -1},
      {"", 3, 3},    {"", 11, 11},  {"", 12, -1},   {"e", 100, -1},
  };
  for (const Case& c : subs) {
    SCOPED_TRACE(std::string(c.sub) + " from " + std::to_string(c.start));
    EXPECT_EQ(s.Find(c.sub, c.start), c.expected);
  }
  EXPECT_EQ(s.Find('o'), 0);
  EXPECT_EQ(s.Find('o', 1), 6);
  EXPECT_EQ(s.Find('x'), -1);
  EXPECT_EQ(s.Find('e', 11), -1);
  EXPECT_EQ(s.ReverseFind('o'), 8);
  EXPECT_EQ(s.ReverseFind('x'), -1);
  EXPECT_EQ(s.Find(static_cast<const char*>(nullptr)), -1);
}

TEST(CStringTest, ExtractionClampsToTheText) {
  const CString s("abcdef");
  struct Case {
    const char* what;
    CString got;
    const char* expected;
  };
  // A negative start in Mid becomes 0 without shortening the count, so Mid(-2, 3) gives three
  // characters. Negative counts give empty text and excessive ones stop at the end.
  const Case cases[] = {
      {"Left(2)", s.Left(2), "ab"},       {"Left(-1)", s.Left(-1), ""},     {"Left(99)", s.Left(99), "abcdef"},
      {"Mid(2)", s.Mid(2), "cdef"},       {"Mid(2,3)", s.Mid(2, 3), "cde"}, {"Mid(4,10)", s.Mid(4, 10), "ef"},
      {"Mid(-2,3)", s.Mid(-2, 3), "abc"}, {"Mid(6)", s.Mid(6), ""},         {"Mid(9,2)", s.Mid(9, 2), ""},
      {"Mid(1,-1)", s.Mid(1, -1), ""},    {"Right(2)", s.Right(2), "ef"},   {"Right(99)", s.Right(99), "abcdef"},
      {"Right(-3)", s.Right(-3), ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.got, c.expected) << c.what;
}

TEST(CStringTest, EditsInPlace) {
  CString s("  Hello, World\t\n");
  s.TrimRight();
  EXPECT_STREQ(s, "  Hello, World");
  s.TrimLeft();
  EXPECT_STREQ(s, "Hello, World");
  EXPECT_STREQ(CString("xxaxx").TrimLeft('x'), "axx");
  EXPECT_STREQ(CString("xxaxx").TrimRight('x'), "xxa");
  // The argument is a set of characters, not a prefix: both '.' and ',' go from the ends, while
  // the inner '.' stays because 'b' stops the trimming.
  EXPECT_STREQ(CString(".,a.b,.").TrimLeft(".,").TrimRight(".,"), "a.b");
  EXPECT_STREQ(CString("   ").TrimLeft(), "");
  EXPECT_STREQ(CString("MiXeD 9!").MakeUpper(), "MIXED 9!");
  EXPECT_STREQ(CString("MiXeD 9!").MakeLower(), "mixed 9!");

  CString path("C:\\Games\\Save\\a.tsg");
  EXPECT_EQ(path.Replace('\\', '/'), 3);
  EXPECT_STREQ(path, "C:/Games/Save/a.tsg");
  CString words("aaa");
  // Replaced text is not searched again, and the return value counts replacements, not characters:
  // three times "a" makes six characters but returns 3.
  EXPECT_EQ(words.Replace("a", "bb"), 3);
  EXPECT_STREQ(words, "bbbbbb");
  EXPECT_EQ(words.Replace("bb", ""), 3);
  EXPECT_STREQ(words, "");
  CString same("abc");
  EXPECT_EQ(same.Replace("", "x"), 0);
  EXPECT_EQ(same.Replace("zz", "x"), 0);
  EXPECT_STREQ(same, "abc");

  CString t("ace");
  // Insert and Delete return the new length. Position 99 is brought back to the end and -4 to the
  // front, while Delete cuts its count at the end and does nothing from a position past it.
  EXPECT_EQ(t.Insert(1, 'b'), 4);
  EXPECT_EQ(t.Insert(3, "d"), 5);
  EXPECT_EQ(t.Insert(99, "f"), 6);
  EXPECT_EQ(t.Insert(-4, '>'), 7);
  EXPECT_STREQ(t, ">abcdef");
  EXPECT_EQ(t.Delete(0), 6);
  EXPECT_EQ(t.Delete(4, 10), 4);
  EXPECT_EQ(t.Delete(9, 1), 4);
  EXPECT_STREQ(t, "abcd");
  t.SetAt(0, 'A');
  EXPECT_EQ(t.GetAt(0), 'A');
  EXPECT_EQ(t[3], 'd');
}

TEST(CStringTest, FormatsPrintfStyle) {
  CString s;
  s.Format("%s\\%s %04d.rpl", "Replays", "Shot", 7);
  EXPECT_STREQ(s, "Replays\\Shot 0007.rpl");
  // An argument may be the string being formatted.
  s.Format("[%s|%s]", static_cast<LPCTSTR>(s), s.GetString());
  EXPECT_STREQ(s, "[Replays\\Shot 0007.rpl|Replays\\Shot 0007.rpl]");
  std::string big(5000, 'x');
  // 5000 characters plus the two digits of 42 make 5002, so a long result must not be cut to some
  // fixed buffer size.
  s.Format("%s%d", big.c_str(), 42);
  EXPECT_EQ(s.GetLength(), 5002);
  EXPECT_STREQ(s.Right(3), "x42");
  s.Format("%s", "");
  EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringTest, BufferRoundTrips) {
  CString s("keep");
  char* p = s.GetBuffer(0);  // only to read: the length stays
  EXPECT_STREQ(p, "keep");
  EXPECT_EQ(s.GetLength(), 4);

  p = s.GetBuffer(260);
  EXPECT_STREQ(p, "keep");
  std::snprintf(p, 261, "%s", std::string(260, 'y').c_str());  // fills all 261 characters
  // Without an argument the length is taken from the terminator that was written, here after 260
  // characters.
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 260);

  p = s.GetBuffer(10);
  std::strcpy(p, "short");
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "short");
  EXPECT_EQ(s.GetLength(), 5);

  p = s.GetBuffer(8);
  std::memcpy(p, "abcdefgh", 8);
  // The eight bytes were copied without a terminator, so the length has to be passed; searching
  // for the end would be wrong here.
  s.ReleaseBuffer(3);
  EXPECT_STREQ(s, "abc");
  s.ReleaseBuffer(50);  // longer than the text: nothing to add
  EXPECT_STREQ(s, "abc");

  // This call sets the length at once, so the string already reads as four characters before the
  // buffer is released.
  p = s.GetBufferSetLength(4);
  std::memcpy(p, "wxyz", 4);
  EXPECT_STREQ(s, "wxyz");
  EXPECT_EQ(s.GetLength(), 4);
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "wxyz");
}

TEST(CStringTest, CopiesAreIndependent) {
  CString a("first");
  CString b(a);
  b.SetAt(0, 'F');
  b += "!";
  EXPECT_STREQ(a, "first");
  EXPECT_STREQ(b, "First!");
  std::vector<CString> names{"b", "C", "a"};
  // Ignoring case puts "C" last; a plain comparison would put it first, since capitals have the
  // lower codes.
  std::sort(names.begin(), names.end(), [](const CString& x, const CString& y) { return x.CompareNoCase(y) < 0; });
  EXPECT_STREQ(names[0], "a");
  EXPECT_STREQ(names[2], "C");
}

}  // namespace
