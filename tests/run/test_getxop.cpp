// The command-line reader, called directly: the settings each command line
// leaves, and whether it is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture.h"
#include "platform/process.h"
#include "run/aaamain.h"
#include "core/filpool.h"
#include "core/runrec.h"
#include "core/txtutl.h"

namespace {

using namespace hv;

// Calls the command-line reader inside the test process and checks the settings it leaves. parse
// installs the arguments, resets the run records, calls getxop with the screen captured, and
// copies the outcome from the shared records and from Xopts into a Parsed. The tests then compare
// these copies, so one can hold several results side by side although the records behind them are
// global.
struct Parsed {
  bool refused;
  int dglvl;
  std::string specnm, outnm;
  bool wide, pgflag, lcomp, noprnt, lmeta, ldata, lchkin;
  std::string screen;
};

Parsed parse(const std::vector<std::string>& args) {
  // The program name takes place 0, as in a real argv, so the options start at 1.
  std::vector<const char*> argv{"halvo"};
  for (const auto& a : args) argv.push_back(a.c_str());
  set_args(static_cast<int>(argv.size()), argv.data());
  inirun();
  hvtest::Capture screen(40);
  // Has to be set before getxop, so that its messages land in the capture.
  filpool.scrunt = screen.unit();
  Xopts xo;
  getxop(xo);
  Parsed p;
  p.refused = runctl.errflg;
  p.dglvl = runctl.dglvl;
  // Cut to the length lentrm returns, so that the tables can hold plain names such as "name".
  p.specnm = fnames.specnm.substr(0, static_cast<std::size_t>(lentrm(fnames.specnm)));
  p.outnm = fnames.outnm.substr(0, static_cast<std::size_t>(lentrm(fnames.outnm)));
  p.wide = pgctl.wide;
  p.pgflag = pgctl.pgflag;
  p.lcomp = xo.lcomp;
  p.noprnt = runctl.noprnt;
  p.lmeta = xo.lmeta;
  p.ldata = xo.ldata;
  p.lchkin = xo.lchkin;
  p.screen = screen.text();
  // p is complete by now; the shared records are reset again so that the next parse or test does
  // not start from this command line.
  inirun();
  fstop();
  filpool.nopen = 1;
  return p;
}

// The rows show how options combine: -w alone gives wide, but with -v or -r it does not; -g or -t
// gives dglvl 1, -s with -g gives 2, and adding -v to those two brings it back to 1.
TEST(Getxop, Settings) {
  struct Case {
    std::vector<std::string> args;
    bool refused;
    int dglvl;
    const char* specnm;
    const char* outnm;
    bool wide;
  } cases[] = {
      {{"name"}, false, 0, "name", "name", false},
      {{"name", "out"}, false, 0, "name", "out", false},
      {{"-i", "name", "-o", "out"}, false, 0, "name", "out", false},
      {{"name", "-v"}, false, 0, "name", "name", false},
      {{"-v", "-i", "name"}, false, 0, "name", "name", false},
      {{"-w", "-i", "name"}, false, 0, "name", "name", true},
      {{"-W", "-i", "name"}, false, 0, "name", "name", true},
      {{"name", "-w"}, false, 0, "name", "name", true},
      {{"-v", "-w", "-i", "name"}, false, 0, "name", "name", false},
      {{"-v", "-w", "-q", "-i", "name"}, false, 0, "name", "name", false},
      {{"-r", "-w", "-i", "name"}, false, 0, "name", "name", false},
      {{"name", "-r", "-w"}, false, 0, "name", "name", false},
      {{"-w", "name"}, true, 0, "", "", false},  // a bare name after an option is refused
      {{"-g", "dir", "-i", "name"}, false, 1, "name", "name", false},
      {{"-t", "-i", "name"}, false, 1, "name", "name", false},
      {{"-s", "-g", "dir", "-i", "name"}, false, 2, "name", "name", false},
      {{"-v", "-s", "-i", "name"}, false, 0, "name", "name", false},
      {{"-v", "-s", "-g", "dir", "-i", "name"}, false, 1, "name", "name", false},
      {{"-d", "data", "-i", "spec"}, false, 0, "spec", "", false},
      {{"-m", "meta"}, false, 0, "meta", "", false},
      {{"-v", "name"}, true, 0, "", "", false},
      {{"name", "out", "x"}, true, 0, "name", "out", false},
      {{}, true, 0, "", "", false},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    Parsed p = parse(c.args);
    EXPECT_EQ(p.refused, c.refused) << line;
    // The other columns of a refused row are not compared.
    if (c.refused) continue;
    EXPECT_EQ(p.dglvl, c.dglvl) << line;
    EXPECT_EQ(p.specnm, c.specnm) << line;
    EXPECT_EQ(p.outnm, c.outnm) << line;
    EXPECT_EQ(p.wide, c.wide) << line;
  }
}

// A dropped -p leaves pgflag true, while a dropped -n leaves noprnt false, so the two expectations
// have opposite signs.
TEST(Getxop, VerifyCancelsTheOtherOutputOptions) {
  Parsed p = parse({"-v", "-n", "-p", "-i", "name"});
  EXPECT_FALSE(p.refused);
  EXPECT_TRUE(p.lchkin);
  EXPECT_FALSE(p.noprnt);
  EXPECT_TRUE(p.pgflag);
  EXPECT_NE(p.screen.find(" NOTE: Input verification option (-v) is specified in the same run as\n"
                          "       the composite (-c), diagnostic storage (-s), no print (-n),\n"
                          "       wide printout (-w), or page suppress (-p) options. These\n"
                          "       other flags have been ignored.\n"),
            std::string::npos);
  // -q silences the NOTE, although -p is still there to cancel.
  EXPECT_EQ(parse({"-v", "-q", "-p", "-i", "name"}).screen, "");
  EXPECT_EQ(parse({"-v", "-i", "name"}).screen, "");  // nothing to cancel, no NOTE
}

// -d sets both lmeta and ldata, whereas -m leaves ldata false; -c is accepted after -m.
TEST(Getxop, MetafileFlags) {
  Parsed d = parse({"-d", "data", "-i", "spec"});
  EXPECT_TRUE(d.lmeta);
  EXPECT_TRUE(d.ldata);
  Parsed m = parse({"-m", "meta", "-c"});
  EXPECT_FALSE(m.refused);
  EXPECT_TRUE(m.lcomp);
  EXPECT_FALSE(m.ldata);
}

}  // namespace
