/*
** clsfac, prtdwr and desreg: the kinds of the model's regression effects
** and the flags of their preadjustment factors, the trading-day
** coefficients as daily weights, and the list of group titles (see
** rgeff.h).
*/
#include <algorithm>
#include <array>
#include <string>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/rgeff.h"
#include "regarima/rgvars.h"

namespace hv {

namespace {

bool in(int t, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), t) != set.end(); }
bool between(int t, int a, int b) { return t >= a && t <= b; }

// The companion word of kind k (1 .. 9), 0 when it has none.
int companion(int k) {
  // Kinds 2 to 5 map to words 1 to 4 and kind 9 to word 5; a 0 tells the callers to leave cmpn
  // alone.
  switch (k) {
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    case 9: return 5;
    default: return 0;
  }
}

}  // namespace

// A kind flag is negative when excluded, 0 when off and 1 when on. Columns are counted by type
// code, flags 0 and 1 are then brought into line with the counts, and a transformation other than
// the log or none switches them off again. Negative flags pass through every step unchanged.
void clsfac(int& ntd, int maeast, bool lseas, double lam) {
  Rgefkd& k = rgefkd;
  // 1. The companion words of excluded kinds go.
  bool anyflag = false, anycmp = false;
  for (int i = 1; i <= 9; ++i) {
    const int c = companion(i);
    if (k.kind[static_cast<std::size_t>(i)] < 0 && c > 0) k.cmpn[static_cast<std::size_t>(c)] = 0;
    if (k.kind[static_cast<std::size_t>(i)] >= 0) anyflag = true;
  }
  for (int c = 1; c <= 5; ++c)
    if (k.cmpn[static_cast<std::size_t>(c)] != 0) anycmp = true;
  // With all nine kinds excluded and no companion word set there is nothing to classify; ntd and
  // the stored counts then keep their earlier values.
  if (!anyflag && !anycmp) return;

  // 2. The counts by kind.
  const Rgmdsc& m = rgmdsc;
  std::array<int, 10> cnt{};  // by kind, in the order of the flags
  int nao = 0, nls = 0, nrmp = 0, ntc = 0, nso = 0, nhol = 0, neas = 0, nlom = 0, nslm = 0,
      nlpy = 0, ntdc = 0, nusr = 0;
  ntd = 0;
  // One column can raise several counters: type 15 counts in both nls and nrmp, type 4 in both ntd
  // and ntdc.
  for (int j = 1; j <= m.nb; ++j) {
    // A user-defined column's code is its regressor's user type (see
    // prtreg): a typed user regressor counts under its kind by that code.
    const int t = m.coltyp[static_cast<std::size_t>(j)];
    const bool tdg = between(t, 4, 9) || between(t, 21, 26) || between(t, 32, 37) ||
                     between(t, 41, 43) || between(t, 46, 48) || between(t, 57, 60);
    bool known = false;
    if (tdg) {
      ++ntd;
      known = true;
    }
    if (in(t, {4, 21, 32, 41, 42, 43}) || (t == 57 && m.sertyp == 0)) ++ntdc;
    if (in(t, {5, 6, 22, 23, 33, 34, 58, 59})) ++nlom;
    if (in(t, {9, 26, 37})) ++nslm;
    if (in(t, {7, 24, 35, 60})) ++nlpy;
    // Without lseas the model's own seasonal types raise no counter at all, and cnt[7] then counts
    // type 38 alone.
    if ((lseas && in(t, {2, 3, 19, 20, 30, 31})) || t == 38) {
      ++cnt[7];
      known = true;
    }
    if (in(t, {10, 11, 12, 27, 29}) || between(t, 49, 53)) {
      ++nhol;
      known = true;
    }
    if (in(t, {10, 27, 29})) ++neas;
    if (in(t, {13, 16, 28, 61})) {
      ++nao;
      known = true;
    }
    if (in(t, {14, 15, 17, 44, 45, 54, 62})) {
      ++nls;
      known = true;
    }
    if (in(t, {15, 44, 45})) ++nrmp;
    if (in(t, {39, 40})) {
      ++ntc;
      known = true;
    }
    if (in(t, {55, 63})) {
      ++nso;
      known = true;
    }
    if (t == 56) {
      ++cnt[8];
      known = true;
    }
    if (m.coltyp[static_cast<std::size_t>(j)] == 18 && !known && !in(t, {2, 3, 19, 20, 30, 31}))
      ++nusr;
  }
  cnt[1] = ntd;
  cnt[2] = nhol;
  cnt[3] = nao;
  cnt[4] = nls;
  cnt[5] = ntc;
  cnt[6] = nso;
  cnt[9] = nusr;
  k.rgnao = nao;
  k.rgnls = nls;
  k.rgnrmp = nrmp;
  k.ntccol = ntc;
  k.rgnso = nso;
  k.rgnhol = nhol;
  k.rgneas = neas;
  k.rgnlom = nlom;
  k.rgnslm = nslm;
  k.rgnlpy = nlpy;
  k.rgntdc = ntdc;
  k.rgnusr = nusr;
  k.rgntd = ntd;

  // 3. The flags follow the counts.
  const bool holkeep = maeast > 0 || xrgopt.xholadj;
  // A flag of 1 without columns drops to 0 and takes its companion word along, except that holkeep
  // saves the word of kind 2. A flag of 0 with columns rises to 1: kind[3] = 0 with two columns in
  // cnt[3] becomes 1.
  for (int i = 1; i <= 9; ++i) {
    int& f = k.kind[static_cast<std::size_t>(i)];
    const int c = companion(i);
    if (f == 1 && cnt[static_cast<std::size_t>(i)] == 0) {
      f = 0;
      if (c > 0 && !(i == 2 && holkeep)) k.cmpn[static_cast<std::size_t>(c)] = 0;
    } else if (f == 0 && cnt[static_cast<std::size_t>(i)] > 0) {
      f = 1;
    }
  }

  // 4. Factors only for the logarithm or no transformation.
  if (fpeq(lam, 0.0) || fpeq(lam, 1.0)) return;
  bool any = k.cmpn[1] != 0 || k.cmpn[2] != 0 || k.cmpn[4] != 0 || k.cmpn[5] != 0;
  for (int i = 1; i <= 9; ++i)
    if (k.kind[static_cast<std::size_t>(i)] == 1) any = true;
  if (any) {
    const int scr = runctl.quiet ? 0 : filpool.scrunt;
    writln("WARNING: regARIMA preadjustment factors are only produced for either the log", scr,
           iounit.errunt, true);
    writln("         or no transformation.", scr, iounit.errunt, false);
  }
  // Testing for 1 keeps an excluded kind's negative flag, so the kind is still excluded on a later
  // call.
  for (int i = 1; i <= 9; ++i)
    if (k.kind[static_cast<std::size_t>(i)] == 1) k.kind[static_cast<std::size_t>(i)] = 0;
  k.cmpn.fill(0);
}

