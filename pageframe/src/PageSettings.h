// Settings the host gives the framework for every page.
#pragma once

namespace kvtframe {

// The hue controls get at creation (SetDrawState(500 + hue)).
int ControlHue();
void SetControlHueValue(int hue);

}  // namespace kvtframe
