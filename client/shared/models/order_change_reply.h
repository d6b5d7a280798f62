#pragma once
// The order an accepted change of an order answers with, read as `orderFromReply` (the non-null
// "order" member of an object, else the data itself). An answer without an order that has an id,
// or whose order cannot be read, throws `RecordMissing`: the server made the change, and the order
// is to be read again rather than shown blank.
#include "shared/models/json_fwd.h"
#include "shared/models/order_models.h"

namespace tavoro {

Order changedOrderFromReply(const Json& data);

}  // namespace tavoro
