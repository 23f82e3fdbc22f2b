/*
** Estimator models and cross-correlations: the local-level trend's
** estimator, whose split 1 / ((1 - F)(1 - 0.5B)) = 2/(1 - F) + B/(1 -
** 0.5B) is solved by hand, so that its model is an AR(1) of 0.5 with
** innovation variance 0.25^2 (variance 0.0625 / 0.75, autocorrelations
** 0.5^k, Box and Jenkins 3.2); correlations of an alternating series,
** -(m-1)/m at lag 1.
*/
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorne/wkest.h"

namespace {

using namespace hv;
using Vec = std::vector<double>;

TEST(EstMdl, LocalLevelTrendEstimator) {
  const double a[2] = {0.0, 1.0}, th[2] = {0.0, 0.5}, none[1] = {0.0};
  const int nw = 8;
  Vec w(2 * nw + 2), acf(14), ma(8), bnum(8);
  int nma = -1, nb = -1;
  double vma = -1;
  estmdl(a, th, 1, 1, none, none, 0, 0, 0.25, w.data(), nw, acf.data(), ma.data(), nma, vma,
         bnum.data(), nb);
  EXPECT_EQ(nma, 0);
  EXPECT_NEAR(vma, 0.0625, 1e-14);
  EXPECT_NEAR(acf[1], 0.0625 / 0.75, 1e-13);
  for (int k = 1; k <= 12; ++k) EXPECT_NEAR(acf[static_cast<std::size_t>(k + 1)], std::pow(0.5, k), 1e-12) << k;
  EXPECT_EQ(nb, 0);
  EXPECT_NEAR(bnum[0], 2.0, 1e-13);
  // k B/(1 - 0.5B) from lag nw down to 1, then k 2/(1 - F) from lag 0.
  for (int i = 1; i <= nw; ++i) EXPECT_NEAR(w[static_cast<std::size_t>(i)], 0.25 * std::pow(0.5, nw - i), 1e-14) << i;
  for (int i = 0; i <= nw; ++i) EXPECT_NEAR(w[static_cast<std::size_t>(nw + 1 + i)], 0.5, 1e-14) << i;
}

TEST(EstMdl, AllZeroBackwardNumerator) {
  // Without a series MA the backward part is empty: 1/(1 - F) is all
  // forward.
  const double a[2] = {0.0, 1.0}, none[1] = {0.0};
  Vec w(10), acf(14, 9.0), ma(8), bnum(8);
  int nma = -1, nb = -1;
  double vma = -1;
  estmdl(a, none, 1, 0, none, none, 0, 0, 0.25, w.data(), 4, acf.data(), ma.data(), nma, vma,
         bnum.data(), nb);
  EXPECT_EQ(nma, 0);
  EXPECT_EQ(vma, 0.0);
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(acf[static_cast<std::size_t>(k)], 0.0) << k;
}

TEST(EstMdl, CrossCorrelations) {
  const int m = 40;
  Vec alt(m + 1), ccf(2002, 7.0);
  for (int i = 1; i <= m; ++i) alt[static_cast<std::size_t>(i)] = (i % 2) ? 1.0 : -1.0;
  estccr(alt.data(), alt.data(), m, m, 3, ccf.data());
  EXPECT_NEAR(ccf[1001], 1.0, 1e-14);
  EXPECT_NEAR(ccf[1002], -(m - 1.0) / m, 1e-14);
  EXPECT_NEAR(ccf[1000], -(m - 1.0) / m, 1e-14);
  EXPECT_NEAR(ccf[1004], -(m - 3.0) / m, 1e-14);
  EXPECT_EQ(ccf[1005], 7.0);
  EXPECT_EQ(ccf[997], 7.0);
  // nlag 0 writes lag 0 alone.
  Vec c0(2002, 7.0);
  estccr(alt.data(), alt.data(), m, m, 0, c0.data());
  EXPECT_NEAR(c0[1001], 1.0, 1e-14);
  EXPECT_EQ(c0[1000], 7.0);
  EXPECT_EQ(c0[1002], 7.0);
  // Different lengths: the longer one's last m values; a longer series
  // with 25 leading values of anything correlates as the alternating one.
  Vec longer(m + 26);
  for (int i = 1; i <= 25; ++i) longer[static_cast<std::size_t>(i)] = 3.0 * i;
  for (int i = 1; i <= m; ++i) longer[static_cast<std::size_t>(25 + i)] = alt[static_cast<std::size_t>(i)];
  Vec c2(2002, 7.0);
  estccr(longer.data(), alt.data(), m + 25, m, 2, c2.data());
  EXPECT_NEAR(c2[1001], 1.0, 1e-14);
  EXPECT_NEAR(c2[1002], -(m - 1.0) / m, 1e-14);
  // Series that write nothing: numerically zero, constant, empty, nlag < 0.
  Vec tiny(m + 1, 1e-16), cst(m + 1, 4.0);
  struct Row {
    const char* name;
    const double* x;
    int nx, nlag;
  } rows[] = {{"zero", tiny.data(), m, 2}, {"constant", cst.data(), m, 2},
              {"empty", alt.data(), 0, 2}, {"negative lags", alt.data(), m, -1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Vec c(2002, 7.0);
    estccr(r.x, alt.data(), r.nx, m, r.nlag, c.data());
    for (double v : c) EXPECT_EQ(v, 7.0);
  }
  EXPECT_EQ(sqrtnn(-1.0), 0.0);
  EXPECT_EQ(sqrtnn(6.25), 2.5);
}

}  // namespace
