// The iterations save file.  The expected lines are written out from its
// layout: "overall" (with regressors), "nonlinear", "loglikelihood",
// "arma01" .., "reg01" .., over 7, 9 and 22-dash fields; each data line
// the overall (with regressors) and nonlinear iteration, the log
// likelihood, the ARMA and the regression values in the save number
// format; every field of every line followed by a TAB.
#include <array>
#include <string>
#include <vector>

#include "core/filpool.h"
#include "core/runrec.h"
#include "output/tblcat.h"
#include "platform/units.h"
#include "records/rgmodel.h"
#include "results/savitr.h"
#include "savfix.h"

namespace {

using namespace hv;
using savfix::D22;
using savfix::tabs;

class Savitr : public savfix::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    savitr_reset();
  }
  void TearDown() override {
    savitr_reset();
    SaveTest::TearDown();
  }
  std::array<double, 3> par{0.0, 0.5, -0.25};
};

TEST_F(Savitr, WithRegressorsEveryFieldEndsInATab) {
  rgmdsc.nb = 2;
  rgmnum.regcof[1] = 1.0;
  rgmnum.regcof[2] = -2.0;
  savitr(false, 1, 0, -100.5, par.data(), 2);
  rgmnum.regcof[1] = 3.0;
  savitr(false, 2, 1, -99.0, par.data(), 2);
  savitr(true, 2, 1, 0.0, par.data(), 2);
  EXPECT_FALSE(runctl.errflg);
  const std::vector<std::string> want = {
      tabs({"overall", "nonlinear", "loglikelihood", "arma01", "arma02", "reg01", "reg02", ""}),
      tabs({"-------", "---------", D22, D22, D22, D22, D22, ""}),
      tabs({"1", "0", "-0.100500000000000E+03", "+0.500000000000000E+00", "-0.250000000000000E+00",
            "+0.100000000000000E+01", "-0.200000000000000E+01", ""}),
      tabs({"2", "1", "-0.990000000000000E+02", "+0.500000000000000E+00", "-0.250000000000000E+00",
            "+0.300000000000000E+01", "-0.200000000000000E+01", ""}),
  };
  EXPECT_EQ(lines("out.itr"), want);
}

struct NoIterCase {
  const char* what;
  int nb;
  int nwrite;  // data lines before the close
  std::vector<std::string> want;
};

class SavitrCases : public Savitr, public ::testing::WithParamInterface<NoIterCase> {};

TEST_P(SavitrCases, Layout) {
  const NoIterCase& c = GetParam();
  rgmdsc.nb = c.nb;
  rgmnum.regcof[1] = 4.0;
  for (int i = 0; i < c.nwrite; ++i) savitr(false, 1, i, -1.0, par.data(), 1);
  savitr(true, 1, c.nwrite, 0.0, par.data(), 1);
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(lines("out.itr"), c.want) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavitrCases,
    ::testing::Values(
        NoIterCase{"no regressors: no overall and reg columns", 0, 1,
                   {tabs({"nonlinear", "loglikelihood", "arma01", ""}),
                    tabs({"---------", D22, D22, ""}),
                    tabs({"0", "-0.100000000000000E+01", "+0.500000000000000E+00", ""})}},
        NoIterCase{"no nonlinear iteration: the headings alone", 1, 0,
                   {tabs({"overall", "nonlinear", "loglikelihood", "arma01", "reg01", ""}),
                    tabs({"-------", "---------", D22, D22, D22, ""})}},
        NoIterCase{"no regressors, no iteration", 0, 0,
                   {tabs({"nonlinear", "loglikelihood", "arma01", ""}),
                    tabs({"---------", D22, D22, ""})}}));

