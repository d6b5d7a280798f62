#pragma once
// The read-only label and value row of the customer screens' cards (information, marketplace
// profile, member QR): the kit's labelled row with its 130 px label column, 13 px medium label and
// 13 px semi-bold value that wraps, 16 px from the sides and 10 px above and below.
#include "widgets/shared/detail/labeled_detail_row.h"

namespace tavoro {

using CustomerDetailRow = LabeledDetailRow;

}  // namespace tavoro
