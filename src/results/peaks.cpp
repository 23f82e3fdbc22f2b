/*
** The spectral peak summaries (see peaks.h).  Every peak string is built
** here through one appender that asserts the string's PPKLST characters,
** so that no code list outgrows its text.
*/
#include "results/peaks.h"

#include <array>
#include <cassert>
#include <string_view>

#include "core/runrec.h"
#include "core/txtutl.h"
#include "platform/fmtio.h"
#include "records/logsw.h"
#include "records/tukres.h"

namespace hv {

namespace {

bool lsw(int k) { return logsw[static_cast<std::size_t>(k)]; }

// A peak string with the number of characters in use.
struct Pkstr {
  // A reference to the caller's string, which must already hold PPKLST blanks, because text is
  // overwritten in place and never appended.
  std::string& s;
  int n = 0;
  // Overwrites blanks at position n and then steps one further, which leaves the separating blank.
  // Adding "ori" and then "sa" gives "ori sa" with n = 7, the trailing blank counted. An empty
  // code must not advance n, or close would no longer see the string as empty.
  void add(std::string_view code) {
    if (code.empty()) return;
    assert(n + static_cast<int>(code.size()) + 1 <= PPKLST);
    s.replace(static_cast<std::size_t>(n), code.size(), code);
    n += static_cast<int>(code.size()) + 1;
  }
  void close() {
    if (n == 0) s.replace(0, 4, "none");
  }
};

// The key name and probability slot of a registered Tukey spectrum; slot
// 0 for a table that has neither.  The short code is the key name from
// its fourth character, except for the extended residuals (rsd).
int tukey_entry(int code, std::string_view& key) {
  switch (code) {
    case 94: key = "spcrsd"; return TKRSD;
    case 99: key = "spcextrsd"; return TKEXT;
    case 103:
    case 112: key = "spcori"; return TKORI;
    case 105:
    case 107: key = "spcsa"; return TKSA;
    case 110: key = "spcindsa"; return TKSA;
    case 106:
    case 108: key = "spcirr"; return TKIRR;
    case 111: key = "spcindirr"; return TKIRR;
    default: return 0;
  }
}

std::string_view trimmed(const std::string& s) {
  return std::string_view(s).substr(0, static_cast<std::size_t>(lentrm(s)));
}

void sep(int u) { wrtfmt(u, "(a,a)", " ", " "); }

}  // namespace

void svtukp(int cmpsta, int dglvl, std::string& s99, std::string& t99, std::string& s90,
            std::string& t90, bool /*adjsw*/) {
  // Fills all four strings with blanks before the appenders below bind to them, since these
  // replace characters and rely on the full length being there.
  for (std::string* s : {&s99, &t99, &s90, &t90}) s->assign(static_cast<std::size_t>(PPKLST), ' ');
  Pkstr a99{s99}, b99{t99}, a90{s90}, b90{t90};
  const Tukres& t = tukres;
  const int u = iounit.udgunt;
  for (int i = 1; i <= t.count; ++i) {
    std::string_view key;
    const int slot = tukey_entry(t.codes[static_cast<std::size_t>(i)], key);
    if (slot == 0) continue;
    const auto& ps = t.pseas[static_cast<std::size_t>(slot)];
    const double pt = t.ptd[static_cast<std::size_t>(slot)];
    if (dglvl >= 1) {
      for (int k = 1; k <= 6; ++k)
        wrtfmt(u, "(a,a,i1,a,f9.4)", key, ".tukey.s", k, ": ", ps[static_cast<std::size_t>(k)]);
      wrtfmt(u, "(a,a,f9.4)", key, ".tukey.td: ", pt);
    }
    // In an indirect call the short code starts after "spcind", which
    // leaves the direct adjustment's entries without one.
    const bool ind = cmpsta > 3 && (slot == TKSA || slot == TKIRR);
    // The size test makes the direct entries drop out. With ind, "spcsa" (5 characters) and
    // "spcirr" (6) are not longer than 6 and give an empty code, while "spcindsa" gives "sa".
    // Without ind, "spcindsa" gives "indsa".
    const std::string_view code =
        slot == TKEXT ? "rsd" : key.size() > (ind ? 6U : 3U) ? key.substr(ind ? 6 : 3) : "";
    // The counts only decide whether the code is added, so a spectrum appears once in a list
    // however many of its frequencies peak. A probability above 0.99 also counts for 0.90, hence
    // each 0.99 list is contained in its 0.90 list.
    int n90 = 0, n99 = 0;
    for (int k = 1; k <= 6; ++k) {
      const double p = ps[static_cast<std::size_t>(k)];
      if (p > 0.9) {
        ++n90;
        if (p > 0.99) ++n99;
      }
    }
    if (n90 > 0) a90.add(code);
    if (n99 > 0) a99.add(code);
    if (pt > 0.9) {
      b90.add(code);
      if (pt > 0.99) b99.add(code);
    }
  }
  // Must follow the loop, because "none" is written over the first four characters of a string
  // whose n is still 0.
  for (Pkstr* p : {&a99, &b99, &a90, &b90}) p->close();
}

void savtpk(int cmpsta, int dglvl, const std::string& d99s, const std::string& d99t,
            const std::string& d90s, const std::string& d90t, const std::string& i99s,
            const std::string& i99t, const std::string& i90s, const std::string& i90t) {
  const int lg = iounit.logunt;
  const bool L = lsw(LSWTPK), D = lsw(LSWDTP), I = lsw(LSWITP);
  // A cmpsta of 3 meets neither this condition nor the next, so the log gets nothing, but the
  // diagnostics keys further down are still written.
  if (cmpsta < 3 && L) {
    sep(lg);
    sep(lg);
    wrtfmt(lg, "(a,a)", " For Peak Probability > ", "0.99");
    wrtfmt(lg, "(a,a)", "  Seasonal Tukey Spectral Peaks : ", trimmed(d99s));
    wrtfmt(lg, "(a,a)", "        TD Tukey Spectral Peaks : ", trimmed(d99t));
    sep(lg);
    wrtfmt(lg, "(a,a)", " For Peak Probability > ", "0.90");
    wrtfmt(lg, "(a,a)", "  Seasonal Tukey Spectral Peaks : ", trimmed(d90s));
    wrtfmt(lg, "(a,a)", "        TD Tukey Spectral Peaks : ", trimmed(d90t));
  } else if (cmpsta >= 4 && (L || D || I)) {
    auto block = [&](std::string_view lim, const std::string& ds, const std::string& dt,
                     const std::string& is, const std::string& it) {
      sep(lg);
      wrtfmt(lg, "(a,a)", " Peak Probability > ", lim);
      if (L || D) {
        wrtfmt(lg, "(a,a)", "  Seasonal Tukey Spectral Peaks (direct) : ", trimmed(ds));
        wrtfmt(lg, "(a,a)", "        TD Tukey Spectral Peaks (direct) : ", trimmed(dt));
        if (L) sep(lg);
      }
      if (L || I) {
        wrtfmt(lg, "(a,a)", "  Seasonal Tukey Spectral Peaks (indirect) : ", trimmed(is));
        wrtfmt(lg, "(a,a)", "        TD Tukey Spectral Peaks (indirect) : ", trimmed(it));
      }
    };
    block("0.99", d99s, d99t, i99s, i99t);
    block("0.90", d90s, d90t, i90s, i90t);
  }
  if (dglvl < 1) return;
  const int u = iounit.udgunt;
  wrtfmt(u, "(a,a)", "peaks.tukey.seas: ", trimmed(d99s));
  wrtfmt(u, "(a,a)", "peaks.tukey.td: ", trimmed(d99t));
  if (cmpsta > 3) {
    wrtfmt(u, "(a,a)", "peaks.tukey.seas.ind: ", trimmed(i99s));
    wrtfmt(u, "(a,a)", "peaks.tukey.td.ind: ", trimmed(i99t));
  }
  wrtfmt(u, "(a,a)", "peaks.tukey.p90.seas: ", trimmed(d90s));
  wrtfmt(u, "(a,a)", "peaks.tukey.p90.td: ", trimmed(d90t));
  if (cmpsta > 3) {
    wrtfmt(u, "(a,a)", "peaks.tukey.p90.seas.ind: ", trimmed(i90s));
    wrtfmt(u, "(a,a)", "peaks.tukey.p90.td.ind: ", trimmed(i90t));
  }
}

namespace {

// Finalises one visual list in place: its length without the trailing
// blank, or "none".
void finalise(std::string& s, int& n) {
  if (n > 0) {
    --n;
  } else {
    s.replace(0, 4, "none");
    n = 4;
  }
}

// The direct and indirect parts of a finalised list split after k
// characters; the blank between the two parts belongs to neither.
struct Parts {
  std::string_view dir, ind;
};
Parts split(const std::string& s, int n, int k) {
  // A split point beyond the finalised length would make the direct part run past the list, so the
  // caller has to measure k without the trailing blank.
  assert(k >= 0 && k <= n);
  const std::string_view v = std::string_view(s).substr(0, static_cast<std::size_t>(n));
  // Tested before k, since an empty list now has length 4 and its k of 0 would otherwise be
  // handled as an ordinary split.
  if (v == "none") return {"none", "none"};
  if (k == 0) return {"none", v};
  if (k == n) return {v, "none"};
  // With "ori sa", n = 6 and k = 3, the remainder is " sa"; the leading blank is dropped and the
  // parts are "ori" and "sa".
  std::string_view rest = v.substr(static_cast<std::size_t>(k));
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return {v.substr(0, static_cast<std::size_t>(k)), rest};
}

}  // namespace

void savpk(int cmpsta, int dglvl, int ks, int kt) {
  Pkslst& p = pkslst;
  // Both lists are finalised before any view is taken, because the views and split use the
  // shortened lengths and the "none" text written here.
  finalise(p.pkseas, p.npkseas);
  finalise(p.pktd, p.npktd);
  const std::string_view S = std::string_view(p.pkseas).substr(0, static_cast<std::size_t>(p.npkseas));
  const std::string_view T = std::string_view(p.pktd).substr(0, static_cast<std::size_t>(p.npktd));
  // The parts are views into the strings of pkslst, so those strings must stay unchanged until the
  // last line below is written.
  const Parts ps = split(p.pkseas, p.npkseas, ks);
  const Parts pt = split(p.pktd, p.npktd, kt);
  const int lg = iounit.logunt;
  const bool P = lsw(LSWPK), D = lsw(LSWDPK), I = lsw(LSWIPK);
  if (cmpsta < 3 && P) {
    wrtfmt(lg, "(a,a)", "  Seasonal Spectral Peaks : ", S);
    wrtfmt(lg, "(a,a)", "        TD Spectral Peaks : ", T);
  } else if (cmpsta >= 4) {
    if (P || D) {
      wrtfmt(lg, "(a,a)", "  Seasonal Spectral Peaks (direct) : ", ps.dir);
      wrtfmt(lg, "(a,a)", "        TD Spectral Peaks (direct) : ", pt.dir);
      if (P) sep(lg);
    }
    if (P || I) {
      wrtfmt(lg, "(a,a)", "  Seasonal Spectral Peaks (indirect) : ", ps.ind);
      wrtfmt(lg, "(a,a)", "        TD Spectral Peaks (indirect) : ", pt.ind);
    }
  }
  // The level governs only the diagnostics file; the finalised strings and the log lines above do
  // not depend on it.
  if (dglvl < 1) return;
  const int u = iounit.udgunt;
  wrtfmt(u, "(a,a)", "peaks.seas: ", S);
  wrtfmt(u, "(a,a)", "peaks.td: ", T);
  if (cmpsta >= 4) {
    wrtfmt(u, "(a,a)", "peaks.seas.dir: ", ps.dir);
    wrtfmt(u, "(a,a)", "peaks.seas.ind: ", ps.ind);
    wrtfmt(u, "(a,a)", "peaks.td.dir: ", pt.dir);
    wrtfmt(u, "(a,a)", "peaks.td.ind: ", pt.ind);
  }
}

}  // namespace hv
