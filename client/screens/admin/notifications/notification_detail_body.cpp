/*
 * Builds the scrolling detail page of one notification and asks for confirmation before a
 * deletion. NotificationDetailBody keeps a copy of the notice and a loading flag, and rebuilds the
 * whole page from them on construction and on every setNotification call. The page is put together
 * from the helper functions below, which return parentless widgets for a layout or card to take,
 * and from the metrics and question cards. Buttons and chips leave the page as it is and push a
 * route on top of it. The delete question only reports the answer; the deletion itself is left to
 * the caller.
 */
#include "screens/admin/notifications/notification_detail_body.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "app/router/route_types.h"
#include "screens/admin/notifications/notification_rules.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/wrap_layout.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/progress_ring.h"
#include "widgets/shared/status_pill.h"
#include "widgets/shared/dialog/warning_dialog.h"

namespace tavoro {

namespace {

// The device pixel ratio is passed along so the icon can be drawn for the screen's density, while
// the label keeps `size` in logical pixels and cannot be squeezed by the text beside it.
QLabel* detailIconLabel(AppIcon icon, int size, const QColor& color, QWidget* parent = nullptr) {
  auto* label = new QLabel(parent);
  label->setPixmap(AppIcons::pixmap(icon, size, color, label->devicePixelRatioF()));
  label->setFixedSize(size, size);
  return label;
}

// Wrapping is turned off for short texts that should stay on one line, such as the upper-cased
// figure labels and the age.
QLabel* detailSmallSecondary(const QString& text, bool wrap = true) {
  LabelStyle style(12);
  style.coloured(ColorsConfig::dynamicTextSecondary());
  if (wrap) style.wrapped();
  return makeLabel(text, style);
}

// The comparison is exact and case-sensitive, so "Error", an empty type or an unknown one all end
// as info.
StatusTone detailToneOfType(const QString& type) {
  if (type == QLatin1String("error")) return StatusTone::danger;
  if (type == QLatin1String("warning")) return StatusTone::warning;
  if (type == QLatin1String("success")) return StatusTone::success;
  return StatusTone::info;
}

// There is no default case, so a compiler with switch warnings on can point out a tone added to
// the enum later. `auto_` has no colour of its own here and ends as neutral.
StatusTone detailToneOfBadge(NotificationMetricTone tone) {
  switch (tone) {
    case NotificationMetricTone::positive: return StatusTone::success;
    case NotificationMetricTone::negative: return StatusTone::danger;
    case NotificationMetricTone::warning: return StatusTone::warning;
    case NotificationMetricTone::neutral:
    case NotificationMetricTone::auto_: break;
  }
  return StatusTone::neutral;
}

// Opens `location` on top of the details (going back returns to them).
void detailOpenPos(QWidget* from, QString location) {
  // A click handler cannot wait for a coroutine, so the push runs detached, with the location in
  // its description.
  runDetached(pushPos(from, location), QStringLiteral("opening ") + location);
}

// One figure: the label upper-cased, the formatted value large and bold in its colour, the note.
QWidget* detailMetricTile(const NotificationMetric& metric) {
  auto* tile = new QWidget();
  tile->setObjectName(QStringLiteral("notification_metric_tile"));
  // A minimum rather than a fixed width: short figures take up the same room, yet a long value can
  // still widen its tile.
  tile->setMinimumWidth(NotificationMetricsCard::kTileMinWidth);
  auto* column = new QVBoxLayout(tile);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(detailSmallSecondary(metric.label.toUpper(), false));
  QLabel* value = makeLabel(NotificationsUtil::_formatted(metric),
                            LabelStyle(22, QFont::Bold).coloured(NotificationsUtil::_valueColor(metric)));
  value->setObjectName(QStringLiteral("notification_metric_value"));
  column->addWidget(value);
  // A note that is present but empty is treated like a missing one, so no blank line is left under
  // the value.
  if (metric.note && !metric.note->isEmpty()) column->addWidget(detailSmallSecondary(*metric.note));
  return tile;
}

// Serves both a block made of metrics and the figures inside an item row. It has no margins of its
// own, because the surrounding card or row already sets the padding.
QWidget* detailMetricGrid(const QList<NotificationMetric>& metrics) {
  auto* grid = new QWidget();
  grid->setObjectName(QStringLiteral("notification_metric_grid"));
  auto* wrap = new WrapLayout(grid, 20, 18);
  wrap->setContentsMargins(0, 0, 0, 0);
  for (const NotificationMetric& metric : metrics) wrap->addWidget(detailMetricTile(metric));
  return grid;
}

QWidget* detailItemRow(const NotificationDisplayItem& item) {
  auto* row = new QWidget();
  row->setObjectName(QStringLiteral("notification_item_row"));
  auto* column = new QVBoxLayout(row);
  column->setContentsMargins(0, 4, 0, 4);
  column->setSpacing(4);
  auto* line = new QHBoxLayout();
  line->setSpacing(8);
  // The title takes all spare width and so pushes the badge to the right edge. The badge is
  // aligned to the top, which keeps it beside the first line when the title wraps.
  line->addWidget(makeLabel(item.title, LabelStyle(14, QFont::Bold).wrapped()), 1);
  if (item.badge && !item.badge->isEmpty()) {
    line->addWidget(new StatusPill(*item.badge, detailToneOfBadge(item.badgeTone), StatusPillSize::compact), 0,
                    Qt::AlignTop);
  }
  column->addLayout(line);
  if (item.subtitle && !item.subtitle->isEmpty()) column->addWidget(detailSmallSecondary(*item.subtitle));
  if (item.note && !item.note->isEmpty()) column->addWidget(makeLabel(*item.note, LabelStyle(13).wrapped()));
  if (!item.metrics.isEmpty()) column->addWidget(detailMetricGrid(item.metrics));
  return row;
}

// A fixed-width figure of a flagged product: the small upper-cased label over the bold value.
QWidget* detailStockFigure(const QString& label, const QString& value, int width) {
  auto* figure = new QWidget();
  figure->setObjectName(QStringLiteral("notification_stock_figure"));
  // The width is fixed so that figures line up in columns from one product row to the next.
  figure->setFixedWidth(width);
  auto* column = new QVBoxLayout(figure);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(detailSmallSecondary(label.toUpper(), false));
  // The figure cannot grow, so a value that is too long, such as a supplier name, is elided
  // instead of pushing its neighbours away.
  auto* text = new ElidedLabel(value);
  QFont font = text->font();
  font.setPixelSize(14);
  font.setBold(true);
  text->setFont(font);
  column->addWidget(text);
  return figure;
}

// Stacks the name with its severity pill, then the optional SKU and reason, then the figures,
// which wrap onto further lines when the row is narrow.
QWidget* detailCriticalStockRow(const CriticalStockItem& item) {
  auto* row = new QWidget();
  row->setObjectName(QStringLiteral("notification_stock_row"));
  auto* column = new QVBoxLayout(row);
  column->setContentsMargins(0, 6, 0, 6);
  column->setSpacing(4);
  // These defaults stand for an unknown severity. The other cases replace text and tone together,
  // so a new severity needs both.
  QString pill = QStringLiteral("Flagged");
  StatusTone tone = StatusTone::neutral;
  switch (item.severity) {
    case CriticalStockSeverity::outOfStock: pill = QStringLiteral("Out of stock"); tone = StatusTone::danger; break;
    case CriticalStockSeverity::critical: pill = QStringLiteral("Running out"); tone = StatusTone::warning; break;
    case CriticalStockSeverity::atRisk: pill = QStringLiteral("Low"); tone = StatusTone::info; break;
    case CriticalStockSeverity::unknown: break;
  }
  auto* line = new QHBoxLayout();
  line->setSpacing(8);
  line->addWidget(makeLabel(item.name, LabelStyle(14, QFont::Bold).wrapped()), 1);
  line->addWidget(new StatusPill(pill, tone, StatusPillSize::compact), 0, Qt::AlignTop);
  column->addLayout(line);
  if (item.sku && !item.sku->isEmpty()) column->addWidget(detailSmallSecondary(*item.sku));
  if (!item.reason.isEmpty()) column->addWidget(makeLabel(item.reason, LabelStyle(13).wrapped()));
  auto* figures = new QWidget();
  auto* wrap = new WrapLayout(figures, 12, 8);
  wrap->setContentsMargins(0, 2, 0, 0);
  const int w = NotificationDetailBody::kFigureWidth;
  wrap->addWidget(detailStockFigure(QStringLiteral("On hand"), NotificationsUtil::number(item.available), w));
  wrap->addWidget(detailStockFigure(QStringLiteral("Sells/day"), NotificationsUtil::number(item.adv), w));
  wrap->addWidget(detailStockFigure(QStringLiteral("Days cover"), NotificationsUtil::number(item.daysCover), w));
  // The suffix is added only to a known lead time; a missing one shows a bare dash rather than a
  // dash followed by " days".
  const QString restock = item.leadTimeDays ? NotificationsUtil::number(item.leadTimeDays) + QStringLiteral(" days")
                                            : QStringLiteral("—");
  wrap->addWidget(detailStockFigure(QStringLiteral("Restock takes"), restock, w));
  // The supplier comes last and has a width of its own, so a product without one leaves no gap
  // among the equal columns.
  if (item.supplierName && !item.supplierName->isEmpty()) {
    wrap->addWidget(detailStockFigure(QStringLiteral("Supplier"), *item.supplierName, NotificationDetailBody::kSupplierFigureWidth));
  }
  column->addWidget(figures);
  return row;
}

// Rows under one another with a thin divider between them.
QWidget* detailDividedRows(const QList<QWidget*>& rows, const QString& dividerName) {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  for (int i = 0; i < rows.size(); ++i) {
    // The divider goes before each row except the first: three rows get two dividers, a single row
    // gets none, and an empty list gives an empty box.
    if (i > 0) column->addWidget(makeDividerLine(box, dividerName));
    column->addWidget(rows[i]);
  }
  return box;
}

// `child` inside the card's padding (the card's own margin lies outside its border).
QWidget* detailPadded(QWidget* child, const QMargins& padding) {
  auto* box = new QWidget();
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(padding);
  layout->addWidget(child);
  return box;
}

QWidget* detailHeaderCard(const AppNotification& notification) {
  // One tone, derived from the type, colours both the icon and the pill, so the two cannot
  // disagree.
  const StatusTone tone = detailToneOfType(notification.type);
  auto* content = new QWidget();
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  row->addWidget(detailIconLabel(NotificationsUtil::iconFor(notification), 28, StatusPalette::foreground(tone)), 0,
                 Qt::AlignTop);
  auto* column = new QVBoxLayout();
  column->setSpacing(6);
  auto* first = new QHBoxLayout();
  first->setSpacing(8);
  QLabel* title = makeLabel(notification.title, LabelStyle(17, QFont::Bold).wrapped());
  title->setObjectName(QStringLiteral("notification_detail_title"));
  // With the stretch on the title, a notification without a pill label simply lets the title use
  // the full width.
  first->addWidget(title, 1);
  if (const std::optional<QString> pill = NotificationsUtil::pillLabel(notification)) {
    auto* badge = new StatusPill(*pill, tone, StatusPillSize::compact);
    badge->setObjectName(QStringLiteral("notification_detail_pill"));
    first->addWidget(badge, 0, Qt::AlignTop);
  }
  column->addLayout(first);
  QLabel* summary = makeLabel(NotificationsUtil::_headerSummary(notification), LabelStyle(14).wrapped());
  summary->setObjectName(QStringLiteral("notification_detail_summary"));
  column->addWidget(summary);
  auto* meta = new QHBoxLayout();
  meta->setSpacing(6);
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  meta->addWidget(detailIconLabel(AppIcon::schedule, 14, secondary));
  // The age is worked out once, when the card is built. It does not advance by itself and is
  // refreshed only when the page is rebuilt.
  QLabel* age = detailSmallSecondary(NotificationsUtil::timeAgo(notification.createdAt), false);
  age->setObjectName(QStringLiteral("notification_detail_age"));
  meta->addWidget(age);
  if (const std::optional<QString> store = notification.storeName()) {
    meta->addSpacing(10);
    meta->addWidget(detailIconLabel(AppIcon::store, 14, secondary));
    // The store name gets the remaining width of the line and is elided if it does not fit, so a
    // long name cannot widen the page, which has no horizontal scroll bar.
    auto* storeLabel = new ElidedLabel(*store);
    storeLabel->setObjectName(QStringLiteral("notification_detail_store"));
    storeLabel->setColor(secondary);
    QFont font = storeLabel->font();
    font.setPixelSize(12);
    storeLabel->setFont(font);
    meta->addWidget(storeLabel, 1);
  } else {
    // Without a store this stretch takes the spare width and keeps the clock icon and age at the
    // left.
    meta->addStretch(1);
  }
  column->addLayout(meta);
  row->addLayout(column, 1);
  auto* card = new SectionCard(detailPadded(content, QMargins(18, 16, 18, 16)));
  card->setObjectName(QStringLiteral("notification_detail_header"));
  return card;
}

// The caller passes the items in, so the rows here come from the same list that decided whether
// the card and the inventory button appear at all.
QWidget* detailFlaggedProductsCard(const AppNotification& notification, const QList<CriticalStockItem>& items) {
  QList<QWidget*> rows;
  for (const CriticalStockItem& item : items) rows << detailCriticalStockRow(item);
  SectionCard::Options options;
  options.title = NotificationsUtil::_riskTitle(notification.criticalStockTier());
  // Gets the number of rows listed and the notice's own total, since the two can differ.
  options.subtitle = NotificationsUtil::_riskSubtitle(items.size(), notification.totalFlaggedCount());
  options.icon = AppIcon::inventory;
  auto* card = new SectionCard(
      detailPadded(detailDividedRows(rows, QStringLiteral("notification_stock_divider")), QMargins(16, 10, 16, 12)),
      options);
  card->setObjectName(QStringLiteral("notification_flagged_products"));
  return card;
}

}  // namespace

// ---- NotificationMetricsCard --------------------------------------------------------------------

NotificationMetricsCard::NotificationMetricsCard(const NotificationDisplayBlock& block, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("notification_metrics_card"));
  SectionCard::Options options;
  // An empty title counts as none, so the card is built without a header instead of with a blank
  // one.
  options.title = block.title && !block.title->isEmpty() ? block.title : std::nullopt;
  QWidget* body = nullptr;
  // A block is drawn either as items or as metrics; `more` is looked at only for items.
  if (block.isItems()) {
    // A subtitle needs a header, which only a titled card has.
    if (block.more >= 1) options.subtitle = QString::number(block.more) + QStringLiteral(" more not shown");
    // An empty string still counts as a title, unlike nullopt. A block with no title and `more` of
    // 3 gets an empty title over "3 more not shown"; with `more` of 0 both stay unset and no
    // header is asked for.
    if (block.more >= 1 && !options.title) options.title = QString();
    QList<QWidget*> rows;
    for (const NotificationDisplayItem& item : block.items) rows << detailItemRow(item);
    body = detailDividedRows(rows, QStringLiteral("notification_item_divider"));
  } else {
    body = detailMetricGrid(block.metrics);
  }
  auto* card = new SectionCard(detailPadded(body, QMargins(16, 12, 16, 14)), options);
  card->setObjectName(QStringLiteral("notification_metrics_section"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(card);
}

// ---- AskZelkaCard ---------------------------------------------------------------------------------

const QList<std::pair<QString, QString>>& AskZelkaCard::questions() {
  // Each pair holds the short chip label and the longer question sent to the chat. The list is
  // built on the first call and shared afterwards, which is why a reference can be returned. Its
  // order sets the order of the chips and the numbers in their object names.
  static const QList<std::pair<QString, QString>> list{
      {QStringLiteral("Why do you say that?"),
       QStringLiteral("Why are you telling me this? Walk me through the numbers behind it.")},
      {QStringLiteral("What if I ignore it?"),
       QStringLiteral("What happens if I do nothing about this? What would it cost me?")},
      {QStringLiteral("What should I do?"), QStringLiteral("What should I do about this, and what would you do first?")},
  };
  return list;
}

// The id and the question are always in the query; title and category are left out when empty. For
// id 7, title " Low stock " and no category the parameters are notificationId 7, notificationTitle
// "Low stock", title "Low stock" and then ask.
QString AskZelkaCard::chatLocation(const AppNotification& notification, const QString& ask) {
  Location location;
  location.path = QStringLiteral("/pos/zelka/chat");
  // Trimmed before the checks, so a title made only of spaces is dropped as well.
  const QString title = notification.title.trimmed();
  location.query.append({QStringLiteral("notificationId"), QString::number(notification.id)});
  if (!title.isEmpty()) location.query.append({QStringLiteral("notificationTitle"), title});
  if (!notification.category.isEmpty())
    location.query.append({QStringLiteral("notificationCategory"), notification.category});
  // The same text goes out under a second key, so a change to the title has to reach both
  // parameters.
  if (!title.isEmpty()) location.query.append({QStringLiteral("title"), title});
  location.query.append({QStringLiteral("ask"), ask});
  return location.toString();
}

AskZelkaCard::AskZelkaCard(const AppNotification& notification, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("notification_ask_zelka"));
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* heading = new QHBoxLayout();
  heading->setSpacing(8);
  heading->addWidget(detailIconLabel(AppIcon::autoAwesome, 20, primary));
  heading->addWidget(makeLabel(QStringLiteral("Ask Zelka about this"), LabelStyle(15, QFont::Bold)), 1);
  column->addLayout(heading);
  column->addWidget(detailSmallSecondary(QStringLiteral("She still has the figures behind this message.")));
  auto* chips = new QWidget();
  auto* wrap = new WrapLayout(chips, 8, 8);
  wrap->setContentsMargins(0, 4, 0, 0);
  // The fill is the primary colour at 12 percent opacity, and 20 percent under the pointer. Those
  // two are written with HexArgb to keep their alpha; HexRgb would drop it and make the fill as
  // solid as the text colour on it.
  const QString chipStyle =
      QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 14px; padding: 6px 12px;"
                     " font-size: 13px; font-weight: 600; } QPushButton:hover { background: %3; }")
          .arg(ColorsConfig::withAlpha(primary, 0.12).name(QColor::HexArgb), primary.name(QColor::HexRgb),
               ColorsConfig::withAlpha(primary, 0.2).name(QColor::HexArgb));
  int index = 0;
  for (const auto& [label, ask] : questions()) {
    auto* chip = new QPushButton(label);
    // Gives notification_ask_chip_0 to notification_ask_chip_2 in list order, so reordering the
    // questions also changes which chip a name refers to.
    chip->setObjectName(QStringLiteral("notification_ask_chip_%1").arg(index++));
    chip->setCursor(Qt::PointingHandCursor);
    chip->setStyleSheet(chipStyle);
    // The location is fixed when the chip is built and copied into the handler. The card keeps no
    // reference to the notification; another notice needs a new card, which a rebuild of the body
    // makes.
    const QString location = chatLocation(notification, ask);
    connect(chip, &QPushButton::clicked, this, [this, location] { detailOpenPos(this, location); });
    wrap->addWidget(chip);
  }
  column->addWidget(chips);
  auto* card = new SectionCard(detailPadded(content, QMargins(16, 14, 16, 14)));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(card);
}

