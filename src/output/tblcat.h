/*
** The table catalogue and the table request flags.
**
** Every table the program can print or save has a fixed number 1 .. NTBL.
** The catalogue `tblcat` is the constant description of these tables: the
** spec that owns each one, the name and code by which that spec's print
** and save arguments ask for it, its save-file extension, its graphics
** name, its printed label and title, and the print levels it belongs to.
** The request flags `tblflg` say, for the specification being run, which
** tables are printed and which are saved.  Analyses name tables only by
** their numbers and test the two flags before they print or save.
**
** Invariants:
**   - tblcat[t] describes table t for 1 <= t <= NTBL; slot 0 is empty;
**   - the tables of one spec form one block of consecutive numbers; the
**     blocks of tblblk follow one another and cover 1 .. NTBL;
**   - a table has a save file exactly when its file kind is Tblfil::save;
**     its extension is then its code blank-padded to 3 characters, and
**     "xxx" for every other table;
**   - svdflt[t] holds exactly for the diagnostics entries (Tblfil::diag);
**   - the "none" level holds no table and the "all" level every table.
*/
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "hvlimits.h"

namespace hv {

// What the save flag of a table asks for.
enum class Tblfil : unsigned char {
  none,  // nothing: the table is only printed
  save,  // a save file named by the table's extension
  diag,  // the owning analysis writes its diagnostics to the diagnostics file
};

// One table of the catalogue.  Texts are lower case except label and title.
struct Tblent {
  int no = 0;                // table number (equal to the index)
  std::string_view name;     // name of the print argument (at most 24 characters)
  std::string_view code;     // short name, 2 or 3 characters
  Tblfil file = Tblfil::none;
  std::string_view levels;   // letters b, d, t of the levels brief, default, alltables
  std::string_view grfnam;   // first field of the graphics index line; may be empty
  std::string_view label;    // printed label such as "D 10"; may be empty
  std::string_view title;    // description; may hold the marks '%' and '^'; may be empty
  std::string_view savspl;   // save name when it is spelt unlike name, else empty
};

// The block of table numbers that one spec owns.
struct Tblblk {
  std::string_view spec;  // spec name
  int base = 0;           // tables before the block
  int n = 0;              // tables in the block
};

inline constexpr int NTBLK = 18;  // specs that own tables
// The first table of the signal-extraction module's block ("vorne"): the
// model-based tables, which keep forecast captions of their own.
inline constexpr int TBLVRN = 349;

// Tables whose print and save flags the analysis sequence tests itself.
inline constexpr int TBLMVA = 6;    // seriesmvadj
inline constexpr int TBLTRN = 20;   // transformed (for regARIMA modelling)
inline constexpr int TBLATR = 21;   // aictransform
inline constexpr int TBLRMX = 22;   // regressionmatrix
inline constexpr int TBLAIC = 23;   // aictest
inline constexpr int TBLCHI = 34;   // chi2test
inline constexpr int TBLDWT = 35;   // dailyweights
inline constexpr int TBLOPT = 58;   // options (of the estimation)
inline constexpr int TBLITR = 59;   // iterations (of the estimation)
inline constexpr int TBLMDL = 61;   // model (the saved model file)
inline constexpr int TBLRCM = 62;   // regcmatrix
inline constexpr int TBLEST = 63;   // estimates
inline constexpr int TBLACM = 64;   // armacmatrix
inline constexpr int TBLLKS = 65;   // lkstats
inline constexpr int TBLLKF = 66;   // lformulas
inline constexpr int TBLRTS = 67;   // roots
inline constexpr int TBLREF = 68;   // regressioneffects
inline constexpr int TBLRSD = 69;   // residuals
inline constexpr int TBLAFC = 71;   // averagefcsterr
inline constexpr int TBLOHD = 72;   // outlier header
inline constexpr int TBLOIT = 73;   // outlier iterations
inline constexpr int TBLTLS = 75;   // temporaryls
inline constexpr int TBLCK1 = 77;   // check: acf, the first of tables 77 to 84
inline constexpr int TBLHST = 83;   // check: histogram
inline constexpr int TBLNRM = 84;   // check: normalitytest
inline constexpr int TBLDW = 85;    // check: durbinwatson
inline constexpr int TBLFRT = 86;   // check: friedmantest
inline constexpr int TBLSPR = 94;   // specresidual
inline constexpr int TBLQS = 113;   // qs
inline constexpr int TBLQSI = 114;  // qsind
inline constexpr int TBLTPK = 115;  // tukeypeaks
inline constexpr int TBLQCH = 116;  // qcheck
inline constexpr int TBLNP = 117;   // npsa
inline constexpr int TBLNPI = 118;  // npsaind
inline constexpr int TBLH1 = 180;   // tesseleaster (H 1)
inline constexpr int TBLXRM = 237;  // xregressionmatrix
inline constexpr int TBLXRC = 238;  // xregressioncmatrix
inline constexpr int TBLCMS = 289;  // compositesrs (A 1 of a composite aggregate)
inline constexpr int TBLCMP = 333;  // compositeplot
inline constexpr int TBLITT = 296;  // indtest (composite smoothness diagnostics)

// The print levels, numbered as the columns of prtlvl (slot 0 unused).
inline constexpr int LVLDEF = 1;  // "default"
inline constexpr int LVLNON = 2;  // "none"
inline constexpr int LVLBRF = 3;  // "brief"
inline constexpr int LVLALT = 4;  // "alltables"
inline constexpr int LVLALL = 5;  // "all"
inline constexpr int NLVL = 5;

// A constant packed string list (position vector from index 0, ptrs[0] = 1).
struct Pcklst {
  std::string_view list;
  const int* ptrs;
  int n;
};

extern const std::array<Tblent, NTBL + 1> tblcat;
extern const std::array<Tblblk, NTBLK> tblblk;
// prtlvl[t][l]: table t belongs to print level l.  Its "default" column is
// also the vector of default print flags.
extern const std::array<std::array<bool, NLVL + 1>, NTBL + 1> prtlvl;
// Save-file extension of each table, 3 characters ("xxx" without a file).
extern const std::array<std::string_view, NTBL + 1> tblext;
// The diagnostics entries, whose save flag is on whenever the diagnostics
// file is written.
extern const std::array<bool, NTBL + 1> svdflt;

// The titles of the tables as a packed list, one element per table number
// (empty elements for the tables without a title); the printed labels, one
// element per table number; and the alternative labels used for the second
// form of some captions, one element for each of tables 1 .. NTBL - 1.
extern const Pcklst tblttl;
extern const Pcklst tbllbl;
extern const Pcklst altlbl;

// The request flags of the specification file being run.  Lifetime: file.
struct Tblflg {
  std::array<bool, NTBL + 1> prttab{};  // print table t
  std::array<bool, NTBL + 1> savtab{};  // save table t (diagnostics entry: write its diagnostics)
  bool appfct = false;  // saved tables run to the last forecast
  bool appbct = false;  // saved tables start at the first backcast
};

extern Tblflg tblflg;

// Save name of table t: the name its spec's save argument accepts; empty
// for a table without a save file.  1 <= t <= NTBL.
std::string_view tblsvn(int t);

// tblnvr: true for the tables that have a save file in the catalogue but
// whose values no stage of the program ever makes: the module's series
// forecast decomposition (363) and its four pseudo-innovation tables (370
// to 373).  A save request for one could give no file, so the reader
// refuses it.
constexpr bool tblnvr(int t) { return t == 363 || (t >= 370 && t <= 373); }

// Spec that owns table t.  1 <= t <= NTBL.
std::string_view tblspc(int t);

// Block of the tables of `spec`: base (tables before it) and n (its
// length).  Returns false, with base and n 0, when no block has that name.
bool table_block(std::string_view spec, int& base, int& n);

// Table named by a print (lsave false) or save (lsave true) argument of the
// spec whose tables are base+1 .. base+n.  `name` is compared, ignoring the
// case of letters and without abbreviation, with each table's name and then
// its code, in table order; the first match decides.  The save argument
// knows only the tables that have a save file, by their save names.
// Returns the table number, or 0 when nothing matches.
int find_table(bool lsave, int base, int n, std::string_view name);

// set_table_defaults: the output's records of file lifetime at the start
// of a specification file.  Request flags: print flags from the "default"
// level, or all off with the no-print switch; save flags all off, or on for
// the diagnostics entries when the diagnostics level is above 0; appfct and
// appbct off.  The title words (ttlwrd) and the print layout (tblfmt) at
// their start values.  Called by the reader's defaults.
void set_table_defaults(bool noprnt, int dglvl);

// tbldsc: the description of table itbl, its title with the marks filled
// in by mklbl.  With lcap false the title comes as stored (first letter as
// stored); with lcap true the first letter is upper-cased and the table's
// label and two blanks, when it has a label, go in front.
//   itbl   in   table number, 1 .. NTBL
//   desc   out  the description in its first ndesc characters (buffer of
//                150 characters, blank after the text)
//   ndesc  out  length of the description
//   lcap   in   capitalise and put the label in front
// A table without a title cannot be described: mklbl reports an internal
// error and calls abend (runctl.errflg set on return).
void tbldsc(int itbl, std::string& desc, int& ndesc, bool lcap);

}  // namespace hv
