// The shop screen, entered before a mission. Not built yet: it refuses to
// open (0), and the caller begins play instead.
#pragma once

int open_shop();
