/*
** chkprm: the admissible values of the module's parameters (see
** vrnchk.h).  One table row per test, in the order the messages come; a
** row names its parameter, the values that pass, the printed name, the
** admissible-value line and the name of the reset line.  Where the values
** that pass are wider than the admissible-value line says (bias -2, fh 0,
** hplan and hpper at their default, noadmiss -1, npatd 2, 6, 7, out -1,
** thlim and bthlim 0), the wider rule is the one applied.
*/
#include <string>

#include "platform/fmtio.h"
#include "vorne/vrnchk.h"
#include "vorne/vrnprm.h"
#include "vorne/vrnstr.h"
#include "vorne/vrntxt.h"

namespace hv {

namespace {

using Ok = bool (*)(double v, double def);

enum class Kind { Int, Real, Dates, Tabs };

struct Row {
  Kind kind;
  int Vrnpar::*fi;
  double Vrnpar::*fr;
  Ok ok;
  const char* name;  // printed name
  const char* adm;   // admissible-value line
  const char* rst;   // reset name
};

constexpr bool bin(double v, double) { return v == 0 || v == 1; }
template <int LO, int HI>
constexpr bool in(double v, double) { return v >= LO && v <= HI; }
template <int LO>
constexpr bool atleast(double v, double) { return v >= LO; }

constexpr Row ir(int Vrnpar::*f, Ok ok, const char* name, const char* adm, const char* rst) {
  return {Kind::Int, f, nullptr, ok, name, adm, rst};
}
constexpr Row rr(double Vrnpar::*f, Ok ok, const char* name, const char* adm, const char* rst) {
  return {Kind::Real, nullptr, f, ok, name, adm, rst};
}
// The common forms: a switch 0 or 1, and a parameter named alike in the
// message and the reset line.
constexpr Row sw(int Vrnpar::*f, const char* name, const char* adm = "Admissible value : [0, 1]") {
  return ir(f, bin, name, adm, name);
}

// A constant table, laid out by the compiler: built at start-up it would
// write its pages in every run.
constexpr Row ROWS[] = {
    ir(&Vrnpar::acfe, in<0, 999>, "ACFE", "Admissible value : [0..999]", "ACFE"),
    sw(&Vrnpar::posbphi, "POSBPHI", "Admissible value : [0,1]"),
    {Kind::Dates, nullptr, nullptr, nullptr, "", "", ""},
    sw(&Vrnpar::bd, "BD"),
    ir(&Vrnpar::bias, in<-2, 1>, "BIAS", "Admissible value : [-1, 0, 1]", "BIAS"),
    sw(&Vrnpar::bp, "BP"),
    sw(&Vrnpar::bq, "BQ"),
    sw(&Vrnpar::centrregs, "CENTRREGS"),
    ir(&Vrnpar::d, in<0, 3>, "D", "Admissible value : 0<= d <=3", "D"),
    ir(&Vrnpar::fh, atleast<0>, "FH", "Admissible value : fh > 0", "FH"),
    sw(&Vrnpar::fortr, "FORTR"),
    sw(&Vrnpar::har, "HAR"),
    ir(&Vrnpar::hpcycle, in<-1, 3>, "HPCYCLE", "Admissible value : [-1, 0, 1, 2, 3]", "HPCYCLE"),
    rr(&Vrnpar::hplan, [](double v, double def) { return v >= 0.0625 || v == def; }, "HPLAN",
       "Admissible value >0.0625", "HPLAN"),
    rr(&Vrnpar::hpper, [](double v, double def) { return v >= 2.0 || v == def; }, "HPPer",
       "Admissible value >2.0  .", "HPper"),
    sw(&Vrnpar::imean, "IMEAN"),
    ir(&Vrnpar::init, in<0, 2>, "INIT", "Admissible value : [0, 1, 2]", "INIT"),
    ir(&Vrnpar::interp, in<0, 2>, "INTERP", "Admissible value : [0, 1, 2]", "INTERP"),
    ir(&Vrnpar::iqm, atleast<0>, "IQM", "Admissible value : iqm >= 0", "IQM"),
    ir(&Vrnpar::iter, in<0, 3>, "ITER", "Admissible value : [0, 1, 2, 3]", "ITER"),
    sw(&Vrnpar::lam, "LAM"),
    sw(&Vrnpar::nochmodel, "NOCHMODEL"),
    ir(&Vrnpar::m, atleast<0>, "M", "Admissible value : m >= 0", "M"),
    ir(&Vrnpar::maxit, atleast<1>, "MAXIT", "Admissible value : maxit > 0", "MAXIT"),
    sw(&Vrnpar::model, "MODEL"),
    ir(&Vrnpar::mq, [](double v, double) { return v == 1 || v == 2 || v == 4 || v == 6 || v == 12; },
       "MQ", "Admissible value : [1, 2, 4, 6, 12]", "MQ"),
    sw(&Vrnpar::neast, "NEAST"),
    ir(&Vrnpar::noadmiss, in<-1, 1>, "NOADMISS", "Admissible value : [0, 1]", "NOADMISS"),
    sw(&Vrnpar::outna, "OUTNA"),
    ir(&Vrnpar::stochtd, in<-1, 1>, "STOCHTD", "Admissible value : [-1, 0, 1]", "StochTD"),
    sw(&Vrnpar::noserie, "NOSERIE"),
    sw(&Vrnpar::nouir, "NOUIR"),
    sw(&Vrnpar::nous, "NOUS"),
    sw(&Vrnpar::noutr, "NOUTR"),
    sw(&Vrnpar::npareg, "NPAREG"),
    ir(&Vrnpar::npatd, [](double v, double) { return v == 0 || v == 1 || v == 2 || v == 6 || v == 7; },
       "NPATD", "Admissible value : [0, 1]", "NPATD"),
    ir(&Vrnpar::out, in<-1, 3>, "OUT", "Admissible value : [0, 1, 2, 3]", "OUT"),
    {Kind::Tabs, nullptr, nullptr, nullptr, "TABTABLES", "", "TABTABLES"},
    ir(&Vrnpar::p, in<0, 3>, "P", "Admissible value : 0<= p <=3", "P"),
    sw(&Vrnpar::pg, "PG"),
    ir(&Vrnpar::q, in<0, 3>, "Q", "Admissible value : 0<= q <=3", "Q"),
    ir(&Vrnpar::qmax, atleast<0>, "QMAX", "Admissible value : qmax >= 0", "QMAX"),
    sw(&Vrnpar::rogtable, "ROGTABLE"),
    ir(&Vrnpar::statseas, in<-1, 1>, "STATSEAS", "Admissible value : [-1,0, 1]", "STATSEAS"),
    ir(&Vrnpar::units, in<-1, 1>, "UNITS", "Admissible value : [-1, 0, 1]", "UNITS"),
    sw(&Vrnpar::seas, "SEAS"),
    sw(&Vrnpar::sqg, "SQG"),
    sw(&Vrnpar::type, "TYPE"),
    sw(&Vrnpar::crmean, "CRMEAN"),
    rr(&Vrnpar::epsiv, [](double v, double) { return v > 0.0; }, "EPSIV",
       "Admissible value : epsiv > 0", "EPSIV"),
    rr(&Vrnpar::epsphi, [](double v, double) { return v >= 0.0; }, "EPSPHI",
       "Admissible value : epsphi >= 0.0", "EPSPHI"),
    rr(&Vrnpar::rmod, [](double v, double) { return v >= 0.0 && v <= 1.0; }, "RMOD",
       "Admissible value : 0.0 <= rmod <= 1.0", "RMOD"),
    rr(&Vrnpar::thlim, [](double v, double) { return v > -1.0 && v <= 0.0; }, "THLIM",
       "Admissible value : -1.0 < thlim < 0.0", "THLIM"),
    rr(&Vrnpar::bthlim, [](double v, double) { return v > -1.0 && v <= 0.0; }, "BTHLIM",
       "Admissible value : -1.0 < bthlim < 0.0", "BTHLIM"),
    rr(&Vrnpar::xl, [](double v, double) { return v > 0.0 && v <= 1.0; }, "XL",
       "Admissible value : 0.0 < xl <= 1.0", "XL"),
    ir(&Vrnpar::psieinic, in<-300, -24>, "Psieinic", "Admissible value : [-300..-24]", "Psieinic"),
    ir(&Vrnpar::psiefin, in<-1, 36>, "Psiefin", "Admissible value : [-1..36]", "Psiefin"),
    rr(&Vrnpar::brol, [](double v, double) { return v >= 0.0 && v <= 1.0; }, "Brol",
       "Admissible value : [0:1.0]", "Brol"),
    rr(&Vrnpar::blamda, [](double v, double) { return v >= -3.0 && v <= 3.0; }, "Blamda",
       "Admissible value : [-3.0:3.0]", "Blamda"),
    ir(&Vrnpar::bserie, in<0, 3>, "Bserie", "Admissible value : [0,1,2,3]", "Bserie"),
    sw(&Vrnpar::bmid, "BMid", "Admissible value : [0,1]"),
    sw(&Vrnpar::bcmark, "BcMark", "Admissible value : [0,1]"),
};

}  // namespace

void chkprm(Vrnpar& par) {
  Vrnpar def;
  int st = 0;
  vrnprm(def, 0, st);
  const int u = vrnstr.prtunt;
  for (const Row& r : ROWS) {
    switch (r.kind) {
      case Kind::Dates: {
        // A lastobs that is no date of the series reads as not given.
        const int i1 = dtidx(par.firstobs, PVDATE), i2 = dtidx(par.lastobs, PVDATE);
        if (i2 != -1 && i1 >= i2) {
          wrtfmt(u, "(/,2x,a,/,2x,a,/,2x,a)",
                 "Wrong value for the parameters \"Firstobs\"\",Lastobs\"",
                 "Firstobs should be  < Lastobs", "Firstobs,Lastobs set to the default value.");
          par.firstobs = def.firstobs;
          par.lastobs = def.lastobs;
        }
        break;
      }
      case Kind::Tabs:
        if (!chktab(par.tabtables, PVTABT)) {
          wrtfmt(u, "(/,2x,a,/,2x,a)", "Wrong value for the parameter \"TABTABLES\"",
                 "TABTABLES set to the default value.");
          par.tabtables = def.tabtables;
          // The intake set the table-code flags from the rejected list:
          // the columns follow the default the message announces.
          if (vrnstr.inhost) tabcod(par.tabtables, PVTABT);
        }
        break;
      case Kind::Int:
      case Kind::Real: {
        const bool isint = r.kind == Kind::Int;
        const double v = isint ? par.*r.fi : par.*r.fr, d = isint ? def.*r.fi : def.*r.fr;
        if (r.ok(v, d)) break;
        // The reset line of q alone has no full stop.
        const std::string rst =
            std::string(r.rst) + (r.fi == &Vrnpar::q ? " set to the default value" : " set to the default value.");
        wrtfmt(u, "(/,2x,a,/,2x,a,/,2x,a)", std::string("Wrong value for the parameter \"") + r.name + "\"",
               r.adm, rst);
        if (isint)
          par.*r.fi = def.*r.fi;
        else
          par.*r.fr = def.*r.fr;
        break;
      }
    }
  }
  wrtfmt(u, "(/)");
}

}  // namespace hv
