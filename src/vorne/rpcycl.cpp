// Part 6 of the module's report: the modified Hodrick-Prescott split of a
// series into a long-term part and a cycle, their models, innovations,
// final errors and the periods of the cycle's spectrum.
#include <cassert>
#include <cmath>
#include <string>

#include "core/runrec.h"
#include "platform/fmtio.h"
#include "util/numlib.h"
#include "vorne/vrncyc.h"
#include "vorne/vrnfrm.h"
#include "vorne/vrnstr.h"

namespace hv {

namespace {

// Strips trailing blanks and NULs, as left by fixed-length text. The result is a view into the
// caller's characters and lives no longer than they do.
std::string_view trimr(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

// A formula text after 6 blanks; the lines after its CR LF breaks are
// records of their own.
void prtfrm(int unit, std::string_view text) {
  text = trimr(text);
  // The first piece is printed even when empty. Later on, an empty piece between two breaks gives
  // a blank record, while one after the final break is dropped: "A", break, break, "B", break
  // prints A, a blank line and B.
  bool first = true;
  for (;;) {
    const std::size_t k = text.find("\r\n");
    const std::string_view piece = text.substr(0, k);
    if (first)
      wrtfmt(unit, "(6x,a)", piece);
    else if (!piece.empty() || k != std::string_view::npos)
      wrtfmt(unit, "(a)", piece);
    first = false;
    if (k == std::string_view::npos) break;
    // Skips the piece and both characters of the break, so each pass shortens the text and the
    // loop ends.
    text.remove_prefix(k + 2);
  }
}

}  // namespace

void rpcycl(const Vcycl& c) {
  const int u = vrnstr.prtunt;
  // The two innovations differ by the factor sqrt(lambda) alone: with lambda = 1600 the cycle's
  // standard deviation is 40 times that of the long-term part.
  const double sdm = c.sigma * std::sqrt(c.v * c.w);
  const double sdc = c.sigma * std::sqrt(c.lambda * c.v * c.w);
  std::string hpl;
  // The filter's formula is built before anything is written, so an error here leaves no
  // half-printed part 6 in the report.
  zfrm(c.hp, hpl);
  if (runctl.errflg) return;
  // This name follows the kind through the model heading and the error lines below; a kind other
  // than 1 or 2 is treated as the original series.
  const char* mname = c.kind == 1 ? "LONG TERM TREND" : c.kind == 2 ? "SA series without BC"
                                                                    : "Series without BC";
  wrtlst(u, " PART 6 : ESTIMATION OF THE CYCLE");
  wrtlst(u, " --------------------------------");
  wrtlst(u, " MODIFIED HODRICK-PRESCOTT FILTER");
  wrtfmt(u, "(/)");
  if (c.kind == 1) {
    wrtfmt(u, "(6X,a)", "(1) DECOMPOSITION OF THE TREND-CYCLE COMPONENT INTO : ");
    wrtfmt(u, "(10X,a)", " LONG-TERM TREND + CYCLE");
  } else if (c.kind == 2) {
    wrtfmt(u, "(6X,a)", "CYCLE EXTRACTED FROM SA SERIES");
  } else {
    wrtfmt(u, "(6X,a)", "CYCLE EXTRACTED FROM ORIGINAL SERIES");
  }
  wrtfmt(u, "(/)");
  if (c.pgiven != 0)
    wrtfmt(u, "(6X,'Period',' associated with a 50% gain of filter:',F10.1)", c.period);
  else
    wrtfmt(u, "(6X,'Period',' associated with a 50% gain of filter:',F10.1,' (Default value)')",
           c.period);
  wrtfmt(u, "(6X,'Implied value for HP LAMBDA=',F15.4)", c.lambda);
  wrtfmt(u, "(/)");
  std::string fic = "\"FICTICIOUS\" MODEL FOR WK IMPLEMENTATION OF FILTER";
  fic.resize(50, ' ');
  wrtfmt(u, "(6x,a)", fic);
  wrtfmt(u, "(6x,a)", trimr(hpl));
  wrtfmt(u, "(/)");
  wrtfmt(u, "(6x,a)", "(2) ARIMA Models");
  wrtlst(u, " ");
  std::string st = "Stochastic ";
  st += mname;
  st += " m(t):";
  wrtfmt(u, "(6x,a)", st);
  prtfrm(u, c.textm);
  wrtlst(u, " ");
  wrtfmt(u, "(6x,a)", "Stochastic Cycle c(t):");
  prtfrm(u, c.textc);
  wrtfmt(u, "(/)");
  wrtfmt(u, "(6x,a)", "(3) Std of innovations");
  wrtlst(u, " ");
  wrtfmt(u, "(6X,A,G15.4)", "Long Term Trend:  ", sdm);
  wrtfmt(u, "(6X,A,G15.4)", "Business Cycle:   ", sdc);
  wrtfmt(u, "(/)");
  wrtfmt(u, "(6x,a)", "(4) FINAL ERRORS");
  // Codes 0 and 3 print both variances, 1 and 2 print the reason why there is none, and another
  // code leaves the section with its heading only.
  if (c.errst == 0 || c.errst == 3) {
    wrtfmt(u, "('  Var(final error of ',A,' Component)= ',t55,G15.4,' in units of Va')",
           "Business Cycle", c.varc);
    wrtfmt(u, "('  Var(final error of ',A,' Component)= ',t55,G15.4,' in units of Va')",
           std::string_view(mname), c.varm);
  } else if (c.errst == 1) {
    std::string l = "  The business Cycle Component got unit roots";
    l += " in the AR part, so the variance of final error of ";
    l += "Business Cycle and ";
    l += mname;
    l += " is infinite.";
    wrtlst(u, l);
  } else if (c.errst == 2) {
    wrtlst(u, "  The AR part of Business Cycle component got roots too close to unity to proper "
              "calculate the final error variance");
  }
  prtcyc(u, c.spec, 300, c.mq, "SPECTRUM OF CYCLE", c.ndif);
}

// Reads s(1) to s(n) with slot 0 unused, and turns three summaries of the spectrum, its peak, its
// mean and its median frequency, into periods in years.
void prtcyc(int unit, const double* s, int n, int q, std::string_view title, int ndif) {
  wrtfmt(unit, "(//,6x,A,/)", trimr(title));
  // With more than two differences all three periods are reported as infinite and the spectrum is
  // not read at all.
  if (ndif > 2) {
    wrtfmt(unit, "(/,10x,'MODE   =      INF  years cycle')");
    wrtfmt(unit, "(/,10x,'MEAN   =      INF  years cycle')");
    wrtfmt(unit, "(/,10x,'MEDIAN =      INF  years cycle',//)");
    return;
  }
  assert(n >= 1 && n <= PMDIDX);
  int f = 1;
  double t = 0.0, m = 0.0;
  for (int k = 1; k <= n; ++k) {
    // The strict comparison keeps the lowest index among equal peaks, which is the longest cycle.
    if (s[k] > s[f]) f = k;
    t += s[k];
    m += k * s[k];
  }
  const int g = medidx(s, n);
  // Index k stands for the frequency k pi / n: a cycle of 2n / (k q) years.
  const double a = static_cast<double>(f * q) / (2.0 * n);
  if (a > 1e-8)
    wrtfmt(unit, "(/,10x,'MODE   = ',F12.2,' years cycle')", 1.0 / a);
  else
    wrtfmt(unit, "(/,10x,'MODE   =      INF  years cycle')");
  // The averaging is done on frequencies, not on periods. Equal mass at k = 5 and k = 15 (10 and
  // 3.33 years with n = 300 and q = 12) has the mean index 10 and prints 5 years, not 6.67. For an
  // all-zero spectrum m / t is not a number, the test below fails and INF is printed.
  const double b = q * (m / t) / (2.0 * n);
  if (b > 1e-8)
    wrtfmt(unit, "(/,10x,'MEAN   = ',F12.2,' years cycle')", 1.0 / b);
  else
    wrtfmt(unit, "(/,10x,'MEAN   =      INF  years cycle')");
  // The median index g comes from medidx and is converted in the same way as the mode.
  const double c = static_cast<double>(g * q) / (2.0 * n);
  if (c > 1e-8)
    wrtfmt(unit, "(/,10x,'MEDIAN = ',F12.2,' years cycle',//)", 1.0 / c);
  else
    wrtfmt(unit, "(/,10x,'MEDIAN =      INF  years cycle',//)");
}

}  // namespace hv
