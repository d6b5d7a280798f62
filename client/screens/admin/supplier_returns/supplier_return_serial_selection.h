#pragma once
// One serial number chosen for a supplier return line. Identity is the serial-number id, kept as
// the server sent it (none when it sent none).
#include <QString>

#include "shared/models/json_id.h"

namespace tavoro {

struct SupplierReturnSerialSelection {
  Id serialNumberId;
  QString serialNumber;
};

}  // namespace tavoro
