/*
** Predefined regressors: one name of a variables list made into model
** columns.  A keyword names a predefined regressor (constant, seasonal
** effects, trading day, length of period, leap year, holidays), with its
** bracketed argument and an optional change-of-regime date; any other name
** is an outlier named by its kind and date.
**
** Checks are made in order and each refusal is an input error at the
** current token (the window messages of the holidays at the previous
** one).  For outliers, seasonal, sincos and the trading-day and
** length-of-period keywords the first refusal ends the name without
** columns; for the stock trading day and the holidays the checks of the
** period, the first year and the series type do not: their argument is
** still read and checked.  The lexer is left on the token after the name
** and its arguments, after an error too.
*/
#include <array>
#include <string>
#include <vector>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "hvlimits.h"
#include "input/argval.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "input/predrg.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/rgvars.h"

namespace hv {

namespace {

// The values are the 1-based places of the names in the keywords() table, so the two lists must
// keep the same order: "lpyear" is the eighth name and LPYEAR is 8. A new keyword needs its entry
// at the same place in both. 0 is left free to mean that no keyword matched.
enum Key {
  CONST = 1, SEASONAL, SINCOS, TD, TDNOLPYEAR, LOM, LOQ, LPYEAR, TDSTOCK, LOMSTOCK, EASTER,
  SCEASTER, LABOR, THANK, TD1COEF, TD1NOLPYEAR, TDSTOCK1COEF, EASTERSTOCK
};

const Kwtab& keywords() {
  static constexpr const Kwtab& t =
      kwtab<"const", "seasonal", "sincos", "td", "tdnolpyear", "lom", "loq", "lpyear", "tdstock",
            "lomstock", "easter", "sceaster", "labor", "thank", "td1coef", "td1nolpyear",
            "tdstock1coef", "easterstock">;
  return t;
}

// The keywords of the tesselregression spec.
bool xreg_keyword(int k) {
  // A keyword outside this set has its key put back to 0 by adpdrg, so it goes to outlier(), which
  // reports it as a variable name not found.
  return k == TD || k == TDSTOCK || k == EASTER || k == SCEASTER || k == LABOR || k == THANK ||
         k == TD1COEF || k == TDSTOCK1COEF || k == EASTERSTOCK;
}

// Indexed from 1. Sunday has no column of its own, so six columns describe the seven days.
constexpr std::array<const char*, 7> DAYS{"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Indexed from 1 to 11. December is left out because eleven effects, together with a constant,
// already determine the twelfth.
constexpr std::array<const char*, 12> MONTHS{"",    "Jan", "Feb", "Mar", "Apr", "May",
                                             "Jun", "Jul", "Aug", "Sep", "Oct", "Nov"};

// Column names of the seasonal effects when the period is not 12: 1 gives "1st", 22 gives "22nd".
std::string ordinal(int k) {
  const int t = k % 100;
  const char* s = "th";
  // The last two digits are tested first because 11, 12 and 13 take "th" whatever their last
  // digit: 12 and 112 give "th", while 22 gives "nd".
  if (t < 11 || t > 13) {
    if (k % 10 == 1) s = "st";
    else if (k % 10 == 2) s = "nd";
    else if (k % 10 == 3) s = "rd";
  }
  return std::to_string(k) + s;
}

// Changes the letters A to Z alone and does not depend on the locale.
std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// The state of one name being read.
struct Name {
  // A reference to the caller's flag: an err() deep in a helper clears the lok that adpdrg hands
  // back, so the helpers need not return their refusals separately.
  bool& lok;
  // An input error at the current token (or the previous one).
  void err(std::string_view msg, bool atprev = false) {
    // The position matters because adpdrg has already moved past a keyword when it checks it. The
    // previous token is used where the fault lies in the argument just read and not in what
    // follows it.
    inpter(PERROR, atprev ? lexst.ppos : lexst.cpos, msg);
    lok = false;
  }
  // A continuation line of the message before it.
  static void cont(std::string_view line) {
    writln(line, filpool.scrunt, iounit.errunt, false);
  }
};

// False means the run is in the fatal error state, not that the name was refused. Callers that
// have more to do must then return at once, without touching lok or lall.
bool add(std::string_view col, std::string_view grp, int code) {
  adrgef(DNOTST, col, grp, code, false, true);
  return !runctl.errflg;
}

// The bracketed integer argument after a keyword: n := the number read
// (0 when there is none).
void bracket(int maxn, int* v, int& n, bool& lok) {
  // n = 0 stands both for no bracket at all and for a bracket that could not be read. Callers test
  // nv == 0 for either case, so a bad argument also gets the "must specify" message.
  n = 0;
  if (lexst.toktyp != TLBRK) return;
  bool ok = true;
  gtintv(TLBRK, true, maxn, v, n, ok, lok);
  if (!ok) n = 0;
}

// Finds an earlier holiday regressor whatever its window: the group title holds the length, so
// "Labor" matches "Labor[8]" as well as "Labor[10]". Case is ignored on both sides.
bool is_group_prefix(std::string_view prefix) {
  for (int g = 1; g <= rgmdsc.ngttl; ++g) {
    const std::string_view t = group_title(g);
    if (t.size() >= prefix.size() && lower(t.substr(0, prefix.size())) == lower(prefix))
      return true;
  }
  return false;
}

// An outlier named by its kind and date.
void outlier(const std::string& name, const Date& begdat, const Date& enddat, int nobs, bool lser,
             bool lxreg, Name& st) {
  // The steps are to classify the name by its first letters, refuse what the context does not
  // allow, let rdotsq or rdotlr turn the dates into positions, check these against 1 .. nobs and
  // add the columns. Positions count from 1 at begdat.
  const Rgmdsc& m = rgmdsc;
  const std::string lc = lower(name);
  static const std::array<const char*, 12> two{"", "ao", "ls", "rp", "mv", "tc",
                                               "so", "tl", "qi", "qd", "", ""};
  int seq = 0, kind = 0;
  // The three-letter sequence names are tested first because "aos" also begins with "ao". A
  // sequence leaves kind at 0, so exactly one of seq and kind is set for a known name.
  if (lc.rfind("aos", 0) == 0) seq = 1;
  else if (lc.rfind("lss", 0) == 0) seq = 2;
  else
    for (int k = 1; k <= 9; ++k)
      if (lc.rfind(two[static_cast<std::size_t>(k)], 0) == 0) kind = k;
  // The irregular component regression takes single AO outliers and no other kind. Sequences are
  // refused here too, since their kind is 0.
  if (lxreg && kind != 1) {
    st.err("Irregular Component Regression variable name \"" + name + "\" not found");
    return;
  }
  if (seq == 0 && kind == 0) {
    st.err("Regression variable name \"" + name + "\" not found");
    return;
  }
  if (!lser) {
    static const std::array<const char*, 10> noser{
        "", "No time series specified for AO outliers", "No time series specified for level-shift",
        "No time series specified for ramp variable", "No time series specified for AO outliers",
        "No time series specified for TC outliers",
        "No time series specified for seasonal outliers",
        "No time series specified for temporary LS variable",
        "No time series specified for quadratic ramp (QI) variable",
        "No time series specified for quadratic ramp (QD) variable"};
    if (seq == 1) st.err("No time series specified for AO sequence (AOS) variable");
    else if (seq == 2) st.err("No time series specified for LS sequence (LSS) variable");
    else st.err(noser[static_cast<std::size_t>(kind)]);
    return;
  }
  int itype = 0, n = 0, e = 0;
  bool rdok = true;
  if (seq > 0) {
    // The reader's own message comes first; the one below points back to it. From here n and e are
    // the first and last positions of the sequence.
    rdotsq(name, begdat, enddat, m.sp, itype, n, e, rdok);
    if (!rdok) {
      st.err("See the above AOS or LSS error.");
      return;
    }
    const bool ao = seq == 1;
    // Both ends are checked against the series before their order, so a sequence with several
    // faults gets one message. A sequence of a single point (n equal to e) is refused as well.
    if (e > nobs) {
      st.err(ao ? "End of AO sequence (AOS) not within series"
                : "End of LS sequence (LSS) not within series");
    } else if (n < 1) {
      st.err(ao ? "Beginning of AO sequence (AOS) not within series"
                : "Beginning of LS sequence (LSS) not within series");
    } else if (n >= e) {
      st.err(ao ? "Beginning and end of AO sequence (AOS) reversed"
                : "Beginning of LS sequence (LSS) occurs on or after end of LS sequence (LSS)");
    } else {
      std::string lbl(10, ' ');
      // One column per position, both ends included, each in a group of its own: n = 3 and e = 5
      // give three columns. The offset is i - 1 because position 1 is begdat itself.
      for (int i = n; i <= e; ++i) {
        Date d{};
        addate(begdat, m.sp, i - 1, d);
        int nl = 0;
        datlbl(d, m.sp, lbl, nl);
        if (runctl.errflg) return;
        const std::string col = (ao ? "AO" : "LS") + lbl.substr(0, static_cast<std::size_t>(nl));
        if (!add(col, col, ao ? 113 : 114)) return;
      }
    }
    return;
  }
  // For a ranged kind n and e are the two ends; for a point outlier n alone is used below.
  rdotlr(name, begdat, m.sp, itype, n, e, rdok);
  if (!rdok) {
    st.err("See the above AO, LS, RP, SO, TL, TC, QI, or QD error.");
    return;
  }
  std::string pre;
  int code = 0;
  bool ranged = false;
  const char* what = "";
  // The prefix replaces the two letters the user typed, so the column name has one spelling
  // whatever the case of the input. ranged selects the two-ended checks, and what supplies the
  // wording of their messages.
  switch (itype) {
    case OTLAO: pre = "AO"; code = 13; break;
    case OTLLS: pre = "LS"; code = 14; break;
    case OTLTC: pre = "TC"; code = 39; break;
    case OTLMV: pre = "MV"; code = 28; break;
    case OTLSO: pre = "SO"; code = 55; break;
    case OTLRP: pre = "Rp"; code = 15; ranged = true; what = "ramp"; break;
    case OTLTL: pre = "TL"; code = 54; ranged = true; what = "temporary LS"; break;
    case OTLQI: pre = "QI"; code = 44; ranged = true; what = "quadratic ramp (QI)"; break;
    default: pre = "QD"; code = 45; ranged = true; what = "quadratic ramp (QD)"; break;
  }
  if (!ranged) {
    // A level shift may not stand on the first or the last observation, while the other point
    // kinds may: with nobs = 100 an LS needs 2 to 99 and an AO 1 to 100.
    const bool okpos = itype == OTLLS ? (n >= 2 && n <= nobs - 1) : (n >= 1 && n <= nobs);
    if (!okpos) {
      st.err("Not within series");
      return;
    }
  } else {
    const std::string w(what);
    if (e > nobs) {
      st.err("End of " + w + " not within series");
      return;
    }
    if (n < 1) {
      st.err("Beginning of " + w + " not within series");
      return;
    }
    if (n >= e) {
      st.err("Beginning and end of " + w + " reversed");
      return;
    }
  }
  // The date part stays as typed.
  const std::string col = pre + name.substr(2);
  // The result is not needed since nothing follows; adpdrg tests runctl.errflg after the call.
  // "ao1990.jan" becomes the column and group "AO1990.jan".
  add(col, col, code);
}

// Seasonal effects: period, difference and regime checks.  True when the
// columns may be added; slash := a regime follows.
bool seasonal_checks(bool lsp, bool full_stop, bool& slash, bool& regime_only, Name& st) {
  // Shared by seasonal and sincos, which are two forms of the same effects and so exclude each
  // other through the same flags. The lexer must already be past the name and its bracket, because
  // a slash at the current token is what announces a regime.
  const Rgmdsc& m = rgmdsc;
  if (!lsp) {
    st.err("No seasonal period specified to determine seasonal effects.");
    return false;
  }
  if (m.sp == 1) {
    st.err("Seasonal effects with nonseasonal data.");
    return false;
  }
  slash = lexst.toktyp == TSLASH;
  regime_only = false;
  if (slash) {
    if (m.sesrgm) {
      st.err("Already have change of regime seasonal effects.");
      return false;
    }
    // The plain effects are already in the model, so the regime may join them but the plain
    // columns must not be added twice. This returns before the test below, which would refuse the
    // name because hassrg is set.
    if (m.hassrg) {
      regime_only = true;
      return true;
    }
  }
  const std::string dot = full_stop ? "." : "";
  // A seasonal difference removes a fixed seasonal pattern, so fixed seasonal effects beside it
  // could not be estimated. The identify difference is named first when several of these flags are
  // set.
  if (m.hassrg || m.hassd || m.idsdif) {
    st.err(m.idsdif ? "Already have a seasonal difference in the identify spec" + dot
                    : "Already have seasonal effects or seasonal difference" + dot);
    return false;
  }
  return true;
}

}  // namespace

// lok is the result for this name alone and lall gathers it over the names. ltd, lhol, llom and
// llpy are only ever set to true here, so the caller must clear them before the first name of a
// list. After a fatal error the routine returns without updating lall, and the caller has to look
// at runctl.errflg.
void adpdrg(const Date& begdat, const Date& enddat, int nobs, bool lser, bool lsp, bool lxreg,
            bool& ltd, bool& lhol, bool& llom, bool& llpy, bool& lok, bool& lall) {
  Rgmdsc& m = rgmdsc;
  Priadj& p = priadj;
  lok = true;
  Name st{lok};
  const std::string name(toktext());
  const Kwtab& kw = keywords();
  int key = fndnam(false, kw.list, kw.ptrs, 1, kw.n, name);
  if (lxreg && !xreg_keyword(key)) key = 0;
  // A series type other than 1 or 2 leaves both flags false, and then neither the flow nor the
  // stock regressors are refused on account of the type.
  const bool stock = m.sertyp == 2, flow = m.sertyp == 1;
  const bool monthly = m.sp == 12;
  // Filled from slot 1. The longest list is that of sincos, at most half the seasonal period.
  std::array<int, PSP + 1> iv{};
  int nv = 0, irgm = 0;
  bool rgok = true;

  // Called on the exits that are not fatal, so that one refused name makes the whole list fail
  // while the names after it are still read and checked.
  auto done = [&]() { lall = lall && lok; };

  // The lexer moves on after the outlier has been handled, so its errors point at the name itself.
  // The keywords below move on first, because their checks need to see a bracket or a slash.
  if (key == 0) {
    outlier(name, begdat, enddat, nobs, lser, lxreg, st);
    if (runctl.errflg) return;
    nxttok();
    done();
    return;
  }
  nxttok();
  if (key == CONST) {
    add("Constant", "Constant", 1);
    done();
    return;
  }

  if (key == SEASONAL) {
    bool slash = false, only = false;
    if (seasonal_checks(lsp, true, slash, only, st)) {
      if (!only) {
        // One column fewer than the period: monthly data get Jan to Nov, quarterly data "1st",
        // "2nd" and "3rd".
        for (int k = 1; k < m.sp; ++k) {
          const std::string col = monthly ? MONTHS[static_cast<std::size_t>(k)] : ordinal(k);
          if (!add(col, "Seasonal", 2)) return;
        }
      }
      if (slash) {
        // A refusal by adrgrm arrives in rgok and clears lok without a further message from here.
        adrgrm(begdat, nobs, lsp, "Seasonal", 19, 30, irgm, !only, m.sesrgm, only, rgok);
        if (runctl.errflg) return;
        if (!rgok) lok = false;
      }
      // hassrg makes a later plain seasonal or sincos an error. With a regime it is set only for
      // RGMAFT; after any other kind the plain effects do not count as present.
      if (lok && !only && (!slash || irgm == RGMAFT)) m.hassrg = true;
    }
    done();
    return;
  }

  if (key == SINCOS) {
    const int half = m.sp / 2;
    // At most sp / 2 frequencies can be listed, 6 for monthly data. Without a usable period the
    // limit is still 1, so that the argument is read and the period error follows from
    // seasonal_checks.
    bracket(half > 0 ? half : 1, iv.data(), nv, lok);
    if (runctl.errflg) return;
    if (nv == 0) {
      st.err("Must specify the sine-cosine term explicitly.");
      done();
      return;
    }
    bool slash = false, only = false;
    if (seasonal_checks(lsp, false, slash, only, st)) {
      if (!only) {
        for (int i = 1; i <= nv; ++i) {
          const int k = iv[static_cast<std::size_t>(i)];
          const std::string tail = std::to_string(k) + "t/" + std::to_string(m.sp) + ")";
          if (!add("cos(2pi*" + tail, "Trigonometric Seasonal", 3)) return;
          if (k < 1 || k > half) {
            writln("ERROR: Cannot have a sin-cos variable pair with,", filpool.scrunt,
                   iounit.errunt, true);
            writln(fmtstr("(' i=',i4,'.')", k).substr(1), filpool.scrunt, iounit.errunt, false);
            writln("", filpool.scrunt, iounit.errunt, false);
            lok = false;
            done();
            return;
          }
          // For an even period the last frequency has no sine column: with period 12 and k = 6 it
          // would be sin(pi t), which is 0 at every whole t. Monthly data thus get at most 6
          // cosines and 5 sines, 11 columns like the seasonal effects.
          if (k < half && !add("sin(2pi*" + tail, "Trigonometric Seasonal", 3)) return;
        }
      }
      if (slash) {
        adrgrm(begdat, nobs, lsp, "Trigonometric Seasonal", 20, 31, irgm, !only, m.sesrgm, only,
               rgok);
        if (runctl.errflg) return;
        if (!rgok) lok = false;
      }
      if (lok && !only && (!slash || irgm == RGMAFT)) m.hassrg = true;
    }
    done();
    return;
  }

  // The leap year of lpyear, td and td1coef: true when it may be added.
  auto leap_checks = [&]() {
    // The length of the month or quarter already varies with the leap year, so the two may not
    // stand together. The length keywords make the opposite test on llpy.
    if (llom) {
      st.err(monthly ? "Can't add a leap year variable when using the length of month"
                     : "Can't add a leap year variable when using the length of quarter");
      Name::cont("        variable.");
      return false;
    }
    if (stock) {
      st.err("Cannot use flow leap year regressor for stock series.");
      return false;
    }
    return true;
  };
  // The plain leap year, unless present or carried by a trading-day regime.
  auto add_leap = [&]() -> bool {
    // False here is no refusal: the leap year is already in the model, or td with a regime
    // supplies it. As add() also returns false after a fatal error, callers must test
    // runctl.errflg to tell the cases apart.
    if (p.lpypres || (p.tdrgm && p.tdlpyr)) return false;
    return add("Leap Year", "Leap Year", 7);
  };

  if (key == TD || key == TDNOLPYEAR || key == TD1COEF || key == TD1NOLPYEAR || key == LOM ||
      key == LOQ || key == LPYEAR || key == LOMSTOCK) {
    if (!lsp) {
      st.err("No seasonal period specified in series spec.");
      done();
      return;
    }
    if (m.sp != 12 && m.sp != 4) {
      st.err(" Need monthly or quarterly data for trading day");
      done();
      return;
    }
    // A start year typed without its century, such as 90, is taken literally and ends here, hence
    // the hint in the message.
    if (begdat.year < 1776) {
      st.err("No trading variables before 1776.  Try including the century in");
      Name::cont("        the start date");
      done();
      return;
    }
    const bool slash = lexst.toktyp == TSLASH;
    if (key == TD || key == TDNOLPYEAR || key == TD1COEF || key == TD1NOLPYEAR) {
      const bool withlp = key == TD || key == TD1COEF;
      const bool one = key == TD1COEF || key == TD1NOLPYEAR;
      const char* ttl = one ? "1-Coefficient Trading Day" : "Trading Day";
      // Type codes of the regime columns, passed to adrgrm: 21 and 32 for the six-day form, 42 and
      // 43 for the one-coefficient form.
      const int bf = one ? 42 : 21, af = one ? 43 : 32;
      if (stock) {
        st.err("Cannot use flow trading day regressors for stock series.");
        // Called for its message alone: a user who asked for td on a stock series also hears about
        // the leap year that td would bring.
        if (withlp) leap_checks();
        done();
        return;
      }
      // With plain trading day in the model the one thing still allowed is a first change of
      // regime. The day columns are then not added again, and p.tdlpyr keeps the value the earlier
      // keyword gave it.
      if (p.tdpres) {
        if (!slash) {
          st.err("Already have trading day effects.");
        } else if (p.tdrgm) {
          st.err("Already have change of regime trading day effects.");
        } else {
          adrgrm(begdat, nobs, lsp, ttl, bf, af, irgm, false, p.tdrgm, true, rgok);
          if (runctl.errflg) return;
          if (!rgok) lok = false;
          else {
            p.tdrgkd = irgm;
            if (p.tdlpyr) p.lprgkd = irgm;
          }
        }
        done();
        return;
      }
      // A regime can be present while tdpres is false, because tdpres is set below only for a
      // plain effect or an RGMAFT regime. A second regime has to be refused here too.
      if (slash && p.tdrgm) {
        st.err("Already have change of regime trading day effects.");
        done();
        return;
      }
      // Must be set before add_leap() runs: together with p.tdrgm it tells that routine to leave
      // out the plain leap year. p.tdlomf is switched on but never off here.
      p.tdlpyr = withlp;
      if (withlp) p.tdlomf = true;
      if (one) {
        if (!add("Weekday", ttl, 41)) return;
      } else {
        for (int d = 1; d <= 6; ++d)
          if (!add(DAYS[static_cast<std::size_t>(d)], ttl, 4)) return;
      }
      if (slash) {
        adrgrm(begdat, nobs, lsp, ttl, bf, af, irgm, true, p.tdrgm, false, rgok);
        if (runctl.errflg) return;
        if (!rgok) {
          lok = false;
          done();
          return;
        }
      }
      // Without a slash irgm is still 0, so this also clears the kind left by an earlier name. The
      // leap year that comes with td or td1coef takes the same regime kind.
      p.tdrgkd = irgm;
      if (p.tdlpyr) p.lprgkd = irgm;
      p.tdpres = !slash || irgm == RGMAFT;
      // Once ltd is set the leap year is not looked at again. Stock series were turned away above,
      // so leap_checks() can refuse here only because of llom.
      if (withlp && !ltd) {
        if (leap_checks()) {
          add_leap();
          if (runctl.errflg) return;
          ltd = true;
        }
      } else {
        ltd = true;
      }
      done();
      return;
    }
    if (key == LOM || key == LOQ || key == LPYEAR) {
      // td and td1coef bring the leap year themselves, so a second length effect would repeat it.
      // tdnolpyear and td1nolpyear leave tdlpyr false and may be combined with these keywords.
      if (p.tdlpyr) {
        st.err("Can't add a length of month, quarter, or leap year variable when using");
        Name::cont("        the td or td1coef option.");
        done();
        return;
      }
      if (key == LPYEAR) {
        if (leap_checks()) {
          const bool added = add_leap();
          if (runctl.errflg) return;
          if (slash) {
            // added tells adrgrm whether the plain column was put in by this very name, p.lpypres
            // whether it was in the model before. lpypres must therefore be updated after the
            // call.
            adrgrm(begdat, nobs, lsp, "Leap Year", 24, 35, irgm, added, p.lprgm, p.lpypres, rgok);
            if (runctl.errflg) return;
            if (!rgok) lok = false;
            else p.lprgkd = irgm;
          }
          if (lok) {
            if (!slash || irgm == RGMAFT) p.lpypres = true;
            llpy = true;
          }
        }
        done();
        return;
      }
      if (llpy) {
        st.err(monthly ? "Can't add a length of month variable when using the leap year"
                       : "Can't add a length of quarter variable when using the leap year");
        Name::cont("        variable.");
        done();
        return;
      }
      if (stock) {
        st.err(monthly ? "Cannot use flow length of month regressor for stock series."
                       : "Cannot use flow length of quarter regressor for stock series.");
        done();
        return;
      }
      // The title and codes follow the period of the data, not the keyword: lom on quarterly data
      // gives "Length-of-Quarter" with code 6, and loq on monthly data "Length-of-Month" with code
      // 5.
      const char* ttl = monthly ? "Length-of-Month" : "Length-of-Quarter";
      // Taken before lompres can change. A repeated lom without a slash is accepted and adds
      // nothing; with a slash it adds the regime alone.
      const bool had = p.lompres;
      if (!had && !add(ttl, ttl, monthly ? 5 : 6)) return;
      if (slash) {
        adrgrm(begdat, nobs, lsp, ttl, monthly ? 22 : 23, monthly ? 33 : 34, irgm, !had, p.lprgm,
               had, rgok);
        if (runctl.errflg) return;
        if (!rgok) lok = false;
        else p.lprgkd = irgm;
      }
      if (lok) {
        if (!slash || irgm == RGMAFT) p.lompres = true;
        llom = true;
      }
      done();
      return;
    }
    // lomstock
    if (flow) {
      // These tests form one chain, so a name gets a single message. Quarterly data passed the
      // period check above but are refused here, as this regressor needs monthly data.
      st.err("Cannot use stock length of month regressor for flow series.");
    } else if (llpy) {
      st.err("Can't add a stock length of month variable when using the");
      Name::cont("        leap year variable.");
    } else if (!monthly) {
      st.err("Need monthly data for stock trading day");
    } else {
      const bool had = p.lompres;
      if (!had && !add("Stock Length-of-Month", "Stock Length-of-Month", 9)) return;
      if (slash) {
        adrgrm(begdat, nobs, lsp, "Stock Length-of-Month", 26, 37, irgm, !had, p.lprgm, had, rgok);
        if (runctl.errflg) return;
        if (!rgok) lok = false;
      }
      if (lok) {
        if (!slash || irgm == RGMAFT) p.lompres = true;
        llom = true;
      }
    }
    done();
    return;
  }

  if (key == TDSTOCK || key == TDSTOCK1COEF) {
    // These checks fail the input but the keyword goes on.
    if (!lsp) st.err("No seasonal period specified in series spec.");
    else if (!monthly) st.err("Need monthly data for stock trading day");
    if (begdat.year < 1776) {
      st.err("No trading variables before 1776.  Try including the century in");
      Name::cont("        the start date.");
    }
    if (flow) st.err("Cannot use stock trading day regressors for flow series.");
    // Read even after a refusal above, so that the lexer ends past the argument and the sample day
    // is checked in the same run.
    bracket(1, iv.data(), nv, lok);
    if (runctl.errflg) return;
    if (nv == 0) {
      st.err("Must specify the Stock TD sample day explicitly");
      done();
      return;
    }
    const int day = iv[1];
    if (day < 1 || day > 31) {
      st.err("Stock TD sample day must be (1:31)");
      done();
      return;
    }
    // The sample day is part of the group title, for example "Stock Trading Day[31]", which tells
    // the groups of different days apart.
    const std::string ttl = "Stock Trading Day[" + std::to_string(day) + "]";
    const bool one = key == TDSTOCK1COEF;
    const std::string gttl = one ? "1-Coefficient " + ttl : ttl;
    const int bf = one ? 47 : 25, af = one ? 48 : 36;
    const bool slash = lexst.toktyp == TSLASH;
    // tdpres is shared with the flow keywords. As there, an effect already in the model leaves
    // room for a first regime and nothing else.
    if (p.tdpres) {
      if (!slash) {
        st.err("Already have stock trading day effects.");
      } else if (p.tdrgm) {
        st.err("Already have change of regime stock trading day effects.");
      } else {
        adrgrm(begdat, nobs, lsp, gttl, bf, af, irgm, false, p.tdrgm, true, rgok);
        if (runctl.errflg) return;
        if (!rgok) lok = false;
        else p.tdrgkd = irgm;
      }
      if (lok) ltd = true;
      done();
      return;
    }
    if (one) {
      if (!add("Weekday", gttl, 46)) return;
    } else {
      for (int d = 1; d <= 6; ++d)
        if (!add(DAYS[static_cast<std::size_t>(d)], gttl, 8)) return;
    }
    if (slash) {
      adrgrm(begdat, nobs, lsp, gttl, bf, af, irgm, true, p.tdrgm, false, rgok);
      if (runctl.errflg) return;
      if (!rgok) lok = false;
      else p.tdrgkd = irgm;
    } else {
      p.tdpres = true;
    }
    ltd = true;
    done();
    return;
  }

  // The holidays: easter, sceaster, easterstock, labor, thank.
  Date last{};
  // The date of the last observation, nobs - 1 steps from the first: 24 months from January 1990
  // end in December 1991. It serves the 2100 limit of the holidays.
  addate(begdat, m.sp, nobs - 1, last);
  auto common = [&](const char* need, int firstyr, const char* before, const char* cont) {
    // need is null when the period is acceptable. These checks report and go on, so a period error
    // and a start year error can both appear for one name.
    if (!lsp) st.err("No seasonal period specified in series spec.");
    else if (need) st.err(need);
    if (begdat.year < firstyr) {
      st.err(before);
      if (cont) Name::cont(cont);
    }
  };
  if (key == EASTER || key == SCEASTER || key == EASTERSTOCK) {
    // One value for the whole model, set before any check: the last Easter keyword read decides
    // it, even when that name is refused.
    m.holknd = key == SCEASTER ? 1 : 0;
    common(lsp && m.sp != 12 && m.sp != 4 ? " Need monthly or quarterly data for an Easter effect"
                                          : nullptr,
           1901, "No Easter effect before 1901.  Try including the century in the",
           "        start date.");
    // This test and the next pair the keyword with the series type: easter and sceaster are
    // refused for stock series, easterstock for flow series.
    if (stock && key != EASTERSTOCK) st.err("Cannot use Easter regressor for stock series.");
    if (flow && key == EASTERSTOCK) st.err("Cannot use stock Easter regressor for flow series.");
    if (last.year > 2100) st.err("Cannot compute holiday effect after 2100");
    bracket(1, iv.data(), nv, lok);
    if (runctl.errflg) return;
    if (nv == 0) {
      st.err("Must specify the Easter window length explicitly", true);
    } else {
      const int w = iv[1];
      // The ranges differ at both ends: sceaster takes 1 to 24, easter and easterstock take 0 to
      // 25, so a window of 0 is valid for those two.
      if (key == SCEASTER && (w < 1 || w > 24)) {
        st.err("The Statistics Canada Easter window must be from 1 to 24.", true);
      } else if (key != SCEASTER && (w < 0 || w > 25)) {
        st.err("The Easter window must be from 0 to 25.", true);
      } else {
        const char* base = key == EASTER ? "Easter" : key == EASTERSTOCK ? "StockEaster"
                                                                          : "RaviDuzOrezad";
        const int code = key == EASTER ? 10 : key == EASTERSTOCK ? 27 : 29;
        // The window is in the column name but not in the group, so "Easter[1]" and "Easter[8]"
        // are two columns of the group "Easter". There is no duplicate check as there is for Labor
        // Day and Thanksgiving.
        if (!add(std::string(base) + "[" + std::to_string(w) + "]", base, code)) return;
        lhol = true;
      }
    }
    done();
    return;
  }
  if (key == LABOR) {
    common(lsp && !monthly ? "Need monthly data for a Labor Day effect" : nullptr, 1901,
           "No Labor Day effect before 1901.  Try including the century in",
           "        the start date");
    if (stock) st.err("Cannot use Labor Day regressor for stock series.");
    // Looked up before the window is read, but the window is still read and checked, which moves
    // the lexer past it. dup then keeps the second column out below.
    const bool dup = is_group_prefix("Labor");
    if (dup) st.err("A Labor Day regressor is already included in the regARIMA model.");
    if (last.year > 2100) st.err("Cannot compute holiday effect after 2100");
    bracket(1, iv.data(), nv, lok);
    if (runctl.errflg) return;
    if (nv == 0) {
      st.err("Must specify the Labor Day window length explicitly", true);
    } else if (iv[1] < 1 || iv[1] > 25) {
      st.err("The Labor Day window must be from 1 to 25.", true);
    } else if (!dup) {
      const std::string col = "Labor[" + std::to_string(iv[1]) + "]";
      if (!add(col, col, 11)) return;
      lhol = true;
    }
    done();
    return;
  }
  // thank
  common(lsp && !monthly ? "Need monthly data for a Thanksgiving-Christmas day effect" : nullptr,
         1939, "Thanksgiving-Christmas day effect not defined before 1939.",
         begdat.year < 100 ? "        Try including the century in the start date." : nullptr);
  if (stock) st.err("Cannot use Thanksgiving-Christmas regressor for stock series.");
  // One such regressor is allowed whatever its window, because the search looks at the start of
  // the title and not at the length in brackets.
  const bool dup = is_group_prefix("Thanksgiving");
  if (dup) {
    st.err("A Thanksgiving-Christmas regressor is already included");
    Name::cont("        in the regARIMA model.");
  }
  if (last.year > 2100) st.err("Cannot compute holiday effect after 2100");
  bracket(1, iv.data(), nv, lok);
  if (runctl.errflg) return;
  if (nv == 0) {
    st.err("Must specify the Thanksgiving day window length explicitly", true);
  } else if (iv[1] < -8 || iv[1] > 17 || iv[1] == 0) {
    st.err("The Thanksgiving day window must be from -8 to 17 (excluding 0)", true);
  } else if (!dup) {
    const std::string col = "Thanksgiving[" + std::to_string(iv[1]) + "]";
    if (!add(col, col, 12)) return;
    lhol = true;
  }
  done();
}

}  // namespace hv
