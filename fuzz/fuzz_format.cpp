// Fuzz target for user format templates: the text given as format= in a
// series spec is a template the data file is read with.  The input's first
// line is the template, the rest the data file; it is read as the data
// reader reads it (values into a series of PLEN places, from a unit), and
// as an internal read of texts, integers and logicals.  No template or data
// may crash, hang or write outside a target.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "hvlimits.h"
#include "platform/fmtio.h"
#include "platform/units.h"
#include "inputfile.h"

namespace {

constexpr int DATUNIT = 31;

const std::string& path() { return fuzzin::input_file("format", ".dat"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const std::size_t nl = in.find('\n');
  // The reader takes the template from a spec line, at most 132 characters.
  const std::string_view tmpl = in.substr(0, nl == std::string_view::npos ? in.size() : nl);
  if (tmpl.size() > static_cast<std::size_t>(hv::PLINE)) return 0;
  const std::string_view body = nl == std::string_view::npos ? std::string_view() : in.substr(nl + 1);

  // As the data reader: the values of a series from the file.
  std::FILE* f = std::fopen(path().c_str(), "wb");
  if (!f) return 0;
  if (!body.empty()) std::fwrite(body.data(), 1, body.size(), f);
  std::fclose(f);
  if (hv::uopen(DATUNIT, path(), "old") != hv::FMT_OK) return 0;
  static std::array<double, hv::PLEN + 1> x;
  x.fill(-999.0);
  hv::rdfmt(DATUNIT, tmpl, hv::arr(x.data() + 1, hv::PLEN));
  hv::uclose(DATUNIT);

  // Internal reads of the other kinds of item through the same template.
  std::array<int, 9> iv{};
  std::array<bool, 5> lv{};
  std::string text(16, ' ');
  double d = 0.0;
  hv::rdint(body, tmpl, hv::arr(iv.data() + 1, 8), text, d, hv::arr(lv.data() + 1, 4));
  hv::rdint(body, tmpl, text, hv::arr(x.data() + 1, 40));
  return 0;
}
