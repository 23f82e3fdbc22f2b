// halvo -s with a regARIMA model and a check spec: the residual ACF, PACF
// and squared-residual ACF tables, plots and save files, the ACF keys of
// the diagnostics file, the histogram and the normality statistics.  Every
// number is recomputed here from the residuals the run saves (table 69),
// the last nobs of them: the autocorrelations, Bartlett standard errors and
// portmanteau statistics from their definitions, the partial
// autocorrelations by solving the Yule-Walker equations of each order, the
// chi-square tails in closed form, the moments of the normality tests and
// the robust histogram scale from the sorted residuals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

bool has(const std::string& t, const std::string& s) { return t.find(s) != std::string::npos; }

// printf into a string.
template <typename... A>
std::string fmt(const char* f, A... a) {
  char b[512];
  std::snprintf(b, sizeof b, f, a...);
  return b;
}

std::string key(const std::string& udg, const std::string& k) {
  for (const std::string& l : hvtest::lines(udg))
    if (l.rfind(k + ":", 0) == 0) return l.substr(k.size() + 1);
  return "";
}

// The saved residuals: two heading lines, then yyyymm TAB value.
struct Saved {
  std::vector<int> date;
  std::vector<double> e;
};
Saved saved(const std::string& text) {
  Saved s;
  int n = 0;
  for (const std::string& l : hvtest::lines(text)) {
    if (++n <= 2) continue;
    const std::size_t tab = l.find('\t');
    s.date.push_back(std::stoi(l.substr(0, tab)));
    s.e.push_back(std::stod(l.substr(tab + 1)));
  }
  return s;
}

// The TAB-separated fields of each line.
std::vector<std::vector<std::string>> fields(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& l : hvtest::lines(text)) {
    std::vector<std::string> f;
    std::istringstream s(l);
    for (std::string x; std::getline(s, x, '\t');) f.push_back(x);
    rows.push_back(f);
  }
  return rows;
}

// The upper tail of the chi-square distribution with k degrees of freedom
// in closed form: for even k, exp(-x/2) sum_{i<k/2} (x/2)^i / i!; for odd
// k, erfc(sqrt(x/2)) + sqrt(2x/pi) exp(-x/2) sum_{i=1}^{(k-1)/2} x^(i-1) /
// (1 3 5 ... (2i-1)).
double chitail(double x, int k) {
  if (k % 2 == 0) {
    double t = 1.0, s = 0.0;
    for (int i = 0; i < k / 2; ++i) {
      s += t;
      t *= x / 2.0 / (i + 1);
    }
    return std::exp(-x / 2.0) * s;
  }
  double t = 1.0, s = 0.0;
  for (int i = 1; i <= (k - 1) / 2; ++i) {
    s += t;
    t *= x / (2.0 * i + 1.0);
  }
  return std::erfc(std::sqrt(x / 2.0)) + std::sqrt(2.0 * x / M_PI) * std::exp(-x / 2.0) * s;
}

// The sample ACF of x about its mean with Bartlett standard errors and
// the portmanteau statistic (Ljung-Box, or Box-Pierce when bp) with
// k - np degrees of freedom; index 0 unused.
struct Acf {
  std::vector<double> r, se, q, p;
  std::vector<int> df;
};
Acf acf(const std::vector<double>& x, int nlag, int np, bool bp) {
  const int n = static_cast<int>(x.size());
  double m = 0.0;
  for (double v : x) m += v;
  m /= n;
  double c0 = 0.0;
  for (double v : x) c0 += (v - m) * (v - m);
  Acf a;
  a.r.assign(nlag + 1, 0.0);
  a.se = a.q = a.p = a.r;
  a.df.assign(nlag + 1, 0);
  double sum = 0.0, sr2 = 0.0;
  for (int k = 1; k <= nlag; ++k) {
    double ck = 0.0;
    for (int t = 0; t + k < n; ++t) ck += (x[t] - m) * (x[t + k] - m);
    a.r[k] = ck / c0;
    a.se[k] = std::sqrt((1.0 + 2.0 * sr2) / n);
    sr2 += a.r[k] * a.r[k];
    sum += bp ? a.r[k] * a.r[k] : a.r[k] * a.r[k] / (n - k);
    a.q[k] = bp ? n * sum : n * (n + 2.0) * sum;
    a.df[k] = std::max(0, k - np);
    a.p[k] = a.df[k] > 0 ? chitail(a.q[k], a.df[k]) : 0.0;
  }
  return a;
}

