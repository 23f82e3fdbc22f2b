/*
** A self-check of the sanitizer build, run by the continuous integration:
** it writes one element past a record and must be stopped by the address
** sanitizer.  Were the records defined inline in their headers again
** (COMDAT globals, which get no redzone), the write would pass unseen,
** this program would exit 0 and the check would fail.
**
** Usage: sanchk array   one double past the series as read (serorg)
**        sanchk struct  one byte past the table flags (tblflg)
*/
#include <cstdio>
#include <cstring>

#include "output/tblcat.h"
#include "records/serspn.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: sanchk array|struct\n", stderr);
    return 2;
  }
  // The offset goes through a volatile, so the compiler cannot see the
  // write past the end and drop or fold it.
  volatile std::size_t past = 0;
  if (std::strcmp(argv[1], "array") == 0) {
    past = hv::serorg.size();
    double* p = hv::serorg.data();  // not operator[]: its assertion would stop it first
    p[past] = 1.0;
  } else if (std::strcmp(argv[1], "struct") == 0) {
    past = sizeof hv::tblflg;
    char* p = reinterpret_cast<char*>(&hv::tblflg);
    p[past] = 1;
  } else {
    std::fputs("usage: sanchk array|struct\n", stderr);
    return 2;
  }
  std::printf("sanchk: a write past a record (%s) went unreported\n", argv[1]);
  return 0;
}
