/*
** The span store of the sliding spans, as the adjustment calls it while a
** span is re-run (runctl.sspst SSPRUN).  The store belongs to the
** stability analyses, which define it (stability/ssstor.cpp); it is
** declared here, below them, because the moving-average method, the
** module and the composite hand it each span's series.
*/
#pragma once

namespace hv {

// The kinds of series a span run stores.
inline constexpr int SSKTD = 1;  // trading-day factors
inline constexpr int SSKSF = 2;  // seasonal factors
inline constexpr int SSKSA = 3;  // seasonally adjusted series

/*
** ssstor: store x(first .. last) (array positions of the span's run) as
** the current span's (tstrec.spanix) series of kind (SSK... above) in the
** span stores, each position p in row p - ssoff + 1; the rows before
** first and after last, up to the end of the last span's year, become
** DNOTST.  Factors are stored times 100 unless the adjustment is
** additive; trading-day factors only when they are compared (sscom.sstd
** 1).  For kind SSKSA, y is the unadjusted series of the run: an additive
** adjustment compared in percent also stores 100 y / x, and switches the
** comparison to differences (sspopt.ssadsa) at the first x <= 0.  In a
** composite, a component's adjusted series is combined into the
** indirect store isa by its operator and weight, and the aggregate forms
** its indirect factors from isa and the composite series.
** Caller's promise: tstrec.spanix in 1 .. PSPAN, 1 <= first <= last, and
** every row within the stores (the layout of ssspan).  Cannot fail.
*/
void ssstor(const double* x, int first, int last, int kind, const double* y);

}  // namespace hv
