// The series spec's arguments and closing steps, read from a specification
// text by the real lexer.
#include <gtest/gtest.h>

#include <string>

#include "records/cmpst.h"
#include "input/gtinpt.h"
#include "records/hstopt.h"
#include "records/optrec.h"
#include "records/serdsc.h"
#include "input/specs.h"
#include "rdrfix.h"
#include "core/runrec.h"
#include "output/tblcat.h"

namespace {

class SeriesSpec : public hvtest::ReaderTest {
 protected:
  // Read one series spec; true when it was accepted.
  bool parse(const std::string& body, bool ldata = false, bool whole = true) {
    hv::runctl.errflg = false;
    hv::serdsc = hv::Serdsc{};
    hv::serdsc.ldata = ldata;
    if (ldata) hv::serdsc.datfil.replace(0, 6, "nofile");
    hv::cmpst.cmpsta = 0;
    open("series{ " + body + " }\n");
    hv::set_defaults();
    bool inptok = true;
    int idx = 0;
    EXPECT_TRUE(hv::gtspnm(idx, inptok));
    EXPECT_EQ(idx, 1);
    hv::gtseri(inptok);
    if (whole) {
      EXPECT_EQ(hv::lexst.toktyp, hv::TEOF);
    }
    return inptok;
  }
  // The number of ERROR reports of this case, the same on both units.
  int nerrors() {
    int n = 0;
    for (std::size_t p = scr_since().find("ERROR"); p != std::string::npos;
         p = scr_since().find("ERROR", p + 1))
      ++n;
    int m = 0;
    for (std::size_t p = err_since().find("ERROR"); p != std::string::npos;
         p = err_since().find("ERROR", p + 1))
      ++m;
    EXPECT_EQ(n, m);
    return n;
  }
};

const char* const DATA = "data=(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18) ";

TEST_F(SeriesSpec, InlineDataAndSpans) {
  ASSERT_TRUE(parse(std::string(DATA) + "start=1990.1 span=(1990.3,)"));
  EXPECT_TRUE(hv::rdrsw.hasdat);
  EXPECT_EQ(hv::estopt.nread, 18);
  EXPECT_EQ(hv::rgmdsc.sp, 12);
  EXPECT_EQ(hv::rgmdsc.mspbeg.year, 1990);
  EXPECT_EQ(hv::rgmdsc.mspbeg.period, 3);
  EXPECT_EQ(hv::rgmdsc.nspobs, 16);
  EXPECT_EQ(hv::estopt.mdlend.year, 1991);
  EXPECT_EQ(hv::estopt.mdlend.period, 6);
  EXPECT_EQ(hv::serdsc.cmpop, -1);
  EXPECT_EQ(hv::rgmdsc.sertyp, 0);
}

TEST_F(SeriesSpec, ModelSpanEndOfYearZero) {
  // The span ends in 1991.6: a model span ending 0.12 ends in 1990.12.
  ASSERT_TRUE(parse(std::string(DATA) + "start=1990.1 modelspan=(,0.12)"));
  EXPECT_EQ(hv::estopt.mdlend.year, 1990);
  EXPECT_EQ(hv::estopt.mdlend.period, 12);
  EXPECT_EQ(hv::hstopt.mspfxp, 12);
}

TEST_F(SeriesSpec, RefusedValues) {
  // Each case's report: the message line, the line after it where there is
  // one, and the number of ERROR reports the case makes.
  const struct {
    std::string args;
    std::string msg;
    int nerr;
  } cases[] = {
      {"period=25",
       " ERROR:  Seasonal period too large.\n"
       "         See Section 2.7 of the Reference Manual on program limits\n",
       1},
      {"period=0", " ERROR:  Invalid seasonal period\n", 1},
      {"period=x", " ERROR:  Invalid seasonal period\n", 2},  // after the integer reader's
      {"start=1990.jan period=4", " ERROR:  Assumed seasonal period of 12\n", 1},
      {"span=(1990.3)", " ERROR:  Need two dates for the span or use a comma as place holder.\n", 1},
      {"modelspan=(1990.3)",
       " ERROR:  Need two dates for the model span or use a comma as place holder.\n", 1},
      {"decimals=6", " ERROR:  Number of output decimals must be between 0 and 5, inclusive\n", 1},
      {"precision=-1", " ERROR:  Number of input decimals must be between 0 and 5, inclusive\n",
       1},
      {"divpower=10",
       " ERROR:  Value entered for divpower must be between -9 and 9, inclusive.\n", 1},
      {"compwt=0", " ERROR:  Value of composite weight must be greater than zero.\n", 1},
      {"compwt=-1.5", " ERROR:  Value of composite weight must be greater than zero.\n", 1},
      {"saveprecision=0",
       " ERROR:  Value of saveprecision must be greater than zero and less than 15.\n", 1},
      {"saveprecision=16",
       " ERROR:  Value of saveprecision must be greater than zero and less than 15.\n", 1},
      {"span=(1990.3,1992.1)", " ERROR:  Span not within the series\n", 2},  // and the end's
      {"trimzero=span", " ERROR:  Must specify starting and ending span when trimzero=span.\n", 1},
      {"file=\"x.dat\"", " ERROR:  Use either data or file, not both\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_FALSE(parse(std::string(DATA) + c.args));
    EXPECT_TRUE(said(c.msg)) << scr_since();
    EXPECT_EQ(nerrors(), c.nerr) << scr_since();
  }
}

// A word that is no choice is reported; the reader then goes on from that
// word.
TEST_F(SeriesSpec, RefusedChoices) {
  const struct {
    std::string args;
    const char* msg;
  } cases[] = {
      {"yr2000=maybe", "Available options for yr2000 are yes or no."},
      {"type=level", "Available options for type are flow or stock."},
      {"trimzero=some", "Available options for trimzero are yes, span or no."},
      {"comptype=plus", "Available composite types are none, add, sub, mult, div."},
      {"appendbcst=maybe", "Available options for appending backcasts are yes or no."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_FALSE(parse(std::string(DATA) + c.args, false, false));
    // The word stays current, and the argument loop then reports it: the
    // choice's message comes first.
    EXPECT_TRUE(said(std::string(" ERROR:  ") + c.msg + "\n")) << scr_since();
    const std::string text = scr_since();
    EXPECT_EQ(text.find(" ERROR:"), text.find(std::string(" ERROR:  ") + c.msg)) << text;
  }
}

TEST_F(SeriesSpec, AcceptedValues) {
  ASSERT_TRUE(parse(std::string(DATA) +
                    "period=24 start=1990.2 divpower=-9 saveprecision=15 decimals=5\n"
                    "comptype=add compwt=2.5 yr2000=no type=stock appendfcst=yes "
                    "title=\"A title\" name=SER1"));
  EXPECT_EQ(hv::rgmdsc.sp, 24);
  EXPECT_EQ(hv::serdsc.divpow, -9);
  EXPECT_EQ(hv::savfmt.prec, 15);
  EXPECT_EQ(hv::serdsc.decpl, 5);
  EXPECT_EQ(hv::serdsc.cmpop, 0);
  EXPECT_TRUE(hv::rdrsw.iscmpc);
  EXPECT_DOUBLE_EQ(hv::serdsc.cmpwt, 2.5);
  EXPECT_EQ(hv::serdsc.yr2000, 0);
  EXPECT_EQ(hv::rgmdsc.sertyp, 2);
  EXPECT_TRUE(hv::tblflg.appfct);
  EXPECT_EQ(hv::serdsc.sertit.substr(0, 8), "A title ");
  EXPECT_EQ(hv::serdsc.sertln, 7);
  EXPECT_EQ(hv::pgtext.sername.substr(0, 5), "SER1 ");
  EXPECT_EQ(hv::pgctl.snmlen, 4);
  ASSERT_TRUE(parse(std::string(DATA) + "saveprecision=1"));
  EXPECT_EQ(hv::savfmt.prec, 1);
}

TEST_F(SeriesSpec, NoSeries) {
  EXPECT_FALSE(parse("title=\"x\""));
  EXPECT_TRUE(said("\n ERROR:  No time series specified\n"));
  EXPECT_EQ(nerrors(), 1);
  EXPECT_FALSE(hv::rdrsw.hasdat);
}

TEST_F(SeriesSpec, DataMetafileRefusesDataAndFile) {
  // Inline values stay the series: the clash is the only message.
  EXPECT_FALSE(parse(std::string(DATA), true));
  EXPECT_TRUE(said(" ERROR:  Cannot use data argument when a data metafile is used.\n"));
  EXPECT_EQ(nerrors(), 1) << scr_since();
  EXPECT_TRUE(hv::rdrsw.hasdat);
  EXPECT_EQ(hv::estopt.nread, 18);
  EXPECT_FALSE(parse("file=\"a.dat\"", true));
  EXPECT_TRUE(said(" ERROR:  Cannot use file argument when a data metafile is used.\n"));
  EXPECT_TRUE(said("Time series could not be read due to previously found errors"));
  EXPECT_EQ(nerrors(), 2) << scr_since();
  // The metafile entry is read: here it does not exist.
  EXPECT_FALSE(parse("start=1990.1", true));
  EXPECT_TRUE(said(" ERROR: Unable to open data, nofile."));
}

// Inline values given with a file, in either order, are the series, and
// no file is read.
TEST_F(SeriesSpec, DataWithAFileKeepsTheValues) {
  for (const std::string& args : {std::string(DATA) + "file=\"x.dat\" start=1990.1",
                                   "file=\"x.dat\" " + std::string(DATA) + "start=1990.1"}) {
    SCOPED_TRACE(args);
    EXPECT_FALSE(parse(args));
    EXPECT_TRUE(said(" ERROR:  Use either data or file, not both\n"));
    EXPECT_EQ(nerrors(), 1) << scr_since();
    EXPECT_TRUE(hv::rdrsw.hasdat);
    EXPECT_EQ(hv::estopt.nread, 18);
    EXPECT_EQ(hv::rgmdsc.nspobs, 18);
  }
}

// A title longer than its 79 characters is cut with a warning and the spec
// accepted.
TEST_F(SeriesSpec, ALongTitleIsCut) {
  ASSERT_TRUE(parse(std::string(DATA) + "\ntitle=\"" + std::string(79, 'a') + "b\""));
  EXPECT_TRUE(said(" WARNING:  This title will be truncated at the first 79 characters.\n"));
  EXPECT_EQ(nerrors(), 0);
  EXPECT_EQ(hv::serdsc.sertln, 79);
  EXPECT_EQ(hv::serdsc.sertit, std::string(79, 'a'));
}

}  // namespace