void prtdwr() {
  const Rgmdsc& m = rgmdsc;
  const int out = iounit.outunt;
  // The first group of each trading-day kind, in print order.
  std::array<int, 4> grp{};
  const std::array<int, 4> kinds{4, 21, 32, 57};
  // grpptr[g - 1] is the first column of group g, and its type stands for the whole group; of
  // several groups of one kind the first is taken.
  for (int g = 1; g <= m.ngrp; ++g) {
    const int t = m.coltyp[static_cast<std::size_t>(m.grpptr[static_cast<std::size_t>(g - 1)])];
    for (std::size_t q = 0; q < 4; ++q)
      if (t == kinds[q] && grp[q] == 0) grp[q] = g;
  }
  if (grp[0] == 0 && grp[1] == 0 && grp[2] == 0 && grp[3] == 0) return;
  const bool lg = trnopt.trnfun == 1 || fpeq(trnopt.trnpow, 0.0);
  const double a = lg ? 1.0 : 0.0;
  wrtfmt(out, "(/,a)", "Regression Trading Day Weights");
  wrtfmt(out, "(a)", "     (Regression Trading Day Coefficients expressed as");
  wrtfmt(out, "(a,/)", "      Tessel Trading Day Weights)");
  const std::string rule(63, '-');
  wrtfmt(out, "(a)", rule);
  wrtfmt(out, "(a,a)", "            Mon     Tue     Wed     Thu     Fri     Sat", "    *Sun (derived)");
  wrtfmt(out, "(a)", rule);
  for (std::size_t q = 0; q < 4; ++q) {
    const int g = grp[q];
    if (g == 0) continue;
    wrtfmt(out, "(a)", group_title(g));
    const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)];
    // Columns past the sixth are ignored; a shorter group has its remaining days filled with a
    // below, as if their coefficients were 0.
    const int nc = std::min(6, m.grpptr[static_cast<std::size_t>(g)] - c1);
    std::array<double, 7> w{};
    double sum = 0.0;
    for (int i = 0; i < nc; ++i) {
      const double b = rgmnum.regcof[static_cast<std::size_t>(c1 + i)];
      w[static_cast<std::size_t>(i)] = b + a;
      sum += b;
    }
    for (int i = nc; i < 6; ++i) w[static_cast<std::size_t>(i)] = a;
    // Sunday has no coefficient of its own: it is a minus the sum of the others, which makes the
    // seven weights add up to 7a. With the log, a is 1, so coefficients summing to 0.02 give
    // Sunday 0.98.
    w[6] = a - sum;
    FmtItems<1> it;
    it.reals(w.data(), 7);
    wrtitm(out, lg ? "(8x,7f8.4)" : "(8x,7f8.1)", it);
  }
  wrtfmt(out, "(a)", rule);
}

