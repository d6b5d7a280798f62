/*
 * Maps each catalogued icon to a ligature name and draws that name as text in the icon font, which
 * shows it as a single glyph. AppIcons::font and AppIcons::glyph feed three ways of painting: a
 * cached pixmap, a QIcon engine that draws at whatever size it is asked for, and a widget that
 * paints itself. The pixmap and the engine get their colour from the caller, while the widget can
 * fall back to its palette. An icon with no row in the table, such as none, has empty text and so
 * leaves nothing visible.
 */
#include "widgets/shared/icons/app_icons.h"

#include "widgets/shared/fonts/app_fonts.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QPaintEvent>

namespace tavoro {

namespace {

// One row of the table that glyph and all both walk. Several icons may share a ligature, as
// calendarMonth and dateRange do with date_range, because the lookup goes from icon to text and
// never back. An icon should have a single row: glyph would stop at the first, while all would
// list the icon twice.
struct GlyphName {
  AppIcon icon;
  const char* ligature;
};

// Ligature names of the Material Icons font.
constexpr GlyphName kGlyphs[] = {
    {AppIcon::menu, "menu"},
    {AppIcon::menuOpen, "menu_open"},
    {AppIcon::chevronLeft, "chevron_left"},
    {AppIcon::chevronRight, "chevron_right"},
    {AppIcon::chevronDown, "expand_more"},
    {AppIcon::chevronUp, "expand_less"},
    {AppIcon::arrowBack, "arrow_back"},
    {AppIcon::arrowForward, "arrow_forward"},
    {AppIcon::arrowDropDown, "arrow_drop_down"},
    {AppIcon::close, "close"},
    {AppIcon::moreVertical, "more_vert"},
    {AppIcon::moreHorizontal, "more_horiz"},
    {AppIcon::dragHandle, "drag_handle"},
    {AppIcon::dragIndicator, "drag_indicator"},
    {AppIcon::openInFull, "fullscreen"},
    {AppIcon::closeFullscreen, "fullscreen_exit"},
    {AppIcon::sidebarCollapse, "first_page"},
    {AppIcon::sidebarExpand, "last_page"},
    {AppIcon::home, "home"},
    {AppIcon::dashboard, "dashboard"},
    {AppIcon::gridView, "view_module"},
    {AppIcon::listView, "view_list"},
    {AppIcon::apps, "apps"},
    {AppIcon::add, "add"},
    {AppIcon::list, "list"},
    {AppIcon::addCircle, "add_circle_outline"},
    {AppIcon::remove, "remove"},
    {AppIcon::edit, "edit"},
    {AppIcon::deleteBin, "delete"},
    {AppIcon::save, "save"},
    {AppIcon::search, "search"},
    {AppIcon::filter, "filter_list"},
    {AppIcon::sort, "sort"},
    {AppIcon::refresh, "refresh"},
    {AppIcon::sync, "sync"},
    {AppIcon::copy, "content_copy"},
    {AppIcon::download, "file_download"},
    {AppIcon::upload, "file_upload"},
    {AppIcon::share, "share"},
    {AppIcon::print, "print"},
    {AppIcon::send, "send"},
    {AppIcon::check, "check"},
    {AppIcon::checkCircle, "check_circle"},
    {AppIcon::checkCircleOutline, "check_circle_outline"},
    {AppIcon::done, "done_all"},
    {AppIcon::undo, "undo"},
    {AppIcon::logout, "exit_to_app"},
    {AppIcon::login, "input"},
    {AppIcon::swapHorizontal, "swap_horiz"},
    {AppIcon::zoomIn, "zoom_in"},
    {AppIcon::zoomOut, "zoom_out"},
    {AppIcon::visibility, "visibility"},
    {AppIcon::visibilityOff, "visibility_off"},
    {AppIcon::lock, "lock"},
    {AppIcon::lockOpen, "lock_open"},
    {AppIcon::key, "vpn_key"},
    {AppIcon::info, "info_outline"},
    {AppIcon::warning, "warning"},
    {AppIcon::error, "error_outline"},
    {AppIcon::help, "help_outline"},
    {AppIcon::notifications, "notifications"},
    {AppIcon::notificationsNone, "notifications_none"},
    {AppIcon::hourglass, "hourglass_empty"},
    {AppIcon::schedule, "schedule"},
    {AppIcon::history, "history"},
    {AppIcon::block, "block"},
    {AppIcon::verified, "verified_user"},
    {AppIcon::star, "star"},
    {AppIcon::starOutline, "star_border"},
    {AppIcon::autoAwesome, "auto_awesome"},
    {AppIcon::smartToy, "android"},
    {AppIcon::chat, "chat_bubble_outline"},
    {AppIcon::store, "store"},
    {AppIcon::storefront, "storefront"},
    {AppIcon::pointOfSale, "point_of_sale"},
    {AppIcon::shoppingCart, "shopping_cart"},
    {AppIcon::addShoppingCart, "add_shopping_cart"},
    {AppIcon::receipt, "receipt"},
    {AppIcon::receiptLong, "receipt_long"},
    {AppIcon::inventory, "inventory"},
    {AppIcon::inventory2, "all_inbox"},
    {AppIcon::category, "category"},
    {AppIcon::label, "label"},
    {AppIcon::localOffer, "local_offer"},
    {AppIcon::sell, "loyalty"},
    {AppIcon::qrCodeScanner, "qr_code_scanner"},
    {AppIcon::barcode, "view_week"},
    {AppIcon::payments, "payment"},
    {AppIcon::creditCard, "credit_card"},
    {AppIcon::wallet, "account_balance_wallet"},
    {AppIcon::money, "attach_money"},
    {AppIcon::accountBalance, "account_balance"},
    {AppIcon::trendingUp, "trending_up"},
    {AppIcon::barChart, "insert_chart"},
    {AppIcon::pieChart, "pie_chart"},
    {AppIcon::assessment, "assessment"},
    {AppIcon::insights, "timeline"},
    {AppIcon::people, "people"},
    {AppIcon::person, "person"},
    {AppIcon::personAdd, "person_add"},
    {AppIcon::badge, "account_box"},
    {AppIcon::groups, "group"},
    {AppIcon::business, "business"},
    {AppIcon::domain, "domain"},
    {AppIcon::apartment, "location_city"},
    {AppIcon::localShipping, "local_shipping"},
    {AppIcon::factory, "store_mall_directory"},
    {AppIcon::assignment, "assignment"},
    {AppIcon::assignmentReturn, "assignment_return"},
    {AppIcon::description, "description"},
    {AppIcon::article, "chrome_reader_mode"},
    {AppIcon::event, "event"},
    {AppIcon::calendarMonth, "date_range"},
    {AppIcon::dateRange, "date_range"},
    {AppIcon::bookOnline, "event_available"},
    {AppIcon::cardMembership, "card_membership"},
    {AppIcon::loyalty, "card_giftcard"},
    {AppIcon::shield, "security"},
    {AppIcon::verifiedUser, "verified_user"},
    {AppIcon::buildCircle, "settings_applications"},
    {AppIcon::handyman, "pan_tool"},
    {AppIcon::build, "build"},
    {AppIcon::moneyOff, "money_off"},
    {AppIcon::requestQuote, "request_page"},
    {AppIcon::eventNote, "event_note"},
    {AppIcon::restaurant, "restaurant"},
    {AppIcon::kitchen, "kitchen"},
    {AppIcon::queue, "queue"},
    {AppIcon::layers, "layers"},
    {AppIcon::tune, "tune"},
    {AppIcon::settings, "settings"},
    {AppIcon::adminPanel, "supervisor_account"},
    {AppIcon::manageAccounts, "account_circle"},
    {AppIcon::workspaces, "group_work"},
    {AppIcon::hub, "device_hub"},
    {AppIcon::public_, "public"},
    {AppIcon::language, "language"},
    {AppIcon::link, "link"},
    {AppIcon::image, "image"},
    {AppIcon::photoCamera, "photo_camera"},
    {AppIcon::photoLibrary, "photo_library"},
    {AppIcon::brokenImage, "broken_image"},
    {AppIcon::attachFile, "attach_file"},
    {AppIcon::folder, "folder"},
    {AppIcon::cloudUpload, "cloud_upload"},
    {AppIcon::palette, "palette"},
    {AppIcon::darkMode, "brightness_3"},
    {AppIcon::lightMode, "wb_sunny"},
    {AppIcon::phone, "phone"},
    {AppIcon::email, "email"},
    {AppIcon::locationOn, "location_on"},
    {AppIcon::map, "map"},
    {AppIcon::qrCode, "qr_code"},
    {AppIcon::percent, "percent"},
    {AppIcon::discount, "local_offer"},
    {AppIcon::transfer, "compare_arrows"},
    {AppIcon::outbox, "unarchive"},
    {AppIcon::moveDown, "archive"},
    {AppIcon::countStock, "playlist_add_check"},
    {AppIcon::fact, "fact_check"},
    {AppIcon::priceChange, "monetization_on"},
    {AppIcon::pending, "pending"},
    {AppIcon::playlistAddCheck, "playlist_add_check"},
    {AppIcon::ruleFolder, "rule_folder"},
    {AppIcon::cancel, "cancel"},
    {AppIcon::howToReg, "how_to_reg"},
    {AppIcon::wifiOff, "wifi_off"},
    {AppIcon::personCheck, "how_to_reg"},
    {AppIcon::autorenew, "autorenew"},
    {AppIcon::tray, "inbox"},
    {AppIcon::racket, "sports_tennis"},
    {AppIcon::trophy, "emoji_events"},
    {AppIcon::turnLeft, "subdirectory_arrow_left"},
    {AppIcon::turnRight, "subdirectory_arrow_right"},
    {AppIcon::storage, "storage"},
    {AppIcon::arrowUpward, "arrow_upward"},
    {AppIcon::arrowDownward, "arrow_downward"},
    {AppIcon::swapVertical, "swap_vert"},
    {AppIcon::circlingArrows, "autorenew"},
    {AppIcon::checkSeal, "verified"},
    {AppIcon::monthCalendar, "calendar_month"},
    {AppIcon::gavel, "gavel"},
    {AppIcon::flame, "local_fire_department"},
    {AppIcon::stackedSquares, "filter_none"},
    {AppIcon::grid2x2, "grid_view"},
    {AppIcon::cubeBox, "view_in_ar"},
    {AppIcon::boxWithPlus, "add_box"},
    {AppIcon::checklist, "checklist"},
    {AppIcon::timeline, "timeline"},
    {AppIcon::adminPanelSettings, "admin_panel_settings"},
    {AppIcon::inventoryBox, "inventory_2"},
    {AppIcon::warehouse, "warehouse"},
    {AppIcon::documentPage, "article"},
    {AppIcon::lightbulb, "lightbulb"},
    {AppIcon::lightbulbOutline, "lightbulb_outline"},
    {AppIcon::northWest, "north_west"},
    {AppIcon::redo, "redo"},
    {AppIcon::formatSize, "format_size"},
    {AppIcon::formatBold, "format_bold"},
    {AppIcon::formatItalic, "format_italic"},
    {AppIcon::formatUnderlined, "format_underlined"},
    {AppIcon::formatStrikethrough, "format_strikethrough"},
    {AppIcon::formatColorText, "format_color_text"},
    {AppIcon::formatClear, "format_clear"},
    {AppIcon::formatAlignLeft, "format_align_left"},
    {AppIcon::formatAlignCenter, "format_align_center"},
    {AppIcon::formatAlignRight, "format_align_right"},
    {AppIcon::formatAlignJustify, "format_align_justify"},
    {AppIcon::formatListNumbered, "format_list_numbered"},
    {AppIcon::formatListBulleted, "format_list_bulleted"},
    {AppIcon::bolt, "bolt"},
    {AppIcon::documentScanner, "document_scanner"},
    {AppIcon::findInPage, "find_in_page"},
    {AppIcon::radioUnchecked, "radio_button_unchecked"},
};

// Paints one glyph for a QIcon on demand, so the icon stays sharp at each size instead of being
// scaled from a stored bitmap. Icon and colour are fixed at construction; a QIcon made before a
// theme change keeps its old colour until its owner makes a new one.
class GlyphIconEngine : public QIconEngine {
 public:
  GlyphIconEngine(AppIcon icon, QColor color) : _icon(icon), _color(std::move(color)) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    QColor color = _color;
    // Disabled scales the alpha the colour already has: an opaque colour drops to 0.38, and one at
    // 0.5 drops to 0.19. The other modes and both on/off states look the same.
    if (mode == QIcon::Disabled) color.setAlphaF(color.alphaF() * 0.38);
    // The shorter side sets the glyph size, so it fits a rectangle that is not square: 24 by 16
    // gives a 16 pixel glyph, centred across the width.
    const int side = qMin(rect.width(), rect.height());
    // The painter belongs to the caller, so its pen and font have to be put back after drawing.
    painter->save();
    painter->setPen(color);
    painter->setFont(AppIcons::font(side));
    painter->drawText(rect, Qt::AlignCenter, AppIcons::glyph(_icon));
    painter->restore();
  }
  // Used when QIcon wants a bitmap rather than a direct paint; it goes through paint, so both
  // routes give the same look.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pm(size);
    // A new QPixmap has undefined contents; without the fill the glyph would sit on leftover
    // pixels.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(&p, QRect(QPoint(), size), mode, state);
    return pm;
  }
  // QIcon asks for a copy of the engine when it has to detach from other icons sharing it. The new
  // engine belongs to the caller.
  QIconEngine* clone() const override { return new GlyphIconEngine(_icon, _color); }

