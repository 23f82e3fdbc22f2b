/*
** Roots of the operator factors: closed-form roots of first- and
** second-order factors, the degree reduction, and the report of the
** roots (printed table, save file, diagnostics keys).
*/
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "estfix.h"
#include "output/tblcat.h"
#include "records/rgmodel.h"
#include "regarima/roots.h"

namespace {

using namespace hv;
namespace fs = std::filesystem;

// Checks root finding on small operator polynomials whose roots can be worked by hand, then the
// listings built from such roots. The coefficients go in as a vector starting with the constant
// term -1, and the results come back in arrays read from index 1. The degree is both input and
// output, since it may come back reduced. Report and listing tests instead set up a model in the
// shared records and compare the captured text.
class Roots : public estfix::EstTest {
 protected:
  std::array<double, PORDER + 1> re{}, im{}, md{}, fr{};
  bool allout = false;
  int n = 0;
  void of(std::vector<double> w) {
    n = static_cast<int>(w.size()) - 1;
    roots(w.data(), n, allout, re.data(), im.data(), md.data(), fr.data());
  }
};

TEST_F(Roots, FirstAndSecondOrder) {
  of({-1.0, 0.5});  // AR(1), phi = 0.5
  ASSERT_EQ(n, 1);
  EXPECT_NEAR(re[1], 2.0, 1e-12);
  EXPECT_NEAR(im[1], 0.0, 1e-12);
  EXPECT_NEAR(md[1], 2.0, 1e-12);
  EXPECT_NEAR(fr[1], 0.0, 1e-12);
  EXPECT_TRUE(allout);
  // -1 - 1.2 B is zero at B = -1/1.2 = -0.8333. A negative real root is half a cycle, hence
  // frequency 0.5, and its modulus below 1 clears allout.
  of({-1.0, -1.2});  // MA(1), stored -1.2
  EXPECT_NEAR(re[1], -1.0 / 1.2, 1e-12);
  EXPECT_NEAR(md[1], 1.0 / 1.2, 1e-12);
  EXPECT_NEAR(fr[1], 0.5, 1e-12);
  EXPECT_FALSE(allout);
  // B^2 = -1/0.64 gives B = +-1.25i, a quarter cycle. Which conjugate comes first is left open, so
  // the frequency's sign is tied to that of the imaginary part.
  of({-1.0, 0.0, -0.64});  // 1 + 0.64 B^2
  ASSERT_EQ(n, 2);
  EXPECT_NEAR(re[1], 0.0, 1e-12);
  EXPECT_NEAR(std::fabs(im[1]), 1.25, 1e-12);
  EXPECT_NEAR(im[2], -im[1], 1e-12);
  EXPECT_NEAR(md[1], 1.25, 1e-12);
  EXPECT_NEAR(md[2], 1.25, 1e-12);
  EXPECT_NEAR(fr[1], im[1] > 0 ? 0.25 : -0.25, 1e-12);
  EXPECT_NEAR(fr[2], -fr[1], 1e-12);
  EXPECT_TRUE(allout);
  // With no roots, allout holds vacuously; re still has values from the earlier call, so only n
  // and allout are checked.
  of({-1.0, 0.0});  // degree 1 with a zero coefficient: no roots
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(allout);
  of({-1.0, 0.5, 0.0});  // the zero leading coefficient is dropped
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(re[1], 2.0, 1e-12);
}

TEST_F(Roots, SeasonalFactorInPowersOfTheSeason) {
  model(0, 0, 0, 1, 0, 0, 12, true, true, std::vector<double>(30, 1.0));
  coefs({0.6});
  std::array<double, PORDER + 1> w{};
  // The factor comes out in powers of B^12, so its degree is 1, not 12, and the root 1/0.6 is a
  // value of B^12.
  fctply(1, w.data(), n);
  EXPECT_EQ(n, 1);
  roots(w.data(), n, allout, re.data(), im.data(), md.data(), fr.data());
  EXPECT_NEAR(re[1], 1.0 / 0.6, 1e-12);
}

TEST_F(Roots, Report) {
  const fs::path dir = fs::temp_directory_path() / ("halvo_rts_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string base = (dir / "rt").string();
  // The name is blank-padded to PFILNM characters, with its used length kept in nout, so base must
  // fit within PFILNM.
  fnames.outnm = base + std::string(PFILNM - base.size(), ' ');
  filpool.nout = static_cast<int>(base.size());
  hvtest::Capture udg(43);
  iounit.udgunt = udg.unit();
  model(2, 0, 0, 0, 0, 0, 12, true, true, std::vector<double>(30, 1.0));
  coefs({0.0, -0.64});
  prtrts(true, true, false, true);
  ASSERT_FALSE(runctl.errflg);
  // The twelve trailing blanks belong to the expected rule.
  const std::string rule = "  " + std::string(59, '-') + std::string(12, ' ');
  EXPECT_EQ(out.text(),
            "\n Roots of ARIMA Model\n"
            "  Root                  Real  Imaginary    Modulus  Frequency\n" +
                rule + "\n  Nonseasonal AR\n"
                "   Root  1            0.0000     1.2500     1.2500     0.2500\n"
                "   Root  2            0.0000    -1.2500     1.2500    -0.2500\n" +
                rule + "\n");
  const std::string keys = udg.text();
  EXPECT_EQ(keys.rfind("roots.ar.nonseasonal.01: ", 0), 0u) << keys;
  EXPECT_NE(keys.find("\nroots.ar.nonseasonal.02: "), std::string::npos);
  std::ifstream f(base + ".rts");
  std::stringstream s;
  s << f.rdbuf();
  const std::string sv = s.str();
  // The inner find locates the first newline and the outer one the second, so exactly the two
  // heading lines are compared.
  EXPECT_EQ(sv.substr(0, sv.find('\n', sv.find('\n') + 1) + 1),
            "Operator\tFactor\tRoot\tReal\tImaginary\tModulus\tFrequency\n"
            "--------\t------\t----\t----\t---------\t-------\t---------\n");
  EXPECT_NE(sv.find("\nAR\tNonseasonal\t01\t"), std::string::npos) << sv;
  fs::remove_all(dir);
}

// chkrt2 lists a factor with a root inside the unit circle only when the
// iterations are printed.
TEST_F(Roots, DiagnosticListing) {
  model(0, 0, 1, 0, 0, 0, 12, true, true, std::vector<double>(30, 1.0));
  coefs({-1.2});
  // Starts true so that the false below must come from chkrt2.
  bool lout = true;
  chkrt2(true, lout, false);
  EXPECT_FALSE(lout);
  EXPECT_EQ(out.text(), "");
  rgmdsc.itrprt = true;
  chkrt2(true, lout, false);
  EXPECT_NE(out.text().find(" Nonseasonal MA Roots\n"), std::string::npos);
  EXPECT_NE(out.text().find("   Root  1           -0.8333     0.0000     0.8333     0.5000\n"), std::string::npos);
  EXPECT_NE(err.text().find("Nonseasonal MA roots inside the unit circle.  Will attempt to invert them."),
            std::string::npos);
}

}  // namespace
