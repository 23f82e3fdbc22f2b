// List-directed writes and reads.  Expected texts follow the list-directed
// rules by hand: one leading blank, texts as they stand, a blank between
// two items only when neither is a text, reals in their shortest
// round-trip form with a point.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fmtio.h"
#include "platform/format.h"

namespace hv {
namespace {

template <class... T>
std::string ldw(const T&... items) {
  [[maybe_unused]] std::array<fmtdetail::Slot, sizeof...(T) + 1> slots;
  [[maybe_unused]] std::size_t k = 0;
  std::array<FmtArg, sizeof...(T) + 1> args{fmtdetail::item(items, slots[k++])...};
  std::string out;
  EXPECT_EQ(ld_write(args.data(), static_cast<int>(sizeof...(T)), out), FMT_OK);
  return out;
}

TEST(LdWrite, Items) {
  EXPECT_EQ(ldw("Error:  Can't write ", 1990, " in ", 3, " spaces"),
            " Error:  Can't write 1990 in 3 spaces\n");
  // A message that starts with its own blank supplies the record's blank.
  EXPECT_EQ(ldw(" Reading ", "input metafile"), " Reading input metafile\n");
  EXPECT_EQ(ldw("  two", 1), "  two1\n");
  EXPECT_EQ(ldw(1, -2, 3), " 1 -2 3\n");
  EXPECT_EQ(ldw("x=", 5, 6, "y"), " x=5 6y\n");
  EXPECT_EQ(ldw("a", "b"), " ab\n");
  EXPECT_EQ(ldw(true, false, 1), " T F 1\n");
  EXPECT_EQ(ldw(), "\n");  // an empty write is an empty line
  EXPECT_EQ(ldw(std::string(3, ' ')), "   \n");  // its first blank is the record's
  int iv[3] = {4, 5, 6};
  EXPECT_EQ(ldw(arr(iv, 3)), " 4 5 6\n");
}

TEST(LdWrite, Reals) {
  // Shortest text that reads back to the same double, always with a point.
  EXPECT_EQ(ldw(1.5, 2.0, 0.1, -0.25), " 1.5 2.0 0.1 -0.25\n");
  EXPECT_EQ(ldw(0.1 + 0.2), " 0.30000000000000004\n");
  EXPECT_EQ(ldw(1990.0, 123456.0), " 1990.0 123456.0\n");
  EXPECT_EQ(ldw(1e21, 1.5e-7), " 1.0E+21 1.5E-07\n");
  EXPECT_EQ(ldw(-0.0), " -0.0\n");
}

// A record source over a list of lines, so that what is left unread can be
// seen.
struct Lines {
  std::vector<std::string> recs;
  std::size_t next = 0;
};
bool next_line(void* ctx, std::string_view* rec) {
  auto* l = static_cast<Lines*>(ctx);
  if (l->next >= l->recs.size()) return false;
  *rec = l->recs[l->next++];
  return true;
}

TEST(LdRead, SeparatorsNullsRepeatsAndSlash) {
  struct Case {
    std::vector<std::string> recs;
    int want[3];
    int st;
  };
  const std::vector<Case> cases = {
      {{"1 2,3"}, {1, 2, 3}, FMT_OK},
      {{"  1 ,  2 ,3  "}, {1, 2, 3}, FMT_OK},
      {{"1", "2", "3"}, {1, 2, 3}, FMT_OK},      // values go on over records
      {{"1", "", "2 3"}, {1, 2, 3}, FMT_OK},     // an empty record is no null
      {{"1,,3"}, {1, -9, 3}, FMT_OK},            // null leaves the target
      {{",5"}, {-9, 5, -9}, FMT_EOF},
      {{"1,", ",3"}, {1, -9, 3}, FMT_OK},
      {{"3*7"}, {7, 7, 7}, FMT_OK},
      {{"2*,5"}, {-9, -9, 5}, FMT_OK},
      {{"1 2*"}, {1, -9, -9}, FMT_OK},
      {{"2*4 8"}, {4, 4, 8}, FMT_OK},
      {{"1 2 / 3"}, {1, 2, -9}, FMT_OK},         // "/" ends the read
      {{"/"}, {-9, -9, -9}, FMT_OK},
      {{"-1\t+2 3"}, {-1, 2, 3}, FMT_OK},
      {{"1 2"}, {1, 2, -9}, FMT_EOF},            // EOF after some values
      {{}, {-9, -9, -9}, FMT_EOF},
      {{"1 x 3"}, {1, -9, -9}, FMT_BADVALUE},
      {{"1.5"}, {-9, -9, -9}, FMT_BADVALUE},
      {{"'1'"}, {-9, -9, -9}, FMT_BADVALUE},
      {{"0*5"}, {-9, -9, -9}, FMT_BADVALUE},
      {{"99999999999"}, {-9, -9, -9}, FMT_BADVALUE},
  };
  for (const Case& c : cases) {
    Lines l{c.recs};
    int v[3] = {-9, -9, -9};
    FmtRef r{FmtKind::Int, 3, v, 0, nullptr};
    EXPECT_EQ(ld_read(RecSrc{next_line, &l}, &r, 1), c.st) << (c.recs.empty() ? "" : c.recs[0]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v[i], c.want[i]) << (c.recs.empty() ? "" : c.recs[0]);
  }
}

// Reals after the first value of a read, where a plain real (sign,
// digits, a point) ending at a separator or a record end is taken
// straight, beside every other thing that may come there: nulls, repeats,
// a slash, quotes, exponents, more than 15 digits, malformed numbers.
TEST(LdRead, RealsAfterTheFirstValue) {
  struct Case {
    std::vector<std::string> recs;
    double want[4];
    int st;
  };
  const std::vector<Case> cases = {
      {{"1.5 2.5,3.5 4"}, {1.5, 2.5, 3.5, 4}, FMT_OK},
      {{"1.5", "", "  -2.", "+.25 7"}, {1.5, -2, 0.25, 7}, FMT_OK},
      {{"1.5\t2\t3\t4"}, {1.5, 2, 3, 4}, FMT_OK},
      {{"1.5,,3.5 4"}, {1.5, -9, 3.5, 4}, FMT_OK},
      {{"1.5 ,", ",4"}, {1.5, -9, 4, -9}, FMT_EOF},  // the first comma separates
      {{"1.5 3*2.5"}, {1.5, 2.5, 2.5, 2.5}, FMT_OK},
      {{"1.5 2* 4"}, {1.5, -9, -9, 4}, FMT_OK},
      {{"1.5 2 / 3"}, {1.5, 2, -9, -9}, FMT_OK},
      {{"1.5 2/ 3"}, {1.5, 2, -9, -9}, FMT_OK},
      {{"1.5 2,/"}, {1.5, 2, -9, -9}, FMT_OK},
      {{"1.5 1e2 -2.5D-1 4"}, {1.5, 100, -0.25, 4}, FMT_OK},
      {{"1.5 1234567890123456 0.1234567890123456 4"},
       {1.5, 1234567890123456.0, 0.1234567890123456, 4}, FMT_OK},
      {{"1.5 2"}, {1.5, 2, -9, -9}, FMT_EOF},
      {{"1.5 'x' 3 4"}, {1.5, -9, -9, -9}, FMT_BADVALUE},
      {{"1.5 1.2.3 3 4"}, {1.5, -9, -9, -9}, FMT_BADVALUE},
      {{"1.5 12a 3 4"}, {1.5, -9, -9, -9}, FMT_BADVALUE},
      {{"1.5 - 3 4"}, {1.5, -9, -9, -9}, FMT_BADVALUE},
      {{"1.5 . 3 4"}, {1.5, -9, -9, -9}, FMT_BADVALUE},
  };
  for (const Case& c : cases) {
    Lines l{c.recs};
    double v[4] = {-9, -9, -9, -9};
    FmtRef r{FmtKind::Real, 4, v, 0, nullptr};
    EXPECT_EQ(ld_read(RecSrc{next_line, &l}, &r, 1), c.st) << c.recs[0];
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i], c.want[i]) << c.recs[0] << " " << i;
  }
  // A real target after an integer one, and an integer after reals: each
  // value read as its own target's kind.
  Lines l{{"3 2.5 -1 4"}};
  int n = 0, m = 0;
  double x[2] = {0, 0};
  FmtRef rs[3] = {{FmtKind::Int, 1, &n, 0, nullptr}, {FmtKind::Real, 2, x, 0, nullptr}, {FmtKind::Int, 1, &m, 0, nullptr}};
  EXPECT_EQ(ld_read(RecSrc{next_line, &l}, rs, 3), FMT_OK);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(x[0], 2.5);
  EXPECT_EQ(x[1], -1.0);
  EXPECT_EQ(m, 4);
}