 private:
  AppIcon _icon;
  QColor _color;
};

}  // namespace

QString AppIcons::fontFamily() {
  return AppFonts::iconFamily();
}

// The one place where the icon font is set up, shared by the engine, the pixmaps and the widget,
// so that a given size looks the same in all of them.
QFont AppIcons::font(int pixelSize) {
  QFont font(fontFamily());
  // QFont rejects pixel sizes of 0 or less, so an empty rectangle, whose side is 0, still gets a
  // valid 1 pixel font.
  font.setPixelSize(qMax(1, pixelSize));
  // Keeps Qt from borrowing characters from another font when the icon font lacks them.
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

// A linear search over the table, run for each paint that does not come from the pixmap cache.
QString AppIcons::glyph(AppIcon icon) {
  for (const auto& entry : kGlyphs) {
    if (entry.icon == icon) return QString::fromLatin1(entry.ligature);
  }
  // Reached for none and for any enumerator without a row. A new AppIcon therefore compiles
  // without a table entry but draws blank until it gets one.
  return {};
}

// Follows the order of the table, not of the enum, and leaves out none because it has no row.
QList<AppIcon> AppIcons::all() {
  QList<AppIcon> icons;
  for (const auto& entry : kGlyphs) icons << entry.icon;
  return icons;
}

// Size is in logical pixels, and the bitmap grows with the ratio: size 20 at ratio 1.5 allocates
// 30 by 30 device pixels, while the drawing code still works in a 20 by 20 square.
QPixmap AppIcons::pixmap(AppIcon icon, int size, const QColor& color, qreal devicePixelRatio) {
  // A ratio of 0 or less would give a pixmap with no usable size, so it counts as 1.
  const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  // Painted cells ask for the same few glyphs on every paint: each is drawn once per look.
  const QString key = QStringLiteral("app_icon:%1:%2:%3:%4")
                          .arg(int(icon))
                          .arg(size)
                          .arg(color.rgba(), 0, 16)
                          .arg(ratio);
  QPixmap pm;
  // The cache may drop entries when it is full, so a miss is normal and the code below must be
  // able to redraw from nothing.
  if (QPixmapCache::find(key, &pm)) return pm;
  pm = QPixmap(QSize(size, size) * ratio);
  // Must be set before painting starts: it makes the painter scale logical coordinates to device
  // pixels. Without it a 20 pixel glyph would fill only part of a 30 pixel bitmap.
  pm.setDevicePixelRatio(ratio);
  pm.fill(Qt::transparent);
  // For none the result is still a transparent pixmap of the requested size, so callers can place
  // it like any other. The painter lives only inside this block, so painting has ended before the
  // pixmap is cached and returned.
  if (icon != AppIcon::none) {
    QPainter painter(&pm);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color);
    painter.setFont(font(size));
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph(icon));
  }
  QPixmapCache::insert(key, pm);
  return pm;
}

