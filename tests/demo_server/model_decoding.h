// Reads a demo server answer with the client's own model: a JsonTypeError (a shape the model
// does not take) is reported with the model's message and read as false.
#pragma once

#include <QDebug>

#include "shared/models/json_rules.h"

namespace tavoro::test {

template <typename F>
bool decodesWithModel(F&& read) {
  try {
    read();
    return true;
  } catch (const JsonTypeError& error) {
    qWarning().noquote() << "unreadable:" << error.message();
    return false;
  }
}

}  // namespace tavoro::test
