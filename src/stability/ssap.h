/*
** The comparison of the sliding spans: after the span runs have filled the
** span stores, ssap compares the spans observation by observation for up
** to five kinds (1 seasonal factors, 2 trading-day factors, 3 seasonally
** adjusted series, 4 its period-to-period changes, 5 its year-to-year
** changes), and prints S 1 (factor means by period, ssrng), S 2 (the
** percentages of unstable observations, pctrit), S 3 (breakdowns and the
** histogram, btrit and sshist) and S 7 (the span values, mlist), with
** their diagnostics keys, log lines and the save files of the lists
** (svspan).
**
** Invariants: the statistics of ssdiff and the counts of sscom are reset
** per kind by ssstat in every call of ssap (the indirect call replaces
** the direct one's after the direct tables are written); a kind that is
** not analysed has ssnun(k) NOTSET; md(r, k) is DNOTST wherever the row
** was not compared; no statistic is divided by a zero count or a zero
** reference (the value is then DNOTST, never unstable).
*/
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "hvlimits.h"
#include "stability/sspans.h"

namespace hv {

// Year indices of the breakdowns: (r - 1) div ssny reaches the span
// length plus 2 (25 for four spans of 23 years).
inline constexpr int PSSYR = 25;

// A matrix of the kinds: element [k][r], k 1 .. 5, row 1 .. PSSROW.
using Sskmat = std::array<std::array<double, PSSROW + 1>, 6>;
using Sskint = std::array<std::array<int, PSSROW + 1>, 6>;

// The difference statistics of the comparison.  Lifetime: series (ssstat
// sets a kind's fields before they are read).
struct Ssdiff {
  std::array<std::array<double, PSP + 1>, 6> avgper{};    // mean max difference by period [k][p]
  std::array<std::array<double, PSSYR + 1>, 6> avgyr{};   // mean max difference by year index [k][d]
  std::array<double, 6> mxavp{}, mxavy{};                 // largest of each
  std::array<int, 6> nsgn{}, ntp{};                       // sign changes, turning points
  std::array<std::array<int, PSP + 1>, 6> nunp{};         // unstable by period
  std::array<std::array<int, PSSYR + 1>, 6> nuny{};       // unstable by year index
  Sskint sgnflg{}, unslev{}, tpflg{};                     // per row: sign change, levels (-1 not compared), turning point
  // Additive adjustment: some compared adjusted value is <= 0 (sanpos)
  // and the mean absolute compared adjusted value (saabmn).
  bool sanpos = false;
  double saabmn = 0.0;
  // The analysis fields of the control record (set by ssap): the end of
  // span 1, the all-spans column, the row bound of the comparisons, the
  // unstable counts per kind (NOTSET: not analysed) and per class.
  int ssey = 0, ssep = 0;
  int ssnp1 = 0;
  int sslim = 0;
  std::array<int, 6> ssnun{};
  std::array<std::array<int, 5>, 6> ssncls{};
};

extern Ssdiff ssdiff;

// Period names of the tables: sspnam the printed name (January ..
// December, First .. Fourth for a quarterly series; 9 characters,
// blank-padded), sspabb the key's three characters (Jan .., 1st .. 4th).
std::string_view sspnam(int p, int ny);
std::string_view sspabb(int p, int ny);

// sstrim: s without its trailing blanks; ssnoun: the period noun
// ("month", "quarter") of the title words.
std::string_view sstrim(std::string_view s);
std::string ssnoun();

// The footnote character of kind k ("%+#$@").
char ssfch(int k);

// A page header on the output file when page headers are on.
void sspage();

// The table numbers of the kinds' S 7 lists and save files, direct (the
// indirect twin is the next number; the trading-day factors have none).
int sstbl(int k, bool indirect);

/*
** ssap: compare the spans (see the file head).
**   sf, sa, td, af  the span stores of the seasonal factors, adjusted
**                   series, trading-day factors and implied adjustment
**                   factors (the indirect ones in the indirect call)
**   cmpsta   the composite state: 6 the indirect call (indirect tables,
**            sub-labels and keys)
**   numspans, length  the span count (2 .. PSPAN, caller's promise) and length
**   dglvl    the diagnostics level (keys only above 0)
**   lyy      analyse the year-to-year changes
**   ldiff    compare the adjusted series by differences (additive only)
**   lgraf    -g: every analysed kind's list also into the graphics folder
** Returns at once when the abort flag is set after a call.
*/
void ssap(const Ssmat& sf, const Ssmat& sa, const Ssmat& td, const Ssmat& af, int cmpsta,
          int numspans, int length, int dglvl, bool lyy, bool ldiff, bool lgraf);

// sschng: c(i, j) = the lag-period changes of x for every span j and row
// i = 1 .. sbper + ntot - 1 (differences with ldiff, else percentages of
// |x(i - lag, j)|); DNOTST where i <= lag or either value is missing or
// the base is 0.
void sschng(const Ssmat& x, Ssmat& c, int nspan, int sbper, int ntot, int lag, bool ldiff);

// ssstat: compare x for kind k over rows first + 1 .. sslim - 1 into
// md(., k) and the statistics of ssdiff; chgtyp 0 levels, 1 or 2
// period-to-period changes, 3 year-to-year changes.
void ssstat(const Ssmat& x, int k, int chgtyp, int first, Sskmat& md, int nspan, bool ldiff);

// ssmxpd: compare row r of x for kind k: mdval the maximum difference,
// the row's flags and counts; nyr(0 .. PSSYR) and nper(1 .. PSP) are
// the caller's counts of compared rows by year index and period.
void ssmxpd(const Ssmat& x, int r, int k, int chgtyp, double& mdval, int* nyr, int* nper, int nspan,
            bool ldiff);

/*
** ssrng: the body of S 1 (means of the factors x by period, per span and
** for all spans, with the min and max marks, the spans' largest percent
** difference, each span's min, max and range) on the output file when
** table 270 (271 indirect) is printed, and its keys "ssran" ("issran")
** when it is saved (udg).  lrange := the range over all spans is at
** least 10; below it the WARNING is written whether or not S 1 is
** printed and the S 7 lists are forced on.  mode 1 additive.
*/
void ssrng(const Ssmat& x, int cmpsta, bool& lrange, int nspan, int mode, bool udg);

// Work of ssrng and ssmnmx: column j 1 .. nspan the spans, nspan + 1 all.
struct Ssrngw {
  std::array<std::array<double, PSP + 1>, PSPAN + 2> s{};  // sums, then means [j][p]
  std::array<std::array<int, PSP + 1>, PSPAN + 1> n{};     // factors summed [j][p]
  std::array<double, PSPAN + 2> lo{}, hi{}, rg{};
  std::array<std::array<std::string_view, PSP + 1>, PSPAN + 2> mark{};
};

// ssmnmx: finish column j of w (its range, its means, its marks); the
// all-spans column ssnp1 after every span.  A period without factors
// gets the mean DNOTST and no mark.
void ssmnmx(Ssrngw& w, int j, int nspan);

// pctrit: the body of S 2 (see the file head); idx 0 direct, 1 indirect;
// names(1 .. 5) the kinds' names; noun the period noun, suffix the title
// suffix.  Writes nothing unless one of the requests or the savelog
// switch of the percentages is set.
void pctrit(int idx, int mode, int ny, const std::array<std::string, 6>& names,
            std::string_view noun, std::string_view suffix, bool lprt, bool lsav, bool lprtyy,
            bool lsavyy);

// btrit: S 3's breakdowns of kind k by period and year (last year index
// nbyr), printed with lprt and keyed with lsav.
void btrit(int nbyr, int k, int cmpsta, std::string_view label, std::string_view name,
           bool lrange, bool ldiff, bool lprt, bool lsav);

// sshist: the histogram of the maximum differences of kind k (histx) and
// the breakdown by cut-off class, printed with lprt (with the S 7 marks
// when lprt7) and keyed with lsav; labidx the histogram's statistic
// number (2k - 1 direct, 2k indirect); lwide -w.
void sshist(const Sskmat& md, int k, int cmpsta, std::string_view label, int labidx,
            std::string_view name, bool lrange, bool lprt, bool lsav, bool lprt7, bool lwide,
            bool ldiff);

/*
** mlist: the S 7 list of kind k: x the kind's matrix, md the maximum
** differences, npages 48-row pages, label and name of the kind; spyr,
** spper(1 .. nspan) the spans' start, (nspan + 1 .. 2 nspan) their end.
** With the key of the footnotes used.
*/
void mlist(const Ssmat& x, int k, int chgtyp, const Sskmat& md, int npages, int cmpsta,
           std::string_view label, std::string_view name, int nspan, const int* spyr,
           const int* spper, bool ldiff);

// wrtmss: one row r of the list dated per-yr, footnote fn (10
// characters); lbig the E10.4 form of the values.
void wrtmss(int per, int yr, const Ssmat& x, const Sskmat& md, int nspan, int k, int r,
            std::string_view fn, bool lbig);

// ssfnot: the footnote texts fn(r) of kind k for the rows of the list,
// the switches fsw(1 .. 7) of the key entries used (1 used, NOTSET not)
// and their count nfoot.
void ssfnot(int k, int chgtyp, std::array<std::string, PSSROW + 1>& fn, std::array<int, 8>& fsw,
            int& nfoot);

// mkssky: the key of the footnotes switched on in fsw.
void mkssky(const std::array<int, 8>& fsw, int k, int chgtyp);

// svspan: the save file of table tbl (kind k): date, each span's value
// and the maximum difference of every row of the spans; lgraph into the
// graphics folder.  A file that cannot be opened ends in abend.
void svspan(const Ssmat& x, int k, const Sskmat& md, int tbl, int nspan, bool lgraph);

}  // namespace hv
