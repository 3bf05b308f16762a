// The path planner's work buffers.
#pragma once

int free_path_buffers();  // frees and forgets them; result 1
