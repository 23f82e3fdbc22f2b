/*
** The one definition of each record that optrec.h declares.  A record is
** defined in a source file, never inline in its header, so that the
** address sanitizer gives it redzones and sees a write past its end.
*/
#include "records/optrec.h"

namespace hv {

constinit Rdrsw rdrsw;
Trnopt trnopt;
Priadj priadj;
constinit Idnopt idnopt;
constinit Mdlopt mdlopt;
constinit Estopt estopt;
constinit Aicopt aicopt;
constinit Otlrea otlrea;
Amdopt amdopt;
Pckopt pckopt;
Sspopt sspopt;
Spcopt spcopt;
Vornopt vornopt;
Mtdopt mtdopt;
Xrgopt xrgopt;
Rgefkd rgefkd;
Tslopt tslopt;
Misopt misopt;
Usrrgr usrrgr;
Xrgusr xrgusr;

}  // namespace hv
