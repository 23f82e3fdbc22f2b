/*
** fcstcm (sxlvl.h): the forecasts of a log model's series and components
** in levels with their standard errors.  An error band of z standard
** errors on the log scale is mapped to levels and its half-width divided
** by z again, so that the level standard error keeps the asymmetry of the
** exponential.  The results stay in sxlvl for the later stages.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "core/txtutl.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "vorne/sxlvl.h"
#include "vorne/vrnhost.h"

namespace hv {

namespace {

// Level standard error of a quantity with log value y and log error s: the band y +/- z*s is taken
// through exp and its width divided by 2z. With exp(y) = 100, s = 0.02 and z = 2 the ends are
// 104.08 and 96.08, giving 8.002 / 4 = 2.0005, slightly above the linear 100 * 0.02. An s of 0
// gives 0.
double lvlse(double y, double s, double z) {
  return (std::exp(y + z * s) - std::exp(y - z * s)) / (2.0 * z);
}

}  // namespace

// Units differ by argument: x is in logs, tc and sa are levels, se and tr are factors times 100.
// The forecast for horizon h sits at position nz + h of each, while the errors in e are on the log
// scale and indexed by h itself.
void fcstcm(const double* x, const double* tc, const double* se, const double* tr,
            const double* sa, int ntcd, int nsed, int ntrd, int trsw, int nz, int nf, double z,
            double vu, int out, const Fcsse& e, int unit, std::string_view trshrt) {
  // z divides in lvlse, and h indexes arrays sized by PVFH.
  assert(nf <= PVFH && z > 0.0);
  Sxlvl& L = sxlvl;
  // sxlvl outlives the call, so a component skipped below would otherwise keep the errors of an
  // earlier call.
  filldp(0.0, PVFH, L.fxl.data());
  filldp(0.0, PVFH, L.sex.data());
  filldp(0.0, PVFH, L.setc.data());
  filldp(0.0, PVFH, L.sesa.data());
  filldp(0.0, PVFH, L.sese.data());
  filldp(0.0, PVFH, L.setr.data());
  const bool hastc = ntcd > 1, hasse = nsed > 1;
  const bool hastr = vu > 1e-10 && (trsw == 1 || ntrd > 1);
  // With ntcd 1, ntrd 1 and trsw 0 the sum is 2 and the adjusted series has no error; raising one
  // of them by 1 reaches 3.
  const bool hassa = ntcd + ntrd + trsw >= 3;
  for (int h = 1; h <= nf; ++h) {
    const auto i = static_cast<std::size_t>(h);
    const int t = nz + h;
    if (hastc) L.setc[i] = lvlse(std::log(tc[t]), e.setc[h], z);
    // Dividing by 100 makes the error that of a ratio: a factor of 105 enters as log 1.05. It is
    // scaled back to percent only where it is stored or printed.
    if (hasse) L.sese[i] = lvlse(std::log(se[t] / 100.0), e.sesea[h], z);
    if (hastr) L.setr[i] = lvlse(std::log(tr[t] / 100.0), e.setr[h], z);
    if (hassa) L.sesa[i] = lvlse(std::log(sa[t]), e.sesa[h], z);
    L.fxl[i] = std::exp(x[t]);
    L.sex[i] = lvlse(x[t], e.sefx[h], z);
  }
  // A negative nf skips the loop above and gives an empty range here.
  const int last = std::max(nf, 0);
  putres(L.fxl.data(), 1, last, 0, 120, 1205);
  putres(L.sex.data(), 1, last, 0, 120, 1206);
  putres(L.setc.data(), 1, last, 0, 120, 1256);
  putres(L.sesa.data(), 1, last, 0, 120, 1257);
  if (hasse) {
    // The percent values go into a copy, so that sxlvl keeps the ratios.
    std::array<double, PVFH + 1> s100{};
    for (int h = 1; h <= last; ++h)
      s100[static_cast<std::size_t>(h)] = 100.0 * L.sese[static_cast<std::size_t>(h)];
    putres(s100.data(), 1, last, 0, 120, 1258);
  }
  if (hastr) putres(L.setr.data(), 1, last, 0, 120, 1259);

  // Only the printed tables depend on out; sxlvl and the host's results are already complete.
  if (out != 0) return;
  wrtfmt(unit, "(///,2x,' FORECAST OF STOCHASTIC SERIES AND ',         'COMPONENTS (LEVELS)',/,2x,                                     ' -----------------------------------------------------')");
  wrtfmt(unit, "(/,                                                           1x,'PERIOD',10x,'SERIES',24x,' TREND-CYCLE',20x,'ADJUSTED',//     12x,'FORECAST',8x,'S.E.',9x,'FORECAST',10x,'S.E.',9x,             'FORECAST',9x,'S.E.'/)");
  for (int h = 1; h <= nf; ++h) {
    const auto i = static_cast<std::size_t>(h);
    wrtfmt(unit, "(                                                             2x,i4,5x,G11.4,2x,G11.4,5x,G11.4,4x,G11.4,5x,G11.4,3x,G11.4)",
           h, L.fxl[i], L.sex[i], tc[nz + h], L.setc[i], sa[nz + h], L.sesa[i]);
  }
  // With trsw 0 and ntrd 1 the seasonal table stands alone, whatever vu is.
  if (vu < 1e-10 || (trsw == 0 && ntrd == 1)) {
    wrtfmt(unit, "(                                                         //,' ',/1x,'PERIOD',13x,' SEASONAL FACTORS',//,18x,'FORECAST'     ,10x,'S.E.',/)");
    for (int h = 1; h <= nf; ++h)
      wrtfmt(unit, "(2x,i4,11x,g11.4,4x,g11.4)", h, se[nz + h],
             100.0 * L.sese[static_cast<std::size_t>(h)]);
  } else {
    // The name is cut to its lentrm length because '. COMPONENT' is printed straight after it.
    const std::string_view name = trshrt.substr(0, static_cast<std::size_t>(lentrm(trshrt)));
    wrtfmt(unit, "(                                                         //,' ',/1x,'PERIOD',20x,' SEASONAL FACTORS',17x,A,                '. COMPONENT',//,16x,'FORECAST',10x,'S.E.',11x,'FORECAST'         ,14x,'S.E.'/)",
           name);
    for (int h = 1; h <= nf; ++h) {
      const auto i = static_cast<std::size_t>(h);
      wrtfmt(unit, "(2x,i4,7x,g11.4,4x,g11.4,7x,g11.4,7x,g11.4)", h, se[nz + h],
             100.0 * L.sese[i], tr[nz + h], L.setr[i]);
    }
  }
}

}  // namespace hv
