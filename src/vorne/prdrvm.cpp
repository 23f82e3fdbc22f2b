// Part 2 of the module's report: the model of the series and the
// factorisation of its total AR polynomial into the components' factors.
#include <algorithm>
#include <cmath>

#include "platform/fmtio.h"
#include "vorne/vrnest.h"

namespace hv {

namespace {

// The value a factor's array holds after its last coefficient when the
// factor may have a unit root (a single-precision constant).
constexpr double UNITMK = static_cast<double>(99.99f);

// Writes elements 1..n, twelve to a record; a longer polynomial runs on into further records, 15
// coefficients as 12 and 3. A count of zero or less passes no values.
void rows(int unit, Vpoly x) {
  FmtItems<1> it;
  it.reals(x.c + 1, x.n > 0 ? x.n : 0);
  wrtitm(unit, "(12f8.4)", it);
}

// Reads one element past the n coefficients, so a factor's array must have room for it. The mark
// has to be the widened single-precision value: a double 99.99 lies about 2e-6 away and would miss
// the 1e-12 tolerance. A factor without an array counts as unmarked.
bool marked(Vpoly x) { return x.c != nullptr && std::fabs(x.c[x.n + 1] - UNITMK) < 1.0e-12; }

}  // namespace

void prdrvm(int noprint, int unit, std::string_view title, int p, int d, int q, int bp, int bd,
            int bq, Vpoly th, Vpoly bth, Vpoly phi, Vpoly bphi) {
  if (noprint != 0) return;
  wrtfmt(unit, "(/,' PART 2 : DERIVATION OF THE MODELS ','FOR THE COMPONENTS AND ESTIMATORS',/,"
               "1x,67('-'),//)");
  // Cut first and padded after, so the title field is 80 characters wide whatever the length of
  // the title.
  std::string t(title.substr(0, std::min<std::size_t>(title.size(), 80)));
  t.resize(80, ' ');
  wrtfmt(unit, "(/,' SERIES TITLE: ',a)", t);
  wrtfmt(unit, "(/,' MODEL PARAMETERS',/,' (',i1,',',i1,',',i1,')(',i1,',',i1,',',i1,')',/,/,"
               "' PARAMETER VALUES : COEFFIC. OF POLYNOMIALS IN B',' OF THE MODEL (TRUE SIGNS)')",
         p, d, q, bp, bd, bq);
  const struct {
    const char* tmpl;
    Vpoly x;
  } parts[] = {{"(/,' THETA PARAMETERS')", th},
               {"(/,' BTHETA PARAMETERS')", bth},
               {"(/,' PHI PARAMETERS')", phi},
               {"(/,' BPHI PARAMETERS')", bphi}};
  // The heading is written for an empty polynomial too, so the page has the same four sections for
  // every model.
  for (const auto& s : parts) {
    wrtfmt(unit, s.tmpl);
    FmtItems<1> it;
    it.reals(s.x.c + 1, s.x.n > 0 ? s.x.n : 0);
    wrtitm(unit, "(' ',16(f5.2,2x))", it);
  }
}

// noprint governs the listing but not the dimension check at the end, and init equal to 2 silences
// the unit-root warnings. Each component is listed as its stationary factor, its non-stationary
// factor and then its ar polynomial.
void prarfc(int noprint, int unit, int init, int nexp, Vpoly num, const Vfact& tc,
            const Vfact& tr, const Vfact& sea, const Vfact& sa, Vpoly total,
            std::string_view trname) {
  if (noprint == 0) {
    const bool warn = init != 2;
    // Without its padding the name joins the words that follow it in the headings and warnings by
    // a single blank.
    std::string_view nm = trname;
    while (!nm.empty() && nm.back() == ' ') nm.remove_suffix(1);
    wrtfmt(unit, "(/,' NUMERATOR OF THE MODEL (TOTAL MOVING AVERAGE ','POLYNOMIAL)',/,1x,56('-'))");
    rows(unit, num);
    wrtfmt(unit, "(///,' FACTORIZATION OF THE TOTAL AUTOREGRESSIVE POLYNOMIAL',/,1x,53('-'),/)");
    // A stationary factor, then a non-stationary one, with their warnings.
    auto stw = [&](Vpoly x, std::string_view who) {
      rows(unit, x);
      if (warn && marked(x))
        wrtfmt(unit, "(' WARNING:',/,' Stationary Autoregressive ',a,' MAY HAVE UNIT ROOT')", who);
    };
    auto nsw = [&](Vpoly x, std::string_view who) {
      rows(unit, x);
      if (warn && marked(x))
        wrtfmt(unit, "(' WARNING:',/,' Non-Stationary Autoregressive ',a,"
                     "' Component  MAY HAVE UNIT ROOT')",
               who);
    };
    wrtfmt(unit, "(/,' STATIONARY AUTOREGRESSIVE TREND-CYCLE')");
    stw(tc.st, "Trend-Cycle");
    wrtfmt(unit, "(/,' NON-STATIONARY AUTOREGRESSIVE TREND-CYCLE')");
    nsw(tc.ns, "Trend");
    wrtfmt(unit, "(/,' AUTOREGRESSIVE TREND-CYCLE',/,1x,26('-'))");
    rows(unit, tc.ar);
    wrtfmt(unit, "(/,' ','STATIONARY AUTOREGRESSIVE ',A,' COMPONENT')", nm);
    stw(tr.st, nm);
    wrtfmt(unit, "(/,' NON-STATIONARY AUTOREGRESSIVE ',A,' COMP')", nm);
    nsw(tr.ns, nm);
    wrtfmt(unit, "(/,' ','AUTOREGRESSIVE ',A,' COMP.',/,1x,30('-'))", nm);
    rows(unit, tr.ar);
    wrtfmt(unit, "(/,' STATIONARY AUTOREGRESSIVE SEASONAL COMPONENT')");
    stw(sea.st, "Seasonal");
    wrtfmt(unit, "(/,' NON-STATIONARY AUTOREGRESSIVE SEASONAL',' COMPONENT')");
    nsw(sea.ns, "Seasonal");
    wrtfmt(unit, "(/,' AUTOREGRESSIVE SEASONAL COMPONENT',/,1x,33('-'))");
    rows(unit, sea.ar);
    wrtfmt(unit, "(/,' STATIONARY AUTOREGRESSIVE ','SEASONALLY ADJUSTED COMPONENT')");
    // The seasonally adjusted factors go straight to rows, so a mark behind them raises no
    // warning.
    rows(unit, sa.st);
    wrtfmt(unit, "(/,' NON-STATIONARY AUTOREGRESSIVE ','SEASONALLY ADJUSTED COMPONENT')");
    rows(unit, sa.ns);
    wrtfmt(unit, "(/,' AUTOREGRESSIVE SEASONALLY ADJUSTED COMPONENT',/,1x,44('-'))");
    rows(unit, sa.ar);
    wrtfmt(unit, "(/,' TOTAL DENOMINATOR (TOTAL AUTOREGRESSIVE ','POLYOMIAL)',/,1x,50('-'))");
    rows(unit, total);
  }
  // Runs with the listing off as well: 13 coefficients against an nexp of 14 still put the warning
  // on unit.
  if (total.n != nexp) wrtlst(unit, " WARNING: DIMENSION PROBLEM");
}

}  // namespace hv
