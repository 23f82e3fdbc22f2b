// The estimation's save files and test keys from a real run of halvo: the
// iterations, regression matrix, regression effects and both covariance
// files of the logged UK driver deaths under an airline model with
// trading day, each line against the files' layouts and each value
// against the same run's printed report, its diagnostics keys or a closed
// form (the calendar behind the trading-day matrix); the layouts' edge
// cases as runs of small specifications; and a metafile run of two
// specifications that both save their iterations.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// The TAB-separated fields of each line; a line ending in a TAB gives a
// last empty field.
Rows fields(const std::string& text) {
  Rows rows;
  for (const std::string& l : hvtest::lines(text)) {
    std::vector<std::string> f;
    std::size_t at = 0;
    for (;;) {
      const std::size_t tab = l.find('\t', at);
      f.push_back(l.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    rows.push_back(f);
  }
  return rows;
}

// The value of a diagnostics key, as text after "key:"; empty when none.
std::string key(const std::string& udg, const std::string& k) {
  for (const std::string& l : hvtest::lines(udg))
    if (l.rfind(k + ":", 0) == 0) return l.substr(k.size() + 1);
  return "";
}

// The numbers of a text, in order.
std::vector<double> numbers(const std::string& text) {
  std::vector<double> v;
  std::istringstream s(text);
  for (double x; s >> x;) v.push_back(x);
  return v;
}

// Numbers in the save format: signed, 15 decimals, a two-digit signed
// exponent, 22 columns.
const std::regex SAVNUM(R"([+-]0\.[0-9]{15}E[+-][0-9]{2})");
const std::regex INTEGER(R"([0-9]+)");
const std::string DASH22(22, '-');

void expect_number(const std::string& f, const std::string& where) {
  EXPECT_TRUE(std::regex_match(f, SAVNUM)) << where << ": '" << f << "'";
}

// Relative agreement to what a printed value of 9 significant digits holds.
void expect_printed(double saved, double printed, const std::string& where) {
  EXPECT_NEAR(saved, printed, 1e-8 * std::fabs(printed) + 1e-300) << where;
}

// The airline model with trading day of the logged UK driver deaths, every
// estimation file saved and the iterations and both matrices printed.
const char* const AIRLINE_TD =
    "series{ title=\"UK driver deaths\" start=1969.1 period=12 file=\"u.dat\" }\n"
    "transform{ function=log }\n"
    "regression{ variables=td save=regressionmatrix }\n"
    "arima{ model=(0 1 1)(0 1 1) }\n"
    "estimate{ save=(iterations armacmatrix regcmatrix regressioneffects)"
    " print=(iterations armacmatrix regcmatrix) }\n";

const char* const DAYS[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr int NTD = 6;      // trading-day columns
constexpr int NOBS = 192;   // 1969.Jan .. 1984.Dec

class AirlineTd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new hvtest::TempDir;
    dir->fixture("series/ukdriverdeaths.dat", "u.dat");
    dir->write("u.spc", AIRLINE_TD);
    hvtest::RunResult r = dir->run({"u", "-s"});
    status = r.status;
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }
  void SetUp() override {
    ASSERT_EQ(status, 0) << dir->read("u.err");
    for (const char* e : {"itr", "rmx", "ref", "acm", "rcm", "out", "udg"})
      ASSERT_TRUE(dir->exists(std::string("u.") + e)) << e;
  }
  static std::string read(const char* ext) { return dir->read(std::string("u.") + ext); }
  static hvtest::TempDir* dir;
  static int status;
};
hvtest::TempDir* AirlineTd::dir = nullptr;
int AirlineTd::status = -1;

// The iterations file: the heading names overall, nonlinear, the log
// likelihood, two ARMA and six regression columns; the dash line has 7 and
// 9 dashes, then 22 for each number column; every line, the headings
// included, ends in a TAB; iteration numbers are plain integers.
TEST_F(AirlineTd, IterationsFileLayout) {
  const std::string itr = read("itr");
  const std::vector<std::string> ls = hvtest::lines(itr);
  ASSERT_GE(ls.size(), 3u);
  EXPECT_EQ(ls[0], "overall\tnonlinear\tloglikelihood\tarma01\tarma02\treg01\treg02\treg03\treg04\treg05\treg06\t");
  std::string dash = "-------\t---------\t";
  for (int i = 0; i < 1 + 2 + NTD; ++i) dash += DASH22 + "\t";
  EXPECT_EQ(ls[1], dash);
  const Rows rows = fields(itr);
  for (std::size_t i = 2; i < rows.size(); ++i) {
    const std::string where = "itr line " + std::to_string(i + 1);
    ASSERT_EQ(rows[i].size(), 12u) << where;
    EXPECT_EQ(rows[i][11], "") << where << ": no trailing TAB";
    EXPECT_TRUE(std::regex_match(rows[i][0], INTEGER)) << where;
    EXPECT_TRUE(std::regex_match(rows[i][1], INTEGER)) << where;
    for (int j = 2; j <= 10; ++j) expect_number(rows[i][static_cast<std::size_t>(j)], where);
  }
}

// Matrix and covariance files: their headings and dash lines, dated rows
// (year * 100 + month, one a month from 196901), numbers in the save
// format, no line ending in a TAB.
TEST_F(AirlineTd, MatrixAndCovarianceFileLayouts) {
  struct File {
    const char* ext;
    std::vector<std::string> heads;
    const char* first;  // the first field of the dash line
    int rows;
  };
  const std::vector<std::string> days(DAYS, DAYS + NTD);
  std::vector<std::string> vars;
  for (int j = 1; j <= NTD; ++j) vars.push_back("var" + std::to_string(j));
  const File files[] = {
      {"rmx", days, "----", NOBS},
      {"ref", {"Trading Day", "Total Reg", "Reg Resids"}, "----", NOBS},
      {"acm", {"parm1", "parm2"}, "---------", 2},
      {"rcm", vars, "--------", NTD},
  };
  const std::map<std::string, std::string> corner = {
      {"rmx", "Date"}, {"ref", "Date"}, {"acm", "parameter"}, {"rcm", "variable"}};
  for (const File& f : files) {
    SCOPED_TRACE(f.ext);
    const std::string text = read(f.ext);
    for (const std::string& l : hvtest::lines(text)) EXPECT_NE(l.back(), '\t') << l;
    const Rows rows = fields(text);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(2 + f.rows));
    std::vector<std::string> head = {corner.at(f.ext)};
    head.insert(head.end(), f.heads.begin(), f.heads.end());
    EXPECT_EQ(rows[0], head);
    std::vector<std::string> dash = {f.first};
    dash.insert(dash.end(), f.heads.size(), DASH22);
    EXPECT_EQ(rows[1], dash);
    // The acm's rows carry the factor and the lag before the numbers.
    const std::size_t lead = std::string(f.ext) == "acm" ? 2 : 1;
    for (std::size_t i = 2; i < rows.size(); ++i) {
      ASSERT_EQ(rows[i].size(), lead + f.heads.size()) << "line " << i + 1;
      for (std::size_t j = lead; j < rows[i].size(); ++j) expect_number(rows[i][j], "line " + std::to_string(i + 1));
    }
    if (lead == 1 && rows[0][0] == "Date") {
      for (int r = 0; r < f.rows; ++r) {
        const int y = 1969 + r / 12, m = r % 12 + 1;
        EXPECT_EQ(rows[static_cast<std::size_t>(2 + r)][0], std::to_string(y * 100 + m));
      }
    }
  }
  const Rows acm = fields(read("acm"));
  EXPECT_EQ(acm[2][0], "Nonseasonal MA");
  EXPECT_EQ(acm[2][1], "1");
  EXPECT_EQ(acm[3][0], "Seasonal MA");
  EXPECT_EQ(acm[3][1], "12");
  const Rows rcm = fields(read("rcm"));
  for (int j = 0; j < NTD; ++j) EXPECT_EQ(rcm[static_cast<std::size_t>(2 + j)][0], DAYS[j]);
  // 1 in the save format, as January 1969 has five Wednesdays.
  EXPECT_EQ(fields(read("rmx"))[2][3], "+0.100000000000000E+01");
}

