// The model transfer into the module: the refusal of models it cannot take
// (chkvmd), the orders and coefficients it takes (nmlmdl) and the
// constrained parameterisation of one factor (untrnc, transc).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "core/runrec.h"
#include "records/rgmodel.h"
#include "vmfix.h"
#include "vnotes.h"
#include "vorne/mdltrn.h"
#include "vorne/vrnstr.h"

namespace {

using namespace hv;

using vnotes::LAGS;
using vnotes::STOP;
using vnotes::TERMS;

class Mdltrn : public vmfix::ModelTest {};

TEST_F(Mdltrn, ChkvmdRefusesWhatTheModuleCannotTake) {
  struct Row {
    const char* name;
    std::function<void(Mdltrn&)> build;
    std::string notes;  // what each of the three units receives
  } rows[] = {
      {"airline", [](Mdltrn& t) { t.model(0, 1, 1, 0, 1, 1); }, ""},
      {"no ARMA factor", [](Mdltrn& t) { t.model(0, 1, 0, 0, 1, 0); }, ""},
      {"four AR terms", [](Mdltrn& t) { t.model(4, 1, 0, 0, 1, 1); }, TERMS + STOP},
      {"MA lags 1 3",
       [](Mdltrn& t) {
         t.model(0, 1, 0, 0, 1, 1);
         t.factor(KMA, {1, 3}, 1, "Nonseasonal MA");
       },
       LAGS + STOP},
      {"AR lags 2 to 5: both refusals, one stop",
       [](Mdltrn& t) {
         t.model(0, 1, 0, 0, 1, 1);
         t.factor(KAR, {2, 3, 4, 5}, 1, "Nonseasonal AR");
       },
       TERMS + LAGS + STOP},
      {"seasonal AR lags 12 24", [](Mdltrn& t) { t.model(0, 1, 1, 2, 1, 0); }, ""},
      {"seasonal AR lags 12 36",
       [](Mdltrn& t) {
         t.model(0, 1, 1, 0, 1, 0);
         t.factor(KAR, {12, 36}, 12, "Seasonal AR");
       },
       LAGS + STOP},
      // A factor of another period before the seasonal MA: the seasonal MA
      // is checked at its own slots (at the period-3 slot, lag 3, it would
      // be refused).
      {"three groups",
       [](Mdltrn& t) {
         t.model(1, 1, 0, 0, 1, 1);
         t.factor(KAR, {3}, 3, "Period 3 AR");
       },
       ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    runctl.errflg = false;
    const std::size_t o = out.text().size(), e = err.text().size(), s = screen.text().size();
    r.build(*this);
    chkvmd(3);
    EXPECT_EQ(runctl.errflg, !r.notes.empty());
    EXPECT_EQ(out.text().substr(o), r.notes);
    EXPECT_EQ(err.text().substr(e), r.notes);
    EXPECT_EQ(screen.text().substr(s), r.notes);
  }
}

TEST_F(Mdltrn, ChkvmdOnceStoppedWritesNothingMore) {
  // The refusal ends the check: a later bad factor adds no NOTE.
  model(4, 1, 0, 0, 1, 1);
  factor(KMA, {1, 3}, 1, "Nonseasonal MA");
  chkvmd(3);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(screen.text(), TERMS + STOP);
}

struct Got {
  int p = -1, bp = -1, d = -1, bd = -1, q = -1, bq = -1, nfixed = -1;
  Vcoef th{}, bth{}, phi{}, bphi{};
};

Got transfer(double xl = 0.99) {
  Got g;
  nmlmdl(3, g.p, g.bp, g.d, g.bd, g.q, g.bq, g.th, g.bth, g.phi, g.bphi, xl, g.nfixed);
  return g;
}

TEST_F(Mdltrn, NmlmdlOrdersAndClampedCoefficients) {
  // Airline: the negated store coefficients; beyond 0.98 xl = 0.9702 an MA
  // parameter is pulled back to xl, an AR one set onto the unit circle.
  struct Row {
    double c, th, phi;
  } rows[] = {{0.4, -0.4, -0.4}, {0.97, -0.97, -0.97}, {0.9703, -0.99, -1.0}, {0.98, -0.99, -1.0},
              {-0.98, 0.99, 1.0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.c);
    model(1, 1, 1, 0, 1, 1, r.c);
    const Got g = transfer();
    EXPECT_FALSE(runctl.errflg);
    EXPECT_EQ(g.p, 1);
    EXPECT_EQ(g.bp, 0);
    EXPECT_EQ(g.d, 1);
    EXPECT_EQ(g.bd, 1);
    EXPECT_EQ(g.q, 1);
    EXPECT_EQ(g.bq, 1);
    EXPECT_NEAR(g.phi[1], r.phi, 1e-12);
    EXPECT_NEAR(g.th[1], r.th, 1e-12);
    EXPECT_NEAR(g.bth[1], r.th, 1e-12);
    EXPECT_EQ(g.nfixed, 0);
  }
}

TEST_F(Mdltrn, NmlmdlTwoAndThreeTermFactors) {
  // Two AR terms with c2 within 1e-9 of 1: the parameters go to (1, 1) for
  // c1 > 0, and to (0, 1) for c1 = 0 (a quotient 0/0 taken as 0); either
  // way c = (0, 1), that is phi = (0, -1).
  for (double c1 : {0.3, 0.0}) {
    SCOPED_TRACE(c1);
    model(2, 1, 0, 0, 0, 0);
    cof("Nonseasonal AR", 1) = c1;
    cof("Nonseasonal AR", 2) = 1.0 - 1e-10;
    const Got g = transfer();
    EXPECT_EQ(g.p, 2);
    EXPECT_FALSE(std::isnan(g.phi[1]));
    EXPECT_NEAR(g.phi[1], 0.0, 1e-12);
    EXPECT_NEAR(g.phi[2], -1.0, 1e-12);
  }
  // An unclamped three-term factor comes back unchanged.
  model(0, 1, 3, 0, 0, 0);
  cof("Nonseasonal MA", 1) = 0.5;
  cof("Nonseasonal MA", 2) = 0.2;
  cof("Nonseasonal MA", 3) = 0.1;
  const Got g = transfer();
  EXPECT_EQ(g.q, 3);
  EXPECT_NEAR(g.th[1], -0.5, 1e-12);
  EXPECT_NEAR(g.th[2], -0.2, 1e-12);
  EXPECT_NEAR(g.th[3], -0.1, 1e-12);
}

TEST_F(Mdltrn, NmlmdlFixedSlotsAndOtherPeriods) {
  // (1 1 0)(0 1 1)(1 0 0)3: the period-3 AR factor is not transferred, and
  // the seasonal MA coefficient is read from its own slot.
  model(1, 1, 0, 0, 1, 1);
  factor(KAR, {3}, 3, "Period 3 AR", 0.6);
  cof("Nonseasonal AR", 1) = 0.2;
  cof("Seasonal MA", 1) = 0.7;
  rgmdsc.armfix[static_cast<std::size_t>(slot(fct("Seasonal MA"), 1))] = true;
  rgmdsc.armfix[static_cast<std::size_t>(slot(fct("Nonseasonal AR"), 1))] = true;
  rgmdsc.armfix[static_cast<std::size_t>(slot(fct("Period 3 AR"), 1))] = true;
  Got g = transfer();
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(g.p, 1);
  EXPECT_EQ(g.bp, 0);
  EXPECT_EQ(g.q, 0);
  EXPECT_EQ(g.bq, 1);
  EXPECT_NEAR(g.phi[1], -0.2, 1e-12);
  EXPECT_NEAR(g.bth[1], -0.7, 1e-12);
  EXPECT_EQ(g.nfixed, 2);  // the period-3 slot is not the module's

  // No ARMA factor: only the differencing orders.
  model(0, 2, 0, 0, 1, 0);
  g = transfer();
  EXPECT_EQ(g.d, 2);
  EXPECT_EQ(g.bd, 1);
  EXPECT_EQ(g.p + g.bp + g.q + g.bq + g.nfixed, 0);
  EXPECT_EQ(g.phi[1], 0.0);  // beyond the order: as it was
}

TEST_F(Mdltrn, NmlmdlRefusal) {
  model(0, 1, 1, 0, 1, 1);
  factor(KAR, {1, 2, 3, 4}, 1, "Nonseasonal AR");
  transfer();
  EXPECT_TRUE(runctl.errflg);
  const std::string note =
      " ERROR: The VORNE signal extraction routines cannot process more than   3\n"
      "        Nonseasonal AR terms.\n"
      "        The program will stop executing; try specifying another ARIMA model.\n\n";
  EXPECT_EQ(out.text(), note);
  EXPECT_EQ(err.text(), note);
  EXPECT_EQ(screen.text(), note);
}

TEST(Untrnc, ParametersOfAFactor) {
  // c = (0.5, 0.2, 0.1): A = ((c1 + c2)/(1 - c3) + 1)/2 = 0.888889,
  // R/(A + 1) - 1 with R = (c1 - c2)/(1 + c3) + 1 = 1.272727 gives -0.326203.
  std::array<double, 65> w{}, par{};
  w[1] = -0.5, w[2] = -0.2, w[3] = -0.1;
  untrnc(w.data(), 64, par.data(), 1, 3, 3, 1.0, 0.99);
  EXPECT_NEAR(par[1], 0.888889, 1e-6);
  EXPECT_NEAR(par[2], -0.326203, 1e-6);
  EXPECT_NEAR(par[3], 0.1, 1e-12);
  std::array<double, 65> back{};
  transc(back.data(), 64, par.data(), 0, 3);
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(back[k], w[k], 1e-12) << k;
  // The MA range (above i3) is bounded by b, the AR range by u.
  w[4] = -0.985;
  untrnc(w.data(), 64, par.data(), 4, 4, 3, 1.0, 0.99);
  EXPECT_EQ(par[4], 0.99);
  untrnc(w.data(), 64, par.data(), 4, 4, 4, 1.0, 0.99);
  EXPECT_EQ(par[4], 1.0);
}

TEST(Transc, CubicNotSettledGoesToThePrintUnit) {
  runctl.errflg = false;
  hvtest::Capture prt(44);
  vrnstr.prtunt = prt.unit();
  std::array<double, 65> coef{}, par{};
  par[1] = std::numeric_limits<double>::quiet_NaN();
  transc(coef.data(), 64, par.data(), 0, 3);
  EXPECT_EQ(prt.text(), "\n  CUBIC ITERATIONS EXCEEDED\n");
  // A settled root writes nothing.
  par = {0.0, 0.888889, -0.326203, 0.1};
  transc(coef.data(), 64, par.data(), 0, 3);
  EXPECT_EQ(prt.text(), "\n  CUBIC ITERATIONS EXCEEDED\n");
  vrnstr.prtunt = 0;
}

}  // namespace
