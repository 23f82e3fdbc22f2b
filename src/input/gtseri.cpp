/*
** The series spec: the series to analyse and where its values come from
** (inline data, a data file, or the entry of a data metafile), its period,
** start, span and model span, its presentation and its part in a
** composite run.
**
** Every value is stored only when its reader accepted it.  Errors clear
** the spec's own series-ok switch (or, for a few arguments, inptok) and
** reading goes on, so that one run reports every error of the spec; the
** data file is read only while the spec is error-free, and the spec's
** switch is and-ed into inptok at its end.
*/
#include <array>
#include <string>

#include "records/cmpst.h"
#include "input/argval.h"
#include "input/gtdata.h"
#include "input/gtdate.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "records/hstopt.h"
#include "records/optrec.h"
#include "input/prtsav.h"
#include "records/serdsc.h"
#include "input/specs.h"
#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "output/tblcat.h"
#include "core/txtutl.h"

namespace hv {

// Resets the series description to its defaults but carries ldata and datfil over, because gtseri
// takes the file name of a data metafile entry from them. A plain reset would lose that entry
// before the spec is read.
void serdef() {
  const bool ldata = serdsc.ldata;
  std::string datfil = std::move(serdsc.datfil);
  serdsc = Serdsc{};
  serdsc.ldata = ldata;
  serdsc.datfil = std::move(datfil);
}

namespace {

// The codes count from 1 in the order of the words in argnames(), since the number gtargn returns
// in idx is switched on directly. A new argument must be put at the same place in both lists, and
// NARG must stay equal to the last code because it sizes argpos.
enum Arg {
  DATA = 1, START, PERIOD, SPAN, TITLE, FILE, FORMAT, PRINT, SAVE, NAME, PRECISION, DECIMALS,
  MODELSPAN, COMPTYPE, COMPWT, MISSINGCODE, MISSINGVAL, SAVEPRECISION, YR2000, TRIMZERO, DIVPOWER,
  APPENDFCST, APPENDBCST, TYPE, NARG = TYPE
};

const Kwtab& argnames() {
  static constexpr const Kwtab& t =
      kwtab<"data", "start", "period", "span", "title", "file", "format", "print", "save", "name",
            "precision", "decimals", "modelspan", "comptype", "compwt", "missingcode", "missingval",
            "saveprecision", "yr2000", "trimzero", "divpower", "appendfcst", "appendbcst", "type">;
  return t;
}

// Only the year tells whether a date was given. Year 0 therefore counts as given, which the model
// span needs for an end such as 0.12.
bool given(const Date& d) { return d.year != NOTSET; }

// Reports at the lexer's current position, for the checks made after the last argument, when no
// single value is at hand to point to. It clears no switch, so each caller has to do that itself.
void error_np(std::string_view msg) { inpter(PERRNP, lexst.cpos, msg); }

}  // namespace

// Reads the arguments in whatever order they come, then runs the numbered steps, which depend on
// each other: dates are checked against the period, the file is read only after those checks, and
// the spans need the number of values read. Once runctl.errflg is set the function returns at
// once, without the later steps and without and-ing serok into inptok.
void gtseri(bool& inptok) {
  Rdrsw& r = rdrsw;
  Rgmdsc& m = rgmdsc;
  Estopt& e = estopt;

  r.hasdat = false;
  r.perfix = false;
  bool serok = true;
  std::string fname(PFILNM, ' ');
  int nfname = 0;
  bool lfile = false;
  std::string fmt(PFILNM, ' ');
  int nfmt = 0;
  bool lfmt = false;
  int zrmode = 0;
  int ndec = 0;
  bool lstart = false, ltitle = false, lname = false;
  Date spnbeg{}, spnend{}, mdsbeg{}, mdsend{};
  bool lmdsp = false;

  // A metafile entry acts like a file argument that was already given. The name is padded or cut
  // to PFILNM characters, and nfname keeps the length without the trailing blanks.
  if (serdsc.ldata) {
    fname = serdsc.datfil;
    fname.resize(PFILNM, ' ');
    nfname = lentrm(fname);
    lfile = true;
  }

  std::array<Argpos, NARG + 1> argpos;
  // A position still at NOTSET means that the argument has not been met, which is how data and
  // file detect each other.
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};

  static constexpr const Kwtab& comptypes = kwtab<"none", "add", "sub", "mult", "div">;
  static constexpr const Kwtab& yesno = kwtab<"yes", "no">;
  static constexpr const Kwtab& trimopts = kwtab<"yes", "span", "no">;
  static constexpr const Kwtab& types = kwtab<"flow", "stock">;

