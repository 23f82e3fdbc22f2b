// The QS and NP diagnostics of a run with the series and components set
// directly.  Expected lines are made here with printf from the layouts
// (37-character labels, f16.2, the p-value exp(-QS / 2) in f10.4) and the
// values from the routine-level QS helpers tested in test_qs.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "diagnostics/npsa.h"
#include "diagnostics/qs.h"
#include "input/gtinpt.h"
#include "output/tblcat.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "records/tslcmp.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"

namespace {

using namespace hv;

constexpr double PI = 3.14159265358979;

// Makes one expected table line: the label padded to w columns, the statistic to two decimals,
// then the p-value. QS = 5.0 gives exp(-2.5) = 0.0821; a statistic of zero or less gives 1. The
// padding never cuts a label, and "  Seasonally Adjusted Series (EV adj)" fills the usual 37
// columns exactly.
std::string line(const std::string& label, std::size_t w, double qs) {
  char b[200];
  std::snprintf(b, sizeof b, "%-*s     %16.2f  (P-Value = %10.4f)\n", static_cast<int>(w), label.c_str(), qs,
                qs > 0 ? std::exp(-qs / 2) : 1.0);
  return b;
}
// The same statistic as a "key: value" line, with five decimals for both numbers and the same
// p-value of 1 when the statistic is not positive.
std::string key(const std::string& k, double qs) {
  char b[200];
  std::snprintf(b, sizeof b, "%s:%16.5f %10.5f\n", k.c_str(), qs, qs > 0 ? std::exp(-qs / 2) : 1.0);
  return b;
}
// QS of x(first .. 144) at period 12, handed back through qsdiff's last argument. first is a
// position counted from 1: with data from 1999.Jan, 2003.Jan is 4 * 12 + 1 = 49.
double dq(const Serbuf& x, int first) {
  double q = 0.0;
  qsdiff(x.data(), first, 144, false, 0, 0, 12, q);
  return q;
}

// The routines under test read their input from global records, so SetUp fills these with a known
// monthly run and TearDown puts them back. A test changes only what it needs before its call.
class QsRun : public ::testing::Test {
 protected:
  // These numbers must agree with the units given to iounit in SetUp. A test that opens a second
  // Capture on one of them reads there only what is written from then on.
  hvtest::Capture out{47}, udg{48}, log{49};
  void SetUp() override {
    // The defaults go in first, because they could overwrite the values set below.
    inirun();
    set_defaults();
    iounit.outunt = 47;
    iounit.udgunt = 48;
    iounit.logunt = 49;
    sermap.speriod = 12;
    sermap.ybeg = Date{1999, 1};
    rgmdsc.mspbeg = Date{1999, 1};
    rgmdsc.sertyp = 1;
    extpos = Extpos{1, 1, 144, 144};
    spcopt.spcbgn = Date{2003, 1};
    tslcmp = Tslcmp{};
    vrnres = Vrnres{};
    vrnhst.vrnflg.fill(0);
    rsdqs = Rsdqs{};
    // Positions count from 1, so element 0 stays unused; 144 months are 12 full years. The
    // irregulars d13 and modirr swing about 1, as in a multiplicative run, while the series lie
    // near 100 and above. The 70-month wave makes a1 more than a rescaled b1.
    for (int t = 1; t <= 144; ++t) {
      const auto i = static_cast<std::size_t>(t);
      const double c = std::cos(2 * PI * t / 12);
      serarr.a1[i] = 100 + 10 * c + 0.5 * std::sin(2 * PI * t / 70);
      serarr.b1[i] = 100 + 8 * c;
      tslcmp.d11[i] = 100 + 0.3 * t + 2 * c;
      modsa[i] = 100 + 0.3 * t + std::cos(2 * PI * t / 6);
      tslcmp.d13[i] = 1 + 0.1 * c;
      modirr[i] = 1 + 0.05 * std::cos(2 * PI * t / 4);
      xevfac[i] = 1.0;
    }
    // The tables of the direct and the indirect pass are both switched on, so a line missing in a
    // test is due to its arguments or data and not to these switches.
    tblflg.prttab[TBLQS] = tblflg.savtab[TBLQS] = true;
    tblflg.prttab[TBLQSI] = tblflg.savtab[TBLQSI] = true;
  }
  // Clears the records that a single test may have set, such as rgefkd or vrnres, since globals
  // outlive the fixture and would leak into the next test.
  void TearDown() override {
    inirun();
    set_defaults();
    rgefkd = Rgefkd{};
    tslcmp = Tslcmp{};
    vrnres = Vrnres{};
    vrnhst.vrnflg.fill(0);
    rsdqs = Rsdqs{};
    iounit = Iounit{};
  }
};

// SetUp has filled the adjusted series and the irregulars too, yet none of them may show up:
// without an adjustment only the two original lines are expected, for the whole span and again
// from 2003.Jan.
TEST_F(QsRun, NoModelNoAdjustment) {
  genqs(false, false, false, false, false, 0, 0, 0, 12, TBLQS, true, true);
  const double o = dq(serarr.a1, 1), os = dq(serarr.a1, 49), e = dq(serarr.b1, 1), es = dq(serarr.b1, 49);
  const std::string whole = "\n  QS statistic for seasonality:\n" + line("  Original Series", 37, o) +
                            line("  Original Series (EV adj)", 37, e);
  const std::string start = "\n  QS statistic for seasonality (starting 2003.Jan):\n" +
                            line("  Original Series", 37, os) + line("  Original Series (EV adj)", 37, es);
  EXPECT_EQ(out.text(), whole + start);
  EXPECT_EQ(log.text(), whole + start);
  EXPECT_EQ(udg.text(), "qslog: no\n" + key("qsori", o) + key("qsorievadj", e) + key("qssori", os) +
                            key("qssorievadj", es));
}

TEST_F(QsRun, MovingAverageMultiplicativeWithLogsAndResiduals) {
  spcopt.spclqs = true;
  // The first value is the residual QS of the whole span, the second that of the starting span.
  // DNOTST marks the latter as not tested, so "Residuals" appears in the first table only and the
  // key qssrsd is absent.
  rsdqs = Rsdqs{5.0, DNOTST};
  rgefkd.rgtc = 1;
  for (int t = 1; t <= 144; ++t) {
    const auto i = static_cast<std::size_t>(t);
    // Factors 1.00 to 1.04 in a five-month pattern, so that an effect left in the adjusted series
    // would change its statistic.
    serarr.rgfac[EKTC][i] = 1.0 + 0.01 * (t % 5);
    modsa[i] = tslcmp.d11[i] * serarr.rgfac[EKTC][i];  // the TC removal gives D 11 back
  }
  genqs(false, false, true, false, false, 0, 0, 0, 12, TBLQS, true, true);
  // The logs are taken on copies, which leaves the records as genqs saw them. Both adjusted lines
  // are then expected from ls, as modsa without the TC factor is D 11.
  Serbuf la = serarr.a1, lb = serarr.b1, ls = tslcmp.d11;
  for (int t = 1; t <= 144; ++t) {
    const auto i = static_cast<std::size_t>(t);
    la[i] = std::log(la[i]);
    lb[i] = std::log(lb[i]);  // xevfac 1: b1 unchanged
    ls[i] = std::log(ls[i]);
  }
  // A multiplicative irregular is centred on 1, so its QS is taken on the value less 1.
  Serbuf irr{}, irm{};
  for (int t = 1; t <= 144; ++t) {
    irr[static_cast<std::size_t>(t)] = tslcmp.d13[static_cast<std::size_t>(t)] - 1;
    irm[static_cast<std::size_t>(t)] = modirr[static_cast<std::size_t>(t)] - 1;
  }
  // The second argument of qsstat is the number of values to skip, not a start position: 48 here
  // goes with 49 in dq.
  const double ir = qsstat(irr.data(), 0, 144, 12), irs = qsstat(irr.data(), 48, 144, 12);
  const double im = qsstat(irm.data(), 0, 144, 12), ims = qsstat(irm.data(), 48, 144, 12);
  // Checks the helper against a hand result. For a 12-month cosine over 144 values the
  // autocorrelations are 132/144 at lag 12 and 120/144 at lag 24, so QS = 144 * 146 * (132 + 120)
  // / 144^2 = 255.5.
  EXPECT_NEAR(ir, 144.0 * 146 * (std::pow(132.0 / 144, 2) / 132 + std::pow(120.0 / 144, 2) / 120), 1e-6);
  const std::string whole =
      "\n  QS statistic for seasonality:\n" + line("  log(Original Series)", 37, dq(la, 1)) +
      line("  log(Original Series (EV adj))", 37, dq(lb, 1)) + line("  Residuals", 37, 5.0) +
      line("  log(Seasonally Adjusted Series)", 37, dq(ls, 1)) + line("  log(SA Series (EV adj))", 37, dq(ls, 1)) +
      line("  Irregular Series", 37, ir) + line("  Irregular Series (EV adj)", 37, im);
  // Expected table from 2003.Jan; lg changes only the labels, the numbers being those of the
  // logged series either way. The irregulars are never logged and keep one label.
  auto starting = [&](bool lg) {
    return "\n  QS statistic for seasonality (starting 2003.Jan):\n" +
           line(lg ? "  log(Original Series)" : "  Original Series", 37, dq(la, 49)) +
           line(lg ? "  log(Original Series (EV adj))" : "  Original Series (EV adj)", 37, dq(lb, 49)) +
           line(lg ? "  log(Seasonally Adjusted Series)" : "  Seasonally Adjusted Series", 37, dq(ls, 49)) +
           line(lg ? "  log(SA Series (EV adj))" : "  Seasonally Adjusted Series (EV adj)", 37, dq(ls, 49)) +
           line("  Irregular Series", 37, irs) + line("  Irregular Series (EV adj)", 37, ims);
  };
  EXPECT_EQ(out.text(), whole + starting(true));
  EXPECT_EQ(log.text(), whole + starting(false));  // plain labels in the log's starting lines
  const std::string u = udg.text();
  EXPECT_EQ(u.substr(0, u.find('\n') + 1), "qslog: yes\n");
  EXPECT_NE(u.find(key("qsrsd", 5.0)), std::string::npos);
  EXPECT_EQ(u.find("qssrsd"), std::string::npos);
  EXPECT_NE(u.find(key("qssirrevadj", ims)), std::string::npos);
}

TEST_F(QsRun, AdditiveIrregularKeepsItsValuesAndNoLogs) {
  spcopt.spclqs = true;
  // An additive irregular swings about 0, so the expected QS uses d13 as it is, without taking off
  // 1. The sixth argument of genqs, 1 here, makes the run additive; this also overrides spclqs,
  // hence "qslog: no" and the plain labels.
  for (int t = 1; t <= 144; ++t) tslcmp.d13[static_cast<std::size_t>(t)] = 0.1 * std::cos(2 * PI * t / 12);
  genqs(false, false, true, false, false, 1, 0, 0, 12, TBLQS, false, true);
  const double ir = qsstat(tslcmp.d13.data(), 0, 144, 12);
  const std::string o = out.text();
  EXPECT_NE(o.find(line("  Irregular Series", 37, ir)), std::string::npos) << o;
  EXPECT_NE(o.find(line("  Original Series", 37, dq(serarr.a1, 1))), std::string::npos) << o;
  EXPECT_EQ(udg.text().substr(0, 10), "qslog: no\n");
  EXPECT_EQ(log.text(), "");
}

TEST_F(QsRun, SummarySpecTypeAndNoStartingSpan) {
  spcopt.spcbgn = Date{1999, 1};  // the first observation: no starting span
  // The seventh argument, 1 here, marks the summary spec type: the adjusted series and irregular
  // lines drop out although the third argument still asks for an adjustment.
  genqs(false, false, true, false, false, 0, 1, 0, 12, TBLQS, true, true);
  const std::string whole = "\n  QS statistic for seasonality:\n" + line("  Original Series", 37, dq(serarr.a1, 1)) +
                            line("  Original Series (EV adj)", 37, dq(serarr.b1, 1));
  EXPECT_EQ(out.text(), whole);
  // Without a starting span the log closes with an empty line and a line of one blank, which the
  // main output does not get.
  EXPECT_EQ(log.text(), whole + "\n \n");
}

TEST_F(QsRun, VorneResultsPresentOrNot) {
  for (int t = 1; t <= 144; ++t) {
    const auto i = static_cast<std::size_t>(t);
    vrnres.r1309[i] = tslcmp.d11[i];
    vrnres.r1203[i] = modsa[i];
    vrnres.r1312[i] = tslcmp.d13[i];
    // modirr is a ratio near 1, so 1.05 is stored as 105; the expected line below is made from the
    // ratio less 1.
    vrnres.r1204[i] = 100 * modirr[i];  // in percent
  }
  struct Case {
    bool f1203, f1204, sa, irr;
  } cases[] = {{false, true, false, true}, {true, false, true, false}};
  // Each case sets just one flag, which shows that VF1203 governs the adjusted series lines and
  // VF1204 the irregular lines independently.
  for (const auto& c : cases) {
    hvtest::Capture o(47);
    vrnhst.vrnflg[VF1203] = c.f1203 ? 1 : 0;
    vrnhst.vrnflg[VF1204] = c.f1204 ? 1 : 0;
    genqs(false, true, false, false, false, 0, 0, 0, 12, TBLQS, false, true);
    const std::string t = o.text();
    EXPECT_EQ(t.find("Seasonally Adjusted Series") != std::string::npos, c.sa) << t;
    EXPECT_EQ(t.find("Irregular Series") != std::string::npos, c.irr) << t;
    if (c.irr) {
      Serbuf im{};
      for (int k = 1; k <= 144; ++k) im[static_cast<std::size_t>(k)] = modirr[static_cast<std::size_t>(k)] - 1;
      EXPECT_NE(t.find(line("  Irregular Series (EV adj)", 37, qsstat(im.data(), 0, 144, 12))), std::string::npos) << t;
    }
  }
}

TEST_F(QsRun, IndirectPass) {
  genqs(false, false, true, true, false, 0, 0, 4, 12, TBLQSI, true, false);
  const std::string o = out.text();
  // rfind with position 0 matches only at the start of the text, so this also proves that nothing
  // is printed before the indirect heading.
  EXPECT_EQ(o.rfind("\n  QS statistic for seasonality (Indirect Adjustment):\n  Indirect SA Series ", 0), 0u) << o;
  EXPECT_NE(o.find("\n  QS statistic for seasonality (Indirect Adjustment starting 2003.Jan):\n"), std::string::npos);
  EXPECT_NE(o.find("  Indirect Irregular Series (EV adj)   "), std::string::npos);
  EXPECT_EQ(o.find("Original"), std::string::npos);
  const std::string u = udg.text();
  EXPECT_EQ(u.rfind("qsindsadj:", 0), 0u) << u;
  // Keys beginning "qsind" belong to the whole span and those beginning "qssind" to the span from
  // 2003.Jan.
  for (const char* k : {"qsindsadjevadj:", "qsindirr:", "qsindirrevadj:", "qssindsadj:", "qssindirrevadj:"})
    EXPECT_NE(u.find(k), std::string::npos) << k;
  EXPECT_EQ(u.find("qslog"), std::string::npos);
}

TEST_F(QsRun, Period24) {
  sermap.speriod = 24;
  sermap.ybeg = Date{1999, 1};
  spcopt.spcbgn = Date{1999, 1};
  for (int t = 1; t <= 144; ++t) serarr.a1[static_cast<std::size_t>(t)] = 100 + std::cos(2 * PI * t / 24);
  genqs(false, false, false, false, false, 0, 0, 0, 24, TBLQS, false, true);
  // dq is fixed at period 12, so qsdiff is called directly with 24; the 144 values hold six full
  // cycles.
  double q = 0.0;
  qsdiff(serarr.a1.data(), 1, 144, false, 0, 0, 24, q);
  EXPECT_NE(out.text().find(line("  Original Series", 37, q)), std::string::npos) << out.text();
}

TEST_F(QsRun, QuarterlyCheck) {
  tblflg.prttab[TBLQCH] = true;
  rgmdsc.mspbeg = Date{1999, 1};
  chqsea(false, false, true, true, true, 1);
  // Sums the months to quarters with qtrsum and takes the QS at period 4. The 144 months give 48
  // quarters, and first counts quarters: 2003.1 is 4 * 4 + 1 = 17.
  auto quarterly = [](const Serbuf& x, int first) {
    Serbuf q{};
    int qf = 0, nq = 0;
    Date qd{};
    qtrsum(x.data(), q.data(), 1, 144, qf, nq, Date{1999, 1}, qd, 1);
    double v = 0.0;
    qsdiff(q.data(), first, nq, false, 0, 0, 4, v);
    return v;
  };
  const double o = quarterly(serarr.a1, 1), os = quarterly(serarr.a1, 17);
  const double s = quarterly(tslcmp.d11, 1), ss = quarterly(tslcmp.d11, 17);
  const double e = quarterly(serarr.b1, 1), m = quarterly(modsa, 1);
  const std::string h = "\n   QS statistic for (quarterly) seasonality:\n";
  const std::string hs = "\n   QS statistic for (quarterly) seasonality (starting 2003.1):\n";
  const std::string got = out.text();
  // The label width depends on the place: 37 columns for the original group and 43 for the
  // adjusted group in the main output, but 39 for both in the log, which also shortens "Adjusted"
  // to "Adj.".
  EXPECT_EQ(got.rfind(h + line("  log(Original Series)", 37, o) + line("  log(Original Series (EV adj))", 37, e) + hs +
                          line("  log(Original Series)", 37, os),
                      0),
            0u)
      << got;
  EXPECT_NE(got.find(h + line("  log(Seasonally Adjusted Series)", 43, s) +
                     line("  log(Seasonally Adjusted Series (EV adj))", 43, m) + hs +
                     line("  log(Seasonally Adjusted Series)", 43, ss)),
            std::string::npos)
      << got;
  EXPECT_NE(log.text().find(line("  log(Seasonally Adj. Series (EV adj))", 39, m)), std::string::npos) << log.text();
  EXPECT_NE(log.text().find(line("  log(Original Series)", 39, o)), std::string::npos);
  EXPECT_EQ(udg.text(), key("qsori.qseas", o) + key("qsorievadj.qseas", e) + key("qssori.qseas", os) +
                            key("qssorievadj.qseas", quarterly(serarr.b1, 17)) + key("qssadj.qseas", s) +
                            key("qssadjevadj.qseas", m) + key("qsssadj.qseas", ss) +
                            key("qsssadjevadj.qseas", quarterly(modsa, 17)));
  // Summary spec type: only the original group; spectrum start in the
  // first quarter: no starting values.
  hvtest::Capture o2(47);
  adjopt.adjtyp = 1;
  spcopt.spcbgn = Date{1999, 1};
  chqsea(false, false, true, true, false, 0);
  EXPECT_EQ(o2.text(), h + line("  log(Original Series)", 37, o) + line("  log(Original Series (EV adj))", 37, e)) << o2.text();
}

TEST_F(QsRun, NpVerdicts) {
  tblflg.prttab[TBLNP] = tblflg.savtab[TBLNP] = true;
  // D 11 a repeating pattern of distinct monthly changes (yes), E 2 a ramp (no).
  double v = 100;
  // The monthly steps of d11 are 0, 0.5, .. 5.5 and start over each year, so it climbs from 100 in
  // 1999.Jan to 133 in 2000.Jan. Every step of modsa is 1, which leaves no month different from
  // another.
  for (int t = 1; t <= 144; ++t) {
    tslcmp.d11[static_cast<std::size_t>(t)] = v;
    v += ((t - 1) % 12) * 0.5;
    modsa[static_cast<std::size_t>(t)] = 100 + t;
  }
  gennpsa(false, false, true, false, 0, 0, 0, 12, TBLNP, true);
  const std::string head = std::string(50, ' ') + "Residual Seasonality?\n";
  // The label is padded to 45 columns and followed by 14 blanks before the verdict.
  auto row = [](const std::string& l, const char* yn) {
    std::string r = l;
    r.resize(45, ' ');
    return r + std::string(14, ' ') + yn + "\n";
  };
  const std::string tables = "\n  NP statistic for residual seasonality (Full series)\n" + head +
                             row("  Seasonally Adjusted Series", "yes") +
                             row("  Seasonally Adjusted Series (EV adj)", "no") +
                             "\n  NP statistic for residual seasonality (Series start in 2003.Jan)\n" + head +
                             row("  Seasonally Adjusted Series", "yes") +
                             row("  Seasonally Adjusted Series (EV adj)", "no");
  EXPECT_EQ(out.text(), "\n  NP statistic for residual seasonality:\n" + tables);
  EXPECT_EQ(log.text(), "\n  NP statistic for residual seasonality:\n" + tables);
  EXPECT_EQ(udg.text(), "nplog: no\nnpsadj: yes\nnpsadjevadj: no\nnpssadj: yes\nnpssadjevadj: no\n");
  // The indirect pass: its heading and keys, no nplog; no starting span.
  hvtest::Capture o2(47), u2(48);
  spcopt.spcbgn = Date{1998, 1};
  tblflg.prttab[TBLNPI] = tblflg.savtab[TBLNPI] = true;
  gennpsa(false, false, true, true, 0, 0, 4, 12, TBLNPI, false);
  // The cut before the second title keeps only the full-series table. Its row labels are those of
  // the direct pass; only the heading and the keys tell the two apart.
  EXPECT_EQ(o2.text(), "\n  NP statistic for residual seasonality: (indirect adjustment)\n" +
                           tables.substr(0, tables.find("\n  NP statistic for residual seasonality (Series")));
  EXPECT_EQ(u2.text(), "npindsadj: yes\nnpindsadjevadj: no\n");
  // No adjusted series (summary spec type): nothing at all.
  hvtest::Capture o3(47), u3(48);
  gennpsa(false, false, true, false, 0, 1, 0, 12, TBLNP, false);
  EXPECT_EQ(o3.text() + u3.text(), "");
}

}  // namespace
