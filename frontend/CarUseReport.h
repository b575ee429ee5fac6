#pragma once
// The analytics of taking a car into use, in the scheme chosen at boot; every way of taking a
// car (the shop's USE, the showroom's previous/next buttons) sends this one event.
void ReportCarUse(int carIndex);
