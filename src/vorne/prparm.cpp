/*
** prparm: the echo of the module's parameters that differ from their
** defaults into the series summary file (see vrnchk.h).  Each item is
** formatted into the item buffer and appended after the last non-blank
** character of the line; the first group's line is written at five items
** and at the group's end, each item of the second group on a line of its
** own.
**
** The item buffer holds the longest item, the table-code list: three
** blanks, "tabtables=", two quotes and 100 characters (ITEMW).
*/
#include <string>

#include "core/txtutl.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "vorne/vrnchk.h"
#include "vorne/vrnprm.h"
#include "vorne/vrnstr.h"

namespace hv {

namespace {

constexpr int ITEMW = 3 + 10 + 2 + PVTABT;
constexpr int LINEW = 1280;

class Echo {
 public:
  explicit Echo(int unit) : unit_(unit) {}

  // Format one item into the item buffer and append it to the line.
  template <class... T>
  void item(const std::string& tmpl, const T&... v) {
    std::string buf(ITEMW, ' ');
    wrtint(buf, tmpl, v...);
    const int n = lentrm(buf), at = lentrm(line_);
    line_.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(n), buf, 0,
                  static_cast<std::size_t>(n));
    ++count_;
  }
  // Write the line when it holds `atleast` items or more.
  void flush(int atleast = 1) {
    if (count_ < atleast) return;
    wrtfmt(unit_, "(A)", line_.substr(0, static_cast<std::size_t>(lentrm(line_))));
    line_.assign(LINEW, ' ');
    count_ = 0;
  }

 private:
  int unit_;
  std::string line_ = std::string(LINEW, ' ');
  int count_ = 0;
};

std::string itmpl(const char* name, const char* edit) {
  return std::string("(3x,'") + name + "='" + edit + ")";
}

}  // namespace

