// Formula texts: polynomial texts, difference factors, products, the
// formulas of the cycle and the remaining part, and the stop of a text or
// a list that would pass its bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "vorne/vrnfrm.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace {

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The text of a polynomial given from B^0 on, the final line joined
// behind the text.
std::string poly(std::vector<double> c, double tol = 1e-6) {
  c.insert(c.begin(), 0.0);
  std::string t, l;
  hv::polytx("B", c.data(), static_cast<int>(c.size()) - 1, tol, t, l);
  EXPECT_EQ(t.size(), 2000u);
  EXPECT_EQ(l.size(), 120u);
  return rtrim(t) + rtrim(l);
}

hv::Vpolst list(const std::vector<std::vector<double>>& ps) {
  hv::Vpolst pl;
  for (const auto& p : ps) {
    std::vector<double> c(p);
    c.insert(c.begin(), 0.0);
    hv::AddPolsAsIs(pl, c.data(), static_cast<int>(p.size()));
  }
  return pl;
}

class Formula : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    hv::vrnrst();
    hv::vrnpar = hv::Vrnpar{};
  }
  void TearDown() override {
    hv::vrnpar = hv::Vrnpar{};
    MessageTest::TearDown();
  }
};

TEST_F(Formula, PolynomialTexts) {
  struct Case {
    std::vector<double> c;
    const char* text;
  } cases[] = {
      {{1}, ""},
      {{-1}, "-1"},
      {{2.5}, "+  2.500"},
      {{0, 0}, ""},
      {{1, 0, 0}, "1"},
      {{1, -0.5, 0, 0.3}, "(1-0.5000B+ 0.3000B^3)"},
      {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1}, "(1-B^12)"},
      {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -12}, "(1-12B^12)"},
      {{1, 100}, "(1+  100.0B)"},
      {{1, 99.5}, "(1+  99.50B)"},
      {{1, 0.05}, "(1+ 0.5000E-01B)"},
      {{1, 2}, "(1+2B)"},
      {{1, 0, -0.25}, "(1-0.2500B^2)"},
      {{1, 1e-7, 1}, "(1+B^2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(poly(c.c), c.text);
  }
  // zfrm's tolerance keeps a tiny coefficient.
  EXPECT_EQ(poly({1, 1e-7}, 1e-16), "(1+ 0.1000E-06B)");
}

TEST_F(Formula, Factors) {
  struct Case {
    int d, s, ds, sfull;
    const char* text;
  } cases[] = {
      {2, 12, 0, 0, "[(1-B)^2]"},
      {1, 12, 0, 0, "(1-B)"},
      {0, 4, 2, 0, "(1-B^4)^2"},
      {1, 12, 1, 0, "(1-B)(1-B^12)"},
      {0, 4, 0, 1, "(1+B+B^2+B^3)"},
  };
  hv::Vpolst none;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string t, l;
    hv::cmptx("B", none, c.d, c.s, c.ds, c.sfull, t, l);
    EXPECT_EQ(rtrim(t) + rtrim(l), c.text);
  }
  std::string l;
  hv::factx("F", 12, 2, l);
  EXPECT_EQ(rtrim(l), "(1-F^12)^2");
}

TEST_F(Formula, HodrickPrescottModel) {
  const double hp[] = {0, 1, 0.4, 0.1};
  std::string l;
  hv::zfrm(hp, l);
  EXPECT_EQ(l.size(), 120u);
  EXPECT_EQ(rtrim(l), "(1-B)^2z(t)=(1+ 0.4000B+ 0.1000B^2)b(t)");
}

TEST_F(Formula, CycleAndTrendFormulas) {
  const hv::Vpolst ar = list({{1, 0.5}}), ma = list({{1, -0.7}});
  std::string tc = hv::frmtxt(), tm = hv::frmtxt();
  hv::mdltx("B", ar, 1, 12, 0, ma, 0.5, 0.1234, tc, tm);
  EXPECT_EQ(rtrim(tm), "[(1+ 0.5000B)(1-B)]m(t)=(1-0.7000B)  niid~(0, 0.1234Va)");
  EXPECT_EQ(rtrim(tc), "[(1+ 0.5000B)]C(t)=(1-0.7000B)(1-B)  niid~(0, 0.5000Va)");

  // One regular and one seasonal difference: the cycle's AR side has the
  // seasonal sum and no difference, its MA side none.
  hv::mdltx("B", ar, 1, 12, 1, ma, 0.5, 0.1234, tc, tm);
  EXPECT_EQ(rtrim(tm).substr(0, 33), "[(1+ 0.5000B)(1-B)(1-B^12)]m(t)=(");
  const std::string cyc = rtrim(tc);
  ASSERT_EQ(cyc.find('\r'), std::string::npos);
  EXPECT_EQ(cyc, "[(1+ 0.5000B)(1+B+B^2+B^3+B^4+B^5+B^6+B^7+B^8+B^9+B^10+B^11)]C(t)=(1-0.7000B)"
                 "  niid~(0, 0.5000Va)");

  // No differences: the cycle's MA side gets both.
  hv::mdltx("B", ar, 0, 12, 0, ma, 0.5, 0.1234, tc, tm);
  EXPECT_EQ(rtrim(tc), "[(1+ 0.5000B)]C(t)=(1-0.7000B)[(1-B)^2]  niid~(0, 0.5000Va)");
  // Two differences: the cycle keeps none of them.
  hv::mdltx("B", ar, 2, 12, 0, ma, 0.5, 0.1234, tc, tm);
  EXPECT_EQ(rtrim(tc), "[(1+ 0.5000B)]C(t)=(1-0.7000B)  niid~(0, 0.5000Va)");
  EXPECT_EQ(rtrim(tm), "[(1+ 0.5000B)[(1-B)^2]]m(t)=(1-0.7000B)  niid~(0, 0.1234Va)");
}

