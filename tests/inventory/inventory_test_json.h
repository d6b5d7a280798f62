// What the inventory tests share: a JSON comparison that prints both sides on a mismatch.
#pragma once

#include "shared/models/json.h"

#define INVENTORY_COMPARE_JSON(actual, expected)                                                   \
  do {                                                                                             \
    const tavoro::Json inventoryActual_ = (actual);                                                \
    const tavoro::Json inventoryExpected_ = (expected);                                            \
    QVERIFY2(inventoryActual_ == inventoryExpected_,                                               \
             (inventoryActual_.dump() + " != " + inventoryExpected_.dump()).c_str());              \
  } while (false)
