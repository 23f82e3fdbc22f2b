// The halvo executable: hands the command line to the program entry.
#include "platform/process.h"
#include "run/aaamain.h"

int main(int argc, char** argv) {
  hv::stdopn();
  hv::set_args(argc, argv);
  hv::aaamain();
}
