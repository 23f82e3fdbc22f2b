/*
** The tesselregression spec: the irregular-component regression of the
** moving-average method.  Its trading-day, holiday and AO regressors and
** its user-defined regressors are built into the regression part of the
** model store (which the reader has emptied and keeps aside for the
** regARIMA model); its options go to xrgopt and xrgusr.
**
** Every error fails the input (inptok), also the clashes of data with a
** file, of a user mean with a mean file, and a count of initial values
** that does not fit: the user's values would otherwise be dropped without
** the run failing.  The checks after the closing brace run in order, each
** on what the ones before left; those that build the regressors run only
** while the input is still acceptable.
*/
#include <array>
#include <initializer_list>
#include <string>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "input/argval.h"
#include "input/gtdata.h"
#include "input/gtdate.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "input/predrg.h"
#include "input/prtsav.h"
#include "input/specs.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "regarima/rgvars.h"

namespace hv {

namespace {

// The savelog key of the tesselregression spec: 1 after the first 48.
constexpr int XRGLOG = 48, NXRGLG = 1;

constexpr int PUSRNM = 23;  // characters of a user-defined regressor's name

// Lines written as they stand, on the screen and then in the error file
// (its re-run heading first); with `before` and `after` a blank line
// before and after them.
void say(std::initializer_list<std::string_view> lines, bool before, bool after) {
  // The order puts the message on the screen unit first and the error file second. A unit number
  // of zero or below is skipped, and errhdr runs for the error file alone, ahead of its first
  // line.
  for (int u : {filpool.scrunt, iounit.errunt}) {
    if (u <= 0) continue;
    if (u == iounit.errunt) errhdr();
    if (before) wrtfmt(u, "()");
    for (std::string_view l : lines) wrtfmt(u, "(a)", l);
    if (after) wrtfmt(u, "()");
  }
}

// Names lie end to end in xuchr, and xuptr holds their 1-based starts, so name i runs from
// xuptr[i-1] to just before xuptr[i]. With pointers 1, 4, 9, name 2 starts at offset 3 and has 5
// characters. The view points into xuchr and must not outlive a change to it.
std::string_view user_name(int i) {
  const Xrgusr& x = xrgusr;
  const auto a = static_cast<std::size_t>(x.xuptr[static_cast<std::size_t>(i - 1)] - 1);
  const auto b = static_cast<std::size_t>(x.xuptr[static_cast<std::size_t>(i)] - 1);
  return std::string_view(x.xuchr).substr(a, b - a);
}

// The user-defined type codes of the predefined-regressor families.
bool user_type(int t) { return t == 18 || t == 38 || (t >= 49 && t <= 53) || (t >= 57 && t <= 65); }

// Periods from d1 to d2, both counted.
int nper(const Date& d1, const Date& d2, int sp) {
  // dtdiff gives the distance between the dates, so one is added to count both ends: January to
  // December of one year in monthly data is 11 apart and gives 12.
  int n = 0;
  dtdiff(d2, d1, sp, n);
  return n + 1;
}

}  // namespace

// Reads the arguments first, in whatever order the user wrote them, and leaves to the numbered
// steps what depends on more than one of them. The code here clears inok and does not set it, so
// an early error lasts to the end. When runctl.errflg is up it returns at once and leaves the
// records as they are at that point.
void gtxreg(bool& inok) {
  // The values are the 1-based places of the keywords in names below, and the switch relies on
  // that: "user" is second there and USER is 2. A new argument goes at the same place in both, and
  // NARG must stay equal to the last one, as it sizes argpos.
  enum Arg {
    VARIABLES = 1, USER, DATA, START, FILE, FORMAT, B, PRINT, SAVE, USERTYPE, SIGMA, CRITICAL,
    UMDATA, UMSTART, UMFILE, UMFORMAT, UMNAME, OUTLIERMETHOD, AICTEST, TDPRIOR, NOAPPLY,
    HOLIDAYNONLIN, EASTERMEANS, FORCECAL, SPAN, OUTLIERSPAN, UMPRECISION, AICDIFF, SAVELOG,
    UMTRIMZERO, CENTERUSER, REWEIGHT, CRITICALALPHA, DEFAULTCRITICAL, PRIOR, ALMOST,
    NARG = ALMOST
  };
  static constexpr const Kwtab& names =
      kwtab<"variables", "user", "data", "start", "file", "format", "b", "print", "save",
            "usertype", "sigma", "critical", "umdata", "umstart", "umfile", "umformat", "umname",
            "outliermethod", "aictest", "tdprior", "noapply", "holidaynonlin", "eastermeans",
            "forcecal", "span", "outlierspan", "umprecision", "aicdiff", "savelog", "umtrimzero",
            "centeruser", "reweight", "criticalalpha", "defaultcritical", "prior", "almost">;
  // The order fixes the case numbers in the usertype branch: td 1, ao 2, holiday 3, user 4.
  static constexpr const Kwtab& utypes = kwtab<"td", "ao", "holiday", "user">;
  static constexpr const Kwtab& methods = kwtab<"addone", "addall">;
  // Places 1 to 4 are the trading-day forms and are stored as they are in xaictd; 5 and 6 are
  // tested by number in the aictest branch, so the order must not change.
  static constexpr const Kwtab& aictests =
      kwtab<"td", "tdstock", "td1coef", "tdstock1coef", "easter", "user">;
  static constexpr const Kwtab& noapps = kwtab<"td", "holiday">;
  // The place less one is the trimming code handed to gtfldt: yes 0, span 1, no 2.
  static constexpr const Kwtab& trims = kwtab<"yes", "span", "no">;
  // The places are the codes of center: mean 1, seasonal 2.
  static constexpr const Kwtab& centers = kwtab<"mean", "seasonal">;
  static constexpr const Kwtab& defcrit = kwtab<"ljung", "corrected">;
  Xrgopt& x = xrgopt;
  Xrgusr& u = xrgusr;
  Rgmdsc& m = rgmdsc;
  Estopt& e = estopt;
  const int sp = m.sp;

  // 1: the local defaults.
  std::array<double, PB + 1> bval{};
  // Like bval, indexed from 1 up to PB; slot 0 is not used for a value.
  std::array<bool, PB + 1> bfix{};
  int nbval = 0;
  // Steps 5 and 6 recognise a date the user gave by its year differing from NOTSET.
  Date spbeg{}, spend{}, otbeg{}, otend{};
  // A zero means no type was given, and step 7 then adds the regressor as a plain user-defined
  // one.
  u.xutyp.fill(0);
  std::string file(PFILNM, ' '), fmt(PFILNM, ' '), umfile(PFILNM, ' '), umfmt(PFILNM, ' ');
  std::string umname(PSRNAM, ' ');
  int nfile = 0, nfmt = 0, numfil = 0, numfmt = 0, numnam = 0;
  int center = 0;  // 0 none, 1 mean, 2 seasonal
  bool prior = false, usrgiv = false, datgiv = false;
  int nvals = 0, umprec = 0, umtrim = 0;

  auto text = [&](int maxlen, std::string& t, int& n) { return read_text(maxlen, t, n, inok); };

  // 2: the arguments.
  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};
  // This tells only that a position was recorded for the argument, not that its value was
  // accepted; usrgiv, datgiv and x.umgiv carry the latter.
  auto given = [&](int a) { return argpos[static_cast<std::size_t>(a)][0] != NOTSET; };
  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inok)) {
    if (runctl.errflg) return;
    // The position is saved before the value is read, so that refuse can point at it even when it
    // is called after a reader has moved on.
    const Argpos vpos = lexst.cpos;
    auto refuse = [&](std::string_view msg) {
      inpter(PERROR, vpos, msg);
      inok = false;
    };
    switch (idx) {
      case VARIABLES: {
        bool llom = false, llpy = false, vok = true;
        // The predefined columns are in the model store after this call, which is why the count of
        // initial values waits until the loop is over: b may come before variables.
        gtrgvn(e.sbeg, e.mdlend, e.nread, rdrsw.hasdat, rdrsw.perfix, true, x.xhastd, x.xhashl,
               llom, llpy, vok, inok);
        if (runctl.errflg) return;
        // Rule V: a leap year carried by td goes when the transform spec
        // gives a prior adjustment of its own.
        if (priadj.tdlpyr && trnopt.pradj != NOTSET && trnopt.pradj != 1) {
          int kfac = NOTSET;
          rmlpyr(kfac, 0, m.nspobs);
        }
        break;
      }
      case USER: {
        bool vok = true;
        gtstrv(TLPAR, true, PUREG, u.xuchr, u.xuptr.data(), u.nxu, PUSRNM, vok, inok);
        // An accepted but empty list does not count as given, so step 7 can divide by nxu.
        usrgiv = vok && u.nxu > 0;
        break;
      }
      case DATA: {
        // This test and its counterpart under file cover both orders: whichever argument comes
        // second finds the first one's position. The value is still read after the refusal, so
        // that the loop can go on to the next argument.
        if (given(FILE)) refuse("Getting data from a file");
        bool vok = true;
        gtdblv(TLPAR, true, PUSRDT, u.xudat.data(), nvals, vok, inok);
        datgiv = vok && nvals > 0;
        break;
      }
      case START: {
        std::array<Date, 2> d;
        int n = 0;
        bool vok = true;
        gtdatv(rdrsw.perfix, m.sp, TLPAR, true, 1, d.data(), n, vok, inok);
        // The reader's dates are counted from 1, hence d[1] and an array of two. If start is
        // absent, step 7 uses the start of the series.
        if (vok && n == 1) e.usrbeg = d[1];
        break;
      }
      case FILE:
        if (given(DATA)) refuse("Already have user regression");
        text(PFILNM, file, nfile);
        break;
      case FORMAT:
        text(PFILNM, fmt, nfmt);
        break;
      case B: {
        bool vok = true;
        int n = 0;
        gtcoef(PB, n, bfix.data(), bval.data(), vok, inok);
        // Refused values leave nbval at zero, so step 3 does not add a complaint about their
        // number.
        if (vok) nbval = n;
        break;
      }
      case PRINT:
      case SAVE:
        prtsav("tesselregression", idx == PRINT, inok);
        break;
      case USERTYPE: {
        // An empty place is a plain user-defined regressor.
        std::string t(static_cast<std::size_t>(PUREG * (PUSRNM + 1)), ' ');
        std::array<int, PUREG + 1> p{};
        int n = 0;
        bool vok = true;
        gtnamv(TLPAR, false, PUREG, t, p.data(), n, vok, inok);
        if (runctl.errflg) return;
        if (!vok) break;
        bool bad = false;
        for (int i = 1; i <= n; ++i) {
          const auto a = static_cast<std::size_t>(p[static_cast<std::size_t>(i - 1)] - 1);
          const auto l = static_cast<std::size_t>(p[static_cast<std::size_t>(i)] -
                                                  p[static_cast<std::size_t>(i - 1)]);
          const std::string_view w = std::string_view(t).substr(a, l);
          // An empty place reaches here as "?" and takes the code of "user". A word not in the
          // list falls to the default case below.
          const int k = w == "?" ? 4 : fndnam(false, utypes.list, utypes.ptrs, 1, utypes.n, w);
          int& ty = u.xutyp[static_cast<std::size_t>(i)];
          // The types td and ao mark a trading-day effect and holiday marks a holiday effect,
          // while a plain one marks neither. A spec with plain regressors alone therefore ends in
          // the error of step 10, unless another argument brings in an effect or tdprior is given.
          switch (k) {
            case 1: ty = 57; x.xhastd = true; break;
            case 2: ty = 61; x.xhastd = true; break;
            case 3: ty = 49; x.xhashl = true; break;
            case 4: ty = 18; break;
            default: bad = true; break;
          }
        }
        // Reported once after the loop, however many entries were wrong.
        if (bad) refuse("Improper entry for usertype.  See Section 7 of Reference Manual.");
        // The number of types matters later: a single one is spread over all the regressors in
        // step 7.
        u.xnutyp = n;
        break;
      }
      case SIGMA: {
        double v = 0.0;
        if (read_real({0.0, false, "Trading day sigma limit must be greater than zero."}, NODHI, v,
                      inok, inok) == RNGOK)
          x.sigxrg = v;
        break;
      }
      case CRITICAL: {
        double v = 0.0;
        if (read_real({0.0, true, "Critical value for outlier detection must be greater than zero."},
                      NODHI, v, inok, inok) == RNGOK) {
          // A zero is stored as DNOTST, the mark for no value, but crxgiv still records that the
          // argument was given.
          x.critxr = fpeq(v, 0.0) ? DNOTST : v;
          x.crxgiv = true;
        }
        break;
      }
      case UMDATA: {
        if (given(UMFILE)) refuse("Getting mean from a file.");
        bool vok = true;
        x.umwrt = true;
        gtdblv(TLPAR, true, PLEN, x.umval.data(), x.numval, vok, inok);
        // True only for accepted and non-empty values; umfile and step 8 both rely on it.
        x.umgiv = vok && x.numval > 0;
        break;
      }
      case UMSTART: {
        std::array<Date, 2> d;
        int n = 0;
        bool vok = true;
        gtdatv(rdrsw.perfix, m.sp, TLPAR, true, 1, d.data(), n, vok, inok);
        if (vok && n == 1) x.umbeg = d[1];
        break;
      }
      case UMFILE:
        if (x.umgiv) refuse("Already have user effect mean.");
        text(PFILNM, umfile, numfil);
        break;
      case UMFORMAT:
        text(PFILNM, umfmt, numfmt);
        break;
      case UMNAME:
        text(PSRNAM, umname, numnam);
        break;
      case OUTLIERMETHOD: {
        const int k = read_choice(methods, "Choices are ADDONE or ADDALL", inok);
        if (k > 0) x.xaddon = k == 1;
        break;
      }
      case AICTEST: {
        std::array<int, 4> v{};
        int n = 0;
        bool vok = true;
        gtchoi(TLPAR, true, 3, aictests, "Choices for aictest are td, tdstock, td1coef, tdstock1coef,",
               v.data(), n, vok, inok);
        if (!vok) {
          // Completes the list of choices begun in the message above, except where the input
          // ended, when there is no refused word to explain.
          if (lexst.toktyp != TEOF)
            writln("        user, and easter.", filpool.scrunt, iounit.errunt, false);
          break;
        }
        // At most one trading-day form is taken, with xaictd above zero as the sign that one is
        // already there: "td, easter" gives xaictd 1 and sets xaceas, while "td, tdstock" is
        // refused at the second. The easter and trading-day tests also mark their effect as
        // present for step 10; user does not.
        for (int i = 1; i <= n; ++i) {
          const int k = v[static_cast<std::size_t>(i)];
          if (k == 5) {
            x.xaceas = true;
            x.xhashl = true;
          } else if (k == 6) {
            x.xacusr = true;
          } else if (x.xaictd > 0) {
            refuse("Can only specify one type of trading day in aictest.");
          } else {
            x.xaictd = k;
            x.xhastd = true;
          }
        }
        break;
      }
      case TDPRIOR: {
        std::array<double, 8> v{};
        int n = 0;
        bool vok = true;
        gtdblv(TLPAR, true, 7, v.data(), n, vok, inok);
        // An empty list is passed over without an error and leaves tdprxr untouched.
        if (!vok || n == 0) break;
        // The weights are stored all seven or not at all, in slots 1 to 7, so step 10 can look at
        // the first alone to tell whether they were given.
        if (n != 7)
          refuse("Must have seven prior trading day weights.");
        else
          x.tdprxr = v;
        break;
      }
      case NOAPPLY: {
        std::array<int, 4> v{};
        int n = 0;
        bool vok = true;
        gtchoi(TLPAR, true, 3, noapps, "Choices are TD or HOLIDAY.", v.data(), n, vok, inok);
        if (!vok) break;
        for (int i = 1; i <= n; ++i) {
          // Only the apply flags are cleared here; whether the effect is present at all is settled
          // in step 10, as variables may still follow.
          if (v[static_cast<std::size_t>(i)] == 1) x.xtdapl = false;
          if (v[static_cast<std::size_t>(i)] == 2) x.xhlapl = false;
        }
        break;
      }
      case HOLIDAYNONLIN:
        read_yesno(x.xhlnln, "Choices for holidaynonlin are yes or no.", inok);
        break;
      case EASTERMEANS:
        read_yesno(x.xeasmn, "Choices for eastermeans are yes or no.", inok);
        break;
      case FORCECAL:
        read_yesno(x.xfrcal, "Choices for forcecal are yes or no.", inok);
        break;
      case REWEIGHT:
        read_yesno(x.xrewgt, "Choices for reweight are yes or no.", inok);
        break;
      case PRIOR:
        read_yesno(prior, "Choices for prior are yes or no.", inok);
        break;
      case SPAN: {
        int n = 0;
        read_span(rdrsw.perfix, m.sp, spbeg, spend, n, inok);
        // One date without a comma is ambiguous between start and end, so it is refused rather
        // than guessed.
        if (n == 1) {
          refuse("Need two dates for the irregular component regression span or");
          writln("       use a comma as a place holder.", filpool.scrunt, iounit.errunt, false);
        }
        break;
      }
      case OUTLIERSPAN: {
        int n = 0;
        read_span(rdrsw.perfix, m.sp, otbeg, otend, n, inok);
        if (n == 1) refuse("Need two dates for the span or use a comma as a place holder.");
        break;
      }
      case UMPRECISION: {
        constexpr std::string_view msg =
            "Number of input decimals must be between 0 and 5, inclusive";
        int v = 0;
        if (read_int({0, msg}, {5, msg}, v, inok, inok) == RNGOK) umprec = v;
        break;
      }
      case AICDIFF: {
        double v = 0.0;
        // No limits are set, so a negative difference is accepted too.
        if (read_real(NODLO, NODHI, v, inok, inok) == RNGOK) x.xaicdf = v;
        break;
      }
      case SAVELOG:
        gtsvlg(XRGLOG, NXRGLG, inok);
        break;
      case UMTRIMZERO: {
        const int k = read_choice(trims, "Choices for umtrimzero are yes, span or no.", inok);
        if (k > 0) umtrim = k - 1;
        break;
      }
      case CENTERUSER: {
        const int k = read_choice(centers, "Choices for centeruser are mean and seasonal.", inok);
        if (k > 0) center = k;
        break;
      }
      case CRITICALALPHA: {
        constexpr std::string_view msg = "Value of criticalalpha must be between 0 and 0.10.";
        double v = 0.0;
        // Zero itself is outside the range and 0.10 is inside it.
        if (read_real({0.0, false, msg}, {0.10, true, msg}, v, inok, inok) == RNGOK) x.xcralp = v;
        break;
      }
      case DEFAULTCRITICAL: {
        const int k = read_choice(defcrit, "Choices are ljung or corrected.", inok);
        if (k > 0) x.xljung = k == 1;
        break;
      }
      case ALMOST: {
        double v = 0.0;
        if (read_real({0.0, false, "Value of almost must be greater than 0."}, NODHI, v, inok,
                      inok) == RNGOK)
          x.xalmst = v;
        break;
      }
      default:
        break;
    }
    if (runctl.errflg) return;
  }
  if (runctl.errflg) return;

  // 3: the initial values, for the columns and the user-defined
  // regressors still to be added.
  const int nb0 = m.nb;
  bool bused = false;
  if (nbval > 0) {
    // With 6 predefined columns and 2 user-defined regressors, 8 values are needed: the first six
    // go in here, and values 7 and 8 are handed over with their regressors in step 7.
    if (nbval == m.nb + u.nxu) {
      for (int i = 1; i <= nb0 && i <= nbval; ++i) {
        rgmnum.regcof[static_cast<std::size_t>(i)] = bval[static_cast<std::size_t>(i)];
        m.colfix[static_cast<std::size_t>(i)] = bfix[static_cast<std::size_t>(i)];
      }
      bused = true;
    } else {
      say({" ERROR: Number of initial values is not the same as the number of regression",
           "        variables."},
          false, false);
      inok = false;
    }
  }

  // 4: the regressor values from a file.
  if (inok && given(FILE) && !datgiv) {
    // These locals, with the period and start below, serve the call only and nothing is copied
    // back from them: step 7 places the values by e.usrbeg.
    bool lname = false, ltitle = false, lstart = false, lok = false;
    std::string sname(PSRNAM, ' '), title(PSRTTL, ' ');
    int nsname = 0, ntitle = 0;
    bool lper = rdrsw.perfix;
    int fsp = m.sp;
    Date fstart = e.usrbeg;
    // The 2 is the trimming code that umtrimzero=no has. With no names read the file is taken as
    // one column, and step 7 then reports the missing names.
    gtfldt(PUSRDT, std::string_view(file).substr(0, static_cast<std::size_t>(nfile)), given(FORMAT),
           std::string_view(fmt).substr(0, static_cast<std::size_t>(nfmt)), 2, u.xudat.data(),
           nvals, lper, fsp, lname, sname, nsname, ltitle, title, ntitle, 0, lstart, fstart,
           u.nxu > 0 ? u.nxu : 1, Date{}, Date{}, true, lok, inok);
    if (runctl.errflg) return;
    datgiv = lok;
  }

  // 5: the span of the irregular regression.
  Date send;
  // The last period of the model span: a monthly span of 24 values from January 2001 ends in
  // December 2002, 23 periods on.
  addate(m.mspbeg, sp, m.nspobs - 1, send);
  x.xspbeg = spbeg.year != NOTSET ? spbeg : m.mspbeg;
  x.xspper = 0;
  if (spend.year != NOTSET && spend.year != 0) {
    x.xspend = spend;
  } else {
    x.xspend = send;
    // Year zero means that only the period was given, and the end is then its latest occurrence.
    // With the spans ending in May 2003, period 3 gives March 2003, and period 9, being later than
    // 5, gives September 2002. xspper keeps the period; it stays zero for a full date or none.
    if (spend.year == 0) {
      const int p = spend.period;
      x.xspend.period = p;
      if (p > e.mdlend.period) --x.xspend.year;
      x.xspper = p;
    }
  }
  const int nxsp = nper(x.xspbeg, x.xspend, sp);
  // Without the argument the span is the model span itself, which needs no check.
  if (given(SPAN) && !inspan(m.mspbeg, m.nspobs, x.xspbeg, nxsp, sp)) {
    inpter(PERRNP, lexst.cpos,
           "Irregular component regression span not within the span of available data.");
    cvrerr("span", m.mspbeg, m.nspobs, "irregular component regression span", x.xspbeg, nxsp, sp);
    inok = false;
  }

  // 6: the span of the outlier test.
  x.xotbeg = otbeg.year != NOTSET ? otbeg : m.mspbeg;
  if (otend.year != NOTSET) {
    x.xotend = otend;
  } else {
    addate(e.sbeg, sp, e.nread - 1, x.xotend);
  }
  // The two checks are independent, so a span that fails both is reported twice. The second needs
  // the regression span settled in step 5.
  if (given(OUTLIERSPAN)) {
    const int k = nper(x.xotbeg, x.xotend, sp);
    if (!inspan(e.sbeg, e.nread, x.xotbeg, k, sp)) {
      inpter(PERRNP, lexst.cpos, "Span not within the series");
      cvrerr("Series", e.sbeg, e.nread, "outlier test span", x.xotbeg, k, sp);
      inok = false;
    }
    if (!inspan(x.xspbeg, nxsp, x.xotbeg, k, sp)) {
      inpter(PERRNP, lexst.cpos, "Span not within the model span");
      cvrerr("Model span", x.xspbeg, nxsp, "outlier test span", x.xotbeg, k, sp);
      inok = false;
    }
  }

  // 7: the user-defined regressors.
  if (inok && (usrgiv || datgiv)) {
    if (!usrgiv || !datgiv) {
      say({" ERROR: Need to specify both user-defined irregular component",
           "        regression variables and X-matrix."},
          true, false);
      inok = false;
    } else if (nvals % u.nxu != 0) {
      for (int un : {filpool.scrunt, iounit.errunt}) {
        if (un <= 0) continue;
        if (un == iounit.errunt) errhdr();
        wrtfmt(un,
               "(/,' ERROR: Number of user-defined X elements=',i4,/,"
               "'        not equal to a multiple of the number of ','columns=',i3,'.',/)",
               nvals, u.nxu);
      }
      inok = false;
    } else {
      if (!given(START)) e.usrbeg = e.sbeg;
      u.nxuobs = nvals / u.nxu;
      // Here the user's values are the outer span: they may reach beyond the data span on either
      // side but must cover all of it.
      if (!inspan(e.usrbeg, u.nxuobs, m.mspbeg, m.nspobs, sp)) {
        cvrerr("user-defined regression variables", e.usrbeg, u.nxuobs, "span of the data",
               m.mspbeg, m.nspobs, sp);
        inok = false;
      }
      // One type stands for all the regressors. If there are several but fewer than regressors,
      // the remaining ones keep zero and become plain ones.
      if (u.xnutyp == 1 && u.nxu > 1)
        for (int i = 2; i <= u.nxu; ++i) u.xutyp[static_cast<std::size_t>(i)] = u.xutyp[1];
      for (int i = 1; i <= u.nxu; ++i) {
        const int c = nb0 + i;
        // bused holds only when the count matched nb0 + nxu, so c is within the values read.
        // Without them the coefficient goes in as DNOTST and not fixed.
        const double b = bused ? bval[static_cast<std::size_t>(c)] : DNOTST;
        const bool f = bused && bfix[static_cast<std::size_t>(c)];
        const int t = u.xutyp[static_cast<std::size_t>(i)];
        // The titles are compared word for word in step 9, and the codes must be among those
        // user_type accepts; change them together.
        if (t == 49)
          adrgef(b, user_name(i), "User-defined Holiday", 49, f, false);
        else if (t == 57)
          adrgef(b, user_name(i), "User-defined Trading Day", 57, f, false);
        else if (t == 61)
          adrgef(b, user_name(i), "User-defined AO", 61, f, false);
        else
          adrgef(b, user_name(i), "User-defined", 18, f, false);
        if (runctl.errflg) return;
      }
      // Centre the values by regressor: over all observations, or over
      // each period of the year.
      const int nx = u.nxu, no = u.nxuobs;
      // Observation t and regressor i both count from 1, and the regressors of one observation lie
      // together: with 3 regressors, t = 2 and i = 1 is element 4.
      auto at = [&](int t, int i) -> double& {
        return u.xudat[static_cast<std::size_t>((t - 1) * nx + i)];
      };
      // With mean there is one pass over every observation. With seasonal there are sp passes: for
      // monthly data, j = 3 takes observations 3, 15, 27 and so on, counted from the first user
      // value and not from the start of the year.
      const int step = center == 2 ? sp : 1;
      if (center > 0) {
        for (int j = 1; j <= step; ++j) {
          for (int i = 1; i <= nx; ++i) {
            double s = 0.0;
            int k = 0;
            for (int t = j; t <= no; t += step) {
              s += at(t, i);
              ++k;
            }
            // Fewer observations than periods leave some passes empty, and the mean would divide
            // by zero.
            if (k == 0) continue;
            const double mean = s / k;
            for (int t = j; t <= no; t += step) at(t, i) -= mean;
          }
        }
      }
    }
  }

  // 8: the user-defined mean.
  if (inok && (given(UMFILE) || x.umgiv)) {
    if (u.nxu <= 0) {
      say({" ERROR: User-defined mean can only be specified if ",
           "        user defined regressors are also present."},
          true, true);
      inok = false;
    } else {
      // Values typed in the spec take precedence; the file is read only when umdata is absent.
      if (given(UMFILE) && !given(UMDATA)) {
        bool lname = numnam > 0, ltitle = false, lok = false;
        std::string title(PSRTTL, ' ');
        int ntitle = 0;
        bool lper = rdrsw.perfix;
        int fsp = m.sp;
        bool lstart = given(UMSTART);
        x.umwrt = true;
        gtfldt(PLEN, std::string_view(umfile).substr(0, static_cast<std::size_t>(numfil)),
               given(UMFORMAT), std::string_view(umfmt).substr(0, static_cast<std::size_t>(numfmt)),
               umtrim, x.umval.data(), x.numval, lper, fsp, lname, umname, numnam, ltitle, title,
               ntitle, umprec, lstart, x.umbeg, 1, m.mspbeg, send, false, lok, inok);
        if (runctl.errflg) return;
        x.umgiv = lok;
      }
      if (x.umgiv) {
        if (!given(UMSTART)) x.umbeg = e.sbeg;
        // As with the regressors, the mean must cover the whole data span and may be longer.
        if (!inspan(x.umbeg, x.numval, m.mspbeg, m.nspobs, sp)) {
          cvrerr("user-defined mean effects", x.umbeg, x.numval, "span of the data", m.mspbeg,
                 m.nspobs, sp);
          inok = false;
        }
      }
    }
  }

  // 9: the regression built.
  if (m.nb > 0) {
    // Types without regressors have nothing to apply to, so at least one group with a user-defined
    // title must exist.
    if (u.xnutyp > 0) {
      bool found = false;
      for (int g = 1; g <= m.ngttl && !found; ++g) {
        const std::string_view t = group_title(g);
        found = t == "User-defined" || t == "User-defined Holiday" ||
                t == "User-defined Trading Day" || t == "User-defined AO";
      }
      if (!found) {
        say({" ERROR: Cannot specify group types for user-defined irregular component",
             "        regression variables if user-defined irregular component",
             "        regression variables are not defined in the  tesselregression spec."},
            false, false);
        inok = false;
      }
    }
    fixsts();
    m.usrfix = false;
    // At regset 3 usrfix is set without looking at the columns. At other values above 1 it takes
    // one fixed column in a user-defined group.
    if (u.xnutyp > 0 && m.regset > 1) {
      if (m.regset == 3) {
        m.usrfix = true;
      } else {
        for (int g = 1; g <= m.ngrp && !m.usrfix; ++g) {
          // Group g holds the columns from grpptr[g-1] to grpptr[g] - 1: with pointers 1, 7, 9,
          // the second group is columns 7 and 8. The type of its first column stands for the whole
          // group.
          const int c1 = m.grpptr[static_cast<std::size_t>(g - 1)];
          const int c2 = m.grpptr[static_cast<std::size_t>(g)] - 1;
          if (!user_type(m.coltyp[static_cast<std::size_t>(c1)])) continue;
          for (int c = c1; c <= c2; ++c)
            if (m.colfix[static_cast<std::size_t>(c)]) m.usrfix = true;
        }
      }
    }
    regusr();
    if (runctl.errflg) return;
  }

  // 10: the state of the irregular regression and what it adjusts for.
  if (inok) {
    // Automatic tests count as much as columns do, since they can ask for regressors when none are
    // built yet. prior then changes the state only if there is a regression at all.
    if (m.nb > 0 || x.xaceas || x.xaictd > 0) x.xregst = XRGSPC;
    if (prior && x.xregst > XRGNON) x.xregst = XRGFST;
    // The apply flag is dropped when there is no trading-day effect; xtdadj is set only when the
    // effect is present and noapply did not name it. The holiday flags follow the same rule below.
    if (!x.xhastd)
      x.xtdapl = false;
    else if (x.xtdapl)
      x.xtdadj = true;
    if (!x.xhashl)
      x.xhlapl = false;
    else if (x.xhlapl)
      x.xholadj = true;
    // Prior trading-day weights are enough by themselves, so the error needs both adjustments off
    // and the first weight still unset.
    if (!x.xtdadj && !x.xholadj && fpeq(x.tdprxr[1], DNOTST)) {
      say({" ERROR: Must adjust for either trading day or holiday in the tesselregression spec."},
          false, false);
      inok = false;
    }
    // The mean is used only when both effects are present; with one alone it is left unused
    // without an error.
    x.umuse = x.umgiv && x.xhastd && x.xhashl;
    // Because umuse requires both effects, a cleared apply flag here does not come from the
    // missing-effect rule above but from noapply.
    if (x.umuse && (!x.xtdapl || !x.xhlapl)) {
      say({" ERROR: Cannot specify noapply when user-defined mean is also present."}, false,
          false);
      inok = false;
    }
  }
}

}  // namespace hv
