// The title screen, the first screen after start-up.
#pragma once

void show_title_screen();  // installs the title screen on the main view
