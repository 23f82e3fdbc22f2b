/*
** Start values of the run-wide records (contracts in runrec.h).
*/
#include "core/runrec.h"
#include "hvlimits.h"

#include "records/cmpst.h"
#include "records/spcgrd.h"

namespace hv {

void inirun(bool loaded) {
  Filpool keep = filpool;
  iounit = Iounit{};
  runctl = Runctl{};
  fnames = Fnames{};
  spchar = Spchar{};
  pgctl = Pgctl{};
  pgtext = Pgtext{};
  savfmt = Savfmt{};
  filpool = keep;
  filpool.scrunt = 6;
  cmpst = Cmpst{};
  if (!loaded)
    for (auto* a : cmparrays()) a->fill(0.0);
  spcgrd = Spcgrd{};
  // Set only after runctl has been reset above, since that assignment puts all three flags back to
  // false.
  runctl.ldrdr = loaded;
  runctl.ldfac = loaded;
  runctl.ldarw = loaded;
}

// Copies single fields from fresh records instead of assigning whole ones, so the command-line
// switches, errflg, udgopn and the ldrdr, ldfac and ldarw flags of runctl survive into the next
// specification.
void set_control_defaults() {
  const Runctl start;
  runctl.auxpas = start.auxpas;
  runctl.sspst = start.sspst;
  runctl.histst = start.histst;
  runctl.histsa = start.histsa;
  runctl.errhid = start.errhid;
  runctl.hdlab = start.hdlab;
  runctl.hdlen = start.hdlen;
  runctl.spanno = start.spanno;
  runctl.dglsav = start.dglsav;
  runctl.hstend = start.hstend;
  const Pgctl pstart;
  pgctl.prt1ps = pstart.prt1ps;
  pgctl.snmlen = pstart.snmlen;
  // pgfmt is left out because the header template lasts for the run.
  const Pgtext tstart;
  pgtext.pgtitle = tstart.pgtitle;
  pgtext.pttlen = tstart.pttlen;
  pgtext.sername = tstart.sername;
  savfmt = Savfmt{};
}

}  // namespace hv

namespace hv {

// The records of runrec.h, defined once here.
HV_CONSTINIT Iounit iounit;
HV_CONSTINIT Runctl runctl;
HV_CONSTINIT Filpool filpool;
// Its long blank strings need heap storage, so this record is built at run time; other static
// initializers must not read it.
Fnames fnames;
HV_CONSTINIT Spchar spchar;
HV_CONSTINIT Pgctl pgctl;
Pgtext pgtext;
HV_CONSTINIT Savfmt savfmt;

}  // namespace hv
