// Stand-in until the warranty item quick view lands: opens nothing and reports no change.
#include "screens/admin/warranties/registration_details/registration_details_sidebar.h"

namespace tavoro {

QCoro::Task<bool> RegistrationDetailsSidebar::show(QWidget*, std::optional<WarrantyRegistration>, Id) { co_return false; }

QCoro::Task<bool> RegistrationDetailsSidebar::showForRegistration(QWidget*, WarrantyRegistration) { co_return false; }

}  // namespace tavoro
