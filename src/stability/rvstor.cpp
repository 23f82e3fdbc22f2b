/*
** The collector of the revision history: rvstor (contract in
** stability/history.h) puts each history run's seasonal factors, adjusted
** series and trend into the history stores, hstpct forms one value and
** one change, and revdif the errors of the stored forecasts (contracts in
** stability/history.h).
**
** Invariant: a store cell is written only for an end point some run has
** reached; the lagged cell (k, t) only by the run ending lag k periods
** after t, the final cells only by the last run.
*/
#include <cassert>
#include <cstddef>

#include "core/messages.h"
#include "core/runrec.h"
#include "records/cmpst.h"
#include "records/hstopt.h"
#include "records/rvarr.h"
#include "records/serdsc.h"
#include "stability/history.h"
#include "tessel/stbhks.h"

namespace hv {

namespace {

inline std::size_t ix(int i) { return static_cast<std::size_t>(i); }

// The WARNING of a change history that had to stop.
void ceased(int kind) {
  const int wu = wrnunt(), eu = iounit.errunt;
  writln("WARNING: Revisions history analysis of the percent changes of the", wu, eu, true);
  if (kind == RVKSA) {
    writln("         seasonally adjusted series has ceased due to negative values", wu, eu, false);
    writln("         in the seasonally adjusted series.", wu, eu, false);
  } else {
    writln("         trend has ceased due to negative values in the trend.", wu, eu, false);
  }
}

}  // namespace

void hstpct(const double* x, double& vout, double& cout, double& acc, int pos, bool vsw, bool& csw,
            int mode, int kind, int& neg, int indhst, int cmpop, int cmpsta) {
  assert(pos >= 1 && pos <= PLEN);
  if (vsw) {
    const double v = x[pos];
    vout = v;
    if (kind == RVKSF && mode != 1) vout = 100.0 * v;
    if (kind == RVKSA && cmpsta == CMPSPN && cmpop >= 0 && indhst > 0) {
      const double w = v * serdsc.cmpwt;
      switch (cmpop) {
        case 0: acc += w; break;
        case 1: acc -= w; break;
        case 2: acc *= w; break;
        case 3: acc /= w; break;
        default: break;
      }
    }
  }
  if (csw) {
    const double p = x[pos - 1], c = x[pos];
    cout = c - p;
    if (mode != 1) {
      cout = 100.0 * (c - p) / p;
    } else if (neg == 2) {
      if (p > 0.0) {
        cout = 100.0 * (c - p) / p;
      } else {
        csw = false;
        neg = -1;
      }
    }
  }
}

void rvstor(const double* x, int pos, int mode, int kind, int sp, int cmpop, int cmpsta) {
  assert(kind == RVKSF || kind == RVKSA || kind == RVKTR);
  assert(sp >= 1 && sp <= PSP);
  Hstopt& h = hstopt;
  Rvarr& v = rvarr;
  const int r = h.run;
  const int n = h.hend - h.hbeg + 1;
  assert(r <= n && n >= 1 && n <= PHRUN);
  int neg = h.haddsa;
  const int ind = cmpst.hcmpst;
  double dum = 0.0, dacc = 0.0;

  if (kind == RVKSF) {
    bool nochg = false;
    if (r >= 1) hstpct(x, v.sfcon[ix(r)], dum, dacc, pos, h.hstsf, nochg, mode, kind, neg, ind, cmpop, cmpsta);
    if (pos % sp == 0) {
      for (int j = 1; j <= sp; ++j) {
        if (r + j < 1) continue;
        // The year ahead of a run is within the stores and the series
        // arrays: an adjusting history spans at most PYRS years.
        assert(r + j <= PHRUN && pos + j <= PLEN);
        hstpct(x, v.sfprj[ix(r + j)], dum, dacc, pos + j, h.hstsf, nochg, mode, kind, neg, ind, cmpop,
               cmpsta);
      }
    }
    if (r == n)
      for (int i = 1; i <= n; ++i)
        hstpct(x, v.sffin[ix(i)], dum, dacc, pos - n + i, h.hstsf, nochg, mode, kind, neg, ind, cmpop,
               cmpsta);
    return;
  }
  if (r < 1) return;

  const bool sa = kind == RVKSA;
  const bool vsw = sa ? h.hstsa : h.hsttr;
  bool& csw = sa ? h.hstsac : h.hsttrc;
  Rvser& con = sa ? v.sacon : v.trcon;
  Rvser& ccon = sa ? v.chcon : v.tccon;
  Rvlag& lat = sa ? v.salat : v.trlat;
  Rvlag& clat = sa ? v.chlat : v.tclat;
  const int nlag = sa ? h.nsalag : h.ntrlag;
  const auto& lags = sa ? h.hsalag : h.htrlag;
  // The trend has no indirect accumulator.
  auto acc = [&](std::size_t t, int k) -> double& {
    if (!sa) return dacc;
    return k < 0 ? v.iscon[t] : v.islat[t][ix(k)];
  };

  // Concurrent, then the revision lags.
  hstpct(x, con[ix(r)], ccon[ix(r)], acc(ix(r), -1), pos, vsw, csw, mode, kind, neg, ind, cmpop, cmpsta);
  for (int k = 1; k <= nlag; ++k) {
    const int lag = lags[ix(k)];
    if (lag >= r) continue;
    const auto t = ix(r - lag);
    hstpct(x, lat[t][ix(k)], clat[t][ix(k)], acc(t, k), pos - lag, vsw, csw, mode, kind, neg, ind, cmpop,
           cmpsta);
  }
  // The change history stopped in this call: the final values of the last
  // run are still stored below, so that the revisions do not read stale
  // ones.
  if (neg < 0) {
    ceased(kind);
    neg = -2;
  }
  if (r == n) {
    if (sa && cmpsta == CMPSPN && cmpop >= 0) ++cmpst.ncmphs;
    for (int i = 1; i <= n; ++i) {
      hstpct(x, lat[ix(i)][0], clat[ix(i)][0], acc(ix(i), 0), pos - n + i, vsw, csw, mode, kind, neg, ind,
             cmpop, cmpsta);
      if (neg == -1) {
        ceased(kind);
        neg = -2;
      }
    }
  }
}

void revdif(Rvfcs& err, Rvfcs& sqerr, const double* y) {
  Hstopt& h = hstopt;
  const int n = h.hend - h.hbeg + 1;
  assert(h.nfstep >= 1 && h.nfstep <= NRVFS && n <= PHRUN);
  for (auto& row : err) row.fill(0.0);
  for (auto& row : sqerr) row.fill(0.0);
  const int f = h.hfstep[1];
  if (h.hbeg + f <= h.hend) {
    for (int i = 1; i <= h.hend + 1 - (h.hbeg + f); ++i) {
      const int t = f + i;
      for (int k = 1; k <= h.nfstep; ++k) {
        // A lead enters at the first target its forecasts reach.
        if (h.nfstep > 1 && h.hfstep[ix(k)] - f + 1 > i) continue;
        const double e = y[h.hbeg + f + i - 1] - rvarr.fcsth[ix(t)][ix(k)];
        err[ix(i)][ix(k)] = e;
        sqerr[ix(i)][ix(k)] += e * e;
      }
    }
  }
  h.run = n;
}

}  // namespace hv
