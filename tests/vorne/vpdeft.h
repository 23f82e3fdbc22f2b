// The module's parameter defaults as one table: every parameter by its name,
// in the parameter order, with the value the module starts from.  Arrays
// are checked element by element; texts by their whole width.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vorne/vrnpar.h"

namespace vpdeft {

// One parameter's default as a name and a predicate on a whole Vrnpar. The name is a borrowed
// pointer, kept valid by the string literals that table() passes.
struct Row {
  const char* name;
  // The type-erased predicate lets checks of numbers, arrays and texts sit in one vector.
  std::function<bool(const hv::Vrnpar&)> isdef;
};

// T follows from the member pointer, so integer and floating members share this one helper.
template <class T>
inline Row num(const char* name, T hv::Vrnpar::*f, double want) {
  // The comparison is exact, with no tolerance: a default such as 0.001 has to be the same double
  // as the literal in table().
  return {name, [f, want](const hv::Vrnpar& v) { return static_cast<double>(v.*f) == want; }};
}
// An array row takes no wanted value, since the default of each coefficient is zero.
inline Row arr(const char* name, hv::Vcoef hv::Vrnpar::*f) {
  return {name, [f](const hv::Vrnpar& v) {
            // The elements count from 1, so slot 0 is not looked at and a stray value there goes
            // unnoticed.
            for (int i = 1; i <= hv::PVCOEF; ++i)
              if ((v.*f)[i] != 0.0) return false;
            return true;
          }};
}
// The wanted text is captured by copy, so a row stays valid after the caller's string is gone.
inline Row txt(const char* name, std::string hv::Vrnpar::*f, std::string want) {
  return {name, [f, want](const hv::Vrnpar& v) { return v.*f == want; }};
}
// The type of the member pointer picks this overload for the fixed-width text.
inline Row txt(const char* name, hv::Fixtxt<hv::PVTABT> hv::Vrnpar::*f, std::string want) {
  // The view is compared at its full length, so padding blanks count: "all" without them would not
  // match.
  return {name, [f, want](const hv::Vrnpar& v) { return (v.*f).view() == want; }};
}

// The 81 parameters in their order, with the module's defaults.
inline std::vector<Row> table() {
  using P = hv::Vrnpar;
  // Three letters and 97 blanks make the 100 characters expected of tabtables.
  const std::string all = "all" + std::string(97, ' ');
  // The rows keep the parameter order, so a new parameter belongs at its place in that order, not
  // at the end.
  return {
      num("nochmodel", &P::nochmodel, 0), num("type", &P::type, 0), num("init", &P::init, 0),
      num("lam", &P::lam, 1), num("imean", &P::imean, 1), num("p", &P::p, 0), num("d", &P::d, 1),
      num("q", &P::q, 1), num("bp", &P::bp, 0), num("bd", &P::bd, 1), num("bq", &P::bq, 1),
      num("sqg", &P::sqg, 1), num("mq", &P::mq, 12), num("m", &P::m, 36), num("iqm", &P::iqm, 999),
      num("maxit", &P::maxit, 20), num("fh", &P::fh, 8), num("noserie", &P::noserie, 0),
      num("pg", &P::pg, 1), num("modelsumm", &P::modelsumm, -1), num("out", &P::out, 0),
      num("seas", &P::seas, 1), num("noadmiss", &P::noadmiss, 1), num("outna", &P::outna, 0),
      num("stochtd", &P::stochtd, -1), num("iter", &P::iter, 0), num("qmax", &P::qmax, 50),
      num("har", &P::har, 0), num("bias", &P::bias, -2), num("zindo", &P::zindo, 999),
      num("model", &P::model, 0), num("noutr", &P::noutr, 0), num("nouir", &P::nouir, 0),
      num("nous", &P::nous, 0), num("npatd", &P::npatd, 0), num("npareg", &P::npareg, 0),
      num("interp", &P::interp, 0), num("rsa", &P::rsa, 0), num("fortr", &P::fortr, 1),
      num("neast", &P::neast, 0), num("epsiv", &P::epsiv, 0.001), num("epsphi", &P::epsphi, 2.0),
      num("ta", &P::ta, 100.0), num("xl", &P::xl, 0.99), num("rmod", &P::rmod, 0.5),
      num("blqt", &P::blqt, 0.0), num("tmu", &P::tmu, 0.0), arr("phi", &P::phi), arr("th", &P::th),
      arr("bphi", &P::bphi), arr("bth", &P::bth), num("thlim", &P::thlim, 0.0),
      num("bthlim", &P::bthlim, 0.0), num("crmean", &P::crmean, 0), num("hplan", &P::hplan, -1.0),
      num("hpcycle", &P::hpcycle, -1), num("rogtable", &P::rogtable, 1),
      num("centrregs", &P::centrregs, 1), num("statseas", &P::statseas, 0),
      num("units", &P::units, 0), num("kunits", &P::kunits, 0), num("acfe", &P::acfe, 0),
      num("posbphi", &P::posbphi, 0), num("printphtrf", &P::printphtrf, 0),
      txt("tabtables", &P::tabtables, all), num("psieinic", &P::psieinic, -24),
      num("psiefin", &P::psiefin, 24), txt("firstobs", &P::firstobs, "00-0000"),
      txt("lastobs", &P::lastobs, "00-0000"), num("hpper", &P::hpper, -1.0),
      num("maxspect", &P::maxspect, 100.0), num("brol", &P::brol, 1.0),
      num("blamda", &P::blamda, 0.0), num("bserie", &P::bserie, 0), num("bmid", &P::bmid, 0),
      num("bcmark", &P::bcmark, 0), txt("odate", &P::odate, "00-0000"), num("olen", &P::olen, 0),
      {"detseas",
       [](const P& v) {
         // The check is written out here because arr() takes only Vcoef members and runs to
         // PVCOEF, while this array runs to PVDSEA.
         for (int i = 1; i <= hv::PVDSEA; ++i)
           if (v.detseas[i] != 0.0) return false;
         return true;
       }},
      num("nds", &P::nds, 0), num("nfixed", &P::nfixed, 0),
  };
}

}  // namespace vpdeft
