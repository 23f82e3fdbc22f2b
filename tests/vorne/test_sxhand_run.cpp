// The components in levels and their hand-over on the whole sequence:
// the log airline model (0 1 1)(0 1 1) on the 144 months of the
// vorne_airline fixture, estimated by the module's estimation stage and
// decomposed in-process.  Independent checks: in a model without
// transitory component the SA series times the seasonal factors over 100
// gives back the series (the decomposition is multiplicative), the Part 4
// titles in their order, and the real-time estimates of the last
// observations against the final estimates less the psi-weighted
// residuals after them; the automatic split of the trend-cycle.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "records/serspn.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "vorne/estvrn.h"
#include "vorne/sigex.h"
#include "vorne/sxdcmp.h"
#include "vorne/sxest.h"
#include "vorne/sxhand.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"

namespace {

using namespace hv;

class AirlineRun : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    std::ifstream f(std::string(HV_FIXTURES) + "/series/vorne_airline.dat");
    for (double v = 0.0; f >> v;) x.push_back(v);
    ASSERT_EQ(x.size(), 144U);
    vrnrst();
    vrnpar = Vrnpar{};
    std::destroy_at(&vrnres);
    std::construct_at(&vrnres);
    vrnhst = Vrnhst{};
    extpos = Extpos{};
    extpos.fobpos = 1;
    extpos.lobpos = 144;
    Vrnpar& p = vrnpar;
    p.lam = 0, p.imean = 0, p.init = 0, p.out = 0, p.zindo = 0, p.rogtable = 0;
    vrnstr.prtunt = rep.unit();
    vrnstr.inhost = false;
    vrnstr.nz = 144, vrnstr.nyer = 1990, vrnstr.nper = 1;
    for (std::size_t t = 0; t < x.size(); ++t) vrnstr.ser[t + 1] = x[t];
    int status = 0;
    std::string msg;
    ASSERT_EQ(estvrn(Estent::first, status, msg), Vstep::go);
    // The decomposition stage's call of the sequence (the test program
    // links a recording driver stage in place of the module's).
    Sxctx c;
    const Vrnpar& v = vrnpar;
    c.x = vrnstr.ser.data();
    c.cmps = vrnest.zrev.data();
    c.res = vrnest.a.data();
    c.lam = v.lam, c.p = v.p, c.d = v.d, c.q = v.q, c.bp = v.bp, c.bd = v.bd, c.bq = v.bq;
    c.mq = v.mq, c.imean = v.imean, c.init = v.init, c.fh = v.fh, c.noserie = v.noserie;
    c.out = v.out, c.hpcycle = v.hpcycle, c.rogtable = v.rogtable, c.tabtables = v.tabtables.view();
    c.acfe = v.acfe, c.hplan = v.hplan, c.hpper = v.hpper, c.maxspect = v.maxspect;
    c.sdinno = vrnest.sda;
    ASSERT_EQ(sigex(c), 0);
    ASSERT_FALSE(runctl.errflg) << err.text();
  }
  void TearDown() override {
    vrnrst();
    vrnpar = Vrnpar{};
    extpos = Extpos{};
    MessageTest::TearDown();
  }
  std::vector<double> x;
  hvtest::Capture rep{45};
};

TEST_F(AirlineRun, ComponentsHandedOverAndTheirTables) {
  // The SA series (1203) times the seasonal factors (1201) over 100 is the
  // series, at every observation.
  for (int t = 1; t <= 144; ++t)
    EXPECT_NEAR(vrnres.r1203[t] * vrnres.r1201[t] / 100.0, x[static_cast<std::size_t>(t - 1)],
                1e-12 * x[static_cast<std::size_t>(t - 1)])
        << t;
  EXPECT_NE(vrnres.r1204[144], 0.0);
  EXPECT_EQ(vrnres.r1204[145], 0.0);
  EXPECT_EQ(vrnhst.vrnflg[VF2200], 1);
  EXPECT_EQ(vrnhst.vrnflg[VF2203], 1);
  EXPECT_EQ(vrnhst.vrnflg[VF2201], 1);

  // The Part 4 tables in their order, no transitory table.
  const std::string r = rep.text();
  const char* titles[] = {"\n    STOCHASTIC COMPONENT\n",
                          "\n SEASONAL FACTORS (X 100)\n",
                          "\n STANDARD ERROR OF SEASONAL FACTORS (X 100)\n",
                          "\n TREND-CYCLE\n",
                          "\n STANDARD ERROR OF TREND-CYCLE\n",
                          "\n SEASONALLY ADJUSTED SERIES\n",
                          "\n STANDARD ERROR OF SEASONALLY ADJUSTED SERIES\n",
                          "\n IRREGULAR FACTORS (X 100)\n"};
  std::size_t at = r.find("PART 4 : ESTIMATES OF THE COMPONENTS (LEVELS)");
  ASSERT_NE(at, std::string::npos);
  const std::size_t p4 = at;
  for (const char* t : titles) {
    const std::size_t k = r.find(t, at);
    ASSERT_NE(k, std::string::npos) << t;
    at = k;
  }
  const std::string part4 = r.substr(p4, at - p4);
  EXPECT_EQ(part4.find("TRANSITORY"), std::string::npos);
  EXPECT_EQ(part4.find("GIVEN THAT THE SEASONALITY IS NOT SIGNIFICANT"), std::string::npos);

  // Real-time estimates: 48 for a monthly series (residuals enough), the
  // last at observation 143 the final estimate less the weight of the
  // next period's innovation times the last residual, in levels.
  const Sxhnd& h = sxhnd;
  ASSERT_EQ(h.nrt, 48);
  const int nres = vrnest.nres;
  const double a144 = vrnest.a[static_cast<std::size_t>(nres)];
  const double want = std::exp(sxest.trend[143] - psiat(sxest.psiep, -1) * a144);
  EXPECT_NEAR(h.rttc[48], want, 1e-9 * want);
  const double wsa = std::exp(sxest.sa[143] - psiat(sxest.psiea, -1) * a144);
  EXPECT_NEAR(h.rtsa[48], wsa, 1e-9 * wsa);

  // The automatic split (144 months) of a series not preadjusted: the
  // long-term trend and cycle of the trend-cycle, finite, adding up to it.
  ASSERT_EQ(h.hpcycle, 1);
  for (int t = 1; t <= 144 + 24; ++t) {
    ASSERT_TRUE(std::isfinite(h.cy[t]) && std::isfinite(h.secy[t])) << t;
    EXPECT_NEAR(h.lt[t] + h.cy[t], sxest.trend[t], 1e-9) << t;
  }
}

}  // namespace
