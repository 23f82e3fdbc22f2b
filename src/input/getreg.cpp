/*
** The regression spec: the regression variables of the regARIMA model
** (predefined, outliers, user-defined), their initial values, the AIC
** tests of regression effects, the effects not applied to the
** adjustment, and the user-defined regressors with their values, types,
** centring and start.
**
** The variables are added to the model as they are read (gtrgvn); the
** user-defined regressors after the closing brace, then the outliers are
** regrouped in time order (regusr).  A value is stored only when its
** reader accepted it; every message clears the spec's own switch, which
** is and-ed into inptok at the end, and reading goes on.  The one
** exception is the initial-values count, reported without failing.
*/
#include <array>
#include <string>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "hvlimits.h"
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
#include "regarima/rgtype.h"
#include "regarima/rgvars.h"

namespace hv {

namespace {

constexpr int REGLOG = 16, NREGLG = 2;  // the regression spec's savelog keys
constexpr int PUSRLN = 23;               // characters of a user regressor's name

// The values are the 1-based positions of the words in the names table of getreg, because gtargn's
// index is switched on directly. A new argument needs the same place in both lists, and NARG,
// which sizes argpos, must stay equal to the last one.
enum Arg {
  VARIABLES = 1, USER, DATA, START, FILE, FORMAT, B, PRINT, SAVE, AICTEST, EASTERMEANS, NOAPPLY,
  USERTYPE, TCRATE, AICDIFF, SAVELOG, CENTERUSER, CHI2TEST, CHI2TESTCV, TLIMIT, PVAICTEST,
  TESTALLEASTER, TRENDTC, NARG = TRENDTC
};

// The user type codes of the usertype keywords, in table order.
constexpr std::array<int, 17> USRCOD{0,  64, 38, 57, 58, 59, 60, 49, 50,
                                     51, 52, 53, 61, 62, 63, 65, 18};

void both(std::string_view line) { writln(line, filpool.scrunt, iounit.errunt, false); }

}  // namespace

// The loop reads the arguments in whatever order they come and mostly just records them; rules
// that join several arguments wait for the numbered steps after it. Those steps depend on their
// order: initial values are matched before the user columns are added, types are settled before
// the columns that carry them, and dropped AIC tests are cleared before the effect flags are
// derived. An errflg return leaves at once, before the local result is joined to inptok.
void getreg(bool& inptok) {
  static constexpr const Kwtab& names =
      kwtab<"variables", "user", "data", "start", "file", "format", "b", "print", "save", "aictest",
            "eastermeans", "noapply", "usertype", "tcrate", "aicdiff", "savelog", "centeruser",
            "chi2test", "chi2testcv", "tlimit", "pvaictest", "testalleaster", "trendtc">;
  // The place of a word is its code: 1 to 6 are trading day kinds, 7 and 8 Easter kinds, 9 the
  // user regressors, 10 to 12 the length effects. The AICTEST case splits on these bounds, so
  // inserting a word means changing them too.
  static constexpr const Kwtab& aicwords =
      kwtab<"td", "tdnolpyear", "tdstock", "td1coef", "td1nolpyear", "tdstock1coef", "easter",
            "easterstock", "user", "lom", "loq", "lpyear">;
  static constexpr const Kwtab& noapwords =
      kwtab<"td", "ao", "ls", "holiday", "userseasonal", "user", "tc", "so">;
  // The position of a word here is its index into USRCOD, so the two tables must be changed
  // together; holiday, for example, is word 7 and gives code 49.
  static constexpr const Kwtab& utwords =
      kwtab<"constant", "seasonal", "td", "lom", "loq", "lpyear", "holiday", "holiday2", "holiday3",
            "holiday4", "holiday5", "ao", "ls", "so", "transitory", "user">;
  static constexpr const Kwtab& yesno = kwtab<"yes", "no">;
  static constexpr const Kwtab& centre = kwtab<"mean", "seasonal">;
  // The rgefkd entries of the noapply words.
  static constexpr std::array<int, 9> NOAPKD{0, 1, 3, 4, 2, 7, 9, 5, 6};

  Rgmdsc& m = rgmdsc;
  Usrrgr& u = usrrgr;
  Estopt& e = estopt;
  Rdrsw& r = rdrsw;
  bool ok = true;
  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};

