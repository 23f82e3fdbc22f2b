/*
** The option records that the specification reader fills and every later
** stage reads, the reader's own switches, and the words of the model
** description, the series span and the regression-effect kinds that the
** reader sets before and after a specification.
**
** Lifetime: file, every record here.  Each is a plain struct with one
** global instance; its default member initialisers are the values it has
** before each specification, and set_defaults (gtinpt.h) gives them again
** for every file.  An integer
** not given holds NOTSET, a real DNOTST, a date (NOTSET, NOTSET); yes/no
** words are bool.  Fields are added by the parsers that fill them.
**
** Invariants: arrays indexed from 1 have one extra slot, slot 0 unused;
** list counts never exceed the capacity of their arrays.
*/
#pragma once

#include <array>
#include <string>

#include "hvlimits.h"
#include "records/date.h"
#include "records/rgmodel.h"
#include "records/serspn.h"

namespace hv {

inline constexpr int NSPEC = 20;    // spec names of the language
inline constexpr int PUREG = 52;    // user-defined regressors
inline constexpr int PUSRCR = 1196; // characters of their names
inline constexpr int PUSRDT = PLEN * PUREG;  // their values
inline constexpr int PMTKEY = 20;   // keys (and values) of the metadata spec
inline constexpr int PMTCHR = 2000; // characters of the metadata keys (and values)

// The reader's switches, shared with the spec parsers.  All cleared at the
// start of a file.
struct Rdrsw {
  std::array<std::array<int, 2>, NSPEC + 1> spcpos = [] {
    std::array<std::array<int, 2>, NSPEC + 1> a{};
    for (auto& p : a) p = {NOTSET, NOTSET};
    return a;
  }();                   // (line, column) of each spec's name when first read
  bool hasdat = false;   // the series values have been read
  bool perfix = false;   // the seasonal period is fixed
  bool iscmpc = false;   // this series is a component of a composite
  bool regspc = false;   // the regression spec was read
  bool arimsp = false;   // the arima spec was read
  bool mdlspc = false;   // a spec that gives the ARIMA model was read
  bool ndmdl = false;    // a spec that needs a regARIMA model was read
  bool otlspc = false;   // the outlier spec was read without error
  bool tcrgiv = false;   // tcrate was given (regression or outlier spec)
  bool fcstsp = false;   // the forecast spec was read
  int appfcv = NOTSET;   // forecast spec's appendfcst: 1 yes, 0 no, NOTSET not given
  int appbcv = NOTSET;   // forecast spec's appendbcst
  bool spcspc = false;   // a spectrum spec was read while the input was acceptable
  bool reghol = false;   // the regression spec holds a holiday effect
  int npick = 0;         // candidate models of the pickmdl spec
  int estoos = NOTSET;   // estimate spec's outofsample: 1 yes, 2 no, NOTSET not given
  int pckoos = NOTSET;   // pickmdl spec's outofsample
  std::array<bool, 3> prsvfm{};  // prior series 1, 2 read from a save-layout file
  bool sadjfl = false;   // a seasonal adjustment is done
};

// Transformation and user prior adjustment (transform spec).
struct Trnopt {
  int trnfun = NOTSET;       // 0 auto, 1 log, 3 logistic, 4 none, 5 power, 6 sqrt or inverse
  double trnpow = DNOTST;    // Box-Cox power (0 log)
  int pradj = 0;             // adjust: 1 none, 2 lom, 3 loq, 4 lpyear; 0 not given
  std::array<int, 3> prmode{NOTSET, NOTSET, NOTSET};  // 0 percent, 1 ratio, 2 diff
  int nprtyp = 0;            // user prior-adjustment series (0 to 2), one type each
  std::array<int, 3> prtype{NOTSET, NOTSET, NOTSET};  // kind of each: 1 temporary, 2 permanent
  bool prflag = false;       // the combined prior factors are usable
  bool tptrnd = false;       // temppriortrend
  std::string trnttl = [] {
    std::string t(79, ' ');
    t.replace(0, 12, "User-defined");
    return t;
  }();                       // title of the prior series (79 characters)
  int trntln = 12;
  bool prflg2 = false;       // the second prior switch, set from prflag by the validation
  // Leap-year (or length-of-period) prior factors stand in for the leap
  // year of the trading-day regressors of a transformed series (lpyprs),
  // and the trading-day test kept them (lpypnd).
  bool lpyprs = false;
  bool lpypnd = false;
};

// Prior-adjustment words of the calendar regressors.
struct Priadj {
  // The user series first and the combined factors last, every field with
  // a start value between them: the start-up constructor then writes the
  // page on which those fields meet the first positions of the combined
  // factors, which every run fills, instead of a page of their own.
  // prtmp, prprm and prfact have no initializer: the record starts with
  // the loader's zeros, and its reset clears the user series when usrwrt
  // says they were written and the combined factors over 0 .. prfend, the
  // range their writers raise to cover what they write (beyond it they
  // are zero).
  std::array<double, PLEN + 1> prtmp, prprm;
  bool usrwrt = false;  // set before anything writes prtmp or prprm
  int prfend = 0;
  bool tdlomf = false;  // the regression variables include td or td1coef
  bool tdpres = false;  // a plain trading-day regressor is in the model
  bool tdrgm = false;   // a trading-day change of regime was added
  bool tdlpyr = false;  // the trading-day regressor carries the leap year
  int tdrgkd = 0;
  Date tdrgdt{};
  bool lompres = false;  // a length-of-period regressor is in the model
  bool lpypres = false;  // a leap-year regressor (lpyear) is in the model
  bool lprgm = false;
  int lprgkd = 0;
  Date lprgdt{};
  // The user prior-adjustment series: temporary and permanent factors.
  // Their values as read (ntmp, nprm of them from tmpbeg, prmbeg; 0 when
  // not given); setprr turns percentages into ratios in place, puts
  // neutral values in front of a series that starts within the backcasts
  // and extends a series that ends early with neutral values.
  int ntmp = 0;        // temporary prior factors
  double prcnst = DNOTST;  // constant added to the series
  int nprm = 0;        // permanent prior factors
  Date tmpbeg{}, prmbeg{};
  int tmpidx = 0, prmidx = 0;  // position of prfdat in each after setprr (prmidx 1: built-in factors only)
  // The combined prior factors (prfact, below): prfnob values from prfdat,
  // ratios (neutral 1) or, with prmode 2, differences (neutral 0); prfbeg
  // the position of the first observation of the span (1 + the backcasts).
  Date prfdat{};
  int prfnob = 0, prfbeg = 0;
  int prmode = 1;      // 2: the prior factors are differences, else ratios
  // Prior factors are carried in serarr.a2 (positive): set by the A tables
  // of the moving-average adjustment from prflag, raised to 1 by its D
  // iteration when the model's outlier and user-defined effects join them.
  int prfuse = 0;
  std::string prttl = std::string(64, ' ');  // combined prior title (prtlen characters)
  int prtlen = 0;
  std::string tmpnam = std::string(64, ' ');  // name of the temporary prior series
  int tmplen = 0;
  std::string prmnam = std::string(64, ' ');  // name of the permanent prior series
  int prmlen = 0;
  std::array<double, PLEN + 1> prfact;
};

// The identify spec.  Without the spec both counts stay 0.
struct Idnopt {
  int ndiff = 0;   // nonseasonal differencing orders requested
  int nsdiff = 0;  // seasonal differencing orders requested
  std::array<int, 4> idndif{};  // the nonseasonal orders (1 .. ndiff)
  std::array<int, 4> idnsdf{};  // the seasonal orders (1 .. nsdiff)
  int idnlag = NOTSET;          // maxlag
};

struct Mdlopt {
  bool estreq = false;  // the regARIMA model is to be estimated
  bool otlao = false;   // outlier types identified automatically
  bool otlls = false;
  bool otltc = false;
  bool addone = true;   // outlier method addone (false: addall)
  bool ljungcv = false; // outlier defaultcritical ljung (false: corrected)
  bool outofs = false;  // out-of-sample forecast errors in model comparisons
  int adjreg = 0;       // adjustreg: 1 none, 2 td, 3 all; 0 not given
  bool fclgnm = false;  // forecast spec's lognormal
  bool estprm = true;   // estimate spec parms: estimated (false: fixed, only evaluated)
  bool rmcnst = false;  // estimate spec removeconstant
  bool eastmn = true;   // regression spec eastermeans: Easter means from the built-in table
  bool trndtc = false;  // regression spec trendtc
  bool chi2ts = false;  // regression spec chi2test
};

struct Estopt {
  int nread = 0;            // observations read
  int spnidx = 0;           // position of the span start among the values read (the validation)
  Date sbeg{1, 1};          // date of the first observation read
  Date mdlbeg{}, mdlend{};  // model span
  Date otlbeg{}, otlend{};  // outlier test span
  int lsrun = 0;            // run length of the level-shift cancellation tests
  int maxlag = 0;           // check spec's maxlag, 0 not given
  int nfcexc = 0;           // forecast spec's exclude
  int maxitr = 1500;        // estimate spec maxiter
  int mxnlit = 40;          // estimate spec maxnliter
  Date usrbeg{};            // date of the first user-regressor observation
  int nusrob = 0;           // user-regressor observations
};

struct Aicopt {
  int aictd = 0;       // trading-day test requested (positive)
  int aiclom = 0;      // length of month, quarter or leap year (1, 2, 3)
  bool aiceas = false;
  bool aicusr = false;
  int aicekd = 0;      // Easter test kind: 1 easter, 2 easterstock
  bool aicall = false; // testalleaster
  std::array<double, 5> aicdif{0.0, 0.0, 0.0, 0.0, 0.0};  // aicdiff of each test (1 .. 4)
  double traicd = DNOTST;  // the transform spec's aicdiff
  // What the tests compare, set by the input validation: the trading-day
  // kinds (slot 1 none, then the kind asked and its one-coefficient
  // variant, naictd of them) with the kind chosen (0 until a test has
  // run) and the stock day of a stock test; the Easter windows (slot 1
  // -1: no Easter effect; 99 all the windows together), naiceas of them.
  std::array<int, 4> aictdl{};
  int naictd = 0;
  int aictdc = 0;
  int aicstk = 31;
  std::array<int, 7> aiceaw{};
  int naiceas = 0;
  // What the tests found: the AICC of the model without the effect less
  // that of the preferred model with it (trading day, length of period,
  // Easter, user regressors), and the Easter window chosen (-1 none, 99
  // all the windows together).
  double aidltd = 0.0, aidllm = 0.0, aidlea = 0.0, aidlus = 0.0;
  int aiearz = -1;
};

struct Otlrea {
  std::array<double, 4> critical{DNOTST, DNOTST, DNOTST, DNOTST};  // AO, LS, TC
  double cralph = 0.05;  // criticalalpha
  double almost = 0.5;
  double fcprob = 0.95;  // forecast spec's probability
  double chi2cv = 0.01;  // regression spec's chi2testcv
  double tlimv = DNOTST; // tlimit
  double pvaic = DNOTST; // 1 - pvaictest
};

// The automdl spec.  Orders are (regular, seasonal) in slots 1 and 2.
// Without the spec the orders stay at the start values below (no ARMA
// order searched, no differencing given); the spec's reader sets its own
// defaults, (2, 1) for both pairs, whenever the spec is present.
struct Amdopt {
  bool amdon = false;   // the automdl spec is active
  bool amsrch = false;  // differencing searched (maxdiff) rather than fixed (diff)
  std::array<int, 3> amdiff{0, NOTSET, NOTSET};  // differencing orders: fixed, or the largest searched
  std::array<int, 3> ammxor{0, 0, 0};            // largest ARMA orders
  double amub1 = 1.0416666666666667;   // ub1
  double amub2 = 0.88;                 // ub2
  double amcncl = 0.1;                 // cancel
  double amarml = 1.0;                 // armalimit
  double amprse = 80.0 / 79.0;         // percentrse
  double amrdcv = 0.14286;             // reducecv
  double amljbx = 0.95;                // ljungboxlimit
  double amurfn = 1.05;                // urfinal
  double amfcsl = 15.0;                // fcstlim
  int amfrst = 2;                      // firstar
  int amexdf = 2;                      // exactdiff: 0 no, 1 yes, 2 first
  bool ambal = false;                  // balanced
  bool amhrin = false;                 // hrinitial
  bool amacdf = false;                 // acceptdefault
  bool amnoao = true;                  // noautooutlier: same (false: zindo)
  bool amchmu = true;                  // checkmu
  bool ammixd = true;                  // mixed
  bool amrjfc = false;                 // rejectfcst
  bool amsovd = false;                 // seasonaloverdiff
};

inline constexpr int PPKFIL = 127;  // characters of the pickmdl model-list file name

// The pickmdl spec.
struct Pckopt {
  bool pckon = false;   // the pickmdl spec is active
  bool outofs = false;  // out-of-sample choice of the pickmdl spec
  int pkmode = 0;       // mode: 1 fcst, 2 both (0 until the spec ends)
  std::string pkfile = std::string(PPKFIL, ' ');  // model-list file ("?" first: none)
  double pkfcsl = 15.0;  // fcstlim
  double pkbcsl = 18.0;  // bcstlim
  double pkqlim = 5.0;   // qlim
  double pkovdf = 0.9;   // overdiff
  bool pkfrst = true;    // method: first (false: best)
  bool pkidf = true;     // identify: first (false: all)
};

// Sliding spans.
struct Sspopt {
  int ssotlr = 1;      // outlier: 0 remove, 1 keep, 2 yes
  int ssadsa = 1;      // additivesa: 1 difference, 0 percent
  bool ssadsw = true;  // the switch that follows ssadsa
  int spnbas = 1;      // span base: position of the span in the series arrays (1 outside sliding spans)
  int ssnspn = 0;      // numspans, 0 not given
  int sslnth = 0;      // length in periods, 0 not given
  int ssfxmd = 1;      // fixmdl: 0 no, 1 yes, 2 clear
  std::array<int, 5> ssfxrg{NOTSET, NOTSET, NOTSET, NOTSET, NOTSET};  // fixreg: 1 td, 2 holiday, 3 user, 4 outlier
  int ssnfxr = 0;
  // The codes the span runs hold fixed and their count: the spec's
  // codes, completed by the span layout with the effects found fixed.
  std::array<int, 5> ssfxr2{NOTSET, NOTSET, NOTSET, NOTSET, NOTSET};
  int ssnfx2 = 0;
  Date ssbeg{};        // start, unset when not given
  bool sstrns = true;  // transparent
  bool sstsot = true;  // tesseloutlier
  bool ssfxts = true;  // fixtesselreg
  // Set by the input checks for the analysis: the span being worked on and
  // the first year of the series arrays, whether trading-day and holiday
  // factors are compared, and the limits of each threshold (1 .. 5) at the
  // levels 0 .. 3 of the comparison.
  int sscurs = 1;
  int ssyr1 = 0;
  bool sstdcm = false, sshlcm = false;
  std::array<std::array<double, 4>, 6> sscutt{};
};

// The spectrum spec.
struct Spcopt {
  Date spcbgn{};         // start
  bool spcdif = true;    // difference
  int spcdf1 = NOTSET;   // difference's "first" word: 1 first, 0 no
  int spctyp = 0;        // 0 arspec, 1 periodogram
  int spcser = 2;        // 0 a1, 1 a19, 2 b1, 3 e1
  double spcsig = 6.0;   // siglevel
  int spcpkw = NOTSET;   // peakwidth
  int spcmxa = NOTSET;   // maxar
  bool spcalt = false, spcaxs = false, spcsvf = false, spcsdf = false, spcssf = false,
       spclqs = false, spcqck = false;
  bool spcdcb = true, spct12 = true, spcrsa = true;  // decibel, tukey120, robustsa
  double spclpk = 0.002;  // localpeak
  double tsltpr = 0.0;    // the tessel spec's taper
  int spcwk1 = 0, spcwk2 = 0;  // set by the spectral diagnostics during the run
  bool spksw = false;     // the spectral peak summary is wanted (set by the analysis sequence)
};

// The vorne spec.
struct Vornopt {
  bool noadmiss = false;
  int imean = NOTSET;
  int qmax = NOTSET, vout = NOTSET, maxit = NOTSET, bias = NOTSET, printphtrf = NOTSET,
      hptarget = NOTSET;
  double epsphi = DNOTST, xl = DNOTST, rmod = DNOTST, epsiv = DNOTST, hplan = DNOTST;
  bool hpcycle = true;
  bool statseas = false;
  bool finite = false;
  bool hprmls = false;
  std::string tabtbl = std::string(1, '?').append(99, ' ');  // tabtables (100 characters)
  // Written by the module's parameter transfer: false during a transparent
  // sliding-spans or history re-run, else true; read by its decomposition.
  bool vrnvis = true;
};


// The metadata spec.  The key and value lists (PMTCHR characters each)
// are given their room by the spec's reader when it reads one: until then
// they hold no element and no text, so that a run without metadata keeps
// no 4 KB of blanks for them.
struct Mtdopt {
  std::string keystr;
  std::array<int, PMTKEY + 1> keyptr{1, 1};
  int nkey = 0;
  std::string valstr;
  std::array<int, PMTKEY + 1> valptr{1, 1};
  int nval = 0;
  int nmeta = 0;
  bool metflg = false;  // the metadata are valid and are to be written
};

// States of the irregular-component regression (xregst).
inline constexpr int XRGNON = 0;  // none
inline constexpr int XRGSPC = 1;  // the tesselregression spec was read
inline constexpr int XRGFST = 2;  // to be estimated with a regARIMA model, in the first pass
inline constexpr int XRGFIN = 3;  // final

// The irregular-component regression (tesselregression spec).
struct Xrgopt {
  // The mean values first, every field with a start value after them: the
  // start-up constructor then writes the page on which those fields meet
  // the start of the record that follows (which its own constructor
  // writes) instead of a page of their own.  No initializer: the record
  // starts with the loader's zeros and its reset clears them when umwrt
  // says the reader wrote them.
  std::array<double, PLEN + 1> umval;  // user-defined mean values from umbeg
  bool umwrt = false;      // set by the reader before it writes umval
  int xregst = XRGNON;     // XRG... above
  double sigxrg = DNOTST;  // sigma
  double critxr = DNOTST;  // critical
  bool crxgiv = false;     // critical given
  bool umgiv = false;      // user mean given (held off during the user AIC test,
                           // cleared when that test drops the user regressors)
  Date umbeg{0, 0};        // its start
  bool xaddon = true;      // outliermethod addone
  int xaictd = 0;          // aictest trading-day kind: 1 td, 2 tdstock, 3 td1coef, 4 tdstock1coef
  bool xaceas = false, xacusr = false;
  std::array<double, 8> tdprxr{DNOTST, DNOTST, DNOTST, DNOTST, DNOTST, DNOTST, DNOTST, DNOTST};
  bool xtdapl = true, xhlapl = true;  // noapply: trading day, holiday effect applied
  bool xhlnln = false;  // holidaynonlin
  bool xeasmn = true;   // eastermeans
  bool xfrcal = false;  // forcecal
  bool xrewgt = false;  // reweight
  double xaicdf = 0.0;  // aicdiff
  double xcralp = 0.05; // criticalalpha
  bool xljung = false;  // defaultcritical ljung
  double xalmst = 0.5;  // almost
  bool xhastd = false, xhashl = false;   // trading day, holiday present
  bool xtdadj = false, xholadj = false;  // trading day, holiday adjusted by the regression
  int xvalid = 0;       // set by the input validation
  int xstkdy = 31;      // stock day of the aictest trading-day test
  double tdprsc = 1.0;  // the scale of the tdprior weights (scaled with them to sum 7)
  bool xrcrit = false;  // the critical value is to be derived (set by the input validation)
  // The Easter windows its Easter aictest compares: slot 1 the first
  // candidate (0: no Easter effect), then up to four windows; xneasw of
  // them in use (set by the input validation).
  std::array<int, 6> xeaswn{};
  int xneasw = 0;
  Date xspbeg{}, xspend{};  // span of the irregular regression (always set by its spec)
  int xspper = 0;       // the period given with year 0 at the end of the span, else 0
  Date xotbeg{}, xotend{};  // span of its outlier test (always set by its spec)
  int numval = 0;       // count of the user-defined mean values (umval, first)
  bool umuse = false;   // the user-defined mean is used
  // The groups of the irregular regression's model that its factors are
  // made from (0 none): "Trading Day", "Stock Trading Day", the holiday
  // group kept for the factors and the Easter group.
  int tdgrp = 0, stkgrp = 0, holgrp = 0, easidx = 0;
  bool hlapl2 = false;  // the holiday effect of user-defined holiday regressors is applied
  std::array<double, 8> dwt{};  // daily weights Monday .. Sunday of the last estimate
  int xfcext = 0;       // periods from the end of the regression span to the end of the series span
};

// Kinds of regression effects made into factors.
struct Rgefkd {
  std::array<int, 10> kind{0, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // td, hol, ao, ls, tc, so, seas, trans, user
  std::array<int, 6> cmpn{0, 1, 0, 0, 0, 0};  // companion words of hol, ao, ls, tc, user
  int ntccol = 0;      // TC regression columns
  bool hlrmv = true;   // holiday effect removed (tessel spec's keepholiday)
  int nutyp = 0;       // usertype values given
  // Effects of the regARIMA model in the adjustment: 1 in the model and applied.
  int rgtd = 0, rghol = 0, rgao = 0, rgls = 0, rgtc = 0, rgso = 0, rgusea = 0, rgusr = 0;
  int rgnls = 0;       // level shifts, ramps included
  int nao = 0;         // AO regressors
  int ntc = 0;         // TC regressors
  int rgnrmp = 0;      // ramps
  int rgnlom = 0;      // length-of-month or -quarter regressors
  int rgnslm = 0;      // stock length-of-month regressors
  int rgnlpy = 0;      // leap-year regressors
  // Counts of the current model's regressors by kind (clsfac); the LS count
  // (ramps included), ramps, length of period, stock length of month and
  // leap year are rgnls, rgnrmp, rgnlom, rgnslm and rgnlpy above, the TC
  // count ntccol.
  int rgnao = 0;       // AO regressors
  int rgnso = 0;       // SO regressors
  int rgnhol = 0;      // holiday regressors
  int rgneas = 0;      // Easter regressors
  int rgntdc = 0;      // trading-day coefficients
  int rgnusr = 0;      // user-defined regressors of no other kind
  int rgntd = 0;       // regressors of the trading-day group (td, length of period, leap year, stock)
  // The signal-extraction module takes the user-defined regression effect
  // with its first preadjustment series rather than its fifth; nothing
  // sets it yet, so the effect goes with the fifth.
  bool usrfst = false;
};

// Words of the tessel spec the reader's closing steps read.
struct Tslopt {
  bool fnlao = false, fnlls = false, fnltc = false, fnlusr = false;  // final removal
};

// The limits of the slidingspans thresholds: cutseas in slots 1 and 3,
// cuttd in 2, cutchng in 4 and 5.
inline constexpr std::array<double, 6> SSCUT0{0.0, 3.0, 2.0, 3.0, 3.0, 3.0};

// Missing-value words of the series spec.
struct Misopt {
  double miscod = -99999.0;
  double misval = 1.0e9;
  int nmiss = 0;
};

// The user-defined regressors of the regARIMA model: their count, user
// type codes (constant 64, seasonal 38, td 57, lom 58, loq 59, lpyear 60,
// holiday 49, holiday2 to holiday5 50 to 53, ao 61, ls 62, so 63,
// transitory 65, user 18), packed name list, and values observation by
// observation: regressor i at observation t is usrdat[(t - 1) * nusr + i],
// for estopt.nusrob observations from estopt.usrbeg.  The values are not
// reset between specifications; the count, types and names are.
struct Usrrgr {
  int nusr = 0;
  int nusrhg = 0;  // user-defined holiday groups
  std::array<int, PUREG + 1> usrtyp{};
  std::array<int, PUREG + 1> usrptr = ones<PUREG + 1>();
  std::string usrchr = std::string(PUSRCR, ' ');
  std::array<double, PUSRDT + 1> usrdat;  // no initializer: written before read, static zero at start
};

// The user-defined regressors of the irregular-component regression, in
// the layout of usrrgr: count, user types, packed names and values
// (regressor i at observation t is xudat[(t - 1) * nxu + i], nxuobs
// observations), and the count of usertype values its spec gave.
struct Xrgusr {
  // The values first (no initializer: written before read, static zero at
  // start), the fields with start values after them, so that the start-up
  // constructor writes the page on which they meet the start of the
  // record that follows (which its own constructor writes).
  std::array<double, PUSRDT + 1> xudat;
  int nxu = 0;
  std::array<int, PUREG + 1> xutyp{};
  std::array<int, PUREG + 1> xuptr = ones<PUREG + 1>();
  std::string xuchr = std::string(PUSRCR, ' ');
  int nxuobs = 0;
  int xnutyp = 0;
};

extern Rdrsw rdrsw;
extern Trnopt trnopt;
extern Priadj priadj;
extern Idnopt idnopt;
extern Mdlopt mdlopt;
extern Estopt estopt;
extern Aicopt aicopt;
extern Otlrea otlrea;
extern Amdopt amdopt;
extern Pckopt pckopt;
extern Sspopt sspopt;
extern Spcopt spcopt;
extern Vornopt vornopt;
extern Mtdopt mtdopt;
extern Xrgopt xrgopt;
extern Rgefkd rgefkd;
extern Tslopt tslopt;
extern Misopt misopt;
extern Usrrgr usrrgr;
extern Xrgusr xrgusr;

}  // namespace hv