// One printed block of the iterations: the overall (IGLS) iteration it
// follows, its ARMA iteration (0 for the initial values), its log
// likelihood and parameters.
struct Printed {
  int overall, nonlinear;
  double loglik;
  std::vector<double> arma;
};

// The printed iterations of the output: every ARMA parameter line with
// the values it goes with, and the regression parameters of each IGLS
// iteration.  The initial values carry no log likelihood of their own:
// theirs is the first IGLS iteration's, printed after them.
void printed_iterations(const std::string& out, std::vector<Printed>& arma,
                        std::map<int, std::vector<double>>& regs, int& converged) {
  const std::vector<std::string> ls = hvtest::lines(out);
  int overall = 1, nonlinear = 0;
  double ll = NAN;
  converged = -1;
  static const std::regex igls(R"( IGLS Iteration +([0-9]+))"), armait(R"(  ARMA +Iteration +([0-9]+))"),
      conv(R"( Estimation converged in +([0-9]+) ARMA iterations.*)");
  std::smatch mt;
  for (std::size_t i = 0; i < ls.size(); ++i) {
    const std::string& l = ls[i];
    // A parameter list goes on over the lines that hold numbers only.
    auto values = [&](const std::string& first) {
      std::vector<double> v = numbers(first);
      while (i + 1 < ls.size() && !ls[i + 1].empty() &&
             ls[i + 1].find_first_not_of(" 0123456789.+-E") == std::string::npos &&
             ls[i + 1].find_first_not_of(' ') != std::string::npos) {
        const std::vector<double> more = numbers(ls[++i]);
        v.insert(v.end(), more.begin(), more.end());
      }
      return v;
    };
    if (std::regex_match(l, mt, igls)) {
      overall = std::stoi(mt[1]);
    } else if (std::regex_match(l, mt, armait)) {
      nonlinear = std::stoi(mt[1]);
    } else if (l.rfind("  Log Likelihood", 0) == 0) {
      ll = std::stod(l.substr(16));
      if (!arma.empty() && std::isnan(arma.back().loglik)) arma.back().loglik = ll;
    } else if (l.rfind("  ARMA parameters", 0) == 0) {
      const double own = nonlinear == 0 ? NAN : ll;
      arma.push_back({overall, nonlinear, own, values(l.substr(17))});
    } else if (l.rfind("  Regression parameters", 0) == 0) {
      regs[overall] = values(l.substr(23));
    } else if (std::regex_match(l, mt, conv)) {
      converged = std::stoi(mt[1]);
    }
  }
}

