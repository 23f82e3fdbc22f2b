/*
** fgen: the printout of tables F 2 (summary measures, prtf2 in 80 and
** prtf2w in 132 columns) and F 3 (f3gen) on the output file (see
** f2stat.h).
**
** Invariants: every value is printed as f2rec and tstrec hold it (-999
** as the number); the spans run 1 .. sp and the autocorrelation lags
** 1 .. sp + 2; a monthly series advances the page number after F 2.D.
*/
#include <array>
#include <string_view>

#include "core/runrec.h"
#include "output/ttlwrd.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/f2rec.h"
#include "records/serspn.h"
#include "records/tstrec.h"
#include "tessel/f2stat.h"

namespace hv {

namespace {

// Cuts blanks from the right end only and returns a view into the same characters, so the source
// must outlive the result. An all-blank text gives an empty view.
std::string_view trim(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The numbers 1 .. PSP + 2 that head the span and lag columns (slot 0
// unused).
constexpr std::array<int, PSP + 3> NUMS = [] {
  // Each slot holds its own index, so a pointer to slot n starts a list that begins with n. The
  // highest slot is PSP + 2, enough for the sp + 2 lags of F 2.G as long as sp does not exceed
  // PSP.
  std::array<int, PSP + 3> a{};
  for (int i = 0; i < PSP + 3; ++i) a[static_cast<std::size_t>(i)] = i;
  return a;
}();

// Gives the start of a run of consecutive numbers for arr: nums(7) with a count of 6 heads the
// columns 7 .. 12. The last number asked for must not pass PSP + 2.
const int* nums(int from) { return NUMS.data() + from; }
// The counterpart of nums for the values: the same from for both keeps each ratio under its span
// number.
const double* at(const F2span& a, int from) { return a.data() + from; }

// Prints the current page number and then advances it, so between pages pagen holds the number of
// the next header. With pgflag off this function neither prints nor counts. The title and the
// series name are cut to their recorded lengths, so nothing stored beyond those reaches the
// header.
void page_header(int unit) {
  if (!pgctl.pgflag) return;
  wrtfmt(unit, pgtext.pgfmt, pgctl.ffchar,
         std::string_view(pgtext.pgtitle).substr(0, static_cast<std::size_t>(pgtext.pttlen)),
         pgctl.pagen,
         std::string_view(pgtext.sername).substr(0, static_cast<std::size_t>(pgctl.snmlen)));
  ++pgctl.pagen;
}

}  // namespace

void prtf2(int unit, const char* perlab, int olab) {
  const F2rec& r = f2rec;
  const int sp = sermap.speriod;
  // chg is trimmed because it stands inside a sentence; cd is left as it is because it goes out
  // through A3, which fixes its width as a column heading.
  const std::string_view chg = trim(ttlwrd.chgwrd);
  const std::string_view cd(ttlwrd.cdwrd);
  // Only the letter is passed; the digit 1 is a literal in the headings, which gives "A1" or "B1".
  const char* ol = olab == 2 ? "A" : "B";
  // F 2.A.
  wrtfmt(unit, "(3X,'F 2.A: Average ',a,' without regard to sign over the',        /,10x,'indicated span',/,6X,'Span',/,7X,'in',6X,A1,'1',5X,        'D11',5X,'D13',5X,'D12',5X,'D10',6X,'A2',5X,'D18',6X,'F1',        /,3X,A7,'s',4X,'O',6X,'CI',7X,'I',7X,'C',7X,'S',7X,'P',5X,        'TD&H',5X,A3)",
         chg, ol, perlab, cd);
  // The spans are stored from slot 1, so k serves as printed number and as index. The arguments
  // must keep the order of the heading: O, CI, I, C, S, P, TD&H and last the column headed by cd.
  for (int k = 1; k <= sp; ++k) {
    const auto u = static_cast<std::size_t>(k);
    wrtfmt(unit, "(7X,I2,8F8.2)", k, r.obar[u], r.cibar[u], r.ibar[u], r.cbar[u], r.sbar[u],
           r.pbar[u], r.tdbar[u], r.mcdbar[u]);
  }
  wrtfmt(unit, "(/,6X,'Span',/,7X,'in',5X,'E1',6X,'E2',6X,'E3',/,3X,A7,'s',        2X,'Mod.O   Mod.CI  Mod.I')", perlab);
  for (int k = 1; k <= sp; ++k) {
    const auto u = static_cast<std::size_t>(k);
    wrtfmt(unit, "(7X,I2,3F8.2)", k, r.mobar[u], r.mcibar[u], r.mibar[u]);
  }
  // F 2.B.
  wrtfmt(unit, "(/,3X,'F 2.B: Relative contributions to the variance of the'       ,a15,/,10x,'in the components of the original series',/,6x,       'Span',/,7X,'in',5X,'E3',5X,'D12',5X,'D10',6X,'A2',5X,            'D18',12X,'RATIO',/,3X,A7,'s',3X,'I',7X,'C',7X,'S',7X,'P',        5X,'TD&H',4X,'TOTAL   (X100)')",
         chg, perlab);
  for (int k = 1; k <= sp; ++k) {
    const auto u = static_cast<std::size_t>(k);
    // The 2P scale factor multiplies by 100 on output, so a share held as 0.25 is printed as
    // 25.00. The total is the literal 100.00, not a sum of the five shares, so it does not show
    // whether they add up.
    wrtfmt(unit, "(7X,I2,5(2PF8.2),'  100.00',2PF8.2)", k, r.ib[u], r.cb[u], r.sb[u], r.pb[u],
           r.tdb[u], r.ratio[u]);
  }
  // F 2.C.
  wrtfmt(unit, "(/,3X,                                                             'F 2.C: Average ',A,' with regard to sign and standard',/,        10x,'deviation over indicated span',/,6X,'Span',8X,A1,'1',        15X,'D13',14X,'D12',/,7X,'in',10X,'O',16X,'I',16X,'C',/,          3X,A7,'s',3(3X,'Avg.',4X,'S.D.',2X))",
         chg, ol, perlab);
  for (int k = 1; k <= sp; ++k) {
    const auto u = static_cast<std::size_t>(k);
    // Each series takes a pair, the average and then its standard deviation; F9.2 followed by F8.2
    // keeps a pair closer together than its neighbours.
    wrtfmt(unit, "(7X,I2,3(F9.2,F8.2))", k, r.omn[u], r.osd[u], r.imn[u], r.isd[u], r.cmn[u],
           r.csd[u]);
  }
  wrtfmt(unit, "(/,6X,'Span',8X,'D10',14X,'D11',15X,'F1',/,7X,'in',10X,'S',        16X,'CI',14X,A3,/,3X,A7,'s',3(3X,'Avg.',4X,'S.D.',2X))",
         cd, perlab);
  for (int k = 1; k <= sp; ++k) {
    const auto u = static_cast<std::size_t>(k);
    wrtfmt(unit, "(7X,I2,3(F9.2,F8.2))", k, r.smn[u], r.ssd[u], r.cimn[u], r.cisd[u], r.mcdmn[u],
           r.mcdsd[u]);
  }
  // F 2.D.
  wrtfmt(unit, "(/,3X,'F 2.D: Average duration of run',8X,'CI',6X,'I',7X,          'C',6X,A3,/,36X,4F8.2)",
         cd, r.adrci, r.adri, r.adrc, r.adrmcd);
  // Counts a page without printing a header, and does so even when pgflag is off. With headers on
  // and F 2 starting on page 7, a monthly F 3 is headed 9 (7, then 8 after the header, then 9
  // here), a quarterly one 8.
  if (sp == 12) ++pgctl.pagen;
  // F 2.E.
  const std::string_view per = trim(ttlwrd.perwrd);
  wrtfmt(unit, "(//,3X,'F 2.E: I/C Ratio for ',A,'s span')", per);
  // Sets the length of the first row: four quarterly spans fit in one row, twelve monthly ones are
  // printed as 1 .. 6 and 7 .. 12.
  const int n1 = sp == 4 ? 4 : 6;
  wrtfmt(unit, "(/,6x,'SPAN  ',7I8)", arr(nums(1), n1));
  wrtfmt(unit, "(6x,'I/C    ',6F8.2)", arr(at(r.icr, 1), n1));
  // Skipped for a quarterly series, where sp equals n1 and the second list would be empty.
  if (sp > n1) {
    wrtfmt(unit, "(/,6x,'SPAN  ',7I8)", arr(nums(n1 + 1), sp - n1));
    wrtfmt(unit, "(6x,'I/C    ',6F8.2)", arr(at(r.icr, n1 + 1), sp - n1));
  }
  // The literal 's' follows the A7 field directly, which is why perlab is padded on the left and
  // not on the right.
  wrtfmt(unit, "(/,7X,A7,'s for cyclical dominance:',i8)", perlab, r.mcd);
  // F 2.F.
  wrtfmt(unit, "(//,3X,'F 2.F: Relative contribution of the components to ',       'the stationary',/,10x,'portion of the variance in the ',         'original series',//,19x,'I',7x,'C',7X,'S',7X,'P',5X,             'TD&H',3X,'Total',/,14X,6F8.2,/)",
         r.vi, r.vc, r.vs, r.vp, r.vtdh, r.vtot);
  // F 2.G.
  const int nl = sp + 2;
  wrtfmt(unit, "(/,3X,'F 2.G: The autocorrelation of the irregulars for ',         'spans 1 to',I3)", nl);
  // The quarterly 6 lags fit in one row; the monthly 14 are split into 1 .. 7 and 8 .. 14, the
  // most that the 7I8 and 7f8.2 formats take in a line.
  const int l1 = sp == 4 ? nl : 7;
  wrtfmt(unit, "(/,6x,'SPAN  ',7I8)", arr(nums(1), l1));
  wrtfmt(unit, "(6x,'ACF    ',7f8.2)", arr(r.acf.data() + 1, l1));
  if (nl > l1) {
    wrtfmt(unit, "(/,6x,'SPAN  ',7I8)", arr(nums(l1 + 1), nl - l1));
    wrtfmt(unit, "(6x,'ACF    ',7f8.2)", arr(r.acf.data() + l1 + 1, nl - l1));
  }
  // F 2.H and F 2.I.
  wrtfmt(unit, "(/,3X,'F 2.H: The final I/C Ratio from Table D12:',F12.2)", r.icfin);
  // The same limit as for M6 in f3gen: from adjtyp 2 on, neither the I/S ratio nor M6 is printed.
  if (adjopt.adjtyp < 2) wrtfmt(unit, "(9X,' The final I/S Ratio from Table D10:',F12.2)", r.isfin);
  const Tstrec& s = tstrec;
  // The probabilities go out without a scale factor, unlike the shares of F 2.B, so tstrec must
  // already hold them in percent.
  wrtfmt(unit, "(/,3X,'F 2.I:',52X,'Statistic   Prob.',/,73x,'level',/,            4X,'F-test for stable seasonality from Table B 1.',8x,':',        F11.3,F8.2,'%')",
         s.fsb1, s.psb1);
  wrtfmt(unit, "(4X,'F-test for stable seasonality from Table D 8.',8X,':',        F11.3,F8.2,'%',/,4X,'Kruskal-Wallis Chi Squared test',/,          18x,'for stable seasonality from Table D 8. :',F11.3,F8.2,        '%',/,4X,'F-test for moving seasonality from Table D 8.',         8X,':',F11.3,F8.2,'%',/)",
         s.fsd8, s.psd8, s.kwst, s.pkw, s.fmsf, s.pmsf);
}

void prtf2w(int unit, const char* perlab, int olab) {
  const F2rec& r = f2rec;
  const int sp = sermap.speriod;
  const std::string_view chg = trim(ttlwrd.chgwrd);
  const std::string_view cd(ttlwrd.cdwrd);
  const char* ol = olab == 2 ? "A" : "B";
  wrtfmt(unit, "(6X,'F 2.A: Average ',a,                                           ' without regard to sign over the indicated span',/,14X,          'Span',/,15X,'in',6X,A1,'1',5X,'D11',5X,'D13',5X,'D12',5X,        'D10',6X,'A2',5X,'D18',6X,'F1',13X,'E1',6X,'E2',6X,'E3',/,        11X,A7,'s',4X,'O',6X,'CI',7X,'I',7X,'C',7X,'S',7X,'P',5X,         'TD&H',5X,A3,11X,'Mod.O   Mod.CI  Mod.I')",
         chg, ol, perlab, cd);
  for (int k = 1; k <= sp; ++k) {
    const auto u = static_cast<std::size_t>(k);
    wrtfmt(unit, "(15X,I2,8F8.2,9X,3F8.2)", k, r.obar[u], r.cibar[u], r.ibar[u], r.cbar[u],
           r.sbar[u], r.pbar[u], r.tdbar[u], r.mcdbar[u], r.mobar[u], r.mcibar[u], r.mibar[u]);
  }
  wrtfmt(unit, "(/,6X,'F 2.B: Relative contributions to the variance of the'       ,a15,' in the components of the original series',/,14x,           'Span',/,15X,'in',5X,'E3',5X,'D12',5X,'D10',6X,'A2',5X,           'D18',12X,'RATIO',/,11X,A7,'s',3X,'I',7X,'C',7X,'S',7X,'P',       5X,'TD&H',4X,'TOTAL   (X100)')",
         chg, perlab);
  for (int k = 1; k <= sp; ++k) {
    const auto u = static_cast<std::size_t>(k);
    wrtfmt(unit, "(15X,I2,5(2PF8.2),'  100.00',2PF8.2)", k, r.ib[u], r.cb[u], r.sb[u], r.pb[u],
           r.tdb[u], r.ratio[u]);
  }
  // Here cd comes before perlab because its A3 field ends the heading line above the one with the
  // period label; in F 2.A the order is the reverse. Swapping them would put each text in a field
  // of the wrong width.
  wrtfmt(unit, "(/,6X,'F 2.C: Average ',A,                                   ' with regard to sign and standard deviation over indicated span' ,/,14X,'Span',8X,A1,'1',15X,'D13',14X,'D12',14X,'D10',14X,'D11',  15X,'F1',/,15X,'IN',10X,'O',16X,'I',16X,'C',16X,'S',16X,'CI',14X, A3,/,11X,A7,'s',6(3X,'Avg.',4X,'S.D.',2X))",
         chg, ol, cd, perlab);
  for (int k = 1; k <= sp; ++k) {
    const auto u = static_cast<std::size_t>(k);
    wrtfmt(unit, "(15X,I2,6(F9.2,F8.2))", k, r.omn[u], r.osd[u], r.imn[u], r.isd[u], r.cmn[u],
           r.csd[u], r.smn[u], r.ssd[u], r.cimn[u], r.cisd[u], r.mcdmn[u], r.mcdsd[u]);
  }
  wrtfmt(unit, "(/,6X,'F 2.D: Average duration of run',8X,'CI',6X,'I',7X,          'C',6X,A3,/,39X,4F8.2)",
         cd, r.adrci, r.adri, r.adrc, r.adrmcd);
  // Must stay the same as in prtf2, or the page number of F 3 would depend on the layout.
  if (sp == 12) ++pgctl.pagen;
  const std::string_view per = trim(ttlwrd.perwrd);
  // The formats have room for 12 spans here and 14 lags in F 2.G, just what a monthly series
  // needs, so no second row is written.
  wrtfmt(unit, "(//,6X,'F 2.E: I/C Ratio for ',A,'s Span',/,18X,12I8)", per, arr(nums(1), sp));
  wrtfmt(unit, "(19X,14F8.2)", arr(at(r.icr, 1), sp));
  wrtfmt(unit, "(/,7X,A7,'s for cyclical dominance:',i8)", perlab, r.mcd);
  wrtfmt(unit, "(//,6X,                                                     'F 2.F: Relative contribution of the components to the stationary portion of the variance in the original series',/,24x,'i',7x,'C', 7X,'S',7X,'P',5X,'TD&H',3X,'Total',/,19X,6F8.2,/)",
         r.vi, r.vc, r.vs, r.vp, r.vtdh, r.vtot);
  const int nl = sp + 2;
  wrtfmt(unit, "(/,6X,                                                           'F 2.G: The autocorrelation of the irregulars for spans 1 to'     ,I3,/,18X,14I8)",
         nl, arr(nums(1), nl));
  wrtfmt(unit, "(19X,14F8.2)", arr(r.acf.data() + 1, nl));
  wrtfmt(unit, "(/,6X,'F 2.H: The final I/C Ratio from Table D12:',F12.2)", r.icfin);
  if (adjopt.adjtyp < 2) wrtfmt(unit, "(12X,' The final I/S Ratio from Table D10:',F12.2)", r.isfin);
  const Tstrec& s = tstrec;
  wrtfmt(unit, "(/,6X,'F 2.I:',75X,'Statistic Probability',/,100x,'level',/,       13X,'F-test for stable seasonality from Table B 1.',26X,          ':',F11.3,F8.2,'%')",
         s.fsb1, s.psb1);
  wrtfmt(unit, "(13X,'F-test for stable seasonality from Table D 8.',26X,          ':',F11.3,F8.2,'%',/,13X,                                  'Kruskal-Wallis Chi Squared test for stable seasonality from Table D 8. :',F11.3,F8.2,'%',/,13X,                                    'F-test for moving seasonality from Table D 8.',26X,':',F11.3,    F8.2,'%')",
         s.fsd8, s.psd8, s.kwst, s.pkw, s.fmsf, s.pmsf);
}

// Prints F 2 and F 3 independently of each other, each with its own page header, so either may be
// asked for alone. The records must be complete before the call, since nothing is computed here.
void fgen(int unit, int prfuse, bool printf2, bool printf3, int direct) {
  const int sp = sermap.speriod;
  // Both labels are exactly 7 characters to fill the A7 fields; any period other than 4 is
  // labelled as months.
  const char* perlab = sp == 4 ? "quarter" : "  month";
  const int olab = prfuse > 0 ? 2 : 1;
  if (printf2) {
    page_header(unit);
    // Only the value 1 gives the direct title; every other value, not just 0, gives the indirect
    // one. The test for F 3 below is the same and should change with it.
    if (direct == 1)
      wrtfmt(unit, "(//,' F 2. Summary Measures')");
    else
      wrtfmt(unit, "(//,' F 2. Summary Measures for Indirect Adjustment')");
    if (pgctl.wide)
      prtf2w(unit, perlab, olab);
    else
      prtf2(unit, perlab, olab);
  }
  if (printf3) {
    page_header(unit);
    if (direct == 1)
      wrtfmt(unit, "(//,' F 3. Monitoring and Quality Assessment Statistics')");
    else
      wrtfmt(unit, "(//,' F 3. Monitoring and Quality Assessment Statistics for Indirect Adjustment')");
    // The compact flag goes to f3gen alone: table F 2 has a normal and a wide form and does not
    // look at rflag.
    f3gen(unit, sp, adjopt.adjtyp, pgctl.wide, pgctl.rflag);
  }
}

}  // namespace hv
