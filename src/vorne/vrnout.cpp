/*
** The module's banner, the closing of its own files and the metafile
** summary (vrnout.h).
*/
#include "vorne/vrnout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/runrec.h"
#include "platform/fmtio.h"
#include "platform/process.h"
#include "vorne/vrnfil.h"
#include "vorne/vssum.h"

namespace hv {

namespace {

// The build text of the banner, 100 characters.
std::string bldtxt() {
  std::string t = std::string("Revision: ") + VERNUM + " " + " Build: " + BUILDN;
  // The resize pads a shorter text with blanks and cuts a longer one, so the result has exactly
  // 100 characters whatever the lengths of VERNUM and BUILDN.
  t.resize(100, ' ');
  return t;
}

// yyyy-mm-dd hh:mm:ss from the 24-character date "Wed Mar 07 09:05:30 2026".
std::string isodate(const std::string& d) {
  static constexpr const char* months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  // A text too short for the fixed positions below is handed back unchanged, since substr would
  // throw when a start lies past the end.
  if (d.size() < 24) return d;
  const std::string mon = d.substr(4, 3);
  const std::string all = months;
  const std::size_t k = all.find(mon);
  // The names are three letters each, so the position found gives the number: "Mar" is at 6, and 6
  // / 3 + 1 = 3. A name that isn't found gives month 0, printed as 00.
  const int m = k == std::string::npos ? 0 : static_cast<int>(k / 3) + 1;
  // The fields are cut by column: year at 20, day at 8, time at 11, counted from 0. The sample
  // date above becomes "2026-03-07 09:05:30".
  return fmtstr("(a,'-',i2.2,'-',a,' ',a)", d.substr(20, 4), m, d.substr(8, 2), d.substr(11, 8));
}

}  // namespace

void vornhdr(int unit, bool wide) {
  const std::string full = bldtxt();
  const std::string trim = full.substr(0, static_cast<std::size_t>(trmlen(full, static_cast<int>(full.size()))));
  for (int k = 1; k <= 3; ++k) {
    const bool w = k == 1 && wide;
    // With the untrimmed text the closing parenthesis of the VERSION line stands after all 100
    // characters; with the trimmed one it follows the last nonblank character.
    const std::string& b = k == 1 ? full : trim;
    wrtfmt(unit, "()");
    wrtfmt(unit, "(a,a)", std::string(w ? 58 : 38, ' '), "PROGRAM VORNE+");
    wrtfmt(unit, "()");
    wrtfmt(unit, "(a,a)", std::string(w ? 46 : 16, ' '), "Model-based signal extraction of Halvorix-Vornes");
    wrtfmt(unit, "()");
    wrtfmt(unit, "(a,'VERSION: ',a,'  (',a,')')", std::string(w ? 46 : 16, ' '), VERNUM, b);
    wrtfmt(unit, "(/)");
  }
}

void clsvf1() {
  for (int u : {61, 62, 63, 64}) clsifo(u);
}

void clsvf2() {
  for (int u : {65, 66, 67, 74, 76}) clsifo(u);
}

void prsmry(const std::string& name, int nser, int nfail, int posbphi, int stochtd, int statseas,
            double rmod, double xl) {
  constexpr int U = 2;
  int ierr = 0;
  vrnopn(name, U, 0, ierr);
  // A failed open ends the routine before anything is written, and there is no report to the
  // caller.
  if (ierr != 0) return;
  const auto& c = vscnts.cnt;
  // The base of most percentages. The lower bound of 1 avoids a division by zero when every series
  // failed. With nser 42 and nfail 2 it is 40, and a count of 3 prints as 7.50.
  const int m = std::max(nser - nfail, 1);
  auto pct = [&](int k, int over) { return 100.0 * c[static_cast<std::size_t>(k)] / over; };
  // The mark for differing values is -9.99 rounded to single precision, which is about 2e-7 away
  // from the double -9.99. The tolerance of 1e-12 below would miss it without this conversion.
  const double diff = static_cast<double>(static_cast<float>(-9.99));
  // The star is padded to six characters, the width of f6.3, so the text after it keeps its
  // column.
  auto real = [&](double v) { return std::fabs(v - diff) < 1e-12 ? std::string("     *") : fmtstr("(f6.3)", v); };
  auto ival = [](int v) { return v == -9 ? std::string(" *") : fmtstr("(i2)", v); };

  wrtfmt(U, "(2x,'Date : ',A)", isodate(datetime24()));
  wrtfmt(U, "(2x,a,i7)", "Series in file :  ", nser);
  const std::pair<int, const char*> meth[] = {{VSCMB, "Series processed with VORNE :  "},
                                              {VSCMA, "Series processed with Tessel :  "},
                                              {VSCNSA, "Series not seasonally adjusted :  "}};
  // A method that handled no series gets no line.
  for (const auto& [k, lab] : meth)
    if (c[static_cast<std::size_t>(k)] > 0) wrtfmt(U, "(2x,a,i7)", lab, c[static_cast<std::size_t>(k)]);
  wrtfmt(U, "(2x,a,i7)", "Series processed :", nser - nfail);
  wrtfmt(U, "(/,2x,'Input Parameters:')");
  wrtfmt(U, "(2x,'rmod=',a,2x,'xl=',2x,a,2x)", real(rmod), real(xl));
  wrtfmt(U, "(2x,'posbphi= ',a,2x,'stochtd= ',a,2x,'statseas= ',a)", ival(posbphi), ival(stochtd),
         ival(statseas));

  auto rule = [&](int n) { wrtfmt(U, "(2x,a)", std::string(static_cast<std::size_t>(n), '-')); };
  auto row = [&](const char* lab, int k, int over, int width) {
    std::string l = lab;
    // Padding the label fixes the count's column. The width must agree with the table's rule:
    // label, i7, 4 blanks and f6.2 give 33 + 17 = 50 in table A, 41 + 17 = 58 in B and 34 + 17 =
    // 51 in C.
    l.resize(static_cast<std::size_t>(width), ' ');
    wrtfmt(U, "(2x,a,i7,4x,f6.2)", l, c[static_cast<std::size_t>(k)], pct(k, over));
  };
  // Table A.
  wrtfmt(U, "(/,/,4x,a)", "TABLE A : GENERAL");
  wrtfmt(U, "(4x,a)", std::string(26, '-'));
  wrtfmt(U, "(34x,'# of series',4x,'%')");
  rule(50);
  const std::pair<int, const char*> ta[] = {{1, "Model changed by VORNE"},
                                            {2, "Approximate (NA decomposition)"},
                                            {3, "With seasonal component"},
                                            {4, "With Transitory Component"},
                                            {5, "With Stochastic TD"}};
  for (const auto& [k, lab] : ta) {
    row(lab, k, m, 33);
    rule(50);
  }
  // Table B.
  wrtfmt(U, "(/,/,4x,a)", "TABLE B: CHECKS");
  wrtfmt(U, "(4x,a)", std::string(26, '-'));
  wrtfmt(U, "(42x,'# of series',4x,'%')");
  rule(58);
  for (const auto& [k, lab] : {std::pair<int, const char*>{6, "Fail Spectral factorization"},
                               {7, "Fail check on ACF"},
                               {8, "Fail check on CCF"}}) {
    row(lab, k, m, 41);
    rule(58);
  }
  // For labels too long for one line: the first part stands alone, and the second is padded to
  // table B's 41 characters and carries the numbers.
  auto two = [&](const char* l1, const char* l2, int k) {
    std::string b = l2;
    b.resize(41, ' ');
    wrtfmt(U, "(2x,a,/,2x,a,i7,4x,f6.2)", l1, b, c[static_cast<std::size_t>(k)], pct(k, m));
    rule(58);
  };
  two("Unstable seasonality ", "(too large innovation variance)", 9);
  two("Unreliable estimation of seasonality", "(too large estimation variance)", 10);
  // The only row measured against all series, failed ones included, so it needs its own lower
  // bound of 1.
  row("Revisions in SA series are too large", 11, std::max(nser, 1), 41);
  rule(58);
  row("Seasonality detected but not significant", 12, m, 41);
  rule(58);
  row("Bias in level of SA series is too large", 13, m, 41);
  rule(58);
  // Table C, when a series was tested: a run whose series all went round
  // the test (models not decomposed) has counters of 0 that are no verdict.
  if (c[14] != -1 && vscnts.ntest > 0) {
    wrtfmt(U, "(/,/,4x,a)", "TABLE C: RESIDUAL SEASONALITY IN SA SERIES");
    wrtfmt(U, "(4x,a)", std::string(42, '-'));
    wrtfmt(U, "(35x,'# of series',4x,'%')");
    rule(51);
    for (const auto& [k, lab] : {std::pair<int, const char*>{14, "Autocorrelation function evidence"},
                                 {15, "Non-Parametric evidence"},
                                 {16, "Espectral evidence"}}) {
      // The percentage is still of the series processed, not of the ntest series that were tested.
      row(lab, k, m, 34);
      rule(51);
    }
  }
  // Unit 2 is in the list of neither clsvf1 nor clsvf2, so it has to be closed here.
  vrncls(U);
}

}  // namespace hv