// The partial autocorrelation of order k: the last coefficient of the
// order-k Yule-Walker system R phi = r, solved by Gauss elimination.
std::vector<double> pacf(const std::vector<double>& r, int nlag) {
  std::vector<double> p(nlag + 1, 0.0);
  for (int k = 1; k <= nlag; ++k) {
    std::vector<std::vector<double>> a(k, std::vector<double>(k + 1));
    for (int i = 0; i < k; ++i) {
      for (int j = 0; j < k; ++j) a[i][j] = i == j ? 1.0 : r[std::abs(i - j)];
      a[i][k] = r[i + 1];
    }
    for (int c = 0; c < k; ++c)
      for (int i = c + 1; i < k; ++i) {
        const double f = a[i][c] / a[c][c];
        for (int j = c; j <= k; ++j) a[i][j] -= f * a[c][j];
      }
    std::vector<double> x(k);
    for (int i = k - 1; i >= 0; --i) {
      double t = a[i][k];
      for (int j = i + 1; j < k; ++j) t -= a[i][j] * x[j];
      x[i] = t / a[i][i];
    }
    p[k] = x[k - 1];
  }
  return p;
}

// The lags of 1 .. ns whose portmanteau statistic is significant at 0.05.
std::vector<int> sigq(const Acf& s, int ns) {
  std::vector<int> sig;
  for (int k = 1; k <= ns; ++k)
    if (s.df[k] > 0 && s.p[k] < 0.05) sig.push_back(k);
  return sig;
}

// The ACF keys of the residuals e over nlag lags, the summaries over all
// of them, with np estimated ARMA parameters and sp periods a year, the
// default limits (0.05 and 1.6): seasonal lags, Ljung-Box and Box-Pierce
// Qs, significant autocorrelations and partial autocorrelations.
std::vector<std::string> acf_keys(const std::vector<double>& e, int nlag, int np, int sp) {
  const Acf a = acf(e, nlag, np, false), b = acf(e, nlag, np, true);
  std::vector<std::string> want;
  for (int k = sp; k <= nlag; k += sp)
    want.push_back(fmt("acf$%02d: %7.4f     %7.4f   %7.4f   %7.3f     %3d     %6.3f", k, a.r[k], a.se[k],
                       a.r[k] / a.se[k], a.q[k], a.df[k], a.p[k]));
  want.push_back("qlimit:  0.0500");
  auto qkeys = [&](const char* stem, const Acf& s) {
    const std::vector<int> sig = sigq(s, nlag);
    want.push_back(fmt("n%sq: %3d", stem, static_cast<int>(sig.size())));
    std::string list;
    for (int k : sig) {
      want.push_back(fmt("%sq$%02d: %7.3f     %3d     %6.3f", stem, k, s.q[k], s.df[k], s.p[k]));
      list += std::to_string(k) + " ";
    }
    want.push_back(fmt("%slags: ", stem) + (sig.empty() ? "0" : list));
  };
  qkeys("lb", a);
  qkeys("bp", b);
  want.push_back("acflimit:  1.6000");
  auto sigkeys = [&](const char* stem, const std::vector<double>& r, const std::vector<double>& se) {
    std::vector<int> sig;
    for (int k = 1; k <= nlag; ++k)
      if (std::fabs(r[static_cast<std::size_t>(k)] / se[static_cast<std::size_t>(k)]) > 1.6) sig.push_back(k);
    want.push_back(fmt("nsig%s: %3d", stem, static_cast<int>(sig.size())));
    std::string list;
    for (int k : sig) {
      const double rk = r[static_cast<std::size_t>(k)], sk = se[static_cast<std::size_t>(k)];
      want.push_back(fmt("sig%s$%02d: %7.4f     %7.4f   %7.4f", stem, k, rk, sk, rk / sk));
      list += std::to_string(k) + " ";
    }
    want.push_back(fmt("sig%slags: ", stem) + (sig.empty() ? "0" : list));
  };
  sigkeys("acf", a.r, a.se);
  const double sep = 1.0 / std::sqrt(static_cast<double>(e.size()));
  sigkeys("pacf", pacf(a.r, nlag), std::vector<double>(static_cast<std::size_t>(nlag + 1), sep));
  return want;
}

