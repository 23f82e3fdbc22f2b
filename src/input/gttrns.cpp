/*
** The transform spec: the transformation of the series, a constant added
** to it, the built-in prior adjustments (length of month or quarter, leap
** year), the calendar adjustment of the regression, and up to two
** user-defined prior-adjustment series (temporary, permanent) given
** inline or read from up to two files.
**
** A value is stored only when its reader accepted it; every message clears
** inptok and reading goes on.  After the closing brace the prior series
** are split out of what was read (cpspan) and must each cover the series
** span.  Invariant: no prior series holds more than PLEN values.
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
#include "input/prtsav.h"
#include "input/specs.h"
#include "output/tblcat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serdsc.h"

namespace hv {

namespace {

constexpr int TRNLOG = 0, NTRNLG = 1;  // the transform spec's savelog key
constexpr int PPRDAT = 2 * PLEN;       // inline prior values: two series

// Each number is the place of the word in the names table of gttrns, which is what gtargn returns;
// the two lists must change together.
enum Arg {
  DATA = 1, START, TITLE, FILE, FORMAT, ADJUST, ADJUSTREG, POWER, FUNCTION, PRINT, SAVE, MODE,
  NAME, TYPE, PRECISION, SAVELOG, AICDIFF, TRIMZERO, TEMPPRIORTREND, CONSTANT, NARG = CONSTANT
};

// Serves the checks made after the closing brace, where a message concerns several arguments
// together and has no single input position to point at.
void both(std::string_view line) { writln(line, filpool.scrunt, iounit.errunt, false); }

// The element i of a packed list of names, without its padding.
std::string element(const std::string& list, const int* ptrs, int n, int i) {
  // The work string is as long as the whole list, so any one element fits; strlel reports the true
  // length in len and the padding is cut off by it.
  std::string t(list.size(), ' ');
  int len = 0;
  strlel(list, ptrs, n, i, t, len);
  return t.substr(0, static_cast<std::size_t>(len));
}

// Reads a list of at most two texts of up to cap characters (file names,
// formats or series names) into a work copy, and keeps it in (list, ptr,
// count) only when it was read whole and is not empty (and keep is set).
// Returns 1 when it was kept, 0 when not, -1 when the run was ended.
int read_two(int cap, bool keep, std::string& list, std::array<int, 3>& ptr, int& count,
              bool& inptok) {
  int n = 0;
  bool ok = true;
  // Reading into copies keeps an earlier accepted list whole when a later one is refused. Each of
  // the two texts may be cap characters long, hence twice cap.
  std::string l(static_cast<std::size_t>(2 * cap), ' ');
  std::array<int, 3> p{1, 1, 1};
  gtstrv(TLPAR, true, 2, l, p.data(), n, cap, ok, inptok);
  if (runctl.errflg) return -1;
  // With keep false the value has still been read, so the lexer stands behind it and the next
  // argument can follow.
  if (!(ok && n > 0 && keep)) return 0;
  list = l;
  ptr = p;
  count = n;
  return 1;
}

}  // namespace

// Works in two stages. The loop over gtargn only collects: options go straight to the records,
// while prior values, files, formats, names and dates stay local, as they may come in any order.
// The numbered steps after it then settle types and names, fetch the values, hand each series to
// cpspan through put, and check that it covers the series span. The values are touched only if
// inptok is still true, so an error in an earlier spec also stops them.
void gttrns(bool& inptok) {
  static constexpr const Kwtab& names =
      kwtab<"data", "start", "title", "file", "format", "adjust", "adjustreg", "power", "function",
            "print", "save", "mode", "name", "type", "precision", "savelog", "aicdiff", "trimzero",
            "temppriortrend", "constant">;
  static constexpr const Kwtab& adjust = kwtab<"none", "lom", "loq", "lpyear">;
  static constexpr const Kwtab& adjreg = kwtab<"none", "td", "all">;
  // The order of these words indexes the code and pow arrays of the FUNCTION case, so a word moved
  // here must be moved there as well.
  static constexpr const Kwtab& funcs = kwtab<"log", "sqrt", "logistic", "none", "inverse", "auto">;
  static constexpr const Kwtab& modes = kwtab<"percent", "ratio", "diff">;
  // The short forms sit two places behind the long ones, so places 1 and 3 mean temporary, 2 and 4
  // permanent.
  static constexpr const Kwtab& types = kwtab<"temporary", "permanent", "temp", "perm">;
  static constexpr const Kwtab& trims = kwtab<"yes", "span", "no">;
  static constexpr const Kwtab& yesno = kwtab<"yes", "no">;

  Trnopt& t = trnopt;
  Priadj& pa = priadj;
  Rgmdsc& m = rgmdsc;
  Rdrsw& r = rdrsw;
  const Estopt& e = estopt;

  // Cleared on entry because the steps below only ever turn these flags on, for files read in one
  // of two formats.
  r.prsvfm[1] = r.prsvfm[2] = false;
  // Reading goes on after this message so that the spec's other errors still show; the cleared
  // inptok later keeps the prior values from being processed.
  if (!r.hasdat) {
    inpter(PERROR, lexst.cpos, "Specify series before user-defined adjustments");
    inptok = false;
  }

  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};
  // Local state: values inline, files, formats, names, precisions, starts.
  // No initializer: gtdblv writes every element it counts (a value or the
  // missing code) and only val(1..nval) is read; clearing all 29 KB wrote
  // stack pages no run reads.
  std::array<double, PPRDAT + 1> val;
  int nval = 0;
  std::string flist(2 * PFILNM, ' '), fmlist(2 * PFILNM, ' '), nmlist(2 * PSRNAM, ' ');
  std::array<int, 3> fptr{1, 1, 1}, fmptr{1, 1, 1}, nmptr{1, 1, 1};
  int nfil = 0, nfmt = 0, nnam = 0, nprec = 0, nstart = 0, nmode = 0;
  // The zeros matter: when no precision is given, prec[1] is what is passed to gtfldt.
  std::array<int, 3> prec{0, 0, 0};
  std::array<Date, 3> start{};
  int trim = 0;
  // At most one of the two becomes true: whichever of data and file is accepted first shuts out
  // the other.
  bool datgiv = false, filgiv = false;

  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inptok)) {
    if (runctl.errflg) return;
    const Argpos vpos = lexst.cpos;
    auto refuse = [&](std::string_view msg) {
      inpter(PERROR, vpos, msg);
      inptok = false;
    };
    switch (idx) {
      case DATA: {
        if (filgiv) refuse("Use either data or file, not both ");
        int n = 0;
        bool ok = true;
        gtdblv(TLPAR, true, PPRDAT, val.data(), n, ok, inptok);
        // Values that come after a file were refused above but still had to be read, to bring the
        // lexer past them; here they are dropped.
        if (ok && n > 0 && !filgiv) {
          nval = n;
          datgiv = true;
        }
        break;
      }
      case START: {
        std::array<Date, 3> d{};
        int n = 0;
        bool ok = true;
        gtdatv(r.perfix, m.sp, TLPAR, true, 2, d.data(), n, ok, inptok);
        // The whole array is replaced, and nstart tells how many of its dates count; a second
        // prior series without a date of its own takes the first one.
        if (ok && n > 0) {
          start = d;
          nstart = n;
        }
        break;
      }
      case TITLE: {
        int n = 0;
        std::string ttl(79, ' ');
        if (read_text(79, ttl, n, inptok)) {
          t.trnttl = ttl;
          t.trntln = n;
        }
        break;
      }
      case FILE: {
        if (datgiv) refuse("Use either data or file, not both ");
        // Passing !datgiv as keep makes read_two read the names past the lexer without storing
        // them when data came first.
        const int kept = read_two(PFILNM, !datgiv, flist, fptr, nfil, inptok);
        if (kept < 0) return;
        if (kept > 0) filgiv = true;
        break;
      }
      case FORMAT: {
        if (read_two(PFILNM, true, fmlist, fmptr, nfmt, inptok) < 0) return;
        break;
      }
      case ADJUST: {
        int k = read_choice(adjust, "The predefined adjustments are lom, loq, or lpyear.", inptok);
        if (k == 0) break;
        if (k != 1 && !r.perfix) {
          refuse("No seasonal period specified in series spec.");
        } else if (m.sp == 4 || m.sp == 12) {
          // A start year typed without its century, such as 85, also ends up here, which is why
          // the message mentions it.
          if (e.sbeg.year <= 1775)
            refuse("No adjustment before 1776.  Try including the century in the start date");
        } else {
          refuse(" Need monthly or quarterly data for adjustment");
        }
        // Month and quarter length are one adjustment under two names, so the word that does not
        // fit the period is swapped: lom (2) becomes 3 for quarterly data, and loq (3) becomes 2
        // for monthly data.
        if (k == 2 && m.sp == 4) k = 3;
        else if (k == 3 && m.sp == 12) k = 2;
        t.pradj = k;
        break;
      }
      case ADJUSTREG: {
        const int k =
            read_choice(adjreg, "The predefined adjustments are none, td, or all", inptok);
        if (k == 0) break;
        if (!r.perfix) refuse("No seasonal period specified in series spec.");
        else if (m.sp != 4 && m.sp != 12) refuse("Need monthly or quarterly data for adjustment");
        else mdlopt.adjreg = k;
        break;
      }
      case POWER: {
        // The token is tested before read_real so that a word gets this message; nxttok then steps
        // over it, or gtargn would meet it as the next argument.
        if (lexst.toktyp != TINT && lexst.toktyp != TDBL) {
          refuse("Enter a real number for the Box-Cox Transformation.");
          nxttok();
          break;
        }
        double v = 0.0;
        if (read_real(NODLO, NODHI, v, inptok, inptok) == RNGOK) {
          t.trnpow = v;
          // Power and function write the same two fields, so the one given last decides. Code 5
          // marks a power given as a number.
          t.trnfun = 5;
        }
        break;
      }
      case FUNCTION: {
        const int k =
            read_choice(funcs, "Choices are log, sqrt, inverse, logistic, auto, or none", inptok);
        // Indexed by the place in funcs, with element 0 unused: sqrt is place 2 and gives code 6
        // with power 0.5, inverse is place 5 and gives code 6 with power -1.
        static constexpr std::array<int, 7> code{0, 1, 6, 3, 4, 6, 0};
        // These are Box-Cox powers: 0 for log, 1 for none. Logistic and auto have no power and
        // carry the missing code instead.
        static constexpr std::array<double, 7> pow{0.0, 0.0, 0.5, DNOTST, 1.0, -1.0, DNOTST};
        if (k > 0) {
          t.trnfun = code[static_cast<std::size_t>(k)];
          t.trnpow = pow[static_cast<std::size_t>(k)];
        }
        break;
      }
      case PRINT:
      case SAVE: {
        int base = 0, n = 0;
        table_block("transform", base, n);
        if (idx == PRINT) gtprnt(base, n, inptok);
        else gtsave(base, n, inptok);
        break;
      }
      case MODE: {
        std::array<int, 3> w{};
        int n = 0;
        bool ok = true;
        gtchoi(TLPAR, true, 2, modes, "Choices are percent, ratio, and diff", w.data(), n, ok,
               inptok);
        if (ok && n > 0) {
          // Modes are stored from 0, so percent is 0, ratio 1 and diff 2. When one mode is given
          // for two series, the last step of the function copies it to the second.
          for (int i = 1; i <= n; ++i)
            t.prmode[static_cast<std::size_t>(i)] = w[static_cast<std::size_t>(i)] - 1;
          nmode = n;
        }
        break;
      }
      case NAME: {
        if (read_two(PSRNAM, true, nmlist, nmptr, nnam, inptok) < 0) return;
        break;
      }
      case TYPE: {
        std::array<int, 3> w{};
        int n = 0;
        bool ok = true;
        gtchoi(TLPAR, true, 2, types, "Choices are temporary, temp, permanent and perm.", w.data(),
               n, ok, inptok);
        if (ok && n > 0) {
          for (int i = 1; i <= n; ++i) {
            const int k = w[static_cast<std::size_t>(i)];
            t.prtype[static_cast<std::size_t>(i)] = (k == 1 || k == 3) ? 1 : 2;
          }
          t.nprtyp = n;
        }
        break;
      }
      case PRECISION: {
        std::array<int, 3> v{};
        int n = 0;
        bool ok = true;
        // An opening parenthesis is let through as well as an integer, because one number of
        // decimals may be given for each of two series.
        if (lexst.toktyp != TINT && lexst.toktyp != TLPAR) {
          refuse("Invalid number of input decimals");
          nxttok();
          break;
        }
        gtintv(TLPAR, true, 2, v.data(), n, ok, inptok);
        if (!ok || n == 0) break;
        // The pair is accepted or refused as a whole: with (2, 7) the valid 2 is not kept either.
        bool inr = true;
        for (int i = 1; i <= n; ++i)
          if (v[static_cast<std::size_t>(i)] < 0 || v[static_cast<std::size_t>(i)] > 5) inr = false;
        if (!inr) {
          refuse("Number of input decimals must be between 0 and 5, inclusive");
        } else {
          prec = v;
          nprec = n;
        }
        break;
      }
      case SAVELOG:
        gtsvlg(TRNLOG, NTRNLG, inptok);
        break;
      case AICDIFF: {
        double v = 0.0;
        if (read_real(NODLO, NODHI, v, inptok, inptok) == RNGOK) aicopt.traicd = v;
        break;
      }
      case TRIMZERO: {
        const int k =
            read_choice(trims, "Available options for trimzero are yes, span or no.", inptok);
        // Stored from 0: yes is 0, span 1 and no 2. The initial 0 therefore means yes.
        if (k > 0) trim = k - 1;
        break;
      }
      case TEMPPRIORTREND: {
        const int k =
            read_choice(yesno, "Available options for temppriortrend are yes or no.", inptok);
        if (k > 0) t.tptrnd = k == 1;
        break;
      }
      case CONSTANT: {
        constexpr std::string_view msg = "Constant argument cannot be less than or equal to zero.";
        double v = 0.0;
        if (read_real({0.0, false, msg}, NODHI, v, inptok, inptok) == RNGOK) pa.prcnst = v;
        break;
      }
      default:
        break;
    }
    if (runctl.errflg) return;
  }
  if (runctl.errflg) return;

  // Becomes true once cpspan reports that it made a series; it tells whether a given start date
  // had anything to apply to.
  bool made = false;
  // Wrapped in a lambda so that a return skips just the remaining steps in here, while the
  // start-date and mode checks behind it still run.
  [&]() {
    // 1. Types.
    if (t.nprtyp == 0) {
      if (!datgiv && !filgiv) return;
      // With two files or two names it cannot be told which series is temporary, so types are
      // required; a single series counts as permanent.
      if (nfil == 2 || nnam == 2) {
        both("ERROR: If more than one prior adjustment factor is read in, a type must");
        both("       be specified for each.");
        inptok = false;
      } else {
        t.prtype[1] = 2;
        t.nprtyp = 1;
      }
    }
    // Types may be given without any values; there is then nothing to name or split.
    if (!datgiv && !filgiv) return;
    // 2. Names.
    if (nnam > 0 && nnam < t.nprtyp) {
      both("ERROR: If a series name is specified, there should be a name for each ");
      both("       prior adjustment series specifed.");
      inptok = false;
      return;
    }
    // 3.
    if (!inptok) return;
    // 4. The values.
    const int np = t.nprtyp;
    // Series without a name are called after their type, so later messages and tables have
    // something to show.
    auto name_of = [&](int k) {
      if (nnam >= k) return element(nmlist, nmptr.data(), nnam, k);
      return std::string(t.prtype[static_cast<std::size_t>(k)] == 1 ? "TempAdj" : "PermAdj");
    };
    // The type, not the position k, picks the destination in priadj. step is the number of series
    // interleaved in src and first the place of this one among them, or 0 when src holds a single
    // series.
    auto put = [&](int k, int step, int first, const double* src, int q, const Date& beg) {
      const std::string nm = name_of(k);
      bool madek = false;
      pa.usrwrt = true;
      if (t.prtype[static_cast<std::size_t>(k)] == 1)
        cpspan(pa.prtmp.data(), pa.ntmp, pa.tmpnam, pa.tmplen, pa.tmpbeg, madek, step, src, q, beg,
               nm, static_cast<int>(nm.size()), first, true);
      else
        cpspan(pa.prprm.data(), pa.nprm, pa.prmnam, pa.prmlen, pa.prmbeg, madek, step, src, q,
               beg, nm, static_cast<int>(nm.size()), first, true);
      // Accumulates over both series, since madek speaks for one call only.
      made = made || madek;
    };
    // Dates fall back in two stages: the second series takes the first one's start, and the first
    // takes the start of the series itself.
    const Date beg1 = nstart >= 1 ? start[1] : e.sbeg;
    auto start_of = [&](int k) { return nstart >= k ? start[static_cast<std::size_t>(k)] : beg1; };
    // Each file holds one series here. Two types with a single file go to the other branch, as do
    // inline values.
    if (filgiv && (nfil == 2 || np == 1)) {
      for (int k = 1; k <= np && k <= nfil; ++k) {
        std::array<double, PLEN + 1> x{};
        const std::string fn = element(flist, fptr.data(), nfil, k);
        // One format serves both files when a second is not given; the precision passed to gtfldt
        // follows the same rule.
        const int kf = nfmt >= k ? k : 1;
        const std::string fm = nfmt > 0 ? element(fmlist, fmptr.data(), nfmt, kf) : std::string();
        // gtfldt works on copies of the period, title and flags, so whatever it changes in them
        // does not reach the model or transform records.
        bool lper = r.perfix, lname = true, ltitle = true, lstart = true, lok = true, ok2 = true;
        int sp = m.sp, nobs = 0, nsn = 0, nt = t.trntln;
        std::string sn(PSRNAM, ' '), ttl = t.trnttl;
        const std::string nm = name_of(k);
        sn.replace(0, nm.size(), nm);
        nsn = static_cast<int>(nm.size());
        Date st = start_of(k);
        gtfldt(PLEN, fn, nfmt > 0, fm, trim, x.data(), nobs, lper, sp, lname, sn, nsn, ltitle,
               ttl, nt, prec[static_cast<std::size_t>(nprec >= k ? k : 1)], lstart, st, 1,
               m.mspbeg, m.mspend, false, lok, ok2);
        if (runctl.errflg) return;
        // A failed file does not stop the loop, so problems in the second file are reported in the
        // same run.
        if (!lok) {
          inptok = false;
          continue;
        }
        if (nfmt > 0) {
          const int f = dtfmt(fm);
          if (f == FMTTSV || f == FMTHSV) r.prsvfm[static_cast<std::size_t>(k)] = true;
        }
        // Uses st as it stands after the read, not the date that start_of gave.
        put(k, 1, 0, x.data(), nobs, st);
      }
    } else {
      const double* src = val.data();
      int q = nval;
      Date beg = beg1;
      // Declared outside the block that fills it because src may point into it until the last call
      // of put; moved inside, the pointer would dangle.
      std::array<double, PPRDAT + 1> x{};
      if (filgiv) {
        // One file holding both series, interleaved.
        const std::string fn = element(flist, fptr.data(), nfil, 1);
        const std::string fm = nfmt > 0 ? element(fmlist, fmptr.data(), nfmt, 1) : std::string();
        bool lper = r.perfix, lname = false, ltitle = true, lstart = true, lok = true, ok2 = true;
        int sp = m.sp, nobs = 0, nsn = 0, nt = t.trntln;
        std::string sn(PSRNAM, ' '), ttl = t.trnttl;
        gtfldt(PPRDAT, fn, nfmt > 0, fm, trim, x.data(), nobs, lper, sp, lname, sn, nsn, ltitle,
               ttl, nt, prec[1], lstart, beg, 1, m.mspbeg, m.mspend, false, lok, ok2);
        if (runctl.errflg) return;
        if (!lok) {
          inptok = false;
          return;
        }
        if (nfmt > 0) {
          const int f = dtfmt(fm);
          if (f == FMTTSV || f == FMTHSV) r.prsvfm[1] = true;
        }
        src = x.data();
        q = nobs;
      }
      // A series holds at most PLEN values: a longer single series would
      // not fit its array.
      if ((q + np - 1) / np > PLEN) {
        // The count per series is rounded up before the test, as the first series gets the odd
        // value: 5 values for two series make (5 + 1) / 2 = 3.
        both("ERROR: A prior adjustment series cannot have more than " + std::to_string(PLEN) +
             " values.");
        inptok = false;
        return;
      }
      // With two series the step is 2 and each begins at its own place, so values 1, 3, 5 belong
      // to the first and 2, 4, 6 to the second. They share one start date, since one row holds the
      // same period of both.
      for (int k = 1; k <= np; ++k) put(k, np, np == 1 ? 0 : k, src, q, beg);
    }
    // 5. Coverage of the series span.
    if (pa.ntmp > 0 &&
        !inspan(pa.tmpbeg, pa.ntmp, m.mspbeg, m.nspobs, m.sp)) {
      cvrerr("temporary adjustments", pa.tmpbeg, pa.ntmp, "span", m.mspbeg, m.nspobs, m.sp);
      inptok = false;
    }
    // Tested apart from the temporary series, so that both can be reported in one run.
    if (pa.nprm > 0 && !inspan(pa.prmbeg, pa.nprm, m.mspbeg, m.nspobs, m.sp)) {
      cvrerr("permanent adjustments", pa.prmbeg, pa.nprm, "span", m.mspbeg, m.nspobs, m.sp);
      inptok = false;
    }
  }();
  // The returns inside the lambda leave only the lambda, so an ended run has to be caught again
  // here before further messages are written.
  if (runctl.errflg) return;
  // 6. A start date needs a prior series.
  if (nstart > 0 && !made) {
    both("ERROR: Have a start date without user-defined adjustments.");
    inptok = false;
  }
  // 7. Fewer modes than types: both series take the first.
  if (nmode > 0 && nmode < t.nprtyp && t.nprtyp == 2) t.prmode[2] = t.prmode[1];
}

}  // namespace hv
