#pragma once
// A page stack standing in for the router while it lives: it records what the pages pop with,
// so a test can read the result a record page hands back.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "app/services/app_navigation.h"

namespace tavoro::test {

class RecordingNavigation : public AppNavigation {
 public:
  QStringList stack;
  QList<QVariant> pops;

  // Installed over `stack` (the list first, the page on top).
  explicit RecordingNavigation(QStringList start) : stack(std::move(start)) { AppNavigation::install(this); }
  ~RecordingNavigation() override { AppNavigation::install(nullptr); }

  QString currentPath() const override { return stack.isEmpty() ? QString() : stack.last(); }
  void go(const QString& location, const QVariant& = {}) override { stack = {location}; }
  void push(const QString& location, const QVariant& = {}) override { stack << location; }
  bool canPop() const override { return stack.size() > 1; }
  void pop(const QVariant& result = {}) override {
    pops << result;
    stack.removeLast();
  }
};

}  // namespace tavoro::test
