/*
** The compact year-by-period printer: a series as a dash-framed table of
** years by periods whose column width and decimals come from the values
** themselves, every line format built at run time; the print widths of
** real and integer vectors; and the dash-framed column headings of the
** catalogue and trend-table printers.
**
** Invariants: the caller's series is never changed (values are printed
** from a local copy as long as the longest series); every line stays
** within 80 columns, or 132 with -w.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/fmtio.h"
#include "core/runrec.h"
#include "output/tblprt.h"
#include "core/txtutl.h"
#include "core/vecutl.h"

namespace hv {

namespace {

constexpr std::string_view MONTHS = "JanFebMarAprMayJunJulAugSepOctNovDec";
constexpr std::string_view QUARTERS = "1st2nd3rd4th";
constexpr double LOG95 = 0.9777236052888477;  // log10 9.5

// Items of a line whose count is known only at run time.  The texts are
// kept here, since the item list refers to them where they live.
struct Args {
  FmtItems<64> items;
  std::array<std::string, 64> keep;
  int nkeep = 0;
  void text(std::string s) {
    assert(nkeep < 64);  // a heading holds at most 3 + 2 * PSP texts
    std::string& k = keep[static_cast<std::size_t>(nkeep++)];
    k = std::move(s);
    items.text(k);
  }
  void integer(int v) { items.integer(v); }
  void reals(const double* x, int m) { items.reals(x, m); }
};

void put(int unit, std::string_view fmt, const Args& args) { wrtitm(unit, fmt, args.items); }

// A row of year and values.  The row formats end their first line with a
// '/' that the colon does not guard, so a row that fills its line exactly
// would be followed by an empty line the table does not have: that last
// empty record is dropped.
void put_row(int unit, std::string_view fmt, int year, const double* v, int m) {
  FmtItems<2> a;
  a.integer(year);
  a.reals(v, m);
  int st = FMT_OK;
  std::string& out = fmtrecs(fmt, a, st);
  if (st == FMT_BADTMPL) return;
  std::size_t end = out.size() >= 1 ? out.size() - 1 : 0;  // the last record's line end
  std::size_t prev = end > 0 ? out.rfind('\n', end - 1) : std::string::npos;
  if (prev != std::string::npos &&
      out.find_first_not_of(' ', prev + 1) == end)
    out.erase(prev + 1);
  putrecs(unit, out);
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }

}  // namespace

void rwidth(const double* x, int n, int ndec, int& iw, int& nz) {
  iw = 0;
  nz = 0;
  for (int i = 1; i <= n; ++i) {
    double v = x[i];
    int digs;
    if (fpeq(v, 0.0)) {
      digs = 2;
    } else {
      digs = static_cast<int>(std::trunc(std::log10(std::fabs(v)))) + 1;
      if (digs < 1) digs = 1;
    }
    int width = digs + (ndec > 0 ? ndec + 1 : 0) + (v < 0.0 ? 1 : 0);
    iw = std::max(iw, width);
    if (!fpeq(v, 0.0)) {
      double d = std::log10(std::fabs(v)) - LOG95;
      int g = d < LOG95 ? static_cast<int>(std::ceil(std::fabs(d))) - 1 : 0;
      nz = std::max(nz, g);
    }
  }
}

void iwidth(const int* ix, int n, int& iw) {
  iw = 0;
  for (int i = 1; i <= n; ++i) {
    long long v = ix[i];
    int w = v < 0 ? 1 : 0;
    if (v < 0) v = -v;
    int d = 1;
    while (v >= 10) {
      v /= 10;
      ++d;
    }
    iw = std::max(iw, w + d);
  }
}

namespace {

// The heading records prtcol made last, with what they were made from:
// they are a function of its arguments and the year rows' gap alone, so a
// call with the same ones (the forecast part of a table, the next table
// of the same kind) writes them again instead of making them again, and
// keeping them carries nothing from one table or specification to the
// next.
struct Colkeep {
  bool made = false;
  int ncol = 0, ipanel = 0, ncolpp = 0, colw = 0, nper = 0, sumtyp = 0, gap = 0, code = 0,
      gapyr = 0;
  std::string sumlbl, fmt, labels;
  std::string recs;
};

// The dash-framed headings of prtcol appended to recs (see prtcol).
void col_records(std::string& recs, int ncol, int ipanel, int ncolpp, int colw, int nper,
                 int sumtyp, std::string_view sumlbl, int gap, int code, std::string_view fmt,
                 std::string_view labels) {
  int s = code == 35 ? 15 : code == 56 ? 16 : code + 12;
  int d = (colw + gap) * ncolpp + (sumtyp > 4 ? 10 : colw + s);
  d = std::clamp(d, 1, 132);
  // The rule, a blank and d - 1 dashes, from a constant one, rather than a
  // text of its own each time.
  static constexpr std::array<char, 132> RULE = [] {
    std::array<char, 132> r{};
    r.fill('-');
    r[0] = ' ';
    return r;
  }();
  const std::string_view dash(RULE.data(), static_cast<std::size_t>(d));

  auto label = [&](int k) { return labels.substr(static_cast<std::size_t>(k * PTHDR), PTHDR); };
  int lo = 1, hi = ncol - 1;
  if (ipanel > 0) {
    lo = (ipanel - 1) * ncolpp + 1;
    hi = ncol < ipanel * ncolpp + 2 ? nper : ipanel * ncolpp;
  }
  std::string sl(PTHDR, ' ');
  sl.replace(static_cast<std::size_t>(std::max(colw - 5, 0)), 5, sumlbl.substr(0, 5));
  fmtapp(recs, "(a)", dash);
  const int nlab = hi - lo + 1;
  if (ipanel == 0 && nlab > tblslt(nlab)) {
    // More periods than the template's slots: the headings in the columns
    // of the composed rows (wrttbl), cycle after cycle.
    const std::size_t cw = static_cast<std::size_t>(colw);
    const std::size_t lead = static_cast<std::size_t>(6 + tblfmt.tbgyr);
    std::string line(lead, ' ');
    line.replace(1, 5, label(0).substr(0, 5));
    for (int k = 1; k <= nlab; ++k) {
      if (k > 1 && tbnewl(k, ncolpp, nlab)) {
        fmtapp(recs, "(a)", line);
        line.assign(lead, ' ');
      }
      line.append(static_cast<std::size_t>(gap), ' ');
      line.append(label(lo + k - 1).substr(0, cw));
    }
    if (sumtyp != 5) {
      if (nlab % tblslt(nlab) == 0) {
        line.append(static_cast<std::size_t>(code), ' ');
        line.append(std::string_view(sl).substr(0, cw + 2));
      } else {
        if (tbnewl(nlab + 1, ncolpp, nlab)) {
          fmtapp(recs, "(a)", line);
          line.assign(lead, ' ');
        }
        line.append(static_cast<std::size_t>(gap), ' ');
        line.append(std::string_view(sl).substr(0, cw));
      }
    }
    fmtapp(recs, "(a)", line);
  } else {
    // The headings one after the other in a buffer on the stack: the
    // row-label heading, at most PTCOL period headings and the summary
    // label (a text longer than that room, which no table makes, is cut).
    std::array<char, (PTCOL + 2) * PTHDR> text;
    std::size_t nt = 0;
    auto put = [&text, &nt](std::string_view t) {
      const std::size_t m = std::min(t.size(), text.size() - nt);
      std::memcpy(text.data() + nt, t.data(), m);
      nt += m;
    };
    put(label(0));
    for (int k = lo; k <= hi; ++k) put(label(k));
    int nitem = nlab + 1;
    if (sumtyp != 5) {
      put(sl);
      ++nitem;
    }
    fmtapp(recs, fmt, TxtArr{text.data(), nitem, PTHDR});
  }
  fmtapp(recs, "(a)", dash);
}

}  // namespace

void prtcol(int ncol, int ipanel, int ncolpp, int colw, int nper, int unit, int sumtyp,
            std::string_view sumlbl, int gap, int code, std::string_view fmt,
            std::string_view labels) {
  static Colkeep k;
  const int gapyr = tblfmt.tbgyr;
  if (!(k.made && k.ncol == ncol && k.ipanel == ipanel && k.ncolpp == ncolpp && k.colw == colw &&
        k.nper == nper && k.sumtyp == sumtyp && k.gap == gap && k.code == code &&
        k.gapyr == gapyr && k.sumlbl == sumlbl && k.fmt == fmt && k.labels == labels)) {
    k.made = false;
    k.recs.clear();
    col_records(k.recs, ncol, ipanel, ncolpp, colw, nper, sumtyp, sumlbl, gap, code, fmt, labels);
    k.ncol = ncol;
    k.ipanel = ipanel;
    k.ncolpp = ncolpp;
    k.colw = colw;
    k.nper = nper;
    k.sumtyp = sumtyp;
    k.gap = gap;
    k.code = code;
    k.gapyr = gapyr;
    k.sumlbl.assign(sumlbl);
    k.fmt.assign(fmt);
    k.labels.assign(labels);
    k.made = true;
  }
  putrecs(unit, k.recs);
}

void prttbl(const Date& begdate, int sp, const double* x, int nobs, std::string_view title,
            int ndec) {
  assert(sp >= 1 && sp <= PSP && nobs >= 0 && nobs <= PLEN);
  const int unit = iounit.outunt;
  if (lentrm(title) > 1) wrtfmt(unit, "(/,' ',a)", title.substr(0, static_cast<std::size_t>(lentrm(title))));
  if (nobs < 1) return;

  // Decimals N and width W.
  int iw = 0, nz = 0;
  rwidth(x, nobs, ndec, iw, nz);
  int nd = ndec;
  if (ndec < nz) {
    nd = std::min(nz + 2, 11);
    iw += nd - ndec;
  }
  int w = std::clamp(iw + (nd == 0 ? 1 : 0), 3, 15);

  // The local copy, halves nudged so that they print rounded up.
  std::array<double, PLEN + 1> v;
  for (int i = 1; i <= nobs; ++i) {
    double t = x[i];
    if (nd == 0 && fpeq(t - std::ceil(t - 0.5), 0.5)) t += 0.01;
    v[static_cast<std::size_t>(i)] = t;
  }

  // Year width Y and heading.
  const int y1 = begdate.year;
  int ylast = sp == 1 ? y1 + nobs - 1 : y1 + nobs;
  int yw = 0;
  std::array<int, 2> yv{0, ylast};
  iwidth(yv.data(), 1, yw);
  int ndig = yw;
  yw = std::max(yw, 2);
  std::string_view yhead = ndig >= 4 ? "Year" : "Yr";
  const int h = static_cast<int>(yhead.size());
  const bool wide = pgctl.wide;

  if (sp == 1) {
    int b = wide ? 130 : 78;
    int np = std::max(1, std::min({static_cast<int>(std::floor(std::sqrt(static_cast<double>(nobs)))),
                                   b / (yw + w + 5), 5}));
    int nr = (nobs + np - 1) / np;
    Args dash, head;
    for (int k = 1; k <= np; ++k) {
      dash.text((k == 1 ? "  " : "   ") + std::string(static_cast<std::size_t>(yw + w + 2), '-'));
      head.text(blanks((k == 1 ? yw + 2 : yw + 3) - h));
      head.text(std::string(yhead));
      std::string_view val = std::string_view("Value").substr(0, static_cast<std::size_t>(std::min(w, 5)));
      head.text(blanks(w + 2 - static_cast<int>(val.size())));
      head.text(std::string(val));
    }
    put(unit, "(200(a))", dash);
    put(unit, "(a,a,a,a,4(a,a,a,a))", head);
    put(unit, "(200(a))", dash);
    // One pair a line would give a repeat count of 0, which the formatter
    // refuses; a count of 1 prints the same, the colon ending the line.
    std::string fmt = fmtstr(
        "('((i',i2.2,',f',i2.2,'.',i2.2,',:',i2,'(i',i2.2,',f',i2.2,        '.',i2.2,')))')",
        yw + 2, w + 2, nd, std::max(np - 1, 1), yw + 3, w + 2, nd);
    for (int r = 1; r <= nr; ++r) {
      Args line;
      for (int k = r; k <= nobs; k += nr) {
        line.integer(y1 + k - 1);
        line.reals(&v[static_cast<std::size_t>(k)], 1);
      }
      put(unit, fmt, line);
    }
    return;
  }

  // Layout: values per line L and per row.
  const int bp = (wide ? 128 : 76) - h;
  int nl, perrow;
  bool fiveyr = sp == 2 || sp == 3 || sp == 5;
  if (sp == 4) {
    nl = 4;
    perrow = 4;
  } else if (fiveyr) {
    nl = sp;
    perrow = 5 * sp;
  } else if (sp == 12) {
    nl = 12 * (w + 2) <= bp ? 12 : 6 * (w + 2) <= bp ? 6 : 4;
    perrow = 12;
  } else {
    nl = std::min(bp / (w + 2), 5);
    perrow = sp;
  }
  const int f1 = begdate.period;
  assert(f1 >= 1 && f1 <= sp);
  int nfirst = fiveyr ? std::min(nobs, sp * (5 - y1 % 5) - f1 + 1) : std::min(nobs, sp - f1 + 1);

  const int rowlen = yw + w + 5 + (nl - 1) * (w + 2);
  const std::string dash = "  " + std::string(static_cast<std::size_t>(rowlen - 2), '-');
  wrtfmt(unit, "(200(a))", dash);

  // Heading lines: one per line of a year row.
  int nhl = (sp >= 6 && nl < sp) ? (sp + nl - 1) / nl : 1;
  for (int hl = 1; hl <= nhl; ++hl) {
    bool last = hl == nhl;
    int plo = (hl - 1) * nl + 1;
    int phi = nhl == 1 ? sp : std::min(hl * nl, sp);
    Args a;
    if (last) {
      a.text(blanks(yw + 2 - h));
      a.text(std::string(yhead));
    } else {
      a.text(blanks(yw + 2));
    }
    a.text(blanks(w));
    for (int p = plo; p <= phi; ++p) {
      if (p > plo) a.text(blanks(w - 1));
      if (sp == 12)
        a.text(std::string(MONTHS.substr(static_cast<std::size_t>(3 * (p - 1)), 3)));
      else if (sp == 4)
        a.text(std::string(QUARTERS.substr(static_cast<std::size_t>(3 * (p - 1)), 3)));
      else
        a.integer(p);
    }
    std::string fmt;
    if (sp == 12)
      fmt = last ? fmtstr("('(a,a,a,a,',i2.2,'(a,a))')", phi - plo)
                 : fmtstr("('(a,a,a,',i2.2,'(a,a))')", phi - plo);
    else if (sp == 4)
      fmt = "(a,a,a,a,3(a,a))";
    else if (fiveyr)
      fmt = "(a,a,a,i3,5(a,i3))";
    else
      fmt = last ? "(a,a,a,i3,4(a,i3))" : "(a,a,i3,4(a,i3))";
    put(unit, fmt, a);
  }
  wrtfmt(unit, "(200(a))", dash);

  // First row.
  {
    std::string fmt;
    if (f1 <= nl) {
      fmt = fmtstr("('(i',i2.2,',',i3,'x,:',i2,'f',i2.2,'.',i2.2,',/,(',i2,            'x,:',i2,'f',"
                   "i2.2,'.',i2.2,'))')",
                   yw + 2, (f1 - 1) * (w + 2) + 1, nl - f1 + 1, w + 2, nd, yw + 3, nl, w + 2, nd);
    } else {
      int skip = (f1 - 1) / nl;
      int nb = yw + 3 + ((f1 - 1) % nl) * (w + 2);
      int nv = std::min(nl, perrow) - (f1 - 1) % nl;
      fmt = fmtstr("('(i',i2.2,',',i1,'(/),',i2,'x,',i2,'f',i2.2,'.',i2.2,             ':,/,(',i2,"
                   "'x,:',i2,'f',i2.2,'.',i2.2,'))')",
                   yw + 2, skip, nb, nv, w + 2, nd, yw + 3, nl, w + 2, nd);
    }
    put_row(unit, fmt, y1, &v[1], nfirst);
  }
  // Following rows.
  std::string fmt = fmtstr("('(i',i2.2,',f',i2.2,'.',i2.2,',:',i2,'f',i2.2,'.',i2.2,           "
                           "'        ,/,(',i2,'x,:',i2,'f',i2.2,'.',i2.2,'))')",
                           yw + 2, w + 3, nd, nl - 1, w + 2, nd, yw + 3, nl, w + 2, nd);
  for (int k = nfirst + 1; k <= nobs; k += perrow) {
    int m = std::min(perrow, nobs - k + 1);
    Date d;
    addate(begdate, sp, k - 1, d);
    if (sp != 4 && !pgctl.rflag) wrtfmt(unit, "()");
    put_row(unit, fmt, d.year, &v[static_cast<std::size_t>(k)], m);
  }
  wrtfmt(unit, "(200(a))", dash);
}

}  // namespace hv
