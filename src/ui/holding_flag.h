#pragma once

namespace skyhop {

// Whether the primary pointer is held down anywhere on the screen. It is the progress store's
// `holding`, which the store follows every frame; every touch button sets it on the frame the
// pointer goes down and clears it on the frame it goes up, so a button that appears in the middle
// of a press (a popup opened by that press) agrees with the others about it. Before the store
// exists (tests of single screens) the buttons share a flag of their own.
bool pointerHolding();
void setPointerHolding(bool holding);

} // namespace skyhop
