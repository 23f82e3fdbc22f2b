/*
** The stages of a run that belong to subsystems still to be built.  Each
** is an empty routine that produces nothing until its subsystem replaces
** it; the calls already stand where the run makes them.
*/
#pragma once

namespace hv {

// regARIMA modelling: the model store's snapshots, the modelling stage.
void storrun(bool lmodel, bool tslreq, bool xregfl, bool vrnreq);
void cpyspc(bool lmodel, bool tslreq, bool xregfl, bool vrnreq);
void arima(bool& mdlgvn, bool& extok, bool tslreq, bool vrnreq, bool lgraf);

// Specification input: the cross-spec validation and what it finds.
void editor(bool lchkin, bool& inptok);
bool sercnst();  // the series is constant

// Moving-average adjustment.
int sfcode();
void tesselfp(bool lmodel, bool tslreq, bool lgraf, bool lcomp);
void tesselpt1(bool lmodel, bool lgraf, bool lcomp);
void tesselpt2(bool lmodel, bool tslreq, bool vrnreq, bool lgraf);
void tesselpt3(bool lgraf);
void tesselef(bool lgraf);

// Automatic modelling.
void trnaic(bool tslreq, bool& lmodel);

// Signal-extraction module.
void vornadj(bool lgraf);

// Spectral and residual diagnostics: QS, the spectra, the NP test.
void genqs(bool lmodel, bool vrnreq, bool tslreq, bool cmpind);
void spcdrv(bool lmodel, bool vrnreq, bool tslreq, bool cmpind, bool lgraf);
void gennpsa(bool lmodel, bool vrnreq, bool tslreq, bool cmpind);

// Composite adjustment.
void cmpind_steps(bool tslreq, bool cmpind, bool lgraf);

// Stability analyses.
void sspdrv(int sfc, bool& lmodel, bool tslreq, bool cmpind, bool vrnreq, bool lcomp, bool lgraf);
void revdrv(int sfc, bool& lmodel, bool tslreq, bool cmpind, bool vrnreq, bool lcomp, bool lgraf);

// Result files: the peak summaries.
void pksumm();

// The savelog keys run control tests.
bool logsw_sspans();
bool logsw_history();

}  // namespace hv
