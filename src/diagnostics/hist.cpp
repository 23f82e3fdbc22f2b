/*
** Histograms and five-number summaries (see hist.h).
*/
#include "diagnostics/hist.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "output/tblprt.h"
#include "platform/fmtio.h"
#include "util/numlib.h"

namespace hv {

namespace {

// Turns a series into printed text histograms and order-statistic summaries. Both reports sort a
// copy of the data for the median and quartiles, take a robust scale from the median absolute
// deviation, and then count the untouched series into bins of that scale. The untouched order
// matters because the position of an extreme value gives its date. Arrays are 1-based throughout,
// with slot 0 unused. Counts are scaled down before drawing so that a bar fits its 69 columns.
constexpr int PEXTRM = 450;  // extremes kept for the list
constexpr int PSSOTL = 50;   // sliding-spans outliers kept for the list

// The median of the sorted x(1 .. n).
double median(const double* x, int n) {
  // An odd n has one middle value, x[3] for n = 5; an even n averages two, x[2] and x[3] for n =
  // 4.
  return n % 2 == 1 ? x[(n + 1) / 2] : (x[n / 2] + x[n / 2 + 1]) / 2.0;
}

// A bar of n marks as one A item: the characters one A1 item each would
// write (a bar never passes the 69 of its field), without the format
// engine's cost per item.
std::string_view bar(int n) {
  static constexpr std::string_view marks =
      "#####################################################################";
  static_assert(marks.size() == 69);
  assert(n >= 0 && n <= 69);
  // The view points into static storage, so it stays valid after the return. Callers must scale
  // their counts to 69 or less first.
  return marks.substr(0, static_cast<std::size_t>(n));
}

}  // namespace

// Sorts x in place, so callers that still need the original order must pass a copy. Fills summ[1
// .. 5] with minimum, lower quartile, median, upper quartile and maximum. A kind of 0 or less
// leaves extra untouched.
void fivnum(double* x, int n, double* summ, double& extra, int kind) {
  assert(n >= 1);
  srtdp(n, x);
  summ[1] = x[1];
  summ[5] = x[n];
  summ[3] = median(x, n);
  // h is the depth of the median, and the quartiles lie halfway into it from each end. For n = 10,
  // h = 5 and j = 3 give x[3] and x[8]; for n = 8, h = 4 and j = 2 average x[2], x[3] and x[6],
  // x[7].
  const int h = (n + 1) / 2;
  if (h % 2 == 1) {
    const int j = (h + 1) / 2;
    summ[2] = x[j];
    summ[4] = x[n + 1 - j];
  } else {
    const int j = h / 2;
    summ[2] = (x[j] + x[j + 1]) / 2.0;
    summ[4] = (x[n - j] + x[n - j + 1]) / 2.0;
  }
  if (kind > 0) {
    const double f = kind <= 3 ? 0.15 : kind == 4 ? 0.4 : 0.1;
    // Counts down from the top by the rounded share f. For n = 20 and f = 0.15, three values are
    // dropped and extra is x[17].
    const int m = n - static_cast<int>(n * f + 0.5);
    extra = x[std::max(m, 1)];
  }
}

// Standardizes e by its median and robust deviation, counts it into 15 bins, and lists the values
// in the two outer ones with their dates. start is the date of e[1], and mode 1 prints the bin
// centres with one decimal instead of two.
void hist(const double* e, const Date& start, int sp, int n, int offset, int mode) {
  assert(n >= 1 && n <= PLEN);
  // Filled over 1 .. n and read only there (the ends and the median), so
  // it is not cleared first: 14 KB a call.
  std::array<double, PLEN + 1> s;
  for (int i = 1; i <= n; ++i) s[static_cast<std::size_t>(i)] = e[i];
  double lo = 0.0, hi = 0.0, xmin = 0.0, xmax = 0.0;
  srtmid(n, s.data(), lo, hi, xmin, xmax);
  const double med = n % 2 == 1 ? hi : (lo + hi) / 2.0;  // median() of the sorted values
  double mad = 0.0;
  if (!medabs(e, n, mad, filpool.scrunt, iounit.errunt)) {
    abend();
    return;
  }
  // histx divides by 0.6745 instead, a factor of about 1.4826, so the two deviations differ
  // slightly for the same data.
  const double sd = 1.49 * mad;
  std::array<int, 16> cnt{};
  // The extremes kept: 1 .. min(next, PEXTRM) written before they are read.
  std::array<double, PEXTRM + 1> xz;
  std::array<int, PEXTRM + 1> xpos;
  int next = 0;
  for (int i = 1; i <= n; ++i) {
    const double z = (e[i] - med) / sd;
    int bin = 15;
    if (z < -3.25) {
      bin = 1;
    } else {
      // Bin k holds z from -3.25 + 0.5 (k - 2) up to, but not including, -3.25 + 0.5 (k - 1). So z
      // = 0 falls in bin 8, which spans -0.25 to 0.25, and z = 3.25 exactly stays in bin 15.
      for (int k = 2; k <= 14; ++k)
        if (z < -3.25 + 0.5 * (k - 1)) {
          bin = k;
          break;
        }
    }
    ++cnt[static_cast<std::size_t>(bin)];
    if (bin == 1 || bin == 15) {
      // next goes on counting past PEXTRM, so the report can tell how many extremes there were;
      // only the storing stops.
      ++next;
      if (next <= PEXTRM) {
        xz[static_cast<std::size_t>(next)] = z;
        xpos[static_cast<std::size_t>(next)] = i + offset;
      }
    }
  }
  const int big = *std::max_element(cnt.begin() + 1, cnt.end());
  // Observations per mark, rounded up so that the longest bar fits: a largest count of 138 gives 2
  // and 69 marks, 139 gives 3 and 46. It is at least 1 because n is.
  const int c = static_cast<int>(ceilr(big / 69.0));
  if (c > 1)
    for (int k = 1; k <= 15; ++k) cnt[static_cast<std::size_t>(k)] /= c;
  const int u = iounit.outunt;
  // The report's lines made one after the other and written as one piece
  // (those made before a failure too), rather than a write each.
  std::string recs;
  recs.reserve(2048);
  auto hashes = [&](int k) { return bar(cnt[static_cast<std::size_t>(k)]); };
  fmtapp(recs, "(a)", "  Standard");
  fmtapp(recs, "(a)", "  Deviations     Frequency");
  if (cnt[1] > 0) {
    fmtapp(recs, "(/,a,a)", "  Outlier [", hashes(1));
    fmtapp(recs, "(a)", " ");
  }
  for (int k = 2; k <= 14; ++k) {
    // Even bins are centred on whole deviations and carry the axis label: bin 2 gives -3, bin 8
    // gives 0 and bin 14 gives 3.
    if (k % 2 == 0)
      fmtapp(recs, "(i9,' +',A)", (k - 8) / 2, hashes(k));
    else
      fmtapp(recs, "(9x,' |',A)", hashes(k));
  }
  if (cnt[15] > 0) fmtapp(recs, "(/,a,a)", "  Outlier [", hashes(15));
  fmtapp(recs, "(/,'  One ''#''=',i2,' observation[s]')", c);

  fmtapp(recs, "(/,a,/)", " Tabular Histogram of the Standardized and Mean-Centered Residuals");
  fmtapp(recs, "(a)", "  Standard");
  fmtapp(recs, "(a)", "  Deviations     Frequency");
  for (int k = 2; k <= 14; ++k) {
    const double mid = -3.0 + 0.5 * (k - 2);
    if (mode == 1)
      fmtapp(recs, "(/,f7.1,t21,i4)", mid, cnt[static_cast<std::size_t>(k)]);
    else
      fmtapp(recs, "(/,f6.2,t21,i4)", mid, cnt[static_cast<std::size_t>(k)]);
  }
  if (next > 0) {
    fmtapp(recs, "(/,'  Residuals with |t|>3.25')");
    if (next > PEXTRM)
      fmtapp(recs, "(/,'  Only the first ',i3,' of the ',i3,' extreme residuals are shown.',/)",
             PEXTRM, next);
    fmtapp(recs, "(/,'  Obs       t-value',/,'  -----------------')");
    std::string lbl(10, ' ');
    for (int i = 1; i <= std::min(next, PEXTRM); ++i) {
      Date d;
      // The offset added when the position was stored comes off again, so observation i is dated i
      // - 1 periods after start.
      if (!addate(start, sp, xpos[static_cast<std::size_t>(i)] - offset - 1, d)) {
        // The lines made so far exist only in recs and would be lost if they were not written
        // before the stop.
        putrecs(u, recs);
        abend();
        return;
      }
      int nc = 0;
      datlbl(d, sp, lbl, nc);
      fmtapp(recs, "('  ',a,t12,f8.2)", std::string_view(lbl).substr(0, static_cast<std::size_t>(nc)),
             xz[static_cast<std::size_t>(i)]);
    }
  }
  fmtapp(recs, "(/,a)", " Summary Statistics for the Unstandardized Residuals");
  fmtapp(recs, "(a,t21,f15.3)", "  Minimum", xmin);
  fmtapp(recs, "(a,t21,f15.3)", "  Maximum", xmax);
  fmtapp(recs, "(a,t21,f15.3)", "  Median", med);
  fmtapp(recs, "(a,t21,f15.3)", "  Robust Std Dev", sd);
  putrecs(u, recs);
}


// Summarizes x, bins it by quarter deviations from 0, and reports to the main output under print
// and to the diagnostics file under udg, independently of each other. first is the 1-based period
// of x[1] within year. absolute selects the bin count and the number layouts.
void histx(const double* x, int n, int mode, int sp, int year, int first, int code, bool absolute,
           bool print, bool udg, std::string_view label) {
  assert(n >= 1 && n <= PLEN && code >= 1 && code <= 10 && sp >= 1);
  // Filled over 1 .. n, the only positions fivnum reads.
  std::array<double, PLEN + 1> s;
  // fivnum sorts what it is given, while x must keep its time order for the outlier dates.
  for (int i = 1; i <= n; ++i) s[static_cast<std::size_t>(i)] = x[i];
  // Codes pair up: 1 and 2 give kind 1, 7 and 8 kind 4, 9 and 10 kind 5. The kind decides which
  // percentile extra holds: the 85th for 1 to 3, the 60th for 4, the 90th for 5.
  const int kind = (code - 1) / 2 + 1;
  std::array<double, 6> summ{};
  double extra = 0.0;
  fivnum(s.data(), n, summ.data(), extra, kind);
  double mad = 0.0;
  if (!medabs(x, n, mad, filpool.scrunt, iounit.errunt)) {
    abend();
    return;
  }
  const double sd = mad / 0.6745;
  const int u = iounit.outunt;
  const bool narrow = tblfmt.tbwid < 6;

  if (print) {
    wrtfmt(u, "(/,a,a,/)", " Summary Statistics for the ", label);
    if (!absolute) {
      auto row = [&](const char* name, double v) { wrtfmt(u, "(5x,a,t27,': ',f10.2)", name, v); };
      row("Minimum", summ[1]);
      row("25th Percentile", summ[2]);
      row("Median", summ[3]);
      // The 60th percentile lies below the 75th, so it is printed ahead of it; the 85th and 90th
      // come after. The rows thus stay in ascending order.
      if (kind == 4) {
        wrtfmt(u, "(3x,a,t27,': ',f10.2,a)", "->60th Percentile", extra, "<-");
        row("75th Percentile", summ[4]);
      } else {
        row("75th Percentile", summ[4]);
        wrtfmt(u, "(3x,'->',i2,'th Percentile',t27,': ',f10.2,a)", kind <= 3 ? 85 : 90, extra, "<-");
      }
      row("Maximum", summ[5]);
      wrtfmt(u, "(/,5x,a,t27,': ',5x,f10.2,//)", "Standard Deviation", sd);
    } else {
      auto row = [&](const char* name, double v) {
        if (tblfmt.tbwid < 8)
          wrtfmt(u, "(5x,a,t27,': ',5x,f10.1)", name, v);
        else
          wrtfmt(u, "(5x,a,t27,': ',5x,g17.10)", name, v);
      };
      row("Minimum", summ[1]);
      row("25th Percentile", summ[2]);
      row("Median", summ[3]);
      row("75th Percentile", summ[4]);
      row("Maximum", summ[5]);
      wrtfmt(u, "()");
      row("Standard Deviation", sd);
      wrtfmt(u, "(/)");
    }
  }

  // Bins of a quarter deviation from 0: bin 1 the negative values, bin nb
  // the values from b(nb - 1) on.
  const int nb = absolute ? 15 : 12;
  std::array<int, 16> cnt{};
  std::array<int, PSSOTL + 1> opos{};
  int nout = 0;
  for (int i = 1; i <= n; ++i) {
    const double v = x[i];
    int bin = nb;
    if (v < 0.0) {
      bin = 1;
    } else {
      // Bin j holds values from (j - 2) to (j - 1) quarter deviations, the upper end excluded; 0.6
      // sd falls in bin 4. The last bin therefore starts at 2.5 sd with 12 bins and at 3.25 sd
      // with 15.
      for (int j = 2; j <= nb - 1; ++j)
        if (v < (j - 1) * 0.25 * sd) {
          bin = j;
          break;
        }
    }
    ++cnt[static_cast<std::size_t>(bin)];
    // Both end bins count as outliers, so a negative value is listed however small it is.
    if (bin == 1 || bin == nb) {
      ++nout;
      if (nout <= PSSOTL) opos[static_cast<std::size_t>(nout)] = i;
    }
  }
  const int big = *std::max_element(cnt.begin() + 1, cnt.begin() + nb + 1);
  const int c = static_cast<int>(ceilr(big / 69.0));
  if (c > 1)
    for (int k = 1; k <= nb; ++k) cnt[static_cast<std::size_t>(k)] /= c;

  if (print) {
    auto hashes = [&](int k) { return bar(cnt[static_cast<std::size_t>(k)]); };
    const char* olbl = !absolute || narrow ? "   Outlier [" : "             Outlier [";
    wrtfmt(u, "(/,a,a,/)", " Histogram of the ", label);
    if (!absolute)
      wrtfmt(u, "(' Percent',/,' Differences      Frequency')");
    else if (narrow)
      wrtfmt(u, "(' Absolute',/,' Differences      Frequency')");
    else
      wrtfmt(u, "('  Absolute Differences      Frequency')");
    if (cnt[1] > 0) {
      wrtfmt(u, "(/,a,a)", olbl, hashes(1));
      wrtfmt(u, "(a)", " ");
    }
    for (int j = 2; j <= nb - 1; ++j) {
      if (j % 2 == 0) {
        // The centre of bin j, in the units of the data: 0.125 sd for bin 2.
        const double mid = (j - 1.5) * 0.25 * sd;
        if (mode != 1)
          wrtfmt(u, "(4x,f6.2,' +',A)", mid, hashes(j));
        else if (!absolute || narrow)
          wrtfmt(u, "(3x,f7.1,' +',A)", mid, hashes(j));
        else
          wrtfmt(u, "(3x,G17.10,' +',A)", mid, hashes(j));
      } else {
        wrtfmt(u, "(10x,a,A)", mode == 1 && absolute && !narrow ? "           |" : " |", hashes(j));
      }
    }
    if (cnt[static_cast<std::size_t>(nb)] > 0) wrtfmt(u, "(/,a,a)", olbl, hashes(nb));
    wrtfmt(u, "(/,'  One ''#''=',i2,' observation[s]')", c);

    if (nout > 0) {
      wrtfmt(u, "(/,a,a,a)", "  ", label, " considered to be outliers");
      wrtfmt(u, "(a,a)", "  Time   ", label);
      // The extra 7 covers "Time" and the three blanks before the label.
      wrtfmt(u, "(a,a)", "  ", std::string(label.size() + 7, '-'));
      for (int i = 1; i <= std::min(nout, PSSOTL); ++i) {
        const int p = opos[static_cast<std::size_t>(i)];
        // Counts periods from the start of year. With sp = 12, first = 11 and p = 3 the sum is 12,
        // which gives period 1 of year + 1.
        const int per = (first + p - 2) % sp + 1, yr = year + (first + p - 2) / sp;
        if (narrow)
          wrtfmt(u, "(1x,i2,':',i4,f8.2)", per, yr, x[p]);
        else
          wrtfmt(u, "(1x,i2,':',i4,G17.10)", per, yr, x[p]);
      }
      if (nout > PSSOTL) {
        wrtfmt(u, "(/,a,i3)", "  Number of observations considered to be outliers = ", nout);
        // The 50 is written out in the text and has to be changed along with PSSOTL.
        wrtfmt(u, "(a)", "  (only the first 50 were listed above)");
      }
    }
  }

  if (udg && runctl.udgopn) {
    static constexpr const char* LETTER[] = {"", "a", "ai", "b", "bi", "c", "ci", "d", "di", "e", "ei"};
    // The table has an unused entry at 0, and the assertion on code at the top keeps the index
    // within it.
    const char* let = LETTER[code];
    const bool k4 = kind == 4;
    // Swaps the two for kind 4, so that the percentiles in the record ascend here too.
    const double v4 = k4 ? extra : summ[4], v5 = k4 ? summ[4] : extra;
    if (absolute)
      wrtfmt(iounit.udgunt, "('s3.',a,'.hinge:',8(2x,g17.10))", let, summ[1], summ[2], summ[3], v4, v5,
             summ[5], sd);
    else
      wrtfmt(iounit.udgunt, "('s3.',a,'.hinge:',8(2x,f8.3))", let, summ[1], summ[2], summ[3], v4, v5,
             summ[5], sd);
  }
}

}  // namespace hv
