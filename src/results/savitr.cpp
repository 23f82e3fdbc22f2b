/*
** The iterations save file (see savitr.h).  Each line is built as one text
** (savlin.h), so that a model of many parameters keeps one line per
** iteration and counters above 99 are written in full.
*/
#include "results/savitr.h"
#include "hvlimits.h"

#include <cassert>
#include <string>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "records/rgmodel.h"
#include "results/savlin.h"

namespace hv {

namespace {

struct Itrsav {
  int unit = 0;       // the open file's unit
  bool first = true;  // the next call opens the file and writes the heading
  std::string name;   // the open file's name
};
HV_CONSTINIT Itrsav itrsav;

// The file is still ours (the pool may have handed the unit on).
bool still_open() { return !itrsav.first && fisopn(itrsav.unit, itrsav.name); }

void close_itr() {
  if (still_open()) fclose(itrsav.unit);
  itrsav = Itrsav{};
}

std::string itr_name() {
  const int n = filpool.nout < 0 ? 0 : filpool.nout;
  std::string name = fnames.outnm.substr(0, static_cast<std::size_t>(n));
  name += '.';
  name.append(tblext[static_cast<std::size_t>(TBLITR)]);
  return name.substr(0, static_cast<std::size_t>(lentrm(name)));
}

bool open_itr(int npar) {
  const int nb = rgmdsc.nb;
  const char tab = spchar.tabch;
  int fh = 0;
  bool lok = false;
  opnfil(true, false, TBLITR, fh, lok);
  if (runctl.errflg) return false;
  if (!lok) {
    abend();
    return false;
  }
  itrsav.unit = fh;
  itrsav.first = false;
  itrsav.name = itr_name();
  std::string head, dash;
  if (nb > 0) {
    head = "overall";
    head += tab;
    dash = "-------";
    dash += tab;
  }
  head += "nonlinear";
  head += tab;
  head += "loglikelihood";
  head += tab;
  dash += "---------";
  dash += tab;
  adddsh(dash);
  dash += tab;
  for (int i = 1; i <= npar; ++i) {
    head += "arma";
    addcnt(head, i);
    head += tab;
    adddsh(dash);
    dash += tab;
  }
  for (int j = 1; j <= nb; ++j) {
    head += "reg";
    addcnt(head, j);
    head += tab;
    adddsh(dash);
    dash += tab;
  }
  if (runctl.errflg) return false;
  putlin(fh, head);
  putlin(fh, dash);
  return true;
}

}  // namespace

void savitr(bool lclose, int iovr, int inlin, double loglik, const double* par, int npar) {
  assert(npar >= 0);
  if (!itrsav.first && !still_open()) itrsav = Itrsav{};
  if (itrsav.first && !open_itr(npar)) return;
  if (lclose) {
    close_itr();
    return;
  }
  const int nb = rgmdsc.nb;
  const char tab = spchar.tabch;
  std::string line;
  if (nb > 0) {
    addint(line, iovr);
    line += tab;
  }
  addint(line, inlin);
  line += tab;
  addnum(line, loglik);
  line += tab;
  for (int i = 1; i <= npar; ++i) {
    addnum(line, par[i]);
    line += tab;
  }
  for (int j = 1; j <= nb; ++j) {
    addnum(line, rgmnum.regcof[static_cast<std::size_t>(j)]);
    line += tab;
  }
  if (runctl.errflg) return;
  putlin(itrsav.unit, line);
}

void savitr_reset() { close_itr(); }

}  // namespace hv
