// Pictures of the group panel, read at start-up.
#pragma once

void load_group_panel_pictures();
