/*
 * Holds the dark mode flag, the user's primary colour and the sidebar style, and turns them into a
 * palette and style sheet for the application. ensureLoaded reads the saved choices once; the
 * setters update the members and the shared ColorsConfig state, emit their signals and then save.
 * Every route ends in themeChanged, which applyNow answers once attachToApplication has connected
 * it. The theme builders read the primary colour from ColorsConfig, so that must be updated before
 * the signal goes out.
 */
#include "app/services/theme_service.h"
#include "app/config/colors_config.h"

#include "app/config/status_palette.h"
#include "app/storage/preferences.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>

namespace tavoro {

namespace {

const QString kDarkKey = QStringLiteral("isDarkMode");
const QString kPrimaryKey = QStringLiteral("primary_color_hex");
const QString kSidebarKey = QStringLiteral("sidebar_style");

// Returns a reference to the pointer itself, so the constructor and destructor can assign through
// it.
ThemeService*& registered() {
  static ThemeService* instance = nullptr;
  return instance;
}

QColor rgba(QRgb value) { return QColor::fromRgba(value); }
// Buttons show the hand cursor, or the arrow while disabled. A button whose cursor was set by its
// own code keeps it.
class ButtonCursorFilter : public QObject {
 public:
  using QObject::QObject;

  static void apply(QAbstractButton* button) {
    if (button->property("tavoroOwnCursor").toBool()) return;
    // A cursor that is set without this filter's mark came from other code and is left alone. Once
    // the mark is there, later enable changes keep updating the cursor.
    if (button->testAttribute(Qt::WA_SetCursor) && !button->property("tavoroCursor").toBool())
      return;
    button->setCursor(button->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    button->setProperty("tavoroCursor", true);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Polish arrives before a widget is first shown, normally after its set-up code has run, so a
    // cursor set there is already visible to apply.
    if (event->type() == QEvent::Polish || event->type() == QEvent::EnabledChange) {
      if (auto* button = qobject_cast<QAbstractButton*>(watched)) apply(button);
    }
    // False lets the event go on to its widget.
    return false;
  }
};

// Filled by position in lightTheme and darkTheme, so adding or moving a field means changing both
// lists in step.
struct ThemeColors {
  bool dark;
  QColor primary;
  QColor onPrimary;
  QColor page;
  QColor appBar;
  QColor card;
  QColor divider;
  QColor body;
  QColor bodySmall;
  QColor inputFill;
  QColor popup;
  QColor dialog;
  QColor secondary;
  QColor onSecondary;
  QColor error;
  QColor onError;
  QColor surface;
  QColor onSurface;
  QColor inputBorder;
};

// The first arg call fills %1 to %9 and the second fills the lowest numbers left: %10 the primary
// colour, %11 the popup and %12 the primary at 0.12 alpha. The menu rule reuses %4 and %8, so a
// new colour must keep both the numbering and the argument order.
QString styleSheetFor(const ThemeColors& c) {
  // Roles are set by the shell's widgets as the dynamic property "tavoroRole".
  return QStringLiteral(
             "*[tavoroRole=\"page\"] { background: %1; }\n"
             "*[tavoroRole=\"appBar\"] { background: %2; color: white; }\n"
             "*[tavoroRole=\"appBarTitle\"] { color: white; font-size: 20px; font-weight: 600; }\n"
             "*[tavoroRole=\"card\"] { background: %3; border-radius: 14px; }\n"
             "*[tavoroRole=\"divider\"] { background: %4; max-height: 1px; min-height: 1px; }\n"
             "*[tavoroRole=\"bodySmall\"] { color: %5; }\n"
             "QDialog, *[tavoroRole=\"dialog\"] { background: %6; }\n"
             "QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, QDateEdit, QComboBox {"
             " background: %7; color: %8; border: 1px solid %9; border-radius: 14px;"
             " padding: 6px 10px; }\n"
             "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus,"
             " QDoubleSpinBox:focus, QDateEdit:focus, QComboBox:focus { border-color: %10; }\n"
             "QMenu { background: %11; color: %8; border: 1px solid %4; border-radius: 14px; }\n"
             "QMenu::item:selected { background: %12; }\n")
      .arg(cssColor(c.page), cssColor(c.appBar), cssColor(c.card), cssColor(c.divider), cssColor(c.bodySmall), cssColor(c.dialog),
           cssColor(c.inputFill), cssColor(c.body), cssColor(c.inputBorder))
      .arg(cssColor(c.primary), cssColor(c.popup), cssColor(ColorsConfig::withAlpha(c.primary, 0.12)));
}

QPalette paletteFor(const ThemeColors& c) {
  QPalette p;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Window, c.page);
    p.setColor(group, QPalette::WindowText, c.body);
    p.setColor(group, QPalette::Base, c.inputFill);
    p.setColor(group, QPalette::AlternateBase, c.card);
    p.setColor(group, QPalette::Text, c.body);
    p.setColor(group, QPalette::PlaceholderText, c.bodySmall);
    p.setColor(group, QPalette::Button, c.surface);
    p.setColor(group, QPalette::ButtonText, c.onSurface);
    p.setColor(group, QPalette::BrightText, c.onError);
    p.setColor(group, QPalette::Highlight, c.primary);
    p.setColor(group, QPalette::HighlightedText, c.onPrimary);
    p.setColor(group, QPalette::Link, c.primary);
    p.setColor(group, QPalette::LinkVisited, c.primary);
    p.setColor(group, QPalette::ToolTipBase, c.popup);
    p.setColor(group, QPalette::ToolTipText, c.body);
    p.setColor(group, QPalette::Mid, c.divider);
    p.setColor(group, QPalette::Dark, c.divider);
    p.setColor(group, QPalette::Light, c.card);
    p.setColor(group, QPalette::Midlight, c.card);
    p.setColor(group, QPalette::Shadow, QColor(0, 0, 0, 60));
  }
  // Must follow the loop, which gave the disabled group the same text colours as the others. Here
  // they are replaced by the dimmer small-text colour.
  p.setColor(QPalette::Disabled, QPalette::Text, c.bodySmall);
  p.setColor(QPalette::Disabled, QPalette::WindowText, c.bodySmall);
  p.setColor(QPalette::Disabled, QPalette::ButtonText, c.bodySmall);
  return p;
}

AppTheme build(const ThemeColors& c) {
  return {c.dark, c.primary, paletteFor(c), styleSheetFor(c)};
}

}  // namespace