// Lines are built in the 80-character buf; pos is the number of characters already used and so
// also the 0-based index where the next text goes.
void desreg(std::string_view title, int n, std::string_view list, const int* ptrs, int nlist) {
  const int out = iounit.outunt;
  std::string buf(80, ' ');
  const int tl = static_cast<int>(title.size());
  int pos = 1;
  // With rflag the title shares the first line, and pos is at least 21 so that the names after
  // short titles line up.
  if (pgctl.rflag) {
    buf.replace(1, std::min<std::size_t>(title.size(), 79), title.substr(0, 79));
    pos = std::max(21, tl + 1);
  } else {
    wrtfmt(out, "(/,' ',a)", title);
  }
  std::string sep = " ";
  std::string name(72, ' ');
  for (int i = 1; i <= n; ++i) {
    int len = 0;
    strlel(list, ptrs, nlist, i, name, len);
    if (runctl.errflg) return;
    const int ls = static_cast<int>(sep.size());
    // A line that would pass 77 characters is written with the separator at its end, and the name
    // opens the next line at index 2. With pos 60, a name of 15 and " + " the sum is 78, so the
    // line breaks and pos becomes 17.
    if (pos + len + ls > 77) {
      wrtfmt(out, "(a)", buf.substr(0, static_cast<std::size_t>(pos)) + sep);
      buf.assign(80, ' ');
      buf.replace(2, static_cast<std::size_t>(len), name.substr(0, static_cast<std::size_t>(len)));
      pos = len + 2;
    } else {
      buf.replace(static_cast<std::size_t>(pos), static_cast<std::size_t>(ls), sep);
      buf.replace(static_cast<std::size_t>(pos + ls), static_cast<std::size_t>(len),
                  name.substr(0, static_cast<std::size_t>(len)));
      pos += ls + len;
      sep = " + ";
    }
  }
  wrtfmt(out, "(a)", buf.substr(0, static_cast<std::size_t>(pos)));
}

}  // namespace hv
