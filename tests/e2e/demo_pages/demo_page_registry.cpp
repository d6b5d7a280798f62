/*
 * Keeps one map from page name to factory for the whole library. Registration objects fill it, the
 * C++ lookups read it, and the two C entry points wrap those lookups for the driver.
 */
#include "demo_page_registry.h"

#include <QByteArray>
#include <QWidget>

#include <map>

namespace tavoro::e2e {

namespace {

// Built on first use, so registrations in other files can run in whatever order static
// initialisation takes.
std::map<QString, DemoPageFactory>& factories() {
  static std::map<QString, DemoPageFactory> registered;
  return registered;
}

}  // namespace

DemoPageRegistration::DemoPageRegistration(const QString& name, DemoPageFactory factory) {
  factories()[name] = std::move(factory);
}

QStringList demoPageNames() {
  QStringList names;
  for (const auto& entry : factories()) names << entry.first;
  return names;
}

QWidget* createDemoPage(const QString& name, QWidget* parent) {
  const auto found = factories().find(name);
  return found == factories().end() ? nullptr : found->second(parent);
}

}  // namespace tavoro::e2e

const char* tavoro_demo_page_names() {
  static QByteArray names;
  // Refilling the static buffer ends the life of the text returned by the previous call.
  names = tavoro::e2e::demoPageNames().join(QLatin1Char('\n')).toUtf8();
  return names.constData();
}

QWidget* tavoro_demo_page_create(const char* name, QWidget* parent) {
  try {
    return tavoro::e2e::createDemoPage(QString::fromUtf8(name), parent);
  } catch (...) {
    return nullptr;  // a page that fails to build is reported as unknown, not thrown at the driver
  }
}
