/*
** The ARIMA operators of the model store: emptying it, building a model
** from its orders, adding and checking factors, the model text and the
** factor labels, the orders read back from the labels, and the small
** queries and settings over the coefficient slots (see armops.h for the
** layout and its invariants).
*/
#include "regarima/armops.h"

#include <array>
#include <cassert>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "records/rgmodel.h"
#include "regarima/lagply.h"

namespace hv {

namespace {

std::string_view kind_name(int kind) { return kind == KDIFF ? "DIFF" : kind == KAR ? "AR" : "MA"; }

// A limit message of the store: after a blank line, screen then error file.
void store_error(std::string_view msg) { writln(msg, filpool.scrunt, iounit.errunt, true); }

// The label of factor f.
std::string_view label_of(int f) {
  const Rgmdsc& m = rgmdsc;
  const int s = m.lblptr[static_cast<std::size_t>(f - 1)];
  const int e = m.lblptr[static_cast<std::size_t>(f)];
  return std::string_view(m.lblchr).substr(static_cast<std::size_t>(s - 1),
                                           static_cast<std::size_t>(e - s));
}

}  // namespace

void clrarm() {
  Rgmdsc& m = rgmdsc;
  m.nfct = 0;
  m.fptr.fill(1);
  clrlst(m.lblchr, m.lblptr.data(), m.nlbl);
  m.nmdef = 0;
  m.kptr.fill(1);
  m.armfix.fill(false);
  m.armlag.fill(0);
  rgmnum.armcof.fill(0.0);
  rgmnum.lgdet = 0.0;
  m.arord = m.dford = m.maord = 0;
  m.dsea = 0;
  m.hassd = false;
}

void fctlbl(int kind, int period, int sp, std::string& label, int& len) {
  if (period == 1)
    label = "Nonseasonal";
  else if (period == sp)
    label = "Seasonal";
  else
    label = "Period " + std::to_string(period);
  label += kind == KDIFF ? " Difference" : kind == KAR ? " AR" : " MA";
  assert(static_cast<int>(label.size()) <= PFCLBL);
  len = static_cast<int>(label.size());
}

void mdlstr(int p, int d, int q, int bp, int bd, int bq, std::string& text, int& len) {
  auto triple = [&text](int a, int b, int c) {
    text.push_back('(');
    text.append(std::to_string(a)).push_back(' ');
    text.append(std::to_string(b)).push_back(' ');
    text.append(std::to_string(c)).push_back(')');
  };
  text.clear();
  triple(p, d, q);
  if (bp > 0 || bd > 0 || bq > 0) triple(bp, bd, bq);
  len = static_cast<int>(text.size());
}

void fullag(const int* lags, const int* ptrs, int f1, int f2, int& total) {
  total = 0;
  for (int f = f1; f <= f2; ++f)
    if (ptrs[f] > ptrs[f - 1]) total += lags[ptrs[f] - 1];
}

/*
** chklag: the limits of one factor, then its slots.  The arrays coefs,
** lags and fixed (pointers to slot 0) hold at least PDIFOR + 1 values, so
** that the expanded differencing of the largest order fits.
*/
void chklag(int kind, double* coefs, int* lags, bool* fixed, int& nlag, int order, int& nused,
            bool& ok, bool& lok) {
  ok = true;
  const int limit = kind == KDIFF ? PDIFOR : PORDER;
  if (nlag > limit) {
    store_error("ERROR: Maximum number of " + std::string(kind_name(kind)) + " lags, " +
                std::to_string(limit) + ", exceeded.");
    ok = false;
  } else if (nused + nlag > PLAG) {
    store_error("ERROR: Maximum number of ARIMA coefficients, " + std::to_string(PLAG) +
                ", exceeded.  Reduce the model order.");
    ok = false;
  }
  if (!ok) {
    lok = false;
    return;
  }
  if (kind == KDIFF) {
    // (1 - B)^order, one factor 1 - B at a time.
    nlag = 0;
    const std::array<double, 2> one{0.0, 1.0};
    const std::array<int, 2> lag1{0, 1};
    for (int i = 1; i <= order; ++i) {
      const bool fits = lagmul(one.data(), lag1.data(), 1, coefs, lags, nlag, PDIFOR, coefs, lags, nlag);
      assert(fits);
      (void)fits;
    }
  } else {
    for (int i = 1; i <= nlag; ++i) {
      lags[i] = i;
      coefs[i] = DNOTST;
    }
  }
  for (int i = 1; i <= nlag; ++i) fixed[i] = kind == KDIFF;
  nused += nlag;
}

/*
** addfct: the new factor takes number kptr[kind], the place after the last
** factor of its kind; the factors from there on, their slots, periods and
** labels move up one place.  The slot room is checked before anything
** moves, so a refused factor leaves the store as it was.
*/
void addfct(int kind, const double* coefs, const int* lags, const bool* fixed, int nlag,
            int period, std::string_view label, bool& ok, bool& lok) {
  Rgmdsc& m = rgmdsc;
  assert(kind >= KDIFF && kind <= KMA && nlag >= 0);
  ok = true;
  const int fnew = m.kptr[static_cast<std::size_t>(kind)];
  if (m.nfct < PFCTR && m.fptr[static_cast<std::size_t>(m.nfct)] - 1 + nlag > PLAG) {
    ok = false;
    lok = false;
    return;
  }
  // A tenth factor is refused (fatally) by the label list first.
  inselt(label, fnew, PFCTR, m.lblchr, m.lblptr.data(), m.nlbl);
  if (runctl.errflg) return;
  int nf = m.nfct;
  insptr(true, nlag, fnew, PFCTR, PLAG, m.fptr.data(), nf);
  if (runctl.errflg) return;
  insrvc(coefs, fnew, m.fptr.data(), nf, rgmnum.armcof.data());
  insivc(lags, fnew, m.fptr.data(), nf, m.armlag.data());
  inslvc(fixed, fnew, m.fptr.data(), nf, m.armfix.data());
  if (runctl.errflg) return;
  for (int f = nf; f > fnew; --f)
    m.fctper[static_cast<std::size_t>(f)] = m.fctper[static_cast<std::size_t>(f - 1)];
  m.fctper[static_cast<std::size_t>(fnew)] = period;
  m.nfct = nf;
  for (int k = kind; k <= 3; ++k) ++m.kptr[static_cast<std::size_t>(k)];
}

/*
** setarm: the six factors of (p d q)(bp bd bq)sp, each checked by chklag,
** its lags spread by its period, labelled and added; then the likelihood
** words.  The order checks of the kinds follow the factors that can lift
** them past their limits.
*/
void setarm(int p, int d, int q, int bp, int bd, int bq, bool& lok) {
  Rgmdsc& m = rgmdsc;
  lok = true;
  m.dsea = bd;
  m.dnsea = d;
  int nused = 0;
  {
    std::string text;
    int len = 0;
    mdlstr(p, d, q, bp, bd, bq, text, len);
    m.mdltxt.assign(132, ' ');
    m.mdltxt.replace(0, static_cast<std::size_t>(len), text);
    m.mstlen = len;
  }
  struct Op {
    int kind, order, period;
  };
  const std::array<Op, 6> ops{{{KAR, p, 1},
                               {KDIFF, d, 1},
                               {KMA, q, 1},
                               {KAR, bp, m.sp},
                               {KDIFF, bd, m.sp},
                               {KMA, bq, m.sp}}};
  // Not cleared: chklag writes slots 1 .. nlag of each factor it passes,
  // the only ones read after it.
  std::array<double, PDIFOR + 1> coefs;
  std::array<int, PDIFOR + 1> lags;
  std::array<bool, PDIFOR + 1> fixed;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const Op& op = ops[i];
    if (op.order <= 0) continue;
    const bool seasonal = i >= 3;
    int nlag = op.order;
    bool ok = true;
    chklag(op.kind, coefs.data(), lags.data(), fixed.data(), nlag, op.order, nused, ok, lok);
    if (!ok) continue;
    if (op.kind != KDIFF && !lok) continue;
    if (op.kind == KDIFF) {
      if (seasonal) {
        if (m.sp > 1) {
          m.hassd = true;
          if (m.hassrg) {
            store_error("ERROR: Cannot have a seasonal difference with seasonal regression effects.");
            lok = false;
          }
        } else {
          m.hassd = false;
        }
      }
      if (nlag > PDIFOR) {
        store_error("ERROR: Order of the differencing operator is too large.");
        lok = false;
        continue;
      }
    }
    for (int k = 1; k <= nlag; ++k) lags[static_cast<std::size_t>(k)] *= op.period;
    std::string label;
    int llen = 0;
    fctlbl(op.kind, op.period, m.sp, label, llen);
    addfct(op.kind, coefs.data(), lags.data(), fixed.data(), nlag, op.period, label, ok, lok);
    if (runctl.errflg) return;
    const int f1 = m.kptr[static_cast<std::size_t>(op.kind - 1)];
    const int f2 = m.kptr[static_cast<std::size_t>(op.kind)] - 1;
    int& total = op.kind == KDIFF ? m.dford : op.kind == KAR ? m.arord : m.maord;
    fullag(m.armlag.data(), m.fptr.data(), f1, f2, total);
    if (!seasonal) continue;
    if (op.kind == KAR && m.arord > PORDER) {
      store_error("ERROR: Order of the AR operator is too large.");
      lok = false;
    } else if (op.kind == KDIFF && m.dford > PDIFOR) {
      store_error("ERROR: Order of the full differencing operator is too large.");
      lok = false;
    } else if (op.kind == KMA && m.maord > PORDER) {
      store_error("ERROR: Order of the MA operator is too large.");
      lok = false;
    }
  }
  m.exarus = m.exctar && m.arord > 0;
  m.exmaus = m.exctma && m.maord > 0;
  m.npresm = (m.exctar ? m.arord : 0) + (m.exctma ? m.maord : 0);
  m.nlost = m.dford + (m.exctar ? 0 : m.arord);
  if (lok) ++m.nmdef;
}

