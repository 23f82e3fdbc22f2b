/*
** Names, labels and titles of spectra (see spcnam.h): table look-ups.
*/
#include "diagnostics/spcnam.h"

#include <array>
#include <cctype>
#include <string_view>

#include "records/adjopt.h"
#include "records/optrec.h"

namespace hv {

namespace {

// The stem of the spectrum of table 93 .. 102; tables 93 and 102 depend on
// the series argument 0 .. 3.
std::string_view stem(int table, int series) {
  constexpr std::array<std::string_view, 4> ori{"Spectrum_Ori", "Spectrum_OtlAdjOri",
                                                "Spectrum_AdjOri", "Spectrum_ModOri"};
  constexpr std::array<std::string_view, 4> cmp{"Spectrum_Comp", "Spectrum_OtlAdjComp",
                                                "Spectrum_AdjComp", "Spectrum_ModComp"};
  constexpr std::array<std::string_view, 8> rest{
      "Spectrum_Rsd",       "Spectrum_SA",     "Spectrum_Irr",   "Spectrum_SA_VORNE",
      "Spectrum_Irr_VORNE", "Spectrum_ExtRsd", "Spectrum_IndSA", "Spectrum_IndIrr"};
  // Only these two tables depend on series: table 102 with series 2 gives "Spectrum_AdjComp",
  // while for table 95 the argument is not looked at.
  if (table == 93 || table == 102) {
    // The range test comes before the cast, since a negative series would turn into a huge index
    // and read far outside the four entries.
    if (series < 0 || series > 3) return "Spectrum";
    return (table == 93 ? ori : cmp)[static_cast<std::size_t>(series)];
  }
  // Table 94 is entry 0, so the order of rest must follow the table numbers: table 99 takes entry
  // 5, "Spectrum_ExtRsd".
  if (table >= 94 && table <= 101) return rest[static_cast<std::size_t>(table - 94)];
  return "Spectrum";
}

// The length is read from out, not from s, because s no longer holds the text after the move.
void put(std::string& out, int& len, std::string s) {
  out = std::move(s);
  len = static_cast<int>(out.size());
}

}  // namespace

void spcnam(int kind, std::string& name, int& len, int cmpsta, bool vorne) {
  // Kinds 1 to 3 look at ind and the default case at vorne alone, so the argument that does not
  // apply to a kind has no effect.
  bool ind = cmpsta > 3;
  switch (kind) {
    case 1: put(name, len, ind ? "spccomp" : "spcori"); break;
    case 2: put(name, len, ind ? "spcindsa" : "spcsa"); break;
    case 3: put(name, len, ind ? "spcindirr" : "spcirr"); break;
    default: put(name, len, vorne ? "spcextrsd" : "spcrsd"); break;
  }
}

void spclbl(int table, std::string& label, int& len, int series, bool decibel) {
  std::string s(stem(table, series));
  put(label, len, decibel ? "10*Log(" + s + ")" : s);
}

void tukttl(int table, std::string& label, int& len, int series) {
  // Table 109 goes to stem as 99 and yields "Tukey(Spectrum_ExtRsd)".
  std::string s = table >= 103 && table <= 112 ? std::string(stem(table - 10, series)) : "Spectrum";
  put(label, len, "Tukey(" + s + ")");
}

void spcttl(int series, std::string& title, int& len, int& shortlen, bool capital) {
  std::string_view words;
  std::string_view table;
  switch (series) {
    case 0:
      words = " Original Series";
      table = " (Table A1)";
      break;
    case 1:
      // Any one of the three effects is enough; with none above zero the adjusted series equals
      // the original, so the title names both tables.
      if (rgefkd.rgao > 0 || rgefkd.rgls > 0 || rgefkd.rgtc > 0) {
        words = " Outlier Adjusted Series";
        table = " (Table A19)";
      } else {
        words = " Original Series";
        table = " (Table A1 or A19)";
      }
      break;
    case 2: {
      // Table B 1 equals table A 1 when no regARIMA effect, user prior
      // adjustment, prior trading-day factor or applied irregular
      // regression enters it.
      const Rgefkd& r = rgefkd;
      bool rgeff = r.rgtd > 0 || r.rghol > 0 || r.rgao > 0 || r.rgls > 0 || r.rgtc > 0 ||
                   r.rgusea > 0 || r.rgusr > 0;
      // Both conditions must hold: xregst above 1 with xtdadj off does not by itself make the
      // series a prior adjusted one.
      bool xrg = xrgopt.xregst > 1 && xrgopt.xtdadj;
      if (!rgeff && trnopt.nprtyp <= 0 && adjopt.pritd <= 0 && !xrg) {
        words = " Original Series";
        table = " (Table A1 or B1)";
      } else {
        words = " Prior Adjusted Series";
        table = " (Table B1)";
      }
      break;
    }
    case 3:
      words = " Modified Original Series";
      table = " (Table E1)";
      break;
    default:
      return;
  }
  std::string w(words);
  // Lowering runs before the table reference is appended, which is how "(Table B1)" keeps its
  // capitals; the cast keeps tolower defined for characters of negative value.
  if (!capital)
    for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // With capital set, " Original Series" gives shortlen 16, and len becomes 27 once " (Table A1)"
  // is added.
  shortlen = capital ? static_cast<int>(w.size()) : 0;
  put(title, len, w + std::string(table));
}

}  // namespace hv
