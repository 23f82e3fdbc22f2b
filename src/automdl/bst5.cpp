/*
** The best-five list and the final choice among its entries (see
** amdid.h).
**
** The final choice follows a chain of steps F1 to F12 for each candidate:
** every step either switches to the candidate (with its code), skips it,
** or names the next step.  The chain is a small state machine over the
** step names so that it can be read beside the rules step by step.
*/
#include <cmath>
#include <cstdlib>

#include "automdl/amdid.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"

namespace hv {

namespace {

// A slot counts as unused while its bic still holds DNOTST; the other fields say nothing about
// that.
bool empty(const Bstent& e) { return fpeq(e.bic, DNOTST); }

}  // namespace

// Keeps the list packed and in ascending bic, which mdltry and bstchs rely on. The new model goes
// before the first entry with a strictly larger bic, so a tie lands after its equals: 2.0 added to
// 1.0, 2.0, 3.0 takes slot 3 and 3.0 moves to slot 4. Duplicates are not looked for.
void addbst(int p, int d, int q, int bp, int bd, int bq, double bic, Bst5& b) {
  int k = 1;
  while (k <= 5 && !empty(b.e[static_cast<std::size_t>(k)]) && !(b.e[static_cast<std::size_t>(k)].bic > bic)) ++k;
  if (k > 5) return;
  // Entries move from the bottom up so that none is overwritten before it is copied; the fifth
  // drops out of a full list. With k = 5 there is nothing to move.
  if (k < 5 && !empty(b.e[static_cast<std::size_t>(k)]))
    for (int j = 5; j > k; --j)
      if (!empty(b.e[static_cast<std::size_t>(j - 1)])) b.e[static_cast<std::size_t>(j)] = b.e[static_cast<std::size_t>(j - 1)];
  b.e[static_cast<std::size_t>(k)] = {p, d, q, bp, bd, bq, bic};
}

bool mdltry(int p, int d, int q, int bp, int bd, int bq, const Bst5& b) {
  for (int k = 1; k <= 5; ++k) {
    const Bstent& e = b.e[static_cast<std::size_t>(k)];
    // Filled slots come first, so the first unused one ends the search.
    if (empty(e)) return false;
    if (e.p == p && e.d == d && e.q == q && e.bp == bp && e.bd == bd && e.bq == bq) return true;
  }
  return false;
}

// Starts from the lowest bic and lets each later entry challenge the current choice. No slot is
// tested for being unused, so five filled entries are expected.
void bstchs(const Bst5& b, bool lbal, int& p, int& q, int& bp, int& bq) {
  auto ent = [&](int i) -> const Bstent& { return b.e[static_cast<std::size_t>(i)]; };
  // Closely packed entries get tighter tolerances: a quarter of the widest below a spread of 0.03,
  // a sixteenth below 0.003.
  const double s = std::fabs(ent(1).bic - ent(5).bic);
  double t1 = 0.0025, t3 = 0.0075, t4 = 0.01;
  if (s < 0.003) {
    t1 = 0.00015625;
    t3 = 0.00046875;
    t4 = 0.000625;
  } else if (s < 0.03) {
    t1 = 0.000625;
    t3 = 0.001875;
    t4 = 0.0025;
  }
  int ic = 1;
  for (int i = 2; i <= 5; ++i) {
    const Bstent& c = ent(ic);
    const Bstent& x = ent(i);
    // Balance is the distance of p + d from q, 0 when they are equal: (0 1 1) gives 0, (1 1 0)
    // gives 2.
    const int balc = std::abs(c.p + c.d - c.q), sbalc = std::abs(c.bp + c.bd - c.bq);
    const int bali = std::abs(x.p + x.d - x.q), sbali = std::abs(x.bp + x.bd - x.bq);
    const int nsc = c.p + c.q, ssc = c.bp + c.bq, nsi = x.p + x.q, ssi = x.bp + x.bq;
    const double dl = std::fabs(x.bic - c.bic);
    const bool B = bali < balc, S = sbali < sbalc, NE = nsi == nsc, SE = ssi == ssc;
    const bool nb = x.q == x.p + x.d, sb = x.bq == x.bp + x.bd;
    const bool E0 = bali == 0 && sbali == 0;
    const int d = x.d, bd = x.bd;
    enum Step { F1, F2, F3, F4, F5, F6, F7, F8, F9, F9B, F10, F11, F12, SWITCH, SKIP };
    Step st = F1;
    bool g = false;
    int code = 0;
    auto sw = [&](int k) {
      code = k;
      return SWITCH;
    };
    // Every step names one later in the enumeration, which is what guarantees that the loop ends.
    while (st != SWITCH && st != SKIP) {
      switch (st) {
        case F1:
          if (!B && !S) {
            st = F5;
          } else if (NE && SE) {
            // Equal term counts: with (1 1 0) current, (0 1 1) at the same seasonal part and dl =
            // 0.005 switches by code 1 under t4 = 0.01 if lbal.
            if (dl <= t4)
              st = lbal ? sw(1) : F2;
            else if (B)
              st = F3;
            else if (S && sb && bd > 0)
              st = F4;
            else
              st = E0 ? F6 : F8;
          } else {
            st = F2;
          }
          break;
        case F2:
          if (B && nsi <= nsc && SE && x.p > 0 && x.q > 0 && dl <= t1 && lbal)
            st = sw(2);
          else if (NE && SE && ((B && nb && d >= 1) || (S && sb && bd >= 1)))
            st = E0 ? F7 : F9;
          else
            st = F5;
          break;
        case F3:
          st = (B && nb && d >= 1) || (S && sb && bd >= 1) ? F4 : F5;
          break;
        case F4:
          st = E0 ? F6 : F10;
          break;
        case F5:
          if (E0)
            st = F6;
          else if (nsi > nsc && nb && SE)
            st = dl < t1 && lbal ? sw(5) : F10;
          else
            st = F8;
          break;
        case F6:
          st = dl < t1 && lbal ? sw(4) : F7;
          break;
        case F7:
          st = nsi > nsc && nb && SE ? F10 : F8;
          break;
        case F8:
          // With more seasonal terms only code 6 can still switch, since F12 demands equal
          // seasonal counts.
          if (ssi > ssc && sb) {
            if (!NE) {
              st = F9B;
            } else if (dl >= t1) {
              g = nsi > 0;
              st = F12;
            } else {
              st = lbal ? sw(6) : F10;
            }
          } else {
            st = F9;
          }
          break;
        case F9:
          if (!(0 < ssi && ssi < ssc)) {
            st = F10;
          } else if (NE && sb) {
            st = dl <= t1 && lbal ? sw(7) : dl < t1 ? sw(10) : F11;
          } else if (0 < nsi && nsi < nsc) {
            g = true;
            st = F12;
          } else {
            st = NE && dl < t1 ? sw(10) : F11;
          }
          break;
        case F9B:
          if (0 < nsi && nsi < nsc) {
            g = true;
            st = F12;
          } else {
            st = F11;
          }
          break;
        case F10:
          // Lets the second entry replace a best model without nonseasonal terms when it adds just
          // one.
          if (i == 2 && nsc == 0 && nsi == 1 && SE) {
            st = dl < t1 ? sw(8) : SKIP;
          } else if (0 < nsi && nsi < nsc) {
            if (SE && dl < t1) {
              st = sw(9);
            } else {
              g = true;
              st = F12;
            }
          } else {
            st = F11;
          }
          break;
        case F11:
          g = nsi > 0;
          st = F12;
          break;
        // Wider tolerance for dropping AR terms alone: (3 1 1) yields to (1 1 1) at dl = 0.004,
        // above t1 = 0.0025 but below t3 = 0.0075. Each path here has set g first.
        case F12:
          st = x.p < c.p && x.q == c.q && SE && g && dl < t3 ? sw(11) : SKIP;
          break;
        default:
          st = SKIP;
          break;
      }
    }
    if (st == SWITCH) {
      ic = i;
      wrtfmt(iounit.outunt, "(' ichk (best model vrs. model ',i1,') = ',i3)", i, code);
      // The distance already given up from the best bic is charged to the tolerances: a switch
      // 0.001 above it cuts t1 from 0.0025 to 0.0015. A tolerance below zero blocks its tests, as
      // dl is never negative.
      const double lw = std::fabs(ent(1).bic - x.bic);
      t1 -= lw;
      t3 -= lw;
      t4 -= lw;
    }
  }
  const Bstent* c = &ent(ic);
  // A choice without any ARMA term gives way to the next entry, untested; slot 5 has no successor
  // and stands.
  if (c->p + c->q + c->bp + c->bq == 0 && ic != 5) c = &ent(ic + 1);
  p = c->p;
  q = c->q;
  bp = c->bp;
  bq = c->bq;
}

}  // namespace hv
