/*
** The model snapshots (see snaps.h).  Every copy is by value, field by
** field, so that the operator structure of the working store is never
** touched.
*/
#include "regarima/snaps.h"

#include "core/spnset.h"
#include "output/tblcat.h"
#include "regarima/estim.h"
#include "records/adjopt.h"
#include "records/cmpst.h"
#include "records/optrec.h"
#include "records/serarr.h"
#include "records/serspn.h"
#include "records/vrnhst.h"

namespace hv {

namespace {

// The history copy, made on first use: its start-up constructor would
// otherwise write its blank names and initialised fields in every run.
Rgmhst& rgmhst() {
  static Rgmhst h;
  return h;
}

// The model part of the working store (lomadj aside) into p.
void take_model(Mdlpart& p) {
  // lomadj is left to the callers: stormdl settles it against the working pradj, and storrun
  // copies it from the snapshot.
  const Rgmdsc& m = rgmdsc;
  const Rgmnum& u = rgmnum;
  p.nb = m.nb;
  p.ncolnm = m.ncolnm;
  p.ncxy = m.ncxy;
  p.ngrp = m.ngrp;
  p.ngttl = m.ngttl;
  p.colchr = m.colchr;
  p.gttchr = m.gttchr;
  p.colptr = m.colptr;
  p.grpptr = m.grpptr;
  p.gttptr = m.gttptr;
  p.coltyp = m.coltyp;
  p.regcof = u.regcof;
  p.colfix = m.colfix;
  p.regset = m.regset;
  p.nrxy = u.nrxy;
  // Only the two counts of the user-defined regressors are taken here. Their types, pointers,
  // names and data stay in usrrgr, so a restored model relies on those still matching.
  p.nusr = usrrgr.nusr;
  p.nusrob = estopt.nusrob;
  // The coefficients and fixed flags go slot by slot without fptr or armlag, which give each slot
  // its factor and lag. The copy therefore only makes sense while the operator structure is the
  // one it was taken under.
  p.armcof = u.armcof;
  p.armfix = m.armfix;
  p.arord = m.arord;
  p.dford = m.dford;
  p.maord = m.maord;
  p.nlost = m.nlost;
  p.npresm = m.npresm;
  p.exarus = m.exarus;
  p.exmaus = m.exmaus;
  p.sigsq = u.sigsq;
  p.lgdet = u.lgdet;
  rngcpy(u.xpxpk, u.xpxend, p.xpxpk, p.xpxend);
  rngcpy(u.arcovp, u.acpend, p.arcovp, p.acpend);
  // The leading nestpa by nestpa block of jacmat is packed from column stride LDJAC to stride n.
  // With n = 3, row 1 of column 2 moves from LDJAC + 1 to 4. njac keeps the stride, without which
  // give_model could not unpack the block.
  const int n = m.nestpa;
  p.njac = n;
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i)
      p.jaccov[static_cast<std::size_t>((j - 1) * n + i)] = jacmat[static_cast<std::size_t>((j - 1) * LDJAC + i)];
  p.kind = rgefkd.kind;
  p.cmpn = rgefkd.cmpn;
  p.tdlpyr = priadj.tdlpyr;
  p.tdpres = priadj.tdpres;
}

// p back into the working store, lomadj included.
void give_model(const Mdlpart& p) {
  Rgmdsc& m = rgmdsc;
  Rgmnum& u = rgmnum;
  m.nb = p.nb;
  m.ncolnm = p.ncolnm;
  m.ncxy = p.ncxy;
  m.ngrp = p.ngrp;
  m.ngttl = p.ngttl;
  m.colchr = p.colchr;
  m.gttchr = p.gttchr;
  m.colptr = p.colptr;
  m.grpptr = p.grpptr;
  m.gttptr = p.gttptr;
  m.coltyp = p.coltyp;
  u.regcof = p.regcof;
  m.colfix = p.colfix;
  m.regset = p.regset;
  u.nrxy = p.nrxy;
  usrrgr.nusr = p.nusr;
  estopt.nusrob = p.nusrob;
  trnopt.pradj = p.lomadj;
  u.armcof = p.armcof;
  m.armfix = p.armfix;
  m.arord = p.arord;
  m.dford = p.dford;
  m.maord = p.maord;
  m.nlost = p.nlost;
  m.npresm = p.npresm;
  m.exarus = p.exarus;
  m.exmaus = p.exmaus;
  u.sigsq = p.sigsq;
  u.lgdet = p.lgdet;
  rngcpy(p.xpxpk, p.xpxend, u.xpxpk, u.xpxend);
  rngcpy(p.arcovp, p.acpend, u.arcovp, u.acpend);
  const int n = p.njac;
  // The loop below writes jacmat up to row n of column n, which for n = 3 is 2 * LDJAC + 3. clrest
  // clears only up to jacend, so the end has to cover this block or old values would survive the
  // next clearing. With njac = 0 neither jacmat nor its end is touched.
  if (n > 0) estend(jacend, (n - 1) * LDJAC + n);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i)
      jacmat[static_cast<std::size_t>((j - 1) * LDJAC + i)] = p.jaccov[static_cast<std::size_t>((j - 1) * n + i)];
  rgefkd.kind = p.kind;
  rgefkd.cmpn = p.cmpn;
  priadj.tdlpyr = p.tdlpyr;
  priadj.tdpres = p.tdpres;
}

