#include "ui/group_panel_pictures.h"

// The group panel reads its pictures when it is built; nothing to read yet.
void load_group_panel_pictures() {}
