// The cycle report (part 6) and the report's fixed notes, model echo and
// phase diagrams.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "vorne/vrncyc.h"
#include "vorne/vrnfrm.h"
#include "vorne/vrnrpt.h"
#include "vorne/vrnstr.h"

namespace {

std::vector<std::string> split(const std::string& t) {
  std::vector<std::string> l;
  std::istringstream s(t);
  for (std::string x; std::getline(s, x);) {
    while (!x.empty() && x.back() == ' ') x.pop_back();
    l.push_back(x);
  }
  return l;
}

bool has(const std::vector<std::string>& l, const std::string& x) {
  return std::find(l.begin(), l.end(), x) != l.end();
}

class Cycle : public ::testing::Test {
 protected:
  void SetUp() override {
    hv::inirun();
    hv::vrnrst();
    cap.reset();
    cap = std::make_unique<hvtest::Capture>(48);
    hv::vrnstr.prtunt = cap->unit();
  }
  void TearDown() override {
    cap.reset();
    hv::vrnrst();
    hv::inirun();
  }
  std::vector<std::string> out() const { return split(cap->text()); }
  std::unique_ptr<hvtest::Capture> cap;
};

TEST_F(Cycle, SpectrumPeriods) {
  // Monthly, n 300: index k is a cycle of 600 / (12 k) = 50 / k years.
  struct Case {
    int spike;  // the one non-zero value (0: a flat spectrum)
    int ndif;
    const char *mode, *mean, *median;
  } cases[] = {
      // A spike at 10: mode and mean 5 years; the median index is the 9
      // values before the spike, 50 / 9 years.
      {10, 2, "          MODE   =         5.00 years cycle", "          MEAN   =         5.00 years cycle",
       "          MEDIAN =         5.56 years cycle"},
      // Largest first: the median index is 0.
      {1, 0, "          MODE   =        50.00 years cycle", "          MEAN   =        50.00 years cycle",
       "          MEDIAN =      INF  years cycle"},
      {10, 3, "          MODE   =      INF  years cycle", "          MEAN   =      INF  years cycle",
       "          MEDIAN =      INF  years cycle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spike);
    SetUp();
    std::vector<double> s(301, 0.0);
    s[static_cast<std::size_t>(c.spike)] = 1.0;
    hv::prtcyc(cap->unit(), s.data(), 300, 12, "SPECTRUM OF CYCLE", c.ndif);
    const auto l = out();
    EXPECT_TRUE(has(l, "      SPECTRUM OF CYCLE"));
    EXPECT_TRUE(has(l, c.mode));
    EXPECT_TRUE(has(l, c.mean));
    EXPECT_TRUE(has(l, c.median));
  }
}

TEST_F(Cycle, Report) {
  const double hp[] = {0, 1, 0.4, 0.1};
  std::vector<double> s(301, 0.0);
  s[10] = 1.0;
  hv::Vcycl c;
  c.hp = hp;
  std::string tc = "[(1+ 0.4000B)]C(t)=(1-B)  niid~(0, 0.5000Va)";
  std::string tm = "\r\n[(1+ 0.4000B)(1-B)]m(t)=\r\n(1-B)  niid~(0, 0.1234Va)";
  c.textc = tc;
  c.textm = tm;
  c.v = 4.0;
  c.w = 1.0;
  c.lambda = 9.0;
  c.sigma = 2.0;
  c.period = 120.0;
  c.lambda = 9.0;
  c.kind = 1;
  c.varc = 0.25;
  c.varm = 0.5;
  c.spec = s.data();
  for (int st : {0, 3, 1}) {
    SCOPED_TRACE(st);
    SetUp();
    c.errst = st;
    hv::rpcycl(c);
    const auto l = out();
    EXPECT_EQ(l[0], " PART 6 : ESTIMATION OF THE CYCLE");
    EXPECT_TRUE(has(l, "      (1) DECOMPOSITION OF THE TREND-CYCLE COMPONENT INTO :"));
    EXPECT_TRUE(has(l, "      Period associated with a 50% gain of filter:     120.0 (Default value)"));
    EXPECT_TRUE(has(l, "      \"FICTICIOUS\" MODEL FOR WK IMPLEMENTATION OF FILTER"));
    EXPECT_TRUE(has(l, "      (1-B)^2z(t)=(1+ 0.4000B+ 0.1000B^2)b(t)"));
    EXPECT_TRUE(has(l, "      Stochastic LONG TERM TREND m(t):"));
    // The formula's breaks start records of their own; no CR reaches the file.
    EXPECT_TRUE(has(l, "[(1+ 0.4000B)(1-B)]m(t)="));
    EXPECT_EQ(cap->text().find('\r'), std::string::npos);
    EXPECT_TRUE(has(l, "      " + tc));
    // sigma sqrt(v w) = 4, the cycle's sigma sqrt(lambda v w) = 12.
    EXPECT_TRUE(has(l, "      Long Term Trend:        4.000"));
    EXPECT_TRUE(has(l, "      Business Cycle:         12.00"));
    const bool fin = st != 1;
    EXPECT_EQ(has(l, "  Var(final error of Business Cycle Component)=            0.2500     in units of Va"), fin);
    EXPECT_EQ(has(l, "  Var(final error of LONG TERM TREND Component)=           0.5000     in units of Va"), fin);
    EXPECT_EQ(has(l, "  The business Cycle Component got unit roots in the AR part, so the variance of "
                     "final error of Business Cycle and LONG TERM TREND is infinite."),
              !fin);
    EXPECT_TRUE(has(l, "          MODE   =         5.00 years cycle"));
  }
}

TEST_F(Cycle, PhaseDiagrams) {
  // The value of element j is j: the rows show which elements are read.
  std::vector<double> a(1201), b(1201);
  for (int j = 0; j <= 1200; ++j) {
    a[static_cast<std::size_t>(j)] = j;
    b[static_cast<std::size_t>(j)] = 2000.0 - j;
  }
  struct Case {
    int q;
    std::vector<int> idx;
  } cases[] = {{12, {0, 10, 20, 40, 100}}, {4, {0, 30, 60, 120, 300}}, {1, {0, 120, 240, 480, 1200}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.q);
    SetUp();
    hv::prphd1(cap->unit(), a.data(), b.data(), c.q);
    const auto l = out();
    ASSERT_EQ(l.size(), 11u);
    EXPECT_EQ(l[4], std::string("      period of cycle    Delay(in ") + (c.q == 12 ? "months" : "time periods") + ")");
    for (std::size_t i = 0; i < 5; ++i) {
      char row[80];
      std::snprintf(row, sizeof row, "%6.1f       %6.1f", 2000.0 - c.idx[i],
                    static_cast<double>(c.idx[i]));
      EXPECT_EQ(l[6 + i].substr(l[6 + i].size() - 19), row) << l[6 + i];
    }
    EXPECT_EQ(l[6], "            INF        2000.0          0.0");
  }
  SetUp();
  hv::prphd2(cap->unit(), a.data(), b.data(), a.data(), b.data(), 12);
  const auto l = out();
  ASSERT_EQ(l.size(), 12u);
  EXPECT_EQ(l[8], "       20 years cycle  1990.0       1990.0         10.0         10.0");
}

TEST_F(Cycle, Notes) {
  EXPECT_EQ(hv::ordwrd(12), "   12TH");
  EXPECT_EQ(hv::ordwrd(3), "Third  ");
  EXPECT_EQ(hv::ordwrd(9), "ninth  ");
  const int u = cap->unit();
  hv::prmchg(u, 3, 0, 1, 1, 0, 1, 1);
  hv::prmchg(u, 6, 0, 1, 1, 0, 1, 1);
  hv::prnadm(u, 1);
  hv::prnadm(u, 2);
  const int fix[] = {0, 1, 0, 1};
  hv::prpfix(u, 0, 1, 3, fix);
  hv::prpfix(u, 1, 1, 3, fix);
  hv::prtrsm(u);
  EXPECT_EQ(cap->text(),
            "\n\nThird   model has changed.\n The model is approximated to (0,1,1)(0,1,1)\n\n\n"
            "\n\nSecond  model has no admissible decomposition\n\n\n"
            "\n 2PARAMETERS FIXED \n"
            "\n Transitory innovation variance is very small. \n Transitory component can be ignored\n");
}

TEST_F(Cycle, ModelEcho) {
  const hv::Vcoef th{0, 0.4}, bth{0, 0.6}, phi{0, 0.1, 0.2, 0.3}, bphi{};
  hv::prmrga(cap->unit(), 4, 1, 1, 0, 1, 1, th, bth, phi, bphi, 1, 1, 2);
  const auto l = out();
  EXPECT_TRUE(has(l, "VORNE ARIMA MODEL INPUT: (4,1,1)(0,1,1)"));
  EXPECT_TRUE(has(l, " without mean"));
  EXPECT_TRUE(has(l, " ARMA Parameters"));
  EXPECT_FALSE(std::any_of(l.begin(), l.end(), [](const std::string& s) { return s.find("PHI") != std::string::npos; }));
  EXPECT_TRUE(has(l, "           THETA  =   -0.4000"));
  EXPECT_TRUE(has(l, "           BTHETA=    -0.6000"));
}

// The echo line by line, each expected text written from the echo's
// templates: the head by the source, the mean line, and with detail 2 the
// coefficient lines with the signs reversed (a line for orders 1 to 3
// only, an empty line after each seasonal one).
TEST_F(Cycle, ModelEchoLines) {
  const hv::Vcoef phi{0, 0.5, -0.25, 0.125}, th{0, 0.4, -0.2}, bphi{0, -0.3}, bth{0, 0.6};
  struct Case {
    int p, q, bp, bq, imean, input, full;
    std::vector<std::string> want;
  } cases[] = {
      // Selected by the host's modelling, with a mean, no coefficients.
      {0, 1, 0, 1, 0, 0, 0, {"", "", " ARIMA MODEL SELECTED BY REGARIMA: (0,1,1)(0,1,1)", " with mean"}},
      // detail other than 2 stops after the mean line whatever the orders.
      {3, 2, 1, 1, 1, 1, 1, {"", "", "VORNE ARIMA MODEL INPUT: (3,1,2)(1,1,1)", " without mean"}},
      {3, 2, 1, 1, 1, 1, 2,
       {"", "", "VORNE ARIMA MODEL INPUT: (3,1,2)(1,1,1)", " without mean", "", " ARMA Parameters",
        "           PHI    =   -0.5000    0.2500   -0.1250", "           BPHI  =    0.3000", "",
        "           THETA  =   -0.4000    0.2000", "           BTHETA=    -0.6000", ""}},
      {1, 0, 0, 0, 0, 0, 2,
       {"", "", " ARIMA MODEL SELECTED BY REGARIMA: (1,1,0)(0,1,0)", " with mean", "",
        " ARMA Parameters", "           PHI    =   -0.5000"}},
      // Orders outside 1 to 3 (and seasonal orders other than 1) print no
      // coefficient line.
      {4, 4, 2, 2, 1, 1, 2,
       {"", "", "VORNE ARIMA MODEL INPUT: (4,1,4)(2,1,2)", " without mean", "", " ARMA Parameters"}},
  };
  for (const Case& c : cases) {
    SetUp();
    hv::prmrga(cap->unit(), c.p, 1, c.q, c.bp, 1, c.bq, th, bth, phi, bphi, c.imean, c.input, c.full);
    EXPECT_EQ(out(), c.want) << "p " << c.p << " full " << c.full;
  }
}

}  // namespace
