/*
** Table headers: the title block of a printed table and the notes that
** say how its values were made, chosen by the table part, the class and
** option code of the table and the run's settings; and the second title
** line that names what a table includes or what was substituted in it.
**
** Invariant: the header changes no state but the page number.
*/
#include <algorithm>
#include <string>

#include "records/adjopt.h"
#include "records/optrec.h"
#include "platform/fmtio.h"
#include "output/caption.h"
#include "records/frcopt.h"
#include "records/hstopt.h"
#include "records/serspn.h"
#include "core/runrec.h"
#include "output/tblprt.h"
#include "output/ttlwrd.h"
#include "core/txtutl.h"
#include "core/vecutl.h"

namespace hv {

namespace {

// The items of a second title line are joined with a comma; each brings
// its own leading blank.
void joinit(std::string& items, std::string_view item) {
  // The comma goes in before an item, and only when something is already there, so " prior"
  // followed by " regARIMA" gives " prior, regARIMA" and a single item stays bare.
  if (!items.empty()) items += ',';
  items += item;
}

constexpr int PSUBLN = 105;  // longest second title line
// Indexed directly by adjopt.sfcur, so the order of the names is fixed: 4 prints "3 x 9". Element
// 0 only fills the slot below the first usable index.
constexpr std::string_view SFNAMS[8] = {"",      "Default", "3 x 3",  "3 x 5",
                                        "3 x 9", "3 x 15",  "Stable", "3 x 1"};

// The result is a view into s, not a copy, so it must not outlive the string or be kept across a
// change to it. The same holds for head below.
std::string_view trim(const std::string& s) {
  return std::string_view(s).substr(0, static_cast<std::size_t>(lentrm(s)));
}

// Clamping n keeps a stored length that is negative or larger than the string from reaching
// substr: -1 gives an empty view, and a length past the end gives the whole string.
std::string_view head(const std::string& s, int n) {
  return std::string_view(s).substr(0, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(s.size()))));
}

// The ending of the first-pass sentence, empty outside a first pass.
std::string_view first_pass_words(int cls, int xrs) {
  // This case comes first because it names the Tessel Easter effects without looking at maeast.
  // Tested after the next one, a regression first pass with maeast other than 1 would lose them
  // from the sentence.
  if (adjopt.tblprt == TPEAST && cls == TCORIG)
    return xrs == XRGFST ? "irregular regression and Tessel Easter effects"
                         : "Tessel Easter effects";
  if (xrs == XRGFST)
    return adjopt.maeast == 1 ? "irregular regression and Tessel Easter effects"
                              : "irregular regression effects";
  if (adjopt.maeast == 1) return "Tessel Easter effects";
  return {};
}

// Items joined into a second title line.
struct Items {
  std::string text;
  int n = 0;
  // Unlike joinit, the caller supplies the separator, and n lets it ask whether the next item will
  // be the first, which decides capitals and whether a line is made at all.
  void add(std::string_view item, std::string_view sep) {
    if (n > 0) text.append(sep);
    text.append(item);
    ++n;
  }
};

// The trading-day and holiday items of the composite lines.
void td_hol_items(std::string& s, bool& any) {
  const int xrs = xrgopt.xregst;
  bool td = rgefkd.rgtd == 1 || (xrs >= XRGSPC && xrgopt.xhashl);
  // Holiday is named only when hlrmv is set; the alternatives in the brackets merely say where the
  // holiday effect may come from.
  bool hol = rgefkd.hlrmv && (adjopt.maeast == 2 || rgefkd.rghol == 1 ||
                              (td && xrs >= XRGSPC && xrgopt.xhashl));
  // Tells the caller whether s was extended. A prior trading-day adjustment alone leaves it false,
  // because pritd only changes the wording of an item that is present for another reason.
  any = td || hol;
  if (td) {
    s += adjopt.pritd < 1 ? " trading day" : " combined trading day";
    if (hol) s += ", holiday";
  } else if (hol) {
    // With no trading-day item of its own the list still mentions the prior trading day when pritd
    // is positive, so holiday alone can yield two items.
    s += adjopt.pritd > 0 ? " prior trading day, holiday" : " holiday";
  }
}

}  // namespace

// An empty ending is the signal that no first pass is running, and then nothing is written. The
// state comes in as xrs, while tblsub reads xrgopt.xregst itself, so the two sentences agree only
// when the caller passes that same state.
void fstpsn(int cls, int xrs) {
  std::string_view a = first_pass_words(cls, xrs);
  if (!a.empty()) wrtfmt(iounit.outunt, "('  First pass - Estimating ',a)", a);
}

