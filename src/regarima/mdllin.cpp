/*
** The small lines of the model report: the transformation, the estimation
** options and the model span, and the "(fixed)" tags of the ARMA
** coefficients.  fxdtag keeps the two states that let a fixed model or
** factor be tagged once, at its highest level.
*/
#include <string>

#include "core/dates.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "records/rgmodel.h"
#include "regarima/estrpt.h"

namespace hv {

void prtnfn(int itype, double lam, int iudg) {
  // The text lives in a buffer of 29 characters; the formula for a power
  // of at least 0 takes 28 of them, its last a blank, the one for a
  // negative power (whose divisor stands in parentheses) all 29.
  std::string t;
  if (itype == 0) {
    t = "Automatic selection";
  } else if (itype == 3) {
    t = "log(y/(1-y))";
  } else if (fpeq(lam, 0.0)) {
    t = "Log(y)";
  } else if (fpeq(lam, 1.0)) {
    t = "No transformation";
  } else if (fpeq(lam, 0.5)) {
    t = "sqrt(y)";
  } else {
    t.assign(29, ' ');
    if (lam >= 0.0) {
      wrtint(t, "(f5.2,'^2+((y^',f5.2,')-1)/',f5.2)", lam, lam, lam);
      t.resize(28);
    } else {
      wrtint(t, "(f5.2,'^2+((y^',f5.2,')-1)/(',f5.2,')')", lam, lam, lam);
    }
  }
  if (iudg != 0) {
    wrtfmt(iounit.udgunt, "(a,': ',a)", iudg == 1 ? "transform" : "aictrans", t);
    return;
  }
  if (pgctl.rflag)
    wrtfmt(iounit.outunt, "(a,': ',a)", " Transformation", "     " + t);
  else
    wrtfmt(iounit.outunt, "(' Transformation',/,'  ',a)", t);
}

void prtopt(bool lest, int mxiter, int mxnlit) {
  const Rgmdsc& m = rgmdsc;
  const char* method = m.exctar && m.exctma ? "Exact ARMA"
                       : m.exctma           ? "Exact MA, conditional AR"
                                            : "Conditional";
  const char* qual = lest                             ? "estimation"
                     : m.regset < 1 && m.ncxy > 1     ? "evaluation with GLS regression estimates"
                                                      : "evaluation";
  const int out = iounit.outunt;
  wrtfmt(out, "('  ',a,' likelihood ',a)", method, qual);
  if (!lest) return;
  if (m.ncxy > 1) {
    wrtfmt(out, "('  Max total ARMA iterations     ',t39,i8)", mxiter);
    if (mxnlit > 0) wrtfmt(out, "('  Max ARMA iter''s w/in an IGLS iteration   ',t39,i8)", mxnlit);
    wrtfmt(out, "('  Convergence tolerance  ',t38,1p,g9.2)", m.tol);
    // nltol equal to tol with nltolc at 100 nltol is the state in which
    // the estimate spec did not give it.
    if (!(fpeq(m.nltol, m.tol) && fpeq(m.nltolc, 100.0 * m.nltol)))
      wrtfmt(out, "('  ARMA convergence tolerance',t38,1p,g9.2)", m.nltol);
  } else {
    if (mxnlit > 0) wrtfmt(out, "('  Max total ARMA iterations     ',t39,i8)", mxiter);
    wrtfmt(out, "('  Convergence tolerance  ',t38,1p,g9.2)", m.tol);
  }
}

void prtmsp(const Date& begspn, const Date& endspn, int sp, bool lirreg) {
  std::string b(10, ' '), e(10, ' ');
  int nb = 0, ne = 0;
  datlbl(begspn, sp, b, nb);
  if (runctl.errflg) return;
  datlbl(endspn, sp, e, ne);
  if (runctl.errflg) return;
  const std::string_view bl(b.data(), static_cast<std::size_t>(nb));
  const std::string_view el(e.data(), static_cast<std::size_t>(ne));
  const char* title = lirreg ? " Irregular Component Regression Span" : " regARIMA Model Span";
  if (pgctl.rflag)
    wrtfmt(iounit.outunt, "(a,': ',a,' to ',a)", title, bl, el);
  else
    wrtfmt(iounit.outunt, "(/,a,/,'  From  ',a,' to ',a)", title, bl, el);
}

namespace {

// What fxdtag remembers between calls: the whole model is fixed (mode 1),
// the factor tagged last is shown fixed as a whole (mode 2).
struct Fxdst {
  bool allfix = false;
  bool fctfix = false;
};
Fxdst fxdst;

}  // namespace

void fxdtag(int mode, const bool* armfix, int i1, int i2, std::string& tag) {
  bool c = true;
  for (int i = i1; i <= i2; ++i) c = c && armfix[i];
  bool fixed = c;
  if (mode == 1) {
    fxdst.allfix = c;
  } else if (mode == 2) {
    fxdst.fctfix = i1 < i2 && !fxdst.allfix && c;
    fixed = fxdst.fctfix;
  } else if (mode == 3) {
    fixed = !fxdst.allfix && !fxdst.fctfix && c;
  }
  tag = fixed ? "(fixed)" : "       ";
}

}  // namespace hv