// want as consecutive lines of text, from the first line equal to want[0].
void expect_run_of_lines(const std::string& text, const std::vector<std::string>& want) {
  const std::vector<std::string> l = hvtest::lines(text);
  auto from = std::find(l.begin(), l.end(), want[0]);
  ASSERT_NE(from, l.end()) << want[0] << "\n" << text;
  ASSERT_GE(static_cast<std::size_t>(l.end() - from), want.size()) << text;
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(*(from + static_cast<long>(i)), want[i]);
}

// The printed blocks of a table: twelve lags a row, each row line made by
// its own function of the lag.
template <typename F>
std::string blocks(int nlag, F row) {
  std::string s;
  for (int b = 0; b * 12 < nlag; ++b) {
    const int lo = b * 12 + 1, hi = std::min(nlag, lo + 11);
    s += "\n  Lag ";
    for (int k = lo; k <= hi; ++k) s += fmt("%6d", k);
    s += "\n" + row(lo, hi);
  }
  return s;
}

std::string acfrows(const Acf& a, int lo, int hi) {
  std::string s = "  ACF ";
  for (int k = lo; k <= hi; ++k) s += fmt("%6.2f", a.r[k]);
  s += "\n  SE  ";
  for (int k = lo; k <= hi; ++k) s += fmt("%6.2f", a.se[k]);
  s += "\n  Q   ";
  for (int k = lo; k <= hi; ++k) s += fmt("%6.2f", a.q[k]);
  s += "\n  DF  ";
  for (int k = lo; k <= hi; ++k) s += fmt("%6d", a.df[k]);
  s += "\n  P   ";
  for (int k = lo; k <= hi; ++k) s += fmt("%6.3f", a.p[k]);
  return s + "\n";
}

// The lines of a save file of the ACF against the values.
void expect_acf_file(const std::string& text, const char* acfname, const char* sename, const Acf& a,
                     int nlag) {
  const auto rows = fields(text);
  ASSERT_EQ(static_cast<int>(rows.size()), nlag + 2) << text;
  const std::string d23(23, '-');
  EXPECT_EQ(hvtest::lines(text)[0],
            std::string("Lag\t") + acfname + "\t" + sename + "\tLjung-Box_Q\tdf_of_Q\tP-value");
  EXPECT_EQ(hvtest::lines(text)[1], "---\t" + d23 + "\t" + d23 + "\t" + d23 + "\t---\t" + d23);
  for (int k = 1; k <= nlag; ++k) {
    const auto& f = rows[static_cast<std::size_t>(k + 1)];
    ASSERT_EQ(f.size(), 6u) << k;
    EXPECT_EQ(f[0], fmt("%02d", k));
    EXPECT_NEAR(std::stod(f[1]), a.r[k], 1e-12) << k;
    EXPECT_NEAR(std::stod(f[2]), a.se[k], 1e-12) << k;
    EXPECT_NEAR(std::stod(f[3]), a.q[k], 1e-10 * std::max(1.0, a.q[k])) << k;
    EXPECT_EQ(f[4], fmt("%02d", a.df[k]));
    EXPECT_NEAR(std::stod(f[5]), a.p[k], 1e-8) << k;  // the library's tail to 1e-9
  }
}

const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

const char* const SERIES = "series{ title=\"UK driver deaths\" start=1969.1 period=12 file=\"u.dat\" }\n"
                           "transform{ function=log }\n"
                           "arima{ model=(0 1 1)(0 1 1) }\n"
                           "estimate{ save=(residuals) }\n";

struct CheckRun {
  hvtest::TempDir dir;
  std::vector<double> e;  // the last nobs residuals
  std::vector<int> date;  // their dates, yyyymm
};