  int idx = 0;
  while (gtargn(argnames(), idx, argpos.data(), inptok)) {
    if (runctl.errflg) return;
    const Argpos vpos = lexst.cpos;  // the value's first token
    // The readers move the lexer on, so the error is placed at the saved position of the value
    // instead of wherever reading stopped.
    auto refuse = [&](std::string_view msg) {
      inpter(PERROR, vpos, msg);
      serok = false;
    };
    switch (idx) {
      case DATA: {
        // A clash with a file or a data-metafile entry is reported, and the
        // values given here are still the series: no file is read then.
        if (serdsc.ldata)
          refuse("Cannot use data argument when a data metafile is used.");
        else if (argpos[FILE][0] != NOTSET)
          refuse("Use either data or file, not both");
        int n = 0;
        bool vok = true;
        gtdblv(TLPAR, true, PLEN, serorg.data(), n, vok, serok);
        // An empty list or a rejected value leaves hasdat false. Step 5 then ends the spec without
        // values, and reports the absence itself if nothing else was wrong.
        if (vok && n > 0) {
          r.hasdat = true;
          e.nread = n;
        } else {
          e.nread = 0;
        }
        break;
      }
      case START: {
        Date d;
        bool dateok = false;
        tokdat(r.perfix, m.sp, d, dateok, serok);
        if (dateok) {
          e.sbeg = d;
          lstart = true;
        }
        break;
      }
      case PERIOD: {
        // A period below 1 could not divide a year into periods: it is
        // refused like a value that is no integer.
        int v = 0;
        const int st =
            read_int({1, "Invalid seasonal period"}, {PSP, "Seasonal period too large."}, v,
                     serok, serok);
        // A value below 1 needs no branch here because its limit carries the message. Only the
        // status RNGNON has to be reported by hand, with the same words.
        if (st == RNGNON) {
          refuse("Invalid seasonal period");
        } else if (st == RNGHIG) {
          writln("        See Section 2.7 of the Reference Manual on program limits", filpool.scrunt,
                 iounit.errunt, false);
        } else if (st == RNGOK) {
          // The period may already be fixed when this argument is reached. Then only the same
          // number passes: with m.sp at 12, period=4 is refused and period=12 is accepted.
          if (r.perfix && m.sp != v) {
            refuse("Assumed seasonal period of 12");
          } else {
            m.sp = v;
            r.perfix = true;
          }
        }
        break;
      }
      case SPAN: {
        int n = 0;
        // With a comma as place holder n is still 2 and the open end stays unset. Step 6 fills it
        // with the start of the series or its last observation.
        read_span(r.perfix, m.sp, spnbeg, spnend, n, serok);
        if (n == 1) refuse("Need two dates for the span or use a comma as place holder.");
        break;
      }
      case TITLE:
        // A longer title is cut, with a warning, and accepted.
        if (read_name(PSRTTL, serdsc.sertit, serdsc.sertln, serok)) ltitle = true;
        if (runctl.errflg) return;
        break;
      case FILE: {
        bool clash = true;
        if (argpos[DATA][0] != NOTSET)
          refuse("Use either data or file, not both");
        else if (serdsc.ldata)
          refuse("Cannot use file argument when a data metafile is used.");
        else
          clash = false;
        std::string f(PFILNM, ' ');
        int n = 0;
        // The name is read even after a clash, so that the lexer gets past the value, but it is
        // not stored.
        if (read_text(PFILNM, f, n, serok) && !clash) {
          fname = f;
          nfname = n;
          lfile = true;
        }
        if (runctl.errflg) return;
        break;
      }
      case FORMAT:
        if (read_text(PFILNM, fmt, nfmt, serok)) lfmt = true;
        if (runctl.errflg) return;
        break;
      case PRINT:
      case SAVE: {
        int base = 0, n = 0;
        table_block("series", base, n);
        if (idx == PRINT)
          gtprnt(base, n, serok);
        else
          gtsave(base, n, serok);
        if (runctl.errflg) return;
        break;
      }
      case NAME:
        if (read_text(PSRNAM, pgtext.sername, pgctl.snmlen, serok)) lname = true;
        if (runctl.errflg) return;
        break;
      case PRECISION: {
        constexpr std::string_view msg =
            "Number of input decimals must be between 0 and 5, inclusive";
        int v = 0;
        // ndec is handed only to the file reader, so it has no effect on values given with data.
        if (read_int({0, msg}, {5, msg}, v, serok, serok) == RNGOK) ndec = v;
        break;
      }
      case DECIMALS: {
        constexpr std::string_view msg =
            "Number of output decimals must be between 0 and 5, inclusive";
        int v = 0;
        if (read_int({0, msg}, {5, msg}, v, serok, serok) == RNGOK) serdsc.decpl = v;
        break;
      }
      case MODELSPAN: {
        int n = 0;
        read_span(r.perfix, m.sp, mdsbeg, mdsend, n, serok);
        // This error clears inptok and not serok, so a data file can still be read and its own
        // errors reported in the same run.
        if (n == 1) {
          inpter(PERROR, vpos, "Need two dates for the model span or use a comma as place holder.");
          inptok = false;
        } else if (n == 2) {
          lmdsp = true;
        }
        break;
      }
      case COMPTYPE: {
        const int k = read_choice(comptypes, "Available composite types are none, add, sub, mult, div.",
                                  serok);
        if (k > 0) {
          // The words map to none -1, add 0, sub 1, mult 2 and div 3. Step 8 uses the same -1 when
          // the argument is absent.
          serdsc.cmpop = k - 2;
          if (cmpst.cmpsta == CMPNON && k > 1) r.iscmpc = true;
        }
        break;
      }
      case COMPWT: {
        double v = 0.0;
        // Zero itself is refused. A weight out of range clears inptok, while a value that is no
        // number clears serok and so keeps the data file from being read.
        if (read_real({0.0, false, "Value of composite weight must be greater than zero."}, NODHI,
                      v, serok, inptok) == RNGOK)
          serdsc.cmpwt = v;
        break;
      }
      case MISSINGCODE: {
        double v = 0.0;
        if (read_real(NODLO, NODHI, v, serok, serok) == RNGOK) misopt.miscod = v;
        break;
      }
      case MISSINGVAL: {
        double v = 0.0;
        if (read_real(NODLO, NODHI, v, serok, serok) == RNGOK) misopt.misval = v;
        break;
      }
      case SAVEPRECISION: {
        // The save format holds at most 15 significant digits, and at
        // least one.
        constexpr std::string_view msg =
            "Value of saveprecision must be greater than zero and less than 15.";
        int v = 0;
        if (read_int({1, msg}, {15, msg}, v, serok, serok) == RNGOK) savfmt.prec = v;
        break;
      }
      case YR2000: {
        const int k = read_choice(yesno, "Available options for yr2000 are yes or no.", serok);
        if (k > 0) serdsc.yr2000 = k == 1 ? 1 : 0;
        break;
      }
      case TRIMZERO: {
        const int k =
            read_choice(trimopts, "Available options for trimzero are yes, span or no.", serok);
        // The modes are yes 0, span 1 and no 2, and without the argument zrmode stays at 0, the
        // same as yes. Step 4 tests for 1.
        if (k > 0) zrmode = k - 1;
        break;
      }
      case DIVPOWER: {
        constexpr std::string_view msg =
            "Value entered for divpower must be between -9 and 9, inclusive.";
        int v = 0;
        if (read_int({-9, msg}, {9, msg}, v, serok, inptok) == RNGOK) serdsc.divpow = v;
        break;
      }
      case APPENDFCST:
      case APPENDBCST: {
        const int k = read_choice(
            yesno,
            idx == APPENDFCST ? "Available options for appending forecasts are yes or no."
                              : "Available options for appending backcasts are yes or no.",
            serok);
        // The conditional picks which of the two flags is assigned, just as it picked the message
        // above.
        if (k > 0) (idx == APPENDFCST ? tblflg.appfct : tblflg.appbct) = k == 1;
        break;
      }
      case TYPE: {
        const int k = read_choice(types, "Available options for type are flow or stock.", serok);
        if (k > 0) m.sertyp = k;
        break;
      }
      default:
        break;
    }
    if (runctl.errflg) return;
  }
  if (runctl.errflg) return;