TEST_F(Formula, LongLinesAreFlushed) {
  // 35 terms: lines are flushed before 119 characters, each behind CR LF.
  std::vector<double> c(36, 0.0);
  c[1] = 1;
  for (int j = 2; j <= 35; ++j) c[static_cast<std::size_t>(j)] = 0.123 * (j % 2 ? 1 : -1);
  std::string t, l;
  hv::polytx("B", c.data(), 35, 1e-6, t, l);
  const std::string s = rtrim(t);
  ASSERT_EQ(s.substr(0, 2), "\r\n");
  std::string all = s + "\r\n" + rtrim(l);
  std::vector<std::string> lines;
  for (std::size_t p = 2, q; p < all.size(); p = q + 2) {
    q = all.find("\r\n", p);
    if (q == std::string::npos) q = all.size();
    lines.push_back(all.substr(p, q - p));
  }
  ASSERT_GE(lines.size(), 3u);
  std::string joined;
  for (const auto& x : lines) {
    EXPECT_LT(x.size(), 120u);
    if (&x != &lines.back()) {
      EXPECT_GT(x.size(), 105u);  // flushed only when the next term does not fit
    }
    joined += x;
  }
  EXPECT_EQ(joined.substr(0, 14), "(1-0.1230B+ 0.");
  EXPECT_EQ(joined.substr(joined.size() - 13), "+ 0.1230B^34)");
  EXPECT_FALSE(hv::runctl.errflg);
}

TEST_F(Formula, ComponentFormulas) {
  // comp 3: the module's ARIMA model (0 1 1)(0 1 1)12.
  hv::vrnpar.p = 0;
  hv::vrnpar.q = 1;
  hv::vrnpar.d = 1;
  hv::vrnpar.bd = 1;
  hv::vrnpar.bp = 0;
  hv::vrnpar.bq = 1;
  hv::vrnpar.mq = 4;
  hv::vrnpar.th[1] = 0.4;
  hv::vrnpar.bth[1] = 0.6;
  const double hp[] = {0, 1, -0.5, 0};
  hv::Vcmpfr cm;
  std::string tc = hv::frmtxt(), tm = hv::frmtxt();
  hv::cmpfrm(hp, 3, cm, 2.0, 0.25, 1.0, tc, tm);
  EXPECT_EQ(rtrim(tm), "[(1-0.5000B)(1-B)(1-B^4)]m(t)=(1-0.4000B)(1-0.6000B^4)  niid~(0,  2.000Va)");
  EXPECT_EQ(rtrim(tc), "[(1-0.5000B)(1+B+B^2+B^3)]C(t)=(1-0.4000B)(1-0.6000B^4)  niid~(0, 0.5000Va)");

  // comp 1 and 2: the component polynomials; the transitory ones only for
  // the SA series.  Period 1 with d + bd differences.
  cm.trs = {0, 1, 0.3};
  cm.ntrs = 2;
  cm.tas = {0, 1, 0.9};
  cm.ntas = 2;
  cm.tan = {0, 1, 1};
  cm.ntan = 2;
  cm.thtc = {0, 1, 1};
  cm.nthtc = 2;
  cm.thsa = {0, 1, -0.2};
  cm.nthsa = 2;
  hv::cmpfrm(hp, 1, cm, 2.0, 0.25, 3.0, tc, tm);
  EXPECT_EQ(rtrim(tm), "[(1-0.5000B)(1+ 0.3000B)[(1-B)^2]]m(t)=(1+B)  niid~(0,  6.000Va)");
  EXPECT_EQ(rtrim(tc), "[(1-0.5000B)(1+ 0.3000B)]C(t)=(1+B)  niid~(0,  1.500Va)");
  hv::cmpfrm(hp, 2, cm, 2.0, 0.25, 3.0, tc, tm);
  EXPECT_EQ(rtrim(tc), "[(1-0.5000B)(1+ 0.3000B)(1+ 0.9000B)(1+B)]C(t)=(1-0.2000B)  niid~(0,  1.500Va)");

  // Any other comp leaves the texts alone.
  const std::string kc = tc, km = tm;
  hv::cmpfrm(hp, 4, cm, 2.0, 0.25, 3.0, tc, tm);
  EXPECT_EQ(tc, kc);
  EXPECT_EQ(tm, km);
  EXPECT_FALSE(hv::runctl.errflg);
}

