// The agreement state: the first-start form is shown until its continue button raises the
// master's finish flag; then the Home sub-menu and the fixed menu items come in, the form goes
// out and the menu state begins.
#include "core/master/o_master.h"
#include "platform/services/os.h"

namespace core {

void scr_master_gS_agreement(o_master&) {
    if (plat::os_is_paused()) scr_master_pause_os(true);
}

}  // namespace core
