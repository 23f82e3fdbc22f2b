/*
** mlist, wrtmss, ssfnot and mkssky: the S 7 list of the span values of
** one kind with their maximum differences and footnote codes, page by
** page, and the key of the codes used (contracts in ssap.h).
**
** A row's fields follow its spans: a value where the span covers the row,
** asterisks where it does not; the difference is asterisks when fewer
** than two spans hold the row, "XXXXX" when it could not be computed.
*/
#include <array>
#include <string>

#include "core/runrec.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "stability/ssap.h"

namespace hv {

namespace {
// Prints the span values of one kind row by row, each with its maximum difference and a footnote
// code. mlist drives the work: it settles one number format for the whole list, has ssfnot fill a
// code text per row and a switch per code met, writes pages of up to 48 rows through wrtmss, and
// ends with the key from mkssky. The values, differences and code texts share one row index that
// starts at s.ssper, not at 1. A value equal to DNOTST counts as missing.
bool miss(double v) { return fpeq(v, DNOTST); }
// A row template with a digit of the span count in place of its blank.
std::string withn(std::string t, int n) {
  // Only the first blank is replaced, and by one character, so t must hold a blank and n must be a
  // single digit. With n = 3 the template in mlist turns from "(11x, (1x" into "(11x,3(1x", which
  // repeats the column group once per span.
  t[t.find(' ')] = static_cast<char>('0' + n);
  return t;
}
}  // namespace

// The format text t and the item list grow side by side, and each edit descriptor takes the item
// added next to it, so the two must be changed together. A row takes nspan + 5 items: three for
// the date, one per span, the difference and the code.
void wrtmss(int per, int yr, const Ssmat& x, const Sskmat& md, int nspan, int k, int r,
            std::string_view fn, bool lbig) {
  const auto rr = static_cast<std::size_t>(r);
  int npres = 0;
  for (int j = 1; j <= nspan; ++j)
    if (!miss(x[static_cast<std::size_t>(j)][rr])) ++npres;
  const std::string stars(lbig ? 10 : 9, '*');
  const double dv = md[static_cast<std::size_t>(k)][rr];
  std::string t = "(1x,i2,a1,i4,2x";
  FmtItems<16> it;
  it.integer(per);
  it.text("-");
  it.integer(yr);
  for (int j = 1; j <= nspan; ++j) {
    const double& v = x[static_cast<std::size_t>(j)][rr];
    if (miss(v)) {
      // Both layouts fill 11 columns per span, 10 + 1 or 9 + 2, the width of one repeated group in
      // mlist's heading template.
      t += lbig ? ",a10,1x" : ",a9,2x";
      it.text(stars);
    } else {
      t += lbig ? ",e10.4,1x" : ",f9.2,2x";
      it.real(v);
    }
  }
  // The span count is tested before dv, so a row held by fewer than two spans gets asterisks even
  // when its difference is missing too.
  if (npres < 2) {
    t += ",3x,a9";
    it.text("*********");
  } else if (miss(dv)) {
    t += ",3x,a9";
    it.text("    XXXXX");
  } else {
    t += ",3x,f9.2";
    it.real(dv);
  }
  t += ",2x,a10)";
  it.text(fn);
  wrtitm(iounit.outunt, t, it);
}

// Derives each row's code from three flags: the level L, the turning point T and the sign S. On
// return fsw holds 1 for a code met and NOTSET for the others, and nfoot counts distinct codes,
// not rows.
void ssfnot(int k, int chgtyp, std::array<std::string, PSSROW + 1>& fn, std::array<int, 8>& fsw,
            int& nfoot) {
  const Sscom& s = sscom;
  const Ssdiff& d = ssdiff;
  const auto kk = static_cast<std::size_t>(k);
  fsw.fill(NOTSET);
  nfoot = 0;
  auto on = [&](int i) {
    if (fsw[static_cast<std::size_t>(i)] != 1) {
      fsw[static_cast<std::size_t>(i)] = 1;
      ++nfoot;
    }
  };
  const char c = ssfch(k);
  // IE and SC share switch 6, so mkssky must get the same chgtyp to explain the one that was
  // printed.
  const std::string_view sc = chgtyp < 1 ? "IE" : "SC";
  for (int r = s.ssper; r <= s.ssper + s.ssntot - 1; ++r) {
    const auto rr = static_cast<std::size_t>(r);
    std::string f(10, ' ');
    const int L = d.unslev[kk][rr], T = d.tpflg[kk][rr], S = d.sgnflg[kk][rr];
    if (L == -1) {
      f = "    NT    ";
      on(7);
    } else if (L > 0) {
      // The level is itself the switch number: 1 to 4 are levels, 5 is TP, 6 is IE or SC, and 7 is
      // NT. mkssky reads the same numbers.
      on(L);
      if (T == 0 && S == 0) {
        f = fmtstr("('    ',i1,a1,'    ')", L, c);
      } else if (T == 0) {
        f = fmtstr("('  ',a2,', ',i1,a1,'  ')", sc, L, c);
        on(6);
      } else if (S == 1) {
        // The fullest form fills the ten columns exactly: two for sc, six for the TP part, one for
        // the level and one for the letter.
        f = fmtstr("(a,', TP, ',i1,a1)", sc, L, c);
        on(6);
        on(5);
      } else {
        f = fmtstr("('  TP, ',i1,a1,'  ')", L, c);
        on(5);
      }
    } else {
      // There is no level to show here, but the other flags can still give a code. With neither T
      // nor S at 1 the text stays blank and no switch is set.
      if (T == 0 && S == 1) {
        f = chgtyp < 1 ? "    IE    " : "    SC    ";
        on(6);
      } else if (T == 1 && S == 1) {
        f = chgtyp < 1 ? "  IE, TP  " : "  SC, TP  ";
        on(6);
        on(5);
      } else if (T == 1) {
        f = "    TP    ";
        on(5);
      }
    }
    f.resize(10, ' ');
    fn[rr] = f;
  }
}

void mkssky(const std::array<int, 8>& fsw, int k, int chgtyp) {
  const int o = iounit.outunt;
  const auto kk = static_cast<std::size_t>(k);
  const char c = ssfch(k);
  auto used = [&](int i) { return fsw[static_cast<std::size_t>(i)] == 1; };
  if (used(7)) wrtfmt(o, "('    NT - Observation not included in sliding spans ',            'comparisons.',/)");
  if (used(6)) {
    if (chgtyp < 1)
      wrtfmt(o, "('    IE - The estimates of this effect are ',                     'inconsistent for this observation;',                           /,'         one span indicates that the effect causes ',            'an increase in the ',                                          /,'         observed value, another that it causes a ',             'decrease.',/)");
    else
      wrtfmt(o, "('    SC - A sign change can be found for this ',                  'observation.',/)");
  }
  if (used(5)) wrtfmt(o, "('    TP - Span values for this observation have a ',              'turning point.',/)");
  // Level l runs from cut l - 1 up to cut l, so level 2 prints sscutt[kk][1] and sscutt[kk][2].
  // Level 4 has no upper cut and is written apart.
  for (int l = 1; l <= 3; ++l)
    if (used(l))
      wrtfmt(o, "('    ',i1,a1,' - The maximum percentage difference is ',          'greater than or equal to ',f4.1,'%',/,                           '         but less than ',f4.1,'%.',/)",
             l, c, sspopt.sscutt[kk][static_cast<std::size_t>(l - 1)], sspopt.sscutt[kk][static_cast<std::size_t>(l)]);
  if (used(4))
    wrtfmt(o, "('    ',i1,a1,' - The maximum percentage difference is ',          'greater than or equal to ',f4.1,'%.',/)",
           4, c, sspopt.sscutt[kk][3]);
  wrtfmt(o, "(' ')");
}

void mlist(const Ssmat& x, int k, int chgtyp, const Sskmat& md, int npages, int cmpsta,
           std::string_view label, std::string_view name, int nspan, const int* spyr,
           const int* spper, bool ldiff) {
  const Sscom& s = sscom;
  const int o = iounit.outunt;
  // 1. The title suffix.
  const std::string_view suffix = cmpsta == 5   ? ": Direct seasonal adjustment."
                                  : cmpsta == 6 ? ": Indirect seasonal adjustment."
                                                : ".";
  const int r1 = s.ssper, rn = s.ssper + s.ssntot - 1;
  // 2. Values too wide for F9.2 switch the whole list to E10.4.
  bool lbig = false;
  if (k > 2 || ldiff)
    for (int j = 1; j <= nspan && !lbig; ++j)
      for (int r = r1; r <= rn; ++r) {
        const double v = x[static_cast<std::size_t>(j)][static_cast<std::size_t>(r)];
        // The negative limit is tighter because the sign takes one of the nine columns: -99999.99
        // just fills them.
        if (!miss(v) && (v > 1000000.0 || v < -99999.9921875)) {
          lbig = true;
          break;
        }
      }
  // 3.
  std::array<std::string, PSSROW + 1> fn{};
  std::array<int, 8> fsw{};
  int nfoot = 0;
  ssfnot(k, chgtyp, fn, fsw, nfoot);
  const std::string sname(sstrim(pgtext.sername));
  const std::string head = withn("(11x, (1x,i2,a1,i4,1x,a1,1x),4x,a7,3x,a8)", nspan);
  const std::string_view diff = (chgtyp == 0 && !ldiff) ? " % DIFF" : "   DIFF";
  // 4. The pages.
  int per = s.ssper, yr = s.ssyr;
  for (int n = 1; n <= npages; ++n) {
    // With 100 rows the third page starts at r1 + 96 and is cut at rn, four rows long. The date
    // counters per and yr live outside this loop and so run on from page to page.
    const int a = r1 + 48 * (n - 1), b = std::min(a + 47, rn);
    if (a > rn) break;
    sspage();
    wrtfmt(o, "(' S  7.',a2,'  Sliding spans analysis of ',a,' for ',a,a)", label, name, sname, suffix);
    wrtfmt(o, "(' ')");
    FmtItems<24> h1, h2;
    for (int j = 1; j <= nspan; ++j) {
      // Entries 1 to nspan of spper and spyr feed the upper heading line, and entries nspan + 1 to
      // 2 * nspan the lower one.
      h1.integer(spper[j]);
      h1.text("/");
      h1.integer(spyr[j]);
      h1.text("-");
      h2.integer(spper[nspan + j]);
      h2.text("/");
      h2.integer(spyr[nspan + j]);
      h2.text(" ");
    }
    h1.text("MAXIMUM");
    h1.text("        ");
    h2.text(diff);
    h2.text("Footnote");
    wrtitm(o, head, h1);
    wrtitm(o, head, h2);
    wrtfmt(o, "(' ')");
    for (int r = a; r <= b; ++r) {
      wrtmss(per, yr, x, md, nspan, k, r, fn[static_cast<std::size_t>(r)], lbig);
      if (runctl.errflg) return;
      if (++per > s.ssny) {
        per = 1;
        ++yr;
      }
    }
  }
  // 5. The key of the footnotes used.
  if (nfoot > 0) {
    sspage();
    wrtfmt(o, "('  Footnotes for Table S7.',a2,':',/,                             '  Sliding spans analysis of ',a,' for ',a,a,/)",
           label, name, sname, suffix);
    mkssky(fsw, k, chgtyp);
    wrtfmt(o, "(' ')");
  }
}

}  // namespace hv