// Run halvo on u.spc with the series file of the first n values (all when
// 0) and read back the residuals of the fit.
void check_run(CheckRun& x, const std::string& spec, std::vector<std::string> args, int n = 0) {
  std::string data;
  {
    hvtest::TempDir src;
    src.fixture("series/ukdriverdeaths.dat", "u.dat");
    const std::vector<std::string> l = hvtest::lines(src.read("u.dat"));
    for (std::size_t i = 0; i < l.size() && (n == 0 || static_cast<int>(i) < n); ++i) data += l[i] + "\n";
  }
  x.dir.write("u.dat", data);
  x.dir.write("u.spc", spec);
  args.insert(args.begin(), "u");
  hvtest::RunResult r = x.dir.run(args);
  ASSERT_EQ(r.status, 0) << x.dir.read("u.err");
  const Saved s = saved(x.dir.read("u.rsd"));
  // The observations of the fit: the residuals after the differencing's
  // thirteen lost observations.
  const std::size_t lost = 13;
  const std::size_t nspobs = n == 0 ? 192 : static_cast<std::size_t>(n);
  ASSERT_GE(s.e.size(), nspobs - lost);
  x.e.assign(s.e.end() - static_cast<long>(nspobs - lost), s.e.end());
  x.date.assign(s.date.end() - static_cast<long>(nspobs - lost), s.date.end());
}

