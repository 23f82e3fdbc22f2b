/*
** The formula texts of the component models for the series summary file
** (cmptxt, cmpmdl.h).
**
** Invariant: a text never passes its buffer's width (an overflow stops the
** specification through ABORTA) and no line of it passes PVFLIN characters.
*/
#include <cassert>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/fmtio.h"
#include "vorne/cmpmdl.h"
#include "vorne/dcmstg.h"
#include "vorne/vrnfrm.h"

namespace hv {

namespace {

constexpr int PVFLIN = 130;  // characters of a line of a formula text

// A formula text under construction: pieces go on the current line until
// the next would take it past PVFLIN characters.
struct Frm {
  std::string& txt;
  int cap;
  int lin = 0;  // characters on the current line
  bool full = false;

  void put(std::string_view p) {
    if (full) return;
    if (lin > 0 && lin + static_cast<int>(p.size()) > PVFLIN) {
      txt += '\n';
      lin = 0;
    }
    if (static_cast<int>(txt.size() + p.size()) > cap) {
      full = true;
      return;
    }
    txt += p;
    lin += static_cast<int>(p.size());
  }
  // A polynomial factor "(1 + 0.40B - 0.20B^2 ... )", the powers with the
  // digits they need; nothing for the constant 1.
  void poly(const double* a, int n) {
    if (n <= 1) return;
    for (int k = 1; k < n; ++k) {
      std::string p = k == 1 ? (a[k] < 0.0 ? "(1 -" : "(1 +") : (a[k] < 0.0 ? " -" : " +");
      p += fmtstr("(f5.2)", std::fabs(a[k]));
      p += "B";
      if (k > 1) {
        p += '^';
        p += std::to_string(k);
      }
      if (k == n - 1) p += ")";
      put(p);
    }
  }
  // The unit roots: " (1-B)" for one, "(1-B)^n" for more.
  void roots(int n) {
    if (n == 1) put(" (1-B)");
    if (n > 1) {
      std::string r = "(1-B)^";
      r += std::to_string(n);
      put(r);
    }
  }
};

}  // namespace

void cmptxt(const Cmpfac& f, int d, int bd, const Cmpmod& m, double vu, double sdinno, std::string& mdtc,
            std::string& mds, std::string& mdsa, std::string& mdtr, std::string& mdir) {
  for (std::string* t : {&mdtc, &mds, &mdsa, &mdtr, &mdir}) t->clear();
  const double s2 = sdinno * sdinno;
  bool over = false;
  if (m.varsa > 1e-20) {
    Frm t{mdtc, VMDTC};
    t.poly(f.tst, f.ntst);
    t.roots(d + bd);
    t.put(" p(t) = ");
    t.poly(m.tht.data(), m.ntht);
    t.put(" ap(t), ap(t)~N(0,");
    t.put(fmtstr("(g12.4)", m.vart * s2));
    t.put(") niid");
    Frm a{mdsa, VMDSA};
    a.poly(f.sast, f.nsast);
    a.roots(d + bd);
    a.put(" n(t) = ");
    a.poly(m.thsa.data(), m.nthsa);
    a.put(" an(t)");
    a.put(" an(t)~N(0,");
    a.put(fmtstr("(g13.6)", m.varsa * s2));
    over = over || t.full || a.full;
  }
  if (m.vars > 1e-20) {
    Frm t{mds, VMDS};
    t.poly(f.sst, f.nsst);
    t.put(bd >= 1 ? " S s(t) = " : " s(t) = ");
    t.poly(m.ths.data(), m.nths);
    t.put(" as(t),");
    t.put(" as(t)~N(0,");
    t.put(fmtstr("(g13.6)", m.vars * s2));
    over = over || t.full;
  }
  if (m.varc > 1e-20) {
    Frm t{mdtr, VMDTR};
    t.poly(f.trar, f.ntrar);
    t.put(" c(t) = ");
    t.poly(m.thc.data(), m.nthc);
    t.put(" ac(t),");
    t.put(" ac(t)~N(0,");
    t.put(fmtstr("(g13.6)", m.varc * s2));
    over = over || t.full;
  }
  if (vu > 1e-20) {
    Frm t{mdir, VMDIR};
    t.put("u(t) = N(0,");
    t.put(fmtstr("(g13.6)", vu * s2));
    over = over || t.full;
  }
  if (over) ABORTA("component formula text overflow");
}

}  // namespace hv
