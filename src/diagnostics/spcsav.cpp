/*
** Spectrum save files and spectrum summary keys (see spcsav.h).
**
** A data line is assembled in a 50-character buffer: the position, TAB,
** the frequency and TAB and the value in the save number format (at most
** 22 columns each).
*/
#include "diagnostics/spcsav.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "diagnostics/spcest.h"
#include "diagnostics/spcnam.h"
#include "diagnostics/spcpks.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "output/savtbl.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "core/vecutl.h"
#include "records/spcgrd.h"

namespace hv {

namespace {

constexpr int PSPLN = 50;  // characters of a data line

// Codes of the peak lines: t1 .. t5 the trading-day group, s1 .. s5 the
// seasonal group.
constexpr std::array<std::string_view, 11> pkcd{"",   "t1", "t2", "t3", "t4", "t5",
                                                "s1", "s2", "s3", "s4", "s5"};

// Open the save file of table t and write its two head lines; false (after
// abend where the open failed) when the caller must return.
bool sphead(int t, std::string_view label, bool lgraph, int& fh) {
  bool lok = false;
  opnfil(true, lgraph, t, fh, lok);
  if (runctl.errflg) return false;
  if (!lok) {
    abend();
    return false;
  }
  const char tab = spchar.tabch;
  wrtfmt(fh, "(a:,a,a,a,a)", "Pos", tab, "Frequency", tab, label);
  wrtfmt(fh, "(a:,a,a,a,a)", "---", tab, std::string(23, '-'), tab, std::string(23, '-'));
  return true;
}

// One data line: position, frequency, value.  False after abend.
bool spline(int fh, int pos, double freq, double value, std::string& line) {
  const char tab = spchar.tabch;
  line.assign(PSPLN, ' ');
  int ipos = 1;
  itoc(pos, line, ipos);
  if (runctl.errflg) return false;
  line[static_cast<std::size_t>(ipos - 1)] = tab;
  ++ipos;
  dtoc(freq, line, ipos);
  if (runctl.errflg) return false;
  line[static_cast<std::size_t>(ipos - 1)] = tab;
  ++ipos;
  dtoc(value, line, ipos);
  if (runctl.errflg) return false;
  wrtfmt(fh, "(a:,a,a,a,a)", std::string_view(line).substr(0, static_cast<std::size_t>(ipos - 1)));
  return true;
}

}  // namespace

void savspp(int t, const double* spec, const double* freq, int n, std::string_view label,
            bool lgraph) {
  int fh = 0;
  if (!sphead(t, label, lgraph, fh)) return;
  std::string line;
  for (int i = 0; i <= n - 1; ++i)
    if (!spline(fh, i, freq[i + 1], spec[i + 1], line)) return;
  fclose(fh);
}

void savstp(int t, const double* spec, int m, std::string_view label, bool decibel, bool lgraph) {
  assert(m != 0);
  int fh = 0;
  if (!sphead(t, label, lgraph, fh)) return;
  std::string line;
  if (m >= -1) {
    for (int k = 0; k <= m / 2; ++k) {
      // The frequency keeps the digits of its single-precision quotient.
      double f = static_cast<double>(static_cast<float>(k) / static_cast<float>(m));
      double v = decibel ? todb(std::fabs(spec[k + 1])) : spec[k + 1];
      if (!spline(fh, k, f, v, line)) return;
    }
  }
  fclose(fh);
}

void svpeak(const double* spec61, const double* specall, int kind, int cmpsta, const int* tdidx,
            const int* tdlow, const int* tdupp, int ntd, const int* sidx, const int* slow,
            const int* supp, int ns, bool vorne, bool /*arith*/, bool tdcheck) {
  std::array<double, PDSPFQ + 1> srt;
  for (int i = 1; i <= PDSPFQ; ++i) srt[i] = spec61[i];
  double lo = 0.0, median = 0.0, smin = 0.0, smax = 0.0;
  // An odd count: the median is the middle value on either scale.
  static_assert(PDSPFQ % 2 == 1);
  srtmid(PDSPFQ, srt.data(), lo, median, smin, smax);
  double range = smax - smin;
  std::string name;
  int nlen = 0;
  spcnam(kind, name, nlen, cmpsta, vorne);
  const int udg = iounit.udgunt;
  wrtfmt(udg, "(a,'.',a,': ',e20.10)", name, "median", median);
  wrtfmt(udg, "(a,'.',a,': ',e20.10)", name, "range", range);
  double star = range / 52.0;
  int tdpk = NOTSET;
  if (tdcheck) tdpk = smpeak(specall, 0, tdidx, tdlow, tdupp, ntd, star, median, udg, name);
  int spk = smpeak(specall, 1, sidx, slow, supp, ns, star, median, udg, name);
  mxpeak(specall, tdidx, tdpk, ntd, sidx, spk, ns, smax, udg, name);
}

int smpeak(const double* spec, int group, const int* idx, const int* low, const int* up, int n,
           double star, double median, int udg, std::string_view name) {
  assert(n <= 5 && (group == 0 || group == 1));
  std::string_view dom = "no";
  int result = NOTSET;
  double top = DNOTST;
  for (int i = 1; i <= n; ++i) {
    double e = spec[idx[i]];
    double nb = std::max(spec[low[i]], spec[up[i]]);
    double h = (e - nb) / star;
    std::string_view code = pkcd[static_cast<std::size_t>(group * 5 + i)];
    if (!(h > 0.0)) {
      wrtfmt(udg, "(a,'.',a,': ',a)", name, code, "nopeak");
      continue;
    }
    wrtfmt(udg, "(a,'.',a,': ',f6.1,' ',a)", name, code, h, e > median ? "+" : " ");
    if (e > median && e > top) {
      dom = code;
      result = idx[i];
      top = e;
    }
  }
  wrtfmt(udg, "(a,'.',a,': ',a)", name, group == 0 ? "t.dom" : "s.dom", dom);
  return result;
}

}  // namespace hv
