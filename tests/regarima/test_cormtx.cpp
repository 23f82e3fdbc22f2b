// The labelled matrix printer and the correlation matrix of the
// regression estimates, against golden files laid out by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "core/runrec.h"
#include "core/strlst.h"
#include "golden.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "regarima/estim.h"
#include "regarima/estrpt.h"

namespace {

using namespace hv;

class MatrixPrint : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    rgmdsc = Rgmdsc{};
  }
  // A packed label list.
  struct Labels {
    std::string chr = std::string(400, ' ');
    std::array<int, 30> ptr{};
    int n = 0;
  };
  static Labels labels(std::initializer_list<const char*> l) {
    Labels s;
    s.ptr.fill(1);
    for (const char* x : l) addstr(x, 29, s.chr, s.ptr.data(), s.n);
    return s;
  }
  // The model's columns by name.
  static void columns(std::initializer_list<const char*> l) {
    for (const char* x : l) addstr(x, PB, rgmdsc.colchr, rgmdsc.colptr.data(), rgmdsc.ncolnm);
    rgmdsc.nb = rgmdsc.ncolnm;
    rgmdsc.ncxy = rgmdsc.nb + 1;
  }
};

TEST_F(MatrixPrint, NarrowFourLabels) {
  Labels l = labels({"Trading Day", "Holiday", "Total Reg", "Reg Resids"});
  // Rows of five values: the fifth is not printed.
  const double x[] = {0.0, 1.5, -0.25, 100.0, 0.0, 9.0, 2.0, 0.125, 12345.678, -1.0e-3, 9.0};
  prtmtx({1990, 1}, 12, x, 2, 5, l.chr, l.ptr.data(), l.n);
  rgold::expect_golden(out.text(), "prtmtx_narrow.txt");
}

TEST_F(MatrixPrint, WideTwelveLabels) {
  pgctl.wide = true;
  Labels l = labels({"Var1", "Var2", "Var3", "Var4", "Var5", "Var6", "Var7", "Var8", "Var9",
                     "Var10", "Var11", "Var12"});
  std::array<double, 13> x{};
  for (int i = 1; i <= 12; ++i) x[static_cast<std::size_t>(i)] = i;
  prtmtx({1990, 3}, 4, x.data(), 1, 12, l.chr, l.ptr.data(), l.n);
  rgold::expect_golden(out.text(), "prtmtx_wide.txt");
}

TEST_F(MatrixPrint, NoColumnsAndLongLabel) {
  // Without columns: the date column alone.  A label of 20 characters
  // widens every field to 22, so three columns fit 70.
  Labels none = labels({});
  const double x[] = {0.0};
  prtmtx({1990, 1}, 12, x, 1, 1, none.chr, none.ptr.data(), 0);
  Labels l = labels({"A", "Twenty characters xx", "B", "C"});
  const double y[] = {0.0, 1.0, 2.0, 3.0, 4.0};
  prtmtx({1990, 1}, 12, y, 1, 4, l.chr, l.ptr.data(), l.n);
  const std::string f22a = std::string(21, ' ') + "A";
  const std::string want = std::string("      Date\n      ----\n  1990.Jan\n") +
                           "      Date" + f22a + "  Twenty characters xx" + std::string(21, ' ') + "B\n" +
                           std::string(10, ' ') + std::string(21, ' ') + "C\n" +
                           "      ----" + std::string(11, ' ') + std::string(11, '-') + "  " +
                           std::string(20, '-') + std::string(11, ' ') + std::string(11, '-') + "\n" +
                           "  1990.Jan" + "            0.1000E+01            0.2000E+01" +
                           "            0.3000E+01\n" + std::string(10, ' ') +
                           "            0.4000E+01\n";
  EXPECT_EQ(out.text(), want);
}

// cov(i, j) = r(i, j) sqrt(d(i) d(j)) with the correlations r of the
// golden files and unequal variances d(i) = i, so that the printed values
// show the scaling.
void fill_cov(double* cov, int n, double (*r)(int, int)) {
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= j; ++i) cov[i + j * (j - 1) / 2] = r(i, j) * std::sqrt(double(i) * j);
}