TEST(LdRead, Kinds) {
  double x[7];
  EXPECT_EQ(rdintl("12 1.5 -1.5e3 1.5d3 .5 +2 1.5E-2", arr(x, 7)), FMT_OK);
  const double want[7] = {12, 1.5, -1500, 1500, 0.5, 2, 0.015};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(x[i], want[i]) << i;
  double y = 0;
  EXPECT_EQ(rdintl("abc", y), FMT_BADVALUE);
  EXPECT_EQ(rdintl("1.5.2", y), FMT_BADVALUE);

  bool b[3] = {false, true, true};
  EXPECT_EQ(rdintl("T .FALSE. f", arr(b, 3)), FMT_OK);
  EXPECT_TRUE(b[0]);
  EXPECT_FALSE(b[1]);
  EXPECT_FALSE(b[2]);
  EXPECT_EQ(rdintl("yes", b[0]), FMT_BADVALUE);

  std::string s1, s2, s3, s4;
  EXPECT_EQ(rdintl("'it''s' \"x y\" abc,2*'q'", s1, s2, s3, s4), FMT_OK);
  EXPECT_EQ(s1, "it's");
  EXPECT_EQ(s2, "x y");
  EXPECT_EQ(s3, "abc");
  EXPECT_EQ(s4, "q");
  // A fixed-length target takes the leftmost characters, blank-padded.
  std::string f1(3, '?'), f2(3, '?');
  EXPECT_EQ(rdintl("'abcdef' 'a'", f1, f2), FMT_OK);
  EXPECT_EQ(f1, "abc");
  EXPECT_EQ(f2, "a  ");
  int n = 0;
  std::string name;
  double v = 0;
  EXPECT_EQ(rdintl("3 series1 2.5", n, name, v), FMT_OK);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(name, "series1");
  EXPECT_EQ(v, 2.5);
}

