// The device's theme choice (dark mode, chosen primary colour, sidebar style), kept in the
// preferences, and the light and dark themes built from it. Once attached to the application, every
// change re-applies the palette and the style sheet, so open screens repaint.
#pragma once

#include "app/config/app_theme_preset.h"
#include "app/config/colors_config.h"

#include <QObject>
#include <QPalette>
#include <QPointer>

#include <optional>

namespace tavoro {

// One theme: the toolkit palette plus the application style sheet.
struct AppTheme {
  bool dark = false;
  QColor primary;
  QPalette palette;
  QString styleSheet;
};

class ThemeService : public QObject {
  Q_OBJECT
 public:
  explicit ThemeService(QObject* parent = nullptr);
  ~ThemeService() override;

  // The registered instance, or null before start-up registered one.
  static ThemeService* to();

  // Called when the registry creates the service: starts the load.
  void onInit();
  // Loads the stored choice on the first call; later calls do nothing. The preference store reads
  // synchronously, so the load has finished when this returns.
  void ensureLoaded();
  bool isLoaded() const { return _loaded; }

  bool isDarkMode() const { return _isDarkMode; }
  int colorRevision() const { return _colorRevision; }
  AppSidebarStyle sidebarStyle() const { return _sidebarStyle; }
  std::optional<QString> userPrimaryHex() const { return _userPrimaryHex; }

  void toggleTheme();
  // Blank text, or text that is no hexadecimal colour, changes and stores nothing.
  void setPrimaryColor(const QString& text);
  void setSidebarStyle(AppSidebarStyle style);
  void applyThemePreset(AppThemePreset preset);
  // The device's colour wins over the company's; with neither, the defaults apply.
  void applyCompanyColor(const std::optional<QString>& companyHex);
  void resetTheme(const std::optional<QString>& companyHex);

  AppTheme lightTheme() const;
  AppTheme darkTheme() const;
  AppTheme currentTheme() const { return _isDarkMode ? darkTheme() : lightTheme(); }

  // Applies the current theme to the application now and after every change.
  void attachToApplication();
  bool isAttached() const { return _attached; }

 signals:
  void isDarkModeChanged(bool dark);
  void colorRevisionChanged(int revision);
  void sidebarStyleChanged(tavoro::AppSidebarStyle style);
  // Any of the three above: the themes are out of date.
  void themeChanged();

 private:
  void raiseRevision();
  void applyNow();

  bool _loaded = false;
  bool _attached = false;
  bool _isDarkMode = false;
  int _colorRevision = 0;
  AppSidebarStyle _sidebarStyle = AppSidebarStyle::filled;
  std::optional<QString> _userPrimaryHex;
  QObject* _cursorFilter = nullptr;
};

}  // namespace tavoro
