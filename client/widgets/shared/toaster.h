// Short messages for the user: a success toast (5 s) and an error toast (7 s).
// This stand-in writes each toast to the log and keeps the ones shown in this process; the
// widget kit's overlay replaces how they are drawn, not this interface.
#pragma once

#include <QList>
#include <QString>

namespace tavoro {

class Toaster {
 public:
  enum class Kind { normal, error };
  struct Toast {
    Kind kind;
    QString message;
  };

  static void normal(const QString& message);
  static void error(const QString& message);

  // The toasts shown so far, oldest first.
  static QList<Toast> history();
  static void clearHistory();
};

}  // namespace tavoro
