// The revision history of a real series through the real halvo, end
// point by end point against standalone runs that end at each end point
// (span=(1969.1,end)): UK driver deaths in logarithms, the airline model
// held at its estimates of the whole span (estimate file= fix=all, and
// fixmdl=yes), adjusted by the signal-extraction module and by the moving
// averages.  The years of this series differ, so a value stored at the
// wrong end point, or a lag's estimate taken from the wrong run, shows.
// The concurrent estimate of end point R is the last value of the run
// ending at R; the estimate lag k later is that run's value at R of the
// run ending at R + k, and missing (-999.0) where no run reaches R + k.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& t, const std::string& s) { return t.find(s) != std::string::npos; }

// The series span of the history runs and the history's first end point.
constexpr int LASTY = 1981, LASTP = 6, STARTY = 1978;

std::string date(int y, int p) { return std::to_string(y) + "." + std::to_string(p); }
int code(int y, int p) { return y * 100 + p; }
void next(int& y, int& p) {
  if (++p > 12) {
    p = 1;
    ++y;
  }
}

struct Method {
  const char* what;
  const char* adjust;  // the adjustment spec with {S} for its save list
  const char* sa;      // save codes of the adjusted series, trend, seasonal
  const char* trend;
  const char* seasonal;
  double sfscale;  // the history stores the factors times this
};

const Method METHODS[] = {
    {"signal extraction", "vorne{ {S} }\n", "s11", "s12", "s10", 100.0},
    {"moving averages", "tessel{ mode=mult {S} }\n", "d11", "d12", "d10", 100.0},
};

std::string spec(const Method& m, const std::string& end, const std::string& save, const std::string& extra) {
  std::string adj = m.adjust;
  adj.replace(adj.find("{S}"), 3, save);
  return "series{ file=\"ukdriverdeaths.dat\" start=1969.1 period=12 span=(1969.1," + end + ") }\n"
         "transform{ function=log }\nestimate{ file=\"full.mdl\" fix=all }\n" +
         adj + extra;
}

// The rows of a history save file by date code: the numbers after the date.
std::map<int, std::vector<double>> rows(const std::string& text) {
  std::map<int, std::vector<double>> r;
  for (const auto& f : hvtest::fields(text, 2)) {
    std::vector<double> v;
    for (std::size_t i = 1; i < f.size(); ++i) v.push_back(std::stod(f[i]));
    r[std::stoi(f[0])] = v;
  }
  return r;
}

void near(double got, double want, const std::string& what) {
  EXPECT_NEAR(got, want, 1e-10 * std::fabs(want) + 1e-12) << what;
}

TEST(HistoryRealSeriesE2E, EveryEndPointIsARunEndingThere) {
  for (const Method& m : METHODS) {
    SCOPED_TRACE(m.what);
    hvtest::TempDir dir;
    dir.fixture("series/ukdriverdeaths.dat", "ukdriverdeaths.dat");
    const std::string end = date(LASTY, LASTP);
    dir.write("full.spc", "series{ file=\"ukdriverdeaths.dat\" start=1969.1 period=12 span=(1969.1," + end +
                              ") }\ntransform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\n"
                              "estimate{ save=mdl }\n");
    ASSERT_EQ(dir.run({"full"}).status, 0) << dir.read("full.err");
    dir.write("h.spc", spec(m, end, "",
                            "history{ estimates=(sadj trend seasonal) sadjlags=(1 12) fixmdl=yes start=" +
                                date(STARTY, 1) + " save=(sae tre sfe) }\n"));
    const hvtest::RunResult r = dir.run({"h"});
    ASSERT_EQ(r.status, 0) << r.screen << dir.read("h.err");
    const auto sae = rows(dir.read("h.sae")), tre = rows(dir.read("h.tre")), sfe = rows(dir.read("h.sfe"));
    // The runs ending at every end point, and their saved series.
    std::map<int, std::vector<double>> sa, tr, sf;
    int y = STARTY, p = 1;
    for (; code(y, p) <= code(LASTY, LASTP); next(y, p)) {
      const std::string base = "e" + std::to_string(code(y, p));
      dir.write(base + ".spc", spec(m, date(y, p), std::string("save=(") + m.sa + " " + m.trend + " " +
                                                       m.seasonal + ")", ""));
      const hvtest::RunResult s = dir.run({base});
      ASSERT_EQ(s.status, 0) << base << "\n" << dir.read(base + ".err");
      sa[code(y, p)] = hvtest::values(dir.read(base + "." + m.sa));
      tr[code(y, p)] = hvtest::values(dir.read(base + "." + m.trend));
      sf[code(y, p)] = hvtest::values(dir.read(base + "." + m.seasonal));
    }
    const std::vector<double>& fsa = sa[code(LASTY, LASTP)];
    const std::vector<double>& ftr = tr[code(LASTY, LASTP)];
    const std::vector<double>& fsf = sf[code(LASTY, LASTP)];
    // One row per end point from 1978.Jan to the one before the last.
    ASSERT_EQ(sae.size(), 41u);
    ASSERT_EQ(tre.size(), 41u);
    ASSERT_EQ(sfe.size(), 41u);
    EXPECT_EQ(sae.begin()->first, 197801);
    EXPECT_EQ(sae.rbegin()->first, 198105);
    y = STARTY, p = 1;
    for (std::size_t k = 0; k < 41; ++k, next(y, p)) {
      const int c = code(y, p);
      SCOPED_TRACE(c);
      const std::size_t at = sa[c].size() - 1;  // position of R in every run
      ASSERT_EQ(sae.count(c), 1u);
      const std::vector<double>& e = sae.at(c);
      ASSERT_EQ(e.size(), 4u);
      near(e[0], sa[c][at], "Conc_SA");
      near(e[1], fsa[at], "Final_SA");
      int y1 = y, p1 = p;
      next(y1, p1);
      near(e[2], sa[code(y1, p1)][at], "Conc(01)_SA");
      if (c + 100 <= code(LASTY, LASTP))
        near(e[3], sa[c + 100][at], "Conc(12)_SA");
      else
        EXPECT_EQ(e[3], -999.0) << "Conc(12)_SA, no run a year later";
      near(tre.at(c)[0], tr[c][at], "Conc_TRND");
      near(tre.at(c)[1], ftr[at], "Final_TRND");
      near(sfe.at(c)[0], m.sfscale * sf[c][at], "Conc_SF");
      near(sfe.at(c)[2], m.sfscale * fsf[at], "Final_SF");
    }
  }
}