TEST(ResidualDiagnosticsE2E, TablesFilesAndKeysAgreeWithTheSavedResiduals) {
  CheckRun x;
  check_run(x,
      std::string(SERIES) +
          "check{ print=(acf acfplot pacf pacfplot acfsquared acfsquaredplot histogram normalitytest)"
          " save=(acf pcf ac2) }\n",
      {"-s"});
  if (HasFatalFailure()) return;
  const std::string out = x.dir.read("u.out"), udg = x.dir.read("u.udg");
  const int n = static_cast<int>(x.e.size());
  ASSERT_EQ(key(udg, "nefobs"), fmt("%7d", n));
  constexpr int NLAG = 24, NP = 2;
  const Acf a = acf(x.e, NLAG, NP, false);

  // The residual ACF table with its note, then its plot.
  const std::string note =
      "\n  The P-values approximate the probability of observing a Q-value at least\n"
      "  this large when the model fitted is correct.  When DF is positive, small\n"
      "  values of P, customarily those below 0.05, indicate model inadequacy.\n\n";
  const std::string table = "\n DIAGNOSTIC CHECKING\n"
                            "  Sample Autocorrelations of the Residuals with the Ljung-Box diagnostic.\n" +
                            blocks(NLAG, [&](int lo, int hi) { return acfrows(a, lo, hi); }) + note +
                            "  Sample Autocorrelations of the Residuals\n"
                            "                 -1.0 -0.8 -0.6 -0.4 -0.2  0.0  0.2  0.4  0.6  0.8  1.0\n"
                            "                   +----+----+----+----+----+----+----+----+----+----+\n";
  EXPECT_TRUE(has(out, table)) << out;
  const std::vector<std::string> ol = hvtest::lines(out);
  // The plot lines: the lag and the value around the 51 positions.
  auto plotted = [&](const std::string& head, const std::vector<double>& r) {
    auto at = std::find(ol.begin(), ol.end(), head);
    ASSERT_NE(at, ol.end()) << head;
    for (int k = 1; k <= NLAG; ++k) {
      const std::string& l = *(at + 2 + k);
      ASSERT_EQ(l.size(), 76u) << l;
      EXPECT_EQ(l.substr(0, 19), fmt("%13d      ", k));
      EXPECT_EQ(l.substr(70), fmt("%6.3f", r[static_cast<std::size_t>(k)])) << l;
    }
    EXPECT_EQ(*(at + 3 + NLAG), "  ");
  };
  plotted("  Sample Autocorrelations of the Residuals", a.r);

  // The PACF table and, after a blank line, its plot under the same header.
  const std::vector<double> p = pacf(a.r, NLAG);
  const double sep = 1.0 / std::sqrt(static_cast<double>(n));
  const std::string ptable = "  Sample Partial Autocorrelations of the Residuals\n" +
                             blocks(NLAG, [&](int lo, int hi) {
                               std::string s = "  PACF";
                               for (int k = lo; k <= hi; ++k) s += fmt("%6.2f", p[static_cast<std::size_t>(k)]);
                               s += "\n  SE  ";
                               for (int k = lo; k <= hi; ++k) s += fmt("%6.2f", sep);
                               return s + "\n";
                             }) +
                             " \n  Sample Partial Autocorrelations of the Residuals\n";
  EXPECT_TRUE(has(out, ptable)) << out;
  {
    auto at = std::find(ol.begin(), ol.end(), "  Sample Partial Autocorrelations of the Residuals");
    ASSERT_NE(at, ol.end());
    at = std::find(at + 1, ol.end(), "  Sample Partial Autocorrelations of the Residuals");
    ASSERT_NE(at, ol.end());
    for (int k = 1; k <= NLAG; ++k)
      EXPECT_EQ((at + 2 + k)->substr(70), fmt("%6.3f", p[static_cast<std::size_t>(k)]));
  }

  // The ACF of the squared residuals, their mean removed: 24 lags (the
  // maxlag given), its long note and its plot.
  std::vector<double> sq;
  for (double v : x.e) sq.push_back(v * v);
  const Acf a2 = acf(sq, NLAG, NP, false);
  const std::string note2 =
      "\n  The P-values approximate the probability of observing a Q-value at least\n"
      "  this large when the model fitted is correct in a way that supports the\n"
      "  standard interpretations of the test statistics, standard errors, and\n"
      "  prediction intervals output by Halvorix-Vornes. When DF is positive, small\n"
      "  values of P, customarily those below 0.05, suggest that model-based\n"
      "  inferences about statistical significance and uncertainty will be less\n"
      "  dependable than usual.\n\n";
  EXPECT_TRUE(has(out, "\n  Sample Autocorrelations of the Squared Residuals with the Ljung-Box diagnostic.\n" +
                           blocks(NLAG, [&](int lo, int hi) { return acfrows(a2, lo, hi); }) + note2 +
                           "  Sample Autocorrelations of the Squared Residuals\n"))
      << out;
  plotted("  Sample Autocorrelations of the Squared Residuals", a2.r);

  // The three save files.
  expect_acf_file(x.dir.read("u.acf"), "Sample_ACF", "SE_of_ACF", a, NLAG);
  expect_acf_file(x.dir.read("u.ac2"), "Sample_ACF2", "SE_of_ACF2", a2, NLAG);
  {
    const std::string pcf = x.dir.read("u.pcf");
    const auto rows = fields(pcf);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(NLAG + 2));
    const std::string d23(23, '-');
    EXPECT_EQ(hvtest::lines(pcf)[0], "Lag\tSample_PACF\tS.E._of_PACF");
    EXPECT_EQ(hvtest::lines(pcf)[1], "---\t" + d23 + "\t" + d23);
    for (int k = 1; k <= NLAG; ++k) {
      const auto& f = rows[static_cast<std::size_t>(k + 1)];
      ASSERT_EQ(f.size(), 3u);
      EXPECT_EQ(f[0], fmt("%02d", k));
      EXPECT_NEAR(std::stod(f[1]), p[static_cast<std::size_t>(k)], 1e-12);
      EXPECT_NEAR(std::stod(f[2]), sep, 1e-12);
    }
  }

  // The ACF keys in their order, the significance summaries over the
  // 24 lags (two years), then the squared-residual Qs at lags 12 and 24.
  std::vector<std::string> want = acf_keys(x.e, NLAG, NP, 12);
  for (int k : {12, 24})
    want.push_back(fmt("acf2q$%02d: %7.3f     %3d     %6.3f", k, a2.q[k], a2.df[k], a2.p[k]));
  expect_run_of_lines(udg, want);

  // The histogram: the residuals standardized by their median and 1.49
  // times their median absolute value.
  std::vector<double> s = x.e, ab;
  std::sort(s.begin(), s.end());
  auto med = [](const std::vector<double>& v) {
    const std::size_t m = v.size();
    return m % 2 ? v[m / 2] : (v[m / 2 - 1] + v[m / 2]) / 2.0;
  };
  const double md = med(s);
  for (double v : x.e) ab.push_back(std::fabs(v));
  std::sort(ab.begin(), ab.end());
  const double rsd = 1.49 * med(ab);
  int count[16] = {};
  std::string extremes;
  for (int i = 0; i < n; ++i) {
    const double z = (x.e[static_cast<std::size_t>(i)] - md) / rsd;
    const int bin = z < -3.25 ? 1 : z >= 3.25 ? 15 : 2 + static_cast<int>(std::floor((z + 3.25) / 0.5));
    ++count[bin];
    if (bin == 1 || bin == 15) {
      const int d = x.date[static_cast<std::size_t>(i)];
      extremes += fmt("  %d.%s %8.2f\n", d / 100, MONTHS[d % 100 - 1], z);
    }
  }
  ASSERT_LE(*std::max_element(count, count + 16), 69);
  std::string tab = " Tabular Histogram of the Standardized and Mean-Centered Residuals\n\n"
                    "  Standard\n  Deviations     Frequency\n";
  for (int b = 2; b <= 14; ++b) tab += fmt("\n%6.2f              %4d\n", -3.0 + 0.5 * (b - 2), count[b]);
  EXPECT_TRUE(has(out, tab)) << out;
  // The fit's extreme residual is the fall of 1983.Feb.
  EXPECT_TRUE(has(extremes, "  1983.Feb ")) << extremes;
  EXPECT_TRUE(has(out, "\n  Residuals with |t|>3.25\n\n  Obs       t-value\n  -----------------\n" + extremes +
                           "\n Summary Statistics for the Unstandardized Residuals\n" +
                           fmt("  Minimum           %15.3f\n", s.front()) +
                           fmt("  Maximum           %15.3f\n", s.back()) +
                           fmt("  Median            %15.3f\n", md) + fmt("  Robust Std Dev    %15.3f\n", rsd)))
      << out;

  // The normality statistics in closed form from the central moments.
  double m = 0.0;
  for (double v : x.e) m += v;
  m /= n;
  double m2 = 0.0, m3 = 0.0, m4 = 0.0, ma = 0.0;
  for (double v : x.e) {
    const double d = v - m;
    m2 += d * d / n;
    m3 += d * d * d / n;
    m4 += d * d * d * d / n;
    ma += std::fabs(d) / n;
  }
  const double b1 = m3 / (m2 * std::sqrt(m2)), ga = ma / std::sqrt(m2), b2 = m4 / (m2 * m2);
  // The one-percent limits at n = 179: skewness linear between 175 and
  // 200; Geary's a quadratic from 101, 201, 301; kurtosis quadratic from
  // 150, 200, 250.
  ASSERT_EQ(n, 179);
  auto quad = [](double f, double y0, double y1, double y2) {
    return y0 + f * (y1 - y0) + f * (f - 1.0) / 2.0 * (y2 - 2.0 * y1 + y0);
  };
  const double cs = 0.430 + 4.0 / 25.0 * (0.403 - 0.430);
  const double glo = quad(0.78, 0.7487, 0.7629, 0.7693), ghi = quad(0.78, 0.8460, 0.8322, 0.8260);
  const double klo = quad(0.58, 2.29, 2.37, 2.42), khi = quad(0.58, 4.13, 3.98, 3.87);
  const char sm = b1 < -cs ? '-' : b1 > cs ? '+' : ' ';
  const char gm = ga < glo || ga > ghi ? '*' : ' ';
  const char km = b2 < klo || b2 > khi ? '*' : ' ';
  EXPECT_EQ(key(udg, "skewness"), fmt("%10.4f %c", b1, sm));
  EXPECT_EQ(key(udg, "a"), fmt("%10.4f %c", ga, gm));
  EXPECT_EQ(key(udg, "kurtosis"), fmt("%10.4f %c", b2, km));
  ASSERT_EQ(std::string() + sm + gm + km, "   ");
  EXPECT_TRUE(has(out, "\n Normality Statistics for regARIMA Model Residuals:\n\n"
                       "    Number of residuals  :    179\n\n" +
                           fmt("    Skewness coefficient :%10.4f    \n", b1) +
                           fmt("    Geary's a            :%10.4f    \n", ga) +
                           fmt("    Kurtosis             :%10.4f    \n", b2) +
                           "\n  No indication of lack of normality.\n"))
      << out;
}