// One saved line per printed ARMA line, from the initial values, with the
// same iteration numbers, log likelihood and parameters, and the
// regression parameters of the IGLS iteration it belongs to; the last
// line holds the final estimates under the converged count.
TEST_F(AirlineTd, IterationsAgreeWithThePrintedIterations) {
  std::vector<Printed> arma;
  std::map<int, std::vector<double>> regs;
  int converged = 0;
  printed_iterations(read("out"), arma, regs, converged);
  const Rows rows = fields(read("itr"));
  ASSERT_GE(arma.size(), 3u);
  ASSERT_EQ(rows.size(), arma.size() + 2);
  EXPECT_EQ(arma.front().nonlinear, 0);
  EXPECT_EQ(rows[2][1], "0");
  for (std::size_t k = 0; k < arma.size(); ++k) {
    const std::vector<std::string>& f = rows[k + 2];
    const Printed& p = arma[k];
    const std::string where = "saved line " + std::to_string(k + 3);
    EXPECT_EQ(std::stoi(f[0]), p.overall) << where;
    EXPECT_EQ(std::stoi(f[1]), p.nonlinear) << where;
    expect_printed(std::stod(f[2]), p.loglik, where + " loglikelihood");
    ASSERT_EQ(p.arma.size(), 2u) << where;
    for (int j = 0; j < 2; ++j) expect_printed(std::stod(f[static_cast<std::size_t>(3 + j)]), p.arma[static_cast<std::size_t>(j)], where);
    const std::vector<double>& b = regs[p.overall];
    ASSERT_EQ(b.size(), static_cast<std::size_t>(NTD)) << where;
    for (int j = 0; j < NTD; ++j) expect_printed(std::stod(f[static_cast<std::size_t>(5 + j)]), b[static_cast<std::size_t>(j)], where);
  }
  EXPECT_EQ(std::stoi(rows.back()[1]), converged);
  // The final ARMA estimates, printed with four decimals.
  const std::string udg = read("udg");
  EXPECT_NEAR(std::stod(rows.back()[3]), std::stod(key(udg, "MA$Nonseasonal$01$01")), 5e-6);
  EXPECT_NEAR(std::stod(rows.back()[4]), std::stod(key(udg, "MA$Seasonal$12$12")), 5e-6);
}

// The numbers of a square save file (after the given leading fields).
std::vector<std::vector<double>> square(const Rows& rows, std::size_t lead) {
  std::vector<std::vector<double>> a;
  for (std::size_t i = 2; i < rows.size(); ++i) {
    std::vector<double> r;
    for (std::size_t j = lead; j < rows[i].size(); ++j) r.push_back(std::stod(rows[i][j]));
    a.push_back(r);
  }
  return a;
}

