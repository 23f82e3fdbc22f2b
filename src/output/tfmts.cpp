/*
** The print layout of the run's year-by-period tables: tfmts chooses the
** number width, the numbers per line, the row, summary, heading and footer
** formats and the column headings from the range and decimals of the
** series; tmplfl fills the number placeholders of a row template.
**
** Invariant: tblfmt changes only through a successful tfmts, which
** rewrites every field.
*/
#include "output/tblprt.h"

#include <cassert>
#include <cmath>
#include <string>

#include "platform/fmtio.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "core/vecutl.h"

namespace hv {

namespace {

// Odd elements print a year row, even ones the summary row under it; '@'
// is a number, '#' the row total.
constexpr std::string_view ROWTPL[25] = {
    "",
    "(2x,i4,3x,3(3(1x,@):,/,9x),3(1x,@),4x,#)",
    "(1x,a5,3x,3(3(1x,@):,/,9x),3(1x,@))",
    "(2x,i4,4x,3(1x,@):,/,11x,@,35x,#)",
    "(1x,a5,4x,3(1x,@):,/,11x,@)",
    "(2x,i4,3x,2(4(1x,@):,/,9x),4(1x,@),3x,#)",
    "(1x,a5,3x,2(4(1x,@):,/,9x),4(1x,@))",
    "(2x,i4,3x,4(1x,@),3x,#)",
    "(1x,a5,3x,4(1x,@))",
    "(2x,i4,4x,2(4(6x,@):,/,9x),4(6x,@),10x,#)",
    "(1x,a5,4x,2(4(6x,@):,/,9x),4(6x,@))",
    "(2x,i4,4x,4(6x,@),10x,#)",
    "(1x,a5,4x,4(6x,@))",
    "(2x,i4,4x,6(1x,@):,/,10x,6(1x,@),4x,#)",
    "(1x,a5,4x,6(1x,@):,/,10x,6(1x,@))",
    "(2x,i4,4x,6(1x,@):,/,10x,6(1x,@),4x,#)",
    "(1x,a5,4x,6(1x,@):,/,10x,6(1x,@))",
    "(2x,i4,4x,8(1x,@):,/,10x,4(1x,@),56x,#)",
    "(1x,a5,4x,8(1x,@):,/,10x,4(1x,@))",
    "(2x,i4,4x,12(1x,@),4x,#)",
    "(1x,a5,4x,12(1x,@))",
    "(2x,i4,3x,5(2(1x,@):,/,9x),2(1x,@),4x,#)",
    "(1x,a5,3x,5(2(1x,@):,/,9x),2(1x,@))",
    "(2x,i4,3x,2(1x,@):,/,9x,2(1x,@),4x,#)",
    "(1x,a5,3x,2(1x,@):,/,9x,2(1x,@))",
};

// The same rows with a one-character flag after each number.
constexpr std::string_view FLGTPL[25] = {
    "",
    "(2x,i4,3x,3(3(@,a):,/,9x),3(@,a),4x,#)",
    "(1x,a5,3x,3(3(@,a):,/,9x),3(@,a))",
    "(2x,i4,4x,3(@,a):,/,10x,@,a,35x,#)",
    "(1x,a5,4x,3(@,a):,/,10x,@,a1)",
    "(2x,i4,3x,2(4(@,a):,/,9x),4(@,a),3x,#)",
    "(1x,a5,3x,2(4(@,a):,/,9x),4(@,a))",
    "(2x,i4,3x,4(@,a),3x,#)",
    "(1x,a5,3x,4(@,a))",
    "(2x,i4,4x,2(4(5x,@,a):,/,9x),4(5x,@,a),10x,#)",
    "(1x,a5,4x,2(4(5x,@,a):,/,9x),4(5x,@,a))",
    "(2x,i4,4x,4(5x,@,a),10x,#)",
    "(1x,a5,4x,4(5x,@,a))",
    "(2x,i4,4x,6(@,a):,/,10x,6(@,a),4x,#)",
    "(1x,a5,4x,6(@,a):,/,10x,6(@,a))",
    "(2x,i4,4x,6(@,a):,/,10x,6(@,a),4x,#)",
    "(1x,a5,4x,6(@,a):,/,10x,6(@,a))",
    "(2x,i4,4x,8(@,a):,/,10x,4(@,a),56x,#)",
    "(1x,a5,4x,8(@,a):,/,10x,4(@,a))",
    "(2x,i4,4x,12(@,a),4x,#)",
    "(1x,a5,4x,12(@,a))",
    "(2x,i4,3x,5(2(@,a):,/,9x),2(@,a),4x,#)",
    "(1x,a5,3x,5(2(@,a):,/,9x),2(@,a))",
    "(2x,i4,3x,2(@,a):,/,9x,2(@,a),4x,#)",
    "(1x,a5,3x,2(@,a):,/,9x,2(@,a))",
};

// Three characters to a name, cut out at 3 * (k - 1): period 5 starts at offset 12 and gives
// "May".
constexpr std::string_view MONTHS = "JanFebMarAprMayJunJulAugSepOctNovDec";
constexpr std::string_view QUARTERS = "1st2nd3rd4th";

// The text of a number a run-time format item is built from.
std::string digits(int v) {
  // Twelve blanks are room for any int with its sign. itoc moves the 1-based ipos past what it
  // wrote, so ipos - 1 is the length kept; if ipos has not moved, the result is empty.
  std::string s(12, ' ');
  int ipos = 1;
  itoc(v, s, ipos);
  s.resize(static_cast<std::size_t>(ipos > 1 ? ipos - 1 : 0));
  return s;
}

// Store text into a fixed-length field, blank after it.
void setfix(std::string& field, std::string_view text) {
  // The field keeps the length it came with: shorter text is padded and longer text is cut, so a
  // caller must size the field first.
  std::size_t n = field.size();
  field.assign(n, ' ');
  field.replace(0, std::min(n, text.size()), text.substr(0, std::min(n, text.size())));
}

}  // namespace

// Element 0 is an empty filler, so k indexes the table unshifted and 0 is refused.
std::string_view rowtpl(int k) {
  assert(k >= 1 && k <= 24);
  return ROWTPL[k];
}

std::string_view flgtpl(int k) {
  assert(k >= 1 && k <= 24);
  return FLGTPL[k];
}

int tblslt(int nper) { return nper == 4 ? 4 : 12; }

// True when value k (counted from 1) begins a print line. The position restarts with each table
// row, so a short last line is not carried over: with nper 4 and ncol 3, both k = 4 (3 % 3) and k
// = 5 (4 % 4 = 0) begin one. The first value is excluded by the assertion, as the formula would be
// true for it too.
bool tbnewl(int k, int ncol, int nper) {
  assert(k > 1 && ncol >= 1);
  return ((k - 1) % tblslt(nper)) % ncol == 0;
}

// Trailing blanks of s1 and s2 are dropped before they are put in, and a negative ntmpl counts as
// zero. nout receives the length of the filled text without the padding that out may carry after
// it.
void tmplfl(std::string_view tmpl, std::string& out, std::string_view s1, std::string_view s2,
            int ntmpl, int& nout) {
  std::string_view a = s1.substr(0, static_cast<std::size_t>(lentrm(s1)));
  std::string_view b = s2.substr(0, static_cast<std::size_t>(lentrm(s2)));
  std::size_t n = std::min(tmpl.size(), static_cast<std::size_t>(ntmpl > 0 ? ntmpl : 0));
  std::string text;
  text.reserve(n + 8 * (a.size() + b.size()));
  for (std::size_t i = 0; i < n; ++i) {
    char c = tmpl[i];
    if (c == '@')
      text.append(a);
    else if (c == '#')
      text.append(b);
    else
      text += c;
  }
  nout = static_cast<int>(text.size());
  // out may grow here but never shrinks, so setfix cuts nothing and blanks whatever a longer
  // earlier text left behind.
  if (out.size() < text.size()) out.resize(text.size(), ' ');
  setfix(out, text);
}

// Builds a format by means of a format: the doubled quotes come out as single ones, and the a and
// i items write the widths and decimals as text. Width 8 with two decimals gives f12.2 for the
// total and f10.2 for the other figures, the second line starting with 30x when not wide.
void tfmts3(int ndec, int mode, int width, bool wide, std::string& ftrfmt) {
  // Mode 0 has two decimals whatever ndec is; the other modes follow ndec, and when it is zero
  // mode 2 still gets two.
  int e = mode == 0 ? 2 : (ndec > 0 ? ndec : (mode == 2 ? 2 : 0));
  std::string t1 = digits(width + 2);
  std::string t2 = digits(width + 4);
  std::string f;
  if (!wide) {
    f = fmtstr("('(/, 2x,''Table Total- '',f',a,'.',i1,',3x,''Mean- '',f',         a,'.',i1,"
               "',3x,''Std. Dev.- '',f',a,'.',i1,',/,',i2,             'x,''Min - '',f',a,'.',"
               "i1,',8x,''Max - '',f',a,'.',i1,')')",
               t2, e, t1, e, t1, e, width + 22, t1, e, t1, e);
  } else {
    f = fmtstr("('(/,15x,''Table Total- '',f',a,'.',i1,',8x,''Mean- '',f',         a,'.',i1,"
               "',8x,''Std. Deviation- '',f',a,'.',i1,',/,',i2,        'x,''Min - '',f',a,'.',"
               "i1,',18x,''Max - '',f',a,'.',i1,')')",
               t2, e, t1, e, t1, e, width + 40, t1, e, t1, e);
  }
  ftrfmt.assign(132, ' ');
  setfix(ftrfmt, f);
}

// a is the width the largest value needs: its integer digits, the decimals, the point and a sign.
// For 1234.5 with one decimal, trunc(log10) is 3, so a = 3 + 1 + 3 = 7, which fits width 8. The
// decimals are later written with i1, so ndec must lie between 0 and 9.
void tfmts(int sp, int ndec, double xmax, double xmin, int mode, bool wide, bool& ok) {
  assert(sp >= 1 && sp <= PSP);
  int d = ndec;
  int a;
  if (mode == 1 && std::fabs(xmin) > xmax) {
    a = static_cast<int>(std::trunc(std::log10(std::fabs(xmin)))) + d + 3;
  } else {
    // A maximum that is not positive (an all-negative span) is measured by
    // the larger magnitude, as the additive branch does; log10 of it would
    // not be defined.
    double big = xmax > 0.0 ? xmax : std::fmax(std::fabs(xmax), std::fabs(xmin));
    // log10 of zero is minus infinity, which cannot be converted to int.
    if (fpeq(big, 0.0))
      a = d + 3;
    else
      a = static_cast<int>(std::trunc(std::log10(big))) + d + 3;
    if (mode == 0 || mode == 2) {
      // Values below 1 have a zero or negative logarithm, so the width gets a lower bound: 0.9
      // with two decimals gives 0 + 2 + 3 = 5, raised to 6.
      int lo = d == 0 ? 6 : d + 4;
      if (a < lo) a = lo;
    }
  }

  int w, n;
  // From here w is the field width and n the numbers that fit a narrow line; n also selects the
  // template below.
  if (a <= 8) {
    w = 8;
    n = 6;
  } else if (a <= 12) {
    w = 12;
    n = 4;
  } else if (a <= 15) {
    w = 15;
    n = 3;
  } else if (a <= 21) {
    w = 21;
    n = 2;
  } else {
    writln("ERROR: Data too large for Halvorix-Vornes print format.", filpool.scrunt,
           iounit.errunt, true);
    writln("       Try dividing the series by power of 10, or use the", filpool.scrunt,
           iounit.errunt, false);
    writln("       divpower argument found in the series and composite specs.", filpool.scrunt,
           iounit.errunt, false);
    // Returning here leaves tblfmt as it was, so an earlier layout stays in force.
    ok = false;
    return;
  }

  int tmpl, ncol;
  if (sp != 4) {
    if (!wide) {
      // Indices of year rows in ROWTPL, hence odd; each must hold as many numbers per line as ncol
      // says, or tbnewl breaks lines where the row format does not.
      static constexpr int T[4] = {13, 5, 1, 21};
      int k = n == 6 ? 0 : n == 4 ? 1 : n == 3 ? 2 : 3;
      tmpl = T[k];
      ncol = n;
    } else {
      static constexpr int T[4] = {19, 17, 15, 5};
      static constexpr int C[4] = {12, 8, 6, 4};
      int k = n == 6 ? 0 : n == 4 ? 1 : n == 3 ? 2 : 3;
      tmpl = T[k];
      ncol = C[k];
      if (n == 2) w = 21;
    }
  } else if (!wide) {
    // Four quarters fit one line at width 12, so data that would fit width 8 is widened as well.
    if (n >= 4) {
      tmpl = 7;
      ncol = 4;
      w = 12;
    } else if (n == 3) {
      tmpl = 3;
      ncol = 3;
    } else {
      tmpl = 23;
      ncol = 2;
    }
  } else if (n >= 3) {
    tmpl = 11;
    ncol = 4;
    w = 15;
  } else {
    tmpl = 7;
    ncol = 4;
  }

  Tblfmt f;
  f.tbtmpl = tmpl;
  f.tbncol = ncol;
  f.tbwid = w;
  // These gaps repeat the blanks written in ROWTPL: after the year, before each number and before
  // the total. Template 3 has 4x, 1x and 35x, hence 4, 1 and 35. A change to a template's spacing
  // must be made here too.
  switch (tmpl) {
    case 1: f.tbgyr = 3; f.tbgval = 1; f.tbgtot = 4; break;
    case 3: f.tbgyr = 4; f.tbgval = 1; f.tbgtot = 35; break;
    case 5: case 7: f.tbgyr = 3; f.tbgval = 1; f.tbgtot = 3; break;
    case 9: case 11: f.tbgyr = 4; f.tbgval = 6; f.tbgtot = 10; break;
    case 13: case 15: case 19: f.tbgyr = 4; f.tbgval = 1; f.tbgtot = 4; break;
    case 17: f.tbgyr = 4; f.tbgval = 1; f.tbgtot = 56; break;
    default: f.tbgyr = 3; f.tbgval = 1; f.tbgtot = 4; break;  // 21, 23
  }

  // i1 holds a single digit, so widths from 10 up need i2. The total is two columns wider than the
  // values, at least 10, and can use i2 throughout: width 8 with one decimal gives f8.1 and f10.1.
  std::string s1 = w <= 9 ? fmtstr("('f',i1,'.',i1)", w, d) : fmtstr("('f',i2,'.',i1)", w, d);
  std::string s2 = fmtstr("('f',i2,'.',i1)", w + 2, d);
  std::string_view yt = ROWTPL[tmpl];
  std::string_view st = ROWTPL[tmpl + 1];
  tmplfl(yt, f.tbrfmt, s1, s2, static_cast<int>(yt.size()), f.tbrlen);
  tmplfl(st, f.tbsfmt, s1, s2, static_cast<int>(st.size()), f.tbslen);
  tfmts3(d, mode, w, wide, f.tbffmt);
  std::string h1 = w <= 9 ? fmtstr("('a',i1)", w) : fmtstr("('a',i2)", w);
  std::string h2 = fmtstr("('a',i2)", w + 2);
  int nh = 0;
  // The heading reuses the year row with a8 where the row has f8.1, so both share the same spacing
  // and line breaks.
  tmplfl(yt, f.tbhfmt, h1, h2, static_cast<int>(yt.size()), nh);
  // The first six characters, "(2x,i4", become the summary row's "(1x,a5": the heading starts with
  // text, and both forms take six columns.
  f.tbhfmt.replace(0, 6, f.tbsfmt, 0, 6);

  // Column headings: month and quarter names end one column left of the
  // numbers, period numbers two.
  for (int k = 1; k <= sp; ++k) {
    // Period k has the slot of PTHDR characters at k * PTHDR; slot 0 is not written here.
    std::size_t base = static_cast<std::size_t>(k * PTHDR);
    if (sp == 12 || sp == 4) {
      std::string_view names = sp == 12 ? MONTHS : QUARTERS;
      f.tbchdr.replace(base + static_cast<std::size_t>(w - 4), 3,
                       names.substr(static_cast<std::size_t>(3 * (k - 1)), 3));
    } else {
      std::string t = digits(k);
      // Numbers are aligned on their last digit: with w = 8, period 10 fills offsets 4 and 5 of
      // its slot, and period 9 only offset 5.
      std::size_t last = base + static_cast<std::size_t>(w - 3);  // column w - 2
      f.tbchdr.replace(last + 1 - t.size(), t.size(), t);
    }
  }

  // The finished layout is stored in one assignment, so no field of the previous one survives.
  tblfmt = f;
  ok = true;
}

}  // namespace hv