  std::string file(PFILNM, ' '), fmt(PFILNM, ' ');
  bool filgiv = false, fmtgiv = false, datgiv = false, strgiv = false, usrgiv = false;
  int ndata = 0;
  // Initial values: the list may be widened at leap-year columns, so it
  // holds as many values as the model can have columns.
  int nb = NOTSET;
  std::array<double, PB + 1> bval{};
  std::array<bool, PB + 1> bfix{};
  int ctr = 0;  // centring: 0 none, 1 mean, 2 seasonal
  bool ltd = false, lhol = false, llom = false, llpy = false;
  std::array<int, 6> holgrp{};  // holiday groups 1 .. 5 used
  bool ltrans = false, aicgiv = false, pvgiv = false;
  int ntyp = 0;
  std::array<int, PUREG + 1> typ{};

  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inptok)) {
    if (runctl.errflg) return;
    // Saved before the readers move on, so that a refusal points at the argument's value and not
    // at whatever follows it.
    const Argpos vpos = lexst.cpos;
    auto refuse = [&](std::string_view msg) {
      inpter(PERROR, vpos, msg);
      ok = false;
    };
    switch (idx) {
      case VARIABLES: {
        bool vok = true;
        // The predefined columns join the model immediately, while the effect flags gathered here
        // are not used until the last steps.
        gtrgvn(e.sbeg, e.mdlend, e.nread, r.hasdat, r.perfix, false, ltd, lhol, llom, llpy, vok,
               ok);
        break;
      }
      case USER: {
        int n = 0;
        bool vok = true;
        gtstrv(TLPAR, false, PUREG, u.usrchr, u.usrptr.data(), n, PUSRLN, vok, ok);
        if (runctl.errflg) return;
        if (vok && n > 0) {
          u.nusr = n;
          usrgiv = true;
        } else {
          // A rejected or empty list is cleared, so the later column counts see no half-read
          // names.
          clrlst(u.usrchr, u.usrptr.data(), u.nusr);
        }
        break;
      }
      case DATA: {
        // A second source of the values fails the spec: only one can be used.
        if (filgiv) refuse("Getting data from a file");
        int n = 0;
        bool vok = true;
        // The list is read even after a refusal, so that the reader moves past it to the next
        // argument. Its count is kept only if no file came first.
        gtdblv(TLPAR, true, PUSRDT, u.usrdat.data(), n, vok, ok);
        if (vok && n > 0 && !filgiv) {
          ndata = n;
          datgiv = true;
        }
        break;
      }
      case START: {
        std::array<Date, 2> d{};
        int n = 0;
        bool vok = true;
        gtdatv(r.perfix, m.sp, TLPAR, true, 1, d.data(), n, vok, ok);
        if (vok && n == 1) {
          // One date is asked for, and the list is 1-based, so it arrives in d[1].
          e.usrbeg = d[1];
          strgiv = true;
        }
        break;
      }
      case FILE: {
        if (datgiv) refuse("Already have user regression");
        int n = 0;
        std::string f(PFILNM, ' ');
        // The name is read into a scratch string and kept only if no data list came first, which
        // leaves the earlier source in force.
        if (read_text(PFILNM, f, n, ok) && !datgiv) {
          file = f;
          filgiv = true;
        }
        break;
      }
      case FORMAT: {
        int n = 0;
        if (read_text(PFILNM, fmt, n, ok)) fmtgiv = true;
        break;
      }
      case B: {
        int n = 0;
        bool vok = true;
        // The reader works on copies, so a rejected list leaves the stored values and their fixed
        // marks as they were.
        std::array<double, PB + 1> v = bval;
        std::array<bool, PB + 1> f = bfix;
        gtcoef(PB, n, f.data(), v.data(), vok, ok);
        if (vok && n > 0) {
          nb = n;
          bval = v;
          bfix = f;
        }
        break;
      }
      case PRINT:
      case SAVE: {
        int base = 0, n = 0;
        table_block("regression", base, n);
        if (idx == PRINT) gtprnt(base, n, ok);
        else gtsave(base, n, ok);
        break;
      }
      case SAVELOG:
        gtsvlg(REGLOG, NREGLG, ok);
        break;
      case AICTEST: {
        std::array<int, 5> w{};
        int n = 0;
        bool vok = true;
        gtchoi(TLPAR, true, 4, aicwords,
               "Choices for aictest are td, tdnolpyear, tdstock, td1coef, td1nolpyear,", w.data(),
               n, vok, ok);
        if (runctl.errflg) return;
        // gtchoi is given only the first line of the choices. An unrecognised word comes back as
        // 0, and the rest of the sentence is then written here, which is why this test precedes
        // the one on vok.
        bool bad = false;
        for (int i = 1; i <= n; ++i)
          if (w[static_cast<std::size_t>(i)] == 0) bad = true;
        if (bad) {
          both("        tdstock, tdstock1coef, lom, loq, lpyear, easter, easterstock,");
          both("        and user.");
          ok = false;
          break;
        }
        if (!vok) break;
        // Each group of words accepts one choice. For (td easter lom) the codes are 1, 7 and 10,
        // giving aictd = 1, aicekd = 1 and aiclom = 1; a second word from the trading day, Easter
        // or length group is refused and the first stays.
        for (int i = 1; i <= n; ++i) {
          const int k = w[static_cast<std::size_t>(i)];
          if (k <= 6) {
            if (aicopt.aictd > 0) refuse("Can only specify one type of trading day in aictest.");
            else aicopt.aictd = k;
          } else if (k <= 8) {
            if (aicopt.aiceas) refuse("Can only specify one of easter and easterstock in aictest.");
            else {
              aicopt.aiceas = true;
              aicopt.aicekd = k - 6;
            }
          } else if (k == 9) {
            aicopt.aicusr = true;
          } else {
            if (aicopt.aiclom > 0) refuse("Can only specify one of lom, loq, or lpyear in aictest.");
            else aicopt.aiclom = k - 9;
          }
        }
        if (ok) m.regset = 0;
        break;
      }
      case EASTERMEANS: {
        const int k = read_choice(yesno, "Choices for eastermeans are yes and no.", ok);
        if (k > 0) mdlopt.eastmn = k == 1;
        break;
      }
      case NOAPPLY: {
        std::array<int, 9> w{};
        int n = 0;
        bool vok = true;
        gtchoi(TLPAR, true, 8, noapwords,
               "Choices for the noapply argument are td, ao, ls, holiday, or user.", w.data(), n,
               vok, ok);
        // The words are not in the order of the kinds, so NOAPKD translates: ls is word 3 and
        // marks kind 4. The mark -1 also survives the last step, which resets only kinds equal to
        // 1.
        if (vok)
          for (int i = 1; i <= n; ++i)
            rgefkd.kind[static_cast<std::size_t>(NOAPKD[static_cast<std::size_t>(w[static_cast<std::size_t>(i)])])] = -1;
        break;
      }
      case USERTYPE: {
        // An empty element is a plain user regressor.
        std::string data(PUREG * 16, ' ');
        std::array<int, PUREG + 1> ptrs{};
        int n = 0;
        bool vok = true;
        gtnamv(TLPAR, false, PUREG, data, ptrs.data(), n, vok, ok);
        if (runctl.errflg) return;
        if (!vok || n == 0) break;
        bool good = true;
        // A bad word does not stop the loop, so a list with several of them draws a single refusal
        // afterwards. ntyp is set only when the whole list is good, so codes stored from a
        // rejected list are never applied.
        for (int i = 1; i <= n; ++i) {
          std::string el(16, ' ');
          int len = 0;
          strlel(data, ptrs.data(), n, i, el, len);
          const std::string_view w(el.data(), static_cast<std::size_t>(len));
          // The question mark stands for an empty element and is given word 16, whose code is 18.
          int k = w == "?" ? 16 : fndnam(false, utwords.list, utwords.ptrs, 1, utwords.n, w);
          if (k == 0) {
            good = false;
            continue;
          }
          typ[static_cast<std::size_t>(i)] = USRCOD[static_cast<std::size_t>(k)];
        }
        if (!good) {
          refuse("Improper entry for usertype.  See Section 7 of Reference Manual.");
          break;
        }
        ntyp = n;
        rgefkd.nutyp = n;
        break;
      }
      case TCRATE: {
        constexpr std::string_view msg = "Value of tcrate must be between 0 and 1.";
        double v = 0.0;
        // If the rate has already been given, the value is still read to get past it but is not
        // stored. The failure goes straight into inptok, leaving the local switch, on which the
        // later steps depend, untouched.
        if (r.tcrgiv) {
          if (read_real(NODLO, NODHI, v, ok, ok) != RNGNON) {
            inpter(PERROR, vpos, "Cannot specify tcrate in both the regression and outlier specs");
            inptok = false;
          }
        } else if (read_real({0.0, false, msg}, {1.0, false, msg}, v, ok, ok) == RNGOK) {
          m.tcrate = v;
          r.tcrgiv = true;
        }
        break;
      }
      case AICDIFF: {
        if (pvgiv) refuse("Use either aicdiff or pvaictest, not both");
        std::array<double, 5> v{};
        int n = 0;
        bool vok = true;
        gtdblv(TLPAR, false, 4, v.data(), n, vok, ok);
        // Whichever of aicdiff and pvaictest is read first stays in force; the other is refused
        // and not stored.
        if (!vok || n == 0 || pvgiv) break;
        aicgiv = true;
        // A single value serves all four tests. In a longer list each value goes to its own place
        // and an empty one keeps the setting it had: (1.0,,3.0) changes places 1 and 3 only.
        if (n == 1) {
          for (int k = 1; k <= 4; ++k) aicopt.aicdif[static_cast<std::size_t>(k)] = v[1];
        } else {
          for (int k = 1; k <= n; ++k)
            if (!fpeq(v[static_cast<std::size_t>(k)], DNOTST))
              aicopt.aicdif[static_cast<std::size_t>(k)] = v[static_cast<std::size_t>(k)];
        }
        break;
      }
      case CENTERUSER: {
        const int k = read_choice(centre, "Choices for centeruser are mean and seasonal.", ok);
        if (k > 0) ctr = k;
        break;
      }
      case CHI2TEST: {
        const int k = read_choice(yesno, "Choices for chi2test are yes and no.", ok);
        if (k > 0) mdlopt.chi2ts = k == 1;
        break;
      }
      case CHI2TESTCV: {
        constexpr std::string_view msg = "Value of chi2testcv must be between 0 and 1.";
        double v = 0.0;
        if (read_real({0.0, false, msg}, {1.0, false, msg}, v, ok, ok) == RNGOK) otlrea.chi2cv = v;
        break;
      }
      case TLIMIT: {
        double v = 0.0;
        if (read_real({0.0, false, "Value of tlimit must be greater than 0."}, NODHI, v, ok, ok) ==
            RNGOK)
          otlrea.tlimv = v;
        break;
      }
      case PVAICTEST: {
        if (aicgiv) refuse("Use either aicdiff or pvaictest, not both");
        double v = 0.0;
        if (read_real({0.0, false, "Value of pvaictest must be greater than 0."},
                      {1.0, false, "Value of pvaictest must be less than 1."}, v, ok,
                      ok) == RNGOK &&
            !aicgiv) {
          // Stored as the complement of the level given: 0.05 becomes 0.95.
          otlrea.pvaic = 1.0 - v;
          pvgiv = true;
        }
        break;
      }
      case TESTALLEASTER: {
        const int k = read_choice(yesno, "Choices for testalleaster are yes and no.", ok);
        if (k > 0) aicopt.aicall = k == 1;
        break;
      }
      case TRENDTC: {
        const int k = read_choice(yesno, "Choices for trendtc are yes and no.", ok);
        if (k > 0) mdlopt.trndtc = k == 1;
        break;
      }
      default:
        break;
    }
    if (runctl.errflg) return;
  }
  if (runctl.errflg) return;

  // 1. Initial values: the list counts the model's columns and the user
  // regressors; a power transformation with td widens it by the leap year
  // that the trading day brings (its value 1.0).
  bool usebval = false;
  if (nb != NOTSET) {
    // The user does not count the leap year column that td brings, so it is inserted for them.
    // Take six day columns, Leap Year as column 7 and one user regressor, with seven values given:
    // the seventh moves to place 8, place 7 becomes 1.0 and not fixed, and nb becomes 8, which
    // equals 7 + 1.
    if (priadj.tdlomf && trnopt.trnfun != 4 && !fpeq(trnopt.trnpow, 1.0)) {
      for (int c = 1; c <= m.nb; ++c) {
        if (column_name(c) != "Leap Year") continue;
        // Widening a full list would write past the end of bval and bfix.
        if (nb >= PB) {
          nb = PB + 1;  // cannot match any model
          break;
        }
        // Runs from the top down, so that no value is overwritten before it has been moved.
        for (int i = nb; i >= c; --i) {
          bval[static_cast<std::size_t>(i + 1)] = bval[static_cast<std::size_t>(i)];
          bfix[static_cast<std::size_t>(i + 1)] = bfix[static_cast<std::size_t>(i)];
        }
        bval[static_cast<std::size_t>(c)] = 1.0;
        bfix[static_cast<std::size_t>(c)] = false;
        ++nb;
      }
    }
    // The user columns are not in the model yet, so their number is added for the comparison. Only
    // the first m.nb values are placed now; the rest are picked up by position when step 4 adds
    // those columns.
    if (nb == m.nb + u.nusr) {
      usebval = true;
      for (int c = 1; c <= m.nb; ++c) {
        rgmnum.regcof[static_cast<std::size_t>(c)] = bval[static_cast<std::size_t>(c)];
        m.colfix[static_cast<std::size_t>(c)] = bfix[static_cast<std::size_t>(c)];
      }
    } else {
      for (int unit : {filpool.scrunt, iounit.errunt}) {
        if (unit == iounit.errunt) errhdr();
        wrtfmt(unit,
               "(' ERROR: Number of initial values is not the same as ',           'the number of "
               "regression',/,'        variables.')");
      }
    }
  }

  // 2. The user-defined values.
  const bool needmsg = (filgiv && !datgiv && !usrgiv) || (usrgiv && !filgiv && !datgiv) ||
                       (!usrgiv && (datgiv || filgiv));
  // Asked only while ok still holds, since an earlier rejected argument may be the reason that a
  // name list or a source is absent.
  if (ok && needmsg) {
    for (int unit : {filpool.scrunt, iounit.errunt}) {
      if (unit == iounit.errunt) errhdr();
      wrtfmt(unit,
             "(/,' ERROR: Need to specify both user-defined ',                     'regression "
             "variables (with user',/,                              '        argument) and X "
             "matrix (with file or data ',             'argument).')");
    }
    ok = false;
  } else if (ok && filgiv && usrgiv) {
    bool lname = true, ltitle = true, lok = true, fok = true;
    std::string sname(64, ' '), title(79, ' ');
    int nsname = 0, ntitle = 0, n = 0;
    gtfldt(PUSRDT, file, fmtgiv, fmt, 2, u.usrdat.data(), n, r.perfix, m.sp, lname, sname, nsname,
           ltitle, title, ntitle, 0, strgiv, e.usrbeg, u.nusr, m.mspbeg, m.mspend, true, lok, fok);
    if (runctl.errflg) return;
    if (lok) {
      // From here on values from a file are treated like those of a data list, so step 4 needs
      // only datgiv and ndata.
      ndata = n;
      datgiv = true;
    } else {
      ok = false;
    }
  }

  // 3. usertype: one value applies to every user regressor; the holiday
  // groups in order.
  if (usrgiv) {
    // A list shorter than the regressors is filled up with the plain code 18. For three regressors
    // and the types (td holiday) the codes are 57, 49 and 18; with (td) alone all three get 57.
    for (int i = 1; i <= u.nusr; ++i) {
      const int t = ntyp == 0 ? 18 : ntyp == 1 ? typ[1] : i <= ntyp ? typ[static_cast<std::size_t>(i)] : 18;
      u.usrtyp[static_cast<std::size_t>(i)] = t;
      if (t == 57) ltd = true;
      if (t == 58 || t == 59) llom = true;
      if (t == 60) llpy = true;
      if (t >= 49 && t <= 53) {
        lhol = true;
        // Codes 49 to 53 map to groups 1 to 5.
        holgrp[static_cast<std::size_t>(t - 48)] = 1;
      }
      if (t == 65) ltrans = true;
    }
    int cnt = 0;
    bool gap = false;
    // The groups must be used from the first without holes: flags 1, 1, 0, 0, 0 count two groups,
    // while holiday with holiday3 but no holiday2 gives 1, 0, 1 and is a gap.
    cntflg(holgrp.data(), cnt, gap);
    if (gap) {
      for (int unit : {filpool.scrunt, iounit.errunt}) {
        if (unit == iounit.errunt) errhdr();
        wrtfmt(unit,
               "(' ERROR: Cannot specify holiday group types for ',                'user-defined "
               "regression',/,                                      '        variables out of "
               "sequence.')");
      }
      ok = false;
    }
    u.nusrhg = cnt;
  }

  // 4. The user columns.
  if (usrgiv && datgiv) {
    // usrgiv is set only for a list with at least one name, so the divisor is not zero. With 240
    // values and 2 regressors each has 120 observations.
    if (ndata % u.nusr != 0) {
      for (int unit : {filpool.scrunt, iounit.errunt}) {
        if (unit == iounit.errunt) errhdr();
        wrtfmt(unit,
               "(/,' ERROR: Number of user-defined X elements=',i4,                /,'        not "
               "equal to a multiple of the number of ',              'columns=',i3,'.',/)",
               ndata, u.nusr);
      }
      ok = false;
    } else {
      // Without a start argument the values are taken to begin with the series itself.
      if (!strgiv) e.usrbeg = e.sbeg;
      e.nusrob = ndata / u.nusr;
      // The regressors must have a value at each point of the span, so a block that starts late or
      // ends early is refused before any column is added.
      if (!inspan(e.usrbeg, e.nusrob, m.mspbeg, m.nspobs, m.sp)) {
        cvrerr("user-defined regression variables", e.usrbeg, e.nusrob, "span of the data",
               m.mspbeg, m.nspobs, m.sp);
        ok = false;
      } else {
        // Taken before the loop because adding columns changes the count. User regressor i then
        // finds its initial value at place first + i of the list, the order that step 1 assumed.
        const int first = m.nb;
        for (int i = 1; i <= u.nusr; ++i) {
          std::string nm(PUSRLN, ' ');
          int len = 0;
          strlel(u.usrchr, u.usrptr.data(), u.nusr, i, nm, len);
          int code = 0;
          // usrttl also sets code, the column type passed to adrgef below, so it has to run before
          // that call.
          const std::string ttl(usrttl(u.usrtyp[static_cast<std::size_t>(i)], code));
          const auto k = static_cast<std::size_t>(first + i);
          adrgef(usebval ? bval[k] : DNOTST, std::string_view(nm.data(), static_cast<std::size_t>(len)),
                 ttl, code, usebval && bfix[k], true);
          if (runctl.errflg) return;
        }
        // 5. Centring.
        const int nr = e.nusrob, nc = u.nusr;
        // The values lie observation by observation with the regressors side by side, 1-based:
        // with two columns, observation 3 of regressor 1 is element 2 * 2 + 1 = 5.
        auto at = [&](int t, int i) -> double& {
          return u.usrdat[static_cast<std::size_t>((t - 1) * nc + i)];
        };
        // The mean is taken over all the observations supplied, including those outside the model
        // span, so the column need not average zero within the span.
        if (ctr == 1) {
          for (int i = 1; i <= nc; ++i) {
            double s = 0.0;
            for (int t = 1; t <= nr; ++t) s += at(t, i);
            s /= nr;
            for (int t = 1; t <= nr; ++t) at(t, i) -= s;
          }
        } else if (ctr == 2) {
          for (int i = 1; i <= nc; ++i)
            for (int j = 1; j <= m.sp && j <= nr; ++j) {
              double s = 0.0;
              int c = 0;
              for (int t = j; t <= nr; t += m.sp, ++c) s += at(t, i);
              s /= c;
              for (int t = j; t <= nr; t += m.sp) at(t, i) -= s;
            }
        }
      }
    }
  }

  // 6. The fixed state of the coefficients, then the outliers in time order.
  if (m.nb > 0) {
    fixsts();
    // The user effects count as fixed if the whole regression is (regset 3) or if a single user
    // column is; the search ends at the first such column.
    bool ufix = m.regset == 3 && u.nusr > 0;
    for (int c = 1; c <= m.nb && !ufix; ++c)
      if (isusrt(m.coltyp[static_cast<std::size_t>(c)]) && m.colfix[static_cast<std::size_t>(c)])
        ufix = true;
    m.usrfix = ufix;
    regusr();
    if (runctl.errflg) return;
  }
  // Types were read but there are no regressors to carry them. Step 3 skipped them, so the mistake
  // has to be reported separately.
  if (ntyp > 0 && !usrgiv) {
    for (int unit : {filpool.scrunt, iounit.errunt}) {
      if (unit == iounit.errunt) errhdr();
      wrtfmt(unit,
             "(' ERROR: Cannot specify group types for ',                        'user-defined "
             "regression',/,                                      '        variables if "
             "user-defined regression ',                  'variables are not',/,             "
             "                               '        defined in the regression spec.')");
    }
    ok = false;
  }

  // 7. The length AIC tests.
  Aicopt& a = aicopt;
  auto lines = [&](std::initializer_list<std::string_view> ls) {
    for (std::string_view l : ls) both(l);
  };
  // A length test that does not suit the frequency is dropped with a warning and the spec still
  // passes; one that clashes with the length effect of td fails the spec. Both set aiclom to 0,
  // and this must come before the flags below are derived, or a dropped test would still count as
  // an effect.
  if (a.aiclom == 1 || a.aiclom == 2) {
    const bool lom = a.aiclom == 1;
    if ((lom && m.sp == 12) || (!lom && m.sp == 4)) {
      if (priadj.tdlomf) {
        lines({lom ? "ERROR: AIC test for the length of month regressor cannot be specified when"
                   : "ERROR: AIC test for the length of quarter regressor cannot be specified when",
               "       the td or td1coef option is given in the variables argument."});
        ok = false;
        a.aiclom = 0;
      }
    } else {
      if (lom)
        lines({"WARNING: The program will only perform an AIC test on the length of month",
               "         regressor for monthly time series."});
      else
        lines({"WARNING: The program will only perform an AIC test on the length of quarter",
               "         regressor for quarterly time series."});
      a.aiclom = 0;
    }
  } else if (a.aiclom == 3) {
    if (m.sp == 12 || m.sp == 4) {
      // Unlike the month and quarter tests, this one clashes with td only when the power differs
      // from 1.
      if (priadj.tdlomf && !fpeq(trnopt.trnpow, 1.0)) {
        lines({"ERROR: AIC test for the leap year regressor cannot be specified when the",
               "       td or td1coef option is given in the variables argument and a",
               "       power transformation is performed."});
        ok = false;
        a.aiclom = 0;
      }
    } else {
      lines({"WARNING: The program will only perform an AIC test on the leap year",
             "         regressor for monthly or quarterly time series."});
      a.aiclom = 0;
    }
  }

  // 8, 9. Effects from the AIC tests, and the effect kinds that have none.
  if (a.aictd > 0) ltd = true;
  if (a.aiceas) lhol = true;
  if (a.aiclom == 1 || a.aiclom == 2) llom = true;
  // The leap year flag is set only when no length of month or quarter effect is present.
  if (a.aiclom == 3 && !llom) llpy = true;
  auto& kd = rgefkd.kind;
  // Only a kind still equal to 1 is set to 0. Kind 1 is shared by the trading day, length and leap
  // year effects, so one of the three is enough to keep it.
  if (kd[1] == 1 && !ltd && !llom && !llpy) kd[1] = 0;
  if (kd[2] == 1 && !lhol) kd[2] = 0;
  if (kd[8] == 1 && !ltrans) kd[8] = 0;
  // The chi-squared test is switched off without a message when there are no user holiday groups,
  // even if the argument asked for it.
  if (u.nusrhg == 0) mdlopt.chi2ts = false;
  r.reghol = lhol;

  inptok = inptok && ok;
}

}  // namespace hv
