/*
** Table save files and the graphics index (see savtbl.h).
**
** Each data line is six date digits (more only for years past 9999), a
** TAB and the value in at most 22 columns, which the save number format
** keeps to for every precision of 1 to 15.  It is made by one formatted
** write of the date digits and the values; a save format of another form
** than the reader's, or a date too long for that write, is laid out in a
** 30-character buffer by itoc and dtoc instead, with the same result.
*/
#include "output/savtbl.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/fmtio.h"
#include "platform/units.h"
#include "output/caption.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "records/edtsto.h"
#include "records/serspn.h"
#include "core/runrec.h"
#include "output/tblcat.h"
#include "core/txtutl.h"

namespace hv {

namespace {

constexpr int PSVLN = 30;  // characters of a save-file line

std::string_view head(const std::string& s, int n) {
  return std::string_view(s).substr(0, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(s.size()))));
}

// The edit of the save number format inside a longer template ("sp,e22.15"
// of "(sp,e22.15)"), when savfmt.fmt is the form the reader makes of its
// width and precision, so that a value's field is savfmt.width characters
// as dtoc lays it out; empty otherwise.
std::string save_edit() {
  const Savfmt& f = savfmt;
  if (f.width < 1 || f.width > 99 || f.prec < 1 || f.prec > 99) return {};
  std::string e = fmtstr("('sp,e',i2.2,'.',i2.2)", f.width, f.prec);
  if (f.fmt.size() != e.size() + 2 || f.fmt.front() != '(' || f.fmt.back() != ')' ||
      f.fmt.compare(1, e.size(), e) != 0)
    return {};
  return e;
}

// The lines of save-file dates and their values, made SAVBAT at a time
// by one formatted write: a line is the date digits as itoc writes them,
// then for each value a TAB and the value as dtoc writes it (tiny values
// as zero); the template (line_template) holds one line, and format
// reversion starts the next line with it.  This replaces, for each line,
// an internal write of every value into a line buffer and a write of the
// buffer.  The digits of a date need no more room than a year of the
// series arrays gives them (short_date), so neither itoc nor dtoc could
// refuse them.
constexpr int SAVBAT = 16;
struct Savbat {
  char tab = '\t';  // the separator
  int nv = 1;       // values a line, 1 .. 4
  int nl = 0;  // lines held
  FmtItems<SAVBAT * 9> items;
  std::array<std::array<char, 12>, SAVBAT> digits;
  std::array<double, SAVBAT * 4> z;

  void add(int date, const double* v) {
    assert(nl < SAVBAT && nv >= 1 && nv <= 4);
    // The date digits and the TAB after them as one text.
    std::array<char, 12>& d = digits[static_cast<std::size_t>(nl)];
    const auto r = std::to_chars(d.data(), d.data() + d.size() - 1, date);
    assert(r.ec == std::errc());
    *r.ptr = tab;
    items.text(std::string_view(d.data(), static_cast<std::size_t>(r.ptr + 1 - d.data())));
    for (int c = 0; c < nv; ++c) {
      double& zc = z[static_cast<std::size_t>(nl * 4 + c)];
      zc = std::fabs(v[c]) < 1e-100 ? 0.0 : v[c];
      if (c > 0) items.chr(tab);
      items.real(zc);
    }
    ++nl;
  }
  bool full() const { return nl == SAVBAT; }
  // Append the lines held to recs and start again.
  void flush(std::string& recs, std::string_view tmpl) {
    if (nl > 0) fmtapp(recs, tmpl, items);
    items.n = 0;  // the list empty again (its slots are never cleared)
    nl = 0;
  }
};

// The template of Savbat for nv values of the edit `e`:
// "(a,<e>,a,<e>...)", the first text the date and its TAB.
std::string line_template(const std::string& e, int nv) {
  std::string t = "(a," + e;
  for (int c = 1; c < nv; ++c) t += ",a," + e;
  return t + ")";
}

