// Test-only pages that the automation driver's "openDemo" shows over the signed-in shell. They
// live in a shared library of their own (loaded into the bundle only by end-to-end runs); each
// page registers its factory under its name from its own file:
//
//   const tavoro::e2e::DemoPageRegistration buttonsDemo{
//       QStringLiteral("buttons"), [](QWidget* parent) { return new ButtonsDemo(parent); }};
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class QWidget;

namespace tavoro::e2e {

using DemoPageFactory = std::function<QWidget*(QWidget* parent)>;

struct DemoPageRegistration {
  DemoPageRegistration(const QString& name, DemoPageFactory factory);
};

// The registered names, sorted.
QStringList demoPageNames();
// The named page made inside `parent`; null for a name nobody registered.
QWidget* createDemoPage(const QString& name, QWidget* parent);

}  // namespace tavoro::e2e

// What the driver resolves in the library.
extern "C" {
// The registered names, one per line.
Q_DECL_EXPORT const char* tavoro_demo_page_names();
// The named page made inside `parent`; null for an unknown name.
Q_DECL_EXPORT QWidget* tavoro_demo_page_create(const char* name, QWidget* parent);
}
