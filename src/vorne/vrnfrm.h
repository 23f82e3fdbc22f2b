/*
** Formula texts of the signal-extraction module's report: models written
** in the backshift operator B (or the forward operator F), such as
** (1-B)^2z(t)=(1+ 0.4000B+ 0.1000B^2)b(t).
**
** A formula text is a blank-padded text of VFTXT characters holding
** completed lines separated by CR LF; the pending line is a blank-padded
** text of VFLIN characters, the line being filled.  A piece joins the line
** while the two together stay within 119 characters, otherwise the line
** is flushed into the text first.  Every join uses trimmed texts (trmlen):
** trailing blanks of a piece are dropped, leading blanks stay.  A
** polynomial is c(1..n) of B^0 .. B^(n-1) (slot 0 unused); a list holds at
** most VFMPOL of them, VFMCOF coefficients each.
**
** Failure: a text that would pass its limit, a sixth polynomial or one
** longer than VFMCOF coefficients stops the specification through ABORTA
** (the program's fatal path: the abort flag runctl.errflg is set).  Every
** routine here returns at once when it finds the flag set, and every
** caller tests it and returns.  No state survives a call; every buffer is
** the caller's.
*/
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace hv {

inline constexpr int VFTXT = 2000;  // characters of a formula text
inline constexpr int VFLIN = 120;   // characters of the pending line
inline constexpr int VFMPOL = 5;    // polynomials of a list
inline constexpr int VFMCOF = 35;   // coefficients of a listed polynomial

// A list of polynomials: row i holds c(1..len[i]) (1-based).
struct Vpolst {
  std::array<std::array<double, VFMCOF + 1>, VFMPOL + 1> c{};
  std::array<int, VFMPOL + 1> len{};
  int n = 0;
};

// A blank formula text and a blank pending line.
std::string frmtxt();
std::string frmlin();

// ABORTA: the stop of a formula routine.  The line "STOP function ABORTA"
// goes to the screen and the error file (msg names the cause for the
// reader of the code only and is not written), then abend: the
// specification fails with the abort flag set.
void ABORTA(std::string_view msg);

// AppendLine: the pending line moves into text (behind CR LF unless text
// is blank) and is blanked.  Stops when the trimmed text and line together
// pass 1998 characters (text and line unchanged).
void AppendLine(std::string& text, std::string& line);

// CatStr: dst := trimmed dst followed by trimmed src when their lengths
// sum below maxsum; otherwise only the first maxlen - 1 - nd characters of
// src (nothing when nd >= maxlen - 1).  Nothing for a blank src.  dst keeps
// its size.
void CatStr(std::string_view src, int maxsum, std::string& dst, int maxlen);

// AppendStr: with a blank a, the piece b joins the line, or the line is
// flushed into text (behind CR LF, also into a blank text) and the line
// becomes b.  With a non-blank a (a polynomial's own text, lines led by CR
// LF, and its last line b): text and line are closed by CR LF, a is
// appended to text and the line becomes b.  Stops when the four trimmed
// lengths plus 4 pass 1999 (nothing changed).
void AppendStr(std::string_view a, std::string_view b, std::string& text, std::string& line);

// prtln: b := trimmed a followed by trimmed b, cut to b's size (and at 1999
// characters).
void prtln(std::string_view a, std::string& b);

// PrependStr: a polynomial's text and last line (text, line) go in front
// of the formula (outtext, outline).  Stops when the trimmed lengths of
// line, outline and outtext plus 4 pass 1999.
void PrependStr(std::string_view text, std::string_view line, std::string& outtext,
                std::string& outline);

// AddPols: row n+1 := 1, coef(1..k) with length k + 1 (nothing for k = 0);
// AddPolsNeg the same with -coef(1..k); AddPolsAsIs: coef(1..k) unchanged
// with length k, also for k = 0.  coef is 1-based.  A sixth polynomial or
// one longer than VFMCOF stops with the list unchanged.
void AddPols(Vpolst& pl, const double* coef, int k);
void AddPolsNeg(Vpolst& pl, const double* coef, int k);
void AddPolsAsIs(Vpolst& pl, const double* coef, int k);

// polytx: text, line := the text of coef(1..n) in the operator name ("B"
// or "F"); coefficients not above tol in absolute value are left out, a
// polynomial of more than one term stands in parentheses, integer
// coefficients are written as integers, others in G11.4.  Both outputs are
// blanked first (also resized); nothing more for n < 1.
void polytx(std::string_view name, const double* coef, int n, double tol, std::string& text,
            std::string& line);

// factx: line := (1-B^k), with "^p" behind it for p >= 2 (line is
// overwritten; k >= 1, caller's promise).
void factx(std::string_view name, int k, int p, std::string& line);

// cmptx: text, line := the product of the polynomials of pl, then (1-B)^d
// (enclosed in brackets for d >= 2), (1-B^s)^ds and, for sfull 1, the
// seasonal sum (1+B+...+B^(s-1)).
void cmptx(std::string_view name, const Vpolst& pl, int d, int s, int ds, int sfull,
           std::string& text, std::string& line);

// mdltx: textm := "[AR (1-B)^d (1-B^s)^ds]m(t)=MA  niid~(0,vm Va)", textc
// the cycle's formula "[...]C(t)=...  niid~(0,vc Va)" whose differences
// are moved as the cycle's model needs (d >= 2: (1-B)^(d-2) and (1-B^s)^ds
// on the AR side; else the seasonal sum when ds = 1 there and
// (1-B)^(2-d-ds) on the MA side).  The lists are read only.
void mdltx(std::string_view name, const Vpolst& ar, int d, int s, int ds, const Vpolst& ma,
           double vc, double vm, std::string& textc, std::string& textm);

// arimfr: the two formulas of the module's ARIMA model (vrnpar: p, d, q,
// bp, bd, bq, mq, phi, th, bphi, bth) with the cycle's AR polynomial
// hp(1..3): vm = vtrend, vc = vtrend vratio.
void arimfr(const double* hp, double vtrend, double vratio, std::string& textc,
            std::string& textm);

// The polynomials of a component model the cycle formulas take (1-based,
// with their stored lengths): the trend-cycle's stationary AR, the
// transitory component's stationary and non-stationary AR, and the MA
// polynomials of the trend-cycle and of the seasonally adjusted series.
struct Vcmpfr {
  std::array<double, VFMCOF + 1> trs{}, tas{}, tan{}, thtc{}, thsa{};
  int ntrs = 0, ntas = 0, ntan = 0, nthtc = 0, nthsa = 0;
};

// compfr: the formulas of a component model: AR list hp(1..3) and the
// three AR polynomials of cm (the transitory ones left out when tran is
// false), MA the one polynomial ma(1..nma); differences vrnpar.d +
// vrnpar.bd at period 1; vm = vscale vtrend, vc = vm vratio.
void compfr(const double* hp, const Vcmpfr& cm, bool tran, const double* ma, int nma,
            double vtrend, double vratio, double vscale, std::string& textc, std::string& textm);

// cmpfrm: the cycle's and the remaining part's formulas for comp 1 (the
// cycle out of the trend-cycle), 2 (out of the SA series), 3 (out of the
// series: arimfr); other comps leave both texts as they are.
void cmpfrm(const double* hp, int comp, const Vcmpfr& cm, double vtrend, double vratio,
            double vscale, std::string& textc, std::string& textm);

// zfrm: line := (1-B)^2z(t)=hp(B)b(t), the model behind the
// Hodrick-Prescott filter (hp(1..3), tolerance 1e-16), at most VFLIN
// characters.
void zfrm(const double* hp, std::string& line);

}  // namespace hv
