// The keyboard side of the control layer: hot keys, default buttons, the
// Tab focus and the edit fields. For now keys go straight to the input
// handler of the current context and no edit field is ever typed into.
#pragma once
#include <cstdint>
#include "platform/types.h"

void handle_key_down(std::uint32_t message, std::uint32_t key, plat::LParam lparam);
void handle_key_up(std::uint32_t key);
// Ends the typing into the active edit field as if Enter were typed.
void commit_edit_field();
// The edit-field routine: 1 begin, 2 a key, 8 show the stored text, 32 frame
// and text presented, 64 stop without a commit.
void edit_field_input(int surface, int user_id, int mode);