  // 1: the period.
  if (!r.perfix) {
    if (lstart) {
      m.sp = 12;
      r.perfix = true;
    } else if (m.sp > 12) {
      m.sp = 12;
    }
  }

  // 2, 3: the start and the span.
  if (!dtokay(e.sbeg, m.sp)) {
    error_np("Start date not valid");
    serok = false;
    r.perfix = false;
  }
  if (given(spnbeg)) {
    m.mspbeg = spnbeg;
    if (!dtokay(spnbeg, m.sp)) {
      error_np("Span starting date not valid");
      serok = false;
      r.perfix = false;
    }
  }
  if (given(spnend) && !dtokay(spnend, m.sp)) {
    error_np("Span ending date not valid");
    serok = false;
    r.perfix = false;
  }

  // 4: trimming to the span needs the span.
  if (zrmode == 1 && (!given(spnbeg) || !given(spnend))) {
    error_np("Must specify starting and ending span when trimzero=span.");
    serok = false;
  }

  // 5: the values.
  bool ended = false;
  // Values given inline win over a file. When none can be had, ended skips the span steps, which
  // would otherwise count with an nread that belongs to no series.
  if (!r.hasdat) {
    if (lfile) {
      bool lok = false;
      if (serok) {
        // The names are cut back to their true lengths because both strings are padded with
        // blanks. The switches lfmt, lname, ltitle and lstart tell the reader which of these items
        // the spec itself supplied.
        gtfldt(PLEN, std::string_view(fname).substr(0, static_cast<std::size_t>(nfname)), lfmt,
               std::string_view(fmt).substr(0, static_cast<std::size_t>(nfmt)), zrmode,
               serorg.data(), e.nread, r.perfix, m.sp, lname, pgtext.sername, pgctl.snmlen, ltitle,
               serdsc.sertit, serdsc.sertln, ndec, lstart, e.sbeg, 1, spnbeg, spnend, false, lok,
               serok);
        if (runctl.errflg) return;
      }
      if (lok) {
        r.hasdat = true;
      } else {
        // If serok is false here, either the read was skipped or it failed with an error of its
        // own, so the message only refers back to that.
        if (serok) {
          error_np("No time series specified");
          serok = false;
        } else {
          error_np("Time series could not be read due to previously found errors");
        }
        ended = true;
      }
    } else {
      if (serok) {
        error_np("No time series specified");
        serok = false;
      }
      ended = true;
    }
  }