// The lower triangle of a printed correlation matrix: the numbers of the
// lines after `title` that hold any, `n` rows.
std::vector<std::vector<double>> printed_corr(const std::string& out, const std::string& title, int n) {
  std::vector<std::vector<double>> c;
  const std::size_t at = out.find("\n" + title + "\n");
  if (at == std::string::npos) return c;
  const std::vector<std::string> ls = hvtest::lines(out.substr(at + title.size() + 2));
  std::size_t i = 2;  // the column numbers and the rule
  for (; i < ls.size() && static_cast<int>(c.size()) < n; ++i) {
    const std::string& l = ls[i];
    if (l.find('.') == std::string::npos) continue;  // a factor's name line
    // The numbers follow the row label (a name, or "Lag" and the lag).
    std::istringstream s(l);
    std::vector<double> r;
    for (std::string w; s >> w;) {
      if (w.find('.') != std::string::npos) r.push_back(std::stod(w));
    }
    c.push_back(r);
  }
  return c;
}

// Both covariance files are symmetric; normalised they give the printed
// correlations; the ARMA standard errors are the roots of the acm's
// diagonal, the regression ones the roots of the rcm's diagonal times
// (n - p) / n, n the effective observations and p the regression columns.
TEST_F(AirlineTd, CovariancesAgreeWithThePrintedReport) {
  const std::string out = read("out"), udg = read("udg");
  struct Cm {
    const char* ext;
    std::size_t lead;
    const char* corr;
  };
  const int n = std::stoi(key(udg, "nefobs"));
  ASSERT_EQ(n, 179);
  for (const Cm& c : {Cm{"acm", 2, " ARMA Parameter Correlation matrix"}, Cm{"rcm", 1, " Correlation matrix"}}) {
    SCOPED_TRACE(c.ext);
    const auto a = square(fields(read(c.ext)), c.lead);
    const std::size_t k = a.size();
    const auto r = printed_corr(out, c.corr, static_cast<int>(k));
    ASSERT_EQ(r.size(), k) << out;
    for (std::size_t i = 0; i < k; ++i) {
      ASSERT_EQ(a[i].size(), k);
      ASSERT_EQ(r[i].size(), i + 1);
      for (std::size_t j = 0; j < k; ++j) EXPECT_EQ(a[i][j], a[j][i]) << i << "," << j;
      for (std::size_t j = 0; j <= i; ++j)
        EXPECT_NEAR(a[i][j] / std::sqrt(a[i][i] * a[j][j]), r[i][j], 0.005 + 1e-12) << i << "," << j;
    }
  }
  // The ARMA standard errors of the estimates table ("Lag  1  estimate
  // error") and their keys.
  const auto acm = square(fields(read("acm")), 2);
  std::vector<double> se;
  for (const std::string& l : hvtest::lines(out.substr(out.find(" ARIMA Model:  (0 1 1)(0 1 1)")))) {
    if (l.rfind("   Lag", 0) != 0) continue;
    se.push_back(numbers(l.substr(10)).back());
    if (se.size() == 2) break;
  }
  ASSERT_EQ(se.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(std::sqrt(acm[i][i]), se[i], 5e-6);
  // The regression standard errors, printed with five decimals and keyed
  // in full.
  const auto rcm = square(fields(read("rcm")), 1);
  for (int j = 0; j < NTD; ++j) {
    SCOPED_TRACE(DAYS[j]);
    const double s = std::sqrt(rcm[static_cast<std::size_t>(j)][static_cast<std::size_t>(j)] * (n - NTD) / n);
    const std::vector<double> kv = numbers(key(udg, std::string("Trading Day$") + DAYS[j]));
    ASSERT_EQ(kv.size(), 3u);
    EXPECT_NEAR(s, kv[1], 1e-12 * kv[1]);
    bool seen = false;
    for (const std::string& l : hvtest::lines(out))
      if (l.rfind(std::string("   ") + DAYS[j] + " ", 0) == 0 && has(l, ".")) {
        EXPECT_NEAR(s, numbers(l.substr(6))[1], 5e-6) << l;
        seen = true;
        break;
      }
    EXPECT_TRUE(seen);
  }
}

// Days from 1970-01-01 of a civil date (Gregorian).
long days_from_civil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The regression matrix is the calendar: for each month the number of
// Mondays .. Saturdays less the number of Sundays (first row 0 0 1 1 1 0,
// 1 January 1969 being a Wednesday).  The effects are the matrix times the
// estimated coefficients, their total the one kind there is, and the
// residuals the logged series, adjusted for leap years, less it.
TEST_F(AirlineTd, RegressionMatrixAndEffects) {
  const Rows rmx = fields(read("rmx")), ref = fields(read("ref"));
  ASSERT_EQ(rmx.size(), static_cast<std::size_t>(2 + NOBS));
  ASSERT_EQ(ref.size(), static_cast<std::size_t>(2 + NOBS));
  EXPECT_EQ(rmx[2], (std::vector<std::string>{"196901", "+0.000000000000000E+00", "+0.000000000000000E+00",
                                              "+0.100000000000000E+01", "+0.100000000000000E+01",
                                              "+0.100000000000000E+01", "+0.000000000000000E+00"}));
  const std::string udg = read("udg");
  double b[NTD];
  for (int j = 0; j < NTD; ++j) b[j] = numbers(key(udg, std::string("Trading Day$") + DAYS[j])).at(0);
  const std::vector<double> y = numbers(dir->read("u.dat"));
  ASSERT_EQ(y.size(), static_cast<std::size_t>(NOBS));
  for (int r = 0; r < NOBS; ++r) {
    const int yr = 1969 + r / 12, mo = r % 12 + 1;
    const long first = days_from_civil(yr, mo, 1);
    const long len = days_from_civil(mo == 12 ? yr + 1 : yr, mo == 12 ? 1 : mo + 1, 1) - first;
    int count[7] = {};  // 0 = Monday .. 6 = Sunday
    for (long d = first; d < first + len; ++d) ++count[((d % 7) + 7 + 3) % 7];  // 1970-01-01 was a Thursday
    const std::vector<std::string>& row = rmx[static_cast<std::size_t>(2 + r)];
    double eff = 0.0;
    for (int j = 0; j < NTD; ++j) {
      const double x = std::stod(row[static_cast<std::size_t>(1 + j)]);
      EXPECT_EQ(x, count[j] - count[6]) << row[0] << " " << DAYS[j];
      eff += x * b[j];
    }
    const std::vector<std::string>& e = ref[static_cast<std::size_t>(2 + r)];
    const double td = std::stod(e[1]), total = std::stod(e[2]), resid = std::stod(e[3]);
    EXPECT_NEAR(td, eff, 1e-13) << e[0];
    EXPECT_EQ(total, td) << e[0];
    // The logged series is the one modelled: with trading day in a log
    // model the leap-year effect is a prior factor, February's days over
    // 28.25.
    const double lp = mo == 2 ? static_cast<double>(len) / 28.25 : 1.0;
    EXPECT_NEAR(resid, std::log(y[static_cast<std::size_t>(r)] / lp) - total, 1e-13) << e[0];
  }
}

// The trading-day group's chi-squared line: its degrees of freedom in four
// columns, then the statistic and p-value of the printed table in e22.15;
// and the one final group.
TEST_F(AirlineTd, ChiSquaredAndFinalGroupKeys) {
  const std::string udg = read("udg"), out = read("out");
  std::string line;
  for (const std::string& l : hvtest::lines(udg))
    if (l.rfind("chi$", 0) == 0) {
      EXPECT_TRUE(line.empty()) << "a second chi line: " << l;
      line = l;
    }
  std::smatch m;
  static const std::regex chi(R"(chi\$Trading Day:    6  (0\.[0-9]{15}E[+-][0-9]{2})  (0\.[0-9]{15}E[+-][0-9]{2}))");
  ASSERT_TRUE(std::regex_match(line, m, chi)) << line;
  const double stat = std::stod(m[1]), p = std::stod(m[2]);
  double pstat = NAN, pp = NAN;
  for (const std::string& l : hvtest::lines(out))
    if (l.rfind(" Trading Day ", 0) == 0 && l.find(',') == std::string::npos) {
      // (the row of the F test, "6, 173", is not the chi-squared one)
      const std::vector<double> v = numbers(l.substr(13));
      ASSERT_EQ(v.size(), 3u) << l;
      EXPECT_EQ(v[0], 6);
      pstat = v[1];
      pp = v[2];
    }
  EXPECT_NEAR(stat, pstat, 0.005);
  EXPECT_NEAR(p, pp, 0.005);
  // The upper tail of the chi-square with 6 degrees of freedom.
  const double h = stat / 2.0;
  EXPECT_NEAR(p, std::exp(-h) * (1.0 + h + h * h / 2.0), 1e-13);
  EXPECT_EQ(key(udg, "nfinalreg"), "   1");
  EXPECT_EQ(key(udg, "finalreg01"), " Trading Day");
}

// --- Edge cases, each a small specification and what its files hold. ---

struct Edge {
  const char* what;
  const char* spec;  // after the series and the transform
  std::function<void(const hvtest::TempDir&)> check;
};

std::string tabbed(const std::vector<std::string>& f, bool trailing) {
  std::string s;
  for (std::size_t i = 0; i < f.size(); ++i) s += f[i] + (i + 1 < f.size() || trailing ? "\t" : "");
  return s;
}

std::vector<std::string> regs(int n) {
  std::vector<std::string> v;
  for (int j = 1; j <= n; ++j) v.push_back("reg0" + std::to_string(j));
  return v;
}

std::vector<std::string> cat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<std::string> ITR_REG = {"overall", "nonlinear", "loglikelihood"};

const Edge edges[] = {
    {"one estimated ARMA coefficient and one regression column: no covariance file",
     "regression{ variables=easter[8] }\narima{ model=(0 1 1) }\n"
     "estimate{ save=(armacmatrix regcmatrix iterations) }\n",
     [](const hvtest::TempDir& d) {
       EXPECT_FALSE(d.exists("u.acm"));
       EXPECT_FALSE(d.exists("u.rcm"));
       EXPECT_EQ(hvtest::lines(d.read("u.itr")).at(0), tabbed(cat(ITR_REG, {"arma01", "reg01"}), true));
     }},
    {"no regressors: no overall and no reg columns",
     "arima{ model=(0 1 1)(0 1 1) }\nestimate{ save=(iterations regcmatrix) }\n",
     [](const hvtest::TempDir& d) {
       const std::vector<std::string> ls = hvtest::lines(d.read("u.itr"));
       ASSERT_GE(ls.size(), 3u);
       EXPECT_EQ(ls[0], "nonlinear\tloglikelihood\tarma01\tarma02\t");
       EXPECT_EQ(ls[1], "---------\t" + DASH22 + "\t" + DASH22 + "\t" + DASH22 + "\t");
       const Rows rows = fields(d.read("u.itr"));
       EXPECT_EQ(rows[2][0], "0");
       for (std::size_t i = 2; i < rows.size(); ++i) {
         ASSERT_EQ(rows[i].size(), 5u);
         EXPECT_EQ(rows[i][0], std::to_string(i - 2));
         EXPECT_EQ(rows[i][4], "");
       }
       EXPECT_FALSE(d.exists("u.rcm"));
       EXPECT_EQ(key(d.read("u.udg"), "nfinalreg"), "   1");
       EXPECT_EQ(key(d.read("u.udg"), "finalreg01"), " none");
     }},
    {"every ARMA coefficient fixed: no nonlinear iteration, the headings only",
     "regression{ variables=td }\narima{ model=(0 1 1)(0 1 1) ma=(0.5f 0.8f) }\n"
     "estimate{ save=(iterations armacmatrix) }\n",
     [](const hvtest::TempDir& d) {
       std::string dash = "-------\t---------\t";
       for (int i = 0; i < 1 + NTD; ++i) dash += DASH22 + "\t";
       EXPECT_EQ(d.read("u.itr"), tabbed(cat(ITR_REG, regs(NTD)), true) + "\n" + dash + "\n");
       EXPECT_FALSE(d.exists("u.acm"));
     }},
    {"regression column 2 fixed: its number is missing, the others keep theirs",
     "regression{ variables=td b=(0 -0.02f 0 0 0 0) }\narima{ model=(0 1 1)(0 1 1) }\n"
     "estimate{ save=(regcmatrix) }\n",
     [](const hvtest::TempDir& d) {
       const Rows rows = fields(d.read("u.rcm"));
       ASSERT_EQ(rows.size(), 7u);
       EXPECT_EQ(rows[0], (std::vector<std::string>{"variable", "var1", "var3", "var4", "var5", "var6"}));
       EXPECT_EQ(rows[1], (std::vector<std::string>{"--------", DASH22, DASH22, DASH22, DASH22, DASH22}));
       const char* const names[] = {"Mon", "Wed", "Thu", "Fri", "Sat"};
       for (int i = 0; i < 5; ++i) {
         EXPECT_EQ(rows[static_cast<std::size_t>(2 + i)][0], names[i]);
         EXPECT_EQ(rows[static_cast<std::size_t>(2 + i)].size(), 6u);
       }
     }},
    {"a wholly fixed AR factor has no line",
     "arima{ model=(2 1 1)(0 1 1) ar=(0.2f -0.1f) }\nestimate{ save=(armacmatrix iterations) }\n",
     [](const hvtest::TempDir& d) {
       const Rows rows = fields(d.read("u.acm"));
       ASSERT_EQ(rows.size(), 4u);
       EXPECT_EQ(rows[0], (std::vector<std::string>{"parameter", "parm1", "parm2"}));
       EXPECT_EQ(rows[2][0] + "/" + rows[2][1], "Nonseasonal MA/1");
       EXPECT_EQ(rows[3][0] + "/" + rows[3][1], "Seasonal MA/12");
       // The iterations save the estimated coefficients only.
       EXPECT_EQ(hvtest::lines(d.read("u.itr")).at(0), "nonlinear\tloglikelihood\tarma01\tarma02\t");
     }},
    {"a wholly fixed trading-day group: no chi line, the printed table says so",
     "regression{ variables=(td easter[8]) b=(0.01f -0.02f 0.01f 0.0f 0.0f -0.01f 0.02) }\n"
     "arima{ model=(0 1 1)(0 1 1) }\nestimate{ }\n",
     [](const hvtest::TempDir& d) {
       const std::string udg = d.read("u.udg");
       for (const std::string& l : hvtest::lines(udg)) EXPECT_NE(l.rfind("chi$", 0), 0u) << l;
       EXPECT_TRUE(has(d.read("u.out"), "\n Trading Day                            All coefficients fixed\n"));
     }},
};

// A failing case is named by what it shows.
void PrintTo(const Edge& e, std::ostream* os) { *os << e.what; }

class EstSaveEdges : public ::testing::TestWithParam<Edge> {};

TEST_P(EstSaveEdges, Files) {
  const Edge& e = GetParam();
  SCOPED_TRACE(e.what);
  hvtest::TempDir dir;
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.write("u.spc", std::string("series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n") +
                         e.spec);
  hvtest::RunResult r = dir.run({"u", "-s"});
  ASSERT_EQ(r.status, 0) << dir.read("u.err");
  e.check(dir);
}

INSTANTIATE_TEST_SUITE_P(Cases, EstSaveEdges, ::testing::ValuesIn(edges));

// An annual series: the matrix files are dated by plain years, and ten
// outlier groups wrap the final-group keys, the line that the next title
// does not fit on closed by " + ".
TEST(EstSaveAnnual, PlainYearsAndWrappedFinalGroups) {
  hvtest::TempDir dir;
  std::ostringstream data;
  for (int i = 0; i < 40; ++i)
    data << (100.0 + 3.0 * i + (i >= 15 ? 5.0 : 0.0) + 4.0 * std::sin(1.7 * i)) << (i % 10 == 9 ? "\n" : " ");
  std::string vars = "ls1965";
  for (int y = 1952; y <= 1988; y += 4) vars += " ao" + std::to_string(y);
  dir.write("a.spc", "series{ start=1950 period=1 data=(\n" + data.str() + ") }\n"
                     "regression{ variables=(" + vars + ") save=regressionmatrix }\n"
                     "arima{ model=(0 1 1) }\nestimate{ save=(regressioneffects) }\n");
  hvtest::RunResult r = dir.run({"a", "-s"});
  ASSERT_EQ(r.status, 0) << dir.read("a.err");
  for (const char* f : {"a.rmx", "a.ref"}) {
    SCOPED_TRACE(f);
    const Rows rows = fields(dir.read(f));
    ASSERT_EQ(rows.size(), 42u);
    EXPECT_EQ(rows[0][0], "Date");
    for (int i = 0; i < 40; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(2 + i)][0], std::to_string(1950 + i));
  }
  EXPECT_EQ(fields(dir.read("a.rmx"))[0].size(), 12u);
  // The eleven titles of six characters: seven more fit after the first
  // (6 + 7 * 9 = 69; an eighth would reach 78).
  const std::string udg = dir.read("a.udg");
  std::vector<std::string> titles;
  for (const std::string& l : hvtest::lines(udg))
    if (l.rfind("finalreg", 0) == 0) titles.push_back(l);
  EXPECT_EQ(key(udg, "nfinalreg"), "   2");
  ASSERT_EQ(titles.size(), 2u) << udg;
  EXPECT_EQ(titles[0].size(), std::string("finalreg01: ").size() + 8 * 6 + 7 * 3 + 3);
  EXPECT_EQ(titles[0].substr(titles[0].size() - 3), " + ");
  EXPECT_EQ(titles[1].rfind("finalreg02: ", 0), 0u);
  EXPECT_NE(titles[1].substr(titles[1].size() - 3), " + ");
  // Every title once, in the two lines.
  const std::string all = titles[0].substr(12) + titles[1].substr(12);
  EXPECT_TRUE(has(all, "LS1965"));
  for (int y = 1952; y <= 1988; y += 4) EXPECT_TRUE(has(all, "AO" + std::to_string(y))) << all;
}