// The settings are split over two records, adjopt and adjrea; give_filters has to name the same
// fields, or a restore would leave one behind.
void take_filters(Fltpart& f) {
  f.sfper = adjopt.sfper;
  f.hendl = adjopt.hendl;
  f.trendic = adjrea.trendic;
}

void give_filters(const Fltpart& f) {
  adjopt.sfper = f.sfper;
  adjopt.hendl = f.hendl;
  adjrea.trendic = f.trendic;
}

// The items of rgmbak that the history copy keeps (its counts, names,
// titles, pointers, types, coefficients, fixed flags, regset, nrxy and
// begxy), from `from` into `to`.
void copy_backup_part(const Rgmbak& from, Rgmbak& to) {
  // Used in both directions: storrun copies rgmbak out and cpyspc copies it back. The fields not
  // listed here, such as usrbeg, holknd, lomadj and the tdrg ones, keep whatever the target
  // already held.
  to.nb = from.nb;
  to.ncolnm = from.ncolnm;
  to.ncxy = from.ncxy;
  to.ngrp = from.ngrp;
  to.ngttl = from.ngttl;
  to.colchr = from.colchr;
  to.gttchr = from.gttchr;
  to.colptr = from.colptr;
  to.grpptr = from.grpptr;
  to.gttptr = from.gttptr;
  to.coltyp = from.coltyp;
  to.regcof = from.regcof;
  to.colfix = from.colfix;
  to.regset = from.regset;
  to.nrxy = from.nrxy;
  to.begxy = from.begxy;
}

// An empty model has zero counts and every pointer at 1, because a group g runs from grpptr(g-1)
// to grpptr(g) - 1: that gives 1 to 0, an empty range. The name texts are not wiped, since no
// count or pointer reaches into them.
void clear_model(Mdlpart& p) {
  p.nb = p.ncolnm = p.ngrp = p.ngttl = 0;
  p.ncxy = 1;
  p.colptr.fill(1);
  p.grpptr.fill(1);
  p.gttptr.fill(1);
  p.coltyp.fill(0);
  p.regcof.fill(0.0);
  p.colfix.fill(false);
  p.regset = 1;
  p.nrxy = p.nusr = p.nusrob = p.lomadj = 0;
  p.armcof.fill(0.0);
  p.armfix.fill(false);
  p.arord = p.dford = p.maord = p.nlost = p.npresm = 0;
  p.exarus = p.exmaus = false;
  p.sigsq = p.lgdet = 0.0;
  rngclr(p.xpxpk, p.xpxend);
  rngclr(p.arcovp, p.acpend);
  // A zero size is enough to retire jaccov: give_model loops from 1 to njac, so the old values are
  // never read.
  p.njac = 0;
  p.kind.fill(0);
  p.cmpn.fill(0);
  p.tdlpyr = p.tdpres = false;
}

// Same empty layout as clear_model, but the coefficients become DNOTST instead of 0.0.
void clear_backup(Rgmbak& b) {
  b.nb = b.ncolnm = b.ngrp = b.ngttl = 0;
  b.ncxy = 1;
  b.colptr.fill(1);
  b.grpptr.fill(1);
  b.gttptr.fill(1);
  b.coltyp.fill(0);
  b.regcof.fill(DNOTST);
  b.colfix.fill(false);
  b.regset = 1;
  b.nrxy = 0;
  b.begxy = Date{};
  b.usrbeg = Date{};
  b.usrfix = false;
  b.holknd = b.lomadj = b.tdrgkd = 0;
  b.tdrgdt = Date{};
  b.tdlpyr = b.tdrgm = b.tdpres = false;
  b.nfcst = b.nbcst = 0;
}

}  // namespace

// Puts the snapshot, the history copy and rgmbak into the empty state, so that a restore made
// before any store yields an empty model and not one from an earlier run.
void clrsnp() {
  Rgmsto& s = rgmsto();
  s.prflag = false;
  clear_model(s.mdl);
  s.flt = Fltpart{};
  s.tdpflg = 0;
  Rgmhst& h = rgmhst();
  h.prflag = false;
  h.prfbeg = h.cmpsta = h.nspobs = h.xoff = h.xregst = h.maeast = 0;
  h.mspbeg = h.mspend = h.begxy = h.mdlbeg = h.mdlend = Date{};
  h.tsleas = false;
  h.prttab.fill(false);
  clear_model(h.mdl);
  h.otlao = h.otlls = h.otltc = false;
  h.flt = Fltpart{};
  h.tdpflg = 0;
  clear_backup(h.bak);
  h.nxu = 0;
  h.vrnflg.fill(0);
  h.vrnlen.fill(0);
  h.vrnsum.fill(0.0);
  clear_backup(rgmbak);
}

