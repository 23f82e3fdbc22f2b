/*
** Helpers of the spectral diagnostics (see spcdgn.h): the registration of
** Tukey spectra, the peak-summary lists, the spectrum on both grids, the
** spectrum plot and the page header of their reports.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <string>

#include "core/runrec.h"
#include "diagnostics/spcdgn.h"
#include "diagnostics/spcest.h"
#include "output/caption.h"
#include "output/chart.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/spcgrd.h"
#include "records/tukres.h"

namespace hv {

void tkreg(int code) {
  assert(code == 94 || code == 99 || (code >= 103 && code <= 112));
  Tukres& t = tukres;
  for (int i = 1; i <= t.count; ++i)
    if (t.codes[static_cast<std::size_t>(i)] == code) return;
  assert(t.count < PTUKEY);
  ++t.count;
  t.codes[static_cast<std::size_t>(t.count)] = code;
}

void pkadd(std::string& lst, int& len, std::string_view code) {
  // A code is a whole word of the list: it begins the list or follows a
  // blank, and a blank follows it.
  std::string_view used(lst.data(), static_cast<std::size_t>(len));
  for (std::size_t p = 0; p + code.size() < used.size() + 1; ++p) {
    if ((p == 0 || used[p - 1] == ' ') && used.substr(p, code.size()) == code &&
        (p + code.size() == used.size() || used[p + code.size()] == ' '))
      return;
  }
  assert(len + static_cast<int>(code.size()) + 1 <= static_cast<int>(lst.size()));
  lst.replace(static_cast<std::size_t>(len), code.size() + 1, std::string(code) + ' ');
  len += static_cast<int>(code.size()) + 1;
}

namespace {

// spec61 read from the full grid's spectrum all: every display frequency
// is one of the full grid, the same double, in the same order (as spcfrq
// builds them), and the estimate at a frequency depends on that
// frequency alone, so the value is the one the display grid's own
// evaluation would give, without computing the 61 again.  False
// (spec61 untouched) when a display frequency is not found.
bool from_full(const double* all, double* spec61) {
  const Spcgrd& g = spcgrd;
  std::array<int, PDSPFQ + 1> at;
  int j = 1;
  for (int i = 1; i <= PDSPFQ; ++i) {
    const double f = g.dspfrq[static_cast<std::size_t>(i)];
    while (j <= g.nspecfreq && std::memcmp(&g.allfrq[static_cast<std::size_t>(j)], &f, sizeof f) != 0) ++j;
    if (j > g.nspecfreq) return false;
    at[static_cast<std::size_t>(i)] = j;
  }
  for (int i = 1; i <= PDSPFQ; ++i) spec61[i] = all[at[static_cast<std::size_t>(i)]];
  return true;
}

}  // namespace

// The AR model is fitted once for both grids, the full grid evaluated and
// the display grid read from it.
bool spcboth(const double* x, int first, int last, int period, double* specall, double* spec61) {
  const Spcopt& o = spcopt;
  const Spcgrd& g = spcgrd;
  if (o.spctyp == 1) {
    spcprd(x, specall, g.allfrq.data(), first, last, g.nspecfreq, o.spcdcb);
    if (!from_full(specall, spec61)) spcprd(x, spec61, g.dspfrq.data(), first, last, PDSPFQ, o.spcdcb);
    return true;
  }
  std::array<double, PSPAR + 1> a{};
  double v = 0.0;
  int p = 0;
  if (!ar_fit(x, o.tsltpr, first, last, g.nspecfreq, period, o.spcmxa, a.data(), p, v)) return false;
  ar_spectrum(a.data(), p, v, g.allfrq.data(), g.nspecfreq, o.spcdcb, specall);
  if (!from_full(specall, spec61)) ar_spectrum(a.data(), p, v, g.dspfrq.data(), PDSPFQ, o.spcdcb, spec61);
  return true;
}

void spcplt(std::string_view t1, std::string_view t2, const double* spec61, const double* wide61,
            bool tdcheck, int period) {
  std::array<std::string, 2> title{std::string(PCAPT, ' '), std::string(PCAPT, ' ')};
  std::array<int, 2> tlen{static_cast<int>(std::min<std::size_t>(t1.size(), PCAPT)),
                          static_cast<int>(std::min<std::size_t>(t2.size(), PCAPT))};
  title[0].replace(0, static_cast<std::size_t>(tlen[0]), t1.substr(0, static_cast<std::size_t>(tlen[0])));
  title[1].replace(0, static_cast<std::size_t>(tlen[1]), t2.substr(0, static_cast<std::size_t>(tlen[1])));
  pltscl(1, PDSPFQ, 0, spec61, wide61, PDSPFQ, 10, 0);
  pltdrv(title, tlen, tdcheck ? 20 : 21, 1, 120 / period);
}

void spcpag() {
  if (!pgctl.pgflag) return;
  const int n = std::clamp(pgtext.pttlen, 0, static_cast<int>(pgtext.pgtitle.size()));
  const int m = std::clamp(pgctl.snmlen, 0, static_cast<int>(pgtext.sername.size()));
  wrtfmt(iounit.outunt, pgtext.pgfmt, pgctl.ffchar, pgtext.pgtitle.substr(0, static_cast<std::size_t>(n)),
         pgctl.pagen, pgtext.sername.substr(0, static_cast<std::size_t>(m)));
  ++pgctl.pagen;
}

}  // namespace hv
