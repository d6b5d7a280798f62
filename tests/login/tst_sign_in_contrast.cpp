// Every text of the signed-out pages reads at 4.5:1 or better against what is painted behind it,
// in light mode, dark mode and with a light company colour. The text colour comes from the
// widget (palette, the kit's colour accessors); the background is the colour the real window
// paints around the text (the most common colour of its box in a grab of the window). The
// contrast is computed here with the WCAG 2 formula, independent of the app's own.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>
#include <map>

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "await_task.h"
#include "login_test_env.h"
#include "screens/admin/store_selection/store_selection_screen.h"
#include "screens/login/login_screen.h"
#include "screens/quick_login/quick_login_picker.h"
#include "screens/quick_login/quick_login_save_dialog.h"
#include "screens/welcome/welcome_screen.h"
#include "shared/helpers/color_contrast.h"
#include "shared/storage/quick_login_storage.h"
#include "test_registry.h"
#include "widgets/shared/buttons/app_button_base.h"
#include "widgets/shared/forms/field_label.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/line_elided_label.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Undoes the sRGB transfer curve for one component in the range 0 to 1: a straight line near
// black, a power curve above it. For example 0.5 gives ((0.5 + 0.055) / 1.055)^2.4, about 0.214,
// so mid grey carries far less than half the light of white.
double channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The three weights add up to 1, so black gives 0 and white gives 1. Alpha is not looked at: a
// translucent colour has to go through over() first.
double luminance(const QColor& c) {
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The lighter colour always goes on top, so the order of the arguments does not matter. Black on
// white gives 1.05 / 0.05 = 21 and two equal colours give 1; the 0.05 also keeps the divisor above
// zero.
double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Blends a translucent text colour onto its background, which is taken as opaque, and returns an
// opaque colour. Black at alpha 0.5 over white becomes a 0.5 grey, and that is the colour whose
// contrast counts.
QColor over(const QColor& fg, const QColor& bg) {
  const double a = fg.alphaF();
  return QColor::fromRgbF(float(fg.redF() * a + bg.redF() * (1 - a)), float(fg.greenF() * a + bg.greenF() * (1 - a)),
                          float(fg.blueF() * a + bg.blueF() * (1 - a)));
}

// The most common colour of the box: the background around the text.
QColor dominant(const QImage& shot, const QRect& box) {
  // Keyed by the colour with its alpha forced to opaque, so pixels that differ only in alpha are
  // counted together.
  std::map<QRgb, int> counts;
  // Clipping keeps pixel() inside the image. QRect's bottom() and right() are the last pixels
  // inside, hence the <= in both loops.
  const QRect r = box.intersected(shot.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++counts[shot.pixel(x, y) | 0xFF000000u];
  QRgb best = 0;
  int most = -1;
  for (const auto& [rgb, n] : counts) {
    // Strictly greater: when two colours are equally frequent, the one with the lower value stays,
    // as the map is walked in ascending order. The result does not depend on where the pixels lie.
    if (n > most) {
      most = n;
      best = rgb;
    }
  }
  // A box with no pixel in the image leaves the map empty, and the answer is then black.
  return QColor::fromRgb(best);
}

// One measured text. The text colour is already flattened onto the background, so both can go
// straight into contrast().
struct TextPair {
  QString what;
  QColor text;
  QColor background;
};

// The text colour a widget draws with, or none when it shows no text of its own.
std::optional<QColor> textColourOf(QWidget* w) {
  // The first cast that matches decides, so the kit's types are asked before the general Qt
  // classes: a kit button that is also a QAbstractButton must answer with its own foreground
  // colour and not with its palette.
  if (auto* field = qobject_cast<FieldLabel*>(w)) {
    if (field->labelText().isEmpty()) return std::nullopt;
    return FieldLabel::textColor(kit::isDark());
  }
  if (auto* label = qobject_cast<QLabel*>(w)) {
    // The avatar is settled before the label's own text is looked at: its colour belongs to the
    // tile around it, and a tile that shows a picture has no initial to measure.
    if (w->objectName() == QStringLiteral("quick_login_avatar")) {
      auto* tile = qobject_cast<QuickLoginAccountTile*>(w->parentWidget());
      return tile && !tile->showsPicture() ? std::optional<QColor>(tile->initialColor()) : std::nullopt;
    }
    if (label->text().isEmpty()) return std::nullopt;
    // The label's own foreground role is used, so a label set to another role than the usual text
    // role is measured in the colour it draws with.
    return label->palette().color(QPalette::Active, label->foregroundRole());
  }
  if (auto* line = qobject_cast<LineElidedLabel*>(w)) {
    if (line->text().isEmpty()) return std::nullopt;
    return line->color();
  }
  if (auto* button = qobject_cast<AppButtonBase*>(w)) {
    if (button->label().isEmpty()) return std::nullopt;
    return button->foregroundColor();
  }
  if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    if (button->text().isEmpty()) return std::nullopt;
    return button->palette().color(QPalette::Active, QPalette::ButtonText);
  }
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    // An empty field shows its hint and a filled one its text, so one field is measured in two
    // colours over the course of a test.
    const bool hint = edit->text().isEmpty();
    if (hint && edit->placeholderText().isEmpty()) return std::nullopt;
    // This colour may be translucent, as hint colours often are; textPairs() flattens it before it
    // is compared.
    return edit->palette().color(QPalette::Active, hint ? QPalette::PlaceholderText : QPalette::Text);
  }
  return std::nullopt;
}

