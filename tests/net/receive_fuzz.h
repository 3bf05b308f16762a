// Feeds one input of bytes to the receive loop and the dispatcher through
// the test provider. The first byte chooses the machine: bit 0 the master
// (else a slave), bit 1 after the start, bits 2-3 the machines less one,
// bit 4 a machine that joined and waits for its admission.
// Then records: a byte for the sender (0 the master's player, 1 to 3 a
// peer's, 4 the system player, else a stranger), a 16-bit length and the
// message. State is reset for each input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

void fuzz_net_receive_one(const std::uint8_t* data, std::size_t size);
// Inputs that reach every lobby kind and core type.
std::vector<std::vector<std::uint8_t>> fuzz_net_receive_seeds();