// The prior-adjustment flag is stored on every call, whatever the arguments. It stays true only
// with a user prior series (nprtyp > 0) or prflg2, so built-in factors alone, for which setprr
// sets prflag, are stored as false.
void stormdl(bool model, bool filters, bool priortd) {
  rgmsto().prflag = trnopt.prflag && (trnopt.nprtyp > 0 || trnopt.prflg2);
  if (filters) take_filters(rgmsto().flt);
  if (priortd) rgmsto().tdpflg = adjopt.pritd;
  if (model) {
    // A leap year carried by the trading-day regressor under the log is a
    // prior adjustment that every re-run must keep.
    if (priadj.tdlpyr && trnopt.trnfun == 1 && trnopt.pradj <= 0)
      trnopt.pradj = rgmsto().mdl.lomadj;
    else
      rgmsto().mdl.lomadj = trnopt.pradj;
    // The branch above leaves the working pradj and the stored lomadj equal. With 0 in the working
    // store and 4 in the snapshot, the leap-year case makes both 4; otherwise the working value
    // overwrites the stored one.
    take_model(rgmsto().mdl);
  }
}

// Undoes stormdl part by part. A part asked for here but not stored beforehand comes back as the
// snapshot last held it.
void rstmdl(bool model, bool filters, bool priortd) {
  trnopt.prflag = rgmsto().prflag;
  if (filters) give_filters(rgmsto().flt);
  if (priortd) {
    adjopt.pritd = rgmsto().tdpflg;
    // maeast comes back from maesav, not from the snapshot.
    adjopt.maeast = adjopt.maesav;
  }
  if (model) give_model(rgmsto().mdl);
}

// Call stormdl first: prflag, the filters, tdpflg and lomadj are read from the snapshot, while the
// rest comes from the working records.
void storrun(bool model, bool filters, bool priortd, bool module) {
  Rgmhst& h = rgmhst();
  h.prflag = rgmsto().prflag;
  h.cmpsta = cmpst.cmpsta;
  h.mspbeg = rgmdsc.mspbeg;
  h.mspend = rgmdsc.mspend;
  h.nspobs = rgmdsc.nspobs;
  h.xoff = serspn.xoff;
  h.begxy = rgmnum.begxy;
  h.mdlbeg = estopt.mdlbeg;
  h.mdlend = estopt.mdlend;
  h.xregst = xrgopt.xregst;
  h.tsleas = adjopt.tsleas;
  h.maeast = adjopt.maeast;
  h.prttab = tblflg.prttab;
  h.prfbeg = priadj.prfbeg;
  if (filters) h.flt = rgmsto().flt;
  if (priortd) {
    h.tdpflg = rgmsto().tdpflg;
    copy_backup_part(rgmbak, h.bak);
    h.nxu = xrgusr.nxu;
  }
  if (model) {
    take_model(h.mdl);
    h.mdl.lomadj = rgmsto().mdl.lomadj;
    h.otlao = mdlopt.otlao;
    h.otlls = mdlopt.otlls;
    h.otltc = mdlopt.otltc;
  }
  if (module) {
    h.vrnflg = vrnhst.vrnflg;
    h.vrnlen = vrnhst.vrnlen;
    h.vrnsum = vrnhst.vrnsum;
  }
}

