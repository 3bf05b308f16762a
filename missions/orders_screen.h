// The mission orders (briefing) shown in window 4 or over the whole view.
#pragma once

// Until the briefing screen exists the call is only noted.
void open_orders_screen(int surface, int flag);
