// The app's icons: glyphs of the bundled Material Design icon font, named here by what each one
// depicts. Screens ask for an `AppIcon`, never for a font code, so the catalogue is the one place
// that knows which glyph shows a thing.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace tavoro {

enum class AppIcon {
  none,
  // navigation and chrome
  menu, menuOpen, chevronLeft, chevronRight, chevronDown, chevronUp, arrowBack, arrowForward,
  arrowDropDown, close, moreVertical, moreHorizontal, dragHandle, dragIndicator, openInFull, closeFullscreen,
  sidebarCollapse, sidebarExpand, home, dashboard, gridView, listView, apps,
  // actions
  add, addCircle, remove, list, edit, deleteBin, save, search, filter, sort, refresh, sync, copy,
  download, upload, share, print, send, check, checkCircle, checkCircleOutline, done, undo, logout, login, swapHorizontal,
  zoomIn, zoomOut, visibility, visibilityOff, lock, lockOpen, key,
  // states and messages
  info, warning, error, help, notifications, notificationsNone, hourglass, schedule, history,
  block, verified, star, starOutline, autoAwesome, smartToy, chat,
  // business things
  store, storefront, pointOfSale, shoppingCart, addShoppingCart, receipt, receiptLong, inventory,
  inventory2, category, label, localOffer, sell, qrCodeScanner, barcode, payments, creditCard,
  wallet, money, accountBalance, trendingUp, barChart, pieChart, assessment, insights,
  people, person, personAdd, badge, groups, business, domain, apartment, localShipping,
  factory, assignment, assignmentReturn, description, article, event, calendarMonth, dateRange,
  bookOnline, cardMembership, loyalty, shield, verifiedUser, buildCircle, handyman, build,
  moneyOff, requestQuote, eventNote, restaurant, kitchen, queue, layers, tune, settings,
  adminPanel, manageAccounts, workspaces, hub, public_, language, link, image, photoCamera,
  photoLibrary, brokenImage, attachFile, folder, cloudUpload, palette, darkMode, lightMode,
  phone, email, locationOn, map, qrCode, percent, discount, transfer, outbox, moveDown, countStock,
  fact, priceChange, pending, playlistAddCheck, ruleFolder, cancel, howToReg, wifiOff,
  // navigation menu
  personCheck, autorenew, tray, racket, trophy, turnLeft, turnRight,
  storage,
  // sort directions
  arrowUpward, arrowDownward, swapVertical,
  // page chrome and breadcrumbs
  circlingArrows, checkSeal, monthCalendar, gavel, flame, stackedSquares, grid2x2, cubeBox, boxWithPlus,
  checklist, timeline, adminPanelSettings, inventoryBox, warehouse, documentPage,
  // keyword search
  lightbulb, northWest,
  // assistant
  lightbulbOutline,
  // rich-text toolbar
  redo, formatSize, formatBold, formatItalic, formatUnderlined, formatStrikethrough, formatColorText,
  formatClear, formatAlignLeft, formatAlignCenter, formatAlignRight, formatAlignJustify,
  formatListNumbered, formatListBulleted,
  bolt, documentScanner,
  // document import
  findInPage, radioUnchecked,
};

class AppIcons {
 public:
  // The font's family; the font is registered on first use.
  static QString fontFamily();
  static QFont font(int pixelSize);
  // The ligature text the font draws as the icon's glyph ("" for none).
  static QString glyph(AppIcon icon);
  // The icon painted in `color`, `size` logical pixels square, sharp at the device ratio.
  static QPixmap pixmap(AppIcon icon, int size, const QColor& color, qreal devicePixelRatio = 1.0);
  // A QIcon that paints the glyph at any size requested (for tool buttons, tabs, menus).
  static QIcon icon(AppIcon icon, const QColor& color);
  // Every icon of the catalogue, in catalogue order.
  static QList<AppIcon> all();
};

// A square that paints one icon; follows the palette's text colour unless a colour is set.
class AppIconView : public QWidget {
  Q_OBJECT
 public:
  explicit AppIconView(AppIcon icon = AppIcon::none, int size = 20, QWidget* parent = nullptr);
  void setIcon(AppIcon icon);
  AppIcon iconKind() const { return _icon; }
  void setIconSize(int size);
  int iconSize() const { return _size; }
  void setColor(const QColor& color);  // invalid: the palette's window text
  QSize sizeHint() const override { return {_size, _size}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AppIcon _icon;
  int _size;
  QColor _color;
};

}  // namespace tavoro