// --- A metafile run of two specifications that both save iterations. ---

// Dates and times of the run as one mark each: the headings' "Dec 27,
// 2026  00.24.14" and the diagnostics keys' "date:" and "time:".
std::string masked(const std::string& text) {
  static const std::regex when(R"([A-Z][a-z]{2} [ 1-3][0-9], [0-9]{4}  [0-2][0-9]\.[0-5][0-9]\.[0-6][0-9])");
  static const std::regex date(R"((^|\n)date: [^\n]*)"), time(R"((^|\n)time: [^\n]*)");
  std::string t = std::regex_replace(text, when, "<date>");
  t = std::regex_replace(t, date, "$1date: <date>");
  return std::regex_replace(t, time, "$1time: <time>");
}

// The files of output base `base` (not its spec and no run log).
std::map<std::string, std::string> written(const hvtest::TempDir& dir, const std::string& base) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    if (e.path().stem().string() != base) continue;
    const std::string ext = e.path().extension().string();
    if (ext == ".spc" || ext == ".log" || ext == ".dat") continue;
    files[ext] = masked(dir.read(e.path().filename().string()));
  }
  return files;
}

void metafixtures(const hvtest::TempDir& dir) {
  dir.fixture("series/ukdriverdeaths.dat", "u.dat");
  dir.fixture("series/usaccdeaths.dat", "acc.dat");
  // With regressors (the overall and reg columns) and without.
  dir.write("td.spc", "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n"
                      "regression{ variables=td }\narima{ model=(0 1 1)(0 1 1) }\n"
                      "estimate{ save=(iterations regcmatrix) }\n");
  dir.write("acc.spc", "series{ start=1973.1 period=12 file=\"acc.dat\" }\ntransform{ function=log }\n"
                       "arima{ model=(0 1 1)(0 1 1) }\nestimate{ save=(iterations armacmatrix) }\n");
}

