/*
** The one definition of each record that optrec.h declares.  A record is
** defined in a source file, never inline in its header, so that the
** address sanitizer gives it redzones and sees a write past its end.
*/
#include "records/optrec.h"
#include "hvlimits.h"

namespace hv {

HV_CONSTINIT Rdrsw rdrsw;
Trnopt trnopt;
Priadj priadj;
HV_CONSTINIT Idnopt idnopt;
HV_CONSTINIT Mdlopt mdlopt;
HV_CONSTINIT Estopt estopt;
HV_CONSTINIT Aicopt aicopt;
HV_CONSTINIT Otlrea otlrea;
Amdopt amdopt;
Pckopt pckopt;
Sspopt sspopt;
Spcopt spcopt;
Vornopt vornopt;
HV_CONSTINIT Mtdopt mtdopt;
Xrgopt xrgopt;
Rgefkd rgefkd;
Tslopt tslopt;
Misopt misopt;
Usrrgr usrrgr;
Xrgusr xrgusr;

}  // namespace hv