// True when the date digits of position i fit where Savbat can take
// them: at most 7 characters (a year of five digits and its period).
bool short_date(int date) { return date > -1000000 && date < 10000000; }

}  // namespace

void opnfil(bool lopen, bool lgraph, int itbl, int& fh, bool& lok) {
  std::string_view ext = tblext[static_cast<std::size_t>(itbl)];
  std::string name(lgraph ? head(fnames.gbase, filpool.ngbase) : head(fnames.outnm, filpool.nout));
  name += '.';
  name.append(ext);
  std::string fname = name.substr(0, static_cast<std::size_t>(lentrm(name)));
  if (lgraph)
    wrtfmt(iounit.grfunt, "(a,t12,a)", tblcat[static_cast<std::size_t>(itbl)].grfnam, fname);
  std::string desc(PCAPT, ' ');
  int ndesc = 0;
  tbldsc(itbl, desc, ndesc, false);
  if (runctl.errflg) return;
  std::string_view dsc(desc.data(), static_cast<std::size_t>(ndesc));
  if (lopen) {
    int u = uunitof(fname);
    if (u >= 0) {
      fh = u;
      lok = true;
      return;
    }
    fopen(fname, dsc, "UNKNOWN", fh, lok);
    return;
  }
  bool exists = uexists(fname);
  edtsto.srqexs = exists;
  if (edtsto.srqunt == 0) return;
  if (edtsto.srqhdr) {
    wrtfmt(edtsto.srqunt,
           "(/,' FILE SAVE REQUESTS (* indicates file exists and will be overwritten)')");
    edtsto.srqhdr = false;
  }
  wrtfmt(edtsto.srqunt, "('  ',a,a,' ',a)", fname, exists ? "*" : " ", dsc);
  lok = !exists;
}

void savtbl(int itbl, const Date& begdate, int i1, int i2, int sp, const double* x,
            std::string_view name, int nname, bool lgraph) {
  int fh = 0;
  bool lok = false;
  opnfil(true, lgraph, itbl, fh, lok);
  if (runctl.errflg) return;
  if (!lok) {
    abend();
    return;
  }
  const char tab = spchar.tabch;
  std::string_view nm = name.substr(0, static_cast<std::size_t>(std::clamp(nname, 0, static_cast<int>(name.size()))));
  std::string rest(nm);
  rest += '.';
  rest.append(tblext[static_cast<std::size_t>(itbl)]);
  wrtfmt(fh, "(a:,a,a)", "date", tab, rest);
  wrtfmt(fh, "(a:,a,a)", "------", tab, std::string(23, '-'));
  // The data lines are made one after the other and written as one piece,
  // rather than a write each.  A refused value ends the specification with
  // abend, which closes the file first, so the lines before it are not
  // added.
  std::string recs;
  recs.reserve(static_cast<std::size_t>(std::max(i2 - i1 + 1, 0)) * (PSVLN + 1));
  const std::string edit = save_edit();
  const std::string tmpl = edit.empty() ? std::string() : line_template(edit, 1);
  Savbat bat;
  bat.tab = tab;
  std::string line(PSVLN, ' ');
  // The date of position i, stepped from that of i1 a period at a time
  // (as addate would make it from begdate).
  Date d;
  if (i1 <= i2) addate(begdate, sp, i1 - 1, d);
  for (int i = i1; i <= i2; ++i) {
    if (i > i1) {
      if (sp <= 1) {
        ++d.year;
      } else if (++d.period > sp) {
        d.period = 1;
        ++d.year;
      }
    }
    const int date = sp > 1 ? d.year * 100 + d.period : d.year;
    if (!edit.empty() && short_date(date)) {
      bat.add(date, x + i);
      if (bat.full()) bat.flush(recs, tmpl);
      continue;
    }
    bat.flush(recs, tmpl);
    line.assign(PSVLN, ' ');
    int ipos = 1;
    itoc(date, line, ipos);
    if (runctl.errflg) break;
    line[static_cast<std::size_t>(ipos - 1)] = tab;
    ++ipos;
    dtoc(x[i], line, ipos);
    if (runctl.errflg) break;
    fmtapp(recs, "(a:,a,a)", std::string_view(line).substr(0, static_cast<std::size_t>(ipos - 1)));
  }
  bat.flush(recs, tmpl);
  putrecs(fh, recs);
  if (runctl.errflg) return;
  fclose(fh);
}

