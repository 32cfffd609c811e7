// Checks of a drawn screen: that a picture is not blank, and that the widgets a screen shows lie
// on the screen.
#pragma once

#include <string>
#include <vector>

namespace test_support {

// Distinct colours in a coarse sample of a PNG: 0 when it cannot be read, 1 for a blank frame.
int png_distinct_colours(const std::string& png);

// The shown members of an interface group (alpha and scales above 0) whose position lies off
// the interface layer, each as "kind (x, y)"; empty when all lie on it.
std::vector<std::string> widgets_off_screen(int group);

}  // namespace test_support
