/*
** The nonlinear least-squares search of the module's ARMA estimation (see
** armest.h): Gauss-Newton steps from a finite-difference Jacobian of
** calcfx's residuals, a spiral between the Gauss-Newton (Taylor) point and
** the steepest-descent step when the Taylor point fails, parameters fixed
** when they reach their bounds, and the covariance analysis of the last
** Jacobian.
**
** Invariants: res holds the residuals of the current point x (of xs
** within an iteration) and F their sum of squares; a trial point's
** residuals go to armwrk.rtry and are taken over only when it is
** accepted.  The statistics read the last complete Jacobian.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/fmtio.h"
#include "vorne/armest.h"
#include "vorne/armsto.h"
#include "vorne/vrnstr.h"

namespace hv {

namespace {

using Vec = std::array<double, PVNPAR + 1>;

// How a step of an iteration ended.
enum class Stp { Ok, AtXs, Stats, Fail };

// Leading dimension of the square work matrices: element (i, j), counted from 1, sits at i + (j -
// 1) * LDA, so slot 0 is spare. The caller's corr uses 10 instead.
constexpr int LDA = PVNPAR;

// The spiral's factor c(mu) for the angle gam between the Gauss-Newton and
// the steepest-descent steps.
double spiral(double gam, double mu) {
  // The factor tends to 1 as mu goes to 0 (the Taylor point) and is 0 at mu = 1 (the origin). mu
  // itself must not be 0, as it divides; the calls below start at 0.1.
  const double sg = std::sin(gam), cg = std::cos(gam);
  const double ph = std::atan(sg * mu / (cg * mu + 1.0 - mu));
  return (1.0 - ph / sg - (1.0 - gam / sg) * (ph / gam) * (ph / gam)) * std::sin(ph) / (sg * mu);
}

}  // namespace

// Inverts as in place, one diagonal pivot at a time. Both callers scale the matrix to a unit
// diagonal first, so the limits measure dependence between parameters and not their units. On
// failure as is left partly reduced and ier is 1.
bool nrminv(double* as, int nf, bool silent, bool trace, int& ier, std::string& errtext) {
  const int pu = vrnstr.prtunt;
  const double lim = std::pow(10.0, -nf - 3);
  double det = 1.0;
  for (int k = 1; k <= nf; ++k) {
    const double piv = as[k + (k - 1) * LDA];
    det *= piv;
    // A small positive determinant is only traced; a non-positive one ends the inversion. With two
    // parameters of correlation 0.999999 the second pivot is about 2e-6: below lim = 1e-5, so it
    // is traced, yet above the 1e-10 that a pivot must exceed.
    if (det < lim) {
      if (det <= 0.0) {
        if (!silent) wrtfmt(pu, "(/,' MODEL DEGENERATE - DET < 0')");
        ier = 1;
        errtext = "SEARCH : Model degenerate DET(A) <=0";
        errtext.resize(PVTXT, ' ');
        return false;
      }
      if (trace) wrtfmt(pu, "(/,' ',' MATRIX SINGULAR ')");
    }
    if (piv <= 1e-10) {
      if (!silent) {
        wrtfmt(pu, "(/,' MODEL DEGENERATE - DIAGONAL ELEMENT',i4,' SMALL')", k);
        // The diagonal as the elimination holds it: the inverse's part for
        // the pivots made, the reduced matrix for the others.
        for (int i = 1; i <= nf; ++i) {
          const double di = i < k ? -as[i + (i - 1) * LDA] : as[i + (i - 1) * LDA];
          if (di <= 1e-10) wrtfmt(pu, "(/,' ELEMENT',i4,5x,f10.6)", i, di);
        }
      }
      ier = 1;
      errtext = "SEARCH : Model degenerate Diagonal Element too small";
      errtext.resize(PVTXT, ' ');
      return false;
    }
    symgjp(as, LDA, nf, k, 0.0);
  }
  symlow(as, LDA, nf);
  return true;
}

// Each step doubles mu / (1 - mu), so the values crowd towards 1 without reaching it: 0, 0.1,
// 0.182, 0.308, 0.471, 0.64 and so on.
double sprmu(int k) {
  assert(k >= 0 && k <= 9);
  double mu = 0.1;
  if (k == 0) return 0.0;
  for (int i = 2; i <= k; ++i) mu = 2.0 * mu / (mu + 1.0);
  return mu;
}

// Returns 1 only for starting values outside their bounds; every other exit returns 0, with
// failures told by ier. A flag of 0 means free within bounds, a negative one free with the
// caller's own tol and no bound check or fixing here, and 1 fixed. Parameters fixed on the way
// keep flag 1 on return, and nfix is added to, not set.
int search(int npar, double* x, const double* lower, const double* upper, double epsiv, int* flag,
           double* tol, int nres, double* res, double& ssq, int maxit, int maxfev, int prt,
           double* se, double* corr, int& nfix, int ipbp, int p, double arlim, bool silent,
           int& iter, int bd, int d, int& ier, std::string& errtext) {
  assert(npar >= 1 && npar <= PVNPAR && nres <= PVSER);
  Armsto& s = armsto;
  const int pu = vrnstr.prtunt;
  const bool tr = prt > 0 && !silent;
  s.cfrep = false;
  for (int i = 1; i <= npar; ++i) {
    if (flag[i] == 0 && (x[i] < lower[i] || x[i] > upper[i])) {
      if (!silent)
        wrtfmt(pu, "(/,' ',' STARTING VALUES OUT OF RANGE',' OR BOUNDS IN THE WRONG ORDER')");
      return 1;
    }
  }
  double* rt = armwrk.rtry.data();
  double* jac = armwrk.jac.data();
  // calcfx reports failure by changing ier, so each evaluation is compared with the value at entry
  // rather than with 0.
  const int ier0 = ier;
  // One evaluation at pt, its residuals into rtry (into res when at is
  // res): Stats on a common factor, Fail when calcfx sets ier.
  auto eval = [&](const double* pt, double& fv, double* at) {
    double v = 0.0;
    const int st = calcfx(npar, pt, v, nres, at, ier, errtext, silent);
    ++s.nfev;
    if (st == 1) return Stp::Stats;
    if (ier != ier0) return Stp::Fail;
    fv = v;
    return Stp::Ok;
  };
  double f = 0.0;
  s.nfev = 0;
  Stp why = eval(x, f, res);
  if (why == Stp::Fail) return 0;
  s.nfev = 1;
  iter = 1;
  // The spiral table, increments and tolerances.
  std::array<double, 10> mu{};
  // From here on the increments and tolerances follow the width of the bounds: a range of -1 to 1
  // with epsiv = 0.001 gives h = 2e-4 and tol = 0.002.
  for (int k = 0; k <= 9; ++k) mu[static_cast<std::size_t>(k)] = sprmu(k);
  Vec h{};
  for (int i = 1; i <= npar; ++i) {
    const auto ui = static_cast<std::size_t>(i);
    if (flag[i] == 0) {
      h[ui] = 1e-4 * (upper[i] - lower[i]);
      tol[i] = epsiv * (upper[i] - lower[i]);
    } else if (flag[i] < 0) {
      h[ui] = 0.1 * tol[i];
    }
  }
  // The last complete Jacobian: its free parameters and J'J.
  bool havej = false;
  int nfj = 0;
  std::array<int, PVNPAR + 1> idj{};
  std::array<double, LDA * LDA + 1> aj{};

  Vec xs{}, xt{}, tv{}, dv{}, g{}, sc{}, gs{}, ts{};
  std::array<Vec, 9> spv{};
  std::array<double, LDA * LDA + 1> as{};
  std::array<int, PVNPAR + 1> idx{};
  double f0 = 0.0;
  int nfree = 0;
  // rt holds the residuals of the latest evaluation only, so this must follow the evaluation of pt
  // with no other in between.
  auto accept = [&](const double* pt, double fv) {
    for (int i = 1; i <= npar; ++i) x[i] = pt[i];
    for (int t = 1; t <= nres; ++t) res[t] = rt[t];
    f = fv;
    return Stp::Ok;
  };
  // Directions hold 0 for fixed parameters, so those stay at their value in base.
  auto atpt = [&](const Vec& base, double sa, const Vec& dir) {
    for (int i = 1; i <= npar; ++i) xt[static_cast<std::size_t>(i)] = base[static_cast<std::size_t>(i)] + sa * dir[static_cast<std::size_t>(i)];
  };
  auto frac_of = [&]() {
    double fr = 1.0;
    stpfrc(npar, xt.data(), xs.data(), flag, lower, upper, fr);
    return fr;
  };
  // Step 7: one free parameter, its Gauss-Newton step halved until it
  // succeeds, with an interpolation between trials.
  auto step1 = [&]() {
    const int k = idx[1];
    const auto uk = static_cast<std::size_t>(k);
    // J'r / J'J. The Jacobian holds the negative derivative, so the step is added: one residual of
    // 4 with a column of 2 gives 8 / 4 = 2, and the linear model falls to 4 - 2 * 2 = 0.
    double step = g[1] / aj[1 + 0 * LDA];
    xt = xs;
    xt[uk] = xs[uk] + step;
    const double fr = frac_of();
    // A step that does not fit whole is cut to 0.8 of the fitting fraction, which keeps it off the
    // bound. The constant is 0.8 in single precision, slightly above the double 0.8 of stepn;
    // exchanging them shifts the trial points.
    if (std::fabs(fr - 1.0) >= 1e-12) step *= static_cast<double>(0.8F) * fr;
    bool later = false;
    double fp = 0.0;
    for (;;) {
      // The halving ends here at the latest: a step below the tolerance means that no better point
      // was found, and the search stops at xs.
      if (std::fabs(step) < tol[k]) return Stp::AtXs;
      xt = xs;
      xt[uk] = xs[uk] + step;
      double ft = 0.0;
      Stp e = eval(xt.data(), ft, rt);
      if (e != Stp::Ok) return e;
      if (ft < f0) {
        if (tr) {
          wrtfmt(pu, "(/,' ',' TAYLOR POINT ')");
          wrtfmt(pu, "(/,' ',' SUCCESSFUL ')");
        }
        return accept(xt.data(), ft);
      }
      // fp is the value at twice the present step. The test holds when the parabola through f0, ft
      // and fp falls as it leaves xs; since fp >= f0, its minimum lam then lies between 0 and 1.
      if (later && ft < 0.25 * fp + 0.75 * f0) {
        if (tr) wrtfmt(pu, "(/,' ',' INTERPOLATION ALONG OT ')");
        // With f0 = 10, ft = 12 and fp = 30 this is (15 - 12) / (20 - 12) = 0.375, where the
        // parabola is 8.875, below f0.
        const double lam = (0.25 * fp + 0.75 * f0 - ft) / (0.5 * f0 + 0.5 * fp - ft);
        xt = xs;
        xt[uk] = xs[uk] + lam * step;
        double fl = 0.0;
        e = eval(xt.data(), fl, rt);
        if (e != Stp::Ok) return e;
        if (fl < f0) {
          if (tr) wrtfmt(pu, "(/,' ',' SUCCESSFUL ')");
          return accept(xt.data(), fl);
        }
        // A point better than the trial but not than f0 still replaces it, so the next halving
        // starts from there and fp stays the value at twice the next step.
        if (fl < ft) {
          step *= lam;
          ft = fl;
        } else if (tr) {
          wrtfmt(pu, "(/,' ',' UNSUCCESSFUL ')");
        }
      }
      fp = ft;
      step /= 2.0;
      later = true;
    }
  };
  // Step 8: two or more free parameters.
  auto stepn = [&]() {
    const int nf = nfree;
    for (int j = 1; j <= nf; ++j) {
      const auto uj = static_cast<std::size_t>(j);
      // Scaling by the column lengths gives as a unit diagonal; the floor keeps a column of zeros
      // from dividing by 0.
      sc[uj] = std::max(1e-30, std::sqrt(aj[static_cast<std::size_t>(j + (j - 1) * LDA)]));
      gs[uj] = g[uj] / sc[uj];
    }
    for (int l = 1; l <= nf; ++l)
      for (int j = 1; j <= nf; ++j) {
        const auto ij = static_cast<std::size_t>(j + (l - 1) * LDA);
        as[ij] = aj[ij] / (sc[static_cast<std::size_t>(j)] * sc[static_cast<std::size_t>(l)]);
      }
    if (!nrminv(as.data(), nf, silent, tr, ier, errtext)) return Stp::Fail;
    // ts is the Gauss-Newton step and gs the steepest-descent direction, both in scaled variables;
    // gam is the angle between them, from their scalar product.
    double t2 = 0.0, g2 = 0.0, tg = 0.0;
    for (int j = 1; j <= nf; ++j) {
      double v = 0.0;
      for (int l = 1; l <= nf; ++l) v += as[static_cast<std::size_t>(j + (l - 1) * LDA)] * gs[static_cast<std::size_t>(l)];
      ts[static_cast<std::size_t>(j)] = v;
      t2 += v * v;
      g2 += gs[static_cast<std::size_t>(j)] * gs[static_cast<std::size_t>(j)];
      tg += v * gs[static_cast<std::size_t>(j)];
    }
    const double gam = std::acos(tg / std::sqrt(t2 * g2));
    if (tr) wrtfmt(pu, "(/,' ',' GAMMA = ',f5.1)", gam * 57.2957795);
    tv.fill(0.0);
    dv.fill(0.0);
    // rl gives the steepest-descent step the length of the Gauss-Newton step in scaled variables.
    // Dividing by sc then returns both to the parameters' own units.
    const double rl = std::sqrt(t2 / g2);
    for (int j = 1; j <= nf; ++j) {
      const auto uj = static_cast<std::size_t>(j);
      const auto ui = static_cast<std::size_t>(idx[uj]);
      tv[ui] = ts[uj] / sc[uj];
      dv[ui] = gs[uj] * rl / sc[uj];
    }
    int jsp = 1;
    double a = 1.0;
    atpt(xs, 1.0, tv);
    const double fr = frac_of();
    // Both steps shrink by the same factor, so their equal lengths and the angle gam still hold
    // for the spiral.
    if (std::fabs(fr - 1.0) >= 1e-12)
      for (int i = 1; i <= npar; ++i) {
        tv[static_cast<std::size_t>(i)] *= 0.8 * fr;
        dv[static_cast<std::size_t>(i)] *= 0.8 * fr;
      }
    bool reuse = false;
    double fa = 0.0;
    // Fixed parameters are left out; one free component above its tolerance is enough to go on.
    auto small = [&](const Vec& v, double sf) {
      for (int i = 1; i <= npar; ++i)
        if (flag[i] != 1 && std::fabs(v[static_cast<std::size_t>(i)]) > sf * tol[i]) return false;
      return true;
    };
    auto scale = [&](double c) {
      for (int i = 1; i <= npar; ++i) {
        tv[static_cast<std::size_t>(i)] *= c;
        dv[static_cast<std::size_t>(i)] *= c;
      }
    };
    // The point c(m) ((1 - m) T + m D) into pt.
    auto sppt = [&](double m, Vec& pt) {
      const double c = spiral(gam, m);
      for (int i = 1; i <= npar; ++i)
        pt[static_cast<std::size_t>(i)] = c * ((1.0 - m) * tv[static_cast<std::size_t>(i)] + m * dv[static_cast<std::size_t>(i)]);
    };
    // Each pass tries the Taylor point and then one spiral. Passes 1 to 4 end by halving both
    // steps; the fifth goes over to steepest descent, which leaves only by returning.
    for (;;) {
      // (A) the Taylor point, and the interpolation along it.
      if (small(tv, 1.0)) return Stp::AtXs;
      atpt(xs, 1.0, tv);
      double ftv = 0.0;
      Stp e = eval(xt.data(), ftv, rt);
      if (e != Stp::Ok) return e;
      if (ftv < f0) {
        if (tr) {
          wrtfmt(pu, "(/,' ',' TAYLOR POINT ')");
          wrtfmt(pu, "(/,' ',' SUCCESSFUL ')");
        }
        return accept(xt.data(), ftv);
      }
      if (jsp > 1 && ftv < 0.25 * fa + 0.75 * f0) {
        if (tr) wrtfmt(pu, "(/,' ',' INTERPOLATION ALONG OT ')");
        // The same parabola as in step1, with fa as the value at twice the present Taylor step.
        const double lam = (0.25 * fa + 0.75 * f0 - ftv) / (0.5 * f0 + 0.5 * fa - ftv);
        atpt(xs, lam, tv);
        double fl = 0.0;
        e = eval(xt.data(), fl, rt);
        if (e != Stp::Ok) return e;
        if (fl < f0) {
          if (tr) wrtfmt(pu, "(/,' ',' SUCCESSFUL ')");
          return accept(xt.data(), fl);
        }
        if (fl >= ftv) {
          if (tr) wrtfmt(pu, "(/,' ',' UNSUCCESSFUL ')");
        } else {
          if (tr) wrtfmt(pu, "(/,' ',' LAMBDA ADOPTED ',f12.3)", lam);
          scale(lam);
          // a gathers the factors applied to tv and dv, so that stored spiral points can be scaled
          // down instead of being computed again.
          a *= lam;
          ftv = fl;
        }
      }
      fa = ftv;
      if (tr) wrtfmt(pu, "(/,' ',' SPIRAL NUMBER ',i4)", jsp);
      // The spiral from the Taylor point towards the origin.
      double fprev = ftv, sprev = 0.0;
      bool inb = true;
      Vec pv{};
      for (int k = 2; k <= 8 && inb; ++k) {
        const auto uk = static_cast<std::size_t>(k);
        const double m1 = mu[uk - 1];
        if (!reuse) sppt(m1, spv[uk]);
        atpt(xs, a, spv[uk]);
        // Once a whole spiral has stayed within the bounds, its shrunken copies do too, because
        // they lie between xs and points already tested; the test is then skipped.
        if (!reuse && frac_of() < 1.0) {
          inb = false;
          break;
        }
        double fk = 0.0;
        e = eval(xt.data(), fk, rt);
        if (e != Stp::Ok) return e;
        if (fk < f0) {
          if (tr) wrtfmt(pu, "(/,' ',' SUCCESSFUL AT STEP ',i4)", k - 1);
          return accept(xt.data(), fk);
        }
        // The slope of F between the last two spiral points. At k = 2 the earlier point is the
        // Taylor point itself, at mu = 0.
        const double sk = (fk - fprev) / (mu[uk - 1] - mu[uk - 2]);
        if (k >= 3 && sk > sprev) {
          // The minimum of the parabola through the last three points; a rising slope guarantees
          // that it is a minimum. At k = 3 the mu values are 0, 0.1 and 0.182, and slopes of -10
          // and then 5 give ms = 0.111. It is tried only when it falls between the outer two.
          const double ms = ((mu[uk - 2] + mu[uk - 3]) * sk - (mu[uk - 1] + mu[uk - 2]) * sprev) /
                            (2.0 * (sk - sprev));
          if (mu[uk - 3] < ms && ms < mu[uk - 1]) {
            if (tr) wrtfmt(pu, "(/,' ',' INTERPOLATION ALONG SPIRAL STEP ',i4)", k - 1);
            sppt(ms, pv);
            // Factor 1 and not a: pv was just built from tv and dv, which already carry their
            // scaling.
            atpt(xs, 1.0, pv);
            if (!reuse && frac_of() < 1.0) {
              inb = false;
              break;
            }
            double fs = 0.0;
            e = eval(xt.data(), fs, rt);
            if (e != Stp::Ok) return e;
            if (fs < f0) {
              if (tr) wrtfmt(pu, "(/,' ',' SUCCESSFUL ')");
              return accept(xt.data(), fs);
            }
            if (tr) wrtfmt(pu, "(/,' ',' UNSUCCESSFUL ')");
          }
        }
        fprev = fk;
        sprev = sk;
      }
      if (inb) reuse = true;
      // Restart with half steps, then steepest descent.
      if (jsp <= 4) {
        scale(0.5);
        a /= 2.0;
        ++jsp;
        continue;
      }
      // The steepest-descent step starts at half its present length, is cut to fit the bounds if
      // need be, and is halved until F falls below f0 or each free component is within half its
      // tolerance.
      for (int i = 1; i <= npar; ++i) dv[static_cast<std::size_t>(i)] /= 2.0;
      atpt(xs, 1.0, dv);
      const double fd = frac_of();
      if (fd < 1.0)
        for (int i = 1; i <= npar; ++i) dv[static_cast<std::size_t>(i)] *= 0.9 * fd;
      for (;;) {
        if (tr) wrtfmt(pu, "(/,' ',' STEEPEST DESCENT ')");
        if (small(dv, 0.5)) return Stp::AtXs;
        atpt(xs, 1.0, dv);
        double fdv = 0.0;
        e = eval(xt.data(), fdv, rt);
        if (e != Stp::Ok) return e;
        if (fdv < f0) return accept(xt.data(), fdv);
        for (int i = 1; i <= npar; ++i) dv[static_cast<std::size_t>(i)] /= 2.0;
      }
    }
  };
  // One iteration from the current point: fixing, Jacobian, step.
  auto iterate = [&]() {
    if (tr)
      wrtfmt(pu, "(/,' '/' ITERATION ',i5,i12,' FUNCTION VALUES       F = ',e17.8/(6e20.6))", iter,
             s.nfev, f, arr(x + 1, npar));
    for (int i = 1; i <= npar; ++i) xs[static_cast<std::size_t>(i)] = x[i];
    // Taken before any fixing, so a trial point must beat the value at which the iteration began,
    // even if moving a parameter to its limit has raised F.
    f0 = f;
    if (f0 < 1e-9) return Stp::AtXs;
    int nfx = 0;
    for (int i = 1; i <= npar; ++i) {
      if (flag[i] != 0) continue;
      // The position within the bounds, 0 to 1. With bounds -1 and 1 a parameter is held once it
      // passes 0.98 or falls below -0.98. Only parameters above ipbp go to the bound itself; the
      // others go to 0.99 or -arlim.
      const double r = (x[i] - lower[i]) / (upper[i] - lower[i]);
      bool fix = false;
      double val = 0.0;
      if (r > 0.99) {
        fix = true;
        val = i > ipbp ? upper[i] : 0.99;
      } else if (r < 0.01) {
        if (i > ipbp) {
          fix = true;
          val = lower[i];
        } else if (i <= p) {
          // At the lower end, one of the first p parameters is fixed only while d and those
          // already fixed here in this iteration make less than 2; beyond that it stays free.
          if (d + nfx < 2) {
            fix = true;
            val = -arlim;
            ++nfx;
          }
        } else if (bd == 0) {
          fix = true;
          val = -arlim;
        }
      }
      if (!fix) continue;
      flag[i] = 1;
      xs[static_cast<std::size_t>(i)] = val;
      // res must belong to the moved point, as the differences below are taken against it.
      Stp e = eval(xs.data(), f, res);
      if (e != Stp::Ok) return e;
      if (tr) wrtfmt(pu, "(/,'PARAMETER ',i2,' FIXED ')", i);
    }
    nfree = 0;
    for (int i = 1; i <= npar; ++i)
      if (flag[i] != 1) idx[static_cast<std::size_t>(++nfree)] = i;
    if (nfree == 0) {
      for (int i = 1; i <= npar; ++i) x[i] = xs[static_cast<std::size_t>(i)];
      if (tr)
        wrtfmt(pu, "(/,' ',' ALL PARAMETERS AT LIMITS ',10x,'F = ',e17.8/(6e20.6))", f,
               arr(x + 1, npar));
      return Stp::Fail;  // the caller's all-fixed exit
    }
    // The Jacobian (the negative derivative) by forward differences.
    for (int j = 1; j <= nfree; ++j) {
      const int i = idx[static_cast<std::size_t>(j)];
      const auto ui = static_cast<std::size_t>(i);
      xs[ui] += h[ui];
      double fj = 0.0;
      Stp e = eval(xs.data(), fj, rt);
      if (e != Stp::Ok) return e;
      double* col = jac + (j - 1) * PVSER;
      // If a residual of 4 becomes 3.9996 for h = 2e-4, the entry is 2, positive because the
      // residual falls.
      for (int t = 1; t <= nres; ++t) col[t] = (res[t] - rt[t]) / h[ui];
      xs[ui] -= h[ui];
    }
    bool tiny = true;
    // g is J'r and aj is J'J; one triangle is computed and mirrored. A gradient within 1e-12 in
    // every component ends the search.
    for (int j = 1; j <= nfree; ++j) {
      const double* cj = jac + (j - 1) * PVSER;
      double gj = 0.0;
      for (int t = 1; t <= nres; ++t) gj += cj[t] * res[t];
      g[static_cast<std::size_t>(j)] = gj;
      tiny = tiny && std::fabs(gj) <= 1e-12;
      for (int l = j; l <= nfree; ++l) {
        const double* cl = jac + (l - 1) * PVSER;
        double v = 0.0;
        for (int t = 1; t <= nres; ++t) v += cj[t] * cl[t];
        aj[static_cast<std::size_t>(j + (l - 1) * LDA)] = v;
        aj[static_cast<std::size_t>(l + (j - 1) * LDA)] = v;
      }
    }
    // Recorded before the test on tiny, so that a stop at this point still has its statistics.
    havej = true;
    nfj = nfree;
    idj = idx;
    if (tiny) return Stp::AtXs;
    return nfree == 1 ? step1() : stepn();
  };

  // iter starts at 1 and grows only after an accepted step, so maxit = 1 makes no iteration.
  // maxfev is checked between iterations, and one iteration can run past it.
  while (why == Stp::Ok && iter < maxit && s.nfev < maxfev) {
    why = iterate();
    // Fail has two meanings: a changed ier is an error, an unchanged one means that no free
    // parameter is left. Neither exit fills se or corr.
    if (why == Stp::Fail) {
      if (ier != ier0) return 0;
      // Every parameter at its limits.
      ssq = f;
      ++nfix;
      return 0;
    }
    if (why == Stp::Ok) ++iter;
  }
  // No better point was found, but xs may hold newly fixed values, so x takes them and res is
  // computed again. fv starts as f because eval leaves it alone on a common factor.
  if (why == Stp::AtXs) {
    for (int i = 1; i <= npar; ++i) x[i] = xs[static_cast<std::size_t>(i)];
    double fv = f;
    if (eval(x, fv, res) == Stp::Fail) return 0;
    f = fv;
  }
  // Statistics of the last Jacobian.
  ssq = f;
  if (nres <= npar) {
    if (tr) wrtfmt(pu, "(/,' ',' EXACT FIT ')");
    return 0;
  }
  // 100 marks what was not estimated: it stays for fixed parameters and, if the inversion below
  // fails, for all of them.
  for (int i = 1; i <= npar; ++i) se[i] = 100.0;
  for (int j = 1; j <= npar; ++j)
    for (int i = 1; i <= npar; ++i) corr[i + (j - 1) * 10] = 100.0;
  if (!havej) return 0;  // no iteration was made: nothing was estimated
  for (int i = 1; i <= npar; ++i)
    if (flag[i] == 1) ++nfix;
  // Residual variance over the degrees of freedom: F = 95 with 100 residuals and 5 free parameters
  // gives 1. The divisor is positive, as nres > npar >= nfj.
  const double sig2 = f / (nres - nfj);
  if (nfj == 1) {
    const int k = idj[1];
    double a = aj[1];
    // A vanishing J'J would divide by about 0; the substitute gives a large but finite error.
    if (std::fabs(a) < 1e-13) a = 1e-6;
    se[k] = std::sqrt(sig2 / a);
    corr[k + (k - 1) * 10] = 1.0;
    return 0;
  }
  for (int j = 1; j <= nfj; ++j)
    sc[static_cast<std::size_t>(j)] = std::max(1e-30, std::sqrt(aj[static_cast<std::size_t>(j + (j - 1) * LDA)]));
  for (int l = 1; l <= nfj; ++l)
    for (int j = 1; j <= nfj; ++j) {
      const auto ij = static_cast<std::size_t>(j + (l - 1) * LDA);
      as[ij] = aj[ij] / (sc[static_cast<std::size_t>(j)] * sc[static_cast<std::size_t>(l)]);
    }
  // A local ier and the silent call keep a failed inversion from turning a finished search into an
  // error.
  int iern = 0;
  std::string txt;
  if (!nrminv(as.data(), nfj, true, false, iern, txt)) return 0;
  std::array<double, PVNPAR + 1> sej{};
  for (int j = 1; j <= nfj; ++j) {
    const auto uj = static_cast<std::size_t>(j);
    const double ajj = as[uj + (uj - 1) * LDA];
    // Dividing by sc undoes the scaling: an inverse diagonal of 4, sig2 = 0.25 and sc = 10 give
    // 0.1. The correlations need no such step, since the scales cancel.
    sej[uj] = std::sqrt(ajj * sig2) / sc[uj];
    se[idj[uj]] = sej[uj];
    for (int l = 1; l <= nfj; ++l) {
      const auto ul = static_cast<std::size_t>(l);
      const double c = as[uj + (ul - 1) * LDA] / std::sqrt(ajj * as[ul + (ul - 1) * LDA]);
      // idj leads from the place among the free parameters to the parameter's own number: with
      // parameters 1 and 3 free, place 2 fills row 3.
      corr[idj[uj] + (idj[ul] - 1) * 10] = c;
    }
  }
  if (tr) {
    wrtfmt(pu, "(/,' ',' CORRELATION MATRIX ')");
    for (int j = 1; j <= nfj; ++j) {
      std::array<double, PVNPAR + 1> row{};
      for (int l = 1; l <= nfj; ++l) row[static_cast<std::size_t>(l)] = corr[idj[static_cast<std::size_t>(j)] + (idj[static_cast<std::size_t>(l)] - 1) * 10];
      wrtfmt(pu, "(' ',(7f14.6))", arr(row.data() + 1, nfj));
    }
    wrtfmt(pu, "(/,' ',' STANDARD ERRORS OF PARAMETERS '/(1x,7f14.6))", arr(sej.data() + 1, nfj));
  }
  return 0;
}

}  // namespace hv