// Residual counts around ten years: 120 residuals of a monthly model get
// the NOTE in the output and the error file and no squared-residual table;
// 121 get the table and its save file.
TEST(ResidualDiagnosticsE2E, SquaredResidualsNeedMoreThanTenYears) {
  const std::string note = "\n NOTE: Halvorix-Vornes will not compute the ACF of the squared residuals for\n"
                           "       a set of residuals that is less than ten years long.\n";
  for (int nres : {120, 121}) {
    SCOPED_TRACE(nres);
    CheckRun x;
    check_run(x, std::string(SERIES) + "check{ print=(acfsquared) save=(ac2) }\n", {}, nres + 13);
    if (HasFatalFailure()) return;
    ASSERT_EQ(static_cast<int>(x.e.size()), nres);
    const std::string out = x.dir.read("u.out"), err = x.dir.read("u.err");
    const bool table = has(out, "  Sample Autocorrelations of the Squared Residuals with the Ljung-Box diagnostic.\n");
    EXPECT_EQ(has(out, note), nres == 120) << out;
    EXPECT_EQ(has(err, note), nres == 120) << err;
    EXPECT_EQ(table, nres == 121) << out;
    EXPECT_EQ(x.dir.exists("u.ac2"), nres == 121);
  }
}

// The options of the check spec and the run as the files show them: the
// lags computed, the statistic named, the degrees of freedom of a fixed
// model, the graphics files of -g alone.
TEST(ResidualDiagnosticsE2E, CheckOptionsInTheFiles) {
  std::vector<double> sq;
  {
    // maxlag 5: five lags in the save file, the summaries over them, no
    // seasonal key and no squared-residual key (lags 12 and 24 are not
    // computed).
    CheckRun x;
    check_run(x, std::string(SERIES) + "check{ maxlag=5 print=(acf) save=(acf) }\n", {"-s"});
    if (HasFatalFailure()) return;
    expect_acf_file(x.dir.read("u.acf"), "Sample_ACF", "SE_of_ACF", acf(x.e, 5, 2, false), 5);
    const std::string udg = x.dir.read("u.udg");
    EXPECT_FALSE(has(udg, "\nacf2q$")) << udg;
    EXPECT_FALSE(has(udg, "\nacf$")) << udg;
    EXPECT_FALSE(key(udg, "nlbq").empty()) << udg;
    EXPECT_FALSE(key(udg, "sigpacflags").empty()) << udg;
    EXPECT_TRUE(has(x.dir.read("u.out"), "\n  Lag      1     2     3     4     5\n"));
  }
  {
    // qtype=bp names the Box-Pierce statistic in both headers and saves
    // its values (under the file's fixed heading).
    CheckRun x;
    check_run(x, std::string(SERIES) + "check{ qtype=bp print=(acf acfsquared) save=(acf) }\n", {});
    if (HasFatalFailure()) return;
    const std::string out = x.dir.read("u.out");
    EXPECT_TRUE(has(out, "\n  Sample Autocorrelations of the Residuals with the Box-Pierce diagnostic.\n")) << out;
    EXPECT_TRUE(has(out, "\n  Sample Autocorrelations of the Squared Residuals with the Box-Pierce diagnostic.\n"))
        << out;
    EXPECT_FALSE(has(out, "Ljung-Box"));
    expect_acf_file(x.dir.read("u.acf"), "Sample_ACF", "SE_of_ACF", acf(x.e, 24, 2, true), 24);
  }
  {
    // Both MA coefficients fixed: no estimated ARMA parameter, so the
    // degrees of freedom are the lags.
    CheckRun x;
    check_run(x,
              "series{ start=1969.1 period=12 file=\"u.dat\" }\ntransform{ function=log }\n"
              "arima{ model=(0 1 1)(0 1 1) ma=(0.6f 0.9f) }\nestimate{ save=(residuals) }\n"
              "check{ save=(acf) }\n",
              {});
    if (HasFatalFailure()) return;
    const Acf a = acf(x.e, 24, 0, false);
    for (int k = 1; k <= 24; ++k) ASSERT_EQ(a.df[k], k);
    expect_acf_file(x.dir.read("u.acf"), "Sample_ACF", "SE_of_ACF", a, 24);
  }
  {
    // -g alone: the ACF, PACF and squared-residual files in the graphics
    // folder, nothing printed and no save file of the run's own.
    CheckRun x;
    std::filesystem::create_directory(x.dir.path() / "gr");
    check_run(x, std::string(SERIES) + "check{ print=none }\n", {"-g", "gr"});
    if (HasFatalFailure()) return;
    const Acf a = acf(x.e, 24, 2, false);
    expect_acf_file(x.dir.read("gr/u.acf"), "Sample_ACF", "SE_of_ACF", a, 24);
    for (double v : x.e) sq.push_back(v * v);
    expect_acf_file(x.dir.read("gr/u.ac2"), "Sample_ACF2", "SE_of_ACF2", acf(sq, 24, 2, false), 24);
    const auto p = pacf(a.r, 24);
    const auto rows = fields(x.dir.read("gr/u.pcf"));
    ASSERT_EQ(rows.size(), 26u);
    for (int k = 1; k <= 24; ++k) EXPECT_NEAR(std::stod(rows[static_cast<std::size_t>(k + 1)][1]), p[k], 1e-12);
    EXPECT_FALSE(x.dir.exists("u.acf"));
    EXPECT_FALSE(x.dir.exists("u.pcf"));
    EXPECT_FALSE(has(x.dir.read("u.out"), "Sample Autocorrelations"));
  }
}

