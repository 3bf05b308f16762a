/*
 * In a network game slot 3 gives 1, while 7 stays 7.
 */
#include "sound/side_of_network_slot.h"

#include "net/network.h"

int side_of_network_slot(int value) {
  if (network_mode == 0) return value;
  if (value == 0 || value == 1) return 0;
  if (value == 2 || value == 3) return 1;
  return value;
}