// A history printed (transparent=no): each run's forecast table compares
// its forecasts with the data after its end point, as a run ending there
// does, not with the forecasts an earlier run left in their place.  The
// Data column is the logarithm of the datum.
TEST(HistoryRealSeriesE2E, VisibleRunsCompareTheirForecastsWithTheData) {
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "ukdriverdeaths.dat");
  const std::string model =
      "transform{ function=log }\narima{ model=(0 1 1)(0 1 1) }\nforecast{ maxlead=12 }\ntessel{ }\n";
  dir.write("h.spc", "series{ file=\"ukdriverdeaths.dat\" start=1969.1 period=12 }\n" + model +
                         "history{ estimates=(sadj fcst) start=1978.1 transparent=no }\n");
  const hvtest::RunResult r = dir.run({"h"});
  ASSERT_EQ(r.status, 0) << r.screen << dir.read("h.err");
  const std::vector<std::string> hout = hvtest::lines(dir.read("h.out"));
  std::vector<double> data;
  for (const std::string& l : hvtest::lines(dir.read("ukdriverdeaths.dat"))) data.push_back(std::stod(l));
  ASSERT_EQ(data.size(), 192u);
  struct End {
    const char* date;
    const char* origin;
    int first;  // position (from 1) of the first forecast's datum
  };
  for (const End& e : {End{"1978.2", "Origin1978.Feb", 111}, End{"1980.6", "Origin1980.Jun", 139}}) {
    SCOPED_TRACE(e.date);
    dir.write("s.spc", std::string("series{ file=\"ukdriverdeaths.dat\" start=1969.1 period=12 span=(1969.1,") +
                           e.date + ") }\n" + model);
    ASSERT_EQ(dir.run({"s"}).status, 0) << dir.read("s.err");
    const std::vector<std::string> sout = hvtest::lines(dir.read("s.out"));
    auto block = [&](const std::vector<std::string>& v) {
      std::vector<std::string> b;
      for (std::size_t i = 0; i < v.size(); ++i)
        if (has(v[i], e.origin)) {
          for (std::size_t j = i; j < i + 20 && j < v.size(); ++j) b.push_back(v[j]);
          break;
        }
      return b;
    };
    const std::vector<std::string> hb = block(hout), sb = block(sout);
    ASSERT_EQ(hb.size(), 20u);
    EXPECT_EQ(hb, sb);
    // The first forecast's row: its date and the logarithm of its datum.
    char want[32];
    std::snprintf(want, sizeof want, "%.2f", std::log(data[static_cast<std::size_t>(e.first - 1)]));
    EXPECT_TRUE(has(hb[8], std::string("         ") + want + "  ")) << hb[8] << " / " << want;
  }
}

}  // namespace
