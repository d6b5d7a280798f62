// Screenshots of the assistant's options form (filled in) and of its page working and failed, for
// review, light and dark, at 1366 × 768 and 390 × 844.
#include "zelka_test_env.h"

#include "app/services/theme_service.h"
#include "support/screenshots.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

// Each picture gets its own block with a fresh environment, so no route, request or typed text
// carries over from one to the next.
class TstZelkaRestockScreenshots : public QObject {
  Q_OBJECT

 private slots:
  void formAndPage() {
    const Screenshots shots{QStringLiteral("zelka-restock")};
    // With a 60 s tick no poll comes due while a picture is being taken.
    TimingsOverride quick(zelkaTimings(Milliseconds(60'000)));
    // A failed check inside the lambda returns from that case only.
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      {
        ZelkaEnv env(size);
        TaskOutcome<std::optional<ZelkaRestockOptions>> asked;
        auto run = captureTask(ZelkaRestockOptions::ask(env.window->window.get()), &asked);
        ZelkaRestockOptionsForm* form = nullptr;
        QTRY_VERIFY((form = env.window->window->findChild<ZelkaRestockOptionsForm*>()));
        zelkaType(form->budgetField(), QStringLiteral("25000"));
        // 7.5 is not a whole number of days, so the submit is refused and the picture shows the
        // field's message.
        zelkaType(form->coverageField(), QStringLiteral("7.5"));
        zelkaType(form->instructionsField(), QStringLiteral("We have a promo on brake fluid next week."));
        QTest::mouseClick(zelkaSubmit(form), Qt::LeftButton);
        QTRY_VERIFY(form->coverageField()->hasError());
        shots.grab(env.window->window.get(), QStringLiteral("form"), size, dark);
        // The form is closed and its call awaited while `asked`, which the call writes to, is
        // still in scope.
        closeRouteOf(form);
        QTRY_VERIFY(asked.finished);
      }
      {
        ZelkaEnv env(size);
        // The request is never answered, which holds the page in its working state.
        env.server.on("POST", kZelkaSuggestPath).hang();
        ZelkaRestockScreen* screen = env.open();
        QVERIFY(screen);
        QTRY_VERIFY(env.posts() == 1);
        shots.grab(env.window->window.get(), QStringLiteral("working"), size, dark);
      }
      {
        ZelkaEnv env(size);
        // Completed without an order id counts as nothing to reorder, so the first reply already
        // brings up the failed view, with no poll needed.
        env.server.on("POST", kZelkaSuggestPath).reply(201, zelkaReply(zelkaSuggestion("Completed", std::nullopt, 0)));
        ZelkaRestockScreen* screen = env.open();
        QVERIFY(screen);
        QTRY_VERIFY(screen->failedView()->isVisible());
        shots.grab(env.window->window.get(), QStringLiteral("failed"), size, dark);
      }
    });
  }
};

TAVORO_TEST_MAIN(TstZelkaRestockScreenshots)
#include "tst_zelka_restock_screenshots.moc"
