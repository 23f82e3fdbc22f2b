/*
** The run header of a specification: the title words and the page title
** that every later table uses, the printed header at the top of the
** output file (banner, titles, the period covered and one line per option
** in effect), and the header keys of the diagnostics file.
**
** Invariants: ttlwrd's fields keep their fixed lengths; pgtitle is 80
** characters and pttlen 0 .. 80.  Nothing here changes an option record;
** every condition only selects lines.
*/
#include <array>
#include <string>

#include "core/dates.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "core/vecutl.h"
#include "input/editor.h"
#include "output/tblcat.h"
#include "output/ttlwrd.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/frcopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "regarima/estrpt.h"
#include "results/udgkey.h"

namespace hv {

namespace {

// Texts the header leaves to this program: the organisation line, the
// acknowledgements paragraph and the reference of the shrinkage line.
constexpr const char* ORGLIN = "Seasonal Adjustment and Time Series Analysis Staff";
// Each entry is one printed line, centred on its own by printed_header; an entry longer than 80
// characters would run past the edge of the narrow page.
constexpr std::array<const char*, 3> ACKLIN{
    "This program applies moving-average and model-based seasonal",
    "adjustment and regARIMA modelling to economic time series.",
    "Report faults and questions to the maintainers of this installation."};
constexpr const char* SHKREF = "an empirical Bayes estimator of the seasonal factors.";

// Indexed by the mode that set_title_words returns; entry 0 only fills the slot below mode 1.
constexpr std::array<const char*, 6> MODNAM{"", "multiplicative", "additive", "logarithmic",
                                            "pseudo-add", "auto-mode"};
// Entries 0 to 2 follow adjopt.adjtyp. Entry 3 is chosen by tarnohdr alone, for a run with neither
// lsa nor lvorne set.
constexpr std::array<const char*, 4> RUNTYP{"seasonal adjustment", "summary measures",
                                            "trend estimation", "regARIMA model estimation"};
// Both filter tables are indexed by the same code, 0 to 7, and must keep the same order. These
// names go through a4 formats, so none may be longer than four characters.
constexpr std::array<const char*, 8> FLT4{"def", "3x3", "3x5", "3x9", "3x15", "Stbl", "MSR", "3x1"};
// The names for running text. Entry 0 is empty because option_lines describes code 0 with two
// lines of its own.
constexpr std::array<const char*, 8> FLT8{"", "3x3", "3x5", "3x9", "3x15", "Stable", "MSR", "3x1"};
constexpr std::array<const char*, 13> MONABB{"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// The rest of each month's name after its MONABB abbreviation: entry 10 turns "Oct" into
// "October", and entry 5 is empty because "May" is already whole.
constexpr std::array<const char*, 13> MONEND{"",  "uary", "ruary", "ch",   "il",  "",    "e",
                                             "y", "ust",  "tember", "ober", "ember", "ember"};
constexpr std::array<const char*, 5> QTRNAM{"", "1st", "2nd", "3rd", "4th"};

std::string trim(const std::string& s) {
  return s.substr(0, static_cast<std::size_t>(lentrm(s)));
}

// Resizing works both ways: a short text is filled with blanks and a long one is cut, so the
// result has exactly n characters. The fixed-length fields of ttlwrd and the page title rely on
// this.
std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

// Periods 1, 2 and 3 take their own endings and any other number takes "th", which also suits the
// months 11 and 12.
const char* suffix(int p) {
  static constexpr std::array<const char*, 4> sfx{"st", "nd", "rd", "th"};
  return sfx[static_cast<std::size_t>(p >= 1 && p <= 3 ? p - 1 : 3)];
}

// Folds any code outside 0 to 7 to 0, so that an unset or odd code can't index past the end of
// FLT4 or FLT8.
int filter_code(int c) { return c >= 0 && c <= 7 ? c : 0; }

// A negative count gives an empty string, so centring a text wider than the page starts it at the
// first column instead of asking for a huge string.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }

// The title words of Algorithms step 1 and the mode index (1 .. 5).
int set_title_words(int trnfun) {
  const int sp = sermap.speriod;
  // The tests run in order of precedence: trnfun 0 gives 5 whatever the other options say, then
  // psadd gives 4, and only then does tslmod count, so that tslmod 0 gives 1 (multiplicative) and
  // tslmod 1 gives 2 (additive).
  int mode = trnfun == 0 ? 5 : adjopt.psadd ? 4 : adjopt.tslmod + 1;
  // Keeps the result a valid index of MODNAM, whose entries end at 5.
  if (mode < 1 || mode > 5) mode = 2;
  // The padding keeps peradj at 9 characters, perwrd at 7 and cdwrd at 3 in every branch. Readers
  // of these words trim them, and use peradj in the header only for periods 4 and 12.
  if (sp == 12) {
    ttlwrd.peradj = pad("monthly", 9);
    ttlwrd.perwrd = pad("month", 7);
    ttlwrd.cdwrd = "mcd";
  } else if (sp == 4) {
    ttlwrd.peradj = pad("quarterly", 9);
    ttlwrd.perwrd = pad("quarter", 7);
    ttlwrd.cdwrd = "qcd";
  } else if (sp == 1) {
    ttlwrd.peradj = pad("", 9);
    ttlwrd.perwrd = pad("", 7);
    ttlwrd.cdwrd = pad("", 3);
  } else {
    ttlwrd.peradj = pad("", 9);
    ttlwrd.perwrd = pad("period", 7);
    ttlwrd.cdwrd = pad("", 3);
  }
  // Changes and ratios are worded as differences for mode 5, for pseudo-add and for tslmod 1;
  // otherwise the words are "percent change" and "ratios".
  const bool diff = mode == 5 || adjopt.psadd || adjopt.tslmod == 1;
  ttlwrd.chgwrd = pad(diff ? "differences" : "percent change", 15);
  ttlwrd.ratwrd = pad(diff ? "differences" : "ratios", 11);
  return mode;
}

// The page title of Algorithms step 4.
void set_page_title(const std::string& title, int& ntitle, const std::string* ttllin, int nttl) {
  // The title is taken from the first source that has text: the user's title, then the first title
  // line, then the series name, then the program's name alone. pgtitle is padded to 80 characters
  // whichever is used, and pttlen gives the part that counts.
  std::string& pg = pgtext.pgtitle;
  // A title of blanks counts as none. ntitle is a reference, so the zero is also seen by
  // udg_second, which then writes the page title under srstit instead of the blank one.
  if (ntitle > 0 && lentrm(title) == 0) ntitle = 0;
  if (ntitle > 0) {
    pg = pad(title.substr(0, static_cast<std::size_t>(ntitle)), 80);
    pgtext.pttlen = ntitle > 80 ? 80 : ntitle;
  } else if (nttl > 0 && lentrm(ttllin[1]) > 0) {
    pg = pad(ttllin[1], 80);
    pgtext.pttlen = lentrm(pg);
  } else if (pgctl.snmlen > 0) {
    pg = pad("Halvorix-Vornes run of " + pgtext.sername.substr(0, static_cast<std::size_t>(pgctl.snmlen)), 80);
    // The words before the name take 23 characters. A name of 10 gives a length of 33, while one
    // of 64 would give 87 and is held to 80, the size of pgtitle.
    pgtext.pttlen = pgctl.snmlen + 23 > 80 ? 80 : pgctl.snmlen + 23;
  } else {
    pg = pad("Halvorix-Vornes", 80);
    pgtext.pttlen = 15;
  }
}

// The filter names of each period (Algorithms step 3): true when they
// differ by period.
bool period_filters(std::array<std::string, PSP + 1>& names) {
  const int sp = sermap.speriod;
  bool differ = false;
  // Period 1 takes its name from sfsum, which is also the code that the later periods are compared
  // with.
  names[1] = FLT4[static_cast<std::size_t>(filter_code(adjopt.sfsum))];
  // The second bound keeps the loop inside names, which has slots up to PSP. With one period a
  // year the loop doesn't run and the result is false.
  for (int k = 2; k <= sp && k <= PSP; ++k) {
    const int c = adjopt.sfper[static_cast<std::size_t>(k)];
    names[static_cast<std::size_t>(k)] = FLT4[static_cast<std::size_t>(filter_code(c))];
    // The codes are compared, not the names, so a code that filter_code would fold to "def" still
    // counts as different from sfsum.
    if (c != adjopt.sfsum) differ = true;
  }
  return differ;
}

// The "-Period covered-" line and the diagnostics key "span".
void period_covered(int unit, const std::string& ind, const Date& b, const Date& e, bool udg) {
  const int sp = sermap.speriod;
  // perwrd must already be set, so set_title_words has to run before this. It is padded to 7
  // characters, and without the trim "month" would be followed by two blanks before the comma.
  const std::string pw = sp == 4 || sp == 12 ? trim(ttlwrd.perwrd) : std::string("period");
  if (!udg) {
    if (sp == 4 || sp == 12)
      wrtfmt(unit, "(/,a,'-Period covered- ',i2,a2,1x,a,',',i4,' to ',i2,a2,1x,a,',',i4)", ind,
             b.period, suffix(b.period), pw, b.year, e.period, suffix(e.period), pw, e.year);
    else if (sp == 1)
      wrtfmt(unit, "(/,a,'-Period covered- ',i4,' to ',i4)", ind, b.year, e.year);
    else
      wrtfmt(unit, "(/,a,'-Period covered- ',i4,'.',i2.2,' to ',i4,'.',i2.2)", ind, b.year,
             b.period, e.year, e.period);
  } else if (sp == 1) {
    // A yearly series has no period number worth showing, so the key gives the two years alone.
    wrtfmt(unit, "('span: ',i4,' to ',i4)", b.year, e.year);
  } else {
    // Unlike the printed line, which shows other periods as year and number, the key keeps one
    // form for every period except 1; a period of 6 a year reads as "2nd period,2001".
    wrtfmt(unit, "('span: ',i2,a2,1x,a,',',i4,' to ',i2,a2,1x,a,',',i4)", b.period,
           suffix(b.period), pw, b.year, e.period, suffix(e.period), pw, e.year);
  }
}

const char* yesno(bool b) { return b ? "yes" : "no"; }

// The second group of diagnostics keys.
void udg_second(const Hdrarg& h, int mode, const std::array<std::string, PSP + 1>& flt) {
  // Keys are written in a fixed order, and groups that don't apply are left out instead of being
  // written empty. The function relies on ttlwrd, the page title and flt having been filled by
  // tarnohdr beforehand.
  const int u = iounit.udgunt;
  const int sp = sermap.speriod;
  // The user's title is written at its full length ntitle, whereas the page title that replaces it
  // has been cut to 80 characters.
  if (h.ntitle >= 1)
    wrtfmt(u, "(a,': ',a)", "srstit", h.title.substr(0, static_cast<std::size_t>(h.ntitle)));
  else
    wrtfmt(u, "(a,': ',a)", "srstit", pgtext.pgtitle.substr(0, static_cast<std::size_t>(pgtext.pttlen)));
  wrtfmt(u, "(a,': ',a)", "srsnam", pad(pgtext.sername, 64));
  wrtfmt(u, "(a,': ',i5)", "freq", sp);
  period_covered(u, "", h.begspn, rgmdsc.mspend, true);
  wrtfmt(u, "(a,': ',i5)", "nobs", rgmdsc.nspobs);
  if (h.dtype == 1) wrtfmt(u, "(a,': ',a)", "datatype", "flow");
  if (h.dtype == 2) wrtfmt(u, "(a,': ',a)", "datatype", "stock");
  // DNOTST marks a constant that was not given. It is written as 0.0 so that the marker itself
  // doesn't appear in the diagnostics file.
  wrtfmt(u, "(a,': ',e20.10)", "constant", fpeq(h.cnstnt, DNOTST) ? 0.0 : h.cnstnt);
  if (h.lmodel) {
    prtnfn(h.trnfun, h.trnpow, 1);
    wrtfmt(u, "(a,': ',i5)", "nfcst", h.nfcst);
    if (h.nfcst > 0) wrtfmt(u, "(a,': ',f12.6)", "ciprob", h.ciprob);
    wrtfmt(u, "(a,': ',a)", "lognormal", yesno(h.lognrm));
    wrtfmt(u, "(a,': ',e20.10)", "mvval", misopt.misval);
    wrtfmt(u, "(a,': ',a)", "iqtype", h.lboxp ? "boxpierce" : "ljungbox");
  }
  // Without a seasonal adjustment here, samode is the only key of this group, and it tells a VORNE
  // run from a run with no adjustment.
  if (h.lsa) {
    wrtfmt(u, "(a,': ',a,1x,a)", "samode", MODNAM[static_cast<std::size_t>(mode)],
           RUNTYP[static_cast<std::size_t>(adjopt.adjtyp >= 0 && adjopt.adjtyp <= 2 ? adjopt.adjtyp : 0)]);
    wrtfmt(u, "(a,':',2(1x,f12.6))", "siglim", adjopt.sglow, adjopt.sgupp);
    const bool forced = frcopt.frctyp > 0;
    wrtfmt(u, "(a,': ',a)", "adjtot", yesno(forced));
    if (forced) {
      wrtfmt(u, "(a,': ',i5)", "adjtotstart", frcopt.frcbeg);
      const char* tgt = frcopt.frctgt <= 1 ? "original" : frcopt.frctgt == 2 ? "pprioradj" : "both";
      wrtfmt(u, "(a,': ',a)", "adjtottarget", tgt);
      wrtfmt(u, "(a,': ',a)", "adjtottype", frcopt.frctyp == 1 ? "denton" : "regression");
      // Lambda, rho, the mode and the last switch are written only when frctyp is above 1; a
      // "denton" run leaves these four keys out.
      if (frcopt.frctyp > 1) {
        wrtfmt(u, "(a,': ',f12.6)", "adjtotlambda", frcopt.frclam);
        wrtfmt(u, "(a,': ',f12.6)", "adjtotrho", frcopt.frcrho);
        wrtfmt(u, "(a,': ',a)", "adjtotmode", frcopt.frcmod == 0 ? "ratio" : "diff");
        wrtfmt(u, "(a,': ',a)", "adjtotfct", yesno(frcopt.frcufc));
      }
    }
    // Only the seasonal-adjustment and summary types build the per-period
    // names; a trend estimation uses no seasonal filter, so its key says
    // None whatever was given.
    if (adjopt.sfsum == NOTSET || adjopt.adjtyp == 2) {
      // This test also keeps the branch below from reading flt for adjtyp 2, for which tarnohdr
      // leaves the names empty.
      wrtfmt(u, "(a,': ',a)", "seasonalma", "None");
    } else if (sp == 4 || sp == 12) {
      FmtItems<16> it;
      // The repeat count is one less than the period so that no blanks trail the last name. For 12
      // periods the template is (a,': ',11(a4,2x),a4), which takes 13 items, the key and twelve
      // names, within the 16 that the list holds.
      std::string tmpl = "(a,': '," + std::to_string(sp - 1) + "(a4,2x),a4)";
      it.text("seasonalma");
      for (int k = 1; k <= sp; ++k) it.text(flt[static_cast<std::size_t>(k)]);
      wrtitm(u, tmpl, it);
    }
    if (adjopt.hendl > 0)
      wrtfmt(u, "(a,': ',i5)", "trendma", adjopt.hendl);
    else
      wrtfmt(u, "(a,': ',a)", "trendma", "default");
    if (adjopt.pritd > 0) wrtfmt(u, "(a,': ',a)", "priortd", "yes");
    const bool xreg = xrgopt.xregst > XRGNON;
    wrtfmt(u, "(a,': ',a)", "tesselregress", yesno(xreg));
    if (xreg) {
      // A critical value, or the flag that one was asked for, takes precedence over a sigma limit:
      // when both are present only the "autoao" keys are written.
      if (!fpeq(xrgopt.critxr, DNOTST) || xrgopt.crxgiv) {
        wrtfmt(u, "(a,': ',a)", "tesselregressextreme", "autoao");
        wrtfmt(u, "(a,': ',f12.6)", "tesselirrcrtval", xrgopt.critxr);
      } else if (xrgopt.sigxrg > 0.0) {
        wrtfmt(u, "(a,': ',a)", "tesselregressextreme", "sigma");
        wrtfmt(u, "(a,': ',f12.6)", "tesselirrsiglim", xrgopt.sigxrg);
      } else {
        wrtfmt(u, "(a,': ',a)", "tesselregressextreme", "none");
      }
    }
    if (adjopt.maeast == 1) wrtfmt(u, "(a,': ',a)", "tesseleaster", "yes");
    static constexpr std::array<const char*, 5> otl{"stderr", "mad", "madlog", "taumad", "taumadlog"};
    wrtfmt(u, "(a,': ',a)", "tesselotl",
           otl[static_cast<std::size_t>(adjopt.xtradj >= 0 && adjopt.xtradj <= 4 ? adjopt.xtradj : 0)]);
    static constexpr std::array<const char*, 3> shk{"none", "global", "local"};
    wrtfmt(u, "(a,': ',a)", "shrink",
           shk[static_cast<std::size_t>(adjopt.shrink >= 0 && adjopt.shrink <= 2 ? adjopt.shrink : 0)]);
  } else {
    wrtfmt(u, "(a,': ',a)", "samode", h.lvorne ? "VORNE seasonal adjustment" : "none");
  }
  if (serdsc.divpow != NOTSET) wrtfmt(u, "(a,': ',i5)", "divpower", serdsc.divpow);
  // The spectrum keys are written for monthly series only. For any other period this line says
  // "no" and none of the keys below follow.
  wrtfmt(u, "(a,': ',a)", "spectrum", yesno(sp == 12));
  if (sp == 12) {
    const Date& s = spcopt.spcbgn;
    wrtfmt(u, "('startspec: ',i2,a2,1x,a,',',i4)", s.period, suffix(s.period), trim(ttlwrd.perwrd), s.year);
    wrtfmt(u, "(a,': ',a)", "spectype", spcopt.spctyp == 0 ? "AR-spectrum" : "periodogram");
    wrtfmt(u, "(a,': ',a)", "decibel", yesno(spcopt.spcdcb));
    wrtfmt(u, "(a,': ',a)", "specrobustsa", yesno(spcopt.spcrsa));
    static constexpr std::array<const char*, 4> ser{"original", "outlieradjoriginal", "adjoriginal",
                                                    "modoriginal"};
    // A series code outside 0 to 3 leaves the key out, because there is no name in the table for
    // it.
    if (spcopt.spcser >= 0 && spcopt.spcser <= 3)
      wrtfmt(u, "(a,': ',a)", "specseries", ser[static_cast<std::size_t>(spcopt.spcser)]);
    wrtfmt(u, "(a,': ',a)", "showseasonalfreq", yesno(spcopt.spcssf));
    // An unset order is reported as 30.
    wrtfmt(u, "(a,': ',i5)", "specmaxar", spcopt.spcmxa == NOTSET ? 30 : spcopt.spcmxa);
    wrtfmt(u, "(a,': ',a)", "altfreq", yesno(spcopt.spcalt));
    wrtfmt(u, "(a,': ',a)", "saveallspecfreq", yesno(spcopt.spcsvf));
    svfreq(sp, spcopt.spcsvf);
    wrtfmt(u, "(a,': ',e20.10)", "peaklocal", spcopt.spclpk);
    wrtfmt(u, "(a,': ',i5)", "peakwd", spcopt.spcpkw);
    wrtfmt(u, "(a,': ',f12.6)", "siglevel", spcopt.spcsig);
  }
  // A negative cmpop means that no composite operation applies, and neither key is written.
  if (serdsc.cmpop >= 0) {
    static constexpr std::array<const char*, 4> op{"add", "sub", "mult", "div"};
    if (serdsc.cmpop <= 3) wrtfmt(u, "(a,': ',a)", "comptype", op[static_cast<std::size_t>(serdsc.cmpop)]);
    wrtfmt(u, "(a,': ',f12.6)", "compwt", serdsc.cmpwt);
  }
}

// The metadata keys: written whenever the metadata spec was given.
void udg_metadata() {
  // tarnohdr calls this without looking at the savtab switch, so the test of metflg is the only
  // thing that decides whether the keys are written.
  if (!mtdopt.metflg) return;
  // The two buffers are reused for every pair, so the text of an earlier, longer entry may remain
  // in them; only the first nk and nv characters are written.
  std::string key(133, ' '), val(133, ' ');
  for (int i = 1; i <= mtdopt.nmeta; ++i) {
    int nk = 0, nv = 0;
    // Keys and values are kept in two separate string lists and are paired by position: the key
    // numbered i belongs to the value numbered i. An error in either lookup stops the loop before
    // a half pair is written.
    strlel(mtdopt.keystr, mtdopt.keyptr.data(), mtdopt.nkey, i, key, nk);
    if (runctl.errflg) return;
    strlel(mtdopt.valstr, mtdopt.valptr.data(), mtdopt.nval, i, val, nv);
    if (runctl.errflg) return;
    wrtfmt(iounit.udgunt, "(a,a,': ',a)", "metadata.", key.substr(0, static_cast<std::size_t>(nk)),
           val.substr(0, static_cast<std::size_t>(nv)));
  }
}
// The lines of the irregular-component regression: what it estimates,
// from when, how its extreme irregular values are treated, and whether
// each kind of estimate is applied.
void xreg_lines(int o, const std::string& ind, int sp) {
  const Xrgopt& x = xrgopt;
  // A stock trading day regressor is recognised by its group title in the rgmbak store, and it
  // then excludes the plain trading day kind, so td and stock are never both true.
  const bool stock = rgmbak.ngttl > 0 &&
                     fndnam(true, rgmbak.gttchr, rgmbak.gttptr.data(), 1, rgmbak.ngttl, "Stock Trading Day") > 0;
  const bool td = x.xhastd && !stock;
  const bool hol = x.xhashl;
  // The tests are nested in order of precedence. With stock and holiday regressors together the
  // heading names only the stock trading day, but both still get their own line about the
  // estimates below.
  const char* kind = td && hol ? "Trading day and holiday" : td ? "Trading day" : stock ? "Stock trading day"
                                                             : hol ? "Holiday" : nullptr;
  // With no kind of regressor present there is nothing to describe, and no line is written.
  if (kind == nullptr) return;
  std::string lbl(10, ' ');
  int n = 0;
  datlbl(x.xspbeg, sp, lbl, n);
  if (runctl.errflg) return;
  const std::string head = std::string("-") + kind + " irregular regression computed starting " +
                           lbl.substr(0, static_cast<std::size_t>(n));
  // An AO critical value is described in preference to a sigma limit. When neither is given the
  // tail stays empty and the heading stands alone.
  std::string tail;
  if (x.crxgiv || x.xrcrit) {
    tail = "with AO outliers identified using a";
    if (x.crxgiv && !fpeq(x.critxr, DNOTST))
      tail += fmtstr("(' critical value of ',f5.2,'.')", x.critxr);
    else
      tail += " default critical value.";
  } else if (!fpeq(x.sigxrg, DNOTST)) {
    tail = fmtstr("('excluding irregular values outside ',f5.2,'-sigma limits.')", x.sigxrg);
  }
  if (tail.empty()) {
    wrtfmt(o, "(a,a)", ind, head);
  } else if (pgctl.wide) {
    // The wide page breaks after "using a"; a sigma limit fits the line.
    const std::size_t cut = tail.find(" using a");
    // The text " using a" starts at position 27 of the outlier wording, so the first line takes 35
    // characters and ends with "using a". The second starts at 36, which skips the blank between
    // the two parts. Changing the wording of the tail means checking this cut.
    if (cut == std::string::npos) {
      wrtfmt(o, "(a,a,1x,a)", ind, head, tail);
    } else {
      wrtfmt(o, "(a,a,1x,a)", ind, head, tail.substr(0, cut + 8));
      wrtfmt(o, "(a,a)", ind, tail.substr(cut + 9));
    }
  } else {
    wrtfmt(o, "(a,a)", ind, head);
    wrtfmt(o, "(a,a)", ind, tail);
  }
  // One sentence for each kind of estimate. Applied estimates are called prior factors only when
  // xregst is XRGFST.
  const auto use = [&](const char* what, bool applied) {
    const char* how = !applied ? " not applied." : x.xregst == XRGFST ? " applied as prior factors." : " applied.";
    wrtfmt(o, "(a,'-',a,' irregular regression estimates',a)", ind, what, how);
  };
  if (td) use("Trading day", x.xtdapl);
  if (stock) use(x.xtdapl && x.xregst == XRGFST ? "Stock trading day" : "Stock Trading day", x.xtdapl);
  if (hol) use("Holiday", x.xhlapl);
}


// The option lines of the printed header.
void option_lines(const Hdrarg& h, int mode, const std::string& runtxt,
                  const std::array<std::string, PSP + 1>& flt, bool differ) {
  const int o = iounit.outunt;
  const int sp = sermap.speriod;
  // The indent matches the one printed_header gives to period_covered, so the option lines stand
  // under the line of the period covered.
  const std::string ind = blanks(pgctl.wide ? 13 : 8);
  // With rflag set the header is shortened: blank lines and several purely informative lines are
  // left out, while the lines about chosen options remain.
  const bool r = pgctl.rflag;
  const std::string pa = trim(ttlwrd.peradj);
  // peradj is blank for periods other than 4 and 12, so the word "adjustment" then stands without
  // a leading blank.
  const std::string adjwrd = sp == 4 || sp == 12 ? pa + " adjustment" : std::string("adjustment");
  if (h.lsa) {
    wrtfmt(o, "(a,'-Type of run - ',a,1x,a)", ind, MODNAM[static_cast<std::size_t>(mode)], runtxt);
    if (!r) wrtfmt(o, "()");
    wrtfmt(o, "(a,'-Sigma limits for graduating extreme values are ',f4.1,' and ',f4.1,' .')", ind,
           adjopt.sglow, adjopt.sgupp);
    // adjtyp 2, the trend estimation, and yearly series have no seasonal filter to describe; these
    // are also the cases in which tarnohdr leaves flt empty.
    if (adjopt.adjtyp < 2 && sp > 1) {
      if (differ) {
        wrtfmt(o, "(a,'-The following moving averages were selected for the seasonal factor curves:')", ind);
        FmtItems<26> names, codes;
        // Both templates give each period five columns, (1x,a3,1x) for the period and (1x,a4) for
        // the filter. With the same lead in front, each filter name stands under its month or
        // quarter, so a change of width must be made in both.
        std::string tn = "(a," + std::to_string(sp) + "(1x,a3,1x))";
        std::string tc = "(a," + std::to_string(sp) + "(1x,a4))";
        const std::string lead = ind + blanks(5);
        names.text(lead);
        codes.text(lead);
        for (int k = 1; k <= sp; ++k) {
          names.text(sp == 12 ? MONABB[static_cast<std::size_t>(k)] : QTRNAM[static_cast<std::size_t>(k <= 4 ? k : 4)]);
          codes.text(flt[static_cast<std::size_t>(k)]);
        }
        wrtitm(o, tn, names);
        wrtitm(o, tc, codes);
      } else if (adjopt.sfsum == 0) {
        wrtfmt(o, "(a,'-3x3 moving average used in section 1 of each iteration,')", ind);
        wrtfmt(o, "(a,1x,'3x5 moving average in section 2 of each iteration.')", ind);
      } else if (adjopt.sfsum == 6) {
        wrtfmt(o, "(a,'-3x3 moving average used in section 1 of each iteration, ')", ind);
        wrtfmt(o, "(a,1x,'3x5 moving average in section 2 of iterations B and C,')", ind);
        wrtfmt(o, "(a,1x,'moving average for final seasonal factors chosen by Global MSR.')", ind);
      } else {
        wrtfmt(o, "(a,'-a ',a,' moving average selected for the seasonal factor curves.')", ind,
               FLT8[static_cast<std::size_t>(filter_code(adjopt.sfsum))]);
      }
    }
    if (adjopt.hendl > 0)
      wrtfmt(o, "(a,'-Moving average for the variable trend cycle routine is a ',i3,'-term Henderson')",
             ind, adjopt.hendl);
  }
  // Temporary factors are tested first, and the line then says whether permanent ones are present
  // too. The second test is reached only without temporary factors, so at most one of these lines
  // is printed.
  if (trnopt.prflag && h.ntemp > 0)
    wrtfmt(o, "(a,'-Prior ',a,1x,a,' factors.')", ind, adjwrd,
           h.nperm > 0 ? "(temporary and permanent)" : "(temporary)");
  else if (trnopt.prflag && h.nperm > 0)
    wrtfmt(o, "(a,'-Prior ',a,1x,a,' factors.')", ind, adjwrd, "(permanent)");
  if (!fpeq(h.cnstnt, DNOTST)) {
    // The buffer has the width of the saved-number format. dtoc writes the number into it from
    // position 1, and the blanks at both ends are removed before it goes between the parentheses.
    std::string num(static_cast<std::size_t>(savfmt.width), ' ');
    int ip = 1;
    dtoc(h.cnstnt, num, ip);
    if (runctl.errflg) return;
    wrtfmt(o, "(a,'-Constant value added to series (',a,')')", ind, trim(num).substr(trim(num).find_first_not_of(' ')));
  }
  if (h.lsa) {
    if (adjopt.pritd > 0) wrtfmt(o, "(a,'-Prior trading day adjustment.')", ind);
    if (xrgopt.xregst > XRGNON) {
      xreg_lines(o, ind, sp);
      if (runctl.errflg) return;
    }
    if (xrgopt.xregst > XRGNON && (xrgopt.xaictd > 0 || xrgopt.xaceas || xrgopt.xacusr)) {
      std::string lst;
      // Puts a comma before every name but the first, so that two tests read as "trading
      // day,Easter".
      auto add = [&lst](const char* s) {
        if (!lst.empty()) lst += ",";
        lst += s;
      };
      if (xrgopt.xaictd > 0) add(xrgopt.xaictd == 2 || xrgopt.xaictd == 4 ? "stock trading day" : "trading day");
      if (xrgopt.xaceas) add("Easter");
      if (xrgopt.xacusr) add("user-defined");
      wrtfmt(o, "(a,'-Irregular regression AIC test performed for ',a,' regressors.')", ind, lst);
    }
    if (adjopt.maeast == 1) {
      wrtfmt(o, "(a,'-Prior holiday adjustment factors estimated for:')", ind);
      if (adjopt.tsleas) wrtfmt(o, "(a,3x,'- Easter')", ind);
    }
    if (h.nperm > 0)
      wrtfmt(o, "(a,'-Permanent prior adjustment factors will be applied directly to the final seasonally adjusted series')", ind);
    if (rgefkd.hlrmv &&
        (rgefkd.rghol == 1 || (xrgopt.xhashl && xrgopt.xhlapl) || adjopt.maeast == 1))
      wrtfmt(o, "(a,'-Holiday adjustment factors applied directly to the final seasonally adjusted series')", ind);
    if (runctl.sspst > SSPNON) wrtfmt(o, "(a,'-Sliding spans analysis performed')", ind);
    const auto& p = tblflg.prttab;
    // True when at least one of these six tables is to be printed; it decides between the wording
    // for plots and the wording for a search of the estimates.
    const bool spc = p[93] || p[95] || p[96] || p[100] || p[101] || p[102];
    if (spc && spcopt.tsltpr > 0.0)
      wrtfmt(o, "(a,'-Spectral plots generated with rho for Tukey-Hanning taper = ',f6.3)", ind, spcopt.tsltpr);
    else if (spc && !r)
      wrtfmt(o, "(a,'-Spectral plots generated for selected series')", ind);
    else if (!spc && !r) {
      wrtfmt(o, "(a,'-Spectral estimates of original series, table D11 and table E3 will be searched for ')", ind);
      wrtfmt(o, "(a,1x,'signficant seasonal and trading day peaks')", ind);
    }
    // The starting date is mentioned only when it is set and differs from the start of the span,
    // since otherwise the period covered already tells it.
    if (!r && (spcopt.spcbgn.year != h.begspn.year || spcopt.spcbgn.period != h.begspn.period) &&
        spcopt.spcbgn.year != NOTSET) {
      std::string lbl(10, ' ');
      int n = 0;
      datlbl(spcopt.spcbgn, sp, lbl, n);
      if (runctl.errflg) return;
      wrtfmt(o, "(a,'-Spectral plots generated for series starting in ',a)", ind, lbl.substr(0, static_cast<std::size_t>(n)));
    }
    static constexpr std::array<const char*, 5> xtr{
        "", "-Tessel outlier detection procedure uses moving median absolute deviations",
        "-Tessel outlier detection procedure uses moving median absolute deviations of the log data",
        "-Tessel outlier detection procedure uses tau adjustment to moving median absolute deviations",
        "-Tessel outlier detection procedure uses tau adjustment to moving median absolute deviations of the log data"};
    if (adjopt.xtradj >= 1 && adjopt.xtradj <= 4)
      wrtfmt(o, "(a,a)", ind, xtr[static_cast<std::size_t>(adjopt.xtradj)]);
    if (adjopt.shrink == 1 || adjopt.shrink == 2)
      wrtfmt(o, "(a,'-Tessel seasonal factors adjusted using ',a,' shrinkage factors from ',a)", ind,
             adjopt.shrink == 1 ? "global" : "local", SHKREF);
  } else if (h.lmodel) {
    if (tblflg.prttab[93] && spcopt.tsltpr > 0.0)
      wrtfmt(o, "(a,'-Spectral plot of the original series will be generated with rho for Tukey-Hanning taper = ',f6.3)",
             ind, spcopt.tsltpr);
    else if (tblflg.prttab[93] && !r)
      wrtfmt(o, "(a,'-Spectral plot of the original series generated')", ind);
    else if (!tblflg.prttab[93] && !r)
      wrtfmt(o, "(a,'-Spectral estimates of original series will be searched for signficant trading day peaks')", ind);
  }
  if (h.lvorne) wrtfmt(o, "(a,'-VORNE model based seasonal adjustment performed.')", ind);
  if (frcopt.frctyp > 0) {
    wrtfmt(o, "(a,'-Modify the D11. series to make the yearly totals of the seasonally')", ind);
    switch (frcopt.frctgt) {
      case 0:
        wrtfmt(o, "(a,14x,'adjusted series agree with the original series.')", ind);
        break;
      case 1:
        wrtfmt(o, "(a,14x,'adjusted series agree with the calendar adjusted series.')", ind);
        break;
      case 2:
        wrtfmt(o, "(a,14x,'adjusted series agree with the permanent prior adjusted')", ind);
        wrtfmt(o, "(a,14x,'series.')", ind);
        break;
      default:
        wrtfmt(o, "(a,14x,'adjusted series agree with the calendar and permanent prior')", ind);
        wrtfmt(o, "(a,14x,'adjusted series.')", ind);
        break;
    }
    if (frcopt.frctyp == 1) wrtfmt(o, "(a,'-Denton method used.')", ind);
    if (frcopt.frctyp == 2)
      wrtfmt(o, "(a,'-Regression method used, with lambda = ',f10.7,', rho = ',f10.7,'.')", ind,
             frcopt.frclam, frcopt.frcrho);
    // A start of 1 is the ordinary calendar year and gets no line. For a monthly series, 10 joins
    // "Oct" and "ober"; for a quarterly one, 2 gives "2nd Quarter". Other periods have no name to
    // print.
    if (frcopt.frcbeg > 1) {
      const std::string pw = trim(ttlwrd.perwrd);
      if (sp == 12 && frcopt.frcbeg <= 12)
        wrtfmt(o, "(a,'-First ',a,' of fiscal year set to be ',a,a)", ind, pw,
               MONABB[static_cast<std::size_t>(frcopt.frcbeg)], MONEND[static_cast<std::size_t>(frcopt.frcbeg)]);
      else if (sp == 4 && frcopt.frcbeg <= 4)
        wrtfmt(o, "(a,'-First ',a,' of fiscal year set to be ',a,' Quarter')", ind, pw,
               QTRNAM[static_cast<std::size_t>(frcopt.frcbeg)]);
    }
  }
  if (runctl.noprnt)
    wrtfmt(o, "(a,'-Printout suppressed.  Only user-specified tables and plots will be printed out.')", ind);
}

// The printed header.
void printed_header(const Hdrarg& h, int mode, const std::string& runtxt,
                    const std::array<std::string, PSP + 1>& flt, bool differ) {
  const int o = iounit.outunt;
  const int sp = sermap.speriod;
  // The page width that every centred line is measured against.
  const int w = pgctl.wide ? 133 : 80;
  const bool r = pgctl.rflag;
  if (!r) wrtfmt(o, "(/,a)", "1");
  const int lorg = static_cast<int>(std::string_view(ORGLIN).size());
  // The line has 50 characters, so on the 80-column page it is preceded by 15 blanks.
  wrtfmt(o, "(/,a,a)", blanks((w - lorg) / 2), ORGLIN);
  const std::string pa = sp == 4 || sp == 12 ? trim(ttlwrd.peradj) : std::string();
  const int lrt = static_cast<int>(runtxt.size());
  // The 25 counts the fixed characters: 16 for the program's name and its blank, 1 between the two
  // words and 8 for " Method,". A monthly seasonal adjustment on the narrow page leaves 80 - 7 -
  // 19 - 25 = 29 columns, hence 14 blanks.
  if (!pa.empty())
    wrtfmt(o, "(/,a,'Halvorix-Vornes ',a,1x,a,' Method,')",
           blanks((w - static_cast<int>(pa.size()) - lrt - 25) / 2), pa, runtxt);
  else
    wrtfmt(o, "(/,a,'Halvorix-Vornes ',a,' Method,')", blanks((w - lrt - 25) / 2), runtxt);
  wrtfmt(o, "(a,'Release Version ',a,' Build ',a)", blanks((w - 28) / 2), VERNUM, BUILDN);
  if (!r) wrtfmt(o, "(/)");
  for (const char* a : ACKLIN)
    wrtfmt(o, "(a,a)", blanks((w - static_cast<int>(std::string_view(a).size())) / 2), a);
  wrtfmt(o, "(5x,'Series Title- ',a)", pgtext.pgtitle.substr(0, static_cast<std::size_t>(lentrm(pgtext.pgtitle))));
  if (pgctl.snmlen > 0)
    wrtfmt(o, "(5x,'Series Name- ',a)", pgtext.sername.substr(0, static_cast<std::size_t>(pgctl.snmlen)));
  // Padding to 24 characters makes the two tests and the substring valid even for an empty date.
  // The first character is dropped from the printed text, and nothing is printed when the first
  // two are both blank.
  std::string dt = pad(h.dattim, 24);
  if (dt[0] != ' ' || dt[1] != ' ') wrtfmt(o, "(5x,a)", dt.substr(1, 23));
  // The title lines are numbered from 1; slot 0 is not used.
  for (int i = 1; i <= h.nttl; ++i) wrtfmt(o, "(24x,a)", trim(h.ttllin[i]));
  period_covered(o, blanks(pgctl.wide ? 13 : 8), h.begspn, rgmdsc.mspend, false);
  option_lines(h, mode, runtxt, flt, differ);
}

}  // namespace

// Sets the shared title words and page title first, since everything written afterwards reads
// them, then writes to the output and diagnostics files as the table switches allow. The words and
// the page title are set even when neither header is asked for. h is not constant: a blank title
// has its length set to 0. An error flagged along the way ends the work early, leaving what has
// been written so far.
void tarnohdr(Hdrarg& h) {
  const int mode = set_title_words(h.trnfun);
  std::string runtxt;
  if (h.lsa)
    runtxt = RUNTYP[static_cast<std::size_t>(adjopt.adjtyp >= 0 && adjopt.adjtyp <= 2 ? adjopt.adjtyp : 0)];
  else
    runtxt = h.lvorne ? RUNTYP[0] : RUNTYP[3];
  std::array<std::string, PSP + 1> flt{};
  bool differ = false;
  // For all other runs the names stay empty and differ stays false, so the code that prints them
  // has to make the same tests before using flt.
  if (h.lsa && adjopt.adjtyp < 2 && sermap.speriod > 1) differ = period_filters(flt);
  set_page_title(h.title, h.ntitle, h.ttllin, h.nttl);

  const bool sav = tblflg.savtab[1];
  // These keys come before the printed header is attempted, so they are in the diagnostics file
  // even if the header ends in an error.
  if (sav) {
    svdttm(iounit.udgunt, h.dattim);
    wrtfmt(iounit.udgunt, "('version: ',a,/,'build: ',a,/,'output: out')", VERNUM, BUILDN);
  }
  if (tblflg.prttab[1]) {
    printed_header(h, mode, runtxt, flt, differ);
    if (runctl.errflg) return;
  }
  const int o = iounit.outunt;
  // This note and the one on divided values don't depend on the header's print switch, because
  // they explain figures that appear in later tables.
  if (xrgopt.xregst == XRGFST || adjopt.maeast == 1) {
    wrtfmt(o, "(//,3x,'Tables labeled ',a,' are from an initial seasonal adjustment used to estimate ')",
           "\"First pass\"");
    wrtfmt(o, "('   irregular regression and/or Tessel Easter effects.')");
  }
  if (serdsc.divpow != NOTSET)
    wrtfmt(o, "(//,'   All values of original series divided by 10 ** ',i2,' in this run.')", serdsc.divpow);
  if (sav) udg_second(h, mode, flt);
  if (runctl.errflg) return;
  udg_metadata();
}

}  // namespace hv
