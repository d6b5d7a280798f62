#include "widgets/shared/toaster.h"

#include <QLoggingCategory>

namespace tavoro {

namespace {

Q_LOGGING_CATEGORY(lcToast, "tavoro.toast")

QList<Toaster::Toast>& shown() {
  static QList<Toaster::Toast> toasts;
  return toasts;
}

}  // namespace

void Toaster::normal(const QString& message) {
  shown().append({Kind::normal, message});
  qCInfo(lcToast).noquote() << "toast:" << message;
}

void Toaster::error(const QString& message) {
  shown().append({Kind::error, message});
  qCInfo(lcToast).noquote() << "error toast:" << message;
}

QList<Toaster::Toast> Toaster::history() { return shown(); }

void Toaster::clearHistory() { shown().clear(); }

}  // namespace tavoro
