#include "ui/skill_bar.h"

#include "app/call_log.h"
#include "app/control_builders.h"
#include "app/interface_images.h"
#include "app/main_windows.h"

// No skill is shown yet: every button holds no skill.
std::array<std::uint8_t, 10> skill_button_skills = {200, 200, 200, 200, 200, 200, 200, 200, 200, 200};

void create_skill_buttons() {
  for (int i = 0; i < 10; ++i)
    create_image_check(11 + i, 261 + 33 * i, view_client_height - 29, 29, 29, skill_buttons.data(), 0, 255,
                       0x20000050);
}

void use_skill_button(int user_id) { note_call("use_skill_button", user_id); }
void update_skill_button_states() { note_call("update_skill_button_states"); }
void show_skill_hint(int user_id) { note_call("show_skill_hint", user_id); }