// More columns than a repeat count of 100 holds: one line each, and the
// counters past 99 in full.
TEST_F(Savitr, ManyColumnsKeepOneLineAndFullCounters) {
  rgmdsc.nb = 80;
  std::array<double, PLAG + 1> many{};
  const int npar = 24;
  savitr(false, 1, 0, 0.0, many.data(), npar);
  savitr(true, 1, 0, 0.0, many.data(), npar);
  const std::vector<std::string> got = lines("out.itr");
  ASSERT_EQ(got.size(), 3u);
  std::string head = "overall\tnonlinear\tloglikelihood\t";
  for (int i = 1; i <= npar; ++i) head += (i < 10 ? "arma0" : "arma") + std::to_string(i) + "\t";
  for (int j = 1; j <= 80; ++j) head += (j < 10 ? "reg0" : "reg") + std::to_string(j) + "\t";
  EXPECT_EQ(got[0], head);
  EXPECT_EQ(got[2].find('*'), std::string::npos);

  // A counter above 99 (an iteration number, and a column heading).
  savitr_reset();
  base("wide");
  rgmdsc.nb = 0;
  std::array<double, 102> p{};
  savitr(false, 1, 123, 0.0, p.data(), 101);
  savitr(true, 1, 123, 0.0, p.data(), 101);
  const std::vector<std::string> w = lines("wide.itr");
  ASSERT_EQ(w.size(), 3u);
  EXPECT_NE(w[0].find("\tarma99\tarma100\tarma101\t"), std::string::npos);
  EXPECT_EQ(w[2].substr(0, 4), "123\t");
}

// Two specifications of a metafile, each saving its iterations: each file
// holds only its own estimation, and a second estimation under the same
// base rewrites the file.
TEST_F(Savitr, EachEstimationOpensItsOwnFile) {
  rgmdsc.nb = 0;
  savitr(false, 1, 0, -1.0, par.data(), 1);
  savitr(false, 1, 1, -2.0, par.data(), 1);
  savitr(true, 1, 1, 0.0, par.data(), 1);
  savitr_reset();  // the next specification
  base("second");
  savitr(false, 1, 0, -3.0, par.data(), 1);
  savitr(true, 1, 0, 0.0, par.data(), 1);
  EXPECT_EQ(lines("out.itr").size(), 4u);
  ASSERT_EQ(lines("second.itr").size(), 3u);
  EXPECT_EQ(lines("second.itr")[2], tabs({"0", "-0.300000000000000E+01", "+0.500000000000000E+00", ""}));

  // Without a reset, the close alone arms the next estimation: it rewrites.
  savitr(false, 1, 0, -4.0, par.data(), 1);
  savitr(true, 1, 0, 0.0, par.data(), 1);
  ASSERT_EQ(lines("second.itr").size(), 3u);
  EXPECT_EQ(lines("second.itr")[2], tabs({"0", "-0.400000000000000E+01", "+0.500000000000000E+00", ""}));
}

// An estimation that stopped before its close call: the abnormal end closed
// every unit and the pool gave the unit to another file.  The next
// specification's reset leaves that file alone, and its estimation writes
// only to its own iterations file.
TEST_F(Savitr, AnAbortedEstimationLeavesNoStaleUnit) {
  rgmdsc.nb = 0;
  savitr(false, 1, 0, -1.0, par.data(), 1);
  const int old = uunitof((dir / "out.itr").string());
  ASSERT_GT(old, 0);
  fclose(-1);  // the abnormal end's close of every pooled unit
  filpool = Filpool{};
  filpool.scrunt = err.unit();
  base("next");
  int other = 0;
  bool ok = false;
  fopen((dir / "other.txt").string(), "other", "UNKNOWN", other, ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(other, old);  // the pool hands the same unit out again
  savitr_reset();
  EXPECT_TRUE(uopened(other));  // the reset closed nothing of the new file
  savitr(false, 1, 0, -5.0, par.data(), 1);
  savitr(true, 1, 0, 0.0, par.data(), 1);
  fclose(other);
  EXPECT_EQ(file("other.txt"), "");
  ASSERT_EQ(lines("next.itr").size(), 3u);

  // The same without the reset: the first call of the next estimation
  // finds the unit no longer its own and opens its file afresh.
  savitr(false, 1, 0, -1.0, par.data(), 1);
  fclose(-1);
  filpool = Filpool{};
  filpool.scrunt = err.unit();
  fopen((dir / "other2.txt").string(), "other", "UNKNOWN", other, ok);
  ASSERT_TRUE(ok);
  base("third");
  savitr(false, 1, 0, -6.0, par.data(), 1);
  savitr(true, 1, 0, 0.0, par.data(), 1);
  EXPECT_TRUE(uopened(other));
  fclose(other);
  EXPECT_EQ(file("other2.txt"), "");
  EXPECT_EQ(lines("third.itr").size(), 3u);
}

TEST_F(Savitr, AFileThatCannotBeOpenedEndsTheRun) {
  base("missing/out");
  rgmdsc.nb = 0;
  savitr(false, 1, 0, -1.0, par.data(), 1);
  EXPECT_TRUE(runctl.errflg);
}

}  // namespace
