// The `net` lines of the headless script:
//   net host                          host a session, as "Maître" does
//   net join                          join the listed session, as "Esclave" does
//   net play                          the master's "&Jouer": the set-up starts
//   net ready                         the player is ready (the start handshake)
//   net save                          the master's network save
//   net send TYPE DEST TEXT           a game message whose payload is TEXT
//   net await machines N SECONDS      until connected_machines is N
//   net await messages N SECONDS      until N messages reached the game
//   net await play SECONDS            until the world runs here
//   net await settled SECONDS         until every unit is at rest with nothing left to send
//   net await type T SECONDS          until a message of type T reached the game
//   net await steps N SECONDS         until N more world steps have begun, or
//                                     the mission has ended for good
// An await runs the message loop in 10 ms steps of virtual time for at
// most SECONDS of real time, then fails the run. And the dumps:
//   dump FILE                         "slot x y cell facing" of every present unit
//   dump sight FILE                   the sight plane, a byte a cell
#pragma once

void register_net_script_commands();
