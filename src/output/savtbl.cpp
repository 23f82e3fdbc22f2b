/*
** Table save files and the graphics index (see savtbl.h).
**
** Each data line is built in a 30-character buffer: six date digits (more
** only for years past 9999), a TAB and the value in at most 22 columns,
** which the save number format keeps to for every precision of 1 to 15.
*/
#include "output/savtbl.h"

#include <algorithm>
#include <array>
#include <cassert>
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
  // The data lines are made one after the other and written as one piece
  // (also the lines made before a refused value), rather than a write
  // each.
  std::string recs;
  recs.reserve(static_cast<std::size_t>(std::max(i2 - i1 + 1, 0)) * (PSVLN + 1));
  std::string line(PSVLN, ' ');
  for (int i = i1; i <= i2; ++i) {
    Date d;
    addate(begdate, sp, i - 1, d);
    line.assign(PSVLN, ' ');
    int ipos = 1;
    itoc(sp > 1 ? d.year * 100 + d.period : d.year, line, ipos);
    if (runctl.errflg) break;
    line[static_cast<std::size_t>(ipos - 1)] = tab;
    ++ipos;
    dtoc(x[i], line, ipos);
    if (runctl.errflg) break;
    fmtapp(recs, "(a:,a,a)", std::string_view(line).substr(0, static_cast<std::size_t>(ipos - 1)));
  }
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
  std::string line(static_cast<std::size_t>(len), ' ');
  for (int i = i1; i <= i2; ++i) {
    Date d;
    if (!addate(begdate, sp, i - 1, d)) {
      putrecs(fh, recs);
      abend();
      return;
    }
    line.assign(static_cast<std::size_t>(len), ' ');
    int ipos = 1;
    itoc(sp > 1 ? d.year * 100 + d.period : d.year, line, ipos);
    if (runctl.errflg) break;
    for (int c = 0; c < ncol && !runctl.errflg; ++c) {
      line[static_cast<std::size_t>(ipos - 1)] = tab;
      ++ipos;
      dtoc(cols[c][i], line, ipos);
    }
    if (runctl.errflg) break;
    fmtapp(recs, "(a)", std::string_view(line).substr(0, static_cast<std::size_t>(ipos - 1)));
  }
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
