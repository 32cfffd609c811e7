#include "art/common.h"
#include "platform/render/font.h"

namespace art {
namespace {

const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace

void register_fonts() {
    plat::font_add("fnt_oxygen_regular_24", kRegular, 24);
    plat::font_add("fnt_display_bold_72", kBold, 72);
    plat::font_add("fnt_display_bold_24", kBold, 24);
    // The star-system name poster over the background art.
    plat::font_add("fnt_title_bold_160", kBold, 160);
}

}  // namespace art
