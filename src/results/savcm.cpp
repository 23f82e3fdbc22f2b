/*
** The covariance-matrix save files (see savcm.h).  Each line is built as
** one text, so that a model of many coefficients keeps one line per
** coefficient whatever their number.
*/
#include "results/savcm.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "hvlimits.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "records/rgmodel.h"
#include "results/savlin.h"

namespace hv {

namespace {

bool open_file(int itbl, int& fh) {
  bool lok = false;
  opnfil(true, false, itbl, fh, lok);
  if (runctl.errflg) return false;
  if (!lok) {
    abend();
    return false;
  }
  return true;
}

}  // namespace

void svamcm(const double* cov, int ldcov) {
  const Rgmdsc& m = rgmdsc;
  const int nest = m.nestpa;
  if (nest < 2) return;
  int fh = 0;
  if (!open_file(64, fh)) return;
  const char tab = spchar.tabch;
  std::string line = "parameter", dash = "---------";
  for (int k = 1; k <= nest; ++k) {
    line += tab;
    line += "parm";
    addint(line, k);
    dash += tab;
    adddsh(dash);
  }
  putlin(fh, line);
  putlin(fh, dash);
  // Fixed slots have no line; so a factor whose slots are all fixed has
  // none either.  Differencing factors (kind 1) come before kptr[1].
  std::string lbl(PFCLBL, ' ');
  int k = 0;
  for (int f = m.kptr[1]; f <= m.kptr[3] - 1; ++f) {
    const int s1 = m.fptr[static_cast<std::size_t>(f - 1)], s2 = m.fptr[static_cast<std::size_t>(f)] - 1;
    int len = 0;
    bool haslbl = false;
    for (int s = s1; s <= s2; ++s) {
      if (m.armfix[static_cast<std::size_t>(s)]) continue;
      if (!haslbl) {
        strlel(m.lblchr, m.lblptr.data(), m.nlbl, f, lbl, len);
        if (runctl.errflg) return;
        haslbl = true;
      }
      ++k;
      assert(k <= nest);  // the estimated slots are nestpa
      line.assign(lbl, 0, static_cast<std::size_t>(len));
      line += tab;
      addint(line, m.armlag[static_cast<std::size_t>(s)]);
      for (int j = 1; j <= nest; ++j) {
        line += tab;
        addnum(line, cov[static_cast<std::size_t>(k + (j - 1) * ldcov)] * rgmnum.sigsq);
      }
      if (runctl.errflg) return;
      putlin(fh, line);
    }
  }
  fclose(fh);
}

void svrgcm(int itbl, int n, const double* cov, const int* idx) {
  const Rgmdsc& m = rgmdsc;
  const int nb = m.nb;
  if (nb < 2) return;
  int p = 0;
  for (int j = 1; j <= nb; ++j)
    if (idx[j] != NOTSET) ++p;
  if (n <= p) {
    // The scale n / (n - p) does not exist: no file rather than a
    // division by zero or a negative variance.
    const std::string ext(tblext[static_cast<std::size_t>(itbl)]);
    writln("WARNING: The covariance matrix of the regression estimates is not saved (" + ext + "):",
           wrnunt(), iounit.errunt, true);
    writln("         the estimation has " + std::to_string(n) + " observations for " +
               std::to_string(p) + " estimated regression coefficients.",
           wrnunt(), iounit.errunt, false);
    return;
  }
  int fh = 0;
  if (!open_file(itbl, fh)) return;
  const char tab = spchar.tabch;
  std::string line = "variable", dash = "--------";
  for (int j = 1; j <= nb; ++j) {
    if (idx[j] == NOTSET) continue;
    line += tab;
    line += "var";
    addint(line, j);
    dash += tab;
    adddsh(dash);
  }
  putlin(fh, line);
  putlin(fh, dash);
  const double s = static_cast<double>(n) * rgmnum.sigsq / static_cast<double>(n - p);
  std::string name(PCOLCR, ' ');
  for (int g = 1; g <= nb; ++g) {
    if (idx[g] == NOTSET) continue;
    int len = 0;
    strlel(m.colchr, m.colptr.data(), m.ncolnm, g, name, len);
    if (runctl.errflg) return;
    line.assign(name, 0, static_cast<std::size_t>(len));
    for (int k = 1; k <= nb; ++k) {
      if (idx[k] == NOTSET) continue;
      const int a = std::max(idx[g], idx[k]), b = std::min(idx[g], idx[k]);
      line += tab;
      addnum(line, cov[static_cast<std::size_t>(a * (a - 1) / 2 + b)] * s);
    }
    if (runctl.errflg) return;
    putlin(fh, line);
  }
  fclose(fh);
}

}  // namespace hv
