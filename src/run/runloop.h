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
  int nvorn = 0;                    // series sent to the signal-extraction module
  int nvfail = 0;                   // of which failed
};

inline Runlst runlst;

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

inline Runval runval;

// Read an input or data metafile into the entry lists.  On a fault the
// message is written and abend is called.
void gtmtfl(bool ldata, const std::string& datfil);

// The WARNING that a metafile held more than PMETA entries, on `unit` (the
// screen when the metafile is read, the log once it is open).
void mtawrn(int unit, bool ldata);

// Last position (1..n) of path that holds "/" or ":", 0 when none.
int lstsep(std::string_view path, int n);

// After the command line: the metafile, the log, the loop and its closing
// notes.  Returns the exit status of the run.
int specloop(Xopts& xo);

// With -t, the diagnostics line of a timing key and the CPU seconds now.
void cputky(std::string_view key);

// One log line per analysed series.
void qcontr(int code, int sp);

// The failure summary of a metafile run in the log.
void prtlog(const std::string& logfil);

// Open the specification's output, specification and error files.
void genfor(bool& filok, bool lchkin, int j);

// One specification from its files to its last analysis.
void tarnorun(int j, Xopts& xo, bool& inptok, bool& filok, int nspc, bool gmtex);

// Reset the factor and component arrays before an analysis.
void inifac();

// The analysis sequence of one series.
void tesselari(bool& lmodel, bool tslreq, bool cmpind, bool vrnreq, bool lcomp, bool lgraf);

}  // namespace hv