void mdlord(int& p, int& bp, int& d, int& bd, int& q, int& bq, int& dfull, int& pfull,
            int& qfull, int& nar, int& nma, int& npar) {
  const Rgmdsc& m = rgmdsc;
  p = bp = q = bq = 0;
  for (int f = 1; f <= m.nfct; ++f) {
    const int n = m.fptr[static_cast<std::size_t>(f)] - m.fptr[static_cast<std::size_t>(f - 1)];
    const std::string_view l = label_of(f);
    if (l == "Nonseasonal AR") p = n;
    else if (l == "Seasonal AR") bp = n;
    else if (l == "Nonseasonal MA") q = n;
    else if (l == "Seasonal MA") bq = n;
  }
  d = m.dnsea;
  bd = m.dsea;
  dfull = d + bd * m.sp;
  pfull = p + bp * m.sp;
  qfull = q + bq * m.sp;
  nar = p + bp;
  nma = q + bq;
  npar = nar + nma;
}

double smacof() {
  const Rgmdsc& m = rgmdsc;
  for (int f = m.kptr[2]; f < m.kptr[3]; ++f) {
    if (label_of(f) != "Seasonal MA") continue;
    const int s1 = m.fptr[static_cast<std::size_t>(f - 1)];
    for (int k = s1; k < m.fptr[static_cast<std::size_t>(f)]; ++k)
      if (m.armlag[static_cast<std::size_t>(k)] == m.sp) return rgmnum.armcof[static_cast<std::size_t>(s1)];
  }
  return 0.0;
}

