/*
** ssstor: one series of the current span's run into the span stores
** (contract in stability/sspans.h).
**
** A row is the same calendar period in every column, so the rows a span
** does not cover (before its start, after its end up to the end of the
** last span's year) are marked DNOTST for the comparison to skip.
*/
#include "tessel/stbhks.h"

#include <cassert>

#include "core/runrec.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/optrec.h"
#include "records/serdsc.h"
#include "records/tstrec.h"
#include "stability/sspans.h"

namespace hv {

void ssstor(const double* x, int first, int last, int kind, const double* y) {
  const int j = tstrec.spanix;
  assert(j >= 1 && j <= PSPAN);
  assert(kind == SSKTD || kind == SSKSF || kind == SSKSA);
  assert(first >= 1 && first <= last);
  Sscom& s = sscom;
  Sspopt& o = sspopt;
  if (kind == SSKTD && s.sstd != 1) return;
  const int sp = s.ssny;
  const auto col = static_cast<std::size_t>(j);
  auto row = [&](int p) { return p - s.ssoff + 1; };
  const bool addtv = adjopt.tslmod == 1;
  const int cmpsta = cmpst.cmpsta;
  const int op = serdsc.cmpop;
  const bool comp = cmpsta == CMPSPN;  // a component's span run

  // 1. A component counts once, in span 1, when it enters the composite.
  if (kind == SSKSA && comp && j == 1 && op >= 0) {
    ++s.sscmct;
    if (s.sstype == NOTSET) {
      s.sstype = 1;
      s.sscmsp = o.ssnspn;
      s.sscmln = o.sslnth;
    } else if (s.sstype > 0) {
      if (o.sslnth != s.sscmln)
        s.sstype = -1;
      else if (o.ssnspn != s.sscmsp)
        s.sstype = -2;
    }
  }

  // The matrices of the kind whose uncovered rows are marked.
  Ssmat* mats[5] = {};
  int nm = 0;
  if (kind == SSKTD) mats[nm++] = &ssarr.td;
  if (kind == SSKSF) mats[nm++] = &ssarr.sf;
  if (kind == SSKSA) {
    mats[nm++] = &ssarr.sa;
    if (addtv) mats[nm++] = &ssarr.af;
    if (comp && op >= 0) {
      mats[nm++] = &ssarr.isa;
      mats[nm++] = &ssarr.isf;
      mats[nm++] = &ssarr.iaf;
    }
  }
  // The last row: the end of the year of the last span's last observation.
  int e = s.ssoff + s.ssper + s.ssntot - 2;
  if (e % sp != 0) e += sp - e % sp;
  const int r1 = row(first), r2 = row(last), re = row(e);
  assert(r1 >= 1 && r2 <= PSSROW && re <= PSSROW);

  // 2. Leading rows.
  for (int m = 0; m < nm; ++m)
    for (int r = 1; r < r1; ++r) (*mats[m])[col][static_cast<std::size_t>(r)] = DNOTST;

  // 3. Stored rows.
  const double scale = addtv ? 1.0 : 100.0;
  for (int p = first; p <= last; ++p) {
    const auto r = static_cast<std::size_t>(row(p));
    if (kind == SSKTD) {
      ssarr.td[col][r] = x[p] * scale;
    } else if (kind == SSKSF) {
      ssarr.sf[col][r] = x[p] * scale;
    } else {
      ssarr.sa[col][r] = x[p];
      if (addtv && adjopt.adjtyp == 0 && o.ssadsa == 0) {
        if (x[p] > 0.0)
          ssarr.af[col][r] = y[p] / x[p] * 100.0;
        else
          o.ssadsa = 1;
      }
      if (s.sstype > 0 && comp) {
        double& v = ssarr.isa[col][r];
        const double w = x[p] * serdsc.cmpwt;
        switch (op) {
          case 0: v += w; break;
          case 1: v -= w; break;
          case 2: v *= w; break;
          case 3: v /= w; break;
          default: break;
        }
      } else if (s.sstype > 0 && cmpsta > CMPSPN) {
        const double a = cmpadj[static_cast<std::size_t>(p)];
        const double v = ssarr.isa[col][r];
        if (!addtv) {
          ssarr.isf[col][r] = a / v * 100.0;
        } else {
          ssarr.isf[col][r] = a - v;
          if (!o.ssadsw) {
            if (v > 0.0)
              ssarr.iaf[col][r] = a / v * 100.0;
            else
              o.ssadsw = true;
          }
        }
      }
    }
  }

  // 4. Trailing rows.
  for (int m = 0; m < nm; ++m)
    for (int r = r2 + 1; r <= re; ++r) (*mats[m])[col][static_cast<std::size_t>(r)] = DNOTST;
}

}  // namespace hv