// Three years of a monthly series under the airline model leave 23
// residuals: with only the Box-Pierce log summary asked for, the summary
// covers the 22 lags computed (every lag with a degree of freedom, the
// limit being 1), none beyond.
TEST(ResidualDiagnosticsE2E, BoxPierceLogOfAShortSeries) {
  CheckRun x;
  check_run(x, std::string(SERIES) + "check{ print=none savelog=bpq qlimit=1 }\n", {}, 36);
  if (HasFatalFailure()) return;
  ASSERT_EQ(x.e.size(), 23u);
  const Acf b = acf(x.e, 22, 2, true);
  std::string want = "\n     Summary of Significant Box-Pierce Q:\n     Lag        Q        DF       P\n"
                     "     ---     -------     ---     -----\n";
  for (int k = 3; k <= 22; ++k) {
    ASSERT_LT(b.p[k], 1.0);
    want += fmt("     %3d     %7.3f     %3d     %6.3f\n", k, b.q[k], b.df[k], b.p[k]);
  }
  want += "\n";
  const std::string log = x.dir.read("u.log");
  EXPECT_TRUE(has(log, want)) << log;
  EXPECT_FALSE(has(log, "Ljung-Box")) << log;
  EXPECT_FALSE(x.dir.exists("u.udg"));
}