// ---- NotificationDetailBody -----------------------------------------------------------------------

QString NotificationDetailBody::bookingLocation(const QString& bookingId) {
  return posSubPath(QStringLiteral("/pos/bookings"), bookingId);
}

// The scroll area is created once and stays for the life of the widget; later updates only
// exchange the page inside it.
NotificationDetailBody::NotificationDetailBody(const AppNotification& notification, bool loading, QWidget* parent)
    : QWidget(parent), _notification(notification), _loading(loading) {
  setObjectName(QStringLiteral("notification_detail_body"));
  _scroll = new QScrollArea(this);
  _scroll->setObjectName(QStringLiteral("notification_detail_scroll"));
  // Lets the page follow the width of the viewport, which the wrapping labels and grids need.
  // Otherwise it would keep its own size, and with the horizontal bar off the overflow would be
  // out of reach.
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->viewport()->setAutoFillBackground(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_scroll);
  _rebuild();
}

// Stores the new values first, because _rebuild() reads only the fields. Nothing is compared with
// the old notice, so every call replaces all widgets of the page, and pointers to them must not be
// kept.
void NotificationDetailBody::setNotification(const AppNotification& notification, bool loading) {
  _notification = notification;
  _loading = loading;
  _rebuild();
}

// Fills a complete new page before touching the scroll area, then swaps it in as the last step, so
// the old page stays in place until the new one is ready.
void NotificationDetailBody::_rebuild() {
  auto* page = new QWidget();
  page->setAutoFillBackground(false);
  auto* outer = new QHBoxLayout(page);
  outer->setContentsMargins(16, 16, 16, 24);
  auto* columnBox = new QWidget();
  columnBox->setObjectName(QStringLiteral("notification_detail_column"));
  columnBox->setMaximumWidth(kMaxWidth);
  // The column has the only stretch factor, so it takes the full width inside the margins until it
  // reaches kMaxWidth. Beyond that the empty stretch after it absorbs the rest and the column
  // stays at the left.
  outer->addWidget(columnBox, 1);
  outer->addStretch(0);
  auto* column = new QVBoxLayout(columnBox);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  column->addWidget(detailHeaderCard(_notification));
  // The header is shown while loading too, so what is already known can be read; the spinner only
  // marks that more is coming.
  if (_loading) {
    auto* spinner = new ProgressRing(18);
    spinner->setObjectName(QStringLiteral("notification_detail_loading"));
    column->addWidget(spinner, 0, Qt::AlignLeft);
  }
  for (const NotificationDisplayBlock& block : _notification.displayBlocks()) {
    column->addWidget(new NotificationMetricsCard(block));
  }

  // Read once for both the inventory button and the flagged products card, so the two always
  // appear or stay away together.
  const QList<CriticalStockItem> items = _notification.criticalStockItems();
  // The outer lambda may capture by reference because it is used only within this call. The click
  // handler runs long after that, so it holds its own copy of the location.
  auto addFollowUp = [&](const QString& name, const QString& label, AppIcon icon, const QString& location) {
    auto* button = new OutlineButton(label, [this, location] { detailOpenPos(this, location); });
    button->setObjectName(name);
    button->setLeadingIcon(icon);
    column->addWidget(button, 0, Qt::AlignLeft);
  };
  // The four checks are independent, not alternatives: a notice that meets several of them gets
  // several buttons, in this order.
  if (_notification.isIncompleteProducts()) {
    addFollowUp(QStringLiteral("notification_finish_setup"), QStringLiteral("Finish setup"), AppIcon::checklist,
                QStringLiteral("/pos/products/incomplete"));
  }
  if (_notification.isSupplierPriceIncrease()) {
    addFollowUp(QStringLiteral("notification_review_prices"), QStringLiteral("Review prices"), AppIcon::priceChange,
                QStringLiteral("/pos/products/price-increases"));
  }
  if (const std::optional<QString> booking = _notification.bookingId()) {
    addFollowUp(QStringLiteral("notification_view_booking"), QStringLiteral("View booking"), AppIcon::event,
                bookingLocation(*booking));
  }
  if (!items.isEmpty()) {
    addFollowUp(QStringLiteral("notification_open_inventory"), QStringLiteral("Open inventory"), AppIcon::inventory,
                QStringLiteral("/pos/inventory"));
  }
  // Added for every notification, between the follow-up buttons and the flagged products.
  column->addWidget(new AskZelkaCard(_notification));
  if (!items.isEmpty()) column->addWidget(detailFlaggedProductsCard(_notification, items));
  // Takes up the spare height of a short page, so the cards stay together at the top instead of
  // being spread out.
  column->addStretch(1);

  // Keep the reader's place when the full notice replaces the row shown first.
  const int offset = _scroll->widget() ? _scroll->verticalScrollBar()->value() : 0;
  // Setting a widget deletes the previous page with all its children and sends the scroll bar back
  // to zero, which is why the offset is read beforehand.
  _scroll->setWidget(page);
  // The bar limits the value to its current range: an offset of 400 on a page that scrolls only
  // 250 ends at 250.
  _scroll->verticalScrollBar()->setValue(offset);
}

QCoro::Task<bool> askToDeleteNotification(QWidget* context) {
  const QString title = QStringLiteral("Delete notification");
  const std::optional<QString> question =
      QStringLiteral("Remove this from your inbox? Zelka will raise it again if the situation gets worse.");
  const std::optional<bool> confirmed = co_await showWarningDialog(context, title, question);
  // An empty optional is not equal to true, so a dialog that ends without an answer counts as a
  // refusal, just like an explicit no.
  co_return confirmed == true;
}

}  // namespace tavoro