// Undoes storrun, but prflag, the filters and tdpflg go back only into the snapshot; they reach
// the working records when rstmdl follows. The model goes to both places. The arguments should
// match those given to storrun.
void cpyspc(bool model, bool filters, bool priortd, bool module) {
  const Rgmhst& h = rgmhst();
  rgmsto().prflag = h.prflag;
  cmpst.cmpsta = h.cmpsta;
  rgmdsc.mspbeg = h.mspbeg;
  rgmdsc.mspend = h.mspend;
  serspn.xoff = h.xoff;
  rgmnum.begxy = h.begxy;
  estopt.mdlbeg = h.mdlbeg;
  estopt.mdlend = h.mdlend;
  xrgopt.xregst = h.xregst;
  adjopt.tsleas = h.tsleas;
  adjopt.maeast = h.maeast;
  tblflg.prttab = h.prttab;
  priadj.prfbeg = h.prfbeg;
  if (filters) rgmsto().flt = h.flt;
  if (priortd) {
    rgmsto().tdpflg = h.tdpflg;
    copy_backup_part(h.bak, rgmbak);
    xrgusr.nxu = h.nxu;
  }
  if (model) {
    // The snapshot takes the saved model too: the restore that follows
    // (rstmdl) must not bring back what the sliding spans left in it.
    give_model(h.mdl);
    rgmsto().mdl = h.mdl;
    mdlopt.otlao = h.otlao;
    mdlopt.otlls = h.otlls;
    mdlopt.otltc = h.otltc;
  }
  if (module) {
    vrnhst.vrnflg = h.vrnflg;
    vrnhst.vrnlen = h.vrnlen;
    vrnhst.vrnsum = h.vrnsum;
  }
  // The span words that follow from the restored span.
  rgmdsc.nspobs = h.nspobs;
  // A negative forecast count is taken as none: with nspobs = 120, nfcst = 12 gives nobfc = 132,
  // while nfcst = -1 gives 120.
  const int nfcst = serspn.nfcst > 0 ? serspn.nfcst : 0;
  serspn.nobfc = h.nspobs + nfcst;
  setspn(nfcst, filters || module, estopt.nfcexc);
  serarr.a1 = serarr.srsreg;
  serarr.b1 = serarr.srsreg;
  serarr.a3 = serarr.srsreg;
}

// Saving and restoring are not mirror images. The restore also replaces the user-defined
// regressors with those in xrgusr and drops the ARIMA orders, so a save followed by a restore does
// not return the model that was saved.
void mdlbak(bool lsave) {
  Rgmdsc& m = rgmdsc;
  Rgmbak& b = rgmbak;
  if (lsave) {
    b.nb = m.nb;
    b.ncolnm = m.ncolnm;
    b.ncxy = m.ncxy;
    b.ngrp = m.ngrp;
    b.ngttl = m.ngttl;
    b.colchr = m.colchr;
    b.gttchr = m.gttchr;
    b.colptr = m.colptr;
    b.grpptr = m.grpptr;
    b.gttptr = m.gttptr;
    b.coltyp = m.coltyp;
    b.regcof = rgmnum.regcof;
    b.colfix = m.colfix;
    b.regset = m.regset;
    b.nrxy = rgmnum.nrxy;
    b.begxy = rgmnum.begxy;
    b.usrbeg = estopt.usrbeg;
    b.usrfix = m.usrfix;
    b.holknd = m.holknd;
    b.lomadj = trnopt.pradj;
    b.tdrgkd = priadj.tdrgkd;
    b.tdrgdt = priadj.tdrgdt;
    b.tdlpyr = priadj.tdlpyr;
    b.tdrgm = priadj.tdrgm;
    b.tdpres = priadj.tdpres;
    return;
  }
  m.nb = b.nb;
  m.ncolnm = b.ncolnm;
  m.ncxy = b.ncxy;
  m.ngrp = b.ngrp;
  m.ngttl = b.ngttl;
  m.colchr = b.colchr;
  m.gttchr = b.gttchr;
  m.colptr = b.colptr;
  m.grpptr = b.grpptr;
  m.gttptr = b.gttptr;
  m.coltyp = b.coltyp;
  rgmnum.regcof = b.regcof;
  m.colfix = b.colfix;
  m.regset = b.regset;
  rgmnum.nrxy = b.nrxy;
  rgmnum.begxy = b.begxy;
  estopt.usrbeg = b.usrbeg;
  m.usrfix = b.usrfix;
  m.holknd = b.holknd;
  trnopt.pradj = b.lomadj;
  priadj.tdrgkd = b.tdrgkd;
  priadj.tdrgdt = b.tdrgdt;
  priadj.tdlpyr = b.tdlpyr;
  priadj.tdrgm = b.tdrgm;
  priadj.tdpres = b.tdpres;
  // The irregular regression's own user-defined regressors.
  const Xrgusr& x = xrgusr;
  // The save branch does not keep usrrgr, so what it held before is overwritten here and cannot be
  // recovered from rgmbak.
  usrrgr.nusr = x.nxu;
  usrrgr.usrtyp = x.xutyp;
  usrrgr.usrptr = x.xuptr;
  usrrgr.usrchr = x.xuchr;
  usrrgr.usrdat = x.xudat;
  estopt.nusrob = x.nxuobs;
  rgefkd.nutyp = x.xnutyp;
  // It has no ARIMA part.
  m.exarus = false;
  m.exmaus = false;
  // Only the orders and counts are zeroed; armcof, armfix and the operator pointers stay as they
  // were.
  m.nlost = 0;
  m.npresm = 0;
  m.arord = 0;
  m.dford = 0;
  m.maord = 0;
}

}  // namespace hv

namespace hv {

// The record of snaps.h, defined once here.
Rgmsto& rgmsto() {
  // One object for the whole program, built on the first call; every caller shares and changes the
  // same snapshot.
  static Rgmsto s;
  return s;
}

}  // namespace hv
