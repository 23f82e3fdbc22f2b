/*
** Stage 11 of sigex (sxlvl.h): which bias correction the levels carry,
** the annual averages of series, SA series and trend-cycle with their
** measures of discrepancy, and the opening of Part 4 of the report.
**
** The averages are computed whatever the output level; only their lines
** depend on it.  The components are read from sxlvl as the levels stage
** left them.
*/
#include <algorithm>
#include <cmath>

#include "core/runrec.h"
#include "platform/fmtio.h"
#include "vorne/sxlvl.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnpar.h"
#include "vorne/vssum.h"

namespace hv {

namespace {

// The annual averages, fields 38, 39 and codes 1950, 1951.
void annavg(const Sxctx& c, int unit, bool prt) {
  Sxlvl& L = sxlvl;
  const int m = c.mq, nz = vrnstr.nz, fh = c.fh;
  const int k0 = vrnstr.nper == 1 ? 0 : m - vrnstr.nper + 1;
  const int y0 = vrnstr.nper == 1 ? vrnstr.nyer : vrnstr.nyer + 1;
  const int ny = std::max(0, nz - k0) / m + fh / m + 1;
  const int kmax = std::min(120, L.nfc);
  L.nyr2 = ny + 2;
  L.nyf3 = fh / m + 3;
  if (prt) {
    wrtfmt(unit, "(//,3x,'ANNUAL AVERAGES',/,                                           3x,'---------------',/,                                           3x,'(including forecasting period)',/)");
    wrtfmt(unit, "(4x,'YEAR',11x,'SERIES',14x,'SA SERIES',12x,                          'TREND-CYCLE',/)");
  }
  double ax = 0.0, asa = 0.0, atc = 0.0, dtc = 0.0, dsa = 0.0;
  for (int y = 1; y <= ny; ++y) {
    double sx = 0.0, ss = 0.0, st = 0.0;
    for (int i = 0; i < m; ++i) {
      // t counts from 0 at the first observation.
      const int t = k0 + (y - 1) * m + i;
      if (t + 1 <= nz) {
        const auto j = static_cast<std::size_t>(t + 1);
        sx += L.xl[j];
        ss += L.sa[j];
        st += L.tc[j];
      } else if (const int k = t - nz + 1; k <= kmax) {
        const auto j = static_cast<std::size_t>(k);
        sx += L.fx[j];
        ss += L.fs[j];
        st += L.ft[j];
      }
    }
    sx /= m;
    ss /= m;
    st /= m;
    if (prt) wrtfmt(unit, "(4X,I4,9X,G12.4,9X,G12.4,10X,G12.4)", y0 + y - 1, sx, ss, st);
    ax += sx;
    asa += ss;
    atc += st;
    dtc += std::fabs(sx - st);
    dsa += std::fabs(sx - ss);
  }
  ax /= ny;
  asa /= ny;
  atc /= ny;
  dtc /= ny;
  dsa /= ny;
  if (prt) {
    wrtfmt(unit, "(/,2x,'FULL PERIOD',4x,g12.4,9x,g12.4,10x,g12.4)", ax, asa, atc);
    wrtfmt(unit, "(/,4x,'AVERAGE VALUE OF ABSOLUTE',                                 /,4x,'DIFFERENCES IN ANNUAL AVERAGES :',                          /,4x,'(in % of average level)',/)");
  }
  // A level averaging to nothing is taken as a small one, for the host's
  // values as for the summary's.
  if (std::fabs(asa) < 1e-8) asa = 1e-6;
  if (std::fabs(atc) < 1e-8) atc = 1e-6;
  L.daasa = 100.0 * dsa / asa;
  L.daatc = 100.0 * dtc / atc;
  putres(&L.daasa, 1, 1, 1, 1, 1950);
  putres(&L.daatc, 1, 1, 1, 1, 1951);
  vssum.daasa = L.daasa;
  vssum.daatc = L.daatc;
  if (prt) {
    wrtfmt(unit, "(/,4X,a,2X,G12.3)", "ADJUSTED SERIES : ", L.daasa);
    wrtfmt(unit, "(/,4X,a,2X,G12.3)", "    TREND-CYCLE : ", L.daatc);
  }
}

}  // namespace

void sxbias(Sxctx& c) {
  const int unit = vrnstr.prtunt, bias = vrnpar.bias;
  const bool series = c.noserie != 1, prt = c.out == 0;
  if (series && prt && c.lam == 0 && (bias == -1 || bias == 1)) {
    wrtfmt(unit, "(//,2x,'SERIES OF LEVELS (INCLUDING FORECASTS) HAVE',/,2x,               'BEEN CORRECTED FOR BIAS IN ',a,//)",
           bias == -1 ? "LEVELS FOR EVERY YEAR." : "OVERALL LEVEL.");
    if (bias == -1)
      wrtfmt(unit, "(2x,'WARNING:',/,11x,                                       'IF ANNUAL BIASES ARE LARGE, THIS CORRECTION MAY AFFECT',/11x,    'THE STOCHASTIC PROPERTIES OF THE DECOMPOSITION.',/)");
  }
  if (series && c.lam == 0 && c.mq > 1) annavg(c, unit, prt);
  if (prt) {
    if (sxlvl.bigrev == 1)
      wrtfmt(unit, "(///,2x,'DIFFERENCES IN ANNUAL AVERAGES OF ',                   'ORIGINAL SERIES,',/,2x,'SA SERIES AND TREND-CYCLE',              ' ARE LARGE. TO AVOID DISTORSION OF',/,2x,                        'THE STOCHASTIC PROPERTIES OF THE SERIES, IT SHOULD ',            'BE MODELLED',/,2x,'IN LEVELS.',//,2x,A,                          ' SHOULD BE RERUN WITH NO TRANSFORMATION.')",
             PRGNAM);
    wrtfmt(unit, "(                                                           ///' PART 4 : ESTIMATES OF THE COMPONENTS (LEVELS)',/,            ' ---------------------------------------------',//)");
    if (c.lam == 1)
      wrtfmt(unit, "(/,4x,'THE SE ARE THOSE OF THE TOTAL ESTIMATION ERROR =',          /,4x,'REVISION ERROR AND FINAL ESTIMATION ERROR.',/)");
  }
  // Under the yearly correction the SA series is forecast by the
  // trend-cycle.
  if (series && bias == -1) {
    const int nz = vrnstr.nz;
    for (int t = nz + 1; t <= nz + c.fh; ++t)
      sxlvl.sa[static_cast<std::size_t>(t)] = sxlvl.tc[static_cast<std::size_t>(t)];
  }
}

}  // namespace hv
