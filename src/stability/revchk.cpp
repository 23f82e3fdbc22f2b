/*
** revchk, hstspn and nyrflt: the history options checked against the run
** and the span positions of the end points (contracts in history.h).
**
** The checks run in a fixed order, each on what the earlier ones left:
** the adjustment method, the model, the table requests of what is gone,
** the forecast leads, summary and trend runs, the composite, then the
** start (chosen and moved for the model span, the filters and the
** irregular regression), the data for the tables, the leads and the lags
** against it.  A start the user gave stays "given" until a step moves it;
** only a given start is named in the NOTEs that move it.
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <string>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/cmpst.h"
#include "records/hstopt.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "records/vrnhst.h"
#include "stability/history.h"

namespace hv {

// Years of data that seasonal filter code sfc asks for before a default start. Codes begin at -1,
// hence the index sfc + 1: code 3 reads slot 4 and gives 12 years. A code outside -1 .. 5 is a
// caller's error, caught by the assert.
int nyrflt(int sfc) {
  static constexpr std::array<int, 7> years{6, 5, 6, 8, 12, 18, 6};  // codes -1 .. 5
  assert(sfc >= -1 && sfc <= 5);
  return years[static_cast<std::size_t>(sfc + 1)];
}

namespace {

// The date label of d, or "" when it failed (runctl.errflg set).
std::string label(const Date& d, int sp) {
  // datlbl fills a fixed buffer of ten characters and reports the length used; the result is cut
  // to it, so no trailing blanks reach the messages.
  std::string s(10, ' ');
  int n = 0;
  datlbl(d, sp, s, n);
  return s.substr(0, static_cast<std::size_t>(n));
}

// The date n periods after d. An inclusive span of n observations therefore ends at plus(d, sp, n
// - 1).
Date plus(const Date& d, int sp, int n) {
  Date r;
  addate(d, sp, n, r);
  return r;
}

// Signed distance, positive when to is the later date. With sp 12, from period 1 of 1990 to period
// 3 of 1991 is 14. Callers add 1 where they need the count of observations with both ends
// included. Note that dtdiff takes the later date first.
int periods(const Date& from, const Date& to, int sp) {
  int n = 0;
  dtdiff(to, from, sp, n);
  return n;
}

// Strict: two equal dates are not before each other, so a candidate start equal to the last date
// is refused.
bool before(const Date& a, const Date& b, int sp) { return periods(a, b, sp) > 0; }

// Errors go to scrunt and the error file, while notes and warnings go to the caller's wrnu and the
// error file. The last argument of writln is true on the opening line of a message and false on
// its continuations.
void error2(std::string_view l1, std::string_view l2) {
  writln(l1, filpool.scrunt, iounit.errunt, true);
  writln(l2, filpool.scrunt, iounit.errunt, false);
}

void note(std::initializer_list<std::string_view> lines, int wrnu) {
  bool first = true;
  for (std::string_view l : lines) {
    writln(l, wrnu, iounit.errunt, first);
    first = false;
  }
}

// Can switch a request off but not on, so repeated calls for one table do no harm.
void withdraw(int t, bool print, bool save) {
  if (print) tblflg.prttab[static_cast<std::size_t>(t)] = false;
  if (save) tblflg.savtab[static_cast<std::size_t>(t)] = false;
}

// Tests for a positive value first, so a zero or negative hcmpst keeps its value.
void clear_indhst() {
  if (cmpst.hcmpst > 0) cmpst.hcmpst = 0;
}

}  // namespace

// Counts the trading day columns of the regression and those among them whose coefficient is not
// fixed. Zero regressors give 0 and 0.
void tdcols(int& ntd, int& nfree) {
  const Rgmdsc& m = rgmdsc;
  ntd = nfree = 0;
  // k numbers the user-defined columns in the order they occur, which is how usrtyp is indexed. It
  // must advance for types 38 and 49 .. 53 too, although only type 18 is looked up, or later
  // lookups would be out of step.
  int k = 0;
  for (int j = 1; j <= m.nb; ++j) {
    int t = m.coltyp[static_cast<std::size_t>(j)];
    if (t == 18 || t == 38 || (t >= 49 && t <= 53)) {
      ++k;
      // A column of type 18 is judged by the type the user gave it. If the first such column has
      // usrtyp 21, t becomes 21 and the test below counts it as trading day.
      if (t == 18 && rgefkd.nutyp > 0 && k <= usrrgr.nusr) t = usrrgr.usrtyp[static_cast<std::size_t>(k)];
    }
    if ((t >= 4 && t <= 9) || (t >= 21 && t <= 26) || (t >= 32 && t <= 37) || (t >= 41 && t <= 43) ||
        (t >= 46 && t <= 48) || (t >= 57 && t <= 60)) {
      ++ntd;
      if (!m.colfix[static_cast<std::size_t>(j)]) ++nfree;
    }
  }
}

namespace {

// The model has no AR or MA coefficient, or every one is fixed.
bool arma_fixed() {
  const Rgmdsc& m = rgmdsc;
  // kptr[1] .. kptr[3] - 1 are the factors of the two coefficient groups, and fptr[f - 1] ..
  // fptr[f] - 1 the coefficients of factor f. Empty ranges fall through to true, which is how a
  // model without coefficients counts as fixed.
  for (int f = m.kptr[1]; f < m.kptr[3]; ++f)
    for (int s = m.fptr[static_cast<std::size_t>(f - 1)]; s < m.fptr[static_cast<std::size_t>(f)]; ++s)
      if (!m.armfix[static_cast<std::size_t>(s)]) return false;
  return true;
}

bool has_code(int code) {
  const Hstopt& h = hstopt;
  // The list is kept from slot 1; with nfxreg 0 no code is found.
  for (int i = 1; i <= h.nfxreg; ++i)
    if (h.hfxreg[static_cast<std::size_t>(i)] == code) return true;
  return false;
}

// The indirect-history lines, indented by ind blanks, after a move of the
// start to d.
void indirect_lines(const std::string& ind, const std::string& d, int wrnu) {
  writln(ind + "Due to this change, the program will not generate a history analysis", wrnu,
         iounit.errunt, false);
  writln(ind + "of the indirect seasonal adjustments.", wrnu, iounit.errunt, false);
  // Opens a second message, hence the true here and the false on the lines around it.
  writln(ind + "Change the starting date for all history analysis to be " + d, wrnu, iounit.errunt,
         true);
  writln(ind + "or later.", wrnu, iounit.errunt, false);
}

// A template message on wrnu and the error file.
template <typename... A>
void tnote(int wrnu, std::string_view tmpl, const A&... a) {
  // The header goes before the error file's copy alone; wrnu gets just the text.
  wrtfmt(wrnu, tmpl, a...);
  errhdr();
  wrtfmt(iounit.errunt, tmpl, a...);
}

// A lag or lead of a NOTE: two columns as before, and every digit of a
// lag of 100 or more (one of a long series) in place of asterisks.
std::string lagtxt(int lag) {
  // Lag 5 becomes " 5", while 12 and 120 are left as they are.
  std::string t = std::to_string(lag);
  return t.size() < 2 ? std::string(2 - t.size(), ' ') + t : t;
}

// The revision lags of one list against d (step 17/18): sorted, those not
// smaller than d dropped with their NOTE; true when two usable lags are
// sp and 2 sp.
bool check_lags(std::array<int, 6>& lags, int& n, int d, int sp, std::string_view what, bool given,
                const std::string& start, int wrnu) {
  // Entries start at slot 1. Ascending order puts the lags that are too long at the end, so the
  // downward loop can drop them by lowering n and the rest stay packed in 1 .. n. With lags 1, 12,
  // 24, sp 12 and d 20, lag 24 goes, n becomes 2, and with lag 12 alone counted the result is
  // false; with d 30 all stay and it is true.
  std::sort(lags.begin() + 1, lags.begin() + 1 + n);
  int nyr = 0;
  for (int i = n; i >= 1; --i) {
    int& lag = lags[static_cast<std::size_t>(i)];
    // A lag equal to d is dropped as well, whereas the forecast leads in step 15 may equal d.
    if (lag >= d) {
      if (given)
        tnote(wrnu,
              "(/,' NOTE: Not enough data to perform a history ',                   'analysis for ',a,/,                                              '       at lag ',a,' starting in ',a,'.',/,                    /,'       See ',a,' of the ',a,' ',a,'.')",
              what, lagtxt(lag), start, "Section 7", PRGNAM, "Reference Manual");
      else
        tnote(wrnu,
              "(/,' NOTE: Not enough data to perform a history ',                   'analysis for ',a,/,                                              '       at lag ',a,' from default starting date.',             /,'       See ',a,' of the ',a,' ',a,'.')",
              what, lagtxt(lag), "Section 7", PRGNAM, "Reference Manual");
      lag = 0;
      --n;
    } else if (lag == sp || lag == 2 * sp) {
      ++nyr;
    }
  }
  return nyr == 2;
}

}  // namespace

// Turns the dates in hstopt into positions in the series, where first is the position of mspbeg
// and last that of the final observation. It reads hstart, hendtb, the lag lists and hstsf, so
// these must be settled before the call.
void hstspn(const Date& mspbeg, int sp, int first, int last) {
  Hstopt& h = hstopt;
  h.hbeg = periods(mspbeg, h.hstart, sp) + first;
  h.hend = last;
  const int t = periods(mspbeg, h.hendtb, sp) + first;
  // tblend is one past the last table row, except when the tables end at the last observation:
  // that run is the final estimate itself and has no row. With hbeg 97 and hend 120, an end at 120
  // gives tblend 120 and 23 rows; an end at 114 gives tblend 115 and 18 rows, 97 .. 114.
  h.tblend = t == h.hend ? h.hend : t + 1;
  h.ntbl = h.tblend - h.hbeg;
  if (h.nsalag == 0 && h.ntrlag == 0) {
    h.adjend = h.tblend;
  } else {
    int big = 0;
    for (int i = 1; i <= h.nsalag; ++i) big = std::max(big, h.hsalag[static_cast<std::size_t>(i)]);
    for (int i = 1; i <= h.ntrlag; ++i) big = std::max(big, h.htrlag[static_cast<std::size_t>(i)]);
    // Later estimates need runs beyond the tables, up to the longest lag, but not beyond the data.
    // With tblend 115 and hend 120, a longest lag of 1 gives 116 and one of 12 gives 120.
    h.adjend = std::min(h.tblend + big, h.hend);
  }
  h.prdate = h.hstart;
  h.prend = h.hbeg;
  if (h.hstsf) {
    // For seasonal factors the span begins with the last period of the year before the start: with
    // sp 12, a start in period 5 of 1998 gives period 12 of 1997. prend then lies before hbeg;
    // otherwise the two are equal.
    h.prdate = Date{h.hstart.year - 1, sp};
    h.prend = periods(mspbeg, h.prdate, sp) + first;
  }
  h.prend2 = h.prend;
}

// Settles the history request in place: it edits hstopt, the table flags, the composite record and
// the irregular regression options, besides its reference arguments. There are three ways out
// short of success: abend after an error, histst set to HSTNON when no history can be done, and a
// plain return when a date label failed. The positions from hstspn are set on the full path alone,
// so callers must look at histst and the error state before using them.
void revchk(int& histst, int& histsa, int xregst, int sp, int first, int last, int sfc,
            int nspobs, const Date& mspbeg, const Date& mspend, Date& mdlbeg, bool ltessel,
            bool lvorne, bool lmdl, int cmpsta, int ncomp, int& nfcexc, bool& lyrlags,
            bool& lsadj, bool& lmodel, int wrnu, int maeast, int adjtyp) {
  Hstopt& h = hstopt;
  const int scr = filpool.scrunt, eu = iounit.errunt;
  // Ends the history without failing the run. A histsa that is zero or negative is left as it is.
  auto give_up = [&] {
    histst = HSTNON;
    if (histsa > 0) histsa = -1;
    clear_indhst();
  };
  // An ERROR fails the specification: every one is reported, then the run
  // ends before the history (what the analysis wrote stays as it is).
  bool failed = false;
  // Records the failure and returns, so that the remaining checks can report theirs; the stop
  // comes after step 6.
  auto fail2 = [&](std::string_view l1, std::string_view l2) {
    error2(l1, l2);
    failed = true;
  };
  // 1.
  lyrlags = false;
  // Set before the first return, so the caller gets defined values on each path.
  lsadj = lmodel = false;

  // 2. The adjustment method.
  if (lvorne) {
    // One requested kind without its extraction is enough to cancel the whole history, the model
    // statistics included. This is a warning, so the run itself continues.
    if (((h.hstsa || h.hstsac) && !vrnhas(VF1309)) || ((h.hsttr || h.hsttrc) && !vrnhas(VF1310)) ||
        (h.hstsf && !vrnhas(VF1201))) {
      note({"WARNING: History analysis for estimates derived from VORNE adjustments",
            "         cannot be done when VORNE cannot perform a signal extraction."},
           wrnu);
      histst = HSTNON;
      histsa = -1;
      clear_indhst();
      return;
    }
  } else if (!ltessel) {
    // Pairs each switch with its wording, so one loop can report a kind and then turn it off
    // through the pointer.
    struct Est {
      bool* on;
      const char* what;
    } ests[] = {{&h.hstsa, "seasonally adjusted data"},
                {&h.hstsf, "seasonal factors"},
                {&h.hstsac, "changes in the adjusted data"},
                {&h.hsttr, "trend component"},
                {&h.hsttrc, "changes in the trend"}};
    for (const Est& e : ests) {
      if (!*e.on) continue;
      fail2(std::string("ERROR: Cannot calculate revision statistics for ") + e.what,
             "       if seasonal adjustment is not specified via tessel or vorne spec.");
      *e.on = false;
      // The indirect history rests on that of the adjusted series and goes with it.
      if (e.on == &h.hstsa) clear_indhst();
    }
  }

  // 3. The regARIMA model.
  if (!lmdl) {
    // Table 241 loses its print request but keeps its save request.
    withdraw(241, true, false);
    if (h.hstaic) {
      fail2("ERROR: Cannot calculate revision statistics for likelihood statistics",
             "       if regARIMA modelling is not specified.");
      h.hstaic = false;
    }
    if (h.hstfc) {
      fail2("ERROR: Cannot calculate revision statistics for forecasts if no forecasts",
             "       are specified.");
      h.hstfc = false;
    }
    if (h.hstarm) {
      fail2("ERROR: Cannot calculate revision statistics for ARMA parameters if no",
             "       ARIMA model is specified.");
      h.hstarm = false;
    }
    if (h.hsttd) {
      fail2("ERROR: Cannot calculate revision statistics for trading day ",
             "       coefficients if no ARIMA model is specified.");
      h.hsttd = false;
    }
  } else {
    const int nfcst = serspn.nfcst;
    // Between one forecast and a year less one, the projected factors cannot cover a year. With sp
    // 12, 6 forecasts withdraw the history of the factors, while 0 or 12 let it stand.
    if (nfcst > 0 && nfcst < sp && h.hstsf) {
      note({"WARNING: Cannot calculate revision statistics for projected seasonal",
            "         factors unless either zero forecasts or at least one year of",
            "         forecasts are specified."},
           wrnu);
      h.hstsf = false;
    } else if (h.hstarm) {
      if (h.hfixmd) {
        fail2("ERROR: Cannot calculate revision statistics for ARMA parameters if all",
               "       coefficients in regARIMA model is fixed (fixmdl=yes).");
        h.hstarm = false;
      } else if (arma_fixed()) {
        fail2("ERROR: Cannot calculate revision statistics for ARMA parameters if all",
               "       the ARIMA model coefficients are fixed.");
        h.hstarm = false;
      }
    } else if (h.hsttd) {
      // The first reason that applies is the one reported. An absence of trading day regressors is
      // tested first, since nfree would be 0 then too and the last message would mislead.
      const char* why = nullptr;
      int ntd = 0, nfree = 0;
      tdcols(ntd, nfree);
      if (rgmdsc.nb == 0 || ntd == 0)
        why = "       coefficients if no trading day regressors are specified.";
      else if (has_code(1))
        why = "       coefficients if fixreg=td.";
      else if (h.hfixmd)
        why = "       coefficients if regARIMA model is fixed (fixmdl=yes).";
      else if (nfree == 0)
        why = "       coefficients if all trading day regressors are fixed.";
      if (why != nullptr) {
        fail2("ERROR: Cannot calculate revision statistics for trading day ", why);
        h.hsttd = false;
      }
    }
  }

  // 4. The tables of what is not asked for.
  auto drop = [](int t1, int t2, bool print, bool save) {
    // Table numbers t1 to t2, both included.
    for (int t = t1; t <= t2; ++t) withdraw(t, print, save);
  };
  if (!h.hstsa) {
    drop(243, 245, true, true);
    drop(249, 251, true, true);
  }
  if (!h.hstsac) drop(246, 248, true, true);
  if (!h.hsttr) drop(252, 254, true, true);
  if (!h.hsttrc) drop(255, 257, true, true);
  if (!h.hstsf) drop(258, 260, true, true);
  if (!h.hstaic) drop(261, 261, true, true);
  if (!h.hstfc) {
    drop(262, 262, true, true);
    // The save request of table 263 is left alone here.
    drop(263, 263, true, false);
  }
  if (!h.hstarm) drop(266, 266, true, true);
  if (!h.hsttd) drop(267, 267, true, true);

  // 5. The forecast leads.
  if (h.hstfc) {
    const int nfcst = serspn.nfcst;
    if (nfcst <= 0) {
      fail2("ERROR: Cannot calculate revision statistics for forecasts if no forecasts",
             "       are specified via the forecast spec.");
      h.hstfc = false;
      for (int i = 1; i <= h.nfstep; ++i) h.hfstep[static_cast<std::size_t>(i)] = 0;
      h.nfstep = 0;
    } else if (h.nfstep == 0) {
      // Default leads are 1 and one year, or 1 and the longest forecast if there is less than a
      // year. With sp 12, 24 forecasts give 1 and 12, 6 give 1 and 6, and a single forecast gives
      // lead 1 alone.
      h.hfstep[1] = 1;
      h.nfstep = 1;
      if (nfcst >= sp) {
        h.hfstep[2] = sp;
        h.nfstep = 2;
      } else if (nfcst >= 2) {
        h.hfstep[2] = nfcst;
        h.nfstep = 2;
      }
    } else {
      // One lead beyond the forecasts cancels the whole forecast history, not just that lead. The
      // loop goes on, so each such lead brings its own warning.
      for (int i = 1; i <= h.nfstep; ++i) {
        if (h.hfstep[static_cast<std::size_t>(i)] <= nfcst) continue;
        note({"WARNING: Cannot utilize forecast lead for history that is greater than",
              "         the number of forecasts (maxlead)."},
             wrnu);
        writln("         History analysis for forecasts will not be done for this run.", wrnu, eu,
               true);
        h.hstfc = false;
      }
      // Step 15 drops leads from the end of the list and relies on this ascending order.
      if (h.hstfc) std::sort(h.hfstep.begin() + 1, h.hfstep.begin() + 1 + h.nfstep);
    }
    // Done whenever a forecast history was asked for on entry to this step, even if a branch above
    // has just turned it off.
    if (nfcexc > 0) nfcexc = 0;
  }

  // 6. Summary and trend runs of the moving-average method.
  if (adjtyp == 1 || adjtyp == 2) {
    // True when the run yields no adjusted series to revise. That holds for every summary run
    // (adjtyp 1), but for a trend run (adjtyp 2) only if none of the regression adjustments tested
    // here is active and maeast is not positive.
    const bool nosa = adjtyp == 1 || (!xrgopt.xtdadj && !xrgopt.xholadj && rgefkd.rgtd != 1 &&
                                      rgefkd.rghol != 1 && maeast <= 0);
    const char* why = adjtyp == 1 ? "       if a summary measures run is specified in the tessel spec."
                                  : "       if a trend estimation run is specified in the tessel spec.";
    if (h.hstsa) {
      // Within this range of composite states the history of the adjusted series is kept without
      // an error, and just table requests are withdrawn: the printing of 243 to 245 and the saving
      // of 243.
      if (cmpsta >= CMPACC && cmpsta <= CMPIND) {
        drop(243, 245, true, false);
        withdraw(243, false, true);
      } else if (nosa) {
        fail2("ERROR: Cannot calculate revision statistics for seasonally adjusted data", why);
        h.hstsa = false;
      }
    }
    if (h.hstsf) {
      fail2("ERROR: Cannot calculate revision statistics for seasonal factors", why);
      h.hstsf = false;
    }
    if (h.hstsac && nosa) {
      fail2("ERROR: Cannot calculate revision statistics for changes in the adjusted data", why);
      h.hstsac = false;
    }
    // A trend run still estimates the trend, so its history is refused for summary runs alone.
    if (h.hsttr && adjtyp == 1) {
      fail2("ERROR: Cannot calculate revision statistics for trend component", why);
      h.hsttr = false;
    }
    if (h.hsttrc && adjtyp == 1) {
      fail2("ERROR: Cannot calculate revision statistics for changes in the trend", why);
      h.hsttrc = false;
    }
  }

  // Must stay ahead of step 8: with errors out of the way, an empty request there comes from
  // warnings or from nothing having been asked, and ends the history but not the run.
  if (failed) {
    abend();
    return;
  }

  // 7. The aggregate of a composite.
  if (adjtyp == 0 && cmpsta > CMPIND && ncomp != cmpst.ncmphs) {
    tnote(wrnu,
          "(/,' NOTE: Composite seasonal adjustment performed with ',           i3,' component(s), ',                                           /,'       but the indirect concurrent seasonal ',                 /,'       adjustments collected for',                             /,'       the revisions history analysis were updated ',            'for only ',i3,' component(s).',/,                              /,'       Revisions histories of the indirect ',                    'seasonal adjustments will not',                                /,'       be produced.  Check for errors in the ',                  'revisions histories of the',                                   /,'       components, and ensure that a history spec',              ' is present in the',                                           /,'       spec files of all the components.')",
          ncomp, cmpst.ncmphs);
    clear_indhst();
  }

  // 8. Nothing left.
  if (!(h.hstsa || h.hstsf || h.hstsac || h.hsttr || h.hsttrc || h.hstaic || h.hstfc ||
        h.hstarm || h.hsttd)) {
    note({"WARNING: History analysis will not be performed for this run because",
          "         of error(s) indicated above."},
         wrnu);
    give_up();
    return;
  }

  // 9. The kinds of estimates and the start.
  lsadj = h.hstsa || h.hstsf || h.hstsac || h.hsttr || h.hsttrc;
  // Computed from the switches as steps 2 to 6 left them. Both can be true, and steps 9, 10 and 12
  // choose by them.
  lmodel = h.hstfc || h.hstaic || h.hstarm || h.hsttd;
  bool given = h.hstart.year > 0;
  if (h.hstart.year != 0 || h.hstart.period != 0) {
    // A two-digit year is completed: 98 becomes 1998.
    if (h.hstart.year <= 1899) h.hstart.year += 1900;
  } else {
    // Periods before the default start: m for the model histories, ten years if quarterly and
    // eight otherwise, and f for the filters. When both kinds are wanted the larger wins. For
    // monthly data with sfc 3, f is 144 against m 96, so a span from period 1 of 1990 starts the
    // history in period 1 of 2002; with sfc 2 both are 96 and no NOTE text is written.
    const int m = sp == 4 ? 40 : 8 * sp;
    const int f = sp * nyrflt(sfc);
    if (lmodel && lsadj) {
      const char* what = h.hstfc ? "forecast" : h.hstaic ? "AIC" : h.hstarm ? "ARMA coefficients"
                                                                           : "TD coefficients";
      errhdr();
      if (f > m) {
        h.hstart = plus(mspbeg, sp, f);
        wrtfmt(eu, "(' NOTE: The default starting date determined by the ',            'length of the maximum',/,                                        '       seasonal filter from the seasonal adjustment was ',       'used since it is',/,                                             '       later than the default starting date for the ',a,         ' history analysis.')",
               what);
      } else {
        h.hstart = plus(mspbeg, sp, m);
        if (f < m)
          wrtfmt(eu, "(' NOTE: The default starting date of the ',a,' history ',         'analysis has been',/,                                            '       used since it is later than the default starting ',       'date determined by',/,                                           '       the length of the maximum seasonal filter from ',         'the seasonal adjustment.')",
                 what);
      }
    } else if (lmodel) {
      h.hstart = plus(mspbeg, sp, m);
    } else {
      h.hstart = plus(mspbeg, sp, f);
    }
  }

  // 10. The end of the revision tables.
  const Date spnend = plus(mspbeg, sp, nspobs - 1);
  // An end date has a use only in the tables of seasonal adjustment estimates; for model histories
  // alone it is replaced by the last observation, with a warning.
  if (h.hendtb.year != 0 || h.hendtb.period != 0) {
    if (!lsadj) {
      note({"WARNING: Ending date of revisions valid only for estimates derived from",
            "         seasonal adjustment (seasonally adjusted data, seasonal factors",
            "         trends, etc.)."},
           wrnu);
      writln("         Ending date of history analysis reset to end of series.", wrnu, eu, true);
      h.hendtb = spnend;
    } else {
      if (h.hendtb.year <= 1899) h.hendtb.year += 1900;
      // The tables cannot go past the data: later rows would be revisions
      // of nothing.
      if (before(spnend, h.hendtb, sp)) {
        writln("WARNING: Ending date of history analysis reset to end of series.", wrnu, eu, true);
        h.hendtb = spnend;
      }
    }
  } else {
    h.hendtb = spnend;
  }

  // A move of the start to d, with its NOTE when the start was given.
  auto advanced = [&](const Date& d, int k, std::string_view tail1, std::string_view tail2,
                      bool warning) {
    // The start moves whether or not it was given. The NOTE and the withdrawal of the indirect
    // history below apply to a given start.
    h.hstart = d;
    if (given) {
      const std::string dl = label(d, sp);
      // The callers test errflg after each call, because this return leaves the lambda and not
      // revchk.
      if (runctl.errflg) return;
      const std::string k_ = std::to_string(k);
      if (warning) {
        note({"WARNING: The start of the history analysis has been changed to " + dl,
              "         to allow " + k_ + std::string(tail1), std::string(tail2)},
             wrnu);
      } else {
        note({"NOTE: The start of the history analysis has been advanced to " + dl,
              "      to allow " + k_ + std::string(tail1), std::string(tail2)},
             wrnu);
      }
      // The components collected their adjustments from the start the user gave, so an indirect
      // history from the moved start would not match them; the message names the date to use
      // instead.
      if (cmpst.hcmpst > 0) {
        indirect_lines(warning ? "         " : "      ", dl, wrnu);
        cmpst.hcmpst = 0;
      }
    }
    // From here on the start counts as a default one: a second move is silent, and the later
    // messages use the wording for default dates.
    given = false;
  };

  // 11. The model span.
  if (lmdl) {
    // Observations from the start of the model span to the start of the history, both included. A
    // model span from period 1 of 1994 and a history from period 1 of 1998 give 49 monthly
    // observations, so the candidate is period 1 of 1999.
    const int n = periods(mdlbeg, h.hstart, sp) + 1;
    if (n < 60) {
      if (!h.hfixmd) {
        const Date cand = plus(mdlbeg, sp, 60);
        // Moving the start is preferred, but it must leave data after it. Otherwise the parameters
        // are held fixed, so that short spans need not re-estimate them.
        if (before(cand, mspend, sp)) {
          advanced(cand, 60, " observations between the start of the model span",
                   "      and the start of the history analysis.", false);
          if (runctl.errflg) return;
        } else {
          h.hfixmd = true;
          // If the model span began later than the data, it is widened to the whole data span;
          // mdlbeg is the caller's variable and changes there too.
          if (before(mspbeg, mdlbeg, sp)) {
            mdlbeg = mspbeg;
            note({"NOTE: Since the number of observations modeled is less than 60,",
                  "      regARIMA model span will be reset and regARIMA model parameters",
                  "      will be held fixed during the history analysis."},
                 wrnu);
          } else {
            note({"NOTE: Since the number of observations modeled is less than 60,",
                  "      regARIMA model parameters will be held fixed during the ",
                  "      history analysis."},
                 wrnu);
          }
        }
      } else if (n - rgmdsc.nlost < rgmdsc.npresm) {
        // With parameters already fixed, 60 observations are not required, just enough for those
        // lost to differencing and those the model needs before it. With nlost 13 and npresm 2, 14
        // observations fail the test and k is 16.
        const int k = rgmdsc.nlost + 1 + rgmdsc.npresm;
        const Date cand = plus(mdlbeg, sp, k);
        if (before(cand, mspend, sp)) {
          advanced(cand, k, " observations between the start of the model span",
                   "      and the start of the history analysis.", false);
          if (runctl.errflg) return;
        } else {
          mdlbeg = mspbeg;
          // Counted again from the start of the data, since the line above has widened the span.
          // If even that is too short, the run ends with an error.
          if (periods(mdlbeg, h.hstart, sp) + 1 >= k) {
            note({"NOTE: regARIMA model span will be reset during the history analysis."}, wrnu);
          } else {
            // mdltxt is longer than its text, so it is cut to mstlen; the max keeps a negative
            // length from becoming a huge unsigned one.
            const std::string txt =
                rgmdsc.mdltxt.substr(0, static_cast<std::size_t>(std::max(rgmdsc.mstlen, 0)));
            writln("ERROR: There must be at least " + std::to_string(k) +
                       " observations between the start of",
                   scr, eu, true);
            writln("       the model span and the start of the history analysis when a", scr, eu,
                   false);
            writln("       " + txt + " ARIMA model is present.", scr, eu, false);
            clear_indhst();
            abend();
            return;
          }
        }
      }
    }
  }

  // 12. Five years for the moving-average filters.
  if (ltessel) {
    const int n = periods(mspbeg, h.hstart, sp) + 1;
    if (n < 5 * sp) {
      const Date cand = plus(mspbeg, sp, 5 * sp);
      if (before(cand, mspend, sp)) {
        // The message counts in years, hence 5 here, while the candidate itself was moved by 5 *
        // sp periods.
        advanced(cand, 5, " years between the start of the data span and the start",
                 "      of the history analysis.", false);
        if (runctl.errflg) return;
      } else if (!lmodel) {
        writln("ERROR: There must be at least 5 years between the start of", scr, eu, true);
        writln("       the data span and the start of the history analysis when seasonal", scr, eu,
               false);
        writln("       adjustment is performed.", scr, eu, false);
        clear_indhst();
        abend();
        return;
      } else {
        // With a model history still wanted, the run goes on without the seasonal adjustment
        // kinds. lsadj has to be cleared with them, because the caller receives it.
        h.hstsa = h.hstsac = h.hsttr = h.hsttrc = h.hstsf = false;
        clear_indhst();
        lsadj = false;
        note({"NOTE: There must be at least 5 years between the start of",
              "      the data span and the start of the history analysis when seasonal",
              "      adjustment is performed."},
             wrnu);
        writln("      History analysis of seasonal adjustments, trends, and their", wrnu, eu, true);
        writln("      related changes are not performed.", wrnu, eu, false);
      }
    }
  }

  // 13. Five years for the irregular-component regression.
  if (xregst > 0) {
    Xrgopt& x = xrgopt;
    // The same pattern as for the model span, applied to the span of the irregular regression. The
    // threshold is 60 observations whatever sp is, so five years of monthly data but fifteen of
    // quarterly.
    const int n = periods(x.xspbeg, h.hstart, sp) + 1;
    if (n < 60) {
      const Date cand = plus(x.xspbeg, sp, 60);
      if (before(cand, mspend, sp)) {
        advanced(cand, 60, " observations between the start of the ",
                 "         irregular regression and the start of the history analysis.", true);
        if (runctl.errflg) return;
      } else {
        x.xspbeg = mspbeg;
        // If the coefficients were already held fixed, the NOTE mentions just the reset of the
        // span.
        if (!h.hfxtsr) {
          h.hfxtsr = true;
          note({"NOTE: Span for irregular regression will be reset and the irregular regression",
                "      coefficients will be held fixed during the history analysis."},
               wrnu);
        } else {
          note({"NOTE: Span for irregular regression will be reset."}, wrnu);
        }
      }
    }
    // Outside the length test on purpose of the fixed case: coefficients fixed by the user's
    // option or a moment ago cannot also be re-estimated yearly, so xspper is cleared either way.
    if (x.xspper > 0 && h.hfxtsr) {
      x.xspper = 0;
      note({"NOTE: Irregular component regression parameters will not be re-estimated",
            "      once a year during the revisions history analysis."},
           wrnu);
    }
  }

  // 14. Data for the tables.
  const int d = periods(h.hstart, h.hendtb, sp);
  // The start is final from here on, so this label and d serve all the remaining messages and
  // checks. A d of 0 means start and table end coincide.
  const std::string startl = label(h.hstart, sp);
  if (runctl.errflg) return;
  // A start after the last observation leaves no end point, whatever the
  // end of the tables: the data cannot hold them either.
  if (d < 0 || before(spnend, h.hstart, sp)) {
    if (given)
      writln("NOTE: Not enough data to perform history analysis starting in " + startl + ".", wrnu,
             eu, true);
    else
      note({"NOTE: Not enough data to perform history analysis using default starting",
            "      date; use start argument in history spec to override default."},
           wrnu);
    writln(std::string("      See Section 7 of the ") + PRGNAM + " Reference Manual.", wrnu, eu,
           false);
    // Too little data is no error: the run continues without a history.
    give_up();
    return;
  }

  // 15. Forecast leads against the data.
  if (h.nfstep > 0 && h.hstfc) {
    for (int i = h.nfstep; i >= 1; --i) {
      int& lead = h.hfstep[static_cast<std::size_t>(i)];
      // A lead may be as long as d but not longer. With d 10 and leads 1 and 12, lead 12 is
      // dropped and nfstep becomes 1. Walking down from the longest keeps the remaining leads
      // packed in 1 .. nfstep.
      if (lead <= d) continue;
      if (given)
        tnote(wrnu,
              "(/,' NOTE: Not enough data to perform forecast history ',            'analysis for lag ',a,/,'       starting in ',a,'.',           /,'       See ',a,' of the ',a,' ',a,'.')",
              lagtxt(lead), startl, "Section 7", PRGNAM, "Reference Manual");
      else
        tnote(wrnu,
              "(/,' NOTE: Not enough data to perform forecast history ',            'analysis for lag ',a,/,                                         '       from default starting date.',/,                         /,'       See ',a,' of the ',a,' ',a,'.')",
              lagtxt(lead), "Section 7", PRGNAM, "Reference Manual");
      lead = 0;
      --h.nfstep;
    }
    // When every lead has gone, the history is switched off and the return comes before hstspn, so
    // the span positions are not computed on this path.
    if (h.nfstep == 0) {
      histst = HSTNON;
      return;
    }
  }

  // 16.
  hstspn(mspbeg, sp, first, last);

  // 17, 18. The revision lags.
  if (h.nsalag > 0)
    lyrlags = check_lags(h.hsalag, h.nsalag, d, sp, "seasonal adjustments", given, startl, wrnu);
  // Each list is held against the same d and start label. If neither holds a lag, lyrlags stays
  // false as set in step 1.
  if (h.ntrlag > 0)
    lyrlags = check_lags(h.htrlag, h.ntrlag, d, sp, "trends", given, startl, wrnu);
}

}  // namespace hv
