// The primary and outline buttons: sizes by layout, the busy and disabled looks and what a press
// does in each state.
#include "app/config/colors_config.h"
#include "app/services/theme_service.h"
#include "app/storage/preferences.h"
#include "shared/helpers/color_contrast.h"
#include "test_registry.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/app_segmented_control.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/buttons/view_toggle_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/fonts/app_fonts.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace tavoro;

// Lets std::optional<int> be a test table column. The macro has to stand at global scope and
// before the first use of the type in addColumn() or QFETCH.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// The two sizes stand for the two layouts: the desktop one honours a requested height and radius,
// the phone one uses its fixed 40 and 14.
const QSize kDesktop{1366, 768};
const QSize kPhone{390, 844};

// A shown window of the given size holding one row of widgets.
struct Window {
  // The window gets its size before it is shown and before any button is added, so buttons find
  // their layout already decided.
  explicit Window(QSize size) {
    widget.resize(size);
    row = new QHBoxLayout(&widget);
    widget.show();
  }
  // Adds a widget that the window then owns, and returns it with its own type, so that a test can
  // create and keep it in one line.
  template <typename T>
  T* add(T* child) {
    // Left alignment keeps the child at its own width instead of stretching it over the row.
    // activate() lays the row out at once, so sizes can be read without an event loop turn, and
    // show() is needed because the window is already visible.
    row->addWidget(child, 0, Qt::AlignLeft);
    row->activate();
    child->show();
    return child;
  }
  // Owns the row and the widgets added to it, which is why the tests create buttons with `new` and
  // do not delete them.
  QWidget widget;
  QHBoxLayout* row;
};

}  // namespace