void armini() {
  const int nslot = rgmdsc.fptr[static_cast<std::size_t>(rgmdsc.nfct)] - 1;
  for (int k = 1; k <= nslot; ++k) {
    double& c = rgmnum.armcof[static_cast<std::size_t>(k)];
    if (fpeq(c, DNOTST) && !rgmdsc.armfix[static_cast<std::size_t>(k)]) c = 0.1;
  }
}

void armfst() {
  Rgmdsc& m = rgmdsc;
  m.armset = 0;
  bool allfix = true;
  const int nslot = m.fptr[static_cast<std::size_t>(m.nfct)] - 1;
  for (int k = 1; k <= nslot; ++k) {
    if (fpeq(rgmnum.armcof[static_cast<std::size_t>(k)], DNOTST)) {
      allfix = false;
      continue;
    }
    const bool fixed = m.armfix[static_cast<std::size_t>(k)];
    if (m.armset == 0) m.armset = 1;
    if (fixed && m.armset == 1) m.armset = 2;
    if (!fixed) allfix = false;
  }
  if (allfix && m.armset > 0) m.armset = 3;
}

void dsarma(bool oneline) {
  const Rgmdsc& m = rgmdsc;
  const std::string title = m.mdlttl.substr(0, static_cast<std::size_t>(m.mttlen));
  const std::string text =
      m.nmdef > 0 ? m.mdltxt.substr(0, static_cast<std::size_t>(m.mstlen)) : "(0 0 0)";
  if (oneline)
    wrtfmt(iounit.outunt, "(1x,a,':  ',a)", title, text);
  else
    wrtfmt(iounit.outunt, "(/,1x,a,/,2x,a)", title, text);
}

}  // namespace hv