void prparm(const Vrnpar& par, std::string_view reftab, int& status) {
  Vrnpar def;
  vrnprm(def, 0, status);
  Echo e(VUSUM);
  auto ipar = [&](const char* name, int Vrnpar::*f) {
    if (par.*f == def.*f) return;
    e.item(itmpl(name, "I2"), par.*f);
    e.flush(5);
  };
  auto rpar = [&](const char* name, double Vrnpar::*f, bool exact = false) {
    const double v = par.*f, d = def.*f;
    if (exact ? v == d : fpeq(v, d)) return;
    e.item(itmpl(name, "f8.3"), v);
    e.flush(5);
  };

  // First group.
  ipar("bd", &Vrnpar::bd);
  ipar("bias", &Vrnpar::bias);
  ipar("acfe", &Vrnpar::acfe);
  ipar("posbphi", &Vrnpar::posbphi);
  ipar("printphtrf", &Vrnpar::printphtrf);
  if (par.firstobs != def.firstobs) {
    e.item("(3x,'Firstobs=',A)", par.firstobs);
    e.flush(5);
  }
  if (par.lastobs != def.lastobs) {
    e.item("(3x,'Lastobs=',A)", par.lastobs);
    e.flush(5);
  }
  ipar("bp", &Vrnpar::bp);
  ipar("bq", &Vrnpar::bq);
  ipar("centrregs", &Vrnpar::centrregs);
  ipar("d", &Vrnpar::d);
  ipar("fh", &Vrnpar::fh);
  ipar("fortr", &Vrnpar::fortr);
  ipar("har", &Vrnpar::har);
  ipar("hpcycle", &Vrnpar::hpcycle);
  ipar("imean", &Vrnpar::imean);
  ipar("init", &Vrnpar::init);
  ipar("interp", &Vrnpar::interp);
  ipar("iqm", &Vrnpar::iqm);
  ipar("iter", &Vrnpar::iter);
  ipar("lam", &Vrnpar::lam);
  ipar("m", &Vrnpar::m);
  ipar("maxit", &Vrnpar::maxit);
  ipar("model", &Vrnpar::model);
  ipar("mq", &Vrnpar::mq);
  ipar("nochmodel", &Vrnpar::nochmodel);
  ipar("neast", &Vrnpar::neast);
  ipar("noadmiss", &Vrnpar::noadmiss);
  ipar("noserie", &Vrnpar::noserie);
  ipar("nouir", &Vrnpar::nouir);
  ipar("nous", &Vrnpar::nous);
  ipar("noutr", &Vrnpar::noutr);
  ipar("npareg", &Vrnpar::npareg);
  ipar("npatd", &Vrnpar::npatd);
  ipar("out", &Vrnpar::out);
  std::string ref(reftab.substr(0, std::min<std::size_t>(reftab.size(), PVTABT)));
  ref.resize(PVTABT, ' ');
  std::string tab(par.tabtables.view());
  tab.resize(PVTABT, ' ');
  if (tab != ref) {
    e.item("(3x,'tabtables='3A)", "'", tab.substr(0, static_cast<std::size_t>(lentrm(tab))), "'");
    e.flush(5);
  }
  ipar("p", &Vrnpar::p);
  ipar("pg", &Vrnpar::pg);
  ipar("q", &Vrnpar::q);
  ipar("qmax", &Vrnpar::qmax);
  ipar("rogtable", &Vrnpar::rogtable);
  ipar("rsa", &Vrnpar::rsa);
  ipar("statseas", &Vrnpar::statseas);
  ipar("units", &Vrnpar::units);
  ipar("kunits", &Vrnpar::kunits);
  ipar("seas", &Vrnpar::seas);
  ipar("sqg", &Vrnpar::sqg);
  ipar("zindo", &Vrnpar::zindo);
  ipar("type", &Vrnpar::type);
  rpar("blqt", &Vrnpar::blqt);
  ipar("crmean", &Vrnpar::crmean);
  rpar("epsiv", &Vrnpar::epsiv);
  rpar("epsphi", &Vrnpar::epsphi);
  rpar("hplan", &Vrnpar::hplan);
  rpar("hpPer", &Vrnpar::hpper);
  rpar("rmod", &Vrnpar::rmod);
  rpar("ta", &Vrnpar::ta);
  rpar("thlim", &Vrnpar::thlim, true);
  rpar("bthlim", &Vrnpar::bthlim, true);
  rpar("tmu", &Vrnpar::tmu);
  rpar("xl", &Vrnpar::xl);
  for (int i = 1; i <= PVCOEF; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (fpeq(par.phi[k], def.phi[k])) continue;
    e.item("(3x,'phi(',I1,')=',f8.3)", i, par.phi[k]);
    e.flush(5);
  }
  for (int i = 1; i <= PVCOEF; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (fpeq(par.th[k], def.th[k])) continue;
    e.item("(3x,'th(',I1,')=',f8.3)", i, par.th[k]);
    e.flush(5);
  }
  if (!fpeq(par.bphi[1], def.bphi[1])) {
    e.item("(3x,'bphi(',I1,')=',f8.3)", 1, par.bphi[1]);
    e.flush(5);
  }
  if (!fpeq(par.bth[1], def.bth[1])) {
    e.item("(3x,'bth(',I1,')=',f8.3)", 1, par.bth[1]);
    e.flush(5);
  }
  e.flush();

  // Second group, one item a line.
  auto own = [&](bool differs, auto&& put) {
    if (!differs) return;
    put();
    e.flush();
  };
  own(par.psieinic != def.psieinic, [&] { e.item("(3x,'PSIEINIC=',I4)", par.psieinic); });
  own(par.psiefin != def.psiefin, [&] { e.item("(3x,'PSIEFIN=',I3)", par.psiefin); });
  own(!fpeq(par.maxspect, def.maxspect), [&] { e.item("(3x,'MaxSpect=',F10.6)", par.maxspect); });
  own(!fpeq(par.brol, def.brol), [&] { e.item("(3x,'Brol=',F10.6)", par.brol); });
  own(!fpeq(par.blamda, def.blamda), [&] { e.item("(3x,'Blamda=',F10.6)", par.blamda); });
  own(par.bserie != def.bserie, [&] { e.item("(3x,'Bserie=',i2)", par.bserie); });
  own(par.bmid != def.bmid, [&] { e.item("(3x,'Bmid=',i2)", par.bmid); });
  own(par.bcmark != def.bcmark, [&] { e.item("(3x,'BcMark=',i2)", par.bcmark); });
  own(par.stochtd != def.stochtd, [&] { e.item("(3x,'stochTD=',I3)", par.stochtd); });
}

}  // namespace hv
