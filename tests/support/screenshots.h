#pragma once
// The screenshots a test takes for the review of the looks (build/tests/<area>/screenshots): their
// names, the grab of a window once it has settled, and the run in both themes at both sizes.
#include <QCoreApplication>
#include <QDir>
#include <QSize>
#include <QString>
#include <QWidget>
#include <QtTest>

#include <functional>

#include "app/services/theme_service.h"

namespace tavoro::test {

// One test's screenshots: "<prefix>-<what>-<desktop|phone>-<light|dark>.png".
struct Screenshots {
  QString prefix;

  QString path(const QString& what, QSize size, bool dark) const {
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/screenshots/%1-%2-%3-%4.png")
               .arg(prefix, what, size.width() > 900 ? QStringLiteral("desktop") : QStringLiteral("phone"),
                    dark ? QStringLiteral("dark") : QStringLiteral("light"));
  }

  // `window` saved as `what` after a short settle; fails the test when the file is not written.
  void grab(QWidget* window, const QString& what, QSize size, bool dark) const {
    QTest::qWait(150);
    QVERIFY(window->grab().save(path(what, size, dark)));
  }
};

// `theme` in dark or light mode, set on the application.
inline void useScreenshotTheme(ThemeService& theme, bool dark) {
  if (theme.isDarkMode() != dark) theme.toggleTheme();
  theme.attachToApplication();
}

// `take` once for light and dark, each at 1366 × 768 (desktop chrome) and 390 × 844 (a phone),
// after making the screenshots folder; the first failure ends the run.
inline void forEachScreenshotCase(const std::function<void(bool dark, QSize size)>& take) {
  QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
  for (const bool dark : {false, true}) {
    for (const QSize size : {QSize(1366, 768), QSize(390, 844)}) {
      take(dark, size);
      if (QTest::currentTestFailed()) return;
    }
  }
}

}  // namespace tavoro::test
