// What every blow or shot that lands brings besides its damage: the hurt
// mark the view draws, and the voices.
#pragma once
#include "world/unit_record.h"

// The hurt mark (110) when the unit had none; sent on as change bit 2.
void mark_hurt(unit_record& u);
// With one chance in ten an own striker says its line, or else an own
// struck unit its own; with one chance in five a struck animal calls.
void voice_blow(int striker, int struck, int striker_line, int struck_line);
