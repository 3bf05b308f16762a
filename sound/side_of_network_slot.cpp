#include "sound/side_of_network_slot.h"

#include "net/network.h"

int side_of_network_slot(int value) {
  if (network_mode == 0) return value;
  return (value == 0 || value == 1) ? 0 : 1;
}
