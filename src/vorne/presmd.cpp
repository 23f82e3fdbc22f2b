// The module's report of the ARIMA models of the component estimators:
// for every component its historical estimator, its concurrent estimator
// with the roots of its MA polynomial, and the revision of the concurrent
// estimator, as formulas in the innovations a(t) of the series; and the
// templates of the forecast tables.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/runrec.h"
#include "platform/fmtio.h"
#include "vorne/vrnest.h"
#include "vorne/vrnfrm.h"
#include "vorne/vrnroot.h"
#include "vorne/vrnstr.h"

namespace hv {

namespace {

constexpr double VPI = 3.14159265358979;
constexpr double PERMK = static_cast<double>(999.99f);  // period of a real root

// The result is a view into s, so the text behind s must outlive it.
std::string_view trimr(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A formula text on unit: the first of its lines behind 8 blanks, the
// others (after each CR LF) from the start of their own records.
void prtfrm(int unit, std::string_view text) {
  text = trimr(text);
  bool first = true;
  for (;;) {
    const std::size_t k = text.find("\r\n");
    const std::string_view piece = text.substr(0, k);
    if (first)
      wrtfmt(unit, "(/,8x,A)", piece);
    else
      wrtfmt(unit, "(A)", piece);
    first = false;
    // The loop has to end before the prefix is removed: npos + 2 wraps round to 1 and would cut a
    // single character instead.
    if (k == std::string_view::npos) break;
    text.remove_prefix(k + 2);
  }
}

void piece(std::string_view b, std::string& text, std::string& line) {
  AppendStr("", b, text, line);
}

// The estimators of one component of code x.
void prestm(int mq, const std::string& thtext, const std::string& thline, const Vpolst& bwd,
            int bd1, int bds, int bsfull, std::string_view x, Vpoly ma, Vpolst& fwd, int fd1,
            int fds, int fsfull, const Vestc& e) {
  // bwd is only read, but fwd is used up: once the historical formula is built it serves as work
  // space for the concurrent and revision polynomials. The caller must therefore build it anew for
  // each component.
  const int u = vrnstr.prtunt;
  std::string btext, bline, pt, pl;
  cmptx("B", bwd, bd1, mq, bds, bsfull, btext, bline);
  if (runctl.errflg) return;

  // Historical estimator.
  std::string text = frmtxt(), line = frmlin();
  // The right-hand side grows left to right: the B polynomial, for example N(t)=KN, the
  // component's MA in B, the F polynomials and a(t). Theta in F is put in front last. Each step is
  // skipped once errflg is up, and the return comes before the printing, so no half-built formula
  // reaches the page.
  AppendStr(btext, bline, text, line);
  if (!runctl.errflg) piece(fmtstr("(A,'(t)=K',A)", x, x), text, line);
  if (!runctl.errflg && ma.n >= 1) {
    polytx("B", ma.c, ma.n, 1.0e-6, pt, pl);
    if (!runctl.errflg) AppendStr(pt, pl, text, line);
  }
  if (!runctl.errflg) cmptx("F", fwd, fd1, mq, fds, fsfull, pt, pl);
  if (!runctl.errflg) AppendStr(pt, pl, text, line);
  if (!runctl.errflg) piece("a(t)", text, line);
  if (!runctl.errflg) PrependStr(thtext, thline, text, line);
  if (!runctl.errflg) AppendLine(text, line);
  if (runctl.errflg) return;
  wrtfmt(u, "(//,8x,'(1) HISTORICAL ESTIMATOR')");
  prtfrm(u, text);
  wrtfmt(u, "(/,8x,'K',A,'= ',F9.6)", x, e.k);

  // Concurrent estimator: the MA polynomial g normalised by its first
  // coefficient, whose scale goes into the gain.
  const double kc = e.k * e.g[1];
  std::array<double, PVRTC + 2> c{};
  // nc counts the leading 1 as well, so there are nc - 1 roots.
  const int nc = std::min(e.ng + 1, PVRTC);
  c[1] = 1.0;
  for (int j = 2; j <= nc; ++j) c[static_cast<std::size_t>(j)] = e.g[j] / e.g[1];
  fwd = Vpolst{};
  AddPolsAsIs(fwd, c.data(), nc);
  if (runctl.errflg) return;
  text = frmtxt();
  line = frmlin();
  piece(fmtstr("(A,'(t|t)=Kc',A)", x, x), text, line);
  // Here fwd holds the polynomial in B, in spite of its name.
  if (!runctl.errflg) cmptx("B", fwd, 0, mq, 0, 0, pt, pl);
  if (!runctl.errflg) AppendStr(pt, pl, text, line);
  if (!runctl.errflg) piece("a(t)", text, line);
  if (!runctl.errflg) PrependStr(btext, bline, text, line);
  if (!runctl.errflg) AppendLine(text, line);
  if (runctl.errflg) return;
  wrtfmt(u, "(//,8x,'(2) CONCURRENT ESTIMATOR[',A,'(t|t)]')", x);
  prtfrm(u, text);
  wrtfmt(u, "(/,8x,'Kc',A,'= ',F9.6)", x, kc);
  std::array<double, PVRTC + 1> re{}, im{}, mod{}, arg{}, per{};
  // Both switches are 1, so polrts computes without printing and prcrts writes the table under its
  // own title. The leading 1 of c is what the single-root case of polrts relies on.
  polrts(c.data(), nc, re.data(), im.data(), mod.data(), arg.data(), per.data(), 1, 1);
  if (runctl.errflg) return;
  if (e.ng > 0)
    prcrts(re.data(), im.data(), mod.data(), arg.data(), nc - 1, "MA ROOTS of concurrent estimator");

  // Revision of the concurrent estimator.
  text = frmtxt();
  line = frmlin();
  // The factor F stands before the polynomial because a revision draws only on innovations after
  // t, from a(t+1) on. With nr of zero the polynomial is left out.
  piece(fmtstr("('R(t|t)=Kr',A,' F')", x), text, line);
  if (!runctl.errflg && e.nr > 0) {
    fwd = Vpolst{};
    AddPolsNeg(fwd, e.r, e.nr);
    if (!runctl.errflg) cmptx("F", fwd, 0, mq, 0, 0, pt, pl);
    if (!runctl.errflg) AppendStr(pt, pl, text, line);
  }
  if (!runctl.errflg) piece("a(t)", text, line);
  if (!runctl.errflg) PrependStr(thtext, thline, text, line);
  if (!runctl.errflg) AppendLine(text, line);
  if (runctl.errflg) return;
  wrtfmt(u, "(//,8x,'(3) REVISION IN CONCURRENT ESTIMATOR',' [R(t|t)]')");
  prtfrm(u, text);
  wrtfmt(u, "(/,8x,'Kr',A,'= ',F9.6)", x, e.kr);
}

// Does nothing once errflg is up, so a run of calls needs only one test after it.
void add(Vpolst& pl, Vpoly x) {
  if (!runctl.errflg) AddPolsAsIs(pl, x.c, x.c ? x.n : 0);
}

}  // namespace

void presmd(int mq, int d, int bd, int tdstoch, const Vcmpmd& cm,
            const std::array<Vestc, 5 + 1>& est) {
  const int u = vrnstr.prtunt;
  wrtfmt(u, "(//,4x,'ARIMA MODEL FOR ESTIMATORS',/)");
  wrtfmt(u, "(4x,'Innovation are these in observed series (a(t))')");
  std::string tht, thl;
  // Theta is turned into text once and shared by the formulas of all components.
  polytx("F", cm.theta.c, cm.theta.n, 1.0e-6, tht, thl);
  if (runctl.errflg) return;
  const Vestc &etc = est[1], &es = est[2], &etr = est[3], &esa = est[4], &eu = est[5];
  int no = 0;
  Vpolst b, f;

  // The SA series.
  ++no;
  wrtfmt(u, "(//,6x,I1,'. SA SERIES [n(t)]',/)", no);
  add(b, cm.trar);
  // Without a stochastic trading-day component, tar belongs to the transitory part, which the SA
  // series keeps, so it stands on the B side. Otherwise it is removed with the seasonal and goes
  // to the F side.
  if (tdstoch == 0) add(b, cm.tar);
  add(f, cm.sama);
  add(f, cm.sar);
  if (tdstoch != 0) add(f, cm.tar);
  if (runctl.errflg) return;
  prestm(mq, tht, thl, b, d + bd, 0, 0, "N", cm.sama, f, 0, 0, bd, esa);
  if (runctl.errflg) return;

  // The trend-cycle.
  if (d + bd > 0 || cm.trar.n > 0) {
    ++no;
    wrtfmt(u, "(//,6x,I1,'. TREND-CYCLE COMPONENT [P(t)]',/)", no);
    b = Vpolst{};
    f = Vpolst{};
    add(b, cm.trar);
    add(f, cm.trma);
    add(f, cm.sar);
    add(f, cm.tar);
    if (runctl.errflg) return;
    // A seasonal difference splits into a regular difference and a sum over one year. The trend
    // takes the regular ones, d + bd, and the F side keeps the bd sums: d = 1 and bd = 1 give 2
    // and 1. The seasonal component has the two sides exchanged.
    prestm(mq, tht, thl, b, d + bd, 0, 0, "P", cm.trma, f, 0, 0, bd, etc);
    if (runctl.errflg) return;
  }

  // The seasonal component.
  if (bd > 0 || cm.sar.n > 0) {
    ++no;
    wrtfmt(u, "(//,6x,I1,'. SEASONAL COMPONENT [S(t)]',/)", no);
    b = Vpolst{};
    f = Vpolst{};
    add(b, cm.sar);
    add(f, cm.sma);
    add(f, cm.trar);
    add(f, cm.tar);
    if (runctl.errflg) return;
    prestm(mq, tht, thl, b, 0, 0, bd, "S", cm.sma, f, d + bd, 0, 0, es);
    if (runctl.errflg) return;
  }

  // The transitory or stochastic trading-day component.
  if (cm.tma.n > 0 || cm.tar.n > 0) {
    ++no;
    const char* name = tdstoch != 0 ? "TD.stochastic" : "TRANSITORY";
    const char* code = tdstoch != 0 ? "TDs" : "C";
    wrtfmt(u, "(//,6x,I1,'.  ',A,' [',A,'(t)]',/)", no, name, code);
    b = Vpolst{};
    f = Vpolst{};
    add(b, cm.tar);
    add(f, cm.tma);
    add(f, cm.trar);
    add(f, cm.sar);
    if (runctl.errflg) return;
    // Neither part of the differencing belongs to this component, so d and bd go unsplit to the F
    // side.
    prestm(mq, tht, thl, b, 0, 0, 0, code, cm.tma, f, d, bd, 0, etr);
    if (runctl.errflg) return;
  }

  // The irregular.
  if (eu.k != 0.0) {
    ++no;
    wrtfmt(u, "(//,6x,I1,'. IRREGULAR COMPONENT [U(t)]',/)", no);
    b = Vpolst{};
    f = Vpolst{};
    add(f, cm.trar);
    add(f, cm.sar);
    add(f, cm.tar);
    if (runctl.errflg) return;
    // The irregular has no AR or MA polynomial of its own, hence the empty b and Vpoly.
    prestm(mq, tht, thl, b, 0, 0, 0, "U", Vpoly{}, f, d, bd, 0, eu);
  }
}

void prcrts(const double* re, const double* im, const double* mod, const double* arg, int n,
            std::string_view title) {
  const int u = vrnstr.prtunt;
  wrtfmt(u, "(//,5x,a)", trimr(title));
  wrtfmt(u, "(5x,57('-'))");
  wrtfmt(u, "(3x,' REAL PART   ',' IMAGINARY PART','     MODULUS   ','     ARGUMENT',"
            "'    PERIOD')");
  for (int i = 1; i <= n; ++i) {
    if (im[i] < -1.0e-5) continue;
    double per = PERMK;
    const char* ptx = re[i] < 0 ? "2.0 " : " -  ";
    // The argument is in degrees, so this is 360 / arg: 30 gives 12. Real roots keep PERMK and
    // print the text in ptx.
    if (std::fabs(im[i]) > 1.0e-5) per = 2.0 * VPI / (arg[i] * VPI / 180.0);
    if (std::fabs(per - PERMK) < 1.0e-12)
      wrtfmt(u, "(2x,f11.3,4x,f11.3,5x,f11.3,4x,f11.3,5x,a4)", re[i], im[i], mod[i], arg[i], ptx);
    else
      wrtfmt(u, "(2x,f11.3,4x,f11.3,5x,f11.3,4x,f11.3,1x,f11.3)", re[i], im[i], mod[i], arg[i],
             per);
  }
}

// Fills pieces[1..n] with the template of kind 0 to 4 and returns n; another kind gives 0 and
// changes nothing. Elements past n keep their old text, so go by the count. The piece N holds the
// place of the number of columns.
int vornfm(std::array<std::string, 10 + 1>& pieces, int kind) {
  // The heading's group ends without a comma before its parenthesis: the
  // format layer reads no empty item there.
  static const std::array<std::array<const char*, 10>, 5> tmpl = {{
      {"(6X 'DATE',", "11X ", "'FORECAST'", " 11X 'SE',", "13X,", "N", "('FORECAST'", " 11X,",
       "'SER' ,12X", "))"},
      {"(2X,A3,", " '-',I4,2X,", "N", "(1X,F16.4,", " 1X,F16.4))"},
      {"(25X,", "N", "(A13,20X", " ))"},
      {"(2X,A3,", " '-',I4,5X,", "N", "(1X,F16.4,", " 14X,F16.4))"},
      {"(20X,", "N", "(5X,A13,10X", " ))"},
  }};
  if (kind < 0 || kind > 4) return 0;
  int n = 0;
  for (const char* p : tmpl[static_cast<std::size_t>(kind)]) {
    // Shorter templates leave null pointers in the remaining slots; kind 1 stops after 5 pieces.
    if (!p) break;
    std::string& s = pieces[static_cast<std::size_t>(++n)];
    s.assign(p);
    s.resize(12, ' ');
  }
  return n;
}

}  // namespace hv