// What a stop leaves: the abort flag, the one stop line on the screen and
// in the error file.
void stopped(const hvtest::Capture& screen, const hvtest::Capture& err) {
  EXPECT_TRUE(hv::runctl.errflg);
  EXPECT_EQ(screen.text(), " STOP function ABORTA\n");
  EXPECT_EQ(err.text(), " STOP function ABORTA\n");
}

TEST_F(Formula, SixthPolynomialStops) {
  hv::Vpolst pl = list({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}});
  ASSERT_FALSE(hv::runctl.errflg);
  const hv::Vpolst before = pl;
  const double c[] = {0, 0.5};
  hv::AddPols(pl, c, 1);
  stopped(screen, err);
  EXPECT_EQ(pl.n, 5);
  EXPECT_EQ(pl.c, before.c);
  EXPECT_EQ(pl.len, before.len);
}

TEST_F(Formula, LongPolynomialStops) {
  // 36 coefficients do not fit a row of the list.
  std::vector<double> c(37, 0.1);
  hv::Vpolst pl;
  hv::AddPolsNeg(pl, c.data(), 35);
  stopped(screen, err);
  EXPECT_EQ(pl.n, 0);
}

TEST_F(Formula, ArimaFormulaStopsWritingNothing) {
  // A seasonal factor of a period the list cannot hold stops the formula
  // before any text is written.
  hv::vrnpar.bq = 1;
  hv::vrnpar.mq = 40;
  const double hp[] = {0, 1, 0, 0};
  std::string tc = hv::frmtxt(), tm = hv::frmtxt();
  hv::arimfr(hp, 1.0, 1.0, tc, tm);
  stopped(screen, err);
  EXPECT_EQ(tc, hv::frmtxt());
  EXPECT_EQ(tm, hv::frmtxt());
}

TEST_F(Formula, TextLimit) {
  std::string text = hv::frmtxt(), line = hv::frmlin();
  const std::string piece(100, 'x');
  for (int i = 0; i < 19; ++i) {
    line.replace(0, 100, piece);
    hv::AppendLine(text, line);
    ASSERT_FALSE(hv::runctl.errflg) << i;
  }
  // 19 lines of 100 and 18 breaks: 1936 characters.  A line of 63 more
  // passes 1998 and stops with the text kept.
  EXPECT_EQ(rtrim(text).size(), 1936u);
  const std::string kept = text;
  line.replace(0, 63, std::string(63, 'y'));
  hv::AppendLine(text, line);
  stopped(screen, err);
  EXPECT_EQ(text, kept);
}

TEST_F(Formula, PiecesStopAtTheTextLimit) {
  // Pieces of 100 characters flush lines into the text until the four
  // lengths and 4 pass 1999: the stop keeps text and line.
  std::string text = hv::frmtxt(), line = hv::frmlin();
  const std::string piece(100, 'x');
  int n = 0;
  std::string kt, kl;
  while (!hv::runctl.errflg && n < 40) {
    kt = text;
    kl = line;
    hv::AppendStr("", piece, text, line);
    ++n;
  }
  stopped(screen, err);
  // The 20th piece: 18 lines of 102 (break and line) and a line of 100
  // are 1936, with the piece and 4 past 1999.
  EXPECT_EQ(n, 20);
  EXPECT_EQ(text, kt);
  EXPECT_EQ(line, kl);
}

TEST_F(Formula, JoinsAndPrepends) {
  // AppendLine into an empty text adds no break; into a text one.
  std::string text = hv::frmtxt(), line = hv::frmlin();
  line.replace(0, 3, "abc");
  hv::AppendLine(text, line);
  EXPECT_EQ(rtrim(text), "abc");
  EXPECT_EQ(line, hv::frmlin());
  line.replace(0, 2, "de");
  hv::AppendLine(text, line);
  EXPECT_EQ(rtrim(text), "abc\r\nde");

  // CatStr cuts instead of failing.
  std::string d(10, ' ');
  d.replace(0, 4, "abcd");
  hv::CatStr("123456789", 10, d, 10);
  EXPECT_EQ(d, "abcd12345 ");

  // PrependStr: a polynomial in front of a formula's line.
  std::string ot = hv::frmtxt(), ol = hv::frmlin();
  ol.replace(0, 4, "z(t)");
  hv::PrependStr("", "(1-B)", ot, ol);
  EXPECT_EQ(rtrim(ol), "(1-B)z(t)");
  EXPECT_EQ(ot, hv::frmtxt());
  EXPECT_FALSE(hv::runctl.errflg);
}

}  // namespace
