/*
** The table catalogue as data: one row per table number, 1 to 396, in
** number order and grouped by the spec that owns the table, followed by
** the tables derived from the rows at compile time (print levels,
** save-file extensions and the packed title and label lists).
**
** A row reads: number, print name, code, save file, print levels, graphics
** name, label, title and, for the two tables whose save argument takes a
** spelling of its own, the save name.  The save file is SAVE (a file with
** the code as extension), DIAG (a diagnostics entry written to the
** diagnostics file) or NONE.  The levels are the letters b (brief),
** d (default) and t (alltables) of the levels that print the table; an
** empty text means that only the level "all" prints it.  Empty texts stand
** for a missing graphics name, label or title.
**
** Invariants (checked at compile time below): row t holds table t; every
** block of tblblk starts where the one before ended, and together they
** cover 1 .. NTBL.
*/
#include "output/tblcat.h"

#include <cstddef>

namespace hv {

namespace {
// The file kind of a row feeds two derivations further down. SAVE puts the code of the row into
// xtnchr and so into tblext, as in row 2, where "a1" becomes the extension "a1 ". Changing a row
// to or from SAVE also changes what the save argument accepts, since tblsvn and find_table in
// tblcat.cpp test the same field.
constexpr Tblfil SAVE = Tblfil::save;
// DIAG turns on the slot of the row in svdflt, and set_table_defaults then sets its save flag when
// the diagnostics level is above 0. Such a row still has "xxx" as extension and cannot be named by
// the save argument.
constexpr Tblfil DIAG = Tblfil::diag;
// A NONE row takes part in printing alone: its svdflt slot is false, its extension "xxx" and its
// save name empty. Its code is still needed, as find_table accepts the code in place of the name
// for a print argument.
constexpr Tblfil NONE = Tblfil::none;
}  // namespace

// The blocks of table numbers owned by each spec: spec, number of tables
// before the block, length of the block.
constexpr std::array<Tblblk, NTBLK> tblblk{{
    {"series", 0, 10},
    {"transform", 10, 11},
    {"regression", 21, 14},
    {"identify", 35, 5},
    {"automdl", 40, 13},
    {"pickmdl", 53, 4},
    {"estimate", 57, 14},
    {"outlier", 71, 5},
    {"check", 76, 11},
    {"forecast", 87, 5},
    {"spectrum", 92, 26},
    {"tessel", 118, 90},
    {"force", 208, 9},
    {"tesselregression", 217, 22},
    {"history", 239, 28},
    {"slidingspans", 267, 21},
    {"composite", 288, 60},
    {"vorne", 348, 48},
}};

// Rows leave out the save spelling unless the table has one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
// clang-format off
constexpr std::array<Tblent, NTBL + 1> tblcat{{
    {},
    // series, tables 1 to 10
    {1, "header", "hdr", DIAG, "bdt", "", "", ""},
    {2, "span", "a1", SAVE, "bdt", "ori", "A 1", "time series data (for the span analyzed)"},
    {3, "seriesplot", "a1p", NONE, "", "", "A 1.G", "original series"},
    {4, "specfile", "spc", SAVE, "bdt", "", "", "input specification file"},
    {5, "savefile", "sav", NONE, "bdt", "", "", ""},
    {6, "seriesmvadj", "mv", SAVE, "bdt", "mvadj", "MV 1", "original series adjusted for missing value regressors"},
    {7, "calendaradjorig", "a18", SAVE, "t", "cad", "A 18", "regARIMA calendar adjusted original data"},
    {8, "outlieradjorig", "a19", SAVE, "t", "oad", "A 19", "regARIMA outlier adjusted original data"},
    {9, "adjoriginal", "b1", SAVE, "bdt", "ador", "B 1", "original series (prior adjusted)"},
    {10, "adjorigplot", "b1p", NONE, "", "", "B 1.G", "original series (prior adjusted)"},
    // transform, tables 11 to 21
    {11, "seriesconstant", "a1c", SAVE, "bdt", "oricnt", "A 1.C", "time series data plus constant (for the span analyzed)"},
    {12, "seriesconstantplot", "acp", NONE, "", "", "A 1C.G", "original series plus constant"},
    {13, "prior", "a2", SAVE, "bdt", "prior", "A 2", "prior-adjustment factors"},
    {14, "permprior", "a2p", SAVE, "t", "pprior", "A 2.P", "permanent prior-adjustment factors"},
    {15, "tempprior", "a2t", SAVE, "t", "tprior", "A 2.T", "temporary prior-adjustment factors"},
    {16, "prioradjusted", "a3", SAVE, "t", "padj", "A 3", "prior-adjusted data"},
    {17, "permprioradjusted", "a3p", SAVE, "t", "ppradj", "A 3.P", "permanent prior-adjusted data"},
    {18, "prioradjustedptd", "a4d", SAVE, "t", "padjt", "A 4.D", "prior-adjusted data (including prior trading day adjustments)"},
    {19, "permprioradjustedptd", "a4p", SAVE, "t", "ppradjt", "A 4.P", "permanent prior-adjusted data (including prior trading day adjustments)"},
    {20, "transformed", "trn", SAVE, "t", "", "", "prior-adjusted and transformed data"},
    {21, "aictransform", "tac", NONE, "bdt", "", "", ""},
    // regression, tables 22 to 35
    {22, "regressionmatrix", "rmx", SAVE, "t", "", "", "matrix of regression variables"},
    {23, "aictest", "ats", NONE, "bdt", "", "", ""},
    {24, "outlier", "otl", SAVE, "bdt", "otl", "A 8", "regARIMA combined outlier component"},
    {25, "aoutlier", "ao", SAVE, "bdt", "ao", "A 8.AO", "regARIMA AO outlier component"},
    {26, "levelshift", "ls", SAVE, "bdt", "ls", "A 8.LS", "regARIMA level change outlier component"},
    {27, "temporarychange", "tc", SAVE, "bdt", "tc", "A 8.TC", "regARIMA temporary change outlier component"},
    {28, "seasonaloutlier", "so", SAVE, "bdt", "so", "A 8.SO", "regARIMA seasonal outlier component"},
    {29, "tradingday", "td", SAVE, "bdt", "rtd", "A 6", "regARIMA trading day component"},
    {30, "holiday", "hol", SAVE, "bdt", "rhol", "A 7", "regARIMA holiday component"},
    {31, "userdef", "usr", SAVE, "bdt", "usrdef", "A 9", "regARIMA user-defined regression component"},
    {32, "regseasonal", "a10", SAVE, "bdt", "rgseas", "A 10", "regARIMA user-defined seasonal component"},
    {33, "transitory", "a13", SAVE, "bdt", "trancmp", "A 13", "regARIMA transitory component"},
    {34, "chi2test", "cts", NONE, "bdt", "", "", ""},
    {35, "dailyweights", "tdw", NONE, "t", "", "", "regression trading day weights"},
    // identify, tables 36 to 40
    {36, "acf", "iac", SAVE, "bdt", "idacf", "", "residual autocorrelations for different orders of differencing"},
    {37, "acfplot", "acp", NONE, "d", "", "", "autocorrelation for different orders of differencing"},
    {38, "pacf", "ipc", SAVE, "bdt", "idpacf", "", "residual partial autocorrelations for different orders of differencing"},
    {39, "pacfplot", "pcp", NONE, "d", "", "", "partial autocorrelation for different orders of differencing"},
    {40, "regcoefficients", "rgc", NONE, "t", "", "", ""},
    // automdl, tables 41 to 53
    {41, "header", "hdr", DIAG, "bdt", "", "", "automatic ARIMA model selection"},
    {42, "unitroottest", "urt", DIAG, "bdt", "", "", ""},
    {43, "autochoice", "ach", DIAG, "bdt", "", "", ""},
    {44, "unitroottestmdl", "urm", NONE, "t", "", "", ""},
    {45, "autochoicemdl", "amd", NONE, "t", "", "", ""},
    {46, "bestfivemdl", "b5m", NONE, "t", "", "", ""},
    {47, "autooutlierhdr", "aoh", NONE, "t", "", "", ""},
    {48, "autooutlieritr", "aoi", NONE, "t", "", "", ""},
    {49, "autooutliertests", "aot", NONE, "t", "", "", ""},
    {50, "autofinaloutliertests", "aft", NONE, "t", "", "", ""},
    {51, "autodefaulttests", "adt", NONE, "t", "", "", ""},
    {52, "autoljungboxtest", "alb", NONE, "t", "", "", ""},
    {53, "autofinaltests", "aft", DIAG, "bdt", "", "", ""},
    // pickmdl, tables 54 to 57
    {54, "header", "hdr", NONE, "bdt", "", "", "model identification (forecast)"},
    {55, "headerbcst", "hdb", NONE, "bdt", "", "", "model identification (backcast)"},
    {56, "usermodels", "umd", NONE, "bdt", "", "", ""},
    {57, "pickmdlchoice", "pch", NONE, "bdt", "", "", ""},
    // estimate, tables 58 to 71
    {58, "options", "opt", NONE, "dt", "", "", ""},
    {59, "iterations", "itr", SAVE, "t", "", "", "detailed output for the estimation iterations"},
    {60, "iterationerrors", "ite", NONE, "t", "", "", ""},
    {61, "model", "mdl", SAVE, "bdt", "", "", "model specifications (regression and arima specs)"},
    {62, "regcmatrix", "rcm", SAVE, "t", "", "", "correlation matrix of regression parameter estimates"},
    {63, "estimates", "est", SAVE, "bdt", "mdlest", "", "regression and ARMA parameter estimates"},
    {64, "armacmatrix", "acm", SAVE, "t", "", "", "correlation matrix of ARMA parameter estimates"},
    {65, "lkstats", "lks", SAVE, "bdt", "", "", "maximized log-likelihood and model selection criteria"},
    {66, "lformulas", "lkf", NONE, "t", "", "", ""},
    {67, "roots", "rts", SAVE, "t", "", "", "roots of the AR and MA operators"},
    {68, "regressioneffects", "ref", SAVE, "t", "", "", "estimated regression effects (X'beta)"},
    {69, "residuals", "rsd", SAVE, "t", "", "", "residuals from the estimated model"},
    {70, "regressionresiduals", "rrs", SAVE, "t", "regrsd", "", "residuals from the estimated regression effects"},
    {71, "averagefcsterr", "afc", NONE, "dt", "", "", ""},
    // outlier, tables 72 to 76
    {72, "header", "hdr", NONE, "dt", "", "", ""},
    {73, "iterations", "oit", SAVE, "t", "", "", "outlier detection results, by iteration"},
    {74, "tests", "ots", NONE, "t", "", "", "outlier AO and LS test statistics"},
    {75, "temporaryls", "tls", NONE, "bdt", "", "", ""},
    {76, "finaltests", "fts", SAVE, "t", "fintst", "", "final outlier test statistics"},
    // check, tables 77 to 87
    {77, "acf", "acf", SAVE, "dt", "acf", "", "residual autocorrelations"},
    {78, "acfplot", "acp", NONE, "d", "", "", "residual autocorrelation"},
    {79, "pacf", "pcf", SAVE, "t", "pacf", "", "residual partial autocorrelation"},
    {80, "pacfplot", "pcp", NONE, "", "", "", "residual partial autocorrelation"},
    {81, "acfsquared", "ac2", SAVE, "dt", "acf2", "", "squared residual autocorrelations"},
    {82, "acfsquaredplot", "ap2", NONE, "d", "", "", "squared residual autocorrelation"},
    {83, "histogram", "hst", NONE, "d", "", "", "histogram of the regARIMA residuals"},
    {84, "normalitytest", "nrm", DIAG, "dt", "", "", "normality statistics for regARIMA residuals"},
    {85, "durbinwatson", "dw", DIAG, "dt", "", "", "Durbin-Watson statistic for model residuals"},
    {86, "friedmantest", "frt", DIAG, "dt", "", "", "Friedman non-parametric test for residual seasonality"},
    {87, "invpacf", "inp", NONE, "dt", "", "", "Inverse PACF Diagnostic"},
    // forecast, tables 88 to 92
    {88, "transformed", "ftr", SAVE, "dt", "ftr", "", "point forecasts and standard errors for the transformed data"},
    {89, "variances", "fvr", SAVE, "t", "", "", "forecast error variances (transformed scale)"},
    {90, "forecasts", "fct", SAVE, "dt", "fct", "", "point forecasts and prediction intervals on the original scale"},
    {91, "transformedbcst", "btr", SAVE, "t", "btr", "", "point backcasts and standard errors for the transformed data"},
    {92, "backcasts", "bct", SAVE, "t", "bct", "", "point backcasts and prediction intervals on the original scale"},
    // spectrum, tables 93 to 118
    {93, "specorig", "sp0", SAVE, "bd", "spor", "", "spectrum of the original series"},
    {94, "specresidual", "spr", SAVE, "bd", "sprsd", "", "spectrum of the regARIMA model residuals"},
    {95, "specsa", "sp1", SAVE, "bd", "spsa", "", "spectrum of differenced seasonally adjusted series"},
    {96, "specirr", "sp2", SAVE, "bd", "spir", "", "spectrum of irregular component"},
    {97, "specvornesa", "s1s", SAVE, "bd", "spcssa", "", "spectrum of the seasonally adjusted series (VORNE)"},
    {98, "specvorneirr", "s2s", SAVE, "bd", "spcsir", "", "spectrum of the irregular component (VORNE)"},
    {99, "specextresiduals", "ser", SAVE, "bd", "spexrsd", "", "spectrum of the extended residuals (VORNE)"},
    {100, "specindsa", "is1", SAVE, "bd", "indspsa", "", "spectrum of differenced indirect seasonally adjusted series"},
    {101, "specindirr", "is2", SAVE, "bd", "indspir", "", "spectrum of indirect irregular component"},
    {102, "speccomposite", "is0", SAVE, "bd", "cmpspor", "", "spectrum of the composite series"},
    {103, "spectukeyorig", "st0", SAVE, "bd", "sptukor", "", "Tukey spectrum of the original series"},
    {104, "spectukeyresidual", "str", SAVE, "bd", "sptukrsd", "", "Tukey spectrum of the regARIMA model residuals"},
    {105, "spectukeysa", "st1", SAVE, "bd", "sptuksa", "", "Tukey spectrum of differenced seasonally adjusted series"},
    {106, "spectukeyirr", "st2", SAVE, "bd", "sptukir", "", "Tukey spectrum of irregular component"},
    {107, "spectukeyvornesa", "t1s", SAVE, "bd", "spctukssa", "", "Tukey spectrum of the seasonally adjusted series (VORNE)"},
    {108, "spectukeyvorneirr", "t2s", SAVE, "bd", "spctuksir", "", "Tukey spectrum of the irregular component (VORNE)"},
    {109, "spectukeyextresiduals", "ter", SAVE, "bd", "sptukexrsd", "", "Tukey spectrum of the extended residuals (VORNE)"},
    {110, "spectukeyindsa", "it1", SAVE, "bd", "indsptuksa", "", "Tukey spectrum of differenced indirect seasonally adjusted series"},
    {111, "spectukeyindirr", "it2", SAVE, "bd", "indsptukir", "", "Tukey spectrum of indirect irregular component"},
    {112, "spectukeycomposite", "it0", SAVE, "bd", "cmpsptukor", "", "Tukey spectrum of the composite series"},
    {113, "qs", "qs", DIAG, "bdt", "", "", "QS diagnostic to detect seasonality"},
    {114, "qsind", "qsi", DIAG, "bdt", "", "", "QS diagnostic to detect seasonality (indirect adjustment)"},
    {115, "tukeypeaks", "tpk", DIAG, "bdt", "", "", "Peak probabilties for the Tukey spectrum"},
    {116, "qcheck", "qch", DIAG, "bdt", "", "", "Quarterly seasonality check"},
    {117, "npsa", "npa", DIAG, "t", "", "", "NP test for seasonally adjusted series"},
    {118, "npsaind", "npi", DIAG, "t", "", "", "NP test for seasonally adjusted series (indirect adjustment)"},
    // tessel, tables 119 to 208
    {119, "adjoriginalc", "c1", SAVE, "t", "", "C 1", "modified original data, C iteration"},
    {120, "adjoriginald", "d1", SAVE, "t", "", "D 1", "modified original data, D iteration"},
    {121, "modoriginal", "e1", SAVE, "t", "mori", "E 1", "original data modified for extremes"},
    {122, "mcdmovavg", "f1", SAVE, "t", "", "F 1", "MCD moving average"},
    {123, "trendb2", "b2", SAVE, "t", "", "B 2", "preliminary trend cycle, B iteration"},
    {124, "trendc2", "c2", SAVE, "t", "", "C 2", "preliminary trend cycle, C iteration"},
    {125, "trendd2", "d2", SAVE, "t", "", "D 2", "preliminary trend cycle, D iteration"},
    {126, "modseasadj", "e2", SAVE, "t", "msa", "E 2", "modified seasonally adjusted series"},
    {127, "sib3", "b3", SAVE, "t", "", "B 3", "unmodified SI ratios, B iteration"},
    {128, "modirregular", "e3", SAVE, "t", "mirr", "E 3", "modified irregular series"},
    {129, "replacsib4", "b4", NONE, "t", "", "B 4", "replacement values for extremes of SI component"},
    {130, "modsic4", "c4", SAVE, "t", "", "C 4", "modified SI ratios, C iteration"},
    {131, "modsid4", "d4", SAVE, "t", "", "D 4", "modified SI ratios, D iteration"},
    {132, "seasonalb5", "b5", SAVE, "t", "", "B 5", "preliminary seasonal factors, B iteration"},
    {133, "seasonalc5", "c5", SAVE, "t", "", "C 5", "preliminary seasonal factors, C iteration"},
    {134, "seasonald5", "d5", SAVE, "t", "", "D 5", "preliminary seasonal factors, D iteration"},
    {135, "origchanges", "e5", SAVE, "dt", "", "E 5", "% in the original series"},
    {136, "origchangespct", "pe5", SAVE, "t", "", "E 5", "% in the original series (saved as percentages if appropriate)"},
    {137, "seasadjb6", "b6", SAVE, "t", "", "B 6", "preliminary seasonally adjusted series, B iteration"},
    {138, "seasadjc6", "c6", SAVE, "t", "", "C 6", "preliminary seasonally adjusted series, C iteration"},
    {139, "seasadjd6", "d6", SAVE, "t", "", "D 6", "preliminary seasonally adjusted series, D iteration"},
    {140, "sachanges", "e6", SAVE, "dt", "", "E 6", "% in seasonally adjusted series (D11)"},
    {141, "sachangespct", "pe6", SAVE, "t", "", "E 6", "% in seasonally adjusted series (D11 - saved as percentages if appropriate)"},
    {142, "trendb7", "b7", SAVE, "t", "", "B 7", "preliminary trend cycle, B iteration"},
    {143, "trendc7", "c7", SAVE, "t", "", "C 7", "preliminary trend cycle, C iteration"},
    {144, "trendd7", "d7", SAVE, "t", "", "D 7", "preliminary trend cycle, D iteration"},
    {145, "trendchanges", "e7", SAVE, "dt", "", "E 7", "% in final trend cycle (D12)"},
    {146, "trendchangespct", "pe7", SAVE, "t", "", "E 7", "% in final trend cycle (D12 - saved as percentages if appropriate )"},
    {147, "sib8", "b8", SAVE, "t", "", "B 8", "unmodified SI ratios, B iteration"},
    {148, "unmodsi", "d8", SAVE, "dt", "si", "D 8", "final unmodified SI ratios"},
    {149, "unmodsiox", "d8b", SAVE, "dt", "siox", "D 8.B", "final unmodified SI ratios, with labels for outliers and extreme values"},
    {150, "calendaradjchanges", "e8", SAVE, "dt", "", "E 8", "% in original series adjusted for calendar factors (A18)"},
    {151, "calendaradjchangespct", "pe8", SAVE, "t", "", "E 8", "% in original series adjusted for calendar factors (A18 - saved as percentages if appropriate)"},
    {152, "replacsib9", "b9", NONE, "t", "", "B 9", "replacement values for extremes of SI component"},
    {153, "replacsic9", "c9", SAVE, "t", "", "C 9", "modified SI ratios"},
    {154, "replacsi", "d9", SAVE, "dt", "rsi", "D 9", "final replacement values for SI ratios"},
    {155, "seasonalb10", "b10", SAVE, "t", "", "B 10", "seasonal factors, B iteration"},
    {156, "seasonalc10", "c10", SAVE, "t", "", "C 10", "seasonal factors, C iteration"},
    {157, "seasonal", "d10", SAVE, "bdt", "sf", "D 10", "final seasonal factors"},
    {158, "seasonalpct", "psf", SAVE, "bdt", "", "D 10", "final seasonal factors (saved as percentages if multiplicative adj)"},
    {159, "seasonaldiff", "fsd", SAVE, "bdt", "", "D 10.D", "final seasonal difference"},
    {160, "seasonaladjregsea", "ars", SAVE, "bdt", "sfr", "D 10.B", "seasonal factors, adjusted for user-defined seasonal regARIMA component"},
    {161, "seasonalnoshrink", "sns", SAVE, "bdt", "sfshnk", "D 10.S", "seasonal factors, before shrinkage applied"},
    {162, "seasadjb11", "b11", SAVE, "t", "", "B 11", "seasonally adjusted data, B iteration"},
    {163, "seasadjc11", "c11", SAVE, "t", "", "C 11", "seasonally adjusted data, C iteration"},
    {164, "seasadj", "d11", SAVE, "bdt", "sa", "D 11", "final seasonally adjusted data"},
    {165, "seasadjconst", "sac", SAVE, "bdt", "sac", "D 11.C", "final seasonally adjusted series with constant value added"},
    {166, "robustsa", "e11", SAVE, "t", "", "E 11", "seasonally adjusted series with alternative extreme value modification"},
    {167, "trend", "d12", SAVE, "dt", "trn", "D 12", "final trend cycle"},
    {168, "trendadjls", "tal", SAVE, "t", "", "D 12", "final trend cycle not including outlier effects"},
    {169, "biasfactor", "bcf", SAVE, "t", "", "D 12.B", "bias correction factors"},
    {170, "trendconst", "tac", SAVE, "t", "", "D 12.C", "final trend cycle with constant value added"},
    {171, "irregularb", "b13", SAVE, "t", "", "B 13", "irregular component, B iteration"},
    {172, "irregularc", "c13", SAVE, "t", "", "C 13", "irregular component, C iteration"},
    {173, "irregular", "d13", SAVE, "dt", "irr", "D 13", "final irregular component"},
    {174, "irregularpct", "pir", SAVE, "dt", "", "D 13", "final irregular component (saved as percentages if multiplicative adj)"},
    {175, "irregularadjao", "ira", SAVE, "t", "", "D 13.B", "final irregular component not including outlier effects"},
    {176, "irrwtb", "b17", SAVE, "t", "", "B 17", "preliminary weights for irregular component"},
    {177, "irrwt", "c17", SAVE, "dt", "irrwt", "C 17", "final weights for irregular component"},
    {178, "extremeb", "b20", SAVE, "t", "", "B 20", "preliminary extreme value adjustment factors"},
    {179, "extreme", "c20", SAVE, "t", "xtrm", "C 20", "final extreme value adjustment factors"},
    {180, "tesseleaster", "h1", SAVE, "bdt", "xeastr", "H 1", "Tessel Easter adjustment factors"},
    {181, "combholiday", "chl", SAVE, "bdt", "chol", "A 16", "combined holiday component"},
    {182, "adjustfac", "d16", SAVE, "bdt", "caf", "D 16", "combined adjustment factors"},
    {183, "adjustfacpct", "paf", SAVE, "bdt", "", "D 16", "combined adjustment factors (saved as percentages if multiplicative adj)"},
    {184, "adjustdiff", "fad", SAVE, "bdt", "", "D 16.B", "final adjustment differences"},
    {185, "calendar", "d18", SAVE, "bdt", "cal", "D 18", "combined calendar adjustment factors"},
    {186, "adjustmentratio", "e18", SAVE, "dt", "arat", "E 18", "final adjustment ratios"},
    {187, "totaladjustment", "tad", SAVE, "dt", "tadj", "E 18.B", "total adjustment factors"},
    {188, "tdadjorigb", "b19", SAVE, "t", "", "B 19", "original series adjusted by preliminary irregular regression factors"},
    {189, "tdadjorig", "c19", SAVE, "t", "", "C 19", "original series adjusted by final irregular regression factors"},
    {190, "ftestb1", "b1f", NONE, "t", "", "", ""},
    {191, "tesseldiag", "f2", DIAG, "t", "", "F 2", "summary measures"},
    {192, "qstat", "f3", DIAG, "t", "", "F 3", "monitoring and quality assessment statistics"},
    {193, "yrtotals", "e4", SAVE, "dt", "", "E 4", "^ of annual totals"},
    {194, "ftestd8", "d8f", NONE, "t", "", "D 8.A", "F-tests for seasonality"},
    {195, "movseasrat", "d9a", NONE, "dt", "", "D 9.A", "Moving seasonality ratio"},
    {196, "residualseasf", "rsf", DIAG, "t", "", "", ""},
    {197, "autosf", "asf", DIAG, "t", "", "", "final seasonal filter selection via GLOBAL MSR"},
    {198, "tdaytype", "tdy", NONE, "bdt", "", "", ""},
    {199, "origwsaplot", "e0", NONE, "", "", "E 0.G", "original series,@-seasonally adjusted series,coincidence of points"},
    {200, "ratioplotorig", "ra1", NONE, "", "", "G.3", "^ of the original series modified for extremes"},
    {201, "ratioplotsa", "ra2", NONE, "", "", "G.4", "^ of the S. A. series modified for extremes"},
    {202, "seasonalplot", "sfp", NONE, "", "", "D 10.G", "final seasonal factors with one year forecasts"},
    {203, "seasadjplot", "sap", NONE, "", "", "D 11.G", "final seasonally adjusted series"},
    {204, "trendplot", "trp", NONE, "", "", "D 12.G", "final trend cycle"},
    {205, "irregularplot", "irp", NONE, "", "", "D 13.G", "final irregular component"},
    {206, "seasadjfcst", "saf", SAVE, "t", "", "D 11.F", "forecasts of final seasonally adjusted series"},
    {207, "trendfcst", "trf", SAVE, "t", "", "D 12.F", "forecasts of final trend cycle"},
    {208, "irrwtfcst", "iwf", SAVE, "t", "", "C 17.F", "forecasts of final irregular weights"},
    // force, tables 209 to 217
    {209, "seasadjtot", "saa", SAVE, "bdt", "sat", "D 11.A", "final seasonally adjusted series with forced yearly totals"},
    {210, "saround", "rnd", SAVE, "bdt", "sar", "D 11.R", "rounded final seasonally adjusted series"},
    {211, "revsachanges", "e6a", SAVE, "dt", "", "E 6.A", "% in seasonally adjusted series with forced yearly totals (D11.A)"},
    {212, "revsachangespct", "p6a", SAVE, "t", "", "E 6.A", "% in seasonally adjusted series with forced yearly totals (D11.A - saved as percentages if appropriate)"},
    {213, "rndsachanges", "e6r", SAVE, "dt", "", "E 6.R", "% in rounded seasonally adjusted series (D11.R)"},
    {214, "rndsachangespct", "p6r", SAVE, "t", "", "E 6.R", "% in rounded seasonally adjusted series (D11.R - saved as percentages if appropriate)"},
    {215, "cratio", "cr", SAVE, "dt", "", "D 11.CR", "factors applied to adjusted series to get adjusted series with forced yearly totals"},
    {216, "rratio", "rr", SAVE, "dt", "", "D 11.RR", "ratios or differences in annual totals and indirect seasonally adjusted series"},
    {217, "forcefactor", "ffc", SAVE, "bdt", "frfc", "D 11.F", "factors applied to get adjusted series with forced yearly totals"},
    // tesselregression, tables 218 to 239
    {218, "priortd", "a4", SAVE, "bdt", "ptd", "A 4", "prior trading day factors"},
    {219, "extremevalb", "b14", SAVE, "t", "", "B 14", "extreme irregular values excluded from irregular component regression"},
    {220, "extremeval", "c14", SAVE, "dt", "", "C 14", "extreme irregular values excluded from irregular component regression"},
    {221, "tesselregb", "b15", SAVE, "t", "", "B 15", "preliminary irregular component regression"},
    {222, "tesselreg", "c15", SAVE, "dt", "", "C 15", "final irregular component regression"},
    {223, "tradingdayb", "b16", SAVE, "t", "", "B 16", "preliminary trading day factors from irregular component regression"},
    {224, "tradingday", "c16", SAVE, "bdt", "xtd", "C 16", "final trading day factors from irregular component regression"},
    {225, "combtradingdayb", "b18", SAVE, "t", "", "B 18", "preliminary combined trading day factors from irregular component regression"},
    {226, "combtradingday", "c18", SAVE, "bdt", "ctd", "C 18", "final combined trading day factors from irregular component regression"},
    {227, "holidayb", "bxh", SAVE, "t", "", "B 16H", "preliminary holiday factors from irregular component regression"},
    {228, "holiday", "xhl", SAVE, "bdt", "xhol", "C 16H", "final holiday factors from irregular component regression"},
    {229, "calendarb", "bxc", SAVE, "t", "", "B 16C", "preliminary calendar factors from irregular component regression"},
    {230, "calendar", "xca", SAVE, "bdt", "xcal", "C 16C", "final calendar factors from irregular component regression"},
    {231, "combcalendarb", "bcc", SAVE, "t", "", "B 18C", "preliminary combined calendar factors from irregular component regression"},
    {232, "combcalendar", "xcc", SAVE, "bdt", "ccal", "C 18C", "final combined calendar factors from irregular component regression"},
    {233, "outlierhdr", "xoh", NONE, "dt", "", "", ""},
    {234, "outlieriter", "xoi", SAVE, "t", "", "", "AO outlier detection results for irregular component regression, by iteration"},
    {235, "outliertests", "xot", NONE, "t", "", "", ""},
    {236, "outlierfinaltests", "xft", NONE, "t", "", "", ""},
    {237, "xregressionmatrix", "xrm", SAVE, "t", "", "", "regression matrix used in final irregular component regression"},
    {238, "xregressioncmatrix", "xrc", SAVE, "t", "", "", "covariance matrix of irregular component regression parameter estimates"},
    {239, "xaictest", "xat", NONE, "bdt", "", "", "results of AIC tests used in final irregular component regression"},
    // history, tables 240 to 267
    {240, "header", "hdr", DIAG, "bdt", "", "", "revisions history analysis"},
    {241, "outlierhistory", "rot", SAVE, "bdt", "", "R OTLR", "revision history of the outliers identified"},
    {242, "sfilterhistory", "sfh", SAVE, "t", "", "R MSR", "revision history of the Moving Seasonality Ratio"},
    {243, "sarevisions", "sar", SAVE, "dt", "", "R 1", "percent revisions of the concurrent seasonal adjustments"},
    {244, "sasummary", "sas", NONE, "bdt", "", "R 1.S", "summary statistics : average absolute percent revisions of the seasonal adjustments"},
    {245, "saestimates", "sae", SAVE, "t", "ahst", "R 1.A", "concurrent and revised seasonal adjustments and revisions"},
    {246, "chngrevisions", "chr", SAVE, "dt", "", "R 2", "percent revisions of the % of the adjustments"},
    {247, "chngsummary", "chs", NONE, "bdt", "", "R 2.S", "summary statistics : average absolute revisions of the % of the adjustments"},
    {248, "chngestimates", "che", SAVE, "t", "csahst", "R 2.A", "history of the % of the adjustments"},
    {249, "indsarevisions", "iar", SAVE, "dt", "", "R 3", "percent revisions of the concurrent indirect seasonal adjustments"},
    {250, "indsasummary", "ias", NONE, "bdt", "", "R 3.S", "summary statistics : average absolute percent revisions of the concurrent indirect seasonal adjustments"},
    {251, "indsaestimates", "iae", SAVE, "t", "indahst", "R 3.A", "concurrent and revised indirect seasonal adjustments and revisions"},
    {252, "trendrevisions", "trr", SAVE, "dt", "", "R 4", "percent revision of the concurrent Henderson trend-cycle values"},
    {253, "trendsummary", "trs", NONE, "bdt", "", "R 4.S", "summary statistics : average absolute percent revision of the concurrent Henderson trend-cycle"},
    {254, "trendestimates", "tre", SAVE, "t", "trnhst", "R 4.A", "concurrent and revised Henderson trend-cycle values and revisions"},
    {255, "trendchngrevisions", "tcr", SAVE, "dt", "", "R 5", "percent revisions of the % of the trend-cycle values"},
    {256, "trendchngsummary", "tcs", NONE, "bdt", "", "R 5.S", "summary statistics : average absolute percent revisions of the % of the trend-cycle"},
    {257, "trendchngestimates", "tce", SAVE, "t", "ctrhst", "R 5.A", "history of the % of the trend-cycle values"},
    {258, "sfrevisions", "sfr", SAVE, "dt", "", "R 6", "revisions of the concurrent and projected seasonal component"},
    {259, "sfsummary", "sfs", NONE, "bdt", "", "R 6.S", "summary statistics : average absolute percent revisions of the concurrent and projected seasonal component"},
    {260, "sfestimates", "sfe", SAVE, "t", "sfhst", "R 6.A", "concurrent and projected seasonal component and their percent revisions"},
    {261, "lkhdhistory", "lkh", SAVE, "bdt", "aichst", "R 7", "revision history of the likelihood statistics"},
    {262, "fcsterrors", "fce", SAVE, "bdt", "fcthst", "R 8", "revision history of the out-of-sample forecasts"},
    {263, "fcsthistory", "fch", SAVE, "t", "cfchst", "R 8.A", "forecast and forecast error history"},
    {264, "vornemdlhistory", "smh", SAVE, "bdt", "", "R 9", "VORNE ARIMA model history"},
    {265, "seasonalfcthistory", "ssh", SAVE, "t", "", "", "seasonal forecast history"},
    {266, "armahistory", "amh", SAVE, "bdt", "armahst", "R 9.A", "ARMA model coefficient history"},
    {267, "tdhistory", "tdh", SAVE, "bdt", "tdhst", "R 9.B", "trading day coefficient history"},
    // slidingspans, tables 268 to 288
    {268, "header", "hdr", DIAG, "bdt", "", "", ""},
    {269, "ssftest", "ssf", DIAG, "t", "", "", ""},
    {270, "factormeans", "fmn", DIAG, "dt", "", "", ""},
    {271, "indfactormeans", "fmi", DIAG, "bdt", "", "", ""},
    {272, "percent", "pct", DIAG, "bdt", "", "", ""},
    {273, "indpercent", "pci", DIAG, "bdt", "", "", ""},
    {274, "yypercent", "pcy", DIAG, "t", "", "", ""},
    {275, "indyypercent", "piy", DIAG, "t", "", "", ""},
    {276, "summary", "sum", DIAG, "dt", "", "", ""},
    {277, "indsummary", "smi", DIAG, "dt", "", "", ""},
    {278, "yysummary", "suy", DIAG, "t", "", "", ""},
    {279, "indyysummary", "siy", DIAG, "t", "", "", ""},
    {280, "sfspans", "sfs", SAVE, "t", "sfss", "S 7.A", "sliding spans of the seasonal factors"},
    {281, "indsfspans", "sis", SAVE, "t", "indsfss", "S 7.AI", "sliding spans of the indirect seasonal factors"},
    {282, "chngspans", "chs", SAVE, "t", "chss", "S 7.D", "sliding spans of the changes in the seasonally adjusted series"},
    {283, "indchngspans", "cis", SAVE, "t", "indchss", "S 7.DI", "sliding spans of the changes in the indirect seasonally adjusted series"},
    {284, "saspans", "ads", SAVE, "t", "sass", "S 7.C", "sliding spans of the seasonally adjusted series"},
    {285, "indsaspans", "ais", SAVE, "t", "indsass", "S 7.CI", "sliding spans of the indirect seasonally adjusted series"},
    {286, "ychngspans", "ycs", SAVE, "t", "yyss", "S 7.E", "sliding spans of the year-to-year changes in the seasonally adjusted series"},
    {287, "indychngspans", "yis", SAVE, "t", "indyyss", "S 7.EI", "sliding spans of the year-to-year changes in the indirect seasonally adjusted series"},
    {288, "tdspans", "tds", SAVE, "t", "tdss", "S 7.B", "sliding spans of the trading day factors"},
    // composite, tables 289 to 348
    {289, "compositesrs", "cms", SAVE, "bdt", "cmpori", "A 1", "composite time series data (for the span analyzed)"},
    {290, "prioradjcomposite", "ia3", SAVE, "t", "cmppadj", "A 3", "prior adjusted composite data"},
    {291, "adjcompositesrs", "b1", SAVE, "bdt", "adjcori", "B 1", "composite series (prior adjusted)"},
    {292, "adjcompositeplot", "b1p", NONE, "", "", "B 1.G", "composite series (prior adjusted)"},
    {293, "calendaradjcomposite", "cac", SAVE, "t", "cmpcad", "A 18", "regARIMA calendar adjusted composite data"},
    {294, "outlieradjcomposite", "oac", SAVE, "t", "cmpoad", "A 19", "regARIMA outlier adjusted composite data"},
    {295, "header", "hdr", DIAG, "bdt", "", "", "indirect seasonal adjustment of composite series"},
    {296, "indtest", "itt", DIAG, "bdt", "", "", "composite smoothness diagnostics"},
    {297, "indunmodsi", "id8", SAVE, "dt", "indsi", "D 8", "indirect unmodified SI component"},
    {298, "indreplacsi", "id9", SAVE, "dt", "indrsi", "D 9", "final replacement values for SI component of indirect adjustment"},
    {299, "indseasonal", "isf", SAVE, "bdt", "indsf", "D 10", "indirect seasonal component"},
    {300, "indseasonalpct", "ips", SAVE, "bdt", "", "D 10", "indirect seasonal component (saved as percentages if multiplicative adj)"},
    {301, "indseasonaldiff", "isd", SAVE, "bdt", "", "D 10.B", "indirect final seasonal difference"},
    {302, "indseasadj", "isa", SAVE, "bdt", "indsa", "D 11", "indirect seasonally adjusted data"},
    {303, "indtrend", "itn", SAVE, "dt", "indtrn", "D 12", "indirect trend cycle"},
    {304, "indirregular", "iir", SAVE, "dt", "indirr", "D 13", "indirect irregular component"},
    {305, "indirregularpct", "ipi", SAVE, "dt", "", "D 13", "indirect irregular component (saved as percentages if multiplicative adj)"},
    {306, "indmodoriginal", "ie1", SAVE, "t", "indmori", "E 1", "original data modified for extremes from indirect adjustment"},
    {307, "indmodsadj", "ie2", SAVE, "t", "indmsa", "E 2", "seasonally adjusted data modified for extremes from indirect adjustment"},
    {308, "indmodirr", "ie3", SAVE, "t", "indmirr", "E 3", "irregular component modified for extremes from indirect adjustment"},
    {309, "origchanges", "ie5", SAVE, "dt", "", "E 5", "%s for composite series"},
    {310, "origchangespct", "ip5", SAVE, "t", "", "E 5", "%s for composite series (saved as percentages if appropriate)"},
    {311, "indsachanges", "ie6", SAVE, "dt", "", "E 6", "%s for indirect seasonally adjusted series"},
    {312, "indsachangespct", "ip6", SAVE, "t", "", "E 6", "%s for indirect seasonally adjusted series (saved as percentages if appropriate)"},
    {313, "indrevsachanges", "i6a", SAVE, "dt", "", "E 6.A", "%s for indirect seasonally adjusted series with forced yearly totals"},
    {314, "indrevsachangespct", "ipa", SAVE, "t", "", "E 6.A", "%s for indirect seasonally adjusted series with forced yearly totals (saved as percentages if appropriate)"},
    {315, "indrndsachanges", "i6r", SAVE, "dt", "", "E 6.R", "%s for rounded indirect seasonally adjusted series"},
    {316, "indrndsachangespct", "ipr", SAVE, "t", "", "E 6.R", "%s for rounded indirect seasonally adjusted series (saved as percentages if appropriate)"},
    {317, "indtrendchanges", "ie7", SAVE, "dt", "", "E 7", "%s for indirect trend component"},
    {318, "indtrendchangespct", "ip7", SAVE, "t", "", "E 7", "%s for indirect trend component (saved as percentages if appropriate)"},
    {319, "indcalendaradjchanges", "ie8", SAVE, "dt", "", "E 8", "% in original series adjusted for calendar effects"},
    {320, "indcalendaradjchangespct", "ip8", SAVE, "t", "", "E 8", "% in original series adjusted for calendar effects (saved as percentages if appropriate)"},
    {321, "indrobustsa", "iee", SAVE, "t", "", "E 11", "robust estimate of the indirect final seasonally adjusted series"},
    {322, "indadjustmentratio", "i18", SAVE, "t", "indarat", "E 18", "indirect final adjustment ratios"},
    {323, "indtotaladjustment", "ita", SAVE, "t", "indtadj", "E 18.B", "indirect total adjustment factors"},
    {324, "indmcdmovavg", "if1", SAVE, "t", "", "F 1", "MCD moving average for indirect adjustment"},
    {325, "indtesseldiag", "if2", DIAG, "t", "", "F 2", "summary measures (indirect)"},
    {326, "indqstat", "if3", DIAG, "t", "", "F 3", "monitoring and quality assessment statistics (indirect)"},
    {327, "indyrtotals", "ie4", SAVE, "t", "", "E 4", "ratios of annual totals for indirect adjustment"},
    {328, "indftestd8", "idf", NONE, "t", "", "D 8.A", "F-tests for seasonality"},
    {329, "indmovseasrat", "ims", NONE, "dt", "", "D 9.A", "moving seasonality ratio"},
    {330, "indresidualseasf", "irf", DIAG, "dt", "", "", ""},
    {331, "indadjsatot", "iaa", SAVE, "bdt", "indsat", "D 11.A", "final indirect seasonally adjusted series with forced yearly totals"},
    {332, "indsadjround", "irn", SAVE, "bdt", "indsar", "D 11.R", "rounded indirect final seasonally adjusted series"},
    {333, "compositeplot", "cmp", NONE, "", "", "A 1.G", "composite series"},
    {334, "origwindsaplot", "ie0", NONE, "", "", "E 0.G", "original series,@-indirect seasonally adjusted series,coincidence of points"},
    {335, "ratioplotorig", "ir1", NONE, "", "", "G.3", "^ of the composite series modified for extremes"},
    {336, "ratioplotindsa", "ir2", NONE, "", "", "G.4", "^ of the S. A. series modified for extremes"},
    {337, "indseasonalplot", "isp", NONE, "", "", "D 10.G", "final indirect seasonal factors with one year forecasts"},
    {338, "indseasadjplot", "iap", NONE, "", "", "D 11.G", "final indirect seasonally adjusted series"},
    {339, "indtrendplot", "itp", NONE, "", "", "D 12.G", "final trend cycle from the indirect seasonal adjustment"},
    {340, "indirregularplot", "iip", NONE, "", "", "D 13.G", "final indirect irregular component"},
    {341, "indlevelshift", "ils", SAVE, "dt", "indls", "A 8.ILS", "indirect level change adjustment factors"},
    {342, "indaoutlier", "iao", SAVE, "dt", "indao", "A 8.IAO", "indirect additive outlier adjustment factors"},
    {343, "indcalendar", "ica", SAVE, "dt", "indcal", "D 18", "indirect calendar component"},
    {344, "indadjustfac", "iaf", SAVE, "dt", "indcaf", "D 16", "indirect combined adjustment factors"},
    {345, "indadjustfacpct", "ipf", SAVE, "dt", "", "D 16", "indirect combined adjustment factors (saved as percentages if multiplicative adj)"},
    {346, "indcratio", "cri", SAVE, "dt", "", "D 11.CR", "factors applied to adjusted series to get adjusted series with forced yearly totals"},
    {347, "indrratio", "rri", SAVE, "dt", "", "D 11.RR", "ratios or differences in annual totals and indirect seasonally adjusted series"},
    {348, "indforcefactor", "iff", SAVE, "bdt", "indfrfc", "D 11.F", "factors applied to get indirect adjusted series with forced yearly totals"},
    // vorne, tables 349 to 396
    {349, "trend", "s12", SAVE, "", "vorntrn", "S 12", "final trend component (VORNE)"},
    {350, "trendconst", "stc", SAVE, "", "vrntrc", "S 12.C", "final trend cycle with constant value added (VORNE)"},
    {351, "seasonal", "s10", SAVE, "", "vornsf", "S 10", "final seasonal component (VORNE)"},
    {352, "seasonalpct", "pss", SAVE, "", "", "S 10", "final seasonal component (VORNE, saved as a percent if log transformation used)"},
    {353, "irregular", "s13", SAVE, "", "vornirr", "S 13", "final irregular component (VORNE)"},
    {354, "irregularpct", "psi", SAVE, "", "", "S 13", "final irregular component (VORNE, saved as a percent if log transformation used)"},
    {355, "seasonaladj", "s11", SAVE, "", "vornsa", "S 11", "final seasonally adjusted series (VORNE)"},
    {356, "seasadjconst", "sec", SAVE, "", "vrnsac", "S 11.C", "final seasonally adjusted series with constant value added (VORNE)"},
    {357, "transitory", "s14", SAVE, "", "vrntrns", "S 14", "final transitory component (VORNE)"},
    {358, "transitorypct", "psc", SAVE, "", "", "S 14", "final transitory component (VORNE, saved as a percent if log transformation used)"},
    {359, "adjustfac", "s16", SAVE, "", "vornaf", "S 16", "final combined adjustment factors (VORNE)"},
    {360, "adjustfacpct", "psa", SAVE, "", "", "S 16", "final combined adjustment factors (VORNE, saved as a percent if log transformation used)"},
    {361, "trendfcstdecomp", "tfd", SAVE, "", "trnfctd", "S 15.B", "final trend component forecast decomposition (VORNE)"},
    {362, "seasonalfcstdecomp", "sfd", SAVE, "", "sffctd", "S 15.D", "final seasonal component forecast decomposition (VORNE)"},
    {363, "seriesfcstdecomp", "ofd", SAVE, "", "orifctd", "S 15.A", "series forecast decomposition (VORNE)"},
    {364, "seasonaladjfcstdecomp", "afd", SAVE, "", "safctd", "S 15.C", "final seasonally adjusted series forecast decomposition (VORNE)"},
    {365, "transitoryfcstdecomp", "yfd", SAVE, "", "tranfcd", "S 15.E", "final transitory component forecast decomposition (VORNE)"},
    {366, "adjustmentratio", "s18", SAVE, "", "vrnarat", "S 18", "final adjustment ratios (VORNE)"},
    {367, "totaladjustment", "sta", SAVE, "", "vrntadj", "S 18.B", "total adjustment factors (VORNE)"},
    {368, "wkendfilter", "wkf", SAVE, "", "", "", "Wiener-Kolmogorov end filter"},
    {369, "componentmodels", "mdc", SAVE, "", "", "", "component models"},
    {370, "pseudoinnovtrend", "pic", SAVE, "", "", "", "pseudo innovations in trend-cycle"},
    {371, "pseudoinnovseasonal", "pis", SAVE, "", "", "", "pseudo innovations in seasonal"},
    {372, "psuedoinnovtransitory", "pit", SAVE, "", "", "", "pseudo innovations in transitory component", "pseudoinnovtransitory"},
    {373, "psuedoinnovsadj", "pia", SAVE, "", "", "", "pseudo innovations in seasonally adjusted series", "pseudoinnovsadj"},
    {374, "squaredgainsasym", "gaf", SAVE, "", "sgsaf", "", "squared gain of the symmetric seasonal adjustment filter"},
    {375, "squaredgainsaconc", "gac", SAVE, "", "sgsac", "", "squared gain of the concurrent seasonal adjustment filter"},
    {376, "squaredgaintrendsym", "gtf", SAVE, "", "sgtrnf", "", "squared gain of the symmetric trend filter"},
    {377, "squaredgaintrendconc", "gtc", SAVE, "", "sgtrnc", "", "squared gain of the concurrent trend filter"},
    {378, "timeshiftsaconc", "tac", SAVE, "", "tssac", "", "time shift of the concurrent seasonal adjustment filter"},
    {379, "timeshifttrendconc", "ttc", SAVE, "", "tstrnc", "", "time shift of the concurrent trend filter"},
    {380, "filtersasym", "faf", SAVE, "", "fltsaf", "", "symmetric seasonal adjustment filter"},
    {381, "filtersaconc", "fac", SAVE, "", "fltsac", "", "concurrent seasonal adjustment filter"},
    {382, "filtertrendsym", "ftf", SAVE, "", "flttrnf", "", "symmetric trend filter"},
    {383, "filtertrendconc", "ftc", SAVE, "", "flttrnc", "", "concurrent trend filter"},
    {384, "difforiginal", "dor", SAVE, "t", "vorndori", "S 1", "differenced original series after transformation, prior adjustment (VORNE)"},
    {385, "diffseasonaladj", "dsa", SAVE, "t", "vorndsa", "S 11.E", "differenced final seasonally adjusted series (VORNE)"},
    {386, "difftrend", "dtr", SAVE, "t", "vorndtr", "S 12.E", "differenced final trend (VORNE)"},
    {387, "seasonalsum", "ssm", SAVE, "t", "vornssm", "S 10.B", "sum of final seasonal component (VORNE)"},
    {388, "cycle", "cyc", SAVE, "", "vorncyc", "S 14.C", "final cycle"},
    {389, "longtermtrend", "ltt", SAVE, "", "vornltt", "S 14.LTT", "final long term trend"},
    {390, "seasonalse", "sse", SAVE, "", "vornsse", "", "standard error of final seasonal component (VORNE)"},
    {391, "seasonaladjse", "ase", SAVE, "", "vornase", "", "standard error of final seasonally adjusted series (VORNE)"},
    {392, "trendse", "tse", SAVE, "", "vorntse", "", "standard error of final trend component (VORNE)"},
    {393, "transitoryse", "cse", SAVE, "", "vorncse", "", "standard error of final transitory component (VORNE)"},
    {394, "seasonaladjoutlieradj", "se2", SAVE, "t", "vornsaotl", "S 11.O", "final seasonally adjusted series adjusted for outliers (VORNE)"},
    {395, "irregularoutlieradj", "se3", SAVE, "", "vornirrotl", "S 13.O", "final irregular component outlier adjusted (VORNE)"},
    {396, "trendadjls", "stl", SAVE, "", "", "S 12", "final trend cycle not including outlier effects (VORNE)"},
}};
// clang-format on
#pragma GCC diagnostic pop

// ---------------------------------------------------------------------------
// Tables derived from the rows.

namespace {

// The test is evaluated during compilation over the finished array, so it costs nothing at run
// time. It catches a row that was left out, entered twice or moved: if row 200 were missing, slot
// 200 would hold number 201 and the build would stop. Slots at the end of the array that have no
// row carry number 0 and fail as well.
constexpr bool rows_in_order() {
  // The count begins at 0 because the empty first entry must be there too; its number is 0 by the
  // default in Tblent. Without that entry every table would sit one slot too low, with table 1 in
  // slot 0.
  for (int t = 0; t <= NTBL; ++t)
    if (tblcat[static_cast<std::size_t>(t)].no != t) return false;
  return true;
}
// Lookups take tblcat[t] to be table t without looking at the stored number. A shifted row would
// therefore give a table the title, extension and print levels of its neighbour, with no sign of
// it when the program runs.
static_assert(rows_in_order(), "catalogue row t must hold table t");

// Walks the blocks with a running end and demands that each block begins exactly there. The first
// steps are series 0 + 10 = 10, transform 10 + 11 = 21 and regression 21 + 14 = 35; the last is
// vorne, 348 + 48 = 396.
constexpr bool blocks_cover() {
  // Holds the number of tables covered so far. This is also the base the next block must have,
  // because a base counts the tables before the block and is not the number of its first table.
  int next = 0;
  for (const Tblblk& b : tblblk) {
    // A base above next would leave tables without an owner and a base below it would give some
    // tables two, so one inequality rejects both. The length test is needed for an empty block,
    // which could carry the right base and pass unnoticed; a slot of tblblk without a row has
    // length 0 and is refused too.
    if (b.base != next || b.n < 1) return false;
    // The end moves on only after the base has been checked, so each base is compared with the end
    // of the block before it and not with its own.
    next = b.base + b.n;
  }
  // Having no gaps is not enough, because a last block that is too short or too long shows only
  // here. With vorne at 47 tables the walk would end at 395 and table 396 would have no spec.
  return next == NTBL;
}
// tblspc relies on this order: it stops at the first block whose end reaches the table and does
// not test whether the table lies above the base. find_table asserts that base + n stays within
// NTBL, which holds for each block that passes here. Adding a table to one spec means changing the
// length of its block and the base of every later block.
static_assert(blocks_cover(), "the spec blocks must follow one another and cover every table");

// The tables the analysis sequence names by number are the ones it means.
constexpr bool named_tables() {
  // Pairs a constant of tblcat.h with the name its row should carry. The type is local since only
  // this check uses it, and it stays a plain aggregate so that the list below can be a
  // compile-time constant.
  struct Named {
    int no;
    std::string_view name;
  };
  // A constant takes part in the check only when it has a pair in this list, so a new one is
  // covered once it has been added here. The names must be spelt as the catalogue spells them; a
  // table that is renamed in its row needs the new name here as well.
  constexpr Named named[] = {{TBLATR, "aictransform"}, {TBLLKF, "lformulas"}, {TBLQS, "qs"},
                             {TBLQSI, "qsind"}, {TBLTPK, "tukeypeaks"}, {TBLQCH, "qcheck"},
                             {TBLNP, "npsa"}, {TBLNPI, "npsaind"}};
  // The comparison is of whole texts and minds the case of letters. TBLQS is 113, so row 113 must
  // be named "qs". If a table were put in before row 112 and the rows renumbered, row 113 would
  // hold "spectukeycomposite" and the build would stop until the constant was moved to 114.
  for (const Named& n : named)
    if (tblcat[static_cast<std::size_t>(n.no)].name != n.name) return false;
  return true;
}
// rows_in_order cannot see this kind of error: a renumbering may leave the rows in perfect order
// while a constant still holds the old number, and code that uses the constant would then test the
// flags of another table.
static_assert(named_tables(), "a table constant must name its catalogue row");

// The letters form a set: their order and any repeats do not matter, and an empty text gives false
// for each letter asked for. For the spectrum rows marked "bd" the result is true for 'b' and 'd'
// and false for 't'.
constexpr bool haslvl(std::string_view levels, char c) {
  // find returns a position, and 0 is a valid one, so the result is compared with npos instead of
  // being taken as a truth value. In "bdt" the letter 'b' is at position 0 and still counts as
  // present.
  return levels.find(c) != std::string_view::npos;
}

// Gives the extensions storage of their own, since a code of two characters has to gain a blank
// and a view of the literal in the row cannot be lengthened. The array lives for the whole run and
// tblext only points into it. The lambda is called on the spot because a constant array must be
// complete when it is initialised.
constexpr std::array<std::array<char, 3>, NTBL + 1> xtnchr = [] {
  // The braces set each character to zero. Slot 0 keeps that value because the loop starts at 1,
  // and tblext does not point to it.
  std::array<std::array<char, 3>, NTBL + 1> a{};
  for (std::size_t t = 1; t <= NTBL; ++t) {
    const Tblent& e = tblcat[t];
    // This is set for each table first, so rows of kind NONE and DIAG need no branch of their own.
    // A SAVE row then overwrites all three characters, and no 'x' can be left behind a short code.
    a[t] = {'x', 'x', 'x'};
    // The size test comes before the read, so a short code is not read past its end: "mv" gives
    // 'm', 'v' and a blank, while "trn" fills all three places. A longer code would lose what
    // follows its third character, so codes have to stay within three.
    if (e.file == Tblfil::save)
      for (std::size_t k = 0; k < 3; ++k) a[t][k] = k < e.code.size() ? e.code[k] : ' ';
  }
  return a;
}();

// A constant packed list of elements 1 .. n, element t given by f(t).
template <std::size_t N>
struct Packed {
  // The elements stand one after the other with no separator, so the text cannot be split without
  // ptrs. For the lists made below, N is one more than the number of characters, and the last slot
  // stays zero.
  std::array<char, N> text{};
  // Boundaries of the elements, counted from 1: element t fills positions ptrs[t - 1] to ptrs[t] -
  // 1. The size is the same for each list, so a list with fewer than NTBL elements leaves its last
  // slots at 0, and those must not be read as boundaries.
  std::array<int, NTBL + 1> ptrs{};
};

// First of two passes over the same elements. The length of a std::array has to be known as a
// template argument before any text can be written, so the characters are counted here and copied
// by pack afterwards. Both passes must get the same function and the same n.
template <class F>
constexpr std::size_t packed_size(F f, int n) {
  std::size_t s = 0;
  // An empty element adds nothing, so a table without a title or label takes no text, only its
  // slot in ptrs. For the labels the sum is 0 after table 1, 3 after "A 1" of table 2 and 8 after
  // "A 1.G" of table 3.
  for (int t = 1; t <= n; ++t) s += f(t).size();
  return s;
}

// Second pass: copies the elements and notes where each one ends. n may be at most NTBL, the last
// index of ptrs. As the results are declared constexpr, a write past the end of text or ptrs would
// not compile, so a size that is too small cannot slip through to run time.
template <std::size_t N, class F>
constexpr Packed<N> pack(F f, int n) {
  // The braces zero both arrays. That value remains in the spare last slot of the text and in the
  // slots of ptrs beyond n, neither of which the loop reaches.
  Packed<N> p{};
  // Counts characters from 0, as the index of the next free slot in text, while ptrs counts from
  // 1. The 1 stored in ptrs[0] and the 1 added after each element make up the difference.
  std::size_t pos = 0;
  // This is the start of element 1 and holds even when that element is empty. Later elements have
  // no start stored separately, since the boundary after one element is the start of the next.
  p.ptrs[0] = 1;
  // The elements must be taken in number order, because each boundary depends on all the
  // characters written before it.
  for (int t = 1; t <= n; ++t) {
    // The characters are copied as they stand, with marks such as '%' and '^' left in the titles;
    // mklbl fills those in when tbldsc asks for a description.
    for (char c : f(t)) p.text[pos++] = c;
    // Written after the copy, so it is the position just past element t. With the labels, table 1
    // is empty and ptrs[1] is 1, "A 1" takes pos to 3 and ptrs[2] to 4, and "A 1.G" gives pos 8
    // and ptrs[3] 9. The length of the label of table 3 is then 9 - 4 = 5, and an empty element
    // shows as two equal entries.
    p.ptrs[static_cast<std::size_t>(t)] = static_cast<int>(pos) + 1;
  }
  return p;
}

// A function object without captures, so it can be passed to pack and also be used inside a
// template argument, where a constant is required. It returns a view of the literal in the row,
// and no text is copied until pack writes it. Table 1 has an empty title, so the 40 characters of
// the title of table 2 come first in the packed text.
constexpr auto title_of = [](int t) { return tblcat[static_cast<std::size_t>(t)].title; };
// Has the same form as title_of, because packed_size and pack need no more than a call that turns
// a table number into a text. Labels may repeat, as "D 10" does for tables 157 and 158, and each
// table still gets an element of its own.
constexpr auto label_of = [](int t) { return tblcat[static_cast<std::size_t>(t)].label; };

// Alternative labels: table number and label, for the tables that have
// one; every other element of the list is empty.  They are the labels of
// the forecast captions: a table's own label followed by ".A", also where
// the label already carries a suffix of its own ("A 8.TC.A", "D 10.D.A"),
// so that a forecast caption names its table whole and no two tables'
// forecasts share a label unless the tables themselves do.
struct Altent {
  // alt_of looks for this number, so the position of a row in the list carries no meaning. With a
  // number entered twice, the first row would win and the second label would not be used.
  int no;
  // Written out in full and not built from the row of the catalogue. When the label of a table
  // changes in tblcat, its entry here has to be changed by hand, since none of the compile-time
  // checks compares the two.
  std::string_view label;
};
// The list ends at table 395, one short of the catalogue, so table 396 has no element in it. The
// same constant sets the range check, both passes over the alternative labels and the n of altlbl,
// which keeps them in agreement.
constexpr int NALTLB = NTBL - 1;
// The size must match the number of rows. One row too many does not compile; one too few leaves a
// last entry with number 0, which alt_in_range refuses. Tables 157 and 158 both carry the label "D
// 10" in the catalogue and so both have "D 10.A" here.
constexpr std::array<Altent, 61> altrow{{
    {9, "B 1.A"}, {24, "A 8.A"}, {27, "A 8.TC.A"}, {28, "A 8.SO.A"}, {29, "A 6.A"}, {30, "A 7.A"},
    {31, "A 9.A"}, {32, "A 10.A"}, {33, "A 13.A"}, {157, "D 10.A"}, {158, "D 10.A"},
    {159, "D 10.D.A"}, {160, "D 10.B.A"}, {161, "D 10.S.A"}, {180, "H 1.A"}, {181, "A 16.A"},
    {182, "D 16.A"}, {183, "D 16.A"}, {184, "D 16.B.A"}, {185, "D 18.A"}, {186, "E 18.A"},
    {187, "E 18.B.A"}, {217, "D 11.F.A"}, {218, "A 4.A"}, {224, "C 16.A"}, {226, "C 18.A"},
    {228, "C 16H.A"}, {230, "C 16C.A"}, {232, "C 18C.A"}, {291, "B 1.A"}, {299, "D 10.A"},
    {300, "D 10.A"}, {301, "D 10.B.A"}, {322, "E 18.A"}, {323, "E 18.B.A"}, {343, "D 18.A"},
    {344, "D 16.A"}, {345, "D 16.A"}, {348, "D 11.F.A"}, {349, "S 12.A"}, {350, "S 12.C.A"},
    {351, "S 10.A"}, {352, "S 10.A"}, {353, "S 13.A"}, {354, "S 13.A"}, {355, "S 11.A"},
    {356, "S 11.C.A"}, {357, "S 14.A"}, {358, "S 14.A"}, {359, "S 16.A"}, {360, "S 16.A"},
    {366, "S 18.A"}, {367, "S 18.B.A"}, {384, "S 1.A"}, {385, "S 11.E.A"}, {386, "S 12.E.A"},
    {387, "S 10.B.A"}, {388, "S 14.C.A"}, {389, "S 14.LTT.A"}, {394, "S 11.O.A"},
    {395, "S 13.O.A"},
}};
// Turns the sparse list into a function with an answer for each table number, which is the form
// pack needs. The rows are searched from the start for each table, but only during compilation
// where the packed list is built. Table 24 gives "A 8.A", while table 25, which has no row, gives
// an empty text.
constexpr auto alt_of = [](int t) {
  for (const Altent& a : altrow)
    if (a.no == t) return a.label;
  // The type is spelt out because the return type of the lambda is deduced from both returns, and
  // a bare pair of braces has no type to deduce. The empty view is a valid element of length 0, so
  // tables without an alternative label keep their place in the numbering.
  return std::string_view{};
};

// A row outside 1 to 395 would not fail anywhere else: pack asks alt_of only for numbers in that
// range, so the label would just be missing from the list. This check makes such a row stop the
// build.
constexpr bool alt_in_range() {
  for (const Altent& a : altrow)
    if (a.no < 1 || a.no > NALTLB) return false;
  return true;
}
// A row for table 396 would fail here until NALTLB was raised. The packed list and altlbl would
// then grow with it, because they take their length from the same constant.
static_assert(alt_in_range(), "an alternative label belongs to a table of the list");

// packed_size is worked out first, inside the template argument, and gives the length of the text;
// pack then fills it. The extra 1 is a spare slot, so that a list made only of empty elements
// would still have a text array of length 1. Function and count stand twice in the line and must
// be the same both times, or the text would have slots left over or too few.
constexpr auto ttlpck = pack<packed_size(title_of, NTBL) + 1>(title_of, NTBL);
// Packs 396 labels, the empty ones included, so that element t is the label of table t. Leaving
// out the empty ones would save no text and would break the lookup by table number.
constexpr auto lblpck = pack<packed_size(label_of, NTBL) + 1>(label_of, NTBL);
// Here the count is 395 in both places. Tables 1 to 8 have no alternative label, so ptrs[0] to
// ptrs[8] are all 1. "B 1.A" of table 9 takes ptrs[9] to 6, and the value stays there until "A
// 8.A" of table 24 makes ptrs[24] 11. ptrs[396] is not set by pack and remains 0.
constexpr auto altpck = pack<packed_size(alt_of, NALTLB) + 1>(alt_of, NALTLB);

// Hands out a view into the object it is given, not a copy, so the object must outlive the view.
// The three packed lists it is called with are constants at namespace scope and last for the whole
// run; a view of a temporary would be left dangling.
template <std::size_t N>
constexpr std::string_view text_of(const Packed<N>& p) {
  // The length goes along with the pointer, so the view ends at the last packed character. For a
  // list of 8 characters N is 9 and the view has 8; with no characters N is 1 and the view is
  // empty.
  return std::string_view(p.text.data(), N - 1);  // the last slot only keeps N above 0
}

}  // namespace

// Spreads the letters of each row over the level columns, so that membership of a print level can
// be tested by index. A constexpr variable at namespace scope would by itself be visible only in
// this file. The extern declaration in tblcat.h comes first and gives this table, like the other
// public ones here, a name the rest of the program can link to.
constexpr std::array<std::array<bool, NLVL + 1>, NTBL + 1> prtlvl = [] {
  // Starts with all flags false, which is the final value for the whole of slot 0 and for the
  // unused column 0 of each table.
  std::array<std::array<bool, NLVL + 1>, NTBL + 1> a{};
  for (std::size_t t = 1; t <= NTBL; ++t) {
    // The order of the letters is not that of the columns: 'd' goes to column 1, 'b' to 3 and 't'
    // to 4. Row 2 with "bdt" therefore gets columns 1, 3, 4 and 5, row 7 with "t" gets 4 and 5,
    // and row 3 with an empty text gets 5 alone.
    std::string_view lv = tblcat[t].levels;
    // set_table_defaults copies this column into the print flags unless printing is switched off,
    // so adding or removing a 'd' in a row changes the flags a specification file starts with.
    a[t][LVLDEF] = haslvl(lv, 'd');
    // The column is false already; the line states the rule that no letter in a row can put a
    // table into this level.
    a[t][LVLNON] = false;
    a[t][LVLBRF] = haslvl(lv, 'b');
    a[t][LVLALT] = haslvl(lv, 't');
    // The letters are not looked at here, so plots and other rows with an empty text still belong
    // to one level and can be reached by it.
    a[t][LVLALL] = true;
  }
  return a;
}();

// The views point into xtnchr, which must remain a named constant with storage of its own, as a
// view owns no characters. Table 2 gives "a1 " with a closing blank; table 1, which is DIAG, and
// table 3, which is NONE, give "xxx".
constexpr std::array<std::string_view, NTBL + 1> tblext = [] {
  std::array<std::string_view, NTBL + 1> a{};
  // The length 3 has to be given, since the characters have no terminating zero and the extension
  // of the next table may follow directly in storage. Each view from slot 1 on has exactly 3
  // characters, so a comparison with a code of two characters has to allow for the blank. Slot 0
  // keeps a view of length 0.
  for (std::size_t t = 1; t <= NTBL; ++t) a[t] = std::string_view(xtnchr[t].data(), 3);
  return a;
}();

// Derived from the file kind, so the flag and the row cannot disagree. Table 1 is DIAG and gives
// true, table 2 is SAVE and gives false. The vector only says which entries can be switched on;
// the diagnostics level that does so is tested in set_table_defaults.
constexpr std::array<bool, NTBL + 1> svdflt = [] {
  std::array<bool, NTBL + 1> a{};
  // SAVE rows stay false here, so set_table_defaults leaves their save flags off whatever the
  // diagnostics level, and a save file has to be asked for separately.
  for (std::size_t t = 1; t <= NTBL; ++t) a[t] = tblcat[t].file == Tblfil::diag;
  return a;
}();

// Joins the three parts of a packed list for use outside this file. The boundaries are passed as a
// bare pointer without a size, so users must keep to indexes 0 to n. Pointer and text stay valid
// for the whole run because ttlpck is a constant at namespace scope. tbldsc passes these three
// fields to mklbl.
constexpr Pcklst tblttl{text_of(ttlpck), ttlpck.ptrs.data(), NTBL};
// The numbering is the same as in tblttl, so one table number serves both lists. Element 1 is
// empty, and element 2 is "A 1" at positions 1 to 3.
constexpr Pcklst tbllbl{text_of(lblpck), lblpck.ptrs.data(), NTBL};
// n is 395 here, so table 396 must not be looked up in this list although it is a valid table
// number: its boundary slot holds 0, which is not the end of an element. An empty element within
// the list means that the table has no alternative label.
constexpr Pcklst altlbl{text_of(altpck), altpck.ptrs.data(), NALTLB};

}  // namespace hv