ThemeService::ThemeService(QObject* parent) : QObject(parent) {
  // The first instance stays registered; a later one does not take its place.
  if (!registered()) registered() = this;
  // The reader looks the service up on each call instead of capturing this, so once the service is
  // destroyed it answers false rather than using a dead pointer.
  StatusPalette::setDarkModeReader([] {
    const ThemeService* theme = ThemeService::to();
    return theme && theme->isDarkMode();
  });
}

ThemeService::~ThemeService() {
  // An instance that was never registered must not unregister the one that is.
  if (registered() == this) registered() = nullptr;
}

ThemeService* ThemeService::to() { return registered(); }

void ThemeService::onInit() { ensureLoaded(); }

void ThemeService::ensureLoaded() {
  if (_loaded) return;
  // Set before anything is emitted, so a slot that calls back in here returns at once.
  _loaded = true;
  const bool dark = Preferences::flag(kDarkKey);
  const QString stored = Preferences::text(kPrimaryKey).value_or(QString()).trimmed();
  // A stored text that is no colour counts as no choice.
  const bool hasColour = !stored.isEmpty() && ColorsConfig::parseHex(stored).has_value();
  const AppSidebarStyle style =
      sidebarStyleFromName(Preferences::text(kSidebarKey).value_or(QString()));

  // Changes are noted while the old values are still there, and signals wait until all members are
  // set, so a slot reacting to the dark flag already sees the loaded colour and sidebar style.
  const bool darkChanged = dark != _isDarkMode;
  _isDarkMode = dark;
  if (hasColour) {
    _userPrimaryHex = stored;
    ColorsConfig::initFromHex(stored);
  }
  const bool styleChanged = style != _sidebarStyle;
  _sidebarStyle = style;
  ColorsConfig::sidebarStyle = style;

  if (darkChanged) emit isDarkModeChanged(_isDarkMode);
  if (styleChanged) emit sidebarStyleChanged(_sidebarStyle);
  // raiseRevision emits themeChanged itself, so the else keeps it to one per load: a saved colour
  // together with dark mode restyles the application once, not twice.
  if (hasColour) raiseRevision();
  else if (darkChanged || styleChanged) emit themeChanged();
}

void ThemeService::toggleTheme() {
  _isDarkMode = !_isDarkMode;
  emit isDarkModeChanged(_isDarkMode);
  emit themeChanged();
  Preferences::setFlag(kDarkKey, _isDarkMode);
}

// Text that is empty or does not parse changes nothing and is not saved. Valid text is kept as
// entered, apart from trimming, and raises the revision even when the colour is the same as
// before.
void ThemeService::setPrimaryColor(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() || !ColorsConfig::parseHex(trimmed)) return;
  _userPrimaryHex = trimmed;
  ColorsConfig::initFromHex(trimmed);
  raiseRevision();
  Preferences::setText(kPrimaryKey, trimmed);
}

void ThemeService::setSidebarStyle(AppSidebarStyle style) {
  if (style == _sidebarStyle) return;
  _sidebarStyle = style;
  ColorsConfig::sidebarStyle = style;
  emit sidebarStyleChanged(style);
  // A new sidebar style counts as a colour revision too, so code that follows only the revision
  // also refreshes.
  raiseRevision();
  Preferences::setText(kSidebarKey, sidebarStyleName(style));
}