// The table part is tested first and then the class, since one class number stands for different
// tables in different parts. A branch sets made only once it has text, so a class that matches but
// has nothing to name still reports no second line.
void tblsub(std::string& line, int& len, int cls, int opt, bool& made) {
  const int part = adjopt.tblprt;
  const int xrs = xrgopt.xregst;
  const int pradj = trnopt.pradj;
  const bool prior = pradj > 1 || trnopt.nprtyp > 0;
  const bool irreg = xrs >= XRGSPC && (xrgopt.xhastd || xrgopt.xhashl);
  std::string s;
  made = false;
  // Every value other than 2 and 3 reads as leap year, so callers must first limit k to 2 .. 4.
  auto kind3 = [](int k) -> std::string_view {
    return k == 2 ? "Length of month " : k == 3 ? "Length of quarter " : "Leap year ";
  };
  if (part == TPPRIO) {
    if (cls == TCPRIO && pradj >= 2 && pradj <= 4) {
      s = "     ";
      s += kind3(pradj);
      if (priadj.tdlomf) s += "(from trading day regression) ";
      if (trnopt.nprtyp > 0) s += " and prior ";
      s += "adjustments.";
      made = true;
    } else if (cls == TCPADJ && opt == 2) {
      s = "       (Permanent prior adjustments applied to A1)";
      made = true;
    } else if (cls == TCPADJ && opt == 1) {
      Items it;
      if (prior) it.add("Prior", ", ");
      // it.n is still 0 when no prior item went in, so the first word gets the capital. With prior
      // adjustments as well, the line reads "(Prior, irregular regression adjustments applied to
      // A1)".
      if (irreg) it.add(it.n == 0 ? "Irregular regression" : "irregular regression", ", ");
      if (adjopt.maeast == 2) it.add(it.n == 0 ? " Tessel Easter" : "Tessel Easter", ", ");
      if (it.n > 0) {
        s = "     (" + it.text + " adjustments applied to A1)";
        made = true;
      }
    } else if (cls == TCCHNG) {
      std::string_view e;
      // The first test that holds names the effect, so a regressor outranks a preadjustment.
      // tdlomf stands before the pradj tests: with it set and pradj 2 the line says leap year, not
      // length of month.
      if (rgefkd.rgnlpy > 0)
        e = " leap year regressor)";
      else if (rgefkd.rgnlom >= 1)
        e = sermap.speriod == 12 ? " length of month regressor)" : " length of quarter regressor)";
      else if (rgefkd.rgnslm > 0)
        e = " stock length of month regressor)";
      else if (priadj.tdlomf)
        e = " leap year preadjustment)";
      else if (pradj == 2)
        e = " length of month preadjustment)";
      else if (pradj == 3)
        e = " length of quarter preadjustment)";
      else if (pradj == 4)
        e = " leap year preadjustment)";
      if (!e.empty()) {
        s = "     (includes";
        s += e;
        made = true;
      }
    } else if (cls == TCTD && pradj <= -2 && pradj >= -4) {
      s = "     ";
      // The sign is turned so that the negative codes share the wording of the positive ones: -3
      // gives "Length of quarter prior adjustments included from Table A2."
      s += kind3(-pradj);
      s += "prior adjustments included from Table A2.";
      made = true;
    } else if (cls == TCOTL && opt == 1) {
      Items it;
      bool ls = rgefkd.rgls == 1 || tslopt.fnlls;
      if (rgefkd.rgao == 1 || tslopt.fnlao) it.add("AO", ", ");
      // rgnls counts the ramps too, so they are subtracted before level shifts are named. With
      // rgnls 3 and rgnrmp 1 both "LS" and "ramp" appear; with 1 and 1 only "ramp" does.
      if (ls && rgefkd.rgnls - rgefkd.rgnrmp >= 1) it.add("LS", ", ");
      if (ls && rgefkd.rgnrmp > 0) it.add("ramp", ", ");
      if (rgefkd.rgtc == 1 || tslopt.fnltc) it.add("TC", ", ");
      if (it.n > 0) {
        s = "     (" + it.text + " outliers included)";
        made = true;
      }
    } else if (cls == TCTRN) {
      // Here the counts alone decide; the flags rgls and fnlls, which the outlier table also
      // requires, are not consulted.
      bool ls = rgefkd.rgnls - rgefkd.rgnrmp >= 1, rmp = rgefkd.rgnrmp > 0;
      if (ls || rmp) {
        s = "      (";
        if (ls) s += "LS";
        if (rmp) s += ls ? ", ramp" : " ramp";
        s += " outliers included)";
        made = true;
      }
    } else if (cls == TCCAF) {
      std::string it;
      if (adjopt.maeast == 2) joinit(it, " Tessel Easter");
      if (rgefkd.rghol >= 1) joinit(it, " regARIMA");
      if (xrs > XRGFST && xrgopt.xhashl) joinit(it, " irregular regression");
      if (!it.empty()) {
        s = "      (includes" + it + " holiday)";
        made = true;
      }
    } else if (cls == TCCAL) {
      s = "      (regARIMA ";
      s += rgefkd.rgtd == 1 && rgefkd.rghol == 1 ? "trading day and holiday"
           : rgefkd.rgtd == 1                    ? "trading day"
                                                 : "holiday";
      s += " factors applied to A1)";
      made = true;
    }
  } else if (part == TPITER) {
    if (cls == TCORIG) {
      std::string it;
      // Any one of the eight regressor flags is enough, and together they still add a single
      // "regARIMA" item.
      bool rg = rgefkd.rgtd == 1 || rgefkd.rghol == 1 || rgefkd.rgao == 1 || rgefkd.rgls == 1 ||
                rgefkd.rgtc == 1 || rgefkd.rgso == 1 || rgefkd.rgusea == 1 || rgefkd.rgusr == 1;
      if (prior) joinit(it, " prior");
      if (rg) joinit(it, " regARIMA");
      if (irreg) joinit(it, " irregular regression");
      if (adjopt.maeast == 2) joinit(it, " Tessel Easter");
      if (!it.empty()) {
        // Added only to a list that already has an item, so a prior trading-day adjustment by
        // itself does not produce a second title line.
        if (adjopt.pritd > 0) joinit(it, " prior trading day");
        s = "     (adjusted for" + it + " factors)";
        made = true;
      }
    } else if (cls == TCFRST && (adjopt.maeast == 1 || xrs == XRGFST)) {
      s = "  First pass - Estimating ";
      // The enclosing condition guarantees that at least one of the two effects is being
      // estimated, so these three wordings cover every case that gets here.
      s += xrs != XRGFST ? "Tessel Easter effects"
           : adjopt.maeast == 1 ? "irregular regression and Tessel Easter effects"
                                : "irregular regression effects";
      made = true;
    } else if (cls == TCXRB) {
      s = opt == 1 ? "      (trading day and holiday)"
                   : "      (prior and irregular regression trading day and holiday)";
      made = true;
    }
  } else if (part == TPINDR) {
    if (cls == TCCAF || cls == TCCAL) {
      std::string it;
      bool any = false;
      td_hol_items(it, any);
      if (any) {
        s = "      (includes";
        if (cls == TCCAF) s += " seasonal,";
        s += it + " factors)";
        made = true;
      }
    } else if (cls == TCSA && (adjopt.adjtyp == 0 || adjopt.adjtyp == 2)) {
      std::string it;
      bool any = false;
      td_hol_items(it, any);
      Items otl;
      // Level shifts and ramps share the flag fnlls; the counts then tell which of the two to
      // name.
      if (tslopt.fnlls && rgefkd.rgnls - rgefkd.rgnrmp >= 1) otl.add(" LS", ",");
      if (tslopt.fnlls && rgefkd.rgnrmp > 0) otl.add(" ramp", ",");
      if (tslopt.fnltc) otl.add(" TC", ",");
      if (tslopt.fnlao) otl.add(" AO", ",");
      // before records whether any text precedes the next group, and so whether that group needs a
      // comma. For a trading day with TC and AO outliers the list becomes " trading day, TC, AO
      // outlier".
      bool before = any;
      if (otl.n > 0) {
        if (before) it += ",";
        it += otl.text + " outlier";
        before = true;
      }
      if (tslopt.fnlusr) {
        if (before) it += ",";
        it += " user-defined effects";
        before = true;
      }
      if (before) {
        // Option codes from 2 up are indented two blanks further.
        s = opt < 2 ? "      " : "        ";
        s += "(also adjusted for" + it + ")";
        made = true;
      }
    }
  } else if (part == TPFINL) {
    if (cls == TCORIG) {
      s = "       (A1 adjusted by C20 whenever C17 = 0)";
    } else if (cls == TCPRIO) {
      s = "     (D11 with D12 trend substituted whenever C17 = 0)";
    } else if (cls == TCPADJ) {
      s = adjopt.tslmod == 1 ? "     (D13 with 0.0 substituted whenever C17 = 0)"
                             : "     (D13 with 1.0 substituted whenever C17 = 0)";
    } else if (cls == TCTD && opt >= 2 && frcopt.frctyp >= 1) {
      s = "       with forced yearly totals";
    } else if (cls == TCSA) {
      s = "      (E2 with D12+(A1-E1) value substituted whenever C17 = 0)";
    }
    // The branches of this part only fill s, so made is taken from the text; a trading-day class
    // without forced totals leaves it empty and false.
    made = !s.empty();
  }
  // Text beyond 105 characters is cut without a message. len includes the leading blanks that set
  // the indent.
  len = static_cast<int>(std::min<std::size_t>(s.size(), PSUBLN));
  line.assign(PSUBLN, ' ');
  // Replaces exactly len blanks by len characters, so line keeps its 105 characters and stays
  // blank after the text.
  line.replace(0, static_cast<std::size_t>(len), s, 0, static_cast<std::size_t>(len));
}

