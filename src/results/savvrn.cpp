/*
** The save files of the signal-extraction module's component models and
** filters (savvrn.h).
**
** Invariant: nothing is read past a stored length (a polynomial, a
** filter) or past the rows the filter arrays hold.
*/
#include "results/savvrn.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "output/savtbl.h"
#include "platform/fmtio.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "results/savlin.h"

namespace hv {

namespace {

// Open the save file of itbl; false (after abend) when it cannot be.
bool open(int itbl, bool lgraph, int& fh) {
  // Two kinds of failure are told apart: when opnfil has already raised the abort flag, the
  // function returns without a second abend; when it only reports lok false, the abend is raised
  // here. Either way the caller gets false and has no file to close.
  bool lok = false;
  opnfil(true, lgraph, itbl, fh, lok);
  if (runctl.errflg) return false;
  if (!lok) {
    abend();
    return false;
  }
  return true;
}

}  // namespace

bool has_model_var(double v) { return !fpeq(v, 0.0) && !fpeq(v, DNOTST); }

void savmdc(int itbl) {
  int fh = 0;
  if (!open(itbl, false, fh)) return;
  const Vrnres& r = vrnres;
  const Vrnhst& h = vrnhst;
  // One row of the table below: lnum and lden are slots of h.vrnlen that hold the stored lengths,
  // cnum and cden the most coefficients to read from num and den, and var the slot of h.vrnsum
  // with the variance.
  struct Cmp {
    const char* stem;
    const double* num;
    int lnum, cnum;
    const double* den;
    int lden, cden;
    int var;
  };
  const Cmp cmps[] = {
      {"tc", r.r2001.data(), VL2001, 8, r.r2002.data(), VL2002, 8, VS2003},
      {"s", r.r2004.data(), VL2004, 27, r.r2005.data(), VL2005, 27, VS2006},
      {"sa", r.r2011.data(), VL2011, 32, r.r2012.data(), VL2012, 20, VS2013},
      {"tr", r.r2007.data(), VL2007, 32, r.r2008.data(), VL2008, 17, VS2009},
  };
  // Writes a count key and then one key per coefficient, read from slot 1 on. With stem "tc", part
  // "num" and n 3 the lines are "ntcnum: " with 3, then "tcnum.001: " to "tcnum.003: ". A length
  // of 0 or less writes nothing, not even the count.
  auto poly = [&](const std::string& stem, const char* part, const double* c, int n) {
    if (n <= 0) return;
    wrtfmt(fh, "(a,i3)", "n" + stem + part + ": ", n);
    for (int i = 1; i <= n; ++i) wrtfmt(fh, "(a,i3.3,': ',e22.15)", stem + part + ".", i, c[i]);
  };
  for (const Cmp& c : cmps) {
    const std::string stem = c.stem;
    // The stored length is capped by the table's coefficient limit, so a larger length cannot
    // carry the read past it.
    poly(stem, "num", c.num, std::min(h.vrnlen[static_cast<std::size_t>(c.lnum)], c.cnum));
    if (runctl.errflg) return;
    poly(stem, "den", c.den, std::min(h.vrnlen[static_cast<std::size_t>(c.lden)], c.cden));
    if (runctl.errflg) return;
    const double v = h.vrnsum[static_cast<std::size_t>(c.var)];
    if (has_model_var(v)) wrtfmt(fh, "(a,e22.15)", stem + "var: ", v);
  }
  // The irregular has no polynomials in this file, so it stays outside the table and gives at most
  // this one key.
  const double irr = h.vrnsum[VS2010];
  if (has_model_var(irr)) wrtfmt(fh, "(a,e22.15)", "irrvar: ", irr);
  fclose(fh);
}

void svflt(int first, int last, const double* w, int itbl, bool lgraph, int col, std::string_view head) {
  // first and last give only the number of rows; reading starts at the column's first row whatever
  // first is. With first 0 and last 84, n is 85 and the index runs from 0 down to -84.
  const int n = last - first + 1;
  assert(n <= PVFLTW && (col == 1 || col == 2));
  int fh = 0;
  if (!open(itbl, lgraph, fh)) return;
  const char tab = spchar.tabch;
  std::string line = "index";
  line += tab;
  line.append(head);
  putlin(fh, line);
  line = "-----";
  line += tab;
  line.append(22, '-');
  putlin(fh, line);
  // Columns are stored one after the other, so column 2 starts 1560 elements in. The pointer is
  // 0-based, hence c[i - 1] for row i.
  const double* c = w + static_cast<std::ptrdiff_t>(col - 1) * PVFLTW;
  for (int i = 1; i <= n; ++i) {
    line.clear();
    line += std::to_string(1 - i);
    line += tab;
    addnum(line, c[i - 1]);
    // The flag is tested before putlin, so a line whose number did not fit is not written.
    if (runctl.errflg) return;
    putlin(fh, line);
  }
  fclose(fh);
}

void svfltd(const double* freq, const double* v, int itbl, bool lgraph, int col, std::string_view head) {
  assert(col == 1 || col == 2);
  int fh = 0;
  if (!open(itbl, lgraph, fh)) return;
  const char tab = spchar.tabch;
  std::string line = "freq";
  line += tab;
  line.append(head);
  putlin(fh, line);
  line.assign(22, '-');
  line += tab;
  line.append(22, '-');
  putlin(fh, line);
  // Same layout as in svflt but with 1201 rows to a column, and here the row index i is 0-based.
  const double* c = v + static_cast<std::ptrdiff_t>(col - 1) * PVFRQ;
  for (int i = 0; i < PVFRQ; ++i) {
    line.clear();
    // The rows past the grid of a series with fewer periods (401 points
    // for a quarterly one) hold no frequency of their own: they take the
    // grid's i/200, their value 0.
    addnum(line, i > 0 && fpeq(freq[i], 0.0) ? i / 200.0 : freq[i]);
    line += tab;
    addnum(line, c[i]);
    if (runctl.errflg) return;
    putlin(fh, line);
  }
  fclose(fh);
}

void savwkf(int itbl) {
  const Vrnres& r = vrnres;
  const Vrnhst& h = vrnhst;
  struct Flt {
    const char* head;
    const double* w;
    int len;
  };
  // The lengths of the first four filters sit in consecutive slots from VL2014, in the order of
  // these rows; the irregular's has its own slot, VL2018. A new row needs the matching slot.
  const Flt all[] = {
      {"TC_WK_Filter", r.r2014.data(), h.vrnlen[VL2014]},
      {"SA_WK_Filter", r.r2015.data(), h.vrnlen[VL2014 + 1]},
      {"S_WK_Filter", r.r2016.data(), h.vrnlen[VL2014 + 2]},
      {"TR_WK_Filter", r.r2017.data(), h.vrnlen[VL2014 + 3]},
      {"IRR_WK_Filter", r.r2018.data(), h.vrnlen[VL2018]},
  };
  int fh = 0;
  if (!open(itbl, false, fh)) return;
  const char tab = spchar.tabch;
  int n = 0;
  std::string line = "lag";
  for (const Flt& f : all) {
    if (f.len <= 0) continue;
    // The first filter present fixes the number of lines. If it has 60 weights and a later one 84,
    // the later one's lags 61 to 84 are not written.
    if (n == 0) n = std::min(f.len, PVFCST);
    line += tab;
    line += f.head;
  }
  putlin(fh, line);
  line = "---";
  for (const Flt& f : all) {
    // The heading, the dashes and the data lines skip absent filters by the same test; changing it
    // in one loop alone would shift the columns against their names.
    if (f.len <= 0) continue;
    line += tab;
    line.append(23, '-');
  }
  putlin(fh, line);
  for (int lag = 1; lag <= n; ++lag) {
    line.clear();
    addint(line, lag);
    for (const Flt& f : all) {
      if (f.len <= 0) continue;
      line += tab;
      // Weights are read from slot 1, and the limit is taken again for each filter because n comes
      // from the first one only.
      addnum(line, lag <= std::min(f.len, PVFCST) ? f.w[lag] : -999.0);
    }
    if (runctl.errflg) return;
    putlin(fh, line);
  }
  fclose(fh);
}

}  // namespace hv
