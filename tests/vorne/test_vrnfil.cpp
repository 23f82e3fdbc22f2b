// The module's file and text utilities: the trimmed length of texts ending
// in NULs or blanks, left-justification, and the opening of its files with
// the banner line, whatever the length of the name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "platform/fmtio.h"
#include "platform/units.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnstr.h"

namespace {

using namespace hv;
namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(Trmlen, NulOrBlankEnds) {
  const std::string t("ab\0cdefgh ", 10);
  EXPECT_EQ(trmlen(t, 10), 2);
  EXPECT_EQ(trmlen(std::string(10, ' '), 10), 0);
  EXPECT_EQ(trmlen("abc", 0), 0);
  EXPECT_EQ(trmlen(std::string("abc  \0\0", 7), 7), 3);
  EXPECT_EQ(trmlen(std::string("\0bc", 3), 3), 0);
  EXPECT_EQ(trmlen("a b ", 4), 3);
}

// The straightforward scan: the text ends at its first NUL within
// text(1..n-1), else at n; then NULs and blanks are dropped from the end.
int trmlenPlain(std::string_view text, int n) {
  if (n == 0) return 0;
  int i = n;
  for (int k = 1; k <= n - 1; ++k)
    if (text[static_cast<std::size_t>(k - 1)] == '\0') {
      i = k;
      break;
    }
  while (i >= 1 && (text[static_cast<std::size_t>(i - 1)] == ' ' ||
                    text[static_cast<std::size_t>(i - 1)] == '\0'))
    --i;
  return i;
}

TEST(Trmlen, AgreesWithTheCharacterScan) {
  // Blank texts of every length to 26 (runs of blanks shorter and longer
  // than a word) with a mark and a NUL at every position, and a mark in
  // front; every n up to the length.
  for (int len = 0; len <= 26; ++len)
    for (int mark = -1; mark < len; ++mark)
      for (int nul = -1; nul < len; ++nul)
        for (int lead = 0; lead <= 1; ++lead) {
          std::string t(static_cast<std::size_t>(len), ' ');
          if (lead && len > 0) t[0] = 'a';
          if (mark >= 0) t[static_cast<std::size_t>(mark)] = 'x';
          if (nul >= 0) t[static_cast<std::size_t>(nul)] = '\0';
          for (int n = 0; n <= len; ++n) {
            ASSERT_EQ(trmlen(t, n), trmlenPlain(t, n))
                << "len " << len << " mark " << mark << " nul " << nul << " n " << n;
          }
        }
  // Long texts: blank runs about a whole number of 256-character blocks.
  for (int len : {255, 256, 257, 300, 513, 2000})
    for (int back : {-1, 1, 8, 9, 255, 256, 257, 512})
      for (int nul : {-1, 0, 1}) {
        std::string t(static_cast<std::size_t>(len), ' ');
        if (back >= 1 && back <= len) t[static_cast<std::size_t>(len - back)] = 'x';
        if (nul >= 0) t[static_cast<std::size_t>(nul == 0 ? len / 2 : len - 1)] = '\0';
        for (int n : {len, len - 1})
          ASSERT_EQ(trmlen(t, n), trmlenPlain(t, n))
              << "len " << len << " back " << back << " nul " << nul << " n " << n;
      }
  // A formula text of 2000 characters ending in a long blank run.
  std::string f(2000, ' ');
  f.replace(0, 5, "(1-B)");
  f[1234] = '+';
  EXPECT_EQ(trmlen(f, 2000), 1235);
  f[1500] = '\0';
  EXPECT_EQ(trmlen(f, 2000), 1235);
}

TEST(Ljstr, LeadingBlanksMoveToTheEnd) {
  struct Row {
    std::string in, out;
  } rows[] = {{"   abc", "abc   "}, {"abc   ", "abc   "}, {"  a b  x", "a b    x"},
              {"      ", "      "}, {" ab   ", "ab    "}};
  for (const Row& r : rows) {
    // The last row moves only up to the trimmed length; the third keeps
    // what follows it.
    std::string t = r.in;
    ljstr(t, static_cast<int>(t.size()) - (r.in == "  a b  x" ? 2 : 0));
    EXPECT_EQ(t, r.out) << "[" << r.in << "]";
  }
}

class Vrnopn : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    dir_ = fs::temp_directory_path() / ("halvo_vrnopn_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "out");
    vrnrst();
  }
  void TearDown() override {
    uclose(36);
    uclose(65);
    vrnrst();
    fs::remove_all(dir_);
    MessageTest::TearDown();
  }
  void outdir(const std::string& d) {
    vrnstr.outdir = d;
    vrnstr.outdir.resize(PFILNM, ' ');
    vrnstr.ldir = trmlen(vrnstr.outdir, PFILNM);
  }
  fs::path dir_;
};

TEST_F(Vrnopn, BannerInTheOutputDirectoryOnly) {
  const std::string banner = "  *** Vorne Build date :" + vrnbnr() + " ***\n";
  EXPECT_EQ(vrnbnr().size(), 100u);
  outdir((dir_ / "out").string() + "/");
  const std::string in = (dir_ / "out" / "s.sum").string();
  const std::string away = (dir_ / "s.tbs").string();
  int ierr = -1;
  // The name ends at its first NUL; trailing blanks go.
  vrnopn(in + std::string("\0junk", 5), 65, 0, ierr);
  EXPECT_EQ(ierr, 0);
  wrtfmt(65, "(a)", "row");
  vrnopn(away + "   ", 36, 0, ierr);
  EXPECT_EQ(ierr, 0);
  wrtfmt(36, "(a)", "row");
  vrncls(65);
  vrncls(36);
  EXPECT_EQ(slurp(in), banner + "row\n");
  EXPECT_EQ(slurp(away), "row\n");
  // A blank output directory is in every name.
  outdir("");
  vrnopn(away, 36, 0, ierr);
  vrncls(36);
  EXPECT_EQ(slurp(away), banner);
}

TEST_F(Vrnopn, AConnectedUnitIsClosedFirstAndLongNamesStayWhole) {
  outdir("");
  const std::string first = (dir_ / "a.sum").string();
  // 200 characters of base name: nothing is cut.
  const std::string second = (dir_ / (std::string(196, 'b') + ".sum")).string();
  int ierr = -1;
  vrnopn(first, 65, 0, ierr);
  wrtfmt(65, "(a)", "first");
  vrnopn(second, 65, 0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(uname(65), second);
  wrtfmt(65, "(a)", "second");
  clsifo(65);
  EXPECT_FALSE(uopened(65));
  EXPECT_NE(slurp(first).find("first\n"), std::string::npos);
  EXPECT_NE(slurp(second).find("second\n"), std::string::npos);
  // A file that cannot be opened: ierr 1, no message.
  vrnopn((dir_ / "none" / "x.sum").string(), 65, 0, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(screen.text(), "");
  // Mode 1 asks for an existing file.
  vrnopn((dir_ / "missing.sum").string(), 65, 1, ierr);
  EXPECT_EQ(ierr, 2);
}

TEST_F(Vrnopn, ScratchUnit) {
  opnscr(99);
  EXPECT_TRUE(uopened(99));
  wrtfmt(99, "(a)", "discarded");
  opnscr(99);
  EXPECT_TRUE(uopened(99));
  vrncls(99);
  EXPECT_FALSE(uopened(99));
  vrncls(99);  // not open: nothing
  clsifo(99);
}

}  // namespace
