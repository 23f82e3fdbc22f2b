/*
** The program's read-only segments, read from its ELF program headers
** (see platform/rdonly.h).
**
** Invariants:
**   - at most 16 ranges are kept; a further segment is left out (its
**     addresses then read as writable, which only costs a comparison of
**     texts to the callers);
**   - the ranges are read once, by the first call.
*/
#include "platform/rdonly.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <link.h>

namespace hv {

namespace {

// The address ranges of the program's own segments that are mapped
// without write permission (its code and constants, the string literals
// of the call sites among them), read once from its program headers.
struct Roseg {
  int n = 0;
  std::array<std::uintptr_t, 16> lo{}, hi{};
};

int add_roseg(dl_phdr_info* info, std::size_t, void* data) {
  auto* r = static_cast<Roseg*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const auto& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W) != 0 || r->n >= static_cast<int>(r->lo.size()))
      continue;
    const auto k = static_cast<std::size_t>(r->n++);
    r->lo[k] = static_cast<std::uintptr_t>(info->dlpi_addr + ph.p_vaddr);
    r->hi[k] = r->lo[k] + static_cast<std::uintptr_t>(ph.p_memsz);
  }
  return 1;  // the first object is the program itself: no others
}

}  // namespace

bool readonly(const char* p) {
  static const Roseg r = [] {
    Roseg v;
    dl_iterate_phdr(add_roseg, &v);
    return v;
  }();
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  for (int k = 0; k < r.n; ++k)
    if (a >= r.lo[static_cast<std::size_t>(k)] && a < r.hi[static_cast<std::size_t>(k)]) return true;
  return false;
}

}  // namespace hv
