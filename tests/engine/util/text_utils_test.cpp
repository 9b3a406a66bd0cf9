/*
 * Checks the QOR text helpers against fixed inputs: splitting on a separator with or without
 * keeping it, counting blanks, the system form of a path, numbers as wide text, reading hex, and
 * converting between narrow and wide strings one character at a time. The expected values are the
 * whole contract, and each test stands alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/util/text_utils.h"
#include "host/win_files.h"

namespace QOR {
namespace {

using Pieces = std::vector<std::string>;

TEST(SplitStringTest, DroppingSeparators) {
  EXPECT_EQ(fSplitString("1.5 2 3", ' ', true), (Pieces{"1.5", "2", "3"}));
  EXPECT_EQ(fSplitString("a  b", ' ', true), (Pieces{"a", "", "b"}));
  // A leading separator gives an empty first piece, but a trailing one adds no empty piece at the
  // end.
  EXPECT_EQ(fSplitString(" a ", ' ', true), (Pieces{"", "a"}));
  EXPECT_EQ(fSplitString("word", ' ', true), (Pieces{"word"}));
  EXPECT_EQ(fSplitString("", ' ', true), Pieces{});
}

TEST(SplitStringTest, KeepingSeparators) {
  EXPECT_EQ(fSplitString("Resources/data/", '/', false), (Pieces{"Resources/", "data/"}));
  // Each separator stays on the end of the piece it closes, so a separator right after another
  // becomes a piece of its own.
  EXPECT_EQ(fSplitString("/a//b", '/', false), (Pieces{"/", "a/", "/", "b"}));
}

TEST(TextUtilsTest, BlanksAndBackslashes) {
  EXPECT_EQ(fCountBlanks("pack entry"), 1);
  EXPECT_EQ(fCountBlanks("word"), 0);
  // Every space counts on its own, not each run: " a  b " has four.
  EXPECT_EQ(fCountBlanks(" a  b "), 4);
  // The program's own relative paths take either separator; an absolute path keeps its '\'.
  EXPECT_EQ(host_files::fSystemPath("D:\\games\\data\\"), "D:/games/data/");
  EXPECT_EQ(host_files::fSystemPath("/home/my\\docs"), "/home/my\\docs");
}

TEST(TextUtilsTest, NumbersToWideText) {
  EXPECT_EQ(fNumberToWString(0.5f), L"0.5");
  EXPECT_EQ(fNumberToWString(-3.0f), L"-3");
  // Large values switch to exponent form with six significant digits, so 1234567 rounds to
  // 1.23457e+06.
  EXPECT_EQ(fNumberToWString(1234567.0f), L"1.23457e+06");
  EXPECT_EQ(fHexToWString(255), L"ff");
  EXPECT_EQ(fHexToWString(0), L"0");
  EXPECT_EQ(fHexToWString(0xDEADBEEFul), L"deadbeef");
}

TEST(TextUtilsTest, HexToIntReadsUnsigned32BitNumbers) {
  EXPECT_EQ(fHexToInt("ff"), 255);
  EXPECT_EQ(fHexToInt("FF8000"), 0xFF8000);
  EXPECT_EQ(fHexToInt("0x1a"), 26);
  // Leading blanks are skipped and reading stops at the first character that is not a hex digit,
  // so only "10" (16) is read.
  EXPECT_EQ(fHexToInt(" 10 20"), 16);
  // A value with the top bit set comes back as the negative int holding the same 32 bits.
  EXPECT_EQ(fHexToInt("FF00FF00"), static_cast<int>(0xFF00FF00u));
  EXPECT_EQ(fHexToInt("-2"), -2);
  EXPECT_EQ(fHexToInt("123456789"), -1);  // beyond 32 bits saturates to 0xFFFFFFFF
  EXPECT_EQ(fHexToInt("ffffffffffffffffffff"), -1);
  EXPECT_EQ(fHexToInt("zz"), 0);
  EXPECT_EQ(fHexToInt(""), 0);
}

TEST(TextUtilsTest, NarrowAndWideConversionsWorkOn16BitCharacters) {
  const std::wstring wide = fStringToWString("A\xE9\x7F\x80");
  ASSERT_EQ(wide.size(), 4u);
  EXPECT_EQ(static_cast<unsigned>(wide[0]), 0x41u);
  // Bytes above 0x7F widen as signed chars: 0xE9 becomes 0xFFE9 and 0x80 becomes 0xFF80, while
  // 0x7F stays 0x7F.
  EXPECT_EQ(static_cast<unsigned>(wide[1]), 0xFFE9u);
  EXPECT_EQ(static_cast<unsigned>(wide[2]), 0x7Fu);
  EXPECT_EQ(static_cast<unsigned>(wide[3]), 0xFF80u);
  EXPECT_EQ(fWStringToString(wide), "A\xE9\x7F\x80");
  // Narrowing keeps only the low byte of each character, so 0x1234 becomes 0x34.
  EXPECT_EQ(fWStringToString(std::wstring{L'\x1234', L'\x41'}), "\x34" "A");
  // An embedded zero byte is converted like any other, so the length follows the std::string
  // rather than the first zero.
  EXPECT_EQ(fStringToWString(std::string("a\0b", 3)).size(), 3u);
}

}  // namespace
}  // namespace QOR
