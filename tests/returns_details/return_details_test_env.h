// What the return details tests share: an admin signed in with store 5 selected, the fake
// server, every toast collected, a shown window of a size, the texts of a body's cards, and
// screenshots in both themes.
#pragma once

#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "screens/admin/returns_common/return_details_body.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/toaster.h"

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace tavoro::test {

inline const QSize kRetDetPhoneSize{390, 844};
inline const QSize kRetDetDesktopSize{1366, 768};

struct RetDetEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  QStringList messages;

  RetDetEnv() {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
  }
  ~RetDetEnv() { UserMessages::connectSink({}); }

  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

// A shown top-level window of `size`.
struct RetDetWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  explicit RetDetWindow(QSize size) {
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QWidget());
    window->resize(size);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
  }
  // Puts `content` in the window (a body tested outside a panel).
  template <typename T>
  T* hold(T* content) {
    window->layout()->addWidget(content);
    return content;
  }
};

// The titles of the cards the body shows, in order.
inline QStringList retDetSectionTitles(const QWidget* body) {
  QStringList titles;
  auto* cards = body->findChild<QuickViewSidebarCards*>();
  if (!cards) return titles;
  for (QWidget* card : cards->cards())
    if (auto* section = qobject_cast<SectionCard*>(card))
      titles << (section->titleLabel() ? section->titleLabel()->text() : QString());
  return titles;
}

// A label's text without its markup.
inline QString retDetPlain(QString text) {
  static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
  return text.remove(tags);
}

// "Label=value" of every row of the card titled `title`.
inline QStringList retDetRows(const QWidget* body, const QString& title) {
  QStringList rows;
  auto* cards = body->findChild<QuickViewSidebarCards*>();
  if (!cards) return rows;
  for (QWidget* card : cards->cards()) {
    auto* section = qobject_cast<SectionCard*>(card);
    if (!section || !section->titleLabel() || section->titleLabel()->text() != title) continue;
    for (LabeledDetailRow* row : section->findChildren<LabeledDetailRow*>())
      rows << retDetPlain(row->labelView()->text()) + QLatin1Char('=') + row->value();
  }
  return rows;
}

// Every visible text of the body (labels and painted rows), to find one that should not be there.
inline QStringList retDetVisibleTexts(const QWidget* body) {
  QStringList texts;
  for (QLabel* label : body->findChildren<QLabel*>())
    if (label->isVisibleTo(body->window())) texts << retDetPlain(label->text());
  return texts;
}

// Saves what `picture` gives in light and dark as screenshots/<name>-<theme>.png beside the test.
inline void retDetScreenshots(const QString& name, const std::function<QPixmap()>& picture) {
  const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
  QVERIFY(shots.mkpath(QStringLiteral(".")));
  for (const bool dark : {false, true}) {
    ThemeService theme;
    if (theme.isDarkMode() != dark) theme.toggleTheme();
    theme.attachToApplication();
    const QPixmap shot = picture();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(shots.filePath(QStringLiteral("%1-%2.png").arg(name, dark ? "dark" : "light"))));
  }
  ThemeService light;
  if (light.isDarkMode()) light.toggleTheme();
  light.attachToApplication();
}

}  // namespace tavoro::test
