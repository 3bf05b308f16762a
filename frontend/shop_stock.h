// The shop's stock between missions and the fort's home area. Until the
// campaign's shop is built each routine notes its call: the stock is
// neither filled nor restocked and nobody stands in the home area.
#pragma once

// Fills the shop's stock for the first mission of a side.
void init_shop_stock();
// The supplier's delivery restocks the shop.
void restock_shop();
// Whether a unit stands in its side's home area of the fort.
bool in_home_area(int unit);
