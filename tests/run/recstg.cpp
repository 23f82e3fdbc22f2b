// The recording stages of recstg.h.  Each has the signature of the waiting
// stage it stands for; it records its call and acts as the script says.
#include "recstg.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "automdl/trnaic.h"
#include "core/runrec.h"
#include "records/cmpst.h"
#include "records/optrec.h"
#include "records/adjopt.h"
#include "records/serspn.h"
#include "records/tukres.h"
#include "run/stages.h"
#include "tessel/tesselpt.h"
#include "core/txtutl.h"
#include "vorne/mdltrn.h"
#include "vorne/vrndrv.h"

namespace recstg {

long Call::arg(std::string_view key) const {
  for (const auto& a : args)
    if (a.first == key) return a.second;
  ADD_FAILURE() << name << " has no argument " << key;
  return -1;
}

void reset() {
  calls.clear();
  script = Script{};
  hv::sermap.cnstsr = false;
}

std::string names() {
  std::string s;
  for (const Call& c : calls) s += (s.empty() ? "" : " ") + c.name;
  return s;
}

const Call* find(std::string_view name, int k) {
  for (const Call& c : calls)
    if (c.name == name && --k == 0) return &c;
  return nullptr;
}

namespace {

void record(const char* name, std::initializer_list<std::pair<std::string, long>> args) {
  Call c{name, args};
  c.args.push_back({"@pritd", hv::adjopt.pritd});
  c.args.push_back({"@xregst", hv::xrgopt.xregst});
  c.args.push_back({"@tukres", hv::tukres.count});
  c.args.push_back({"@cmpsta", hv::cmpst.cmpsta});
  calls.push_back(std::move(c));
  if (script.fail == name && find(name, script.failk) == &calls.back()) hv::runctl.errflg = true;
}

}  // namespace

}  // namespace recstg

