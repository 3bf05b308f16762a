// The recruitment screen of the fort's reinforcements room. Until it is
// built it notes its call and answers 0: it did not open.
#pragma once

int open_recruit_screen(int room, int side);
