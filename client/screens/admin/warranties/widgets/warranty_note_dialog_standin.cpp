// Stand-in until the note dialog lands: answers a fixed note without asking.
#include "screens/admin/warranties/widgets/warranty_note_dialog.h"

namespace tavoro {

QCoro::Task<std::optional<QString>> WarrantyNoteDialog::show(QWidget*) {
  co_return QStringLiteral("Checked the unit");
}

}  // namespace tavoro
