/*
** The printed forecasts of an estimated model: the heading, the tables in
** both scales with the log-normal back-transform (exp(f + se^2/2) for the
** point forecasts, exp(f -+ z se) for the bounds, z the 0.975 normal
** quantile 1.959964), the comparison with data held out beyond the origin
** with its diagnostics keys, and the standard errors the module receives.
*/
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estfix.h"
#include "output/tblcat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/vrnhst.h"
#include "regarima/estim.h"
#include "regarima/fcst.h"
#include "regarima/regvar.h"

namespace {

using namespace hv;

std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

class Prtfct : public estfix::EstTest {
 protected:
  // The airline model of the logged series, with nfcexc observations
  // held out: the matrix runs to the end of the data.
  void fit(int nfcexc, int nfc) {
    y = estfix::read_series("ukdriverdeaths.dat");
    for (std::size_t i = 1; i < y.size(); ++i) y[i] = std::log(y[i]);
    model(0, 1, 1, 0, 1, 1, 12, true, true, y);
    estopt.nfcexc = nfcexc;
    int nrxy = 0, ifrst = 0;
    Date begxy{};
    regvar(y.data(), rgmdsc.nspobs, nfcexc, nfc, 0, nullptr, Date{}, 0, 0, 0, nrxy, begxy, ifrst,
           false, false);
    rgmnum.nrxy = nrxy;
    rgmnum.begxy = begxy;
    // The estimation sees the observations up to the origin only.
    rgmdsc.nspobs -= nfcexc;
    std::array<double, PFROWS + 1> res{};
    int m = 0, nobs = 0;
    bool lerr = false;
    rgarma(true, 1500, 40, false, res.data(), m, nobs, lerr);
    rgmdsc.nspobs += nfcexc;
    ASSERT_FALSE(runctl.errflg);
    trnopt.trnfun = 1;
    trnopt.trnpow = 0.0;
  }
  std::vector<double> y;
  hvtest::Capture udg{43};
};

TEST_F(Prtfct, LogSeriesInBothScales) {
  fit(0, 12);
  tblflg.prttab[88] = tblflg.prttab[90] = true;
  std::array<double, PFCST + 1> ft{}, fo{}, f{}, s{}, rv{};
  prtfct(rgmdsc.nspobs, rgmnum.nrxy, 1, 0.0, true, 0, 12, 0.95, ft.data(), fo.data(), 0, 192,
         false, false, true, 0, 0);
  ASSERT_FALSE(runctl.errflg);
  fcstse(rgmdsc.nspobs, 12, f.data(), s.data(), rv.data());
  for (int j = 1; j <= 12; ++j) {
    const double sj = s[static_cast<std::size_t>(j)], fj = f[static_cast<std::size_t>(j)];
    EXPECT_NEAR(ft[static_cast<std::size_t>(j)], fj + sj * sj / 2.0, 1e-12);
    EXPECT_NEAR(fo[static_cast<std::size_t>(j)], std::exp(fj + sj * sj / 2.0), 1e-9);
    // The module receives the plain standard errors.
    EXPECT_EQ(vrnhst.vrnfse[static_cast<std::size_t>(j)], sj);
  }
  EXPECT_EQ(vrnhst.vrnnfs, 12);
  const std::vector<std::string> l = lines(out.text());
  if (std::getenv("HV_SHOW")) std::fputs(out.text().c_str(), stderr);
  ASSERT_GE(l.size(), 40u);
  EXPECT_EQ(l[0], "");
  EXPECT_EQ(l[1], "");
  EXPECT_EQ(l[2], " FORECASTING");
  EXPECT_EQ(l[3], "  Origin2005.Dec  ");
  EXPECT_EQ(l[4], "  Number        12");
  EXPECT_EQ(l[6], "  Forecasts and Standard Errors of the Transformed Data");
  // dw 8, w 8 (values such as 7.3 with 0 decimals: 2 decimals from the
  // leading-zero rule's floor), p 2.
  std::size_t k = 0;
  while (k < l.size() && l[k].rfind("  Confidence intervals", 0) != 0) ++k;
  ASSERT_LT(k, l.size());
  EXPECT_EQ(l[k], "  Confidence intervals with coverage probability ( 0.95000)");
  EXPECT_EQ(l[k + 1], "  On the Original Scale");
  EXPECT_EQ(l[k + 2], "  with LogNormal correction");
  // The first row: date, exp(f - z se), the corrected forecast, exp(f + z se).
  const std::string& row = l[k + 6];
  std::istringstream in(row);
  std::string date;
  double lo = 0, fc = 0, up = 0;
  in >> date >> lo >> fc >> up;
  EXPECT_EQ(date, "2006.Jan");
  const double z = 1.959964;
  EXPECT_NEAR(lo, std::exp(f[1] - z * s[1]), 0.01);
  EXPECT_NEAR(fc, fo[1], 0.01);
  EXPECT_NEAR(up, std::exp(f[1] + z * s[1]), 0.01);
}

TEST_F(Prtfct, HeldOutDataAreCompared) {
  fit(2, 12);
  tblflg.prttab[88] = true;
  iounit.udgunt = udg.unit();
  std::array<double, PFCST + 1> ft{}, fo{};
  const int n = rgmdsc.nspobs - 2;
  prtfct(rgmdsc.nspobs, rgmnum.nrxy, 1, 0.0, false, 2, 12, 0.95, ft.data(), fo.data(), 0, 190,
         false, true, false, 0, 0);
  ASSERT_FALSE(runctl.errflg);
  const std::vector<std::string> d = lines(udg.text());
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0], "nforctval:   2");
  EXPECT_EQ(d[1].substr(0, 22), "forctval01: 2005.Nov  ");
  EXPECT_EQ(d[2].substr(0, 22), "forctval02: 2005.Dec  ");
  std::array<double, PFCST + 1> f{}, s{}, rv{};
  fcstse(n, 12, f.data(), s.data(), rv.data());
  const double t1 = (y[static_cast<std::size_t>(n + 1)] - f[1]) / s[1];
  EXPECT_NEAR(std::stod(d[1].substr(22)), t1, 1e-6);
  const std::vector<std::string> l = lines(out.text());
  if (std::getenv("HV_SHOW")) std::fputs(out.text().c_str(), stderr);
  EXPECT_EQ(l[3], "  Origin2005.Oct  ");
  std::size_t k = 0;
  while (k < l.size() && l[k].find("t-value") == std::string::npos) ++k;
  ASSERT_LT(k, l.size());
  EXPECT_NE(l[k - 1].find("Forecast"), std::string::npos);
}

TEST_F(Prtfct, UntransformedWithoutPriorIsPlain) {
  fit(0, 6);
  tblflg.prttab[88] = tblflg.prttab[90] = true;
  std::array<double, PFCST + 1> ft{}, fo{};
  prtfct(rgmdsc.nspobs, rgmnum.nrxy, 4, 1.0, false, 0, 6, 0.95, ft.data(), fo.data(), 2, 192,
         false, false, false, 0, 0);
  ASSERT_FALSE(runctl.errflg);
  for (int j = 1; j <= 6; ++j) EXPECT_EQ(fo[static_cast<std::size_t>(j)], ft[static_cast<std::size_t>(j)]);
  const std::vector<std::string> l = lines(out.text());
  EXPECT_EQ(l[6], "  Forecasts and Standard Errors");
  std::size_t k = 0;
  while (k < l.size() && l[k].rfind("  Confidence", 0) != 0) ++k;
  ASSERT_LT(k + 1, l.size());
  EXPECT_EQ(l[k + 1].substr(0, 4), "   -");  // no subtitle: the rule follows
}

}  // namespace
