// Formula texts of the module's report: the bounded text with its line
// breaks, the text of a polynomial, of a difference factor and of a
// product, and the formulas of the cycle and of the remaining part.
#include "vorne/vrnfrm.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "core/messages.h"
#include "core/runrec.h"
#include "platform/fmtio.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnpar.h"

namespace hv {

namespace {

constexpr std::string_view CRLF = "\r\n";
constexpr double VFTOL = 1.0e-6;  // tolerance of every polynomial but zfrm's

// Every join measures with this, so blank padding never ends up between two pieces.
int tl(std::string_view s) { return trmlen(s, static_cast<int>(s.size())); }

std::string_view head(std::string_view s, int n) { return s.substr(0, static_cast<std::size_t>(n)); }

// dst := v, cut or blank-padded to size characters.
void setfix(std::string& dst, std::string_view v, std::size_t size) {
  dst.assign(v.substr(0, std::min(v.size(), size)));
  dst.resize(size, ' ');
}

// Formatted numbers end in blanks where G11.4 leaves room for an exponent; they go, so that the
// operator can follow directly. The leading blank stays: 0.4 before B reads "+ 0.4000B".
std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A piece of the pending line (AppendStr with no polynomial text).
void piece(std::string_view b, std::string& text, std::string& line) {
  AppendStr("", b, text, line);
}

// The list's row for a polynomial of k coefficients, checked against the
// list's bounds; nullptr (after the stop) when it does not fit.
double* newrow(Vpolst& pl, int k) {
  // Rows run from 1 to VFMPOL, so a list with n = 5 is full. Both checks come before n is raised,
  // which leaves a refused list as it was.
  if (pl.n > VFMPOL - 1) {
    ABORTA("AddPols reach the MaxPol polynomials");
    return nullptr;
  }
  if (k > VFMCOF) {
    ABORTA("AddPols reach the MaxPol coefficients");
    return nullptr;
  }
  pl.n += 1;
  pl.len[static_cast<std::size_t>(pl.n)] = k;
  // The row is cleared because addsea sets just its two end coefficients and relies on zeros
  // between them.
  pl.c[static_cast<std::size_t>(pl.n)].fill(0.0);
  return pl.c[static_cast<std::size_t>(pl.n)].data();
}

// 1 - c B^s as a list row (AsIs), or the polynomial 1 when on is false.
void addsea(Vpolst& pl, bool on, double c, int s) {
  // The polynomial 1 takes a row but prints as nothing, because polytx writes no term for a lone
  // constant 1.
  if (!on) {
    double* r = newrow(pl, 1);
    if (r) r[1] = 1.0;
    return;
  }
  double* r = newrow(pl, s + 1);
  if (!r) return;
  r[1] = 1.0;
  // B^s sits in slot s + 1: c = 0.5 and s = 12 give a row of 13 with r[13] = -0.5, printed as
  // (1-0.5000B^12).
  r[s + 1] = -c;
}

}  // namespace

std::string frmtxt() { return std::string(VFTXT, ' '); }
std::string frmlin() { return std::string(VFLIN, ' '); }

void ABORTA(std::string_view msg) {
  (void)msg;  // the cause stays in the code: the stop line is the one message
  // Control comes back here after abend, so each call of ABORTA is followed by a return and the
  // formula routines test errflg before they go on.
  writln("STOP function ABORTA", filpool.scrunt, iounit.errunt, false);
  abend();
}

void AppendLine(std::string& text, std::string& line) {
  const int nl = tl(line), nt = tl(text);
  // The two characters held back are the CR LF: 1998 trimmed characters plus the break just fill
  // the 2000 of the text.
  if (nl + nt > VFTXT - 2) {
    ABORTA("AppendLine MaxStrLength reached");
    return;
  }
  std::string t;
  if (nt > 0) {
    t.assign(head(text, nt));
    t += CRLF;
  }
  t += head(line, nl);
  setfix(text, t, VFTXT);
  setfix(line, "", VFLIN);
}

void CatStr(std::string_view src, int maxsum, std::string& dst, int maxlen) {
  const int ns = tl(src), nd = tl(dst);
  if (ns == 0) return;
  std::string t(head(dst, nd));
  // With both limits 120, a sum of up to 119 joins whole. Otherwise src is cut to fill dst up to
  // 119: 115 characters in dst and 10 in src take 4 of them.
  if (ns + nd < maxsum)
    t += head(src, ns);
  else if (nd < maxlen - 1)
    t += head(src, maxlen - 1 - nd);
  else
    return;
  // The present size of dst is the field width, so dst must already be padded to its size; an
  // empty string would stay empty.
  setfix(dst, t, dst.size());
}

void AppendStr(std::string_view a, std::string_view b, std::string& text, std::string& line) {
  const int na = tl(a), nb = tl(b), nl = tl(line), nt = tl(text);
  // The 4 stands for the two CR LF pairs of the longest case below, where text, line and a are all
  // joined.
  if (na + nb + nl + nt + 4 > VFTXT - 1) {
    ABORTA("AppendStr: reach MaxStrLength");
    return;
  }
  if (na == 0) {
    // This is CatStr's own limit, so a piece that gets here joins whole. One that does not fit
    // starts a new line and is never split: a line of 115 and a piece of 11 make 126, and the line
    // is flushed.
    if (nb + nl < VFLIN) {
      CatStr(b, VFLIN, line, VFLIN);
      return;
    }
    std::string t(head(text, nt));
    t += CRLF;
    t += head(line, nl);
    setfix(text, t, VFTXT);
    setfix(line, b, VFLIN);
    return;
  }
  // A non-blank a means the polynomial has wrapped. What is pending must be closed first to keep
  // the order; b, its last line, then stays pending so that the next factor continues behind it.
  std::string t;
  if (nt > 0 && nl > 0) {
    t.assign(head(text, nt));
    t += CRLF;
    t += head(line, nl);
    t += CRLF;
  } else if (nl > 0) {
    t.assign(head(line, nl));
    t += CRLF;
  } else if (nt > 0) {
    t.assign(head(text, nt));
    t += CRLF;
  }
  t += head(a, na);
  setfix(text, t, VFTXT);
  setfix(line, b, VFLIN);
}

void prtln(std::string_view a, std::string& b) {
  const int na = tl(a), nb = tl(b);
  // The result is built apart from b, since b is both an operand and the target.
  std::string t(head(a, na));
  t += head(b, nb);
  if (t.size() > static_cast<std::size_t>(VFTXT - 1)) t.resize(VFTXT - 1);
  setfix(b, t, b.size());
}

void PrependStr(std::string_view text, std::string_view line, std::string& outtext,
                std::string& outline) {
  const int nt = tl(text), nl = tl(line), nol = tl(outline), no = tl(outtext);
  // The polynomial's own text counts too: the join could not hold it.
  if (nt + nl + nol + no + 4 > VFTXT - 1) {
    ABORTA("AppendStr: reach MaxStrLength");
    return;
  }
  // The two pending lines can share one line only while no completed line stands between them.
  if (no == 0 && nl + nol <= VFLIN) {
    prtln(line, outline);
  } else if (no == 0) {
    // Too long to share, so line becomes the one completed line and outline stays pending behind
    // it.
    setfix(outtext, head(line, nl), VFTXT);
  } else {
    std::string t(head(line, nl));
    t += CRLF;
    t += head(outtext, no);
    setfix(outtext, t, VFTXT);
  }
  // The completed lines go in last because they belong in front of line, which by now heads
  // outtext or outline. The order read is text, line, the old outtext, outline.
  if (nt > 0) {
    const int now = tl(outtext);
    if (now == 0) {
      setfix(outtext, head(text, nt), VFTXT);
    } else {
      std::string t(head(text, nt));
      t += CRLF;
      t += head(outtext, now);
      setfix(outtext, t, VFTXT);
    }
  }
}

void AddPols(Vpolst& pl, const double* coef, int k) {
  if (k == 0) return;
  double* r = newrow(pl, k + 1);
  if (!r) return;
  r[1] = 1.0;
  // coef[j] belongs to B^j and moves up one slot, as slot 1 holds the constant.
  for (int j = 1; j <= k; ++j) r[j + 1] = coef[j];
}

void AddPolsNeg(Vpolst& pl, const double* coef, int k) {
  if (k == 0) return;
  double* r = newrow(pl, k + 1);
  if (!r) return;
  r[1] = 1.0;
  // Model coefficients are stored without the minus sign of 1 - c B: coef(1) = 0.4 gives the row
  // 1, -0.4.
  for (int j = 1; j <= k; ++j) r[j + 1] = -coef[j];
}

void AddPolsAsIs(Vpolst& pl, const double* coef, int k) {
  // With k = 0 a row of length 0 is still taken; polytx writes nothing for it, but it counts
  // towards VFMPOL.
  double* r = newrow(pl, k);
  if (!r) return;
  for (int j = 1; j <= k; ++j) r[j] = coef[j];
}

void polytx(std::string_view name, const double* coef, int n, double tol, std::string& text,
            std::string& line) {
  setfix(text, "", VFTXT);
  setfix(line, "", VFLIN);
  if (n < 1) return;
  // The terms are counted with the test the loop below uses to skip them, so the parentheses match
  // the number of terms that pass it.
  int nz = 0;
  for (int j = 1; j <= n; ++j)
    if (std::fabs(coef[j]) > tol) ++nz;
  if (nz > 1) setfix(line, "(", VFLIN);
  const std::string nm(head(name, tl(name)));
  for (int j = 1; j <= n; ++j) {
    const double c = coef[j];
    if (!(std::fabs(c) > tol)) continue;
    std::string pw;
    // Slot j holds the power j - 1: slot 1 has no operator, slot 2 is "B", slot 3 "B^2", slot 13
    // "B^12".
    if (j == 2) {
      pw = nm;
    } else if (j >= 3) {
      pw.assign(nm);
      pw.append("^");
      pw.append(j - 1 <= 9 ? fmtstr("(i1)", j - 1) : fmtstr("(i2)", j - 1));
    }
    const double r = std::round(c);
    std::string term;
    // Near-integers print without decimals: with tolerance 1e-6, 1.9999999 becomes "+2". The bound
    // 99.5 keeps the rounded value within the two digits of i2.
    if (std::fabs(c - r) < tol && std::fabs(c) < 99.5) {
      // k is at least 1 here: a value rounding to 0 would have to lie both above tol and below it.
      const int k = static_cast<int>(std::fabs(r));
      if (k >= 2) {
        term.push_back(c > 0 ? '+' : '-');
        term.append(k >= 10 ? fmtstr("(i2)", k) : fmtstr("(i1)", k));
        term.append(pw);
      } else if (j > 1) {
        // A coefficient of 1 or -1 before an operator shows its sign alone, as in "-B".
        term.push_back(c > 0 ? '+' : '-');
        term.append(pw);
      } else if (c < 0) {
        // The constant 1 is written only in a polynomial longer than its constant; alone, as a
        // factor, it stays blank.
        term.assign("-1");
      } else if (n > 1) {
        term.assign("1");
      }
    } else {
      // The format supplies a minus sign but no plus.
      if (c > 0) term.push_back('+');
      term.append(rtrim(fmtstr("(g11.4)", c)));
      term.append(pw);
    }
    if (!term.empty()) piece(term, text, line);
    if (runctl.errflg) return;
  }
  if (nz > 1) piece(")", text, line);
}

void factx(std::string_view name, int k, int p, std::string& line) {
  assert(k >= 1 && k < VFMCOF * 4);
  std::array<double, VFMCOF * 4 + 2> c{};
  c[1] = 1.0;
  c[static_cast<std::size_t>(k + 1)] = -1.0;
  std::string t, l;
  polytx(name, c.data(), k + 1, VFTOL, t, l);
  // A factor this short stays on one line, so t is blank and l is unchanged by the join. polytx
  // has also padded l to the size CatStr needs below.
  prtln(t, l);
  if (p >= 2) {
    std::string e("^");
    // One digit is written, so p is expected to be at most 9. For k = 12 and p = 2 the line is
    // (1-B^12)^2.
    e.append(fmtstr("(i1)", p));
    CatStr(e, VFLIN, l, VFLIN);
  }
  setfix(line, l, VFLIN);
}

void cmptx(std::string_view name, const Vpolst& pl, int d, int s, int ds, int sfull,
           std::string& text, std::string& line) {
  setfix(text, "", VFTXT);
  setfix(line, "", VFLIN);
  std::string pt, pln;
  for (int i = 1; i <= pl.n; ++i) {
    polytx(name, pl.c[static_cast<std::size_t>(i)].data(), pl.len[static_cast<std::size_t>(i)],
           VFTOL, pt, pln);
    if (runctl.errflg) return;
    AppendStr(pt, pln, text, line);
    if (runctl.errflg) return;
  }
  // A repeated regular difference prints as [(1-B)^2], a single one as (1-B).
  if (d >= 1) {
    factx(name, 1, d, pln);
    if (runctl.errflg) return;
    if (d >= 2) piece("[", text, line);
    if (!runctl.errflg) piece(pln, text, line);
    if (d >= 2 && !runctl.errflg) piece("]", text, line);
    if (runctl.errflg) return;
  }
  if (ds >= 1) {
    factx(name, s, ds, pln);
    if (runctl.errflg) return;
    piece(pln, text, line);
    if (runctl.errflg) return;
  }
  if (sfull == 1) {
    std::array<double, VFMCOF * 4 + 1> ones{};
    assert(s >= 1 && s <= VFMCOF * 4);
    // s ones are the powers 0 to s - 1: s = 4 gives (1+B+B^2+B^3).
    for (int j = 1; j <= s; ++j) ones[static_cast<std::size_t>(j)] = 1.0;
    polytx(name, ones.data(), s, VFTOL, pt, pln);
    if (runctl.errflg) return;
    AppendStr(pt, pln, text, line);
  }
}

namespace {

// One of mdltx's formulas: "[" A "]" side "=" M "  niid~(0," v "Va)".
void onefrm(std::string_view at, std::string_view al, std::string_view side, std::string_view mt,
            std::string_view ml, double v, std::string& out) {
  // The formula grows in local buffers and reaches out only at the end, so a stop on the way
  // leaves out unchanged.
  std::string text = frmtxt(), line = frmlin();
  setfix(line, "[", VFLIN);
  AppendStr(at, al, text, line);
  if (!runctl.errflg) piece(side, text, line);
  if (!runctl.errflg) AppendStr(mt, ml, text, line);
  if (!runctl.errflg) piece("  niid~(0," + rtrim(fmtstr("(g11.4)", v)), text, line);
  if (!runctl.errflg) piece("Va)", text, line);
  // The last line is still pending and would be lost without this flush. As text starts blank, a
  // formula that fits one line gets no CR LF.
  if (!runctl.errflg) AppendLine(text, line);
  if (runctl.errflg) return;
  setfix(out, text, VFTXT);
}

}  // namespace

void mdltx(std::string_view name, const Vpolst& ar, int d, int s, int ds, const Vpolst& ma,
           double vc, double vm, std::string& textc, std::string& textm) {
  // The cycle's differences: two regular differences belong to the cycle's
  // own model, so the AR side keeps what is left of them and the MA side
  // receives the ones the model lacks.
  int cd = 0, cds = 0, csf = 0, mad = 0;
  if (d >= 2) {
    cd = d - 2;
    cds = ds;
  } else {
    // Since 1-B^s is (1-B)(1+B+...+B^(s-1)), a seasonal difference supplies one regular difference
    // and leaves the sum. With d = 1, ds = 1 the sum stays on the AR side and the MA side gets
    // nothing; with d = 0, ds = 1 it gets (1-B), with d = ds = 0 (1-B)^2.
    csf = ds;
    mad = std::max(0, 2 - d - ds);
  }
  std::string at, al, mt, ml;
  cmptx(name, ar, d, s, ds, 0, at, al);
  if (runctl.errflg) return;
  cmptx(name, ma, 0, s, 0, 0, mt, ml);
  if (runctl.errflg) return;
  onefrm(at, al, "]m(t)=", mt, ml, vm, textm);
  if (runctl.errflg) return;
  cmptx(name, ar, cd, s, cds, csf, at, al);
  if (runctl.errflg) return;
  // With no difference to add, the MA text made for textm is used again.
  if (mad > 0) {
    cmptx(name, ma, mad, s, 0, 0, mt, ml);
    if (runctl.errflg) return;
  }
  onefrm(at, al, "]C(t)=", mt, ml, vc, textc);
}

void arimfr(const double* hp, double vtrend, double vratio, std::string& textc,
            std::string& textm) {
  const Vrnpar& v = vrnpar;
  Vpolst ar, ma;
  AddPolsAsIs(ar, hp, 3);
  if (!runctl.errflg) AddPolsNeg(ar, v.phi.data(), v.p);
  if (!runctl.errflg) addsea(ar, v.bp == 1, v.bphi[1], v.mq);
  if (!runctl.errflg && v.q > 0) AddPolsNeg(ma, v.th.data(), v.q);
  if (!runctl.errflg) addsea(ma, v.bq == 1, v.bth[1], v.mq);
  if (runctl.errflg) return;
  // The cycle's variance comes before the other one in mdltx's arguments: vtrend 0.5 and vratio
  // 0.1 give vc = 0.05, vm = 0.5.
  mdltx("B", ar, v.d, v.mq, v.bd, ma, vtrend * vratio, vtrend, textc, textm);
}

void compfr(const double* hp, const Vcmpfr& cm, bool tran, const double* ma, int nma,
            double vtrend, double vratio, double vscale, std::string& textc, std::string& textm) {
  Vpolst ar, ml;
  AddPolsAsIs(ar, hp, 3);
  // The four AR rows are taken even where a length is 0, which leaves one free of the five a list
  // can hold.
  if (!runctl.errflg) AddPolsAsIs(ar, cm.trs.data(), cm.ntrs);
  if (!runctl.errflg) AddPolsAsIs(ar, cm.tas.data(), tran ? cm.ntas : 0);
  if (!runctl.errflg) AddPolsAsIs(ar, cm.tan.data(), tran ? cm.ntan : 0);
  if (!runctl.errflg) AddPolsAsIs(ml, ma, nma);
  if (runctl.errflg) return;
  const double vm = vscale * vtrend;
  // Seasonal differences count as regular ones here, with ds = 0: d = 1 and bd = 1 print as
  // [(1-B)^2] in the first formula and leave no difference in the cycle's.
  mdltx("B", ar, vrnpar.d + vrnpar.bd, 1, 0, ml, vm * vratio, vm, textc, textm);
}

void cmpfrm(const double* hp, int comp, const Vcmpfr& cm, double vtrend, double vratio,
            double vscale, std::string& textc, std::string& textm) {
  switch (comp) {
    case 1:
      compfr(hp, cm, false, cm.thtc.data(), cm.nthtc, vtrend, vratio, vscale, textc, textm);
      break;
    case 2:
      compfr(hp, cm, true, cm.thsa.data(), cm.nthsa, vtrend, vratio, vscale, textc, textm);
      break;
    case 3:
      // The ARIMA case has no use for cm or vscale; its variances are not rescaled.
      arimfr(hp, vtrend, vratio, textc, textm);
      break;
    default:
      break;
  }
}

void zfrm(const double* hp, std::string& line) {
  std::string text = frmtxt(), l, pt, pl;
  factx("B", 1, 2, l);
  piece("z(t)=", text, l);
  // The fine tolerance keeps small coefficients that the other formulas drop: 5e-7 is below 1e-6
  // but is still written here.
  polytx("B", hp, 3, 1.0e-16, pt, pl);
  if (!runctl.errflg) AppendStr(pt, pl, text, l);
  if (!runctl.errflg) piece("b(t)", text, l);
  if (!runctl.errflg) AppendLine(text, l);
  if (runctl.errflg) return;
  // The caller gets one line, so whatever passes the first VFLIN characters of the text is cut.
  setfix(line, head(text, VFLIN), VFLIN);
}

}  // namespace hv
