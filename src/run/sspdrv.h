/*
** The sliding-spans driver: the re-runs of the analysis sequence, one per
** span, and what it prints after them.  It lives in run because it calls
** the sequence; the computations are in stability (stability/sspans.h).
*/
#pragma once

#include <string_view>

namespace hv {

/*
** sspdrv: the sliding-spans analysis of one series, after its full run.
**   sfc     in  summary seasonal-filter code of the full run
**   lmodel  in/out  a regARIMA model is specified (the sequence may clear it)
**   tslreq, cmpind, vrnreq, lcomp, lgraf  in  as for tesselari
**   cmpsta  in/out  the composite state (6 for the indirect analysis)
**   ncomp   in  components added to the composite
** Lays the spans out (ssspan; sspst 0 and a return when the data are too
** short), re-runs the sequence on each span with runctl.sspst SSPRUN
** (silent with transparent: auxpas), then with sspst SSPAFT prints the S 0
** header and the seasonality tests of the spans and hands the stores to
** the comparison.  auxpas is clear on every return.  A span whose
** estimation reached its iteration limit ends the run through abend; a
** span run that leaves sspst negative turns the analysis off (sspst 0).
** Not reentrant: works on the global records of the run.
*/
void sspdrv(int sfc, bool& lmodel, bool tslreq, bool cmpind, bool vrnreq, bool lcomp, bool lgraf,
            int& cmpsta, int ncomp);

// sspref: the requests of a sliding-spans analysis the spans cannot
// carry yet; each is added to what (room for SSPNRF entries) and their
// number returned (none now: every model is carried).  lmodel: a
// regARIMA model is specified.
inline constexpr int SSPNRF = 10;
int sspref(bool lmodel, std::string_view* what);

}  // namespace hv
