/*
** Empty stages of the subsystems still to be built (see stages.h).
*/
#include "run/stages.h"

#include "records/logsw.h"

namespace hv {

void storrun(bool, bool, bool, bool) {}  // waits for regARIMA modelling
void cpyspc(bool, bool, bool, bool) {}  // waits for regARIMA modelling
void arima(bool&, bool&, bool, bool, bool) {}  // waits for regARIMA modelling

void editor(bool, bool&) {}  // waits for the input validation
bool sercnst() { return false; }  // waits for the input validation

int sfcode() { return 0; }  // waits for the moving-average adjustment
void tesselfp(bool, bool, bool, bool) {}  // waits for the moving-average adjustment
void tesselpt1(bool, bool, bool) {}  // waits for the moving-average adjustment
void tesselpt2(bool, bool, bool, bool) {}  // waits for the moving-average adjustment
void tesselpt3(bool) {}  // waits for the moving-average adjustment
void tesselef(bool) {}  // waits for the moving-average adjustment

void trnaic(bool, bool&) {}  // waits for automatic modelling

void vornadj(bool) {}  // waits for the signal-extraction module

void genqs(bool, bool, bool, bool) {}  // waits for the spectral and residual diagnostics
void spcdrv(bool, bool, bool, bool, bool) {}  // waits for the spectral and residual diagnostics
void gennpsa(bool, bool, bool, bool) {}  // waits for the spectral and residual diagnostics

void cmpind_steps(bool, bool, bool) {}  // waits for the composite adjustment

void sspdrv(int, bool&, bool, bool, bool, bool, bool) {}  // waits for the stability analyses
void revdrv(int, bool&, bool, bool, bool, bool, bool) {}  // waits for the stability analyses

void pksumm() {}  // waits for the result files

bool logsw_sspans() { return logsw[LSWSSP]; }
bool logsw_history() {
  for (int k = LSWREV1; k <= LSWREV7; ++k)
    if (logsw[k]) return true;
  return false;
}

}  // namespace hv