void savcls(int itbl, const Date& begdate, int i1, int i2, int sp, const double* const* cols,
            const std::string_view* heads, int ncol, bool lgraph) {
  assert(ncol >= 1 && ncol <= 4 && i1 >= 1 && i2 <= PLEN);
  if (runctl.auxpas) return;
  int fh = 0;
  bool lok = false;
  opnfil(true, lgraph, itbl, fh, lok);
  if (runctl.errflg) return;
  if (!lok) {
    abend();
    return;
  }
  const char tab = spchar.tabch;
  std::string head = "date", dash = "------";
  for (int c = 0; c < ncol; ++c) {
    head += tab;
    head.append(heads[c]);
    dash += tab;
    dash.append(23, '-');
  }
  wrtfmt(fh, "(a)", head);
  wrtfmt(fh, "(a)", dash);
  // The date in at most 8 columns, then a TAB and a value of at most 22
  // columns for each column.
  const int len = 8 + 23 * ncol;
  // The data lines written as one piece, as in savtbl.
  std::string recs;
  recs.reserve(static_cast<std::size_t>(std::max(i2 - i1 + 1, 0)) * static_cast<std::size_t>(len + 1));
  const std::string edit = save_edit();
  const std::string tmpl = edit.empty() ? std::string() : line_template(edit, ncol);
  Savbat bat;
  bat.tab = tab;
  bat.nv = ncol;
  std::string line(static_cast<std::size_t>(len), ' ');
  for (int i = i1; i <= i2; ++i) {
    Date d;
    if (!addate(begdate, sp, i - 1, d)) {
      bat.flush(recs, tmpl);
      putrecs(fh, recs);
      abend();
      return;
    }
    const int date = sp > 1 ? d.year * 100 + d.period : d.year;
    if (!edit.empty() && short_date(date)) {
      std::array<double, 4> v;
      for (int c = 0; c < ncol; ++c) v[static_cast<std::size_t>(c)] = cols[c][i];
      bat.add(date, v.data());
      if (bat.full()) bat.flush(recs, tmpl);
      continue;
    }
    bat.flush(recs, tmpl);
    line.assign(static_cast<std::size_t>(len), ' ');
    int ipos = 1;
    itoc(date, line, ipos);
    if (runctl.errflg) break;
    for (int c = 0; c < ncol && !runctl.errflg; ++c) {
      line[static_cast<std::size_t>(ipos - 1)] = tab;
      ++ipos;
      dtoc(cols[c][i], line, ipos);
    }
    if (runctl.errflg) break;
    fmtapp(recs, "(a)", std::string_view(line).substr(0, static_cast<std::size_t>(ipos - 1)));
  }
  bat.flush(recs, tmpl);
  putrecs(fh, recs);
  if (runctl.errflg) return;
  fclose(fh);
}

void savser(const double* x, int i1, int i2, int itbl, bool lgraph, bool lx100) {
  if (runctl.auxpas) return;
  assert(i1 >= 1 && i2 <= PLEN);
  std::array<double, PLEN + 1> work;
  for (int i = i1; i <= i2; ++i)
    work[static_cast<std::size_t>(i)] = lx100 ? 100.0 * x[i] : x[i];
  savtbl(itbl, sermap.ybeg, i1, i2, sermap.speriod, work.data(), pgtext.sername, pgctl.snmlen,
         lgraph);
}

}  // namespace hv
