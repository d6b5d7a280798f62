// Stand-in until the link dialog lands: closes without copying.
#include "screens/admin/bookings/widgets/public_link_dialog.h"

namespace tavoro {

QCoro::Task<bool> PublicLinkDialog::show(QWidget*, QString) { co_return false; }

}  // namespace tavoro
