// The moments files of one series: the build line and the lines of the
// estimates' autocorrelations ("acfes.m") and variances ("vares.m") in
// the moments folder of the output directory; none with acfe 0; a file
// that cannot be opened is named in a warning and the run goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "vorne/sigex.h"
#include "vorne/sxest.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnstr.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> readl(const fs::path& p) {
  std::ifstream f(p);
  std::vector<std::string> l;
  for (std::string s; std::getline(f, s);) l.push_back(s);
  return l;
}

class Sxmom : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    hv::vrnrst();
    hv::sxerst();
    dir = fs::temp_directory_path() / ("halvo_sxmom_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "moments");
    const std::string d = dir.string() + "/";
    hv::vrnstr.outdir = d;
    hv::vrnstr.outdir.resize(hv::PFILNM, ' ');
    hv::vrnstr.ldir = static_cast<int>(d.size());
    // Distinct values in every cell: component k, lag j -> k + j / 100.
    auto& e = hv::sxest.wkmom.emp;
    for (int k = 1; k <= 5; ++k)
      for (int j = 0; j <= hv::PVMOM; ++j) e[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)] = k + j / 100.0;
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir / "moments", fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
    hv::vrnrst();
    MessageTest::TearDown();
  }
  fs::path dir;
  hv::Sxctx c;
};

TEST_F(Sxmom, OneLagAndTheVariances) {
  c.acfe = 1;
  hv::sxmom(c);
  const auto a = readl(dir / "moments" / "acfes.m");
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0], "  *** Vorne Build date :" + hv::vrnbnr() + " ***");
  // g18.9 of a value in [1, 10): F14.8 and four blanks, behind 2x.
  EXPECT_EQ(a[1], "      1.01000000          2.01000000          3.01000000          4.01000000          5.01000000    ");
  const auto v = readl(dir / "moments" / "vares.m");
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[1], "      1.00000000          2.00000000          3.00000000          4.00000000          5.00000000    ");
  EXPECT_FALSE(hv::runctl.errflg);
}

// acfe may ask for up to 999 lags: the file stops at the 24 the moments
// hold.
TEST_F(Sxmom, RowsStopAtTheLagsHeld) {
  for (int acfe : {3, 24, 999}) {
    c.acfe = acfe;
    hv::sxmom(c);
    const auto a = readl(dir / "moments" / "acfes.m");
    ASSERT_EQ(a.size(), 1u + std::min(acfe, 24)) << acfe;
    EXPECT_EQ(a.back().substr(0, 20), acfe == 3 ? "      1.03000000    " : "      1.24000000    ") << acfe;
    EXPECT_EQ(readl(dir / "moments" / "vares.m").size(), 2u);
  }
}

TEST_F(Sxmom, NoneWithoutLags) {
  c.acfe = 0;
  hv::sxmom(c);
  EXPECT_FALSE(fs::exists(dir / "moments" / "acfes.m"));
  EXPECT_FALSE(fs::exists(dir / "moments" / "vares.m"));
}

// The moments folder is not created: without it (or with a plain file in
// its place) each file is named in a warning, no line is written anywhere
// and the run goes on.
TEST_F(Sxmom, FileThatCannotBeOpened) {
  fs::remove_all(dir / "moments");
  std::ofstream(dir / "moments") << "not a folder\n";
  c.acfe = 2;
  hv::sxmom(c);
  EXPECT_FALSE(hv::runctl.errflg);
  const std::string e = err.text();
  const std::string want = " WARNING: The moments file " + dir.string() + "/moments/acfes.m cannot be opened; it is not written.";
  EXPECT_NE(e.find(want), std::string::npos) << e;
  EXPECT_NE(e.find("/moments/vares.m cannot be opened"), std::string::npos) << e;
  EXPECT_NE(screen.text().find("/moments/acfes.m cannot be opened"), std::string::npos);
  EXPECT_EQ(readl(dir / "moments"), std::vector<std::string>{"not a folder"});
}

}  // namespace
