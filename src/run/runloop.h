/*
** The loop over specifications: metafiles, the run log, the per-series run
** and the analysis sequence.
**
** The entry lists hold one element per metafile entry (at most PMETA),
** each a trimmed name; the loop takes one entry per specification run.
*/
#pragma once

#include <array>
#include <string>
#include <vector>

#include "input/gtinpt.h"
#include "run/aaamain.h"

namespace hv {

// The entry lists and counters of the run.  Lifetime: run (specloop sets
// them up; cmpsrd and cmpind carry a composite run from entry to entry).
struct Runlst {
  std::vector<std::string> spclst;  // specification names
  std::vector<std::string> outlst;  // output bases
  std::vector<std::string> datlst;  // data files (data metafile only)
  std::string mtanam;               // metafile name with its extension
  bool mtalim = false;              // the metafile held more than PMETA entries
  std::vector<int> failst;          // entries that failed
  std::vector<int> opnfst;          // entries whose files failed to open
  int nhalt = 0;                    // program-error lines written
  bool cmpsrd = false;              // the last specification held a composite spec
  bool cmpind = true;               // composite switch kept across specifications
  std::string rundat;               // date of the run start, then of the last completion
};

extern Runlst runlst;

// Values of one specification run, filled by the reader and read by the
// stages.  Lifetime: file (tarnorun gives the start values again for each
// entry; genfor and the reader fill them).
struct Runval {
  std::array<double, 6> sscut{};                 // slidingspans thresholds (1..5)
  std::string sertit;                            // series title
  int sertln = 0;
  std::array<std::string, NTSLTL + 1> tslttl{};  // tessel title lines
  int ntslttl = 0;
  bool tslreq = false;  // moving-average adjustment requested
  bool vrnreq = false;  // model-based adjustment requested
  bool lmodel = false;  // a regARIMA model is to be built
  bool mdlfil = false;  // a saved model file is named
  std::string mdlfnm;   // its name
  std::string shrtnm;   // first 16 characters of the output base's file name
  bool outexs = false;  // the output file existed before the run
  bool errexs = false;  // the error file existed before the run
  bool gmtex = false;   // the graphics metafile existed before the run
  int sfc = 0;          // summary filter code for the stability drivers
  double t0 = 0;        // CPU time at the start of the run
};

extern Runval runval;

// gtmtfl: read the metafile named by fnames.specnm (input metafile) or by
// datfil (data metafile, ldata set) into runlst.spclst, outlst and datlst,
// with filpool.nspec entries and runlst.mtanam the name with its extension.
// Every fault is written on the screen and ends with abend (runctl.errflg
// set): nothing of the metafile is to be processed then.  More than PMETA
// entries give a WARNING and keep the first PMETA.
void gtmtfl(bool ldata, const std::string& datfil);

// The WARNING that a metafile held more than PMETA entries, on `unit` (the
// screen when the metafile is read, the log once it is open).
void mtawrn(int unit, bool ldata);

// mtacmp: the first entry of the metafile read by gtmtfl (ldata: a data
// metafile, whose entries all run fnames.specnm) whose specification file
// holds a composite spec while entries follow it, or 0 when there is
// none.  Reads the specification files of entries 1 .. nspec - 1 (the one
// of a data metafile once), as the lexer tokenises them, without
// reporting anything: a file that cannot be read holds no composite spec
// here, and its entry fails when it is run.
int mtacmp(bool ldata);

// cmperr: the ERROR that entry j of the metafile holds a composite spec
// and is not its last entry, naming every entry after it.  ran false: on
// the screen, before any entry ran; true: on the screen and in the log,
// when the run of entry j found the composite spec and the later entries
// are left unrun.
void cmperr(int j, bool ldata, bool ran);

// Last position (1..n) of path that holds "/" or ":", 0 when none.
int lstsep(std::string_view path, int n);

// specloop: everything after the command line.  Reads the metafile (when
// given), opens the log, runs each specification through tarnorun and
// reports its end on the screen, refuses a metafile whose composite
// specification is not its last entry, and writes the closing notes and
// the failure summary.  Returns the exit status
// of the program: 0 when every specification completed, 1 when the metafile
// or the log was refused or any specification failed.
int specloop(Xopts& xo);

// One log line per analysed series.
void qcontr(int code, int sp);

// The failure summary of a metafile run in the log.
void prtlog(const std::string& logfil);

// genfor: check the run's names and open the output (".out"), specification
// (".spc", which fnames.specnm keeps from here on) and error (".err") files.
// filok is false on return when a name is faulty (the message written and
// abend called) or a file failed to open (fopen wrote which, the files
// already opened are closed again).  j is the entry number: the first
// entry sets the form feed and clears the composite state and the
// diagnostics unit; without lchkin (-v) and with page headings the page
// number starts at 1.
void genfor(bool& filok, bool lchkin, int j);

// tarnorun: run entry j of the loop.  xo holds the command-line settings
// (its datfil the current data file of a data metafile); inptok is cleared
// by the reader and the validation on an input error; filok is cleared when
// the run's files could not be opened; nspc is the trimmed length of the
// specification name as the loop found it; gmtex tells whether the graphics
// metafile existed before.  Returns with runctl.errflg set when the
// specification failed.
void tarnorun(int j, Xopts& xo, bool& inptok, bool& filok, int nspc, bool gmtex);

// inifac: the reset of series lifetime: the factor and component arrays at
// their start values before every analysis (the run's and each re-run's).
void inifac();

// tesselari: run the analysis of the current series.  lmodel (a regARIMA
// model is built; cleared when the model is dropped), tslreq (moving-average
// adjustment), cmpind (composite switch: the indirect adjustment uses the
// moving-average method), vrnreq (model-based adjustment; cleared when a
// history keeps only estimates that need no module), lcomp (-c: a
// component only contributes its series) and lgraf (graphics output).  The
// re-run states, the irregular-regression state, the diagnostics level and
// the timer switch are read from runctl and xrgopt.  Returns with
// runctl.errflg set when a stage failed fatally.
void tesselari(bool& lmodel, bool tslreq, bool cmpind, bool& vrnreq, bool lcomp, bool lgraf);

}  // namespace hv