// The texts shown inside `root` (enabled ones: disabled controls need not contrast), each with
// the background the window paints behind it.
QList<TextPair> textPairs(QWidget* root) {
  // The whole window is grabbed, not only the root: a widget without a background of its own shows
  // what its ancestors paint, and a grab of the widget alone could miss that. One grab serves all
  // the texts, so it must be taken after the page has settled.
  QWidget* window = root->window();
  const QImage shot = window->grab().toImage();
  QList<TextPair> pairs;
  // findChildren() goes through all levels below the root but leaves out the root itself, which is
  // therefore put in front.
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* w : widgets) {
    if (!w->isVisible() || !w->isEnabled()) continue;
    const std::optional<QColor> text = textColourOf(w);
    if (!text) continue;
    // Only the part that can be seen is sampled. A text scrolled out of its area or clipped away
    // has an empty region and is skipped, since the grab holds no pixels of it.
    const QRect visible = w->visibleRegion().boundingRect();
    if (visible.isEmpty()) continue;
    // The region is in the widget's coordinates and the grab in the window's, so the corner is
    // mapped before sampling.
    const QRect box(w->mapTo(window, visible.topLeft()), visible.size());
    const QColor background = dominant(shot, box);
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    pairs << TextPair{name, over(*text, background), background};
  }
  return pairs;
}

// Builds one entry per text below 4.5, such as "login_error: #f44336 on #ffffff = 3.68". An empty
// result means nothing failed, which is also the result for an empty list; several tests therefore
// check the number of pairs first.
QString failures(const QList<TextPair>& pairs) {
  QStringList lines;
  for (const TextPair& p : pairs) {
    const double ratio = contrast(p.text, p.background);
    if (ratio < 4.5)
      lines << QStringLiteral("%1: %2 on %3 = %4").arg(p.what, p.text.name(), p.background.name()).arg(ratio, 0, 'f', 2);
  }
  return lines.join(QStringLiteral("; "));
}

// Every text shown inside `root` reads at 4.5:1; the message lists those that do not.
#define VERIFY_READABLE(root)                                  \
  do {                                                         \
    const QString unreadable = failures(textPairs(root));      \
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable));    \
  } while (false)

