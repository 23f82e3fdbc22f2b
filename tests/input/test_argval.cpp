// Argument names, scalar values and lists, dates and spans.
#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

#include "core/runrec.h"
#include "core/strlst.h"
#include "hvlimits.h"
#include "input/argval.h"
#include "input/gtdate.h"
#include "input/lexst.h"
#include "rdrfix.h"

namespace {

using namespace hv;

// Each case opens its own text: has() looks at what the case wrote, on the
// screen and in the error file both.
class Values : public hvtest::ReaderTest {
 protected:
  bool has(const std::string& piece) { return said(piece); }
};

// The compiler lays a table out as a packed list: the names in the order
// given, each element's end one before the next one's start.
TEST(Kwtab, TablesArePackedListsOfTheNamesInOrder) {
  struct Case {
    const Kwtab& tab;
    std::string_view list;
    std::vector<int> ptrs;
  };
  const Case cases[] = {
      {kwtab<"start", "Period">, "startPeriod", {1, 6, 12}},
      {kwtab<"yes">, "yes", {1, 4}},
      {kwtab<"", "ab", "", "c">, "abc", {1, 1, 3, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(c.tab.list, c.list);
    ASSERT_EQ(c.tab.n + 1, static_cast<int>(c.ptrs.size()));
    for (int i = 0; i <= c.tab.n; ++i)
      EXPECT_EQ(c.tab.ptrs[i], c.ptrs[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(
      fndnam(false, kwtab<"start", "Period">.list, kwtab<"start", "Period">.ptrs, 1, 2, "PERIOD"),
      2);
}

TEST_F(Values, ArgumentNamesAreMatchedAndBadOnesSkipped) {
  const Kwtab& tab = kwtab<"start", "Period">;
  std::array<Argpos, 3> pos{};
  for (auto& p : pos) p = {NOTSET, NOTSET};
  open("START = 1\n period=2 start = 3 zz = (4 5) period 5 }\nnext");
  bool inok = true;
  int idx = 0;
  ASSERT_TRUE(gtargn(tab, idx, pos.data(), inok));
  EXPECT_EQ(idx, 1);
  EXPECT_EQ(std::string(toktext()), "1");
  EXPECT_EQ(pos[1], (Argpos{1, 1}));
  nxttok();
  ASSERT_TRUE(gtargn(tab, idx, pos.data(), inok));
  EXPECT_EQ(idx, 2);
  nxttok();
  EXPECT_TRUE(inok);
  // The repeat, the unknown name and the missing "=" are each reported and
  // skipped with their value; the brace ends the spec.
  EXPECT_FALSE(gtargn(tab, idx, pos.data(), inok));
  EXPECT_FALSE(inok);
  EXPECT_EQ(std::string(toktext()), "next");
  EXPECT_FALSE(runctl.errflg);
  // 74 characters: folded at the last blank before column 70.
  EXPECT_TRUE(has(" ERROR:  Argument name \"start\" also found on line 1 position 1 of the input \n"
                  "         file.\n"));
  EXPECT_TRUE(has(" ERROR:  Argument name \"zz\" not found\n"));
  EXPECT_TRUE(has(" ERROR:   Expected \"=\" but found \"5\"\n"));

  // A known name right before "}" ends the spec silently; a token that is
  // no name ends it with a report.
  uclose(INUNIT);
  for (auto& p : pos) p = {NOTSET, NOTSET};
  open("start } ( x");
  inok = true;
  EXPECT_FALSE(gtargn(tab, idx, pos.data(), inok));
  EXPECT_TRUE(inok);
  EXPECT_FALSE(gtargn(tab, idx, pos.data(), inok));
  EXPECT_FALSE(inok);
  EXPECT_TRUE(has(" ERROR:  Expected argument name or \"}\" but found \"(\"\n"));
  EXPECT_EQ(std::string(toktext()), "x");

  // An unknown name directly before "}": the brace is no value, which ends
  // the run.
  uclose(INUNIT);
  open("bogus }");
  inok = true;
  EXPECT_FALSE(gtargn(tab, idx, pos.data(), inok));
  EXPECT_TRUE(runctl.errflg);
  EXPECT_TRUE(has(" ERROR:  Argument name \"bogus\" not found\n"));
  EXPECT_TRUE(has(" ERROR:  Expected NAME=VALUE or NAME=(LIST) not \"}\"\n"));
}

TEST_F(Values, IntegerAndRealLists) {
  struct Case {
    const char* text;
    bool lnull;
    int maxn;
    std::vector<double> want;
    bool ok;
    const char* msg;  // expected in the report, or empty
  };
  const double U = NOTSET, R = DNOTST;
  const Case ints[] = {
      {"7", false, 3, {7}, true, ""},
      {"(1, ,3)", false, 3, {1, U, 3}, true, ""},
      {"(1,)", false, 3, {1, U}, true, ""},
      {"(,)", false, 3, {U, U}, true, ""},
      {"()", false, 3, {}, true, ""},
      {"()", true, 3, {}, false, "Found a NULL value; check for null list."},
      {"(1,,2)", true, 3, {1}, false, "Found a NULL value; check your commas."},
      {"(1 2 3 4)", false, 3, {1, 2, 3}, false, "Integer vector exceeds 3, the maximum number of elements."},
      {"(1 b 2)", false, 3, {1}, false, "Expected an integer not \"b\""},
      {"b", false, 3, {}, false, "Expected an integer or an integer list, not \"b\""},
  };
  for (const Case& c : ints) {
    SCOPED_TRACE(c.text);
    open(std::string(c.text) + " next");
    std::array<int, 5> v{};
    int n = -1;
    bool ok = true, inok = true;
    gtintv(TLPAR, c.lnull, c.maxn, v.data(), n, ok, inok);
    ASSERT_EQ(n, static_cast<int>(c.want.size()));
    for (int i = 1; i <= n; ++i) EXPECT_EQ(v[static_cast<std::size_t>(i)], c.want[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(inok, c.ok);
    EXPECT_EQ(std::string(toktext()), "next");
    if (*c.msg) {
      EXPECT_TRUE(has(std::string(" ERROR:  ") + c.msg + "\n")) << scr_since();
    } else {
      EXPECT_EQ(scr_since(), "");
    }
    uclose(INUNIT);
  }
  const Case reals[] = {
      {"3", false, 3, {3.0}, true, ""},
      {"(1.5 2, ,3e1)", false, 4, {1.5, 2.0, R, 30.0}, true, ""},
      {"()", true, 4, {}, true, ""},
      {"(1 x)", false, 4, {1.0}, false, "Expected an real number not \"x\""},
      {"(1 2)", false, 1, {1.0}, false, "Real vector exceeds 1, the maximum number of elements."},
      {"x", false, 4, {}, false, "Expected a real number or a list of real numbers, not \"x\""},
  };
  for (const Case& c : reals) {
    SCOPED_TRACE(c.text);
    open(std::string(c.text) + " next");
    std::array<double, 5> v{};
    int n = -1;
    bool ok = true, inok = true;
    gtdblv(TLPAR, c.lnull, c.maxn, v.data(), n, ok, inok);
    ASSERT_EQ(n, static_cast<int>(c.want.size()));
    for (int i = 1; i <= n; ++i) EXPECT_DOUBLE_EQ(v[static_cast<std::size_t>(i)], c.want[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(std::string(toktext()), "next");
    if (*c.msg) {
      EXPECT_TRUE(has(std::string(" ERROR:  ") + c.msg + "\n")) << scr_since();
    } else {
      EXPECT_EQ(scr_since(), "");
    }
    uclose(INUNIT);
  }
}

// Initial values of coefficients: empty elements count without a value,
// f and e mark fixed and estimated, and the capacity bounds the list.
TEST_F(Values, CoefficientLists) {
  struct Case {
    const char* text;
    int maxn;
    int n;
    std::vector<double> val;  // slots 1 .. size; -7 untouched
    std::vector<int> fix;     // 1 fixed, 0 not, -1 untouched
    bool ok;
    const char* msg;  // expected in the report, or empty
    const char* next;  // the token current afterwards
  };
  const Case cases[] = {
      {"(0.1, , 0.3e)", 3, 3, {0.1, -7, 0.3}, {-1, -1, 0}, true, "", "next"},
      {"(0.1,)", 3, 2, {0.1, -7}, {-1, -1}, true, "", "next"},
      {"(,0.2F)", 3, 2, {-7, 0.2}, {-1, 1}, true, "", "next"},
      {"()", 3, 0, {}, {}, true, "", "next"},
      {"0.5 f", 3, 1, {0.5}, {1}, true, "", "next"},
      {"0.5", 3, 1, {0.5}, {0}, true, "", "next"},
      {"(1 2 3)", 2, 2, {1, 2}, {-1, -1}, false,
       "Real vector exceeds 2, the maximum number of elements.", "next"},
      {"(1 x 2)", 3, 1, {1}, {0}, false, "Expected an real number not \"x\"", "next"},
      // A token that starts no value stays for the parser.
      {"x", 3, 0, {}, {}, false, "Expected a real number or a list of real numbers, not \"x\"",
       "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    open(std::string(c.text) + " next");
    std::array<double, 5> v;
    v.fill(-7.0);
    bool fx[5] = {false, false, false, false, false};
    // Flags start "untouched" as true for the slots the case leaves alone.
    for (int i = 1; i < 5; ++i) fx[i] = true;
    int n = -1;
    bool ok = true, inok = true;
    gtcoef(c.maxn, n, fx, v.data(), ok, inok);
    EXPECT_EQ(n, c.n);
    for (std::size_t i = 1; i <= c.val.size(); ++i) EXPECT_DOUBLE_EQ(v[i], c.val[i - 1]) << i;
    for (std::size_t i = 1; i <= c.fix.size(); ++i) {
      if (c.fix[i - 1] >= 0) {
        EXPECT_EQ(fx[i], c.fix[i - 1] == 1) << i;
      } else {
        EXPECT_TRUE(fx[i]) << i;  // left as it was
      }
    }
    // Nothing is written beyond the capacity.
    for (int i = c.maxn + 1; i < 5; ++i) EXPECT_DOUBLE_EQ(v[static_cast<std::size_t>(i)], -7.0) << i;
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(inok, c.ok);
    EXPECT_EQ(std::string(toktext()), c.next);
    if (*c.msg) {
      EXPECT_TRUE(has(std::string(" ERROR:  ") + c.msg + "\n")) << scr_since();
    } else {
      EXPECT_EQ(scr_since(), "");
    }
    uclose(INUNIT);
  }
}

TEST_F(Values, TextToNumber) {
  struct Case {
    const char* text;
    double want;
    int end;  // position after the number; 1 when none
  };
  for (Case c : {Case{"1.5e3", 1500.0, 6}, Case{"1.5d-1", 0.15, 7}, Case{"2.", 2.0, 3},
                 Case{".5", 0.5, 3}, Case{"e5", 0.0, 1}, Case{"1.5e", 1.5, 4},
                 Case{"1.5ex", 1.5, 4}, Case{"-1^2", -100.0, 5}, Case{"-.", 0.0, 1}}) {
    SCOPED_TRACE(c.text);
    int p = 1;
    std::string t = c.text;
    EXPECT_EQ(ctod(t, p, static_cast<int>(t.size())), c.want);
    EXPECT_EQ(p, c.end);
  }
  int p = 1;
  EXPECT_EQ(ctoi("-12x", p, 4), -12);
  EXPECT_EQ(p, 4);
  p = 1;
  EXPECT_EQ(ctoi("-", p, 1), 0);
  EXPECT_EQ(p, 1);
  p = 1;
  // Digits beyond the int range are no integer: nothing is read.
  for (const char* t : {"99999999999999999999", "2147483648", "-2147483649"}) {
    p = 1;
    EXPECT_EQ(ctoi(t, p, static_cast<int>(std::strlen(t))), 0) << t;
    EXPECT_EQ(p, 1) << t;
  }
  p = 1;
  EXPECT_EQ(ctoi("2147483647", p, 10), 2147483647);
  EXPECT_EQ(p, 11);
  p = 1;
  EXPECT_EQ(ctoi("-2147483648", p, 11), -2147483647 - 1);
  EXPECT_EQ(p, 12);

  // A number token is read again from the line: an integer serves as a real.
  open("3 x");
  double x = 0;
  EXPECT_TRUE(tokdbl(x));
  EXPECT_EQ(x, 3.0);
  EXPECT_FALSE(tokdbl(x));
  EXPECT_EQ(std::string(toktext()), "x");
}

TEST_F(Values, ChoicesNamesAndStrings) {
  const Kwtab& yn = kwtab<"no", "yes">;
  const char* msg = "Available options for fixmdl are no or yes.";
  std::array<int, 4> v{};
  int n = 0;
  bool ok = true, inok = true;
  open("YES (no, yes) maybe 'yes'");
  gtchoi(TLPAR, false, 3, yn, msg, v.data(), n, ok, inok);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(v[1], 2);
  gtchoi(TLPAR, false, 3, yn, msg, v.data(), n, ok, inok);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(v[1], 1);
  EXPECT_EQ(v[2], 2);
  EXPECT_TRUE(inok);
  gtchoi(TLPAR, false, 3, yn, msg, v.data(), n, ok, inok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(std::string(toktext()), "maybe");  // left for the argument loop
  nxttok();
  gtchoi(TLPAR, false, 3, yn, msg, v.data(), n, ok, inok);  // a quoted string never matches
  EXPECT_FALSE(ok);
  EXPECT_FALSE(inok);
  uclose(INUNIT);

  // A single title longer than the buffer is cut, with a warning.
  std::string data(5, ' ');
  std::array<int, 3> ptrs{};
  open("abcdefg");
  ok = inok = true;
  gtnamv(TLPAR, false, 1, data, ptrs.data(), n, ok, inok);
  EXPECT_TRUE(inok);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(data.substr(0, static_cast<std::size_t>(ptrs[1] - 1)), "abcde");
  EXPECT_TRUE(has(" WARNING:  This title will be truncated at the first 5 characters.\n"));
  uclose(INUNIT);

  struct Case {
    const char* text;
    bool nonull;
    std::vector<std::string> want;
    bool ok;
    const char* msg;  // the case's one report, or nothing
  };
  for (const Case& c :
       {Case{"(a, , b)", false, {"a", "?", "b"}, true, ""},
        Case{"(a, , b)", true, {"a", "b"}, false, "Found a NULL value; check your commas."},
        Case{"(a b 'c d')", false, {"a", "b", "c d"}, true, ""},
        Case{"()", true, {}, true, ""},
        Case{"(a toolongname)", false, {"a"}, false,
             "Values for this argument cannot be longer than 8 characters."},
        Case{"(a 1 b)", false, {"a"}, false, "Expected a NAME or QUOTE not \"1\""},
        // Beyond the maximum an empty element is refused and reading goes
        // on; a value is refused and the rest skipped.
        Case{"(a b c d e ,)", false, {"a", "b", "c", "d", "e"}, false,
             "List of names exceeds 5, the maximum number of elements."},
        Case{"(a b c d e f g)", false, {"a", "b", "c", "d", "e"}, false,
             "List of names exceeds 5, the maximum number of elements."},
        Case{"= x", false, {}, false,
             "Expected a NAME or a QUOTE or a list of either, not \"=\""},
        Case{"single", false, {"single"}, true, ""}}) {
    SCOPED_TRACE(c.text);
    std::string buf(40, ' ');
    std::array<int, 6> p{};
    open(std::string(c.text) + " next");
    ok = inok = true;
    gtstrv(TLPAR, c.nonull, 5, buf, p.data(), n, 8, ok, inok);
    ASSERT_EQ(n, static_cast<int>(c.want.size()));
    for (int i = 1; i <= n; ++i)
      EXPECT_EQ(buf.substr(static_cast<std::size_t>(p[static_cast<std::size_t>(i - 1)] - 1),
                           static_cast<std::size_t>(p[static_cast<std::size_t>(i)] - p[static_cast<std::size_t>(i - 1)])),
                c.want[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(ok, c.ok);
    if (std::string(c.text) != "= x") {
      EXPECT_EQ(std::string(toktext()), "next");
    }
    if (*c.msg) {
      EXPECT_TRUE(has(std::string(" ERROR:  ") + c.msg + "\n")) << scr_since();
      EXPECT_EQ(scr_since().find("ERROR"), scr_since().rfind("ERROR")) << scr_since();
    } else {
      EXPECT_EQ(scr_since(), "");
    }
    uclose(INUNIT);
  }
}

TEST_F(Values, DatesFixTheSeasonalPeriod) {
  struct Case {
    bool perfix;
    int sp;
    const char* text;
    Date want;       // the date when accepted
    bool ok;
    bool perfix2;    // after the call
    int sp2;
    const char* msg;
  };
  const Case cases[] = {
      {false, 12, "1990", {1990, 0}, true, true, 1, ""},
      {false, 12, "1990.jan", {1990, 1}, true, true, 12, ""},
      {false, 12, "1990.4", {1990, 4}, true, false, 12, ""},
      {true, 12, "1990.4", {1990, 4}, true, true, 12, ""},
      {true, 12, "1990.13", {}, false, true, 12, " ERROR:  Not a valid date\n"},
      {true, 12, "1990.JAN", {1990, 1}, true, true, 12, ""},
      {true, 12, "1990.January", {1990, 1}, true, true, 12, ""},
      {true, 12, "1990.Sep", {1990, 9}, true, true, 12, ""},
      {true, 12, "1990.ja", {}, false, true, 12, " ERROR:  Not a valid date\n"},
      {true, 4, "1990.jan", {}, false, true, 4, "\n ERROR:  Invalid date, seasonal period of data not monthly.\n"},
      {true, 4, "1990.3", {1990, 3}, true, true, 4, ""},
      {true, 12, "1990", {}, false, true, 12, "\n ERROR:  Invalid date, seasonal period of data not annual.\n"},
      {true, 1, "1990.4", {}, false, true, 1, " ERROR:  Invalid date, no period for nonseasonal data\n"},
      {true, 12, "'1990.1'", {}, false, true, 12, " ERROR:  Not a valid date - remove quotes.\n"},
      {true, 1, "abc", {}, false, true, 1, " ERROR:  Not a valid date\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    hvtest::Capture s(44);
    filpool.scrunt = s.unit();
    open(std::string(c.text) + " next");
    bool perfix = c.perfix, dateok = false, inok = true;
    int sp = c.sp;
    Date d;
    tokdat(perfix, sp, d, dateok, inok);
    EXPECT_EQ(dateok, c.ok);
    EXPECT_EQ(inok, c.ok);
    if (c.ok) {
      EXPECT_EQ(d.year, c.want.year);
      EXPECT_EQ(d.period, c.want.period);
    }
    EXPECT_EQ(perfix, c.perfix2);
    EXPECT_EQ(sp, c.sp2);
    EXPECT_EQ(std::string(toktext()), "next");
    if (*c.msg) {
      EXPECT_NE(s.text().find(c.msg), std::string::npos) << s.text();
      EXPECT_NE(err_since().find(c.msg), std::string::npos) << err_since();
    } else {
      EXPECT_EQ(s.text(), "");
      EXPECT_EQ(err_since(), "");
    }
    uclose(INUNIT);
    filpool.scrunt = screen.unit();
  }
}

TEST_F(Values, SpansAndSpanErrors) {
  bool perfix = true, ok = true, inok = true;
  int sp = 12, n = 0;
  std::array<Date, 4> d{};
  open("(, 1990.12) (1990.1 ,) (1990.1,,1991.1) next");
  gtdatv(perfix, sp, TLPAR, false, 2, d.data(), n, ok, inok);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(d[1].year, NOTSET);
  EXPECT_EQ(d[2].year, 1990);
  EXPECT_EQ(d[2].period, 12);
  gtdatv(perfix, sp, TLPAR, false, 2, d.data(), n, ok, inok);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(d[1].period, 1);
  EXPECT_EQ(d[2].year, NOTSET);
  EXPECT_TRUE(inok);
  gtdatv(perfix, sp, TLPAR, true, 2, d.data(), n, ok, inok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(std::string(toktext()), "next");
  EXPECT_TRUE(has(" ERROR:  Found a NULL date; check your commas.\n"));

  // One period early: the start message only; two periods too long: the end
  // message only.
  hvtest::Capture s(44);
  filpool.scrunt = s.unit();
  cvrerr("series", {1990, 1}, 24, "span", {1989, 12}, 24, 12);
  EXPECT_EQ(s.text(),
            " ERROR: span start date, 1989.Dec, must begin on or after \n"
            "        series start date, 1990.Jan.\n\n");
  hvtest::Capture s2(45);
  filpool.scrunt = s2.unit();
  cvrerr("series", {1990, 1}, 24, "span", {1990, 1}, 26, 12);
  EXPECT_EQ(s2.text(),
            " ERROR: span end date, 1992.Feb, must end on or before \n"
            "        series end date, 1991.Dec.\n\n");
}

}  // namespace

namespace {

// The range-checked scalars: the value, the outcome, which switch a
// refusal clears, and the case's one report at the value.
TEST_F(Values, RangeCheckedScalars) {
  const char* const LOW = "Value must be at least 1.";
  const char* const HIGH = "Value must be at most 5.";
  struct Case {
    const char* text;
    int st;
    double v;          // the value, when one was read
    bool inok, rngok;  // after the call
    const char* msg;   // the report, or nothing
  };
  const Case ints[] = {
      {"3", RNGOK, 3, true, true, ""},
      {"1", RNGOK, 1, true, true, ""},
      {"5", RNGOK, 5, true, true, ""},
      {"0", RNGLOW, 0, true, false, LOW},
      {"6", RNGHIG, 6, true, false, HIGH},
      {"(4)", RNGOK, 4, true, true, ""},
      {"x", RNGNON, -1, false, true, "Expected an integer or an integer list, not \"x\""},
      {"(1 2)", RNGNON, -1, false, true, "Integer vector exceeds 1, the maximum number of elements."},
      {"2.5", RNGNON, -1, false, true, "Expected an integer or an integer list, not \"2.5\""},
  };
  for (const Case& c : ints) {
    SCOPED_TRACE(c.text);
    open(std::string("  ") + c.text + " next");
    int v = -1;
    bool inok = true, rngok = true;
    EXPECT_EQ(read_int({1, LOW}, {5, HIGH}, v, inok, rngok), c.st);
    EXPECT_EQ(v, static_cast<int>(c.v));
    EXPECT_EQ(inok, c.inok);
    EXPECT_EQ(rngok, c.rngok);
    EXPECT_EQ(std::string(toktext()), "next");
    if (*c.msg) {
      // The range messages stand at the value's first token (column 3).
      const std::string at = c.st == RNGNON ? "" : "\n Line    1:  " + std::string("  ") + c.text +
                                                       " next\n" + std::string(15, ' ') + "^\n";
      EXPECT_TRUE(has(at + " ERROR:  " + c.msg + "\n")) << scr_since();
      EXPECT_EQ(scr_since().find("ERROR"), scr_since().rfind("ERROR")) << scr_since();
    } else {
      EXPECT_EQ(scr_since(), "");
    }
    uclose(INUNIT);
  }
  // Without limits every integer passes.
  open("-2147483647 next");
  int v = 0;
  bool inok = true;
  EXPECT_EQ(read_int(NOILO, NOIHI, v, inok, inok), RNGOK);
  EXPECT_EQ(v, -2147483647);
  uclose(INUNIT);

  // Reals: a limit that does not pass itself, and one that does.
  const char* const POS = "Value of x must be greater than zero.";
  const char* const ONE = "Value of x cannot be greater than 1.";
  const Case reals[] = {
      {"0.5", RNGOK, 0.5, true, true, ""},
      {"1", RNGOK, 1.0, true, true, ""},
      {"1e0", RNGOK, 1.0, true, true, ""},
      {"0", RNGLOW, 0.0, true, false, POS},
      {"-0.1", RNGLOW, -0.1, true, false, POS},
      {"1.01", RNGHIG, 1.01, true, false, ONE},
      {"x", RNGNON, -1, false, true, "Expected a real number or a list of real numbers, not \"x\""},
  };
  for (const Case& c : reals) {
    SCOPED_TRACE(c.text);
    open(std::string(c.text) + " next");
    double d = -1;
    bool dinok = true, rngok = true;
    EXPECT_EQ(read_real({0.0, false, POS}, {1.0, true, ONE}, d, dinok, rngok), c.st);
    EXPECT_DOUBLE_EQ(d, c.v);
    EXPECT_EQ(dinok, c.inok);
    EXPECT_EQ(rngok, c.rngok);
    if (*c.msg) {
      EXPECT_TRUE(has(std::string(" ERROR:  ") + c.msg + "\n")) << scr_since();
    } else {
      EXPECT_EQ(scr_since(), "");
    }
    uclose(INUNIT);
  }
}

// One text into a fixed field: refused when too long by read_text, cut
// with a warning by read_name; one keyword choice.
TEST_F(Values, SingleTextsAndChoices) {
  std::string field(6, '#');
  int len = -1;
  bool inok = true;
  open("abc 'abcdefg' abcdefg next");
  EXPECT_TRUE(read_text(6, field, len, inok));
  EXPECT_EQ(field, "abc   ");
  EXPECT_EQ(len, 3);
  EXPECT_FALSE(read_text(6, field, len, inok));
  EXPECT_FALSE(inok);
  EXPECT_EQ(field, "abc   ");  // untouched
  EXPECT_TRUE(has(" ERROR:  Values for this argument cannot be longer than 6 characters.\n"));
  inok = true;
  EXPECT_TRUE(read_name(6, field, len, inok));
  EXPECT_TRUE(inok);
  EXPECT_EQ(field, "abcdef");
  EXPECT_EQ(len, 6);
  EXPECT_TRUE(has(" WARNING:  This title will be truncated at the first 6 characters.\n"));
  EXPECT_EQ(std::string(toktext()), "next");
  uclose(INUNIT);

  const Kwtab& yn = kwtab<"yes", "no">;
  open("No maybe");
  inok = true;
  EXPECT_EQ(read_choice(yn, "Pick yes or no.", inok), 2);
  EXPECT_EQ(read_choice(yn, "Pick yes or no.", inok), 0);
  EXPECT_FALSE(inok);
  EXPECT_EQ(std::string(toktext()), "maybe");
  EXPECT_TRUE(has(" ERROR:  Pick yes or no.\n"));
}

// Where the list readers differ: an empty list refused by the integers
// only, empty elements of choices never values, names cut only alone.
TEST_F(Values, ListKindsDiffer) {
  const Kwtab& yn = kwtab<"yes", "no">;
  struct Case {
    const char* text;
    bool lnull;
    std::vector<int> want;
    bool ok;
    std::vector<std::string> msgs;  // the case's reports, in order
  };
  const Case cases[] = {
      {"(yes ,, no)", false, {1, 2}, false, {"Pick yes or no."}},
      {"(yes ,, no)", true, {1, 2}, false, {"Found a NULL value; check your commas."}},
      {"(bogus no)", false, {0, 2}, false, {"Pick yes or no."}},
      {"(yes 'no')", false, {1, 0}, false, {"Pick yes or no."}},
      {"(yes no yes)", false, {1, 2}, false,
       {"List of names exceeds 2, the maximum number of elements."}},
      {"(yes 3)", false, {1}, false, {"Expected a NAME or QUOTE not \"3\""}},
      {"()", true, {}, true, {}},
      {"3", false, {}, false,
       {"Expected a name or a quote or a list of names or quotes, not \"3\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    open(std::string(c.text) + " next");
    std::array<int, 4> v{};
    int n = -1;
    bool ok = true, inok = true;
    gtchoi(TLPAR, c.lnull, 2, yn, "Pick yes or no.", v.data(), n, ok, inok);
    ASSERT_EQ(n, static_cast<int>(c.want.size()));
    for (int i = 1; i <= n; ++i) EXPECT_EQ(v[static_cast<std::size_t>(i)], c.want[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(std::string(toktext()), "next");
    std::string want;
    for (const std::string& m : c.msgs) want += " ERROR:  " + m + "\n";
    std::string got;
    const std::string text = scr_since();
    for (std::size_t p = text.find(" ERROR:"); p != std::string::npos; p = text.find(" ERROR:", p + 1))
      got += text.substr(p, text.find('\n', p) + 1 - p);
    EXPECT_EQ(got, want);
    EXPECT_EQ(err_since(), text);
    uclose(INUNIT);
  }

  // Names: a list may hold longer names than one alone (no cut in a list);
  // an empty element beyond the maximum ends the list.
  std::string data(5, ' ');
  std::array<int, 4> ptrs{};
  int n = 0;
  bool ok = true, inok = true;
  open("(abc de) (a b ,) next");
  gtnamv(TLPAR, false, 2, data, ptrs.data(), n, ok, inok);
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(ok);
  EXPECT_EQ(scr_since(), "");
  gtnamv(TLPAR, false, 2, data, ptrs.data(), n, ok, inok);
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(has(" ERROR:  List of names exceeds 2, the maximum number of elements.\n"));
  EXPECT_EQ(std::string(toktext()), "next");
}

}  // namespace
