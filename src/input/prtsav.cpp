/*
** The print, save and savelog arguments.
*/
#include "input/prtsav.h"

#include <array>
#include <string>

#include "input/argval.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "records/logsw.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "output/tblcat.h"
#include "core/txtutl.h"

namespace hv {

namespace {

// Turns print, save and savelog arguments into switches by walking the lexer's token stream. The
// list walk is shared: one template handles parentheses, commas and end of input, while each
// reader passes in a callable that consumes a single item. Lookups run within the block base+1 ..
// base+n, and a hit sets a flag in tblflg or logsw under the index found. Printing needs a second
// pass, because a level may stand anywhere in the list and fills in only the tables that were not
// named. An item must move past its own token, since the list walk itself advances only over the
// opening parenthesis, commas and the closing one.
struct Logkey {
  std::string_view name;
  std::string_view code;
};

// The savelog keys, in key order: each spec owns a contiguous block.
const std::array<Logkey, NLOGSW + 1> keys{{
    {"", ""},
    {"autotransform", "atr"},  // 1
    {"automodel", "amd"},  // 2
    {"autodiff", "adf"},  // 3
    {"bestfivemdl", "b5m"},  // 4
    {"mean", "mu"},  // 5
    {"finalunitroot", "fur"},  // 6
    {"alldiagnostics", "all"},  // 7
    {"automodel", "amd"},  // 8
    {"aic", "aic"},  // 9
    {"aicc", "acc"},  // 10
    {"bic", "bic"},  // 11
    {"hannanquinn", "hq"},  // 12
    {"eic", "eic"},  // 13
    {"averagefcsterr", "afc"},  // 14
    {"roots", "rts"},  // 15
    {"alldiagnostics", "all"},  // 16
    {"aictest", "ats"},  // 17
    {"chi2test", "cts"},  // 18
    {"identified", "id"},  // 19
    {"normalitytest", "nrm"},  // 20
    {"seasonalacf", "sac"},  // 21
    {"ljungboxq", "lbq"},  // 22
    {"boxpierceq", "bpq"},  // 23
    {"seasftest", "sft"},  // 24
    {"tdftest", "tft"},  // 25
    {"durbinwatson", "dw"},  // 26
    {"friedmantest", "frt"},  // 27
    {"alldiagnostics", "all"},  // 28
    {"m1", "m1"},  // 29
    {"m2", "m2"},  // 30
    {"m3", "m3"},  // 31
    {"m4", "m4"},  // 32
    {"m5", "m5"},  // 33
    {"m6", "m6"},  // 34
    {"m7", "m7"},  // 35
    {"m8", "m8"},  // 36
    {"m9", "m9"},  // 37
    {"m10", "m10"},  // 38
    {"m11", "m11"},  // 39
    {"q", "q"},  // 40
    {"q2", "q2"},  // 41
    {"movingseasratio", "msr"},  // 42
    {"icratio", "icr"},  // 43
    {"fstableb1", "fb1"},  // 44
    {"fstabled8", "fd8"},  // 45
    {"movingseasf", "msf"},  // 46
    {"idseasonal", "ids"},  // 47
    {"alldiagnostics", "all"},  // 48
    {"aictest", "ats"},  // 49
    {"aveabsrevsa", "asa"},  // 50
    {"aveabsrevchng", "ach"},  // 51
    {"aveabsrevindsa", "iaa"},  // 52
    {"aveabsrevtrend", "atr"},  // 53
    {"aveabsrevtrendchng", "atc"},  // 54
    {"aveabsrevsf", "asf"},  // 55
    {"aveabsrevsfproj", "asp"},  // 56
    {"avesumsqfcsterr", "afe"},  // 57
    {"alldiagnostics", "all"},  // 58
    {"percent", "pct"},  // 59
    {"percents", "pcs"},  // 60
    {"peaks", "spk"},  // 61
    {"dirpeaks", "dpk"},  // 62
    {"indpeaks", "ipk"},  // 63
    {"tukeypeaks", "tpk"},  // 64
    {"dirtukeypeaks", "dtp"},  // 65
    {"indtukeypeaks", "itp"},  // 66
    {"qs", "qs"},  // 67
    {"dirqs", "dqs"},  // 68
    {"indqs", "iqs"},  // 69
    {"qcheck", "qch"},  // 70
    {"npsa", "npa"},  // 71
    {"dirnpsa", "dnp"},  // 72
    {"indnpsa", "inp"},  // 73
    {"alldiagnostics", "all"},  // 74
    {"indm1", "im1"},  // 75
    {"indm2", "im2"},  // 76
    {"indm3", "im3"},  // 77
    {"indm4", "im4"},  // 78
    {"indm5", "im5"},  // 79
    {"indm6", "im6"},  // 80
    {"indm7", "im7"},  // 81
    {"indm8", "im8"},  // 82
    {"indm9", "im9"},  // 83
    {"indm10", "imt"},  // 84
    {"indm11", "ime"},  // 85
    {"indq", "iq"},  // 86
    {"indq2", "iq2"},  // 87
    {"indmovingseasratio", "isr"},  // 88
    {"indicratio", "iir"},  // 89
    {"indfstabled8", "id8"},  // 90
    {"indmovingseasf", "isf"},  // 91
    {"indidseasonal", "iid"},  // 92
    {"indtest", "itt"},  // 93
    {"alldiagnostics", "all"},  // 94
    {"vornemodel", "vmd"},  // 95
    {"halvomodel", "hmd"},  // 96
    {"tarnomodel", "tmd"},  // 97
    {"normalitytest", "nrm"},  // 98
    {"totalsquarederror", "tse"},  // 99
    {"componentvariance", "cvr"},  // 100
    {"concurrentesterror", "cee"},  // 101
    {"percentreductionse", "prs"},  // 102
    {"averageabsdiffannual", "aad"},  // 103
    {"overunderestimation", "oue"},  // 104
    {"overunderstatistics", "ous"},  // 105
    {"seasonalsignif", "ssg"},  // 106
    {"durbinwatson", "dws"},  // 107
    {"friedman", "frs"},  // 108
    {"alldiagnostics", "all"},  // 109
}};

// The place of a word here, counted from 1, is the level number used to index prtlvl, so this
// order has to agree with the LVL constants and the columns of that table.
const Kwtab& levels() {
  static constexpr const Kwtab& t = kwtab<"default", "none", "brief", "alltables", "all">;
  return t;
}

void err(std::string_view msg) { inpter(PERROR, lexst.cpos, msg); }

// Adds a hint line to the message err has just written, with no blank line between them, so it is
// called straight after err.
void check_line(std::string_view msg) { writln(msg, filpool.scrunt, iounit.errunt, false); }

// One savelog key of the block named by the current token; 0 when none.
int find_key(int base, int n, std::string_view name) {
  // Names recur between blocks, so the bounds decide the hit: with base 7 and n 9 the search
  // covers 8 to 16 and "alldiagnostics" gives 16, not 7.
  for (int k = base + 1; k <= base + n; ++k) {
    const Logkey& e = keys[static_cast<std::size_t>(k)];
    if (streqc(31, name, e.name) || streqc(31, name, e.code)) return k;
  }
  return 0;
}

// The list loop shared by the three readers: item() reads one item from
// the current token (and moves past it).  Returns false when the input
// ended inside the list.
template <class F>
bool read_list(bool& lok, F item) {
  nxttok();  // past "("
  // expect means a comma now would leave a gap, comma that the last token was one. Starting with
  // expect true and comma false rejects "(,a)" but accepts the empty list "()".
  bool expect = true, comma = false;
  for (;;) {
    const int t = lexst.toktyp;
    if (t == TEOF) {
      err("Unexpected EOF");
      lok = false;
      return false;
    }
    if (t == TRPAR) {
      // Catches a trailing comma, as in "(a,)". The list still closes normally, so reading goes on
      // after it.
      if (comma) {
        err("Found a NULL value; check your commas.");
        lok = false;
      }
      nxttok();
      return true;
    }
    if (t == TCOMMA) {
      // In "(a,,b)" the first comma finds expect false and sets it; the second finds it true and
      // is reported. Items separated by blanks alone pass, since a comma is never demanded.
      if (expect) {
        err("Found a NULL value; check your commas.");
        lok = false;
      }
      expect = comma = true;
      nxttok();
      continue;
    }
    item();
    // Once the run is flagged to end, no more tokens are read. The result is still true, because
    // false is kept for end of input.
    if (runctl.errflg) return true;
    expect = comma = false;
  }
}

// A value of save or savelog: one item, or a list of them.
template <class F>
void one_or_list(bool& lok, F item) {
  if (lexst.toktyp == TEOF) {
    // No message is written here, unlike the end of input inside a list, which read_list reports
    // itself.
    lok = false;
  } else if (lexst.toktyp == TLPAR) {
    // The result can be dropped: read_list has already cleared lok, and nothing is done after the
    // list.
    read_list(lok, item);
  } else {
    item();
  }
}

}  // namespace

// The index is used unchecked, so k must lie in the table; entry 0 is an empty filler that lets
// keys count from 1. The views refer to string literals and stay valid for the whole run.
std::string_view logkey(int k) { return keys[static_cast<std::size_t>(k)].name; }
std::string_view logcod(int k) { return keys[static_cast<std::size_t>(k)].code; }

void gtprnt(int base, int n, bool& lok) {
  // Marks tables named with either prefix, so that the level pass leaves both "+" and "-" choices
  // alone.
  std::array<bool, NTBL + 1> named{};
  int level = runctl.noprnt ? LVLNON : LVLDEF;
  bool ok = true;

  // The table named by the current token, switched on or off; a token that
  // cannot be a table name is reported and, unless it ends the list or the
  // input, passed over.
  auto table = [&](bool on) {
    // The type is kept from before any advance, because the test at the end of this lambda
    // concerns the token just examined.
    const int t = lexst.toktyp;
    int itbl = t == TNAME ? find_table(false, base, n, toktext()) : 0;
    if (itbl > 0) {
      named[static_cast<std::size_t>(itbl)] = true;
      tblflg.prttab[static_cast<std::size_t>(itbl)] = on;
    } else {
      err("Print or level argument is not defined.");
      check_line("        Check the available table names and levels for this spec.");
      ok = false;
    }
    // A closing parenthesis or comma is left for read_list: in "(+)" the missing name is reported
    // and the ")" still ends the list.
    if (t != TRPAR && t != TCOMMA && t != TEOF) nxttok();
  };
  // One item: a level, or a table with its prefix.
  auto item = [&](bool single) {
    const int t = lexst.toktyp;
    if (t == TNAME) {
      int lvl = 0;
      bool isname = false;
      kwmtch(levels(), lvl, isname);
      // There is no advance here, as kwmtch moves past a word it matches. A word it does not match
      // stays current, and table looks it up next.
      if (lvl > 0) {
        level = lvl;
        return;
      }
      table(true);
    } else if (t == TPLUS || t == TMINUS) {
      nxttok();
      table(t == TPLUS);
    } else {
      err(single ? "Prefix must be \"+\", \"-\", or nothing." : "Prefix must be \"+\", \"-\", or nothing");
      ok = false;
      nxttok();
      // A lone value has no loop to pick up what follows a bad prefix, so the name after it is
      // read here. In a list the next round does that.
      if (single) table(true);
    }
  };

  if (lexst.toktyp == TEOF) {
    lok = false;
    return;
  }
  if (lexst.toktyp == TLPAR) {
    // End of input leaves before the level pass, so tables not named keep their flags.
    if (!read_list(ok, [&] { item(false); })) {
      lok = false;
      return;
    }
  } else {
    item(true);
  }
  if (ok) {
    // Runs after the whole list, so order does not matter: with base 10 and n 3, both "(all -x)"
    // and "(-x all)", where x is table 12, set 11 and 13 from the level and leave 12 off. With
    // several levels the last one applies.
    for (int t = base + 1; t <= base + n; ++t) {
      std::size_t i = static_cast<std::size_t>(t);
      if (!named[i]) tblflg.prttab[i] = prtlvl[i][static_cast<std::size_t>(level)];
    }
  }
  // Errors were gathered in a local flag so that a failure from an earlier argument does not hold
  // back the level pass.
  lok = lok && ok;
}

void gtsave(int base, int n, bool& lok) {
  auto item = [&] {
    int itbl = lexst.toktyp == TNAME ? find_table(true, base, n, toktext()) : 0;
    // Tested before the flag is set, so a table that is known but never computed gets its own
    // message rather than the one for an unknown name.
    if (itbl > 0 && tblnvr(itbl)) {
      // Listed as saved, it would never appear.
      err(std::string("Save argument ") + std::string(toktext()) + " cannot be saved: its values are not computed.");
      check_line("        Remove it from the save argument and rerun.");
      lok = false;
    } else if (itbl > 0) {
      tblflg.savtab[static_cast<std::size_t>(itbl)] = true;
    } else {
      err("Save argument is not defined.");
      check_line("        Check the available table names for this spec.");
      lok = false;
    }
    // Advances after good and bad items alike, and only once the messages have used the token's
    // text; without it read_list would meet the same token again.
    nxttok();
  };
  one_or_list(lok, item);
}

void gtsvlg(int base, int n, bool& lok) {
  auto item = [&] {
    int k = lexst.toktyp == TNAME ? find_key(base, n, toktext()) : 0;
    if (k > 0) {
      // Switches are only turned on; keys not named keep their state, so several savelog arguments
      // add up.
      logsw[static_cast<std::size_t>(k)] = true;
    } else {
      err("Savelog argument is not defined.");
      check_line("        Check the available diagnostics for this spec.");
      lok = false;
    }
    nxttok();
  };
  one_or_list(lok, item);
}

void prtsav(std::string_view spec, bool lprint, bool& lok) {
  int base = 0, n = 0;
  // These bounds number tables of the catalogue. Savelog keys are numbered separately, so the pair
  // is of no use to gtsvlg.
  table_block(spec, base, n);
  if (lprint)
    gtprnt(base, n, lok);
  else
    gtsave(base, n, lok);
}

}  // namespace hv