// Every real read is the correctly rounded value of its digits: the same
// as std::from_chars of the text, bit for bit, for mantissas of 1 to 19
// digits with the point anywhere and exponents on both sides of the
// range where the digits and the power of ten are both exact doubles;
// and in templates with implied decimals and scale factors, the value of
// the text those make.
TEST(LdRead, RealsAreCorrectlyRounded) {
  std::uint64_t r = 88172645463325252ULL;  // xorshift: the same texts every run
  auto next = [&r] {
    r ^= r << 13;
    r ^= r >> 7;
    r ^= r << 17;
    return r;
  };
  for (int k = 0; k < 20000; ++k) {
    const int nd = 1 + static_cast<int>(next() % 19);
    std::string digits;
    for (int i = 0; i < nd; ++i) digits += static_cast<char>('0' + next() % 10);
    const int pt = static_cast<int>(next() % static_cast<std::uint64_t>(nd + 1));
    // A point in most texts, a sign in some; the plain forms (no exponent,
    // at most 15 digits) take the short path of list-directed reads.
    const std::string sign = next() % 4 == 0 ? "-" : next() % 6 == 0 ? "+" : "";
    std::string text = sign + digits.substr(0, static_cast<std::size_t>(pt)) + (next() % 4 ? "." : "") +
                       digits.substr(static_cast<std::size_t>(pt));
    if (next() % 2 == 0) text += "e" + std::to_string(static_cast<int>(next() % 61) - 30);
    double want = 0.0;
    const char* b = text.data();
    if (*b == '-' || *b == '+') ++b;
    std::from_chars(b, text.data() + text.size(), want);
    if (text[0] == '-') want = -want;
    double got = 1.0;
    ASSERT_EQ(rdintl(text, got), FMT_OK) << text;
    EXPECT_TRUE(std::memcmp(&got, &want, sizeof got) == 0) << text << ": " << got << " vs " << want;
    // The same text as a later value of the read, in the record of the
    // first and in a record of its own, as the values of a data file are.
    for (const std::vector<std::string>& recs :
         {std::vector<std::string>{"7 " + text}, std::vector<std::string>{"7", text}}) {
      Lines l{recs};
      double two[2] = {1.0, 1.0};
      FmtRef rr{FmtKind::Real, 2, two, 0, nullptr};
      ASSERT_EQ(ld_read(RecSrc{next_line, &l}, &rr, 1), FMT_OK) << text;
      EXPECT_TRUE(std::memcmp(&two[1], &want, sizeof want) == 0) << text << ": " << two[1] << " vs " << want;
    }
  }
  // Implied decimals and scale factors: the digits 123456789012345 read by
  // f15.4, 2p f15.4 and with an exponent of their own.
  struct Case {
    const char* tmpl;
    const char* text;
    const char* same;
  } cases[] = {
      {"(f15.4)", "123456789012345", "12345678901.2345"},
      {"(2p,f15.4)", "123456789012345", "123456789.012345"},
      {"(-3p,f15.4)", "123456789012345", "12345678901234.5"},
      {"(e20.4)", "123456789012345e-30", "12345678901.2345e-30"},
      {"(f25.2)", "12345678901234567890", "123456789012345678.90"},
      {"(f8.0)", "  -0.000", "-0.0"},
  };
  for (const Case& c : cases) {
    double got = 1.0, want = 0.0;
    ASSERT_EQ(rdint(c.text, c.tmpl, got), FMT_OK) << c.tmpl;
    const bool neg = c.same[0] == '-';
    std::from_chars(c.same + (neg ? 1 : 0), c.same + std::strlen(c.same), want);
    if (neg) want = -want;
    EXPECT_TRUE(std::memcmp(&got, &want, sizeof got) == 0) << c.tmpl << " " << c.text << ": " << got << " vs " << want;
  }
}

