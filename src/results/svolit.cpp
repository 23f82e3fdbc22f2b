/*
** The iteration records of an automatic outlier search and the outlier
** keys of the estimated model (see svolit.h and tstkey.h).  Save lines
** are built as one text each (savlin.h).
*/
#include "results/svolit.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "results/savlin.h"
#include "results/tstkey.h"
#include "util/numlib.h"

namespace hv {

namespace {

constexpr int TBLOIT = 73, TBLXOI = 234;

// What svolit keeps between calls. The three fields are set together by open_file and cleared
// together, and the name is kept because the unit number alone does not show whose file it is.
struct Otlsav {
  int unit = 0;       // the open file's unit
  bool open = false;  // a search is writing the file
  std::string name;   // the open file's name
};
HV_CONSTINIT Otlsav otlsav;

// The file is still ours (the pool may have handed the unit on).
bool still_open() { return otlsav.open && fisopn(otlsav.unit, otlsav.name); }

// Rebuilds the name of the table's save file from the first nout characters of outnm, a dot and
// the table's extension, without trailing blanks. still_open passes it to fisopn, so it has to
// agree with the name the pool holds. A negative nout counts as 0.
std::string file_name(int itbl) {
  const int n = filpool.nout < 0 ? 0 : filpool.nout;
  std::string name = fnames.outnm.substr(0, static_cast<std::size_t>(n));
  name += '.';
  name.append(tblext[static_cast<std::size_t>(itbl)]);
  return name.substr(0, static_cast<std::size_t>(lentrm(name)));
}

bool open_file(bool lxreg) {
  const int itbl = lxreg ? TBLXOI : TBLOIT;
  int fh = 0;
  bool lok = false;
  opnfil(true, false, itbl, fh, lok);
  if (runctl.errflg) return false;
  if (!lok) {
    abend();
    return false;
  }
  // The state is recorded before the heading is built, so that if a dash field fails, svolit_reset
  // can still find the file and close it.
  otlsav.unit = fh;
  otlsav.open = true;
  otlsav.name = file_name(itbl);
  const char tab = spchar.tabch;
  std::string head = "pass";
  for (const char* h : {"io", "outlier", "medrmse", "rmse", "t"}) {
    head += tab;
    head += h;
  }
  std::string dash = "----";
  dash += tab;
  dash += "--";
  dash += tab;
  dash += "---------";
  // The last three columns, medrmse, rmse and t, hold numbers and get the dashes of a number
  // field.
  for (int i = 1; i <= 3; ++i) {
    dash += tab;
    adddsh(dash);
  }
  if (runctl.errflg) return false;
  putlin(fh, head);
  putlin(fh, dash);
  return true;
}

}  // namespace

void svolit(bool lclose, int ipass, int iter, char ctype, std::string_view name, double t,
            double medrmse, double rmse, bool tofile, bool lxreg, std::string* udgbuf) {
  // A unit that no longer carries our file is forgotten, not closed: closing it could close a file
  // the pool has since opened there.
  if (otlsav.open && !still_open()) otlsav = Otlsav{};
  if (lclose) {
    if (tofile && still_open()) fclose(otlsav.unit);
    if (tofile) otlsav = Otlsav{};
    return;
  }
  if (tofile && !otlsav.open && !open_file(lxreg)) return;
  const char d = tofile ? spchar.tabch : ' ';
  std::string line;
  addint(line, ipass);
  // For pass 2 and outlier 3 the text starts "2.3.", followed in a key line by "+: " and in the
  // save file by a TAB, "+" and a TAB. With iter below 1 a key line has "2." and the save file
  // just "2".
  if (iter >= 1) {
    line += '.';
    addint(line, iter);
    line += '.';
  } else if (!tofile) {
    line += '.';
  }
  if (tofile) {
    line += d;
    line += ctype;
    line += d;
  } else {
    line += ctype;
    line += ": ";
  }
  line.append(name);
  line += d;
  // The fields follow the order of the heading, medrmse, rmse, t, which is not the order of the
  // parameters.
  addnum(line, medrmse);
  line += d;
  addnum(line, rmse);
  line += d;
  addnum(line, t);
  if (runctl.errflg) return;
  if (tofile) {
    putlin(otlsav.unit, line);
  } else if (udgbuf != nullptr) {
    *udgbuf += (lxreg ? "xotlitr." : "otlitr.") + line;
    *udgbuf += '\n';
  } else {
    putlin(iounit.udgunt, (lxreg ? "xotlitr." : "otlitr.") + line);
  }
}

void svolit_reset() {
  if (still_open()) fclose(otlsav.unit);
  otlsav = Otlsav{};
}

void savotl(bool ludg, bool llog, bool lrun, bool lauto) {
  // The keys alone are reason enough to go on, the log only for a run with an automatic search;
  // without lrun nothing is written.
  if (!(ludg || (llog && lauto)) || !lrun) return;
  const Rgmdsc& m = rgmdsc;
  const Rgmnum& r = rgmnum;
  // The standard errors of the estimated coefficients, for the log.  The
  // covariance is filled, or cleared without one, over the triangle of
  // the p estimated columns only: the log reads the diagonal of the k-th
  // estimated column, k <= p.
  std::array<double, PXPX + 1> inv;
  double s = 0.0;
  if (llog) {
    int p = m.nb;
    // With regset above 1 only the columns not held fixed are counted, as the covariance covers
    // the estimated ones; otherwise all nb columns are taken.
    if (m.regset > 1) {
      p = 0;
      for (int j = 1; j <= m.nb; ++j) p += m.colfix[static_cast<std::size_t>(j)] ? 0 : 1;
    }
    assert((p + 1) * (p + 2) / 2 <= PXPX);
    // With no estimated column, or a variance not above twice the machine precision, s stays 0.
    // All standard errors are then 0 and the log shows names without t-values.
    const bool have = p >= 1 && r.sigsq > 2.0 * dpmpar(1);
    regcov(have, r.xpxpk.data(), p, inv.data());
    if (have) s = std::sqrt(r.sigsq);
  }
  int nao = 0, nls = 0, ntc = 0, nso = 0, nrp = 0, ntls = 0, nuser = 0, nauto = 0;
  const int lg = iounit.logunt;
  std::string name(PCOLCR, ' ');
  int k = 0;  // the column's place among the estimated ones
  for (int j = 1; j <= m.nb; ++j) {
    const auto uj = static_cast<std::size_t>(j);
    const int ty = m.coltyp[uj];
    // k must advance for every estimated column, outlier or not, and before it is used below;
    // otherwise the standard errors would be taken from the wrong columns.
    if (!m.colfix[uj]) ++k;
    if (ty == 16 || ty == 17 || ty == 40) {
      if (llog) {
        if (nauto == 0) {
          wrtfmt(lg, "(a:,a)", " ");
          wrtfmt(lg, "(a:,a)", "  Outliers identifed in this run:");
        }
        int len = 0;
        strlel(m.colchr, m.colptr.data(), m.ncolnm, j, name, len);
        if (runctl.errflg) return;
        const std::string_view nm(name.data(), static_cast<std::size_t>(len));
        // The triangle is packed by columns from slot 1, so the k-th diagonal element is at k +
        // k(k-1)/2: for k = 3 that is 3 + 3 = 6. A fixed column has no place there and gets 0,
        // which also keeps it out of the division below.
        const double se = m.colfix[uj] ? 0.0 : s * std::sqrt(inv[static_cast<std::size_t>(k + k * (k - 1) / 2)]);
        if (fpeq(se, 0.0))
          wrtfmt(lg, "(5x,a)", nm);
        else
          wrtfmt(lg, "(5x,a,' (t=',f10.2,')')", nm, r.regcof[uj] / se);
      }
      ++nauto;
    }
    // The automatic types 16, 17 and 40 are counted here too, so the family counts include the
    // outliers in nauto.
    switch (ty) {
      case 13: case 16: case 61: ++nao; break;
      case 14: case 17: case 62: ++nls; break;
      case 39: case 40: ++ntc; break;
      case 55: case 63: ++nso; break;
      case 15: case 44: case 45: ++nrp; break;
      case 54: ++ntls; break;
      default: break;
    }
    // Types 61 to 63 have already been counted as AO, LS or SO above. nuser is therefore a second
    // view of them and is left out of the total.
    if (usrrgr.nusr > 0 && ty >= 61 && ty <= 63) ++nuser;
  }
  if (ludg) {
    const int udg = iounit.udgunt;
    wrtfmt(udg, "(a,i2)", "outlier.ao: ", nao);
    wrtfmt(udg, "(a,i2)", "outlier.ls: ", nls);
    wrtfmt(udg, "(a,i2)", "outlier.tc: ", ntc);
    wrtfmt(udg, "(a,i2)", "outlier.so: ", nso);
    wrtfmt(udg, "(a,i2)", "outlier.rp: ", nrp);
    wrtfmt(udg, "(a,i2)", "outlier.tls: ", ntls);
    if (usrrgr.nusr > 0) wrtfmt(udg, "(a,i2)", "outlier.user: ", nuser);
    wrtfmt(udg, "(a,i2)", "outlier.total: ", nao + nls + ntc + nso + nrp + ntls);
    if (lauto) wrtfmt(udg, "(a,i2)", "autoout: ", nauto);
  }
  if (llog) {
    wrtfmt(lg, "(a)", "   ");
    if (nauto > 0)
      wrtfmt(lg, "(a,i6)", "   Total number of outliers identified: ", nauto);
    else
      wrtfmt(lg, "(a)", "   No outliers identified");
    wrtfmt(lg, "(a)", "   ");
  }
}

}  // namespace hv
