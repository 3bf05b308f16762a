// Program entry of ksn16 and ksn.
#include "platform/backend.h"

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  return 0;
}