// The returned QIcon takes ownership of the engine. Nothing is drawn until the icon is painted or
// asked for a pixmap.
QIcon AppIcons::icon(AppIcon icon, const QColor& color) {
  return QIcon(new GlyphIconEngine(icon, color));
}

AppIconView::AppIconView(AppIcon icon, int size, QWidget* parent)
    : QWidget(parent), _icon(icon), _size(size) {
  // Fixed in both directions, so a layout keeps the widget at its size hint, a square of _size,
  // and does not stretch it.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Lets whatever lies behind the widget show around the glyph.
  setAttribute(Qt::WA_TranslucentBackground);
}

// A repaint is enough here, since the size hint depends on _size and not on the icon.
void AppIconView::setIcon(AppIcon icon) {
  if (_icon == icon) return;
  _icon = icon;
  update();
}

void AppIconView::setIconSize(int size) {
  if (_size == size) return;
  _size = size;
  // The size hint has changed, so the parent layout must be told; with update alone the widget
  // would keep its old square and clip a larger glyph.
  updateGeometry();
  update();
}

// Passing an invalid QColor removes the override and returns to the palette colour.
void AppIconView::setColor(const QColor& color) {
  _color = color;
  update();
}

void AppIconView::paintEvent(QPaintEvent*) {
  if (_icon == AppIcon::none) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The palette is read at each paint rather than stored, so a palette change shows at the next
  // repaint unless setColor gave a valid colour.
  QColor color = _color.isValid() ? _color : palette().color(QPalette::WindowText);
  if (!isEnabled()) color.setAlphaF(color.alphaF() * 0.38);
  painter.setPen(color);
  // The glyph follows _size and not the widget's rectangle; if the widget is forced larger, the
  // glyph keeps its size and stays centred.
  painter.setFont(AppIcons::font(_size));
  painter.drawText(rect(), Qt::AlignCenter, AppIcons::glyph(_icon));
}

}  // namespace tavoro
