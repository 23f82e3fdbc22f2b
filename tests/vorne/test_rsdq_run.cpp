// The residuals' Ljung-Box Q the module's parameter transfer reads, after a
// whole run in-process: the squared residuals' table that follows the
// residuals' one overwrites the ACF store's Q, and the residuals' Q is kept
// apart.  Both are compared with the Q the run printed in each table.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/runrec.h"
#include "e2e_util.h"
#include "hvlimits.h"
#include "records/acfst.h"
#include "run/aaamain.h"
#include "run/runloop.h"

namespace {

// The last Q of the second row block of the table headed `title`.
double q24(const std::string& out, const std::string& title) {
  std::size_t p = out.find(title);
  if (p == std::string::npos) return -1.0;
  for (int k = 0; k < 2; ++k) p = out.find("\n  Q ", p + 1);
  const std::string line = out.substr(p + 1, out.find('\n', p + 1) - p - 1);
  return std::stod(line.substr(line.find_last_of(' ') + 1));
}

TEST(ResidualQ, KeptApartFromTheSquaredResiduals) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("f.spc",
            "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n"
            "arima{ model=(0 1 1)(0 1 1) ma=(0.4f 0.6f) }\ncheck{ print=(acf acfsquared) }\nvorne{ }\n");
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  hv::inirun();
  hv::pgtext.pgfmt = "(A1,8X,A,12X,'PAGE',I4,', SERIES ',A)";
  hv::Xopts xo;
  xo.datfil.assign(hv::PFILNM, ' ');
  xo.gdir.assign(hv::PFILNM, ' ');
  hv::fnames.specnm = "f";
  hv::fnames.specnm.resize(hv::PFILNM, ' ');
  hv::fnames.outnm = hv::fnames.specnm;
  hv::runctl.errflg = false;
  hv::runlst.cmpsrd = false;
  hv::runlst.cmpind = true;
  hv::specloop(xo);
  std::filesystem::current_path(old);
  const std::string out = dir.read("f.out");
  const double res = q24(out, "Sample Autocorrelations of the Residuals with");
  const double sq = q24(out, "Sample Autocorrelations of the Squared Residuals with");
  ASSERT_GT(res, 0.0) << out;
  ASSERT_GT(sq, 0.0) << out;
  EXPECT_GT(std::fabs(res - sq), 1.0);
  EXPECT_NEAR(hv::acfsto.rsdq[24], res, 0.005);
  EXPECT_NEAR(hv::acfsto.qstat[24], sq, 0.005);
  hv::inirun();
}

}  // namespace
