/*
** The spectrum spec: the options of the spectral diagnostics, and after
** the closing brace the start of the spectra (the last 96 observations of
** the series span by default) and the defaults that depend on the period.
**
** A value is stored only when its reader accepted it and it lies in its
** range.  Keyword and savelog errors clear inptok; range errors, print and
** save errors and a bad start clear the spec's own switch, which is and-ed
** into inptok at the end.
*/
#include <array>
#include <string>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "input/argval.h"
#include "input/gtdate.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "input/prtsav.h"
#include "input/specs.h"
#include "output/tblcat.h"
#include "records/optrec.h"
#include "records/rgmodel.h"

namespace hv {

namespace {

// The savelog keys of the spectrum spec: 14 after the first 60.
constexpr int SPCLOG = 60, NSPCLG = 14;

}  // namespace

// Reads the options into spcopt as they are accepted, then settles the start and the remaining
// defaults. The period and both ends of the series span must already be in rgmdsc, because the
// start is derived from them or checked against them. A return on runctl.errflg leaves the
// defaults unfilled and the local switch ok unmerged.
void gtspct(bool& inok) {
  // The codes follow the order of the words in names, which is what idx counts. NARG must remain
  // the last code, as it sizes argpos.
  enum Arg {
    START = 1, DIFFERENCE, TYPE, SERIES, SIGLEVEL, PEAKWIDTH, MAXAR, ALTFREQ, AXIS, PRINT, SAVE,
    SAVELOG, SAVEALLFREQ, DECIBEL, LOCALPEAK, STARTDIFF, SHOWSEASONALFREQ, TUKEY120, LOGQS,
    QCHECK, ROBUSTSA, NARG = ROBUSTSA
  };
  static constexpr const Kwtab& names =
      kwtab<"start", "difference", "type", "series", "siglevel", "peakwidth", "maxar", "altfreq",
            "axis", "print", "save", "savelog", "saveallfreq", "decibel", "localpeak", "startdiff",
            "showseasonalfreq", "tukey120", "logqs", "qcheck", "robustsa">;
  static constexpr const Kwtab& diffs = kwtab<"yes", "no", "first">;
  static constexpr const Kwtab& stypes = kwtab<"arspec", "periodogram">;
  // Two groups of four words in parallel order: original and a1 mean the same series, as do
  // outlieradjoriginal and a19, adjoriginal and b1, modoriginal and e1. The SERIES case relies on
  // this layout, so a word cannot be added to one group alone.
  static constexpr const Kwtab& series = kwtab<"original", "outlieradjoriginal", "adjoriginal",
                                               "modoriginal", "a1", "a19", "b1", "e1">;
  // The third word of axis is accepted in both of its forms.
  static constexpr const Kwtab& axes = kwtab<"same", "different", "diff", "difference">;
  Spcopt& s = spcopt;
  Rgmdsc& m = rgmdsc;
  bool ok = true;


  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};
  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inok)) {
    if (runctl.errflg) return;
    switch (idx) {
      case START: {
        // One date at most is read and it arrives in d[1]. Slot 0 is not used, which is why the
        // array holds two.
        std::array<Date, 2> d;
        int n = 0;
        bool vok = true;
        gtdatv(rdrsw.perfix, m.sp, TLPAR, false, 1, d.data(), n, vok, ok);
        if (vok && n == 1) s.spcbgn = d[1];
        break;
      }
      case DIFFERENCE: {
        const int k =
            read_choice(diffs, "Available options for difference are yes, no or first.", inok);
        // Both yes and first turn differencing on. The word no also sets spcdf1 to 0 and first
        // sets it to 1, while yes leaves it as it was.
        if (k > 0) s.spcdif = k != 2;
        if (k == 2) s.spcdf1 = 0;
        if (k == 3) s.spcdf1 = 1;
        break;
      }
      case TYPE: {
        const int k = read_choice(
            stypes, "Available options for spectrumtype are periodogram or arspec.", inok);
        // arspec is stored as 0 and periodogram as 1.
        if (k > 0) s.spctyp = k - 1;
        break;
      }
      case SERIES: {
        const int k =
            read_choice(series, "Improper entry found for the spectrumseries argument.", inok);
        if (k > 0) {
          // The remainder folds the two groups onto 0 to 3. For example, a19 is word 6, and (6 -
          // 1) % 4 is 1, the same as for outlieradjoriginal, word 2.
          s.spcser = (k - 1) % 4;
        } else {
          // The message given to read_choice does not name the words, so they are listed here
          // whenever no choice came back.
          writln("        Valid entries for spectrumseries are a1, a19, b1, e1, original,",
                 filpool.scrunt, iounit.errunt, false);
          writln("        outlieradjoriginal, adjoriginal, or modoriginal.", filpool.scrunt,
                 iounit.errunt, false);
        }
        break;
      }
      case SIGLEVEL: {
        double v = 0.0;
        // The first switch takes a value that cannot be read as a number, the second a number out
        // of range. Zero is out of range here, unlike for localpeak.
        if (read_real({0.0, false, "Visual signifcance criteria must be greater than zero."},
                      NODHI, v, inok, ok) == RNGOK)
          s.spcsig = v;
        break;
      }
      case PEAKWIDTH: {
        constexpr std::string_view msg = "Spectral peak width must be between 1 and 4, inclusive";
        int v = 0;
        if (read_int({1, msg}, {4, msg}, v, inok, ok) == RNGOK) s.spcpkw = v;
        break;
      }
      case MAXAR: {
        constexpr std::string_view msg =
            "Max order for AR spectrum must be between 1 and 30, inclusive";
        int v = 0;
        if (read_int({1, msg}, {30, msg}, v, inok, ok) == RNGOK) s.spcmxa = v;
        break;
      }
      case ALTFREQ:
        read_yesno(s.spcalt, "Available options for altfreq are yes or no.", inok);
        break;
      case AXIS: {
        const int k =
            read_choice(axes, "Available options for axis are same, diff or difference.", inok);
        // Only same gives true; the three other words all mean separate axes.
        if (k > 0) s.spcaxs = k == 1;
        break;
      }
      case PRINT:
      case SAVE:
        prtsav("spectrum", idx == PRINT, ok);
        break;
      case SAVELOG:
        gtsvlg(SPCLOG, NSPCLG, inok);
        break;
      case SAVEALLFREQ:
        read_yesno(s.spcsvf, "Available options for saveallfreq are yes or no.", inok);
        break;
      case DECIBEL:
        read_yesno(s.spcdcb, "Available options for decibel are yes or no.", inok);
        break;
      case LOCALPEAK: {
        double v = 0.0;
        // Zero is a valid value here, so the lower limit is inclusive.
        if (read_real({0.0, true, "Localpeak must be greater than or equal to zero."}, NODHI, v,
                      inok, ok) == RNGOK)
          s.spclpk = v;
        break;
      }
      case STARTDIFF:
        read_yesno(s.spcsdf, "Available options for startdiff are yes or no.", inok);
        break;
      case SHOWSEASONALFREQ:
        read_yesno(s.spcssf, "Available options for showseasonalfreq are yes or no.", inok);
        break;
      case TUKEY120:
        read_yesno(s.spct12, "Available options for tukey120 are yes or no.", inok);
        break;
      case LOGQS:
        read_yesno(s.spclqs, "Available options for logqs are yes or no.", inok);
        break;
      case QCHECK:
        read_yesno(s.spcqck, "Available options for qcheck are yes or no.", inok);
        break;
      case ROBUSTSA:
        read_yesno(s.spcrsa, "Available options for robustsa are yes or no.", inok);
        break;
      default:
        break;
    }
    if (runctl.errflg) return;
  }
  if (runctl.errflg) return;

  // The start: the last 96 observations of the series span by default.
  const Date spnend = m.mspend;
  if (s.spcbgn.year == NOTSET) {
    Date d;
    int n = 0;
    // Going back 95 periods from the end gives 96 observations, since the end counts too. A
    // monthly span ending in 2010.12 starts its spectra in 2003.1. If that lies before the span (n
    // below 0), or a date cannot be computed, the start of the span is used, so a short series is
    // taken whole.
    if (addate(spnend, m.sp, -95, d) && dtdiff(d, m.mspbeg, m.sp, n))
      s.spcbgn = n < 0 ? m.mspbeg : d;
    else
      s.spcbgn = m.mspbeg;
  } else if (!dtokay(s.spcbgn, m.sp)) {
    inpter(PERRNP, lexst.cpos, "Spectrum starting date not valid");
    rdrsw.perfix = false;
    ok = false;
  } else {
    int n = 0;
    if (dtdiff(s.spcbgn, m.mspbeg, m.sp, n) && n < 0) {
      inpter(PERRNP, lexst.cpos, "Starting date of spectral plots is before start of series.");
      ok = false;
    }
    // n is counted from the span's end, so a start on the last observation gives 0 and is refused
    // as well. One period earlier gives -1 and passes.
    if (dtdiff(s.spcbgn, spnend, m.sp, n) && n >= 0) {
      inpter(PERRNP, lexst.cpos, "Starting date of spectral plots is after end of series.");
      ok = false;
    }
  }
  // The defaults wait until the whole spec is read, so NOTSET still marks an option that was
  // absent or refused.
  if (s.spcpkw == NOTSET) s.spcpkw = 1;
  // The order scales with the period: 30 for monthly and 10 for quarterly series. Multiplying
  // first matters in integer arithmetic, as 30 / 12 * 4 would give 8.
  if (s.spcmxa == NOTSET) s.spcmxa = m.sp * 30 / 12;
  inok = inok && ok;
}

}  // namespace hv