namespace hv {

using recstg::record;
using recstg::script;

// The refusal of what the adjustment does not do yet: these tests run the
// sequence in every state, so nothing is refused; not recorded.
bool tslref() { return false; }

void trnaic(bool tslreq, bool& lmodel) { record("trnaic", {{"tslreq", tslreq}, {"lmodel", lmodel}}); }

// The Easter pair is recorded as handed over; the stage then marks the
// second word so that a test can see which word it was.
void tesselfp(bool lmodel, bool tslreq, int& eassav, int& easprf, bool lgraf, bool lcomp) {
  record("tesselfp", {{"lmodel", lmodel}, {"tslreq", tslreq}, {"eassav", eassav}, {"easprf", easprf},
                      {"lgraf", lgraf}, {"lcomp", lcomp}});
  easprf = 5;
}
void tesselpt1(bool lmodel, bool lgraf, bool lcomp) {
  record("tesselpt1", {{"lmodel", lmodel}, {"lgraf", lgraf}, {"lcomp", lcomp}});
}
void tslcal(bool lmodel, bool vrnreq) { record("tslcal", {{"lmodel", lmodel}, {"vrnreq", vrnreq}}); }
void tesselpt2(bool lmodel, bool tslreq, bool vrnreq, bool lgraf) {
  record("tesselpt2", {{"lmodel", lmodel}, {"tslreq", tslreq}, {"vrnreq", vrnreq}, {"lgraf", lgraf}});
}
void tesselpt3(bool lgraf) { record("tesselpt3", {{"lgraf", lgraf}}); }
void tesselef(bool lgraf) { record("tesselef", {{"lgraf", lgraf}}); }

void arima(bool, bool& mdlgvn, bool& extok, bool& tslreq, bool& vrnreq, bool lgraf) {
  record("arima", {{"mdlgvn", mdlgvn}, {"extok", extok}, {"tslreq", tslreq}, {"vrnreq", vrnreq},
                   {"lgraf", lgraf}});
  if (script.arima_gives) mdlgvn = true;
  if (script.arima_noext) extok = false;
}

// The signal-extraction module: its model check and driver are recorded in
// place of the built ones; the driver answers the script's status.
void chkvmd(int limit) { record("chkvmd", {{"limit", limit}}); }
void analts0(std::string_view, std::string_view, std::string_view outdir, std::string_view, int,
             int, int& status, std::string& msg, bool lgraf, bool wide) {
  record("analts0", {{"lgraf", lgraf}, {"wide", wide}, {"outdir", static_cast<long>(lentrm(outdir))}});
  status = script.vrnst;
  msg = script.vrnmsg;
}
// The transfer of its results and its diagnostics are recorded in place
// of the built ones.
void vornsc(int tslmod, int sp) { record("vornsc", {{"tslmod", tslmod}, {"sp", sp}}); }
void vorndg(int sp, bool& vrnreq, bool lgraf) {
  record("vorndg", {{"sp", sp}, {"lgraf", lgraf}});
  if (script.vrnoff) vrnreq = false;
}
void vorntb(bool lgraf) { record("vorntb", {{"lgraf", lgraf}}); }

void genqs(bool lmodel, bool vrnreq, bool tslreq, bool cmpind, bool psadd, int tslmod, int adjtyp,
           int cmpsta, int speriod, int table, bool logreq, bool sw2) {
  record("genqs", {{"lmodel", lmodel}, {"vrnreq", vrnreq}, {"tslreq", tslreq}, {"cmpind", cmpind},
                   {"psadd", psadd}, {"tslmod", tslmod}, {"adjtyp", adjtyp}, {"cmpsta", cmpsta},
                   {"speriod", speriod}, {"table", table}, {"logreq", logreq}, {"sw2", sw2}});
}

void spcdrv(int tslmod, int cmpsta, int pritd, int speriod, bool tslreq, int adjtyp, bool cmpind,
            bool vrnreq, bool psadd, bool lgraf, bool lmodel) {
  record("spcdrv", {{"tslmod", tslmod}, {"cmpsta", cmpsta}, {"pritd", pritd}, {"speriod", speriod},
                    {"tslreq", tslreq}, {"adjtyp", adjtyp}, {"cmpind", cmpind}, {"vrnreq", vrnreq},
                    {"psadd", psadd}, {"lgraf", lgraf}, {"lmodel", lmodel}});
  // The spectra register their Tukey peaks after those already held.
  for (int k = 0; k < script.tukey && tukres.count < PTUKEY; ++k)
    tukres.codes[static_cast<std::size_t>(++tukres.count)] = 103 + k;
  spcopt.spcwk1 = script.wk1;
  spcopt.spcwk2 = script.wk2;
}

void prtukp(int unit, int cmpsta, int speriod, int inlog) {
  record("prtukp", {{"unit", unit}, {"cmpsta", cmpsta}, {"speriod", speriod}, {"inlog", inlog}});
}

void chqsea(bool lmodel, bool vrnreq, bool tslreq, bool prtflag, bool logsw, int dglvl) {
  record("chqsea", {{"lmodel", lmodel}, {"vrnreq", vrnreq}, {"tslreq", tslreq},
                    {"prtflag", prtflag}, {"logsw", logsw}, {"dglvl", dglvl}});
}

void gennpsa(bool lmodel, bool vrnreq, bool tslreq, bool cmpind, int tslmod, int adjtyp,
             int cmpsta, int speriod, int table, bool logreq) {
  record("gennpsa", {{"lmodel", lmodel}, {"vrnreq", vrnreq}, {"tslreq", tslreq},
                     {"cmpind", cmpind}, {"tslmod", tslmod}, {"adjtyp", adjtyp},
                     {"cmpsta", cmpsta}, {"speriod", speriod}, {"table", table},
                     {"logreq", logreq}});
}

// The indirect adjustment starts: the composite state becomes 4.
void agr3(bool lgraf, const Date& date, bool ma, const std::string&) {
  record("agr3", {{"lgraf", lgraf}, {"year", date.year}, {"ma", ma}});
  cmpst.cmpsta = 4;
}
void agr3s(bool lgraf, const Date& mspbeg, bool tslreq, const std::string&) {
  record("agr3s", {{"lgraf", lgraf}, {"year", mspbeg.year}, {"tslreq", tslreq}});
  cmpst.cmpsta = 4;
}
void agr2(int sspst, int histst, bool spksw, const Date& mspbeg, bool tslreq, bool cmpind) {
  record("agr2", {{"sspst", sspst}, {"histst", histst}, {"spksw", spksw}, {"year", mspbeg.year},
                  {"tslreq", tslreq}, {"cmpind", cmpind}});
}

// svtukp leaves the composite state it was called in as its seasonal
// string above 0.99, so that savtpk shows which pass filled what it gets.
void svtukp(int cmpsta, int dglvl, std::string& s99, std::string& t99, std::string& s90,
            std::string& t90, bool adjsw) {
  record("svtukp", {{"cmpsta", cmpsta}, {"dglvl", dglvl}, {"adjsw", adjsw}});
  s99 = std::to_string(cmpsta);
  t99 = s90 = t90 = "none";
}
void savpk(int cmpsta, int dglvl, int pk1, int pk2) {
  record("savpk", {{"cmpsta", cmpsta}, {"dglvl", dglvl}, {"pk1", pk1}, {"pk2", pk2}});
}
// savtpk records the state each svtukp pass left in the direct and the
// indirect seasonal string (-1 for "none").
void savtpk(int cmpsta, int dglvl, const std::string& d99s, const std::string&, const std::string&,
            const std::string&, const std::string& i99s, const std::string&, const std::string&,
            const std::string&) {
  auto num = [](const std::string& s) { return s.rfind("none", 0) == 0 ? -1L : std::stol(s); };
  record("savtpk", {{"cmpsta", cmpsta}, {"dglvl", dglvl}, {"dir", num(d99s)}, {"ind", num(i99s)}});
}

}  // namespace hv