TEST_F(MatrixPrint, CorrelationsOfTwelve) {
  columns({"c01", "c02", "c03", "c04", "c05", "c06", "c07", "c08", "c09", "c10", "c11", "c12"});
  std::array<double, 79> cov{};
  fill_cov(cov.data(), 12, [](int i, int j) { return i == j ? 1.0 : -0.05 * (j - i); });
  const std::array<double, 79> keep = cov;
  std::array<int, 13> idx{};
  for (int c = 1; c <= 12; ++c) idx[static_cast<std::size_t>(c)] = c;
  cormtx(cov.data(), idx.data());
  rgold::expect_golden(out.text(), "cormtx_twelve.txt");
  EXPECT_EQ(cov, keep);
}

TEST_F(MatrixPrint, CorrelationsWithAFixedColumn) {
  columns({"Constant", "AO1995.Jan", "LS2000.Jan", "Length-of-Month Regime1"});
  rgmdsc.regset = 2;
  rgmdsc.colfix[3] = true;
  std::array<double, 7> cov{};
  fill_cov(cov.data(), 3, [](int i, int j) {
    if (i == j) return 1.0;
    return i == 1 && j == 2 ? 0.5 : i == 1 ? -0.25 : 0.0;
  });
  const int idx[] = {0, 1, 2, NOTSET, 3};
  cormtx(cov.data(), idx);
  rgold::expect_golden(out.text(), "cormtx_fixed.txt");
}

}  // namespace

namespace {

using namespace hv;

// The ARMA correlation matrix: jacmat holds covariances whose
// correlations are those of the golden files, over unequal variances.
class ArmaCorr : public prtfix::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    rgmdsc = Rgmdsc{};
    rgmnum = Rgmnum{};
    clrest();
  }
  void TearDown() override {
    clrest();
    PrintTest::TearDown();
  }
  static void model(int p, int q, int bq, bool& lok) {
    clrarm();
    lok = true;
    setarm(p, 0, q, 0, 0, bq, lok);
  }
  static void cov(int n, double (*r)(int, int)) {
    for (int k = 1; k <= n; ++k)
      for (int l = 1; l <= n; ++l)
        jacmat[static_cast<std::size_t>(k + (l - 1) * LDJAC)] = r(k, l) * std::sqrt(double(k) * l);
  }
  // The model report's walk before the matrix: the whole model first.
  static void report_state() {
    std::string tag;
    fxdtag(1, rgmdsc.armfix.data(), 1, rgmdsc.fptr[static_cast<std::size_t>(rgmdsc.nfct)] - 1, tag);
  }
};

TEST_F(ArmaCorr, FixedFirstLagAndAnMa) {
  bool lok = true;
  model(2, 1, 0, lok);
  ASSERT_TRUE(lok);
  rgmdsc.armfix[1] = true;
  rgmdsc.nestpa = 2;
  cov(2, [](int k, int l) { return k == l ? 1.0 : -0.5; });
  report_state();
  armacr();
  rgold::expect_golden(out.text(), "armacr_fixedlag.txt");
}

TEST_F(ArmaCorr, TwelveAndAFixedFactorLeftOut) {
  bool lok = true;
  model(12, 0, 2, lok);
  ASSERT_TRUE(lok);
  // The seasonal MA factor: slots 13 and 14, both fixed.
  rgmdsc.armfix[13] = rgmdsc.armfix[14] = true;
  rgmdsc.nestpa = 12;
  cov(12, [](int k, int l) { return k == l ? 1.0 : -0.05 * std::abs(k - l); });
  report_state();
  armacr();
  rgold::expect_golden(out.text(), "armacr_twelve.txt");
}

TEST_F(ArmaCorr, OneEstimateNoMatrix) {
  bool lok = true;
  model(0, 1, 0, lok);
  rgmdsc.nestpa = 1;
  jacmat[1] = 1.0;
  report_state();
  armacr();
  EXPECT_EQ(out.text(), "");
}

}  // namespace
