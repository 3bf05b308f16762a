#include "ui/skill_bar.h"

// No skill bar is built yet: every button holds no skill.
std::array<std::uint8_t, 10> skill_button_skills = {200, 200, 200, 200, 200, 200, 200, 200, 200, 200};