// A quarterly model with significant lags: the seasonal keys at lags 4
// and 8 of the default two years, the significant Qs, autocorrelations and
// partial autocorrelations, and the seasonal and Ljung-Box summaries of
// the log.
TEST(ResidualDiagnosticsE2E, QuarterlyKeysAndLogSummaries) {
  CheckRun x;
  x.dir.fixture("series/ukgas.dat", "g.dat");
  x.dir.write("g.spc", "series{ start=1960.1 period=4 file=\"g.dat\" }\ntransform{ function=log }\n"
                       "arima{ model=(0 1 1)(0 1 1) }\nestimate{ save=(residuals) }\n"
                       "check{ print=none savelog=(lbq sac) }\n");
  hvtest::RunResult r = x.dir.run({"g", "-s"});
  ASSERT_EQ(r.status, 0) << x.dir.read("g.err");
  const Saved s = saved(x.dir.read("g.rsd"));
  const std::string udg = x.dir.read("g.udg"), log = x.dir.read("g.log");
  const int n = std::stoi(key(udg, "nefobs"));
  ASSERT_EQ(n, 108 - 5);
  const std::vector<double> e(s.e.end() - n, s.e.end());
  const Acf a = acf(e, 8, 2, false);
  ASSERT_FALSE(sigq(a, 8).empty());
  std::vector<std::string> want = acf_keys(e, 8, 2, 4);
  // Nothing of the squared residuals is asked for: the diagnostics file
  // alone does not start their ACF.
  EXPECT_FALSE(has(udg, "\nacf2q$")) << udg;
  expect_run_of_lines(udg, want);

  std::vector<std::string> lw = {"                  Summary of Seasonal ACF Lags",
                                 "                ACF        SE     T-STAT      Q      df  P-VALUE"};
  for (int k : {4, 8})
    lw.push_back(fmt("    Lag%3d%10.3f%10.3f%10.3f%10.3f%5d%8.3f", k, a.r[k], a.se[k], a.r[k] / a.se[k], a.q[k],
                     a.df[k], a.p[k]));
  lw.push_back("  -------");
  lw.push_back(" ");
  lw.push_back("     Summary of Significant Ljung-Box Q:");
  lw.push_back("     Lag        Q        DF       P");
  lw.push_back("     ---     -------     ---     -----");
  for (int k : sigq(a, 8)) lw.push_back(fmt("     %3d     %7.3f     %3d     %6.3f", k, a.q[k], a.df[k], a.p[k]));
  lw.push_back("");
  expect_run_of_lines(log, lw);
  EXPECT_FALSE(has(log, "Box-Pierce")) << log;
}

}  // namespace
