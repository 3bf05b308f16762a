// Mission-start preparation of the characters.
#pragma once

void prepare_mission_characters(int mode);
