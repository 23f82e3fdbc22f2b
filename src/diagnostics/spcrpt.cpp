/*
** Helpers of the spectral diagnostics (see spcdgn.h): the registration of
** Tukey spectra, the peak-summary lists, the spectrum on both grids, the
** spectrum plot and the page header of their reports.
*/
#include <algorithm>
#include <array>
#include <cassert>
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

bool spcboth(const double* x, int first, int last, int period, double* specall, double* spec61) {
  const Spcopt& o = spcopt;
  const Spcgrd& g = spcgrd;
  if (o.spctyp == 1) {
    spcprd(x, specall, g.allfrq.data(), first, last, g.nspecfreq, o.spcdcb);
    spcprd(x, spec61, g.dspfrq.data(), first, last, PDSPFQ, o.spcdcb);
    return true;
  }
  bool ok = true;
  spcarm(x, specall, g.allfrq.data(), o.tsltpr, first, last, g.nspecfreq, period, o.spcmxa,
         o.spcdcb, ok);
  if (!ok) return false;
  spcarm(x, spec61, g.dspfrq.data(), o.tsltpr, first, last, PDSPFQ, period, o.spcmxa, o.spcdcb,
         ok);
  return ok;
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
