/*
** Roots of the AR and MA operator factors (see roots.h).  Every report
** walks the factors in store order and finds each one's roots afresh from
** the coefficients in armcof, so it always shows the model as it stands.
*/
#include "regarima/roots.h"

#include <array>
#include <cassert>
#include <cctype>
#include <cmath>
#include <string>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "platform/units.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "util/numlib.h"

namespace hv {

namespace {

// Divides an angle in radians into cycles per step of the factor's own lag, so frequencies run
// from -0.5 to 0.5.
constexpr double TWOPI = 6.28318530717958;

// The 73-character rule of the roots tables.
const std::string& rtrule() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::string r = "  " + std::string(59, '-') + std::string(12, ' ');
  return r;
}

// Work area for one factor at a time. w starts at slot 0 with the constant term, while the root
// arrays start at slot 1. Only slots 1 .. n belong to the current factor; higher slots may still
// hold values of an earlier one.
struct Rts {
  std::array<double, PORDER + 1> w{}, re{}, im{}, modul{}, freq{};
  int n = 0;
  bool allout = true;
};

// n goes in as the degree found by fctply and may come back smaller, when roots drops zero leading
// coefficients.
void factor_roots(int f, Rts& r) {
  fctply(f, r.w.data(), r.n);
  roots(r.w.data(), r.n, r.allout, r.re.data(), r.im.data(), r.modul.data(), r.freq.data());
}

}  // namespace

// Writes factor f as a polynomial in B**per, constant first, so a seasonal factor has a low degree
// instead of many zero terms. With per 12 and lags 12 and 24, n is 2 and the coefficients land in
// w[1] and w[2].
void fctply(int f, double* w, int& n) {
  const Rgmdsc& m = rgmdsc;
  const int s1 = m.fptr[static_cast<std::size_t>(f - 1)];
  const int s2 = m.fptr[static_cast<std::size_t>(f)] - 1;
  const int per = m.fctper[static_cast<std::size_t>(f)];
  assert(per >= 1);
  // The last lag of the factor sets the degree, so the lags must be stored in ascending order,
  // each a multiple of per. A factor without lags gets degree 0.
  n = s2 >= s1 ? m.armlag[static_cast<std::size_t>(s2)] / per : 0;
  assert(n <= PORDER);
  w[0] = -1.0;
  // Lags the model skips must count as zero: lags 1 and 3 give w = -1, a, 0, b.
  for (int k = 1; k <= n; ++k) w[k] = 0.0;
  for (int s = s1; s <= s2; ++s)
    w[m.armlag[static_cast<std::size_t>(s)] / per] = rgmnum.armcof[static_cast<std::size_t>(s)];
}

std::string fctlab(int f) {
  const Rgmdsc& m = rgmdsc;
  // The label pointers count characters from 1, and entry f is one past the end of label f; hence
  // s - 1 as the offset.
  const int s = m.lblptr[static_cast<std::size_t>(f - 1)];
  const int e = m.lblptr[static_cast<std::size_t>(f)];
  return m.lblchr.substr(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(e - s));
}

/*
** roots: rpoly wants the coefficients by decreasing powers, so the
** polynomial is reversed; zero leading coefficients are dropped first.
*/
void roots(const double* coef, int& n, bool& allout, double* re, double* im, double* modul,
           double* freq) {
  // Slot 0 stays unused and n + 1 coefficients follow, which needs PORDER + 2 slots at full order.
  std::array<double, PORDER + 2> op{};
  if (n <= 0) {
    n = 0;
    allout = true;
    return;
  }
  assert(n <= PORDER);
  for (int i = 0; i <= n; ++i) op[static_cast<std::size_t>(i + 1)] = coef[n - i];
  int lead = 1;
  // A zero leading coefficient would make the degree wrong. With coef -1, 0.5, 0 the first entry
  // is dropped, n falls from 2 to 1, and 0.5B - 1 is left with its root at 2. When only the
  // constant remains there are no roots, and the factor counts as all outside.
  while (fpeq(op[static_cast<std::size_t>(lead)], 0.0)) {
    if (n == 1) {
      allout = true;
      n = 0;
      return;
    }
    ++lead;
    --n;
  }
  int deg = n;
  bool fail = false;
  rpoly(op.data() + (lead - 1), deg, re, im, fail);
  if (fail) {
    n = deg;
    for (int u : {wrnunt(), iounit.outunt})
      wrtfmt(u, "(' WARNING: Not all zeros of the AR or MA polynomial were',        'found.')");
    return;
  }
  allout = true;
  int i = 1;
  while (i <= n) {
    modul[i] = std::sqrt(re[i] * re[i] + im[i] * im[i]);
    freq[i] = std::atan2(im[i], re[i]) / TWOPI;
    // A root exactly on the unit circle still counts as outside.
    if (modul[i] < 1.0) allout = false;
    // Complex roots are taken as neighbouring conjugates, so the second shares the modulus and
    // gets the opposite frequency. The pair 0 + 1.25i and 0 - 1.25i gives modulus 1.25 and
    // frequencies 0.25 and -0.25.
    if (!fpeq(im[i], 0.0) && i < n) {
      modul[i + 1] = modul[i];
      freq[i + 1] = -freq[i];
      if (modul[i + 1] < 1.0) allout = false;
      i += 2;
    } else {
      ++i;
    }
  }
}