class EstSaveMetafile : public ::testing::TestWithParam<std::vector<std::string>> {};

// Each iterations file holds its own estimation's lines only, under its
// own heading, and every file of each specification is what its run
// alone writes.
TEST_P(EstSaveMetafile, EachSpecificationKeepsItsOwnIterations) {
  const std::vector<std::string>& order = GetParam();
  hvtest::TempDir meta;
  metafixtures(meta);
  meta.write("two.mta", order[0] + "\n" + order[1] + "\n");
  hvtest::RunResult r = meta.run({"-m", "two", "-s"});
  ASSERT_EQ(r.status, 0) << r.screen;
  for (const std::string& base : order) {
    SCOPED_TRACE(base);
    hvtest::TempDir solo;
    metafixtures(solo);
    ASSERT_EQ(solo.run({base, "-s"}).status, 0);
    const auto m = written(meta, base), s = written(solo, base);
    ASSERT_TRUE(m.count(".itr")) << "no iterations file";
    const std::string head = hvtest::lines(m.at(".itr")).at(0);
    EXPECT_EQ(head.rfind(base == "td" ? "overall\t" : "nonlinear\t", 0), 0u) << head;
    std::vector<std::string> me, se;
    for (const auto& [ext, text] : m) me.push_back(ext);
    for (const auto& [ext, text] : s) se.push_back(ext);
    ASSERT_EQ(me, se);
    for (const auto& [ext, text] : s) EXPECT_EQ(m.at(ext), text) << base << ext;
  }
}

INSTANTIATE_TEST_SUITE_P(BothOrders, EstSaveMetafile,
                         ::testing::Values(std::vector<std::string>{"td", "acc"},
                                           std::vector<std::string>{"acc", "td"}));

}  // namespace
