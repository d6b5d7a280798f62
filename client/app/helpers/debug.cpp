/*
 * Gates debug output on the environment name, which is read afresh at each call, so a replaced
 * reader takes effect at once.
 */
#include "app/helpers/debug.h"

#include <QDebug>

#include "app/config/app_config.h"

namespace tavoro {

namespace {

std::function<QString()>& environmentReader() {
  static std::function<QString()> reader;
  return reader;
}

}  // namespace

void Debug::setEnvironmentReader(std::function<QString()> reader) { environmentReader() = std::move(reader); }

bool Debug::development() {
  const auto& reader = environmentReader();
  const QString environment = reader ? reader() : AppConfig::environment();
  // The comparison is exact and case-sensitive: "Staging" would leave the log off.
  return environment == QLatin1String("development") || environment == QLatin1String("staging");
}

void Debug::dLog(const QString& message) {
  if (development()) qDebug().noquote() << message;
}

}  // namespace tavoro
