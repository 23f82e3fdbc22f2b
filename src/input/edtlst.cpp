/*
** The input validation's listings: the table flags and the savelog
** switches, the diagnostics file, the listing of the save requests, the
** echo of the specification, and a composite component joining the
** aggregate.
**
** Invariants kept:
**   - nothing is written to a unit the run has not opened;
**   - every ERROR clears inptok; WARNINGs and NOTEs leave it alone.
*/
#include "input/edtchk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "composite/composite.h"
#include "core/chkfin.h"
#include "core/dates.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/spnset.h"
#include "core/strlst.h"
#include "core/txtutl.h"
#include "core/vecutl.h"
#include "diagnostics/spcpks.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "platform/fmtio.h"
#include "platform/units.h"
#include "records/adjopt.h"
#include "records/mqrec.h"
#include "records/cmpst.h"
#include "records/edtsto.h"
#include "records/frcopt.h"
#include "records/hstopt.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serarr.h"
#include "records/mastat.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "regarima/fcst.h"
#include "regarima/rgvars.h"
#include "automdl/amdsvc.h"
#include "regarima/trnfcn.h"
#include "stability/history.h"
#include "stability/storreg.h"
#include "tessel/calmon.h"
#include "vorne/vssum.h"

namespace hv::edt {

namespace {

// The 36 diagnostics entries of the catalogue, skipped by the listing.
bool diag_entry(int t) {
  // Eighteen entries are used and the last two slots are filler, which is why the search below
  // stops at 18 instead of the array's end. With 113 to 118 (6 entries) and 268 to 279 (12) this
  // makes up the 36. An entry added here must raise both 18s as well.
  static constexpr std::array<int, 20> one{1, 41, 42, 43, 53, 84, 85, 86, 191, 192, 196, 197, 240, 295, 296, 325, 326, 330, 0, 0};
  if ((t >= 113 && t <= 118) || (t >= 268 && t <= 279)) return true;
  return std::find(one.begin(), one.begin() + 18, t) != one.begin() + 18;
}

// A star marks a file that already existed. The .udg line depends on the diagnostics level alone,
// so a .udg file opened just for graphics or metadata gets no line here.
void fixed_lines(int u, const Edtarg& a, bool ue) {
  const std::string out = trim(fnames.outnm);
  wrtfmt(u, "('  ',a,a,' ',a)", out + ".out", a.outexs ? "*" : " ", "program output file");
  wrtfmt(u, "('  ',a,a,' ',a)", out + ".err", a.errexs ? "*" : " ", "program error file");
  if (runctl.dglvl > 0)
    wrtfmt(u, "('  ',a,a,' ',a)", out + ".udg", ue ? "*" : " ", "seasonal adjustment and model diagnostics file");
  if (a.lgraf) wrtfmt(u, "('  ',a,a,' ',a)", out + ".gmt", a.gmtex ? "*" : " ", "graphics metafile");
}

void listing_heading(int u) {
  wrtfmt(u, "(/,' FILE SAVE REQUESTS (* indicates file exists and will ',         'be overwritten)')");
}

// The full listing on unit u.  When no table of its own is listed (only
// diagnostics entries are saved) the heading is still written before the
// fixed lines, so that they never stand without it.
void full_listing(int u, const Edtarg& a, bool ue) {
  // The unit and the heading flag are shared state in edtsto, not arguments of opnfil, so both
  // must be set before the loop starts.
  edtsto.srqunt = u;
  edtsto.srqhdr = true;
  for (int t = 1; t <= NTBL; ++t) {
    // The save switch first: it is off for nearly every table.
    if (!tblflg.savtab[static_cast<std::size_t>(t)] || diag_entry(t)) continue;
    int fh = 0;
    bool ok = true;
    opnfil(false, false, t, fh, ok);
  }
  // Still set when no call in the loop cleared it, so the heading has not been written yet.
  if (edtsto.srqhdr) {
    listing_heading(u);
    edtsto.srqhdr = false;
  }
  fixed_lines(u, a, ue);
}

// The short notice goes to the screen, or to the output file under quiet, and sends the reader to
// the .err file, where the listing itself is then written. With s the listing includes the tables
// to be saved; without it there are only the heading and the fixed lines.
void warning_form(const Edtarg& a, bool s, bool ue) {
  edtsto.srqunt = iounit.errunt;
  wrtfmt(runctl.quiet ? iounit.outunt : filpool.scrunt,
         "(/,' WARNING: Existing files will be overwritten by ',               'this run of ',a,'.',                                           /,10x,'A complete listing of all the files produced by ',           'this run ',                                                    /,10x,'can be found in ',a,'.err')",
         "Halvorix-Vornes", trim(fnames.outnm));
  if (s) {
    full_listing(iounit.errunt, a, ue);
  } else {
    edtsto.srqunt = iounit.errunt;
    listing_heading(iounit.errunt);
    fixed_lines(iounit.errunt, a, ue);
  }
}

// The page number moves on only when a heading is written, so callers may call this whether or not
// paging is on.
void page_heading() {
  if (!pgctl.pgflag) return;
  wrtfmt(iounit.outunt, pgtext.pgfmt, std::string(1, pgctl.ffchar),
         pgtext.pgtitle.substr(0, static_cast<std::size_t>(pgtext.pttlen)), pgctl.pagen,
         pgtext.sername.substr(0, static_cast<std::size_t>(pgctl.snmlen)));
  ++pgctl.pagen;
}

// Echo the lines of unit in, numbered, on the output file (when prt) and
// copied to unit cpy (when above 0).
void echo_lines(int in, bool prt, int cpy) {
  std::string rec;
  int n = 0;
  // Whole lines: the reader takes lines of up to 132 characters, each
  // echoed as its first 132 characters without the blanks at their end
  // (a line of none as one blank).
  while (urdrec(in, rec) == FMT_OK) {
    // Every line read is counted, blank ones too, so the printed numbers match the positions in
    // the file. The copy on cpy carries no numbers.
    ++n;
    const std::string_view head = std::string_view(rec).substr(0, 132);
    std::string_view t = head.substr(0, static_cast<std::size_t>(lentrm(head)));
    if (t.empty()) t = " ";
    if (cpy > 0) wrtfmt(cpy, "(a)", t);
    if (prt) wrtfmt(iounit.outunt, "(1x,i6,': ',a)", n, t);
  }
}

}  // namespace

void table_flags(const Edtarg& a, Msg& m) {
  auto& p = tblflg.prttab;
  auto& s = tblflg.savtab;
  const int sp = rgmdsc.sp;
  // Every period but 12 loses these tables and log switches, quarterly series included. The qcheck
  // option is dropped with a warning only, so the input stays valid.
  if (sp != 12) {
    for (int t : {93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 115, 116}) p[static_cast<std::size_t>(t)] = s[static_cast<std::size_t>(t)] = false;
    for (int k : {61, 62, 63, 64, 65, 66, 70}) logsw[static_cast<std::size_t>(k)] = false;
    if (spcopt.spcqck) {
      m.warn({"WARNING: Can only use qcheck option with monthly series."});
      spcopt.spcqck = false;
    }
  }
  if (!frcopt.frcrnd) p[210] = p[332] = false;
  if (frcopt.frctyp < 1) p[209] = p[331] = false;
  // With diagnostics on and a lag count of 0, two years of lags are taken: 24 for a monthly
  // series, 8 for a quarterly one. The print flags go off so that these lags do not bring extra
  // tables into the output; the save flags are kept.
  if (a.lmodel && runctl.dglvl > 0 && estopt.maxlag == 0) {
    estopt.maxlag = 2 * sp;
    for (int t : {77, 78, 81, 82, 83, 84}) p[static_cast<std::size_t>(t)] = false;
  }
  // Keeps the present values of the coefficients that are not fixed; the armsav entries of fixed
  // ones are left as they stand.
  if (a.lmodel)
    for (int i = 1; i <= PLAG; ++i)
      if (!rgmdsc.armfix[static_cast<std::size_t>(i)]) rgmdsc.armsav[static_cast<std::size_t>(i)] = rgmnum.armcof[static_cast<std::size_t>(i)];
  // Table 4 is the copy of the specification that echo_input makes, so this has to be settled
  // before that routine runs.
  if (!a.ldata) s[4] = false;
}

// Switches are only turned on here. A group whose "all" switch is off keeps whatever single
// switches the user chose.
void savelog_all(const Edtarg& a, int sp) {
  const auto set = [](int all, int lo, int hi) {
    if (!logsw[static_cast<std::size_t>(all)]) return;
    for (int k = lo; k <= hi; ++k) logsw[static_cast<std::size_t>(k)] = true;
  };
  if (a.tslreq) {
    set(48, 29, 47);
    set(94, 75, 93);
  }
  if (a.lmodel) {
    set(7, 2, 6);
    set(16, 9, 14);
    set(28, 20, 24);
  }
  set(58, 50, 57);
  set(74, 64, 70);
  if (sp == 12) set(74, 61, 63);
}

// Two things can end the validation here: errors found by earlier checks, and a failed open.
// Earlier errors are acted on only after the file has been opened and its notes written.
bool open_udg(const Edtarg& a, bool& inptok, bool& ue) {
  const int scr = filpool.scrunt;
  const bool diag = a.lgraf || runctl.dglvl > 0;
  std::string name;
  ue = false;
  // The graphics base name wins over the output name, so with graphics on the diagnostics go
  // beside the graphics files even when diagnostics or metadata were asked for too.
  if (a.lgraf)
    name = trim(fnames.gbase) + ".udg";
  else if (runctl.dglvl > 0 || mtdopt.metflg)
    name = trim(fnames.outnm) + ".udg";
  // No name means that neither graphics, diagnostics nor metadata was requested, so there is
  // nothing to open.
  if (name.empty()) {
    if (!inptok) {
      writln("No seasonal adjustment this run", scr, iounit.errunt, true);
      return false;
    }
    wrtfmt(scr, "(a)", " ");
    return true;
  }
  bool ok = false;
  fopen(name, diag ? "seasonal adjustment and modeling diagnostics" : "user specified metadata", "UNKNOWN",
        iounit.udgunt, ok);
  // The open found out whether the file was there.
  ue = ok ? uhadfile(iounit.udgunt) : uexists(name);
  inptok = inptok && ok;
  if (ok) runctl.udgopn = true;
  wrtfmt(scr, "('  Storing any ',a,' into ',a,/)", diag ? "diagnostics output" : "metadata", name);
  // Graphics alone needs no such note, so what stays null then. A unit of 0 is skipped, which is
  // how quiet keeps the note off the screen while the log still gets it.
  if (inptok && a.lgraf) {
    const char* what = runctl.dglvl > 0 ? "diagnostic" : mtdopt.metflg ? "metadata" : nullptr;
    if (what)
      for (int u : {runctl.quiet ? 0 : scr, iounit.logunt})
        if (u > 0)
          wrtfmt(u,
                 "(/,'  NOTE: The ',a,' ',a,' file (.udg) has been stored',          /,'        in the directory specified by the graphics ',            '(-g) option.')",
                 "Halvorix-Vornes", what);
  }
  if (ok && runctl.dglvl == 1) {
    if (runctl.timflg && a.lgraf)
      wrtfmt(scr,
             "(/,'  NOTE: The ',a,' diagnostic file (.udg) is generated ',       /,'        since both the graphics (-g) and timer (-t) ',         'options were',/,'        specified.')",
             "Halvorix-Vornes");
    else
      wrtfmt(scr,
             "(/,'  NOTE: The ',a,' diagnostic file (.udg) is generated ',       /,'        since the ',a,' option was specified.')",
             "Halvorix-Vornes", runctl.timflg ? "timer (-t)" : "graphics (-g)");
  }
  if (!inptok) {
    writln("No seasonal adjustment this run", scr, iounit.errunt, true);
    return false;
  }
  return true;
}

// Chooses where the listing goes. A printed listing goes to the output file; otherwise the user is
// warned only if some existing file would be overwritten, and new files alone pass without a word.
void save_listing(const Edtarg& a, bool ue) {
  const bool s = anytru(tblflg.savtab.data(), 1, NTBL);
  const bool p = tblflg.prttab[5] && !runctl.noprnt;
  const bool d = runctl.dglvl > 0;
  const bool exs = a.outexs || a.errexs;
  if (s) {
    if (p) {
      full_listing(iounit.outunt, a, ue);
    } else if (exs || (d && ue)) {
      warning_form(a, true, ue);
    } else {
      // Nothing known so far is overwritten, so the tables are probed with the listing unit at 0.
      // The first one that raises srqexs is enough: the full listing is then written by
      // warning_form and the probe stops.
      edtsto.srqunt = 0;
      edtsto.srqexs = false;
      for (int t = 1; t <= NTBL; ++t) {
        if (!tblflg.savtab[static_cast<std::size_t>(t)] || diag_entry(t)) continue;
        int fh = 0;
        bool ok = true;
        opnfil(false, false, t, fh, ok);
        if (edtsto.srqexs) {
          warning_form(a, true, ue);
          break;
        }
      }
    }
  } else if ((exs || d) && p) {
    // No table is saved, so the loop over the tables is not needed and the fixed lines make up the
    // whole listing.
    edtsto.srqunt = iounit.outunt;
    listing_heading(iounit.outunt);
    fixed_lines(iounit.outunt, a, ue);
  } else if (exs || (d && ue)) {
    warning_form(a, false, ue);
  }
}

void echo_input(const Edtarg& a, bool& inptok) {
  const bool prt = tblflg.prttab[4];
  const bool sav = tblflg.savtab[4];
  int cpy = 0;
  if (sav) {
    bool ok = false;
    // A copy that cannot be opened fails the input, but cpy goes back to 0 so that a requested
    // printed echo still runs.
    fopen(trim(fnames.outnm) + ".spc", "input specification file", "UNKNOWN", cpy, ok);
    inptok = inptok && ok;
    if (!ok) cpy = 0;
  }
  if (!prt && !sav) return;
  // The unit has to go back to its first line, since echo_lines reads from wherever the unit
  // stands.
  urewind(iounit.inunit);
  if (prt) {
    page_heading();
    wrtfmt(iounit.outunt, "(/,5x,'Contents of spc file ',a,//,' Line #',/,' ------')", trim(fnames.specnm));
  }
  echo_lines(iounit.inunit, prt, cpy);
  // Setting the number to 0 after closing keeps later code from taking the unit for an open one;
  // the model unit below is handled alike.
  fclose(iounit.inunit);
  iounit.inunit = 0;
  if (cpy > 0) fclose(cpy);
  if (a.mdlfil && iounit.mdlunt > 0) {
    urewind(iounit.mdlunt);
    page_heading();
    wrtfmt(iounit.outunt, "(/,5x,'Contents of model file ',a,//,' Line #',/,                    ' ------')",
           trim(a.mdlfnm));
    echo_lines(iounit.mdlunt, true, 0);
    fclose(iounit.mdlunt);
    iounit.mdlunt = 0;
  }
}

// Does nothing unless the composite state is CMPSPN and the operation code lies in 0 to 3. The
// component's values enter cmpagg with weight cmpwt between the first and last observation
// positions, and the check that follows covers the same stretch.
void add_component() {
  if (cmpst.cmpsta == CMPSPN && serdsc.cmpop >= 0 && serdsc.cmpop <= 3) {
    cmpspn(0, 0, rgmdsc.mspbeg, rgmdsc.sp);
    agrcmb(serarr.a1.data(), cmpagg.data(), serdsc.cmpop, extpos.fobpos, extpos.lobpos, extpos.fobpos,
           serdsc.cmpwt);
    chkfin(cmpagg.data(), extpos.fobpos, extpos.lobpos, aggwhat());
  }
}

}  // namespace hv::edt
