/*
** The AR-spectrum peak test, the two-letter peak codes and the rules that
** read them (see spcpks.h).
**
** The test looks at the AR spectrum of the last 120 observations on the
** grid k/120 and gives a frequency that peaks above the median and its
** neighbours the probability 0.8 + 0.002 m, m the number of critical
** values of its table (100, ascending, for levels 0.802 .. 1.000) not
** above the peak's smallest excess over a neighbour in units of the
** spectrum's range.  The critical values and the trading-day frequencies
** are held at single precision, and the probability is formed and
** compared in single precision, as the tables were made.
*/
#include <algorithm>
#include <array>
#include <cassert>

#include "diagnostics/spcest.h"
#include "diagnostics/spcpks.h"
#include "hvlimits.h"
#include "core/vecutl.h"
#include "records/optrec.h"
#include "util/numlib.h"

namespace hv {

namespace {

constexpr int PARWIN = 120;  // observations of the AR peak test

// Critical values of d for a frequency with two neighbours.
constexpr std::array<float, 100> crtint{
    .0023f, .0029f, .0036f, .0042f, .0048f, .0055f, .0061f, .0068f, .0074f, .0080f,
    .0089f, .0095f, .0102f, .0109f, .0116f, .0123f, .0131f, .0139f, .0147f, .0154f,
    .0162f, .0169f, .0178f, .0186f, .0195f, .0203f, .0212f, .0221f, .0230f, .0240f,
    .0249f, .0259f, .0270f, .0280f, .0290f, .0300f, .0309f, .0319f, .0330f, .0342f,
    .0353f, .0364f, .0376f, .0388f, .0400f, .0411f, .0424f, .0435f, .0448f, .0459f,
    .0474f, .0488f, .0502f, .0515f, .0529f, .0544f, .0559f, .0572f, .0589f, .0606f,
    .0624f, .0640f, .0658f, .0676f, .0695f, .0714f, .0732f, .0751f, .0768f, .0790f,
    .0814f, .0839f, .0864f, .0889f, .0912f, .0939f, .0968f, .0995f, .1027f, .1057f,
    .1093f, .1127f, .1163f, .1202f, .1239f, .1280f, .1332f, .1379f, .1430f, .1490f,
    .1551f, .1620f, .1705f, .1794f, .1901f, .2025f, .2173f, .2380f, .2661f, .3120f};

// Critical values of d at the last grid point (one neighbour).
constexpr std::array<float, 100> crtend{
    .0696f, .0705f, .0715f, .0726f, .0735f, .0746f, .0756f, .0768f, .0778f, .0788f,
    .0801f, .0812f, .0822f, .0834f, .0845f, .0857f, .0869f, .0881f, .0895f, .0909f,
    .0923f, .0935f, .0948f, .0961f, .0975f, .0988f, .1003f, .1018f, .1034f, .1047f,
    .1062f, .1076f, .1090f, .1106f, .1125f, .1143f, .1161f, .1175f, .1192f, .1208f,
    .1224f, .1245f, .1263f, .1282f, .1301f, .1324f, .1342f, .1360f, .1381f, .1404f,
    .1428f, .1452f, .1477f, .1500f, .1523f, .1548f, .1573f, .1598f, .1620f, .1645f,
    .1674f, .1702f, .1731f, .1756f, .1790f, .1820f, .1852f, .1883f, .1922f, .1958f,
    .1991f, .2030f, .2069f, .2108f, .2154f, .2198f, .2243f, .2296f, .2347f, .2396f,
    .2447f, .2510f, .2572f, .2640f, .2717f, .2787f, .2863f, .2952f, .3043f, .3147f,
    .3259f, .3385f, .3522f, .3658f, .3849f, .4040f, .4314f, .4590f, .4958f, .5485f};

// A table widened to doubles, 1-based, for tblpos.
constexpr std::array<double, 101> widen(const std::array<float, 100>& t) {
  std::array<double, 101> d{};
  for (std::size_t i = 0; i < 100; ++i) d[i + 1] = static_cast<double>(t[i]);
  return d;
}
constexpr std::array<double, 101> critin = widen(crtint);
constexpr std::array<double, 101> critend = widen(crtend);

// The rows of the AR frequency table: grid positions of the frequencies
// tested (0 after the last).
constexpr std::array<std::array<int, 6>, 8> arrows{{
    {},
    {43, 53},                    // monthly trading day (0.3482, 0.432)
    {36, 42},                    // quarterly trading day (0.29465, 0.3393)
    {11, 21, 31, 41, 51, 61},    // monthly seasonal
    {31, 61},                    // quarterly seasonal
    {21, 41, 61},                // period 6
    {61},                        // period 2
    {41},                        // period 3
}};

// The letter of a probability: strong at 0.99, weak at 0.90.
char pkletter(double p, char strong, char weak) {
  return p >= 0.99 ? strong : p >= 0.90 ? weak : '-';
}

bool strong(const std::string& c) { return c.size() == 2 && (c[0] == 'A' || c[1] == 'T'); }

}  // namespace

void spcarp(const double* x, int n, int period, double* spec, double* freq, int* tdpks,
            int& ntdpk, double* tdprob, int* sepks, int& nsepk, double* seprob, bool diff) {
  assert(n >= 1 && n <= PLEN);
  ntdpk = 0;
  nsepk = 0;
  for (int i = 1; i <= 6; ++i) {
    tdpks[i] = 0;
    sepks[i] = 0;
    tdprob[i] = 0.0;
    seprob[i] = 0.0;
  }
  int f = std::max(n, PARWIN) - (PARWIN - 1);
  std::array<double, PARWIN + 1> w;
  int nw = 0;
  if (diff) {
    for (int t = f + 1; t <= n; ++t) w[++nw] = x[t] - x[t - 1];
  } else {
    for (int t = f; t <= n; ++t) w[++nw] = x[t];
  }
  if (nw < 1) return;  // one value differenced leaves nothing to test
  arpks(w.data(), nw, period, spec, freq, tdpks, ntdpk, tdprob, sepks, nsepk, seprob);
}

void arpks(const double* x, int n, int period, double* spec, double* freq, int* tdpks,
           int& ntdpk, double* tdprob, int* sepks, int& nsepk, double* seprob) {
  arfrq(period, freq);
  // The zero-variance verdict is not needed: a constant series leaves the
  // caller's spec, in which nothing peaks.
  bool ok = true;
  spcarm(x, spec, freq, 0.0, 1, n, PARFRQ, period, spcopt.spcmxa, spcopt.spcdcb, ok);
  std::array<double, PARFRQ + 1> srt;
  for (int j = 1; j <= PARFRQ; ++j) srt[j] = spec[j];
  srtdp(PARFRQ, srt.data());
  double range = srt[PARFRQ] - srt[1];
  double median = srt[31];
  int tdrow = 0;
  int serow = 0;
  switch (period) {
    case 12: tdrow = 1; serow = 3; break;
    case 4: tdrow = 2; serow = 4; break;
    case 6: serow = 5; break;
    case 2: serow = 6; break;
    case 3: serow = 7; break;
    default: break;
  }
  if (tdrow > 0) ntdpk = arpkpr(spec, tdrow, range, median, tdprob, tdpks);
  if (serow > 0) nsepk = arpkpr(spec, serow, range, median, seprob, sepks);
}

int arpkpr(const double* spec, int row, double range, double median, double* prob, int* pks) {
  assert(row >= 1 && row <= 7);
  for (int i = 1; i <= 6; ++i) prob[i] = 0.0;
  int count = 0;
  const auto& r = arrows[static_cast<std::size_t>(row)];
  for (int i = 1; i <= 6; ++i) {
    int k = r[static_cast<std::size_t>(i - 1)];
    if (k == 0) break;
    if (!(spec[k] > median)) continue;
    assert(range > 0.0);
    double dl = (spec[k] - spec[k - 1]) / range;
    double d = 0.0;
    const double* tbl = nullptr;
    if (k == PARFRQ) {
      d = dl;
      tbl = critend.data();
    } else {
      double dr = (spec[k] - spec[k + 1]) / range;
      d = std::min(dl, dr);
      tbl = critin.data();
    }
    if (!(d > 0.0)) continue;
    int m = tblpos(d, tbl, 100);
    float p = 0.8f + 0.002f * static_cast<float>(m);
    prob[i] = static_cast<double>(p);
    if (p >= 0.9f) pks[++count] = k;
  }
  return count;
}

void pkcode(const double* arsep, const double* artdp, const double* tksep, double tktd,
            Pkcodes& codes) {
  for (int i = 1; i <= 7; ++i) codes[static_cast<std::size_t>(i)] = "--";
  codes[7] = {pkletter(artdp[1], 'A', 'a'), pkletter(tktd, 'T', 't')};
  for (int i = 1; i <= 6; ++i)
    codes[static_cast<std::size_t>(i)] = {pkletter(arsep[i], 'A', 'a'),
                                          pkletter(tksep[i], 'T', 't')};
}

int chkpkc(const Pkcodes& codes, int period) {
  auto at = [&](int i) { return codes[static_cast<std::size_t>(i)] == "AT"; };
  auto str = [&](int i) { return strong(codes[static_cast<std::size_t>(i)]); };
  if (period == 12) {
    int s = 0;
    int a = 0;
    for (int i = 1; i <= 6; ++i) {
      if (str(i)) ++s;
      if (at(i)) ++a;
    }
    if (s >= 4) return 1;
    if (s == 3) return !str(6) || a >= 1 ? 1 : 0;
    if (s == 2) return at(6) ? (a == 2 ? 1 : 0) : (a >= 1 ? 1 : 0);
    return 0;
  }
  if (period == 4) return str(1) && (str(2) || at(1)) ? 1 : 0;
  return 0;
}

bool chkatc(const Pkcodes& codes) { return codes[7] == "AT"; }

}  // namespace hv