// Each test builds its own windows. Colours and theme are state shared by the whole process, so
// tests that change them put the light theme and default primary back before they end.
class TestButtons : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before all tests. The preferences file is moved into a temporary folder before a
  // ThemeService is created, which keeps the tests away from the user's own settings.
  void initTestCase() {
    QVERIFY(AppFonts::load());
    QVERIFY(_dir.isValid());
    Preferences::setPathForTesting(_dir.filePath(QStringLiteral("prefs.ini")));
  }

  void sizesFollowTheLayout_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("outline");
    QTest::addColumn<std::optional<int>>("height");
    QTest::addColumn<std::optional<int>>("radius");
    QTest::addColumn<int>("expectedHeight");
    QTest::addColumn<int>("expectedRadius");
    // An empty optional stands for a size that nobody asked for.
    const std::optional<int> none;
    QTest::newRow("desktop keeps what is asked") << kDesktop << false << std::optional(32) << std::optional(8) << 32 << 8;
    QTest::newRow("desktop without request") << kDesktop << false << none << none << 40 << 14;
    QTest::newRow("phone ignores what is asked") << kPhone << false << std::optional(32) << std::optional(8) << 40 << 14;
    QTest::newRow("outline on phone") << kPhone << true << std::optional(48) << std::optional(4) << 40 << 14;
    QTest::newRow("outline on desktop") << kDesktop << true << std::optional(48) << std::optional(4) << 48 << 4;
    // 900..1100 wide: desktop chrome only when the short side is under 600.
    QTest::newRow("tablet, tall") << QSize(1000, 800) << false << std::optional(46) << std::optional(10) << 40 << 14;
    // The same width as the row above, but 560 is under 600, so this window has desktop chrome and
    // the requested 46 and 10 are kept.
    QTest::newRow("tablet, short") << QSize(1000, 560) << true << std::optional(46) << std::optional(10) << 46 << 10;
  }

  void sizesFollowTheLayout() {
    QFETCH(QSize, window);
    QFETCH(bool, outline);
    QFETCH(std::optional<int>, height);
    QFETCH(std::optional<int>, radius);
    QFETCH(int, expectedHeight);
    QFETCH(int, expectedRadius);
    Window w(window);
    // The cast gives both branches of the conditional a common type, since the two button classes
    // do not convert to each other.
    AppButtonBase* button = outline ? static_cast<AppButtonBase*>(new OutlineButton(QStringLiteral("Cancel"), [] {}))
                                    : new PrimaryButton(QStringLiteral("Save"), [] {});
    w.add(button);
    // The sizes are requested after the button is in its window and are read on the next lines, so
    // the setters have to take effect immediately.
    button->setButtonHeight(height);
    button->setBorderRadius(radius);
    QCOMPARE(button->height(), expectedHeight);
    QCOMPARE(button->resolvedRadius(), expectedRadius);
    // The helper must reach the same height from the window size alone, so that other code can ask
    // for it without a button.
    QCOMPARE(AppButtonMetrics::resolveHeight(QSizeF(window), height), expectedHeight);
  }

  // A button built in a desktop window re-sizes itself when the window narrows to a phone width.
  void resizingTheWindowReResolvesTheSize() {
    // Goes from desktop to phone and back. The return to 32 shows that the phone's 40 overrides
    // the requested height without overwriting it.
    Window w(kDesktop);
    auto* button = w.add(new PrimaryButton(QStringLiteral("Save"), [] {}));
    button->setButtonHeight(32);
    button->setBorderRadius(8);
    QCOMPARE(button->height(), 32);
    w.widget.resize(kPhone);
    // The button learns of the new window size through events, so the check polls instead of
    // reading the height once.
    QTRY_COMPARE(button->height(), 40);
    QCOMPARE(button->resolvedRadius(), 14);
    w.widget.resize(kDesktop);
    QTRY_COMPARE(button->height(), 32);
  }

  // Covers the four width rules: a least width of 64 for the primary button and 100 for the
  // outline one, a fixed width that wins over a long label, and filling the row.
  void widthRules() {
    Window w(kDesktop);
    auto* narrow = w.add(new PrimaryButton(QStringLiteral("Go"), [] {}));
    QVERIFY(narrow->width() >= 64);
    auto* fixed = w.add(new PrimaryButton(QStringLiteral("A label far too long for one hundred pixels"), [] {}));
    fixed->setButtonWidth(100);
    // The width was changed after the row had been laid out, so the layout has to run again before
    // it can be read.
    w.row->activate();
    QCOMPARE(fixed->width(), 100);
    auto* outline = w.add(new OutlineButton(QStringLiteral("X"), [] {}));
    QVERIFY(outline->width() >= 100);

    // A filling button takes the row's spare width.
    QWidget holder;
    holder.resize(800, 100);
    auto* row = new QHBoxLayout(&holder);
    // With no margins and no alignment the button gets the holder's full width, so 800 can be
    // expected exactly.
    row->setContentsMargins(0, 0, 0, 0);
    auto* fill = new PrimaryButton(QStringLiteral("Checkout"), [] {});
    fill->setButtonWidth(AppButtonMetrics::fillWidth);
    row->addWidget(fill);
    holder.show();
    row->activate();
    QCOMPARE(fill->width(), 800);
  }

  // A button as wide as its content never elides its label (the exact text width has a
  // fraction that a rounded-down measure loses).
  void contentSizedLabelsShowWhole() {
    // Measures each label the way the button draws it and checks that it fits between the
    // paddings. Labels of different lengths are used because only some text widths have a fraction
    // that rounding could lose.
    Window w(kDesktop);
    for (const char* text : {"Save", "Place Order", "Bordered", "Signing in", "Delete Booking", "Skip"}) {
      const QString label = QString::fromLatin1(text);
      for (AppButtonBase* button : {static_cast<AppButtonBase*>(new PrimaryButton(label, [] {})),
                                    static_cast<AppButtonBase*>(new OutlineButton(label, [] {}))}) {
        w.add(button);
        // Rebuilds the label's font from the button's own size and weight; a bold label is wider,
        // so the weight matters to the measurement.
        QFont font = QApplication::font();
        font.setPixelSize(button->labelPixelSize());
        font.setWeight(button->labelIsBold() ? QFont::Bold : QFont::Normal);
        // The padding is taken off on both sides: a button 120 px wide with 16 px of padding would
        // leave 88 px for the text.
        const int room = button->width() - 2 * button->horizontalPadding();
        // elidedText() returns the text unchanged when it fits, so equality means nothing was cut.
        QVERIFY2(QFontMetrics(font).elidedText(label, Qt::ElideRight, room) == label, text);
      }
    }
  }

  // `fill` and `foreground` hold the colours as the button reports them, alpha included, before
  // they are blended with the page.
  void primaryFillAndForeground_data() {
    QTest::addColumn<bool>("ownColour");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("withAction");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("foreground");
    const QColor primary(ColorsConfig::defaultPrimary);
    // An own colour that white reads on (4.5:1 or more), which the button keeps as it is.
    const QColor own(0xFFC62828);
    QTest::newRow("resting") << false << false << true << primary << QColor(Qt::white);
    QTest::newRow("busy, primary at 0.7") << false << true << true << ColorsConfig::withAlpha(primary, 0.7) << QColor(Qt::white);
    // Only the theme's primary fades while busy; an own colour stays at full strength.
    QTest::newRow("busy keeps its own colour") << true << true << true << own << QColor(Qt::white);
    // Having no action fades both the fill and the text, for the theme's primary and for an own
    // colour alike.
    QTest::newRow("no action: 0.6 fill, 0.8 text") << false << false << false << ColorsConfig::withAlpha(primary, 0.6)
                                                   << ColorsConfig::withAlpha(Qt::white, 0.8);
    QTest::newRow("no action, own colour") << true << false << false << ColorsConfig::withAlpha(own, 0.6)
                                           << ColorsConfig::withAlpha(Qt::white, 0.8);
  }

  void primaryFillAndForeground() {
    QFETCH(bool, ownColour);
    QFETCH(bool, loading);
    QFETCH(bool, withAction);
    QFETCH(QColor, fill);
    QFETCH(QColor, foreground);
    Window w(kDesktop);
    // A null action is what makes a button disabled. The lambda is wrapped in Action because a
    // lambda and nullptr have no common type in a conditional.
    auto* button = w.add(new PrimaryButton(QStringLiteral("Save"), withAction ? AppButtonBase::Action([] {}) : nullptr));
    if (ownColour) button->setColor(QColor(0xFFC62828));
    button->setLoading(loading);
    // rgba() compares the 8-bit channels. Comparing QColor objects would also compare their finer
    // internal values and could fail on an alpha that rounds to the same byte.
    QCOMPARE(button->fillColor().rgba(), fill.rgba());
    QCOMPARE(button->foregroundColor().rgba(), foreground.rgba());
    // The hand cursor needs both an action and a button that is not busy.
    QCOMPARE(button->cursor().shape(), withAction && !loading ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }

  // Presses run the action only while the button has one and is not busy: mouse and keyboard.
  void pressesRunTheActionOnlyWhenClickable() {
    // `runs` goes 1 after the first click, stays there while busy, reaches 2 with the Space key,
    // stays there without an action, and ends at 12.
    Window w(kDesktop);
    int runs = 0;
    auto* button = w.add(new PrimaryButton(QStringLiteral("Sign In"), [&runs] { ++runs; }));
    button->setSemanticsIdentifier(QStringLiteral("form_submit"));
    // The semantics identifier doubles as the object name, which is how other tests find buttons
    // such as "form_submit".
    QCOMPARE(w.widget.findChild<PrimaryButton*>(QStringLiteral("form_submit")), button);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(runs, 1);

    // A busy button must ignore the keyboard as well as the mouse, so both are tried before the
    // count is compared.
    button->setLoading(true);
    QTest::mouseClick(button, Qt::LeftButton);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(runs, 1);

    button->setLoading(false);
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(runs, 2);

    // Taking the action away disables the widget itself, and setting a new one enables it again.
    button->setOnPressed(nullptr);
    QVERIFY(!button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(runs, 2);

    // The replacement adds 10 so it cannot be mistaken for the first action: 2 + 10 = 12, where
    // the old one would have given 3.
    button->setOnPressed([&runs] { runs += 10; });
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(runs, 12);

    // The outline button follows the same rules.
    int outlineRuns = 0;
    auto* outline = w.add(new OutlineButton(QStringLiteral("Cancel"), [&outlineRuns] { ++outlineRuns; }));
    outline->setLoading(true);
    QTest::mouseClick(outline, Qt::LeftButton);
    outline->setLoading(false);
    QTest::mouseClick(outline, Qt::LeftButton);
    QCOMPARE(outlineRuns, 1);
    // Built without an action, the outline button starts disabled.
    QVERIFY(!OutlineButton(QStringLiteral("Back")).isEnabled());
  }

  // An action that throws is reported, not let through the event loop (which would end the app).
  void aThrowingActionDoesNotEscape() {
    Window w(kDesktop);
    auto* button = w.add(new PrimaryButton(QStringLiteral("Retry"), [] { throw std::runtime_error("offline"); }));
    // The expected message has to be announced before the click. The test also fails if it never
    // arrives, so an exception that is swallowed silently does not pass.
    QTest::ignoreMessage(QtCriticalMsg, "Button action failed: offline");
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // An action may delete its own button.
  void anActionMayDeleteItsButton() {
    Window w(kDesktop);
    QPointer<PrimaryButton> button;
    // The lambda holds a reference to `button` and reads it only when clicked, by which time the
    // assignment is done.
    button = w.add(new PrimaryButton(QStringLiteral("Close"), [&button] { button->deleteLater(); }));
    QTest::mouseClick(button, Qt::LeftButton);
    // deleteLater() waits for the event loop, which this check keeps running until the QPointer
    // turns null. Until then the button must get through the rest of its own click handling.
    QTRY_VERIFY(!button);
  }

  // The layout picks the defaults: a bold label with a 1.5 px outline on the phone, a regular one
  // with 1 px on the desktop. Explicit settings, such as setBold(false), win over them.
  void outlineLooksByLayout() {
    Window phone(kPhone);
    auto* onPhone = phone.add(new OutlineButton(QStringLiteral("Retry"), [] {}));
    QVERIFY(onPhone->labelIsBold());
    QCOMPARE(onPhone->outlineWidth(), 1.5);
    onPhone->setBold(false);
    QVERIFY(!onPhone->labelIsBold());

    Window desktop(kDesktop);
    auto* onDesktop = desktop.add(new OutlineButton(QStringLiteral("Retry"), [] {}));
    QVERIFY(!onDesktop->labelIsBold());
    QCOMPARE(onDesktop->outlineWidth(), 1.0);
    QCOMPARE(onDesktop->outlineColor()->rgba(), ColorsConfig::defaultPrimary);
    QCOMPARE(onDesktop->fillColor().rgba(), 0xFFFFFFFFu);
    QCOMPARE(onDesktop->foregroundColor().rgba(), 0xFF000000u);

    auto* destructive = desktop.add(new OutlineButton(QStringLiteral("Delete Booking"), [] {}));
    // Border and text colour are set separately, and neither setter changes the other.
    destructive->setBorderColor(QColor(0xFFE95554));
    destructive->setTextColor(QColor(0xFFE95554));
    QCOMPARE(destructive->outlineColor()->rgba(), 0xFFE95554u);
    QCOMPARE(destructive->foregroundColor().rgba(), 0xFFE95554u);
  }

  // Colours are read when painting, so a button built in light mode follows a switch to dark.
  void coloursFollowTheTheme() {
    // The same two buttons are kept across the switch and are never handed the theme object, so a
    // colour stored when they were built would show up here as the light one.
    ThemeService theme;
    Window w(kDesktop);
    auto* primary = w.add(new PrimaryButton(QStringLiteral("Save"), [] {}));
    auto* outline = w.add(new OutlineButton(QStringLiteral("Cancel"), [] {}));
    QCOMPARE(primary->fillColor().rgba(), ColorsConfig::defaultPrimary);
    theme.toggleTheme();
    // White on the dark-mode primary reads 2.4:1: the fill is its nearest shade at 4.5:1.
    QCOMPARE(primary->fillColor().rgba(), 0xFF35827Bu);
    QCOMPARE(outline->fillColor().rgba(), 0xFF1E1E1Eu);
    QCOMPARE(outline->foregroundColor().rgba(), 0xFFE0E0E0u);
    QCOMPARE(outline->outlineColor()->rgba(), ColorsConfig::defaultPrimaryDark);
    // Back to light, which other tests rely on when they expect default colours.
    theme.toggleTheme();
  }

  // Every primary button's label reads at 4.5:1 on its fill in both themes, with the theme's own
  // primary, a light company colour, a light own colour and a dialog's accent; a disabled button
  // stands visibly apart from an enabled one on the page.
  void primaryLabelsReadInBothThemes_data() {
    // Two themes and four colour sources make eight rows. The source is passed by name because the
    // colours have to be set up inside the running test.
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("source");
    for (bool dark : {false, true}) {
      const char* mode = dark ? "dark" : "light";
      QTest::addRow("%s, theme primary", mode) << dark << "theme";
      QTest::addRow("%s, light company colour", mode) << dark << "company";
      QTest::addRow("%s, own light red", mode) << dark << "own";
      QTest::addRow("%s, dialog accent", mode) << dark << "accent";
    }
  }

  void primaryLabelsReadInBothThemes() {
    QFETCH(bool, dark);
    QFETCH(QString, source);
    ThemeService theme;
    if (dark) theme.toggleTheme();
    // The company colour replaces the primary for the whole process, so it is set before the
    // buttons are built and cleared at the end of the test.
    if (source == "company") ColorsConfig::setCustomPrimary(QColor(0xFF80CBC4));
    Window w(kDesktop);
    PrimaryButton* button = nullptr;
    PrimaryButton* disabled = nullptr;
    if (source == "accent") {
      DialogFooterOptions options;
      options.primaryLabel = QStringLiteral("Delete");
      options.secondaryLabel = QStringLiteral("Cancel");
      options.color = QColor(0xFFE95554);
      options.onPrimary = [] {};
      // The footer builds its buttons itself and returns the primary one as a base type, hence the
      // cast. The same options with onPrimary set to null then give the disabled counterpart.
      button = static_cast<PrimaryButton*>(w.add(new DialogFooter(options))->primaryButton());
      options.onPrimary = nullptr;
      disabled = static_cast<PrimaryButton*>(w.add(new DialogFooter(options))->primaryButton());
    } else {
      button = w.add(new PrimaryButton(QStringLiteral("Place Order"), [] {}));
      // Left without an action, so this one is disabled and serves for the comparison with the
      // enabled button.
      disabled = w.add(new PrimaryButton(QStringLiteral("Place Order")));
      if (source == "own") {
        button->setColor(QColor(0xFFE95554));
        disabled->setColor(QColor(0xFFE95554));
      }
    }
    // Compares the two colours the enabled button really uses, after any shading it applied to the
    // requested colour for the sake of contrast.
    const double label = ColorContrast::ratio(button->foregroundColor(), button->fillColor());
    QVERIFY2(label >= ColorContrast::textMinimum,
             qPrintable(QStringLiteral("%1 on %2: %3")
                            .arg(button->foregroundColor().name(), button->fillColor().name())
                            .arg(label)));
    QVERIFY(!disabled->isEnabled());
    const QColor page = ColorsConfig::dynamicSurface();
    // The disabled fill is translucent, so it is first blended with the page; a contrast ratio
    // means something only for the colour that is seen.
    const QColor shownDisabled = ColorContrast::composite(disabled->fillColor(), page);
    QVERIFY2(ColorContrast::ratio(shownDisabled, button->fillColor()) >= 1.5,
             qPrintable(QStringLiteral("%1 against %2").arg(shownDisabled.name(), button->fillColor().name())));
    // Clears the custom colour in rows that never set one too, which saves a condition. The theme
    // is toggled only if it is still dark.
    ColorsConfig::clearCustomPrimary();
    if (theme.isDarkMode()) theme.toggleTheme();
  }

  // The busy look is painted: spinner and label render without a crash, also when elided.
  void busyButtonRenders() {
    Window w(kPhone);
    auto* button = w.add(new PrimaryButton(QStringLiteral("Signing in with a very long label"), [] {}));
    // 120 px is too narrow for this label, so painting goes through the elided case with spinner
    // and icon present.
    button->setButtonWidth(120);
    button->setLeadingIcon(AppIcon::login);
    button->setLoading(true);
    const QImage image = button->grab().toImage();
    // The grabbed image is measured in device pixels: at a ratio of 2 the 40 px button gives an
    // image 80 px high.
    QCOMPARE(image.height(), qRound(40 * image.devicePixelRatio()));
    QCOMPARE(button->width(), 120);
  }

  void menuEntryMetrics_data() {
    QTest::addColumn<std::optional<int>>("fontSize");
    QTest::addColumn<int>("entryHeight");
    QTest::addColumn<int>("iconSize");
    QTest::newRow("12") << std::optional(12) << 32 << 16;
    QTest::newRow("13") << std::optional(13) << 36 << 18;
    // Without a font size the menu uses 14, which gives the same entry and icon sizes as 13.
    QTest::newRow("default 14") << std::optional<int>() << 36 << 18;
  }

  void menuEntryMetrics() {
    QFETCH(std::optional<int>, fontSize);
    QFETCH(int, entryHeight);
    QFETCH(int, iconSize);
    Window w(kDesktop);
    auto* button = w.add(new ActionDropdownButton(QStringLiteral("Actions"), menuItems(), {}, Qt::darkCyan,
                                                  {.fontSize = fontSize}));
    // The click returns while the menu is still open, so the button must show it without blocking;
    // the lines below could not reach the menu otherwise.
    QTest::mouseClick(button->trigger(), Qt::LeftButton);
    QMenu* menu = button->openMenu();
    QVERIFY(menu);
    // Entries carry the prefix "action_menu_item_" followed by their value, which makes them
    // reachable by name.
    QWidget* edit = menu->findChild<QWidget*>(QStringLiteral("action_menu_item_edit"));
    QVERIFY(edit);
    QCOMPARE(edit->height(), entryHeight);
    QCOMPARE(button->entryIconSize(), iconSize);
    menu->close();
  }

  // An entry's icon keeps the light theme's primary, which on the dark theme's menu would not
  // be seen: there it takes the nearest shade that reads (3:1 against the menu).
  void menuIconsReadOnBothThemes() {
    // Opens the menu in both themes, grabs its picture and looks for the icon's colour among the
    // painted pixels, since only those show what the user sees.
    ThemeService theme;
    theme.attachToApplication();
    for (bool dark : {false, true}) {
      // Toggles only when the mode differs, so the loop works from either starting theme.
      if (theme.isDarkMode() != dark) theme.toggleTheme();
      Window w(kDesktop);
      auto* button = w.add(new ActionDropdownButton(QStringLiteral("Actions"), menuItems(), {}, Qt::darkCyan));
      QTest::mouseClick(button->trigger(), Qt::LeftButton);
      QMenu* menu = button->openMenu();
      QVERIFY(menu);
      QWidget* edit = menu->findChild<QWidget*>(QStringLiteral("action_menu_item_edit"));
      QVERIFY(edit);
      QTRY_VERIFY(menu->isVisible());
      const QImage shot = menu->grab().toImage();
      const qreal scale = shot.devicePixelRatio();
      const QPoint at = edit->mapTo(menu, QPoint(0, 0));
      // A point 4 px into the entry lies beside the icon and gives the menu's background.
      // Positions are multiplied by the scale because the image is in device pixels.
      const QColor background = shot.pixelColor((at + QPoint(4, 4)) * scale);
      double best = 1;
      QColor icon;
      // The icon starts 16 px from the entry's left edge; at a size of 18 the scan covers columns
      // 16 to 33 over the entry's full height.
      for (int x = 16; x < 16 + button->entryIconSize(); ++x) {
        for (int y = 0; y < edit->height(); ++y) {
          const QColor painted = shot.pixelColor(QPointF((at.x() + x) * scale, (at.y() + y) * scale).toPoint());
          // Smoothed edges blend the icon with the background, so the pixel with the strongest
          // contrast is the one closest to the icon's true colour.
          if (ColorContrast::ratio(painted, background) > best) {
            best = ColorContrast::ratio(painted, background);
            icon = painted;
          }
        }
      }
      // The small allowance covers the rounding of painted colours to whole channel values: a
      // minimum of 3 accepts 2.95.
      QVERIFY2(best >= ColorContrast::graphicMinimum - 0.05,
               qPrintable(QStringLiteral("%1 on %2: %3").arg(icon.name(), background.name()).arg(best)));
      // Light keeps the light primary itself.
      if (!dark) QCOMPARE(icon.rgb(), QColor(ColorsConfig::defaultPrimary).rgb());
      menu->close();
    }
    if (theme.isDarkMode()) theme.toggleTheme();
  }

  // Only enabled entries can be chosen; a dismissed menu reports nothing; the labelled menu opens
  // under the button at its left edge.
  void menuReportsOnlyChosenEnabledEntries() {
    // Opens the menu twice: first to try a locked entry and then choose an enabled one, and again
    // to dismiss it without a choice.
    Window w(kDesktop);
    QStringList chosen;
    auto* button = w.add(new ActionDropdownButton(QStringLiteral("Actions"), menuItems(),
                                                  [&chosen](const QString& value) { chosen << value; }, Qt::darkCyan));
    QCOMPARE(button->trigger()->height(), 38);
    QTest::mouseClick(button->trigger(), Qt::LeftButton);
    QMenu* menu = button->openMenu();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    // The menu is a window of its own, so the trigger's corner is converted to screen coordinates.
    // Its top lies 4 px under the trigger, 42 px below the trigger's top edge at a height of 38.
    QCOMPARE(menu->geometry().left(), button->trigger()->mapToGlobal(QPoint(0, 0)).x());
    QCOMPARE(menu->geometry().top(), button->trigger()->mapToGlobal(QPoint(0, button->trigger()->height() + 4)).y());
    QVERIFY(menu->width() >= button->trigger()->width());

    // menuItems() marks this entry as disabled. Clicking it must neither report nor close the
    // menu, and the cursor over it stays an arrow.
    QWidget* locked = menu->findChild<QWidget*>(QStringLiteral("action_menu_item_change_package"));
    QTest::mouseClick(locked, Qt::LeftButton);
    QVERIFY(chosen.isEmpty());
    QVERIFY(menu->isVisible());
    QCOMPARE(locked->cursor().shape(), Qt::ArrowCursor);

    QTest::mouseClick(menu->findChild<QWidget*>(QStringLiteral("action_menu_item_delete")), Qt::LeftButton);
    QCOMPARE(chosen, QStringList{QStringLiteral("delete")});
    // Choosing an entry closes the menu, after which openMenu() returns null.
    QTRY_VERIFY(!button->openMenu());

    QTest::mouseClick(button->trigger(), Qt::LeftButton);
    // A closed menu is deleted, so the pointer is a QPointer that can be watched until it turns
    // null.
    QPointer<QMenu> again = button->openMenu();
    QVERIFY(again);
    again->close();
    QTRY_VERIFY(!again);
    QCOMPARE(chosen.size(), 1);
  }

  // The segmented control reports taps on other segments only, and only while enabled; the caller
  // sets the new value.
  void segmentedControlReportsChanges() {
    Window w(kDesktop);
    QList<QVariant> changes;
    auto* control = w.add(new AppSegmentedControl(
        {{QStringLiteral("direct"), QStringLiteral("Direct Upload"), AppIcon::upload},
         {QStringLiteral("scan"), QStringLiteral("Scan Document"), AppIcon::qrCodeScanner}},
        QStringLiteral("direct"), [&changes](const QVariant& value) { changes << value; }));
    control->setFixedWidth(400);
    w.row->activate();
    // The segments share the 400 px equally although their labels differ in length.
    QCOMPARE(control->segment(0)->width(), control->segment(1)->width());
    // This segment is already selected, so the click must not be reported.
    QTest::mouseClick(control->segment(0), Qt::LeftButton);
    QVERIFY(changes.isEmpty());
    QTest::mouseClick(control->segment(1), Qt::LeftButton);
    QCOMPARE(changes, QList<QVariant>{QStringLiteral("scan")});
    // The control still has its old value after reporting, because the callback here only records
    // and does not set it.
    QCOMPARE(control->value(), QVariant(QStringLiteral("direct")));
    // Once "scan" is set, a click on it counts as the current segment, and the click on the other
    // one comes while the control is disabled. Neither adds to the single change recorded so far.
    control->setValue(QStringLiteral("scan"));
    QTest::mouseClick(control->segment(1), Qt::LeftButton);
    control->setControlEnabled(false);
    QTest::mouseClick(control->segment(0), Qt::LeftButton);
    QCOMPARE(changes.size(), 1);
  }

  // Unlike the segmented control, the toggle reports a tap when it is already selected as well:
  // one tap in each state gives 2.
  void viewToggleReportsEveryTap() {
    Window w(kDesktop);
    int taps = 0;
    auto* toggle = w.add(new ViewToggleButton(AppIcon::gridView, true, Qt::darkCyan, Qt::gray, [&taps] { ++taps; }));
    QCOMPARE(toggle->size(), QSize(32, 32));
    // 0.12 × 255 is 30.6, so the selected fill has an alpha of 31; unselected, the fill is fully
    // transparent.
    QCOMPARE(toggle->fillColor().alpha(), qRound(0.12 * 255));
    QTest::mouseClick(toggle, Qt::LeftButton);
    toggle->setSelected(false);
    QCOMPARE(toggle->fillColor().alpha(), 0);
    QCOMPARE(toggle->iconColor(), QColor(Qt::gray));
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(taps, 2);
  }

 private:
  // One plain entry, one disabled, and one with a colour of its own. The last field of each tells
  // whether it can be chosen.
  static std::vector<ActionMenuItem> menuItems() {
    return {{QStringLiteral("edit"), QStringLiteral("Edit"), AppIcon::edit, std::nullopt, true},
            {QStringLiteral("change_package"), QStringLiteral("Change Package"), AppIcon::swapHorizontal, std::nullopt, false},
            {QStringLiteral("delete"), QStringLiteral("Delete"), AppIcon::deleteBin, QColor(0xFFE95554), true}};
  }

  // Holds the preferences file. As a member it lives as long as the test object, and its folder is
  // removed with it.
  QTemporaryDir _dir;
};

TAVORO_TEST_MAIN(TestButtons)
#include "tst_buttons.moc"
