// Leaving a network game in order: the leaving machine tells the master
// (16), the master tells the slaves (19), every slave answers (17 or 18),
// and once all answered the master closes the network and goes back to the
// connection screen, or ends when it was itself the machine that quits.
#pragma once
#include <cstdint>

// The leave under way on the master: its two bytes, who answered.
struct leave_state {
  bool active = false;
  std::uint8_t leaving = 0;
  std::uint8_t quit = 0;
  std::uint8_t answered = 0;  // bit per machine
  std::int32_t count = 0;
};
extern leave_state current_leave;

bool receive_leave_request(const std::uint8_t* p, std::uint32_t n, int sender);  // 16, on the master
bool receive_leave_answer(const std::uint8_t* p, std::uint32_t n, int sender);   // 17, 18, on the master
bool receive_leave_notice(const std::uint8_t* p, std::uint32_t n, int sender);   // 19, on a slave