TEST(LdRead, RecordsAfterTheRead) {
  // A satisfied read does not take the next record: the next read starts
  // there.  A quoted text may go on over a record end.
  Lines l{{"1 2", "3", "'ab", "cd' 4"}};
  RecSrc src{next_line, &l};
  int a = 0, b = 0, c = 0;
  FmtRef r2{FmtKind::Int, 1, &a, 0, nullptr};
  FmtRef rr[2] = {{FmtKind::Int, 1, &a, 0, nullptr}, {FmtKind::Int, 1, &b, 0, nullptr}};
  EXPECT_EQ(ld_read(src, rr, 2), FMT_OK);
  EXPECT_EQ(l.next, 1u);
  FmtRef rc{FmtKind::Int, 1, &c, 0, nullptr};
  EXPECT_EQ(ld_read(src, &rc, 1), FMT_OK);
  EXPECT_EQ(c, 3);
  std::string s;
  FmtRef rs[2] = {{FmtKind::Text, 1, nullptr, 0, &s}, r2};
  EXPECT_EQ(ld_read(src, rs, 2), FMT_OK);
  EXPECT_EQ(s, "abcd");
  EXPECT_EQ(a, 4);
  // An empty list passes over one record.
  Lines l2{{"x"}};
  EXPECT_EQ(ld_read(RecSrc{next_line, &l2}, nullptr, 0), FMT_OK);
  EXPECT_EQ(ld_read(RecSrc{next_line, &l2}, nullptr, 0), FMT_EOF);
  // An unclosed quote at the end of the file.
  Lines l3{{"'abc"}};
  EXPECT_EQ(ld_read(RecSrc{next_line, &l3}, rs, 1), FMT_EOF);
}

}  // namespace
}  // namespace hv