void roottb(int unit, const std::string& lbl, int n, const double* re, const double* im,
            const double* modul, const double* freq) {
  wrtfmt(unit,
         "(' ',a,' Roots',/,'  Root',t25,'Real',t31,'Imaginary',             t44,'Modulus',t53,'Frequency',/,a)",
         lbl, rtrule());
  for (int k = 1; k <= n; ++k)
    wrtfmt(unit, "('   Root',i3,t18,4F11.4)", k, re[k], im[k], modul[k], freq[k]);
  wrtfmt(unit, "(a)", rtrule());
}

void chkrt2(bool lmsg, bool& lout, bool lerr) {
  const Rgmdsc& m = rgmdsc;
  lout = false;
  // Without exctar the walk starts at kptr[2], which leaves out the factors kptr[1] .. kptr[2] -
  // 1.
  const int f1 = m.exctar ? m.kptr[1] : m.kptr[2];
  const int f2 = m.kptr[3] - 1;
  Rts r;
  for (int f = f1; f <= f2; ++f) {
    factor_roots(f, r);
    if (runctl.errflg) return;
    if (r.allout || !m.itrprt) continue;
    const std::string lbl = fctlab(f);
    if (lmsg)
      writln(lbl + " roots inside the unit circle.  Will attempt to invert them.", iounit.errunt,
             filpool.scrunt, true);
    const int u = lerr ? iounit.errunt : iounit.outunt;
    // The heading belongs to the error file only, so it is skipped when the table goes to the main
    // output.
    if (u == iounit.errunt) errhdr();
    roottb(u, lbl, r.n, r.re.data(), r.im.data(), r.modul.data(), r.freq.data());
  }
}

/*
** prtrts: one pass over the AR and MA factors writes every requested form
** of each root, so the printed, logged, saved and keyed values agree.
*/
void prtrts(bool lprint, bool lsave, bool llog, bool ldiag) {
  const Rgmdsc& m = rgmdsc;
  const int f1 = m.kptr[1], f2 = m.kptr[3] - 1;
  // A model without factors leaves before any heading is written or the save file is opened.
  if (f2 < f1) return;
  const std::string title = m.mdlttl.substr(0, static_cast<std::size_t>(m.mttlen));
  const char* head =
      "(/,' Roots of ',a,/,'  Root',t25,'Real',t31,'Imaginary',           t44,'Modulus',t53,'Frequency',/,a)";
  if (lprint) wrtfmt(iounit.outunt, head, title, rtrule());
  if (llog) wrtfmt(iounit.logunt, head, title, rtrule());
  int fh = 0;
  if (lsave) {
    bool lok = true;
    opnfil(true, false, TBLRTS, fh, lok);
    if (!lok) {
      abend();
      return;
    }
    const std::string t = "\t";
    // Six tabs part the seven headings and six more the dashes below them. The columns must keep
    // the order of the line saved for each root: operator, factor, root number, four values.
    wrtfmt(fh,
           "('Operator',a,'Factor',a,'Root',a,'Real',a,'Imaginary',a,          'Modulus',a,'Frequency',/,'--------',a,'------',a,                '----',a,'----',a,'---------',a,'-------',a,'---------')",
           t, t, t, t, t, t, t, t, t, t, t, t);
  }
  Rts r;
  for (int f = f1; f <= f2; ++f) {
    const std::string lbl = fctlab(f);
    if (lprint) wrtfmt(iounit.outunt, "('  ',a,t35)", lbl);
    if (llog) wrtfmt(iounit.logunt, "('  ',a,t35)", lbl);
    std::string kind, op;
    if (lsave || ldiag) {
      // The label splits at its last blank: "Seasonal AR" gives kind "Seasonal" and op "AR".
      const std::size_t b = lbl.rfind(' ');
      kind = b == std::string::npos ? std::string() : lbl.substr(0, b);
      op = b == std::string::npos ? lbl.substr(1) : lbl.substr(b + 1);
    }
    factor_roots(f, r);
    if (runctl.errflg) return;
    for (int k = 1; k <= r.n; ++k) {
      const auto uk = static_cast<std::size_t>(k);
      if (lprint)
        wrtfmt(iounit.outunt, "('   Root',i3,t18,4F11.4)", k, r.re[uk], r.im[uk], r.modul[uk],
               r.freq[uk]);
      if (llog)
        wrtfmt(iounit.logunt, "('   Root',i3,t18,4F11.4)", k, r.re[uk], r.im[uk], r.modul[uk],
               r.freq[uk]);
      if (!lsave && !ldiag) continue;
      std::string text;
      // The four values become one tab-separated text, which the saved line and the keyed line
      // share.
      for (double v : {r.re[uk], r.im[uk], r.modul[uk], r.freq[uk]}) {
        std::string buf(64, ' ');
        int ipos = 1;
        dtoc(v, buf, ipos);
        if (runctl.errflg) return;
        if (!text.empty()) text += '\t';
        text += buf.substr(0, static_cast<std::size_t>(ipos - 1));
      }
      if (lsave) wrtfmt(fh, "(a,a,a,a,i2.2,a,a)", op, "\t", kind, "\t", k, "\t", text);
      if (ldiag) {
        std::string lop = op, lkind = kind;
        for (char& c : lop) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!lkind.empty())
          lkind[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lkind[0])));
        // Root 1 of "Seasonal AR" gets the key roots.ar.seasonal.01, the number filled to two
        // digits.
        wrtfmt(iounit.udgunt, "(a,a,a,a,i2.2,a,a)", "roots." + lop, ".", lkind, ".", k, ": ", text);
      }
    }
  }
  if (lprint) wrtfmt(iounit.outunt, "(a)", rtrule());
  if (llog) wrtfmt(iounit.logunt, "(a,/)", rtrule());
  if (lsave) fclose(fh);
}

}  // namespace hv
