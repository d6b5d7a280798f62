// Types the counter tests put in QTest data tables.
#pragma once

#include <QMetaType>

#include "shared/models/json.h"

Q_DECLARE_METATYPE(tavoro::Json)

// QCOMPARE cannot print JSON values; this shows both on a mismatch.
#define COUNTER_COMPARE_JSON(actual, expected)                                                     \
  do {                                                                                             \
    const tavoro::Json counterActual_ = (actual);                                                  \
    const tavoro::Json counterExpected_ = (expected);                                              \
    QVERIFY2(counterActual_ == counterExpected_,                                                   \
             (counterActual_.dump() + " != " + counterExpected_.dump()).c_str());                  \
  } while (false)