  if (!ended) {
    // 6: the series span.
    if (!given(spnbeg)) m.mspbeg = e.sbeg;
    // The last observation lies nread - 1 periods after the start, and the difference of two dates
    // is one less than the count. For 24 monthly values from 1990.1, send is 1991.12, n is 23 and
    // nspobs is 24.
    Date send = spnend;
    if (!given(send)) addate(e.sbeg, m.sp, e.nread - 1, send);
    int n = 0;
    dtdiff(send, m.mspbeg, m.sp, n);
    m.nspobs = n + 1;
    if (!inspan(e.sbeg, e.nread, m.mspbeg, m.nspobs, m.sp)) {
      error_np("Span not within the series");
      cvrerr("series", e.sbeg, e.nread, "span", m.mspbeg, m.nspobs, m.sp);
      serok = false;
    }

    // 7: the model span.
    e.mdlbeg = m.mspbeg;
    if (given(mdsbeg)) {
      if (dtokay(mdsbeg, m.sp)) {
        e.mdlbeg = mdsbeg;
      } else {
        error_np("Model span starting date not valid");
        serok = false;
        r.perfix = false;
      }
    }
    if (given(mdsend) && mdsend.year != 0) {
      if (dtokay(mdsend, m.sp)) {
        e.mdlend = mdsend;
      } else {
        error_np("Model span ending date not valid");
        serok = false;
        r.perfix = false;
        e.mdlend = send;
      }
    } else {
      e.mdlend = send;
      // An end with year 0 means the last occurrence of that period inside the series span. If the
      // span ends in 1999.5, then 0.12 gives 1998.12, because 12 has not yet come round in 1999,
      // and 0.3 gives 1999.3. The period is also kept in hstopt.mspfxp. With one period a year the
      // form has no meaning and the span's end stands.
      if (given(mdsend) && mdsend.year == 0 && m.sp > 1) {
        const int p = mdsend.period;
        if (p >= 1 && p <= m.sp) {
          if (p > send.period) --e.mdlend.year;
          e.mdlend.period = p;
          hstopt.mspfxp = p;
        } else {
          error_np("Model span ending date not valid");
          serok = false;
          r.perfix = false;
        }
      }
    }
    // Without both dates of modelspan the model span is the series span and needs no check. The
    // count nm includes both ends, hence the increment.
    if (lmdsp) {
      int nm = 0;
      dtdiff(e.mdlend, e.mdlbeg, m.sp, nm);
      ++nm;
      if (!inspan(m.mspbeg, m.nspobs, e.mdlbeg, nm, m.sp)) {
        error_np("Model span not within the span of available data.");
        cvrerr("span", m.mspbeg, m.nspobs, "model span", e.mdlbeg, nm, m.sp);
        inptok = false;
      }
    }
  }

  // 8: finish.
  if (serdsc.cmpop == NOTSET) serdsc.cmpop = -1;
  // 0 stands for a series declared neither flow (1) nor stock (2).
  if (m.sertyp == NOTSET) m.sertyp = 0;
  inptok = inptok && serok;
}

}  // namespace hv
