/*
** The blocks of the series summary file ".sum" that the decomposition
** stage writes (see dcmstg.h): the block of a decomposed series from the
** summary record, and the block of a model not decomposed.
**
** Component-model texts are written up to their last non-blank and never
** past their width, whatever the length of the text handed over.
*/
#include <algorithm>
#include <string_view>

#include "platform/fmtio.h"
#include "vorne/dcmstg.h"
#include "vorne/sxrpt.h"
#include "vorne/vrnfil.h"
#include "vorne/vrnspc.h"
#include "vorne/vrnstr.h"

namespace hv {

namespace {

// The first two heads of the standard-error table.
void sehead(int unit) {
  // The third head is left to the caller, because wrsmdc chooses its transitory label at run time
  // while wrsmnd has a fixed one. Call this directly before that head.
  wrtfmt(unit, "(26x,'SD(innov)',28x,'SE Est.',16x,'SE Rev.')");
  wrtfmt(unit, "(63x,'(Conc.)',16x,'(Conc.)')");
}

// The line and heads of the rates-of-growth table.
void grhead(int unit) {
  wrtlst(unit, "              SE : Rates of Growth");
  wrtfmt(unit, "( 9x,'SE T11',19x,'SE T1Mq')");
  wrtfmt(unit, "(6x,'(One Period)',11x,'(Annual Centered)')");
  wrtfmt(unit, "(8x,'TC',8x,'SA',9x,'X',8x,'TC',8x,'SA')");
}

// A component-model text up to its last non-blank, at most w characters.
std::string_view mdtext(const std::string& t, int w) {
  // The width caps the length before trmlen looks for the last non-blank, so a longer text is cut
  // at w and then trimmed. A text of blanks gives an empty view. The view points into t, so it
  // must not outlive that string.
  const int n = std::min<int>(w, static_cast<int>(t.size()));
  return std::string_view(t).substr(0, static_cast<std::size_t>(trmlen(t, n)));
}

}  // namespace

// Both summary blocks share these heads and write their own data row right after them. A change of
// spacing here has to be matched in the row formats of wrsmnd and wrsmdc, or the columns drift.
void prdcgn(int unit) {
  wrtfmt(unit, "(3x,'Decomposition : General')");
  wrtlst(unit);
  wrtlst(unit);
  wrtfmt(unit,
         "(5x,'Pread.',x,'Model',3x,'Approx.',15x,'Model',17x,'SD(a)',4x,'SEAS_NP(a)',5x,"
         "'Spectr.',x,'Check',2x,'Check',5x,'Determ.')");
  wrtfmt(unit,
         "(12x,'Changed',x,'to NA',63x,'Factor',2x,'on ACF',x,'on CCF',2x,'Comp. Modif.')");
  wrtfmt(unit,
         "(28x,'m',4x,'p',4x,'d',4x,'q',4x,'bp',4x,'bd',4x,'bq',48x,'TC',x,'S',x,'U',x,'TRANS',x,"
         "'SA')");
}

// As with prdcgn, the caller writes the row beneath. Its order is one-year TC and SA, five-year TC
// and SA, three season counts, then the two DAA values.
void prdcpp(int unit) {
  wrtfmt(unit, "(3x,'Decomposition : Properties')");
  wrtlst(unit);
  wrtfmt(unit, "(17x,'Convergence',23x,'Signif. Stoch.',21x,'DAA')");
  wrtfmt(unit, "(19x,'(in %)',26x,'Season. (95%)')");
  wrtfmt(unit, "(11x,'1Y',17x,'5Y')");
  wrtfmt(unit,
         "(8x,'TC',8x,'SA',8x,'TC',8x,'SA',8x,'Hist.',5x,'Prel.',5x,'Fore.',11x,'TC',8x,'SA')");
}

// Keeps the table layout of wrsmdc, so a reader of the summary finds the same columns, but fills
// what only a decomposition could give with fixed values. Just the model orders, the two flags,
// sda and seasnp come from the record.
void wrsmnd(int unit, const Vndsm& s) {
  prdcgn(unit);
  // The "N" goes under "Approx. to NA"; the dash fills the eight check and deterministic columns,
  // and later the three growth columns that have no figure.
  const char* n = "N";
  const char* h = "-";
  wrtfmt(unit,
         "(7x,a,6x,a,8x,a,4x,i1,4x,i1,4x,i1,4x,i1,5x,i1,5x,             i1,5x,i1,4x,g11.4,5x,"
         "g11.4,3x,a,7x,a,6x,a,3x,a,1x,a,1x,a,         5x,a,2x,a)",
         s.pread, s.mdlchg, n, s.m, s.p, s.d, s.q, s.bp, s.bd, s.bq, s.sda, s.seasnp, h, h, h, h,
         h, h, h, h);
  wrtfmt(unit, "(/)");
  wrtfmt(unit, "(3x,A)", "Decomposition : Standard Errors");
  wrtfmt(unit, "()");
  sehead(unit);
  wrtfmt(unit,
         "(8x,'TC',9x,'S',5x,'Trans',9x,                                    'U',8x,'SA',11x,'TC',"
         "8x,'SA',11x,'TC',8x,'SA')");
  // With no components split off, TC, S and Trans get 0, while U and SA both carry the model's own
  // sda. The concurrent and revision errors are 0 too.
  const double z = 0.0;
  wrtfmt(unit,
         "(5x,g11.4,1x,g11.4,1x,g11.4,1x,g11.4,1x,                              g11.4,4x,g11.4,"
         "1x,g11.4,4x,g11.4,1x,g11.4)",
         z, z, z, s.sda, s.sda, z, z, z, z);
  wrtfmt(unit, "()");
  grhead(unit);
  wrtfmt(unit, "(1x,f9.2,1x,f9.2,9x,a,9x,a,9x,a)", z, z, h, h, h);
  wrtfmt(unit, "(/)");
  prdcpp(unit);
  // Read in column order, the row says 0 percent for TC and 100 for SA, after one year and again
  // after five.
  const double c = 100.0;
  const int i0 = 0;
  wrtfmt(unit,
         "(2x,f8.1,1x,f9.1,1x,f9.1,1x,f9.1,11x,I2,8x,I2,8x,I2,               4x,f9.2,1x,f9.2)", z,
         c, z, c, i0, i0, i0, z, z);
  wrtfmt(unit, "(//)");
  wrtfmt(unit, "(3x,A)", "Model is a pure MA. Not decomposed by Vorne.");
}

// The model and its statistics come from v; seasnp, the spectral data, the rss values and the
// component formulas come from s.
void wrsmdc(int unit, const Vssum& v, const Vdcsm& s) {
  prdcgn(unit);
  wrtfmt(unit,
         "(7x,A,6x,A,8x,A,4x,I1,4x,I1,4x,I1,                          4x,I1,5x,I1,5x,I1,5x,I1,2x,"
         "g11.4,5x,g11.4,5x,A,7x,A,              7x,A,2x,A,1x,A,x,A,5x,A,2x,A)",
         v.pread, v.mdlchg, v.mdlapx, v.mcol, v.p, v.d, v.q, v.bp, v.bd, v.bq, v.sda, s.seasnp,
         v.spcfac, v.chkacf, v.chkccf, v.dettc, v.dets, v.detu, v.dettr, v.detsa);
  wrtfmt(unit, "(/)");
  wrtlst(unit, "   Decomposition : Standard Errors");
  wrtlst(unit);
  sehead(unit);
  // Both labels are six characters, the trailing blank included, to fill A6. With the 8x after it
  // the field spans 5 + 6 + 8 = 19 columns, the same as 5 + 5 + 9 in wrsmnd.
  const char* tr = s.tdstoc == 1 ? "stocTD" : "Trans ";
  wrtfmt(unit,
         "(8x,'TC',9x,'S',5x,A6,8x,                                     'U',8x,'SA',11x,'TC',8x,  "
         "                       'SA')",
         tr);
  wrtfmt(unit,
         "(5x,g11.4,1x,g11.4,1x,g11.4,1x,g11.4,1x,                    g11.4,4x,g11.4,x,g11.4,4x,"
         "g11.4,x,g11.4)",
         v.sdtc, v.sds, v.sdtr, v.sdu, v.sdsa, v.setc, v.sesa, v.rvtc, v.rvsa);
  wrtlst(unit);
  grhead(unit);
  wrtfmt(unit, "(1x,f9.2,1x,f9.2,1x,f9.2,1x,f9.2,1x,f9.2)", v.gr1tc, v.gr1sa, v.colx, v.grytc,
         v.grysa);
  wrtfmt(unit, "(/)");
  prdcpp(unit);
  wrtfmt(unit,
         "(5x,f9.1,1x,                                                  f9.1,1x,f9.1,1x,f9.1,11x,"
         "I2,8x,I2,8x,I2,                          4x,f9.2,1x,f9.2)",
         v.cv1tc, v.cv1sa, v.cv5tc, v.cv5sa, v.nsigh, v.nsigp, v.nsigf, v.daatc, v.daasa);
  // The spectral peaks and the rss results are written for monthly and quarterly series; at
  // another period the block goes straight on to the formulas.
  if (s.mq == 12 || s.mq == 4) {
    prspdg(unit, s.pksa, s.pktc, s.pkir, s.mq, s.ntc, s.nsa, s.nir, false);
    prtrss(s.rsslev, s.rssacf, s.rssnp, s.rssspc, unit);
  }
  wrtlst(unit);
  wrtlst(unit);
  wrtlst(unit);
  // The entries point at the strings of s instead of copying them, each with the width its text
  // may not exceed.
  struct Cmp {
    const char* lab;
    const std::string* txt;
    int w;
  };
  const std::array<Cmp, 5> cmps{{{"Trend-cycle:", &s.mdtc, VMDTC},
                                 {"Seasonal:", &s.mds, VMDS},
                                 {"SA series:", &s.mdsa, VMDSA},
                                 {s.tdstoc == 1 ? "TD stoch.:" : "Transitory:", &s.mdtr, VMDTR},
                                 {"Irregular:", &s.mdir, VMDIR}}};
  // The formulas are composed only for some decompositions: without one
  // the heading would stand over nothing.
  bool any = false;
  // This applies the same trimming and cut as the writing loop below, so the heading appears
  // exactly when that loop has at least one text to write.
  for (const Cmp& m : cmps) any = any || !mdtext(*m.txt, m.w).empty();
  if (!any) return;
  wrtlst(unit, " Model for the components:");
  wrtlst(unit);
  wrtlst(unit);
  for (std::size_t k = 0; k < cmps.size(); ++k) {
    const std::string_view t = mdtext(*cmps[k].txt, cmps[k].w);
    // An empty component loses its label and its separating blank line as well.
    if (t.empty()) continue;
    wrtfmt(unit, "(2x,A)", cmps[k].lab);
    // A text holds its lines joined by '\n'.
    for (std::size_t b = 0; b <= t.size();) {
      // When no newline is left, find returns npos and min turns it into the end of the text. For
      // "AB\nC" (size 4) b runs 0, 3, 5: it writes "AB", then "C", and stops.
      const std::size_t e = std::min(t.find('\n', b), t.size());
      wrtfmt(unit, "(2x,A)", t.substr(b, e - b));
      b = e + 1;
    }
    if (k + 1 < cmps.size()) wrtfmt(unit, "()");
  }
}

// Unpacks the two-character codes that vrnstr.pkcode holds end to end, in slots 1 to 3 for sa, tc
// and ir. Slots 1 to PVPKC of each result are overwritten, so nothing of an earlier series
// remains; slot 0 is unused and cleared.
void pkcget(Pkcodes& sa, Pkcodes& tc, Pkcodes& ir) {
  Pkcodes* dst[3] = {&sa, &tc, &ir};
  for (int k = 1; k <= 3; ++k) {
    const std::string& c = vrnstr.pkcode[static_cast<std::size_t>(k)];
    Pkcodes& d = *dst[k - 1];
    d[0].clear();
    for (int i = 1; i <= PVPKC; ++i) {
      const auto at = static_cast<std::size_t>(2 * (i - 1));
      // A code is taken only if both its characters are present, otherwise "--" stands for it. For
      // i = 3, at is 4, so the string needs at least 6 characters; the test also keeps substr from
      // starting past the end, which would throw.
      d[static_cast<std::size_t>(i)] = at + 2 <= c.size() ? c.substr(at, 2) : std::string("--");
    }
  }
}

}  // namespace hv
