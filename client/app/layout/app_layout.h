// How the app lays itself out for the size of the view a screen is built in: which navigation
// the shell shows and whether screens use desktop chrome (data tables, centred dialogs, side
// panels, no page slide) or the phone-style presentation.
#pragma once

#include <QSizeF>

class QWidget;

namespace tavoro {

enum class AppNavMode { phone, tablet, desktop };

// `mid` is declared for the views that test for it; `viewMode` never produces it.
enum class AppViewMode { mobile, mid, full };

// Sizes are in logical pixels; "under" a limit is strictly less, the limit itself belongs to
// the larger class.
class AppLayout {
 public:
  static constexpr double phoneLimit = 600;
  static constexpr double desktopNavigationWidth = 1100;
  static constexpr double tabletFormFactorSide = 600;
  static constexpr double wideWidth = 900;

  // The logical size of the top-level window the widget is shown in.
  static QSizeF viewSize(const QWidget* widget);

  static AppNavMode navMode(QSizeF size);
  static bool isPhoneNav(QSizeF size);
  static bool isTabletFormFactor(QSizeF size);
  static bool isWide(QSizeF size);
  static bool useDesktopChrome(QSizeF size);
  static AppViewMode viewMode(QSizeF size);
  static bool isFullView(QSizeF size);
  static bool isMobileView(QSizeF size);
  static bool isMidView(QSizeF size);
  static bool isFullOrMid(QSizeF size);
  static bool isPhoneCanvas(QSizeF size);
  // A centred dialog instead of a full page or bottom sheet.
  static bool hasRoomForDialog(QSizeF size);
  // A data table instead of cards.
  static bool useDataTable(QSizeF size);
};

}  // namespace tavoro
