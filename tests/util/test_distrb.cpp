// Distribution functions and their inverses against closed forms, tables
// and the C library's erfc, erf and lgamma; the deliberate cut-offs; and the
// error lines of the percent point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "util/numlib.h"

namespace {

using namespace hv;

TEST(Chiprb, ClosedFormsAndTableValues) {
  // df = 2: exp(-x/2) exactly (the sum is 1).
  for (double x : {0.1, 1.0, 5.99, 30.0, 89.5}) EXPECT_EQ(chiprb(x, 2), std::exp(-x / 2)) << x;
  // df = 4: exp(-x/2)(1 + x/2); df = 3: 2(1 - Phi(sqrt x)) + sqrt(2x/pi) exp(-x/2).
  for (double x : {0.5, 3.0, 12.0}) {
    EXPECT_NEAR(chiprb(x, 4), std::exp(-x / 2) * (1 + x / 2), 1e-15);
    double w = std::erfc(std::sqrt(x / 2)) + std::sqrt(2 * x / std::acos(-1.0)) * std::exp(-x / 2);
    EXPECT_NEAR(chiprb(x, 3), w, 1e-8);
  }
  // Upper 5% points of the chi-square tables.
  struct Case {
    double x;
    int df;
  } cases[] = {{3.841458820694124, 1}, {5.991464547107979, 2}, {11.070497693516351, 5},
               {18.307038053275146, 10}, {31.410432844230918, 20}};
  for (auto c : cases) EXPECT_NEAR(chiprb(c.x, c.df), 0.05, 1e-8) << c.df;
  EXPECT_NEAR(chiprb(3.84, 1), 0.05004352, 1e-8);
}

TEST(Chiprb, CutOffs) {
  // Without degrees of freedom the distribution is a point mass at 0.
  for (int df : {0, -1, -2}) {
    EXPECT_EQ(chiprb(2.0, df), 0.0) << df;
    EXPECT_EQ(chiprb(0.0, df), 1.0) << df;
  }
  EXPECT_EQ(chiprb(0.0, 7), 1.0);
  EXPECT_EQ(chiprb(-3.0, 1), 1.0);
  EXPECT_EQ(chiprb(95.0, 100), 0.0);  // whatever df: the true value is about 0.6
  EXPECT_EQ(chiprb(90.0, 3), 0.0);
  EXPECT_GT(chiprb(89.99, 100), 0.5);
}

TEST(Chsppf, PercentPointsAndTheInverseOfChiprb) {
  struct Case {
    double p;
    int nu;
    double want;
  } cases[] = {{0.95, 1, 3.841458820694124}, {0.95, 2, 5.991464547107979},
               {0.99, 1, 6.634896601021214}, {0.95, 10, 18.307038053275146},
               {0.5, 2, 2 * std::log(2.0)}};
  for (auto c : cases) {
    double ppf = -1;
    chsppf(c.p, c.nu, ppf, 0);
    EXPECT_NEAR(ppf, c.want, 1e-8 * c.want) << c.p << " " << c.nu;
  }
  for (int nu : {1, 3, 4, 7, 12})
    for (double p : {0.1, 0.5, 0.9, 0.975}) {
      double ppf = -1;
      chsppf(p, nu, ppf, 0);
      EXPECT_NEAR(chiprb(ppf, nu), 1 - p, 1e-8) << p << " " << nu;
    }
  double zero = -1;
  chsppf(0.0, 3, zero, 0);  // p = 0 is accepted
  EXPECT_EQ(zero, 0.0);
}

// Many degrees of freedom: x^a overflowed from about 275 degrees and gave a
// wrong percent point without a word (227.0 for nu = 300, p = 0.95), and
// Gamma(a) from 343.  References from tests/util/chsppf_ref.py (the exact
// Poisson-sum form of the distribution function for even nu in 80-digit
// decimals, bisected); the 0.95 points agree with the printed tables
// (341.395 for 300, 447.632 for 400).  The bisection's own stop and the
// series' tolerance bound the agreement at about 1e-10 relative.
TEST(Chsppf, ManyDegreesOfFreedom) {
  struct Case {
    double p;
    int nu;
    double want;
  } cases[] = {
      {0.05, 280, 242.245397126199238},   {0.5, 280, 279.333616256613058},
      {0.95, 280, 320.027779980128262},   {0.99, 280, 337.973502759897864},
      {0.05, 300, 260.878123880048373},   {0.5, 300, 299.333597349218035},
      {0.95, 300, 341.395112108768752},   {0.99, 300, 359.906425950334875},
      {0.05, 400, 354.640974066082474},   {0.5, 400, 399.333531224931350},
      {0.95, 400, 447.632467830808432},   {0.99, 400, 468.724498374036506},
      {0.95, 1000, 1074.679448803440984}, {0.95, 10000, 10233.748897677936420},
  };
  hvtest::Capture out(47);
  for (auto c : cases) {
    double ppf = -1;
    chsppf(c.p, c.nu, ppf, out.unit());
    EXPECT_NEAR(ppf, c.want, 1e-9 * c.want) << c.p << " " << c.nu;
  }
  EXPECT_EQ(out.text(), "");
}

// Beyond about 155,000 degrees of freedom the series needs more than 10,000
// terms near the percent point: its iteration lines and 0, never a wrong value.
TEST(Chsppf, TooManyTermsWriteTheirLines) {
  hvtest::Capture out(47);
  double ppf = -1;
  chsppf(0.95, 1000000, ppf, out.unit());
  EXPECT_EQ(ppf, 0.0);
  EXPECT_EQ(out.text(),
            " *****ERROR IN INTERNAL OPERATIONS IN THE CHSPPF SUBROUTINE--THE NUMBER OF "
            "ITERATIONS EXCEEDS   10000\n"
            "      THE INPUT VALUE OF P     IS  0.95000000E+00\n"
            "      THE INPUT VALUE OF NU    IS  1000000\n"
            "      THE OUTPUT VALUE OF PPF HAS BEEN SET TO 0.0\n");
}

TEST(Chsppf, ArgumentErrorsWriteTheirLines) {
  hvtest::Capture out(47);
  double ppf = -1;
  chsppf(1.0, 3, ppf, out.unit());
  EXPECT_EQ(ppf, 0.0);
  chsppf(0.5, 0, ppf, out.unit());
  EXPECT_EQ(ppf, 0.0);
  EXPECT_EQ(out.text(),
            " ***** FATAL ERROR--THE FIRST  INPUT ARGUMENT TO THE CHSPPF SUBROUTINE IS OUTSIDE "
            "THE ALLOWABLE (0,1) INTERVAL *****\n"
            " ***** THE VALUE OF THE ARGUMENT IS  0.10000000E+01 *****\n"
            " ***** FATAL ERROR--THE SECOND INPUT ARGUMENT TO THE CHSPPF SUBROUTINE IS "
            "NON-POSITIVE *****\n"
            " ***** THE VALUE OF THE ARGUMENT IS        0 *****\n");
}

TEST(Normal, CumulativeBothTailsAgainstErfc) {
  for (double x : {-37.0, -10.0, -5.7, -3.0, -0.66, -0.1, 0.0, 0.3, 0.663, 1.96, 4.0, 5.65, 8.0}) {
    double cum = -1, ccum = -1;
    nrmcdf(x, cum, ccum);
    double wc = 0.5 * std::erfc(-x / std::sqrt(2.0));
    double wcc = 0.5 * std::erfc(x / std::sqrt(2.0));
    EXPECT_NEAR(cum, wc, 1e-14 * wc + 1e-300) << x;
    EXPECT_NEAR(ccum, wcc, 1e-14 * wcc + 1e-300) << x;
  }
  // Below the smallest normalised number a tail is set to 0.
  double cum = -1, ccum = -1;
  nrmcdf(-40.0, cum, ccum);
  EXPECT_EQ(cum, 0.0);
  EXPECT_EQ(ccum, 1.0);
}

TEST(Normal, TwoSidedProbability) {
  EXPECT_NEAR(nrmcd2(1.959964), 0.95, 1e-8);
  EXPECT_EQ(nrmcd2(7.0), 1.0);
  EXPECT_EQ(nrmcd2(1e-21), 0.0);
  for (double x : {-2.5, 0.3, 1.0, 2.0, 3.5, 5.9})
    EXPECT_NEAR(nrmcd2(x), std::erf(std::fabs(x) / std::sqrt(2.0)), 1e-8) << x;
}

TEST(Normal, Quantiles) {
  EXPECT_NEAR(nrmqnt(0.975, 0.025), 1.959963984540054, 1e-13 * 1.96);
  EXPECT_NEAR(nrmqnt(0.025, 0.975), -1.959963984540054, 1e-13 * 1.96);
  // Round trip through the distribution function, in the far tail too.
  for (double p : {1e-12, 1e-6, 0.01, 0.3}) {
    double z = nrmqnt(p, 1 - p);
    double cum, ccum;
    nrmcdf(z, cum, ccum);
    EXPECT_NEAR(cum, p, 1e-12 * p) << p;
  }
  // The starting approximation and the AS 111 quantile are close to it.
  EXPECT_NEAR(ppnorm(0.975), 1.959963984540054, 1e-6);
  EXPECT_NEAR(ppnorm(0.01), -2.3263478740408408, 1e-6);
  int ifault = -1;
  EXPECT_EQ(invnrm(0.5, ifault), 0.0);
  EXPECT_EQ(ifault, 0);
  EXPECT_NEAR(invnrm(0.975, ifault), 1.959963984540054, 1e-7);
  EXPECT_NEAR(invnrm(0.001, ifault), -3.090232306167814, 1e-6);
  EXPECT_EQ(ifault, 0);
  for (double p : {1.0, 0.0, -0.5, 1.5}) {
    EXPECT_EQ(invnrm(p, ifault), 0.0);
    EXPECT_EQ(ifault, 1);
  }
}

TEST(Fprob, ClosedForms) {
  // F(2, n) tail (1 + 2f/n)^(-n/2); F(m, 2) tail 1 - (mf/(mf+2))^(m/2);
  // F(1, 1) tail 1 - (2/pi) atan(sqrt f).
  const double pi = std::acos(-1.0);
  for (double f : {0.2, 1.0, 2.5, 7.0, 39.0}) {
    for (int n : {1, 2, 5, 24, 160}) {
      double g = f;
      EXPECT_NEAR(fprob(g, 2, n), std::pow(1 + 2 * f / n, -n / 2.0), 1e-13) << f << " " << n;
      EXPECT_EQ(g, f);
    }
    for (int m : {1, 3, 4, 11}) {
      double g = f;
      EXPECT_NEAR(fprob(g, m, 2), 1 - std::pow(m * f / (m * f + 2), m / 2.0), 1e-13) << f << " " << m;
    }
    double g = f;
    EXPECT_NEAR(fprob(g, 1, 1), 1 - 2 / pi * std::atan(std::sqrt(f)), 1e-14);
  }
}

TEST(Fprob, CutOffsAndTheArgumentReset) {
  double f = -2;
  EXPECT_EQ(fprob(f, 3, 10), 1.0);
  EXPECT_EQ(f, 0.0);
  f = 41;
  EXPECT_EQ(fprob(f, 3, 151), 0.0);
  // F(1, n) beyond 41 has a tail near 1e-9: computed for df2 = 150, cut
  // off for 151.
  f = 41;
  double p = fprob(f, 1, 150);
  EXPECT_GT(p, 1e-10);
  EXPECT_LT(p, 1e-8);
  f = 41;
  EXPECT_EQ(fprob(f, 1, 151), 0.0);
  f = 91;
  EXPECT_EQ(fprob(f, 1, 1), 0.0);  // deliberately 0, though the tail is about 0.066
  EXPECT_EQ(f, 91.0);
}

TEST(Fdist, ClosedFormAndAgreementWithFprob) {
  for (double f : {0.1, 1.0, 3.0, 20.0})
    EXPECT_NEAR(fdist(f, 2, 2, 0), f / (1 + f), 1e-7 * f / (1 + f)) << f;
  for (int m : {1, 3, 6, 11})
    for (int n : {1, 4, 9, 30, 200}) {
      double f = 1.7;
      EXPECT_NEAR(1 - fdist(1.7, m, n, 0), fprob(f, m, n), 1e-6) << m << " " << n;
    }
}

TEST(Incbet, SymmetryAndClosedForms) {
  for (double a : {0.3, 1.0, 2.5, 10.0, 60.0}) EXPECT_NEAR(incbet(0.5, a, a, 0), 0.5, 1e-7) << a;
  // I_x(1, b) = 1 - (1-x)^b and I_x(a, 1) = x^a, on both branches.
  for (double x : {0.05, 0.3, 0.8}) {
    EXPECT_NEAR(incbet(x, 1, 3.5, 0), 1 - std::pow(1 - x, 3.5), 1e-7);
    EXPECT_NEAR(incbet(x, 2.5, 1, 0), std::pow(x, 2.5), 1e-7);
  }
  EXPECT_EQ(incbet(0.0, 2, 3, 0), 0.0);
  EXPECT_EQ(incbet(1.0, 2, 3, 0), 1.0);
}

// 1000 iterations of the continued fraction do not reach its tolerance for
// very large parameters near the mean (2e10 degrees of freedom on both
// sides): the line goes to the unit the caller passes, through incbet and
// fdist too, the last value is returned, and the run goes on.
TEST(Betacfra, NonConvergenceWritesItsLineOnTheCallersUnit) {
  inirun();
  const std::string line = " Error MaxItera too small in BetaCfra\n";
  {
    hvtest::Capture out(48);
    double h = betacfra(1e10, 1e10, 0.4999995, out.unit());
    EXPECT_TRUE(std::isfinite(h));
    EXPECT_EQ(out.text(), line);
  }
  {
    hvtest::Capture out(48);
    double p = fdist(1.000002, 2e10, 2e10, out.unit());
    EXPECT_TRUE(p >= 0.0 && p <= 1.0) << p;
    EXPECT_EQ(out.text(), line);
  }
  {
    hvtest::Capture out(48);
    EXPECT_NEAR(betacfra(2.0, 3.0, 0.2, out.unit()) * std::pow(0.2, 2) * std::pow(0.8, 3) * 12 / 2,
                incbet(0.2, 2.0, 3.0, out.unit()), 1e-12);
    EXPECT_EQ(out.text(), "");  // a converging fraction writes nothing
  }
  EXPECT_FALSE(runctl.errflg);
}

TEST(Lngam, AgainstLgamma) {
  EXPECT_NEAR(lngam(1.0), 0.0, 1e-10);
  EXPECT_NEAR(lngam(2.0), 0.0, 1e-10);
  for (double x : {0.1, 0.5, 3.3, 10.0, 171.5, 1e4})
    EXPECT_NEAR(lngam(x), std::lgamma(x), 1e-9 * std::fmax(1.0, std::fabs(std::lgamma(x)))) << x;
}

TEST(Polevl, HornerInIncreasingPowers) {
  double a[] = {0, 1, -2, 0.5};  // 1 - 2x + 0.5x^2
  EXPECT_EQ(polevl(a, 3, 2.0), 1 - 4 + 2);
  EXPECT_EQ(polevl(a, 1, 7.0), 1.0);
}

}  // namespace