// The second title line is made before anything of the title block is printed, because whether it
// exists decides which title printer is called. The notes follow in a fixed order, and several
// conditions can hold for one table, so each note is tested separately.
void tblhdr(int cls, int opt, int xrs, int nobs, const Date& begdate, int sp, const double* vec,
            std::string_view title) {
  const int part = adjopt.tblprt;
  const int unit = iounit.outunt;
  // 1. The temporary and permanent prior-adjustment tables open a page.
  bool lpage = true;
  if (part == TPPRIO && cls == TCPRIO && opt >= 2) {
    if (!pgctl.rflag && (opt == 2 || opt == 3)) {
      std::string_view nm = opt == 2 ? head(priadj.tmpnam, priadj.tmplen)
                                     : head(priadj.prmnam, priadj.prmlen);
      wrtfmt(unit, pgtext.pgfmt, pgctl.ffchar, head(pgtext.pgtitle, pgtext.pttlen), pgctl.pagen,
             nm);
    }
    // The page is counted for each such table, even when rflag or an option code above 3 kept the
    // heading from being printed. lpage then tells the title printer that the page has already
    // been dealt with here.
    ++pgctl.pagen;
    lpage = false;
  }
  // 2. Title block.
  std::string line;
  int len = 0;
  bool made = false;
  tblsub(line, len, cls, opt, made);
  if (made)
    prshd2(title, std::string_view(line).substr(0, static_cast<std::size_t>(len)), begdate, sp,
           nobs, lpage);
  else
    prtshd(title, begdate, sp, nobs, lpage);
  // The title printer may have set the abort flag, and without this return the notes would be
  // written under a title that failed.
  if (runctl.errflg) return;
  // 3. The series of the A tables have no notes.
  if (part == TPPRIO && cls == TCORIG) return;
  // 4. The first-pass note.
  fstpsn(cls, xrs);
  // 5. Notes of the table part.
  if (part == TPPRIO && cls == TCPRTD && !fpeq(vec[1], DNOTST)) {
    wrtfmt(unit,
           "('  Prior daily weights   Mon     Tue     Wed    ',                'Thur     Fri     "
           "Sat     Sun',/,19X,7F8.3)",
           arr(vec + 1, 7));
  }
  if (part == TPITER || part == TPITC || part == TPINDR) {
    if (cls == TCPRIO) wrtfmt(unit, "('  Trend filter   Centered ',i3,'-term moving average')", sp);
    if (cls == TCHOL || cls == TCTRN)
      wrtfmt(unit,
             "('  Trend filter   ',i3,'-term Henderson moving average',/,        '  I/C ratio      "
             "',F6.2)",
             adjopt.hlenus, adjopt.icrat);
    // The seasonal estimates get the filter note in all three parts, but in the TPINDR part the
    // seasonal factors get it only for option 1.
    bool sfnote = cls == TCCHNG || (cls == TCSF && (part == TPITER || part == TPITC || opt == 1));
    if (sfnote) {
      bool differ = false;
      for (int k = 2; k <= sp && sp > 1; ++k) {
        // Periods 2 .. sp are compared with sfsum, and a zero entry does not count as a
        // difference. With sfsum 2, entries 2, 0, 2 leave differ false, while a single 3 sets it.
        int c = adjopt.sfper[static_cast<std::size_t>(k)];
        if (c != 0 && c != adjopt.sfsum) differ = true;
      }
      if (differ) {
        wrtfmt(unit, "('  Seasonal filter    Different moving averages used ',           'for each ',a)",
               trim(ttlwrd.perwrd));
      } else {
        // A filter index outside the names prints no name rather than
        // reading past them.
        int k = adjopt.sfcur;
        std::string_view nm = k >= 1 && k <= 7 ? SFNAMS[k] : std::string_view{};
        wrtfmt(unit, "('  Seasonal filter    ',a,' moving average')", nm);
      }
      // Sits inside the filter note, so a table without that note never mentions shrinkage.
      if (part == TPINDR && (adjopt.shrink == 1 || adjopt.shrink == 2))
        wrtfmt(unit, "('  ',a,' shrinkage technique applied to seasonal.')",
               adjopt.shrink == 1 ? "Global" : "Local");
    }
  }
  if (part == TPITER || part == TPITC) {
    if (cls == TCORIG && serspn.nbcst >= 1)
      wrtfmt(unit, "('  Includes ',i2,' backcasts.')", serspn.nbcst);
    if (cls == TCTRS)
      wrtfmt(unit, "('  Irregular component regression sigma limit   ',f5.2)", xrgopt.sigxrg);
    if (cls == TCIRW)
      wrtfmt(unit, "('  Lower sigma limit   ',f5.2,/,'  Upper sigma limit   ',         f5.2)",
             adjopt.sglow, adjopt.sgupp);
  }
  // The method lines need option 2, but the line on temporary prior adjustments is printed for
  // whatever option code the table has.
  if ((part == TPINDR || part == TPVORN) && cls == TCSA) {
    if (opt == 2 && frcopt.frctyp == 1) wrtfmt(unit, "('  Denton method used.')");
    if (opt == 2 && frcopt.frctyp == 2)
      wrtfmt(unit,
             "('  Regression method used, with lambda = ',f10.7,                 ', rho = ',f10.7,"
             "'.')",
             frcopt.frclam, frcopt.frcrho);
    if (priadj.ntmp >= 1) wrtfmt(unit, "('  Temporary prior adjustments included.')");
  }
  // The range test relies on TCORIG, TCPRIO and TCPADJ being the consecutive values 1, 2 and 3.
  if (part == TPFINL && cls >= TCORIG && cls <= TCPADJ && (rgefkd.rgao == 1 || rgefkd.rgtc == 1)) {
    std::string_view k = rgefkd.rgao == 1 && rgefkd.rgtc == 1 ? "AO & TC"
                         : rgefkd.rgao == 1                   ? "AO"
                                                              : "TC";
    wrtfmt(unit, "('  ',a,' outliers removed')", k);
  }
  if (part == TPREST && cls == TCORIG) {
    int m = adjopt.mcdval;
    int a = std::min(m, 6);
    // An even-length average falls between two periods, so a 2-term average is needed to centre
    // it, while an odd one takes 1. A value of 5 prints "5 x 1", 4 prints "4 x 2", and 9 is capped
    // to "6 x 2". The cap also keeps the length within its one-digit field.
    int b = m > 6 ? 2 : 2 - (m % 2);
    wrtfmt(unit, "('  MCD filter         ',i1,' x ',i1,' moving average')", a, b);
  }
  if (part == TPREVS) {
    if (hstopt.revpct)
      wrtfmt(unit, "('  Type of revision: Percent')");
    else
      wrtfmt(unit, "('  Type of revision: Difference')");
    bool frc = frcopt.frctyp >= 1;
    if ((cls == TCORIG || cls == TCUSR) && (frcopt.frcrnd || frc)) {
      // p1 ends with the first letter of "seasonally" and p2 with the first letter of "used"; the
      // format supplies the rest of both words, so any new wording must keep those last letters.
      // TCUSR, not rounded but with forced totals, gives "Indirect seasonally adjusted series with
      // revised yearly totals used in this analysis."
      std::string_view p1 = cls == TCORIG ? (frcopt.frcrnd ? "Rounded s" : "s")
                                     : (frcopt.frcrnd ? "Rounded indirect s" : "Indirect s");
      std::string_view p2 = frc ? "with revised yearly totals u" : "u";
      wrtfmt(unit,
             "('  ',a,'easonally adjusted series ',a,                            'sed in this "
             "analysis.')",
             p1, p2);
    }
  }
}

}  // namespace hv
