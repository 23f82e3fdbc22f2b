/*
** The tessel spec: the moving-average seasonal adjustment and its options
** (mode, sigma limits, seasonal and trend filters, titles, extreme values,
** type of adjustment, calendar sigmas, Easter, taper, the regression
** effects kept in the final adjustment, presentation switches).
**
** A value is stored only when its reader and its checks accepted it.
** Every error clears the spec's own switch, and-ed into inptok at the end.
** The seasonal filters and the sigma-vector entries are read as names and
** matched here, so that a list may hold empty places (seasonalma) and a
** refused word is reported with the spec's own lines.
*/
#include <array>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/vecutl.h"
#include "input/argval.h"
#include "input/gtinpt.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "input/prtsav.h"
#include "input/specs.h"
#include "output/tblcat.h"
#include "records/adjopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"

namespace hv {

namespace {

// The savelog keys of the tessel spec: 20 after the first 28.
constexpr int TSLLOG = 28, NTSLLG = 20;

// Titles are cut to this length or padded with blanks up to it, so a stored title line always has
// exactly 80 characters.
constexpr int PTTLCH = 80;   // characters of a title line
// Must stay equal to the place of "stable" in the filter table of seasonalma less one: it is the
// sixth word there, hence 5.
constexpr int SFSTBL = 5;    // code of the stable seasonal filter
// gtnamv gets no separate capacity for its text, so the buffers handed to it are given this length
// beforehand.
constexpr int PNAMCH = NTSLTL * PLINE;  // room for the names of one value

// Adds an unnumbered continuation line, to screen and error file alike, below a message that
// inpter or read_choice has already written with its position.
void line(std::string_view text) { writln(text, filpool.scrunt, iounit.errunt, false); }

// The names of one value (a NAME or QUOTE, or a list with empty places
// stored as "?") into the packed list names/ptrs; false when refused.
bool read_names(int maxn, std::string& names, std::array<int, PSP + 1>& ptrs, int& n, bool& ok) {
  // The list is sized and blanked before the call because gtnamv works in the caller's string;
  // ptrs then marks where each name starts and the last one ends.
  names.assign(PNAMCH, ' ');
  bool vok = true;
  // vok starts true and so speaks for this value alone, while ok carries the refusals of the whole
  // spec and may already be false on entry.
  gtnamv(TLPAR, false, maxn, names, ptrs.data(), n, vok, ok);
  // A run that has been ended counts as a refusal too, so the callers stop without a message of
  // their own and gttessel leaves at its check after the switch.
  return vok && !runctl.errflg;
}

// Pointers count characters from 1, and name i runs from ptrs[i-1] up to but not including
// ptrs[i]. With ptrs 1, 5, 9 the second name starts at offset 4 and has 9 - 5 = 4 characters. The
// result is a view into list, so list must outlive it and stay unchanged.
std::string_view elt(const std::string& list, const std::array<int, PSP + 1>& ptrs, int i) {
  const auto a = static_cast<std::size_t>(ptrs[static_cast<std::size_t>(i - 1)] - 1);
  const auto b = static_cast<std::size_t>(ptrs[static_cast<std::size_t>(i)] - 1);
  return std::string_view(list).substr(a, b - a);
}

// seasonalma: one filter for every period, or one per period.
void seasonalma(const Argpos& vpos, bool& ok) {
  // The order of the words is the code: a word's place less one is what is stored, so
  // tesseldefault is 0, s3x3 is 1, msr is 6 and s3x1 is 7. A new filter belongs at the end, or the
  // stored codes shift.
  static constexpr const Kwtab& filters =
      kwtab<"tesseldefault", "s3x3", "s3x5", "s3x9", "s3x15", "stable", "msr", "s3x1">;
  std::string names;
  std::array<int, PSP + 1> ptrs{};
  int n = 0;
  // A refused or empty list leaves the filters already in adjopt as they were.
  if (!read_names(PSP, names, ptrs, n, ok) || n == 0) return;
  std::array<int, PSP + 1> code{};
  bool good = true;
  for (int i = 1; i <= n; ++i) {
    const std::string_view w = elt(names, ptrs, i);
    if (w == "?") {
      // An empty place keeps NOTSET, not 0, because 0 is the code of tesseldefault; it is replaced
      // by the first filter when the codes are stored.
      code[static_cast<std::size_t>(i)] = NOTSET;
      continue;
    }
    // An unmatched word gives k = 0 and a code of -1, which is never stored because good is now
    // false. The loop runs on, so several bad words still yield one message.
    const int k = fndnam(false, filters.list, filters.ptrs, 1, filters.n, w);
    if (k == 0) good = false;
    code[static_cast<std::size_t>(i)] = k - 1;
  }
  const int sp = rgmdsc.sp;
  // The three checks form one chain, so the list gets one message at most: unknown word first,
  // then the missing period, then the count, which needs that period.
  if (!good) {
    inpter(PERROR, vpos, "Improper value(s) entered for seasonalma.");
    line("       Valid choices of seasonal filter are s3x1, s3x3, s3x5, s3x9,");
    line("        s3x15, stable, msr, or tesseldefault.");
  } else if (!rdrsw.perfix) {
    inpter(PERROR, vpos, "No seasonal period specified in series spec.");
    good = false;
  } else if (n != 1 && n != sp) {
    // With sp = 12 a list of 1 or 12 entries passes and one of 3 is refused; empty places count as
    // entries.
    inpter(PERROR, vpos,
           "Specify either 1 or " + std::to_string(sp) +
               " seasonal filters (or use a comma as a");
    line("       place holder).");
    good = false;
  }
  // Nothing has been written to adjopt up to here, so a refusal never leaves some periods with new
  // filters and others with old ones.
  if (!good) {
    ok = false;
    return;
  }
  Adjopt& a = adjopt;
  // An empty first place falls back on the stable filter, and every later empty place then takes
  // this same value. For sp = 4 and the list (empty, s3x5, empty, s3x3) the periods get 5, 2, 5, 1
  // and sfsum gets 5.
  const int first = code[1] == NOTSET ? SFSTBL : code[1];
  a.sfsum = first;
  for (int j = 1; j <= sp; ++j) {
    // The case n == 1 must be tested before code is indexed by period, since only code[1] was
    // filled then.
    const int c = n == 1 ? first : code[static_cast<std::size_t>(j)];
    a.sfper[static_cast<std::size_t>(j)] = c == NOTSET ? first : c;
  }
}

// sigmavec: the periods of the first group of calendarsigma=select.
void sigmavec(const Argpos& vpos, bool& ok) {
  std::string names;
  std::array<int, PSP + 1> ptrs{};
  int n = 0;
  if (!read_names(PSP, names, ptrs, n, ok) || n == 0) return;
  if (!rdrsw.perfix) {
    inpter(PERROR, vpos, "No seasonal period specified in series spec.");
    ok = false;
    return;
  }
  const Kwtab& t = prdnam();
  const int sp = rgmdsc.sp;
  bool unknown = false;
  for (int i = 1; i <= n; ++i) {
    // The table is read by position: entries 1 to 24 are two runs of twelve month names, and the
    // quarters follow from 25. The tests below rest on that order, and with a period other than 4
    // or 12 they refuse every name that matches.
    const int k = fndnam(false, t.list, t.ptrs, 1, t.n, elt(names, ptrs, i));
    if (k == 0) {
      unknown = true;
    } else if (k <= 24 && sp != 12) {
      inpter(PERROR, vpos, "Entry for sigmavec not valid for quarterly data.");
      ok = false;
    } else if (k > 24 && sp != 4) {
      inpter(PERROR, vpos, "Entry for sigmavec not valid for monthly data.");
      ok = false;
    } else {
      // Both spellings of a month fold to one period: entry 15 gives (15 - 1) % 12 + 1 = 3, as
      // entry 3 does. Entry 27 is quarter 27 - 24 = 3. Flags are only set here, so naming a period
      // twice changes nothing.
      const int p = k > 24 ? k - 24 : (k - 1) % 12 + 1;
      adjopt.sigmavec[static_cast<std::size_t>(p)] = true;
    }
  }
  // Unknown words are gathered into one message after the loop, whereas a name of the wrong
  // periodicity is reported at each occurrence.
  if (unknown) {
    inpter(PERROR, vpos, "Improper value(s) entered for sigmavec.");
    line("       Valid choices for sigmavec are the name(s) of a month or");
    line("       quarter.");
    ok = false;
  }
}

}  // namespace

// gtargn finds the next argument and returns its number in idx, and the switch hands the value to
// the reader for its kind. Refusals gather in the local ok, so reading goes on and one pass
// reports as many errors as it can. Only runctl.errflg ends it early. tslttl is filled from
// element 1, and ntslttl changes only when a title list was accepted.
void gttessel(std::array<std::string, NTSLTL + 1>& tslttl, int& ntslttl, bool& inok) {
  // Each number is the place of the same word in names below, since gtargn reports an argument by
  // its place there. An argument added to one must be added to the other at the same position.
  enum Arg {
    MODE = 1, SIGMALIM, SEASONALMA, TRENDMA, TITLE, EXTREMEADJ, TYPE, APPENDFCST, TRENDIC,
    CALENDARSIGMA, SIGMAVEC, TESSELEASTER, TAPER, KEEPHOLIDAY, FINAL, SFSHORT, PRINT, SAVE,
    SAVELOG, PRINT1STPASS, EXCLUDEFCST, TRUE7TERM, SHRINK, CENTERSEASONAL, APPENDBCST,
    NARG = APPENDBCST
  };
  static constexpr const Kwtab& names =
      kwtab<"mode", "sigmalim", "seasonalma", "trendma", "title", "extremeadj", "type",
            "appendfcst", "trendic", "calendarsigma", "sigmavec", "tesseleaster", "taper",
            "keepholiday", "final", "sfshort", "print", "save", "savelog", "print1stpass",
            "excludefcst", "true7term", "shrink", "centerseasonal", "appendbcst">;
  static constexpr const Kwtab& yesno = kwtab<"yes", "no">;
  static constexpr const Kwtab& modes = kwtab<"mult", "add", "logadd", "pseudoadd">;
  static constexpr const Kwtab& xtrs = kwtab<"std", "wmad", "wmadlog", "tau", "taulog">;
  static constexpr const Kwtab& types = kwtab<"sa", "summary", "trend">;
  static constexpr const Kwtab& calsigs = kwtab<"none", "signif", "all", "select">;
  static constexpr const Kwtab& finals = kwtab<"ao", "ls", "user", "tc">;
  static constexpr const Kwtab& shrinks = kwtab<"none", "global", "local">;
  Adjopt& a = adjopt;
  bool ok = true;

  // A choice whose refusal has a second line.
  auto choice = [&](const Kwtab& opts, std::string_view msg, std::string_view line2) {
    // A switch of its own tells whether this very value was refused; testing ok would repeat the
    // second line for an error made in an earlier argument.
    bool vok = true;
    const int k = read_choice(opts, msg, vok);
    if (!vok) {
      // At the end of the input the second line is left out.
      if (!line2.empty() && lexst.toktyp != TEOF) line(line2);
      ok = false;
    }
    return k;
  };

  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};
  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inok)) {
    if (runctl.errflg) return;
    // Taken before any reader moves the lexer on, so that a check made after reading still points
    // at the start of the value.
    const Argpos vpos = lexst.cpos;
    auto refuse = [&](std::string_view msg) {
      inpter(PERROR, vpos, msg);
      ok = false;
    };
    switch (idx) {
      case MODE: {
        const int k = choice(modes, "Improper seasonal adjustment mode: valid choices for mode are",
                             "       mult, add, logadd or pseudoadd.");
        // Pseudo-additive has no mode number of its own: it is mode 0, as mult is, plus the psadd
        // flag. The other choices store place less one, so add is 1 and logadd is 2.
        if (k == 4) {
          a.tslmod = 0;
          a.psadd = true;
        } else if (k > 0) {
          a.tslmod = k - 1;
        }
        break;
      }
      case SIGMALIM: {
        std::array<double, 3> v{};
        int n = 0;
        bool vok = true;
        gtdblv(TLPAR, false, 2, v.data(), n, vok, ok);
        if (!vok || n == 0) break;
        if (n != 2) {
          refuse("Two sigma limits needed (or use a comma as place holder).");
          break;
        }
        // An empty place arrives as DNOTST and is filled before the limits are compared, so a
        // default can cause a refusal: a lower limit of 2.8 with the upper left empty is tested
        // against 2.5 and refused.
        if (fpeq(v[1], DNOTST)) v[1] = 1.5;
        if (fpeq(v[2], DNOTST)) v[2] = 2.5;
        if (v[1] <= 0.0 || v[2] <= 0.0) {
          refuse("Sigma limits must be greater than zero.");
        } else if (v[1] > v[2]) {
          refuse("Lower sigma limit must be less than upper sigma limit.");
        } else {
          a.sglow = v[1];
          a.sgupp = v[2];
        }
        break;
      }
      case SEASONALMA:
        seasonalma(vpos, ok);
        break;
      case TRENDMA: {
        // The Henderson filters have at least three terms.
        int v = 0;
        // The reader is given no bounds, so that range and parity share one message: 13 is stored,
        // while 12 and 1 are refused.
        if (read_int(NOILO, NOIHI, v, ok, ok) != RNGOK) break;
        if (v < 3 || v % 2 == 0)
          refuse("Length of Henderson trend filter must be a positive odd integer.");
        else
          a.hendl = v;
        break;
      }
      case TITLE: {
        std::string t(PNAMCH, ' ');
        std::array<int, NTSLTL + 1> ptrs{};
        int n = 0;
        bool vok = true;
        gtnamv(TLPAR, true, NTSLTL, t, ptrs.data(), n, vok, ok);
        if (runctl.errflg) return;
        if (!vok) break;
        for (int i = 1; i <= n; ++i) {
          const auto b = static_cast<std::size_t>(ptrs[static_cast<std::size_t>(i - 1)] - 1);
          auto len = static_cast<std::size_t>(ptrs[static_cast<std::size_t>(i)] -
                                              ptrs[static_cast<std::size_t>(i - 1)]);
          if (len > PTTLCH) len = PTTLCH;
          std::string& l = tslttl[static_cast<std::size_t>(i)];
          // The line is blanked first so that a shorter title leaves no tail of an earlier one
          // behind.
          l.assign(PTTLCH, ' ');
          l.replace(0, len, t, b, len);
        }
        ntslttl = n;
        break;
      }
      case EXTREMEADJ: {
        const int k =
            choice(xtrs, "Improper Tessel outlier option: valid choices for extremeadj are",
                   "       std, wmad, wmadlog, tau, taulog.");
        if (k > 0) a.xtradj = k - 1;
        break;
      }
      case TYPE: {
        const int k = choice(types, "The available adjustment types are sa, summary, or trend.", {});
        if (k > 0) a.adjtyp = k - 1;
        break;
      }
      case APPENDFCST:
        read_yesno(tblflg.appfct, "Available options for appending forecasts are yes or no.", ok);
        break;
      case APPENDBCST:
        read_yesno(tblflg.appbct, "Available options for appending backcasts are yes or no.", ok);
        break;
      case TRENDIC: {
        double v = 0.0;
        // The false marks zero itself as outside the range, in contrast to taper, whose true lets
        // both 0 and 1 through.
        if (read_real({0.0, false, "Specified I/C ratio must be greater than zero."}, NODHI, v, ok,
                      ok) == RNGOK) {
          adjrea.trendic = v;
          adjrea.trendicgv = true;
        }
        break;
      }
      case CALENDARSIGMA: {
        const int k = choice(
            calsigs, "Available options for calendarsigma are none, signif, all or select.", {});
        // Stored as the place itself, without the usual less one: none is 1 and select is 4. Both
        // fields get the same value here.
        if (k > 0) a.calsig = a.calopt = k;
        break;
      }
      case SIGMAVEC:
        sigmavec(vpos, ok);
        break;
      case TESSELEASTER:
        read_yesno(a.tsleas, "Available options for tesseleaster are yes or no.", ok);
        break;
      case TAPER: {
        constexpr std::string_view msg = "Value of taper must be between zero and 1.";
        double v = 0.0;
        if (read_real({0.0, true, msg}, {1.0, true, msg}, v, ok, ok) == RNGOK) spcopt.tsltpr = v;
        break;
      }
      case KEEPHOLIDAY: {
        const int k = read_choice(yesno, "Available options for keepholiday are yes or no.", ok);
        // The switch has the opposite sense of the argument: keepholiday=yes clears hlrmv and no
        // sets it.
        if (k > 0) rgefkd.hlrmv = k == 2;
        break;
      }
      case FINAL: {
        std::array<int, 5> v{};
        int n = 0;
        bool vok = true;
        gtchoi(TLPAR, true, 4, finals, "Choices for final argument are ao, ls, tc, or user.",
               v.data(), n, vok, ok);
        if (!vok) break;
        Tslopt& f = tslopt;
        for (int i = 1; i <= n; ++i) {
          // The cases follow the order of the table finals, where user is third and tc fourth, not
          // the order in which the message lists them.
          switch (v[static_cast<std::size_t>(i)]) {
            case 1: f.fnlao = true; break;
            case 2: f.fnlls = true; break;
            case 3: f.fnlusr = true; break;
            case 4: f.fnltc = true; break;
            default: break;
          }
        }
        break;
      }
      case SFSHORT:
        read_yesno(a.sfshort, "Available options for sfshort are yes or no.", ok);
        break;
      case PRINT:
      case SAVE:
        prtsav("tessel", idx == PRINT, ok);
        break;
      case SAVELOG:
        gtsvlg(TSLLOG, NTSLLG, ok);
        break;
      case PRINT1STPASS:
        read_yesno(pgctl.prt1ps, "Available options for print1stpass are yes or no.", ok);
        break;
      case EXCLUDEFCST:
        read_yesno(a.excludefcst, "Available options for excludefcst are yes or no.", ok);
        break;
      case TRUE7TERM:
        read_yesno(a.true7term, "Available options for true7term are yes or no.", ok);
        break;
      case SHRINK: {
        const int k =
            choice(shrinks, "Entry for shrink argument must be none, global or local.", {});
        if (k > 0) a.shrink = k - 1;
        break;
      }
      case CENTERSEASONAL:
        read_yesno(a.censea, "Available options for centerseasonal are yes or no.", ok);
        break;
      default:
        break;
    }
    // Checked before gtargn is called again, so nothing more is read once the run has been ended.
    if (runctl.errflg) return;
  }
  if (runctl.errflg) return;
  // And-ed, not assigned, because gtargn may have cleared inok itself and earlier specs share it.
  inok = inok && ok;
}

}  // namespace hv