// Sends real key presses, so the field reacts as it does to a user. Selecting everything first
// makes the new text replace the old one.
void typeInto(FormInput* input, const QString& text) {
  input->lineEdit()->setFocus();
  input->lineEdit()->selectAll();
  QTest::keyClicks(input->lineEdit(), text);
}

// Several buttons may share a name across hidden and shown steps, so the first visible one is
// taken. The result is null when none is shown, and the tests click it unchecked: the step must be
// on screen before the call.
QAbstractButton* shownButton(QWidget* root, const char* name) {
  for (QAbstractButton* b : root->findChildren<QAbstractButton*>(QString::fromLatin1(name)))
    if (b->isVisible()) return b;
  return nullptr;
}

}  // namespace

// Each test function runs once for every global row of initTestCase_data(), with a fresh
// environment and window each time. The usual path of a test is to open a page in the window,
// bring it into a state, wait until that state shows, and then measure it; measuring earlier would
// judge the previous state.
class TstSignInContrast : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QFETCH_GLOBAL(bool, dark);
    QFETCH_GLOBAL(QString, companyColour);
    _env = std::make_unique<LoginTestEnv>();
    QVERIFY(_env->pointed);
    _env->theme.attachToApplication();
    // The theme only offers a toggle, so it is flipped only when the current mode is not the one
    // the row asks for.
    if (_env->theme.isDarkMode() != dark) _env->theme.toggleTheme();
    // The custom primary colour is static and outlives the environment, so it is cleared before a
    // row that may set none.
    ColorsConfig::clearCustomPrimary();
    if (!companyColour.isEmpty()) _env->theme.applyCompanyColor(companyColour);
    _window = std::make_unique<QWidget>();
    _window->resize(1366, 768);
    auto* layout = new QVBoxLayout(_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
  }
  void cleanup() {
    // The widgets go first, while the environment they were built in still exists. The mode is put
    // back to light through that same environment, so it is released last.
    _window.reset();
    if (_env->theme.isDarkMode()) _env->theme.toggleTheme();
    ColorsConfig::clearCustomPrimary();
    _env.reset();
  }

  void initTestCase_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("companyColour");
    QTest::newRow("light") << false << QString();
    QTest::newRow("dark") << true << QString();
    // White text on the light teal of the dark theme reads 2.4:1; as a company colour in light
    // mode it needs the same care.
    QTest::newRow("light, light company colour") << false << QStringLiteral("#4DB6AC");
    QTest::newRow("dark, company colour") << true << QStringLiteral("#AA3300");
  }

  // The shade chosen for a pair that does not read is the nearest one that does.
  void nearestReadableShade_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("background");
    // This row and the next two are too light on white and have to get darker; the grey, for one,
    // reaches only 2.68:1. The dark teal on the dark card, about 1.55:1, has to get lighter, so
    // both directions are covered.
    QTest::newRow("white on the dark theme's teal") << QColor(0x4D, 0xB6, 0xAC) << QColor(Qt::white);
    QTest::newRow("grey hint on white") << QColor(0x9E, 0x9E, 0x9E) << QColor(Qt::white);
    QTest::newRow("error red on white") << QColor(0xF4, 0x43, 0x36) << QColor(Qt::white);
    QTest::newRow("dark teal on a dark card") << QColor(0x1B, 0x44, 0x44) << QColor(0x1E, 0x1E, 0x1E);
    QTest::newRow("reads already") << QColor(0x1B, 0x44, 0x44) << QColor(Qt::white);
  }
  void nearestReadableShade() {
    QFETCH(QColor, colour);
    QFETCH(QColor, background);
    const QColor shade = ColorContrast::readableShade(colour, background);
    QVERIFY2(contrast(shade, background) >= 4.5, qPrintable(shade.name()));
    // A colour that reads already must come back unchanged, exactly and not just closely.
    if (contrast(colour, background) >= 4.5) {
      QCOMPARE(shade, colour);
      return;
    }
    // Only lightness may change. Two degrees of hue are allowed for rounding to 8-bit channels,
    // and a grey is exempt because it has no hue to keep.
    QVERIFY(std::abs(shade.toHsl().hslHue() - colour.toHsl().hslHue()) <= 2 || colour.toHsl().hslSaturation() == 0);
    // One step of lightness back towards the colour no longer reads.
    const QColor hsl = shade.toHsl();
    // The step points from the shade back to the original: for the teal darkened on white it is
    // +0.01, for the dark teal lightened on the dark card -0.01. If that closer colour still read,
    // the shade would have moved further than needed.
    const double back = colour.toHsl().lightnessF() > hsl.lightnessF() ? 0.01 : -0.01;
    const QColor closer = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(hsl.lightnessF() + back));
    QVERIFY2(contrast(closer, background) < 4.5, qPrintable(closer.name()));
  }

  void signInForm() {
    _env->server->on("POST", "/auth/login").reply(401, messageReply("These credentials do not match our records."));
    auto* screen = open(new LoginScreen());
    // Hints and the fields' messages.
    QTest::mouseClick(shownButton(screen, "login_submit"), Qt::LeftButton);
    // Submitting the empty form brings up the field messages while the hints are still showing, so
    // one measurement covers both.
    QVERIFY(screen->findChild<FormInput*>(QStringLiteral("login_email"))->hasError());
    VERIFY_READABLE(screen);
    // Typed texts and the alert of a refused sign-in.
    typeInto(screen->findChild<FormInput*>(QStringLiteral("login_email")), QStringLiteral("ana@example.com"));
    typeInto(screen->findChild<FormInput*>(QStringLiteral("login_password")), QStringLiteral("wrong"));
    QTest::mouseClick(shownButton(screen, "login_submit"), Qt::LeftButton);
    QTRY_VERIFY(screen->findChild<QWidget*>(QStringLiteral("login_error"))->isVisible());
    // Guards against an empty pass: with hardly any text found, the check below would succeed
    // without having measured the page.
    QVERIFY(textPairs(screen).size() >= 8);
    VERIFY_READABLE(screen);
  }

  void savedAccountsAndTheSaveQuestion() {
    Json user = userJson("cashier");
    // The account is saved before the screen is opened, so that the picker has something to show.
    QVERIFY(awaitTask(saveAccount(QStringLiteral("pw"), User::fromJson(user))).finished);
    auto* screen = open(new LoginScreen());
    QTRY_VERIFY(screen->findChild<QWidget*>(QStringLiteral("quick_login_picker"))->isVisible());
    VERIFY_READABLE(screen);

    // Started detached so that the test can go on and measure the dialog while its question is
    // still unanswered.
    runDetached(showQuickLoginSaveDialog(screen), QStringLiteral("the save question"));
    QWidget* dialog = nullptr;
    // The dialog may appear only after some turns of the event loop, so the lookup is repeated
    // until it gives a widget, which the assignment keeps for the lines below.
    QTRY_VERIFY((dialog = _window->findChild<QWidget*>(QStringLiteral("quick_login_save_dialog"))));
    QTRY_VERIFY(dialog->isVisible());
    QTest::qWait(50);
    VERIFY_READABLE(dialog);
  }

  void passwordResetSteps() {
    _env->server->on("POST", "/auth/forgot-password").reply(200, dataReply(Json::object()));
    _env->server->on("POST", "/auth/verify-reset-code").reply(200, dataReply(Json{{"reset_token", "rt"}}));
    _env->server->on("POST", "/auth/reset-password").reply(200, dataReply(Json::object()));
    auto* screen = open(new LoginScreen());
    QTest::mouseClick(shownButton(screen, "login_forgot_password"), Qt::LeftButton);
    // The lookup is dereferenced unchecked, so every step's widget must exist from the start,
    // hidden until its turn.
    const auto shown = [screen](const char* step) {
      return screen->findChild<QWidget*>(QString::fromLatin1(step))->isVisible();
    };
    QTest::mouseClick(shownButton(screen, "reset_send_code"), Qt::LeftButton);  // the field's message
    QVERIFY(shown("reset_step_email"));
    VERIFY_READABLE(screen);
    typeInto(screen->findChild<FormInput*>(QStringLiteral("reset_email")), QStringLiteral("ana@example.com"));
    QTest::mouseClick(shownButton(screen, "reset_send_code"), Qt::LeftButton);
    // The next step appears only once the server's reply has been handled, so each move forward is
    // awaited before measuring or typing. Typing earlier would go into a field that is not shown
    // yet.
    QTRY_VERIFY(shown("reset_step_code"));
    VERIFY_READABLE(screen);
    typeInto(screen->findChild<FormInput*>(QStringLiteral("reset_code")), QStringLiteral("123456"));
    QTest::mouseClick(shownButton(screen, "reset_verify_code"), Qt::LeftButton);
    QTRY_VERIFY(shown("reset_step_password"));
    VERIFY_READABLE(screen);
    typeInto(screen->findChild<FormInput*>(QStringLiteral("reset_new_password")), QStringLiteral("abcd1234"));
    typeInto(screen->findChild<FormInput*>(QStringLiteral("reset_confirm_password")), QStringLiteral("abcd1234"));
    QTest::mouseClick(shownButton(screen, "reset_submit"), Qt::LeftButton);
    QTRY_VERIFY(shown("reset_step_done"));
    VERIFY_READABLE(screen);
  }

  void welcomePage() {
    Timings quick = timings();
    quick.welcomeEntranceDelay = std::chrono::milliseconds(1);
    quick.welcomeFade = std::chrono::milliseconds(1);
    quick.welcomeSlide = std::chrono::milliseconds(1);
    // The shortened times hold while this object lives, that is, for both window sizes.
    TimingsOverride fast(quick);
    for (QSize size : {QSize(390, 844), QSize(1366, 768)}) {
      _window->resize(size);
      auto* page = open(new WelcomeScreen());
      QTRY_VERIFY(page->entranceStarted());
      // With the entrance started and its times cut to 1 ms, this wait lets it finish, so the grab
      // shows the page at rest.
      QTest::qWait(50);
      QVERIFY(textPairs(page).size() >= 8);
      VERIFY_READABLE(page);
      // Takes the page out of the window's layout, so the next size is measured with one page in
      // the window and not two.
      delete page;
    }
  }

  // The page's own texts (the store tiles are painted rows, not widgets) with no store to offer,
  // and the subtitle and "Logout" over the listed stores.
  void storeSelectionPage() {
    _env->server->on("POST", "/admin/store-selection/stores")
        .reply(200, dataReply(Json{{"data", Json::array()}, {"total", 0}, {"page", 1}, {"last_page", 1},
                                   {"limit", 100}, {"has_next_page", false}, {"has_previous_page", false}}));
    _env->auth.auth().login(QStringLiteral("tok"), false, {}, {}, User::fromJson(userJson("manager")));
    auto* page = open(new StoreSelectionScreen());
    QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("store_selection_empty_text"))->isVisible());
    QVERIFY(textPairs(page).size() >= 4);
    VERIFY_READABLE(page);
  }

 private:
  // Puts the page into the window's layout, which makes the window its owner: the tests do not
  // delete it, and cleanup() frees it with the window. The short wait lets the first layout and
  // paint happen before anything is grabbed.
  template <typename T>
  T* open(T* page) {
    _window->layout()->addWidget(page);
    _window->show();
    if (QTest::qWaitForWindowExposed(_window.get())) QTest::qWait(30);
    return page;
  }

  // Declared before the window and so destroyed after it, the same order that cleanup() follows.
  std::unique_ptr<LoginTestEnv> _env;
  std::unique_ptr<QWidget> _window;
};

TAVORO_TEST_MAIN(TstSignInContrast)
#include "tst_sign_in_contrast.moc"