// The primary colour is left as it is. If both the mode and the sidebar style differ, themeChanged
// fires twice, once from each call; if neither does, nothing is emitted.
void ThemeService::applyThemePreset(AppThemePreset preset) {
  const AppThemePresetInfo info = AppThemePresets::info(preset);
  if (_isDarkMode != info.dark) toggleTheme();
  setSidebarStyle(info.sidebarStyle);
}

// The user's own colour beats the company's, and the default applies when both are empty. The
// company colour is not saved, so it has to be passed in again after a restart. The revision is
// raised in all cases.
void ThemeService::applyCompanyColor(const std::optional<QString>& companyHex) {
  const QString device = _userPrimaryHex.value_or(QString()).trimmed();
  const QString company = companyHex.value_or(QString()).trimmed();
  if (!device.isEmpty()) {
    ColorsConfig::initFromHex(device);
  } else if (!company.isEmpty()) {
    // A company text that is no colour leaves the colour as it is.
    ColorsConfig::initFromHex(company);
  } else {
    ColorsConfig::clearCustomPrimary();
  }
  raiseRevision();
}

void ThemeService::resetTheme(const std::optional<QString>& companyHex) {
  // Cleared first, because applyCompanyColor at the end would otherwise pick the user's colour
  // again.
  _userPrimaryHex.reset();
  Preferences::remove(kPrimaryKey);
  if (_isDarkMode) {
    _isDarkMode = false;
    emit isDarkModeChanged(false);
  }
  // Dark mode is saved as an explicit false, while the colour and sidebar entries are removed.
  Preferences::setFlag(kDarkKey, false);
  if (_sidebarStyle != AppSidebarStyle::filled) {
    _sidebarStyle = AppSidebarStyle::filled;
    emit sidebarStyleChanged(_sidebarStyle);
  }
  ColorsConfig::sidebarStyle = AppSidebarStyle::filled;
  Preferences::remove(kSidebarKey);
  // Its raiseRevision sends the only themeChanged of the reset, after every value is back to its
  // default.
  applyCompanyColor(companyHex);
}

// The counter only goes up, so a holder of derived colours can compare numbers to tell whether
// they are out of date.
void ThemeService::raiseRevision() {
  ++_colorRevision;
  emit colorRevisionChanged(_colorRevision);
  emit themeChanged();
}

AppTheme ThemeService::lightTheme() const {
  const QColor primary = ColorsConfig::customPrimary().value_or(rgba(ColorsConfig::defaultPrimary));
  // Values follow the field order of ThemeColors, written as 0xAARRGGBB with FF for opaque. The
  // primary appears twice because it also colours the app bar here.
  return build({false, primary, Qt::white, rgba(0xFFF8FAFC), primary, rgba(0xFFFFFFFF),
                rgba(0xFFE2E8F0), rgba(0xFF1F2933), rgba(0xFF6B7280), rgba(0xFFFFFFFF),
                rgba(0xFFFFFFFF), rgba(0xFFFFFFFF), rgba(0xFFFDA715), Qt::black, rgba(0xFFE95554),
                Qt::white, Qt::white, Qt::black, rgba(0xFFC8C8C8)});
}

AppTheme ThemeService::darkTheme() const {
  const QColor primary =
      ColorsConfig::customPrimaryDark().value_or(rgba(ColorsConfig::defaultPrimaryDark));
  // Unlike the light theme, the app bar has a fixed dark grey, the same as cards, so a custom
  // primary does not reach it.
  return build({true, primary, Qt::black, rgba(0xFF121212), rgba(0xFF1E1E1E), rgba(0xFF1E1E1E),
                rgba(0xFF2D2D2D), rgba(0xFFE0E0E0), rgba(0xFF9E9E9E), rgba(0xFF2D2D2D),
                rgba(0xFF2D2D2D), rgba(0xFF1E1E1E), rgba(0xFFFDA715), Qt::black, rgba(0xFFCF6679),
                Qt::black, rgba(0xFF1E1E1E), Qt::white, rgba(0xFF4A4A4A)});
}

void ThemeService::attachToApplication() {
  // With a plain QCoreApplication, or none yet, this returns without setting the flag, so a later
  // call can still attach. The flag prevents a second filter and a doubled connection.
  if (_attached || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  _attached = true;
  _cursorFilter = new ButtonCursorFilter(this);
  qApp->installEventFilter(_cursorFilter);
  // Buttons that were polished before the filter was installed would otherwise keep their old
  // cursor until their enabled state changed.
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) ButtonCursorFilter::apply(button);
  }
  connect(this, &ThemeService::themeChanged, this, &ThemeService::applyNow);
  applyNow();
}

void ThemeService::applyNow() {
  const AppTheme theme = currentTheme();
  QApplication::setPalette(theme.palette);
  // Setting the application style sheet restyles the existing widgets, so each themeChanged
  // carries that cost.
  qApp->setStyleSheet(theme.styleSheet);
}

}  // namespace tavoro
