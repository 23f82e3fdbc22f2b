/*
** The second-order moment tests of the stationary components: the
** verdict of one comparison of a sample moment with the model's (momflg),
** the large-sample standard errors of the lag-0 crosscorrelations of the
** estimators (mom2cm) and the page of the three tables of verdicts
** (prmom2).
**
** Invariant: a verdict is one of the six 6-character texts; a count
** lives for one table.
*/
#include <cmath>
#include <string>

#include "core/txtutl.h"
#include "platform/fmtio.h"
#include "vorne/sxccf.h"
#include "vorne/vrnstr.h"

namespace hv {

void momflg(int& count, double x, double x0, double se, std::string& verdict) {
  const double d = x - x0;
  // A value that is not a number fails every comparison and keeps the
  // verdict it had.
  if (se < 0.0) {
    verdict = " (**) ";
    ++count;
  } else if (d >= -2.0 * se && d <= 2.0 * se) {
    verdict = " OK   ";
  } else if (d > 2.0 * se && d <= 3.0 * se) {
    verdict = "  +   ";
  } else if (d > 3.0 * se) {
    verdict = "  ++  ";
  } else if (d >= -3.0 * se && d < -2.0 * se) {
    verdict = "  -   ";
  } else if (d < -3.0 * se) {
    verdict = "  --  ";
  }
}

void mom2cm(int n, int m, const double* rt, const double* rs, const double* ru, const double* ri,
            const std::array<const Ccfarr*, 6 + 1>& r, double* se, double vi, int lc, int ls,
            int lu) {
  for (int p = 1; p <= 6; ++p) se[p] = 0.0;
  // Bartlett's variance of a lag-0 crosscorrelation over lags -m..m; the
  // autocorrelations are symmetric, rho(0) = 1.
  auto pair = [&](int p, const double* ra, const double* rb) {
    const Ccfarr& ab = *r[static_cast<std::size_t>(p)];
    const double r0 = ccfat(ab, 0);
    double s = 0.0;
    for (int k = -m; k <= m; ++k) {
      const int a = k < 0 ? -k : k;
      const double xa = a == 0 ? 1.0 : ra[a];
      const double xb = a == 0 ? 1.0 : rb[a];
      const double abk = ccfat(ab, k), abm = ccfat(ab, -k);
      s += xa * xb + abk * abm + r0 * r0 * (0.5 * xa * xa + abk * abk + 0.5 * xb * xb) -
           2.0 * r0 * (xa * abk + abm * xb);
    }
    se[p] = s < 0.0 ? -9999.0 : std::sqrt(s / n);
  };
  if (lc > 1) {
    if (ls > 1) pair(MPTS, rt, rs);
    if (lu > 1) pair(MPTU, rt, ru);
    if (vi != 0.0) pair(MPTI, rt, ri);
  }
  if (ls > 1) {
    if (lu > 1) pair(MPSU, rs, ru);
    if (vi != 0.0) pair(MPSI, rs, ri);
  }
  if (lu > 1 && vi != 0.0) pair(MPUI, ru, ri);
}

namespace {

// The "(**)" note under a table that met an unreliable standard error.
void unrel(int u, int count) {
  if (count > 0) wrtfmt(u, "(/,2x,'(**) : unreliable test.')");
}

}  // namespace

void prmom2(const Mom2in& m) {
  const int u = vrnstr.prtunt;
  const std::string nm = m.trname.substr(0, static_cast<std::size_t>(lentrm(m.trname)));
  const bool wide = nm.size() > 11;  // "TD-STOCHASTIC" takes the narrower spacing
  const bool pc = m.lc > 1, ps = m.ls > 1, pu = m.lu > 1, pi = m.vi != 0.0;
  int count = 0;
  std::string v1 = " OK   ", v2 = " OK   ";

  wrtfmt(u,
         "(////,2x,'SECOND ORDER MOMENTS OF THE (STATIONARY)',' COMPONENTS ','OVER / UNDER "
         "ESTIMATION TESTS',/,2x,81('-'))");
  // 1. Variances.  Every verdict is formed (and counted) even for a
  // component that is absent; only present ones are printed.
  wrtfmt(u, "(//,4x,'1. VARIANCE',/,4x,11('-'),/)");
  momflg(count, m.ev[1], m.rv[1], m.sv[1], v1);
  if (pc) wrtfmt(u, "(6x, 'TREND-CYCLE',4x,a)", v1);
  momflg(count, m.ev[2], m.rv[2], m.sv[2], v1);
  if (ps) wrtfmt(u, "(6x, 'SEASONAL',7x,a)", v1);
  momflg(count, m.ev[3], m.rv[3], m.sv[3], v1);
  if (pu) {
    if (wide)
      wrtfmt(u, "(6x, A,2x,a)", nm, v1);
    else
      wrtfmt(u, "(6x, A,5x,a)", nm, v1);
  }
  if (pi) {
    momflg(count, m.ev[4], m.rv[4], m.sv[4], v1);
    wrtfmt(u, "(6x, 'IRREGULAR',6x,a)", v1);
  }
  wrtfmt(u,
         "(//,4x,' ++ : Overestimation of component.',                     ' Strong evidence "
         "(t>3).')");
  wrtfmt(u,
         "(4x,' +  : Overestimation of component.',                        ' Mild evidence "
         "(2<t<3).')");
  wrtfmt(u,
         "(4x,' -- : Underestimation of component.',                       ' Strong evidence "
         "(t<-3).')");
  wrtfmt(u,
         "(4x,' -  : Underestimation of component.',                       ' Mild evidence "
         "(-3<t<-2).')");
  unrel(u, count);

  // 2. Autocorrelations at lag 1 and at the seasonal lag.
  count = 0;
  wrtfmt(u, "(//,4x,'2. AUTOCORRELATION',/,4x,19('-'),/)");
  wrtfmt(u, "(//,22x,'FIRST ORDER',8x,'SEASONAL ORDER')");
  wrtfmt(u, "(22x,'AUTOCORRELATION',4x,'AUTOCORRELATION',/)");
  auto two = [&](int k) {
    momflg(count, m.e1[k], m.r1[k], m.s1[k], v1);
    momflg(count, m.eq[k], m.rq[k], m.sq[k], v2);
  };
  two(1);
  if (pc) wrtfmt(u, "(6x, 'TREND-CYCLE',4x,a,13x,a)", v1, v2);
  two(2);
  if (ps) wrtfmt(u, "(6x, 'SEASONAL',7x,a,13x,a)", v1, v2);
  two(3);
  if (pu) {
    if (wide)
      wrtfmt(u, "(6x, A,2x,a,13x,a)", nm, v1, v2);
    else
      wrtfmt(u, "(6x, A,5x,a,13x,a)", nm, v1, v2);
  }
  if (pi) {
    two(4);
    wrtfmt(u, "(6x, 'IRREGULAR',6x,a,13x,a)", v1, v2);
  }
  wrtfmt(u,
         "(//,4x,' ++ : Too much positive correlation.',                  ' Strong evidence "
         "(t>3).')");
  wrtfmt(u,
         "(4x,' +  : Too much positive correlation.',                     ' Mild evidence "
         "(2<t<3).')");
  wrtfmt(u,
         "(4x,' -- : Too much negative correlation.',                     ' Strong evidence "
         "(t<-3).')");
  wrtfmt(u,
         "(4x,' -  : Too much negative correlation.',                     ' Mild evidence "
         "(-3<t<-2).')");
  unrel(u, count);

  // 3. Crosscorrelations at lag 0, only when some pair exists.
  count = 0;
  const bool p1 = pc && ps, p2 = pc && pu, p3 = pc && pi, p4 = ps && pu, p5 = ps && pi,
             p6 = pu && pi;
  if (!(p1 || p2 || p3 || p4 || p5 || p6)) return;
  // A cell whose value is not a number keeps the verdict of the cell
  // before it, as every verdict of the page does.
  auto flg = [&](int p) {
    momflg(count, m.ce[p], m.cr[p], m.cse[p], v1);
    return v1;
  };
  wrtfmt(u, "(//,4x,'3. CROSSCORRELATION',/,4x,19('-'),/)");
  const bool tcol = pu;  // the transitory column
  if (tcol) {
    if (ps && pi)
      wrtfmt(u, "(//,22x,'SEASONAL',4x,A,4x,'IRREGULAR'/)", nm);
    else if (ps)
      wrtfmt(u, "(//,22x,'SEASONAL',4x,A,/)", nm);
    else if (pi)
      wrtfmt(u, "(//,22x,A,4x,'IRREGULAR'/)", nm);
    else
      wrtfmt(u, "(//,22x,A,/)", nm);
  } else {
    if (ps && pi)
      wrtfmt(u, "(//,22x,'SEASONAL',4x,'IRREGULAR'/)");
    else if (ps)
      wrtfmt(u, "(//,22x,'SEASONAL',/)");
    else
      wrtfmt(u, "(//,22x,'IRREGULAR'/)");
  }
  if (pc) {
    const bool c1 = ps, c2 = tcol, c3 = pi;
    if (c1 && c2 && c3) {
      const std::string a = flg(MPTS), b = flg(MPTU), c = flg(MPTI);
      wrtfmt(u, "(6x, 'TREND-CYCLE',5x,a,6x,a,8x,a)", a, b, c);
    } else if (c1 && (c2 || c3)) {
      const std::string a = flg(MPTS), b = flg(c2 ? MPTU : MPTI);
      wrtfmt(u, "(6x, 'TREND-CYCLE',5x,a,6x,a)", a, b);
    } else if (c2 && c3) {
      const std::string a = flg(MPTU), b = flg(MPTI);
      wrtfmt(u, "(6x, 'TREND-CYCLE',5x,a,8x,a)", a, b);
    } else {
      // One cell: the only pair the row has (the irregular's when none is
      // shown at all).
      const int p = c1 ? MPTS : c2 ? MPTU : MPTI;
      const std::string a = flg(p);
      wrtfmt(u, "(6x, 'TREND-CYCLE',5x,a)", a);
    }
  }
  if (ps) {
    // Without the transitory column and without an irregular the row
    // would have no column of its own: it is left out.
    if (tcol && pi) {
      const std::string a = flg(MPSU), b = flg(MPSI);
      wrtfmt(u, "(6x, 'SEASONAL',20x,a,8x,a)", a, b);
    } else if (tcol) {
      const std::string a = flg(MPSU);
      wrtfmt(u, "(6x, 'SEASONAL',20x,a)", a);
    } else if (pi) {
      const std::string a = flg(MPSI);
      wrtfmt(u, "(6x, 'SEASONAL',20x,a)", a);
    }
  }
  if (pu && pi) {
    const bool w12 = nm.size() >= 12;
    const std::string a = flg(MPUI);
    if (ps && w12)
      wrtfmt(u, "(6x,A,' ',27x,a)", nm, a);
    else if (ps)
      wrtfmt(u, "(6x,A,' ',30x,a)", nm, a);
    else if (w12)
      wrtfmt(u, "(6x,A,' ',19x,a)", nm, a);
    else
      wrtfmt(u, "(6x,A,' ',22x,a)", nm, a);
  }
  wrtfmt(u,
         "(//,4x,' ++ : Too much positive crosscorrelation.'              ' Strong evidence "
         "(t>3).')");
  wrtfmt(u,
         "(4x,' +  : Too much positive crosscorrelation.',                ' Mild evidence "
         "(2<t<3).')");
  wrtfmt(u,
         "(4x,' -- : Too much negative crosscorrelation.',                ' Strong evidence "
         "(t<-3).')");
  wrtfmt(u,
         "(4x,' -  : Too much negative crosscorrelation.',                ' Mild evidence "
         "(-3<t<-2).')");
  unrel(u, count);
}

}  // namespace hv
