/*
** The parsers of the twenty specs and the routines of other subsystems
** that the specification reader calls.
**
** A parser reads the body of its spec, from the token after "{" up to and
** including its closing "}", into the option records and the model store;
** it clears inok on an input error and leaves runctl.errflg set after a
** fatal one.  A parser whose subsystem is still to be built is an empty
** stage: it reads nothing, and the reader skips the body for it.
*/
#pragma once

#include <array>
#include <string>

#include "hvlimits.h"
#include "input/gtinpt.h"

namespace hv {

// gtseri: the body of the series spec, from the token after "{" through
// the closing "}", then the closing steps.  Fills the series, its dates
// and spans, the presentation words and the composite words; inok is
// cleared on any error.  Returns at once when runctl.errflg is set.
void gtseri(bool& inok);

void gttrns(bool& inok);    // transform
void gtiden(bool& inok);    // identify
void getreg(bool& inok);    // regression
void gtarma(bool& inok);    // arima
void gtauto(bool& inok);    // automdl
void gtestm(bool& mdlfil, std::string& mdlfnm, bool& inok);  // estimate: also the model file
void gtotlr(bool& inok);    // outlier
void gtchck(bool& inok);    // check
void gtfcst(bool& inok);    // forecast
// gttessel: the tessel spec; its title lines go to tslttl (1 .. 10, 80
// characters each), their count to ntslttl.
void gttessel(std::array<std::string, NTSLTL + 1>& tslttl, int& ntslttl, bool& inok);
void gtrvst(bool& inok);    // history
// hstcmp: at the end of a specification that read a history spec
// (runctl.histst HSTREQ) and is a component of the composite in progress
// (its series spec gave comptype add, sub, mult or div) or its aggregate:
// the history the components ask for, in cmpst.hcmpst and hcmpbg, agrees
// with this one's (hstopt), else the WARNING that says how, and the
// history of the indirect adjustment is switched off (hcmpst 0).  Any
// other specification leaves them alone.
void hstcmp();
// gtsspn: the slidingspans spec; its thresholds go to sscut (1 .. 5:
// cutseas in 1 and 3, cuttd in 2, cutchng in 4 and 5).
void gtsspn(std::array<double, 6>& sscut, bool& inok);
void gtcomp(bool& inok);    // composite
void gtxreg(bool& inok);    // tesselregression
void gtvorne(bool& vrnreq, bool& inok);  // vorne: vrnreq set when read without error
void gtpick(bool& inok);    // pickmdl
void gtfrce(bool& inok);    // force
void gtmeta(bool& inok);    // metadata
void gtspct(bool& inok);    // spectrum

// True while the parser of spec number idx (1 .. 20) is still to be built.
bool spec_waiting(int idx);

// gtmdfl: read the saved model file named mdlfnm (512 characters) by the
// estimate spec: its regression and arima specs, with the parsers of the
// specification file, then the estimate spec's fix argument applied to the
// coefficients it brought.  lmodel is set when a spec was read.  A file
// that cannot be opened, or is empty, ends the run (abend); errors inside
// the specs clear inok.
void gtmdfl(const std::string& mdlfnm, bool& lmodel, bool& inok);

// agrini: the composite store opened and closed by the specification
// reader (records/cmpst.h).
//   x  out  with cmpsta positive: the aggregate, x(1..n) := cmpagg from
//           the composite's first observation (cmppos(2)) on
//   n  out  with cmpsta positive: the length of the composite span
// cmpsta 0 (a series spec gives the first component's comptype): opens
// the composite: the component list emptied, the extents unset, the
// switches cmpaof, cmplsf, cmpclf cleared, every accumulator zeroed,
// cmpsta 1; x and n untouched.  cmpsta positive (the composite spec):
// cmpsta 3 and the aggregate in x, n.  cmpsta negative: cmpsta 0 and the
// component list emptied; x and n untouched.  x has PLEN + 1 slots
// (caller's promise); a span longer than PLEN is cut to PLEN values.
void agrini(double* x, int& n);

}  // namespace hv
