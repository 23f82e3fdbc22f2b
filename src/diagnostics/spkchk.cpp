/*
** Visually significant spectral peaks, the median of a sorted vector and
** the dominant-peak line of a spectrum (see spcpks.h).
**
** A peak is visually significant when it stands out of the 52-column plot
** of the display grid by siglevel stars over both neighbours and no value
** of the comparison band outside the local-peak width tops it.
*/
#include <array>
#include <cmath>
#include <string_view>

#include "diagnostics/spcpks.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "core/vecutl.h"
#include "records/spcgrd.h"

namespace hv {

namespace {

// Labels of the dominant peak: t1 .. t5 the trading-day frequencies of the
// list, s1 .. s6 the seasonal ones.
constexpr std::array<std::string_view, 12> pklbl{"",   "t1", "t2", "t3", "t4", "t5",
                                                 "s1", "s2", "s3", "s4", "s5", "s6"};

// The place (1 ..) of pos in list(1 .. n), 0 when absent.
int place(const int* list, int n, int pos) {
  for (int i = 1; i <= n; ++i)
    if (list[i] == pos) return i;
  return 0;
}

}  // namespace

double medsrt(const double* x, int n, bool arith) {
  if (n % 2 == 1) return x[(n + 1) / 2];
  double a = x[n / 2];
  double b = x[n / 2 + 1];
  if (arith) return (a + b) / 2.0;
  return std::pow(10.0, (std::log10(a) + std::log10(b)) / 2.0);
}

int spkchk(const double* spec61, const double* specall, double siglevel, int period,
           const int* tdidx, const int* tdlow, const int* tdupp, int ntd, const int* sidx,
           const int* slow, const int* supp, int ns, int& ntdpk, int& nspk, const double* freq,
           double localpeak, bool decibel, bool tdcheck) {
  std::array<double, PDSPFQ + 1> srt;
  for (int i = 1; i <= PDSPFQ; ++i) srt[i] = spec61[i];
  double lo = 0.0, median = 0.0, smin = 0.0, smax = 0.0;
  // An odd count: the median is the middle value on either scale.
  static_assert(PDSPFQ % 2 == 1);
  srtmid(PDSPFQ, srt.data(), lo, median, smin, smax);
  double h = decibel ? (smax - smin) * siglevel / 52.0 : std::pow(smax / smin, siglevel / 52.0);
  if (tdcheck)
    ntdpk = cntpks(specall, false, tdidx, tdlow, tdupp, ntd, h, median, period, freq, localpeak,
                   decibel);
  nspk = cntpks(specall, true, sidx, slow, supp, ns, h, median, period, freq, localpeak, decibel);
  return nspk;
}

int cntpks(const double* spec, bool seasonal, const int* idx, const int* low, const int* upp,
           int n, double h, double median, int period, const double* freq, double localpeak,
           bool decibel) {
  const bool monsea = seasonal && period == 12;
  int m = monsea ? n - 1 : n;
  int count = 0;
  for (int i = 1; i <= m; ++i) {
    int k = idx[i];
    double v = spec[k];
    int a = low[i];
    if (!(v > median)) continue;
    int e = monsea ? k - 1 : upp[i] - 1;
    bool topped = false;
    if (a + 1 < e) {
      for (int j = a + 1; j <= e && !topped; ++j) {
        if (j == k) continue;
        bool outside = freq[j] < freq[k] - localpeak || freq[j] > freq[k] + localpeak;
        if (outside && spec[j] > v) topped = true;
      }
    }
    if (topped) continue;
    bool upper = !(seasonal && i == n);
    bool peak = decibel ? v - h > spec[a] && (!upper || v - h > spec[upp[i]])
                        : v / spec[a] >= h && (!upper || v / spec[upp[i]] >= h);
    if (peak) ++count;
  }
  return count;
}

void mxpeak(const double* spec, const int* tdidx, int tdpk, int ntd, const int* sidx, int spk,
            int ns, double smax, int unit, std::string_view name) {
  std::string_view label = "no";
  auto seasonal = [&] {
    int i = place(sidx, ns, spk);
    if (i > 0 && fpeq(spec[spk], smax)) label = pklbl[static_cast<std::size_t>(5 + i)];
  };
  if (tdpk == NOTSET) {
    if (spk != NOTSET) seasonal();
  } else if (spk == NOTSET || spec[tdpk] > spec[spk]) {
    int i = place(tdidx, ntd, tdpk);
    if (i > 0 && fpeq(spec[tdpk], smax)) label = pklbl[static_cast<std::size_t>(i)];
  } else {
    seasonal();
  }
  wrtfmt(unit, "(a,'.dom: ',a)", name, label);
}

}  // namespace hv
