// The `net` lines of the headless script:
//   net host                          host a session, as "Maître" does
//   net join                          join the listed session, as "Esclave" does
//   net send TYPE DEST TEXT           a game message whose payload is TEXT
//   net await machines N SECONDS      until connected_machines is N
//   net await messages N SECONDS      until N messages reached the game
// An await runs the message loop in 10 ms steps of virtual time for at
// most SECONDS of real time, then fails the run.
#pragma once

void register_net_script_commands();
