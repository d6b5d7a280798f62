/*
 * Turns one options value into a card: the constructor builds the child widgets once, and
 * painting, taps and menu choices later read the same stored options. A tap or the remove button
 * starts its callback detached, while a menu choice goes through `runMenuEntry`, which awaits the
 * callback and holds `_running` until it ends. That flag blocks a second menu action and keeps the
 * menu shut meanwhile. The menu's string values are the link between the entries shown and the
 * callbacks run, so the two functions that list and resolve them must change together. The confirm
 * helpers at the end use no card state and treat a missing answer as a refusal.
 */
#include "screens/admin/settings/product_setup/widgets/setup_item_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/settings/settings_models.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

namespace {

constexpr int kSetupCardRadius = 14;
// The `QRgb` constructor of `QColor` ignores the alpha byte, so the colour is opaque whatever the
// top two hex digits say.
const QColor kSetupCardDanger(0xFFE53935);

// Resolves a menu value within the card's current mode, so "restore" on an active card falls
// through to an empty function, as an unknown value does. A known value whose callback was not
// given also comes back empty; callers must test the result before calling it. The callback is
// returned as a copy, independent of the options it came from.
SetupCardAction setupCardActionOf(const SetupItemCardOptions& options, const QString& value) {
  if (options.isArchived) {
    if (value == QLatin1String("restore")) return options.onRestore;
    if (value == QLatin1String("permanent_delete")) return options.onPermanentDelete;
    return {};
  }
  if (value == QLatin1String("apply")) return options.onApplyToAll;
  if (value == QLatin1String("remove")) return options.onRemoveFromAll;
  if (value == QLatin1String("set_default")) return options.onSetDefault;
  return {};
}

// Builds a label that wraps only when more than one line is allowed. Its width policy is
// expanding, so a caller that needs a tight chip, such as the badge, must set the policy again
// afterwards.
QLabel* setupCardLabel(const QString& text, int pointSize, int weight, int maxLines, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPointSize(pointSize);
  font.setWeight(static_cast<QFont::Weight>(weight));
  label->setFont(font);
  label->setWordWrap(maxLines > 1);
  // Record text is shown literally; with Qt's automatic format, a name holding markup could be
  // rendered as rich text.
  label->setTextFormat(Qt::PlainText);
  if (maxLines > 1) {
    // Caps the height instead of eliding: with a line spacing of 18 and two lines the limit is 18
    // * 2 + 2 = 38 px, and further lines are clipped.
    label->setMaximumHeight(QFontMetrics(font).lineSpacing() * maxLines + 2);
  }
  label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return label;
}

}  // namespace

// Each value added here needs a matching branch in `setupCardActionOf` under the same archived
// mode, or choosing the entry does nothing. The last field of an entry makes `_openMenu` give it
// the red bin icon. An empty result also means that the constructor builds no menu button.
QList<SetupCardMenuEntry> setupCardMenuEntries(const SetupItemCardOptions& options) {
  QList<SetupCardMenuEntry> entries;
  if (options.isArchived) {
    if (options.onRestore) entries.append({QStringLiteral("Restore"), QStringLiteral("restore"), false});
    if (options.onPermanentDelete) {
      entries.append({QStringLiteral("Permanently Delete"), QStringLiteral("permanent_delete"), true});
    }
  } else {
    if (options.onApplyToAll) entries.append({QStringLiteral("Apply to All"), QStringLiteral("apply"), false});
    if (options.onRemoveFromAll) {
      entries.append({QStringLiteral("Remove from All"), QStringLiteral("remove"), false});
    }
    if (options.onSetDefault) {
      entries.append({QStringLiteral("Set as Default"), QStringLiteral("set_default"), false});
    }
  }
  return entries;
}

std::optional<QString> setupCardTimestampLabel(const std::optional<QDateTime>& createdAt,
                                               const std::optional<QDateTime>& updatedAt) {
  if (!createdAt && !updatedAt) return std::nullopt;
  // Days are compared in local time, as two moments on one UTC day can fall on different local
  // days. Created Monday 23:50 and updated Tuesday 00:10 local gives "Updated"; an edit later on
  // the creation day still gives "Added".
  if (createdAt && updatedAt && createdAt->toLocalTime().date() != updatedAt->toLocalTime().date()) {
    return QStringLiteral("Updated ") + FormatHelper::date(updatedAt);
  }
  return QStringLiteral("Added ") + FormatHelper::date(createdAt ? createdAt : updatedAt);
}

SetupItemCard::SetupItemCard(SetupItemCardOptions options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
  setObjectName(_options.identifier);
  setAccessibleName(_options.identifier);
  // Makes Qt repaint the card when the pointer enters or leaves, which `paintEvent` needs to show
  // and clear its hover fill.
  setAttribute(Qt::WA_Hover);
  if (_options.onTap) setCursor(Qt::PointingHandCursor);

  const QColor primary = ColorsConfig::dynamicPrimary();
  const QColor muted = ColorsConfig::dynamicTextSecondary();

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 12, 8, 12);
  row->setSpacing(12);

  auto* tile = new QLabel(this);
  tile->setObjectName(QStringLiteral("setup_card_icon"));
  tile->setFixedSize(40, 40);
  tile->setAlignment(Qt::AlignCenter);
  // The pixmap is requested for the screen's pixel ratio at construction, in the primary colour of
  // that moment.
  tile->setPixmap(AppIcons::pixmap(_options.icon, 22, primary, devicePixelRatioF()));
  tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;")
                          .arg(ColorsConfig::withAlpha(primary, 0.1).name(QColor::HexArgb)));
  row->addWidget(tile, 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout();
  texts->setSpacing(4);
  auto* titleRow = new QHBoxLayout();
  titleRow->setSpacing(6);
  // At most two lines, cut with an ellipsis.
  auto* title = new LineElidedLabel(_options.title, this);
  title->setObjectName(QStringLiteral("setup_card_title"));
  title->setMaxLines(2);
  title->setPixelSize(15, QFont::DemiBold);
  title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The chips must not squeeze a short title away: it keeps its one-line width up to 64 px (two lines then hold most short titles).
  QFont titleFont = font();
  titleFont.setPixelSize(15);
  titleFont.setWeight(QFont::DemiBold);
  // A title 30 px wide gets a minimum of 32, while one of 200 px stops at 64 and can shrink to
  // that before it wraps or is cut.
  title->setMinimumWidth(std::min(QFontMetrics(titleFont).horizontalAdvance(_options.title) + 2, 64));
  titleRow->addWidget(title, 1);
  if (_options.showStatus) {
    const SettingsArchiveStatusInfo status = SettingsArchiveStatusInfo::fromArchived(_options.isArchived);
    auto* chip = new StatusPill(status.label, status.tone, StatusPillSize::compact, true, std::nullopt, this);
    chip->setObjectName(QStringLiteral("setup_card_status"));
    _statusChip = chip;
    titleRow->addWidget(chip, 0, Qt::AlignVCenter);
  }
  // An empty badge string counts as no badge, so no blank chip is drawn and `badgeLabel()` stays
  // null.
  if (_options.badge && !_options.badge->isEmpty()) {
    _badgeLabel = setupCardLabel(*_options.badge, 8, QFont::Bold, 1, this);
    _badgeLabel->setObjectName(QStringLiteral("setup_card_badge"));
    // Replaces the expanding policy set by `setupCardLabel`; the chip keeps its hinted size and
    // the spare width goes to the title, which has the stretch.
    _badgeLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _badgeLabel->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 6px; padding: 2px 6px;")
                                   .arg(primary.name(), ColorsConfig::withAlpha(primary, 0.1).name(QColor::HexArgb)));
    titleRow->addWidget(_badgeLabel, 0, Qt::AlignVCenter);
  }
  texts->addLayout(titleRow);

  // A missing subtitle and an empty one are treated alike: no label is made and the row takes no
  // space.
  const QString subtitle = _options.subtitle.value_or(QString());
  const std::optional<QString> stamp = setupCardTimestampLabel(_options.createdAt, _options.updatedAt);
  if (!subtitle.isEmpty()) {
    _subtitleLabel = new LineElidedLabel(subtitle, this);
    _subtitleLabel->setObjectName(QStringLiteral("setup_card_subtitle"));
    _subtitleLabel->setMaxLines(2);
    _subtitleLabel->setPixelSize(13);
    _subtitleLabel->setColor(muted);
    // Its hint is the whole line; the card may be narrower.
    _subtitleLabel->setMinimumWidth(1);
    texts->addWidget(_subtitleLabel);
  }
  if (stamp) {
    auto* stampRow = new QHBoxLayout();
    stampRow->setSpacing(4);
    auto* clock = new QLabel(this);
    clock->setPixmap(AppIcons::pixmap(AppIcon::schedule, 14, muted, devicePixelRatioF()));
    stampRow->addWidget(clock, 0, Qt::AlignVCenter);
    _timestampLabel = setupCardLabel(*stamp, 8, QFont::Normal, 1, this);
    _timestampLabel->setObjectName(QStringLiteral("setup_card_timestamp"));
    _timestampLabel->setStyleSheet(QStringLiteral("color: %1;").arg(muted.name()));
    stampRow->addWidget(_timestampLabel, 1);
    texts->addLayout(stampRow);
  }
  row->addLayout(texts, 1);
  // The trailing buttons side by side, tight, so a full card still fits a phone; without any,
  // the texts keep the same inset on the right as on the left.
  auto* trailing = new QHBoxLayout();
  trailing->setSpacing(0);
  // This test must stay equal to the two conditions below that create the buttons; otherwise the
  // right-hand inset would not suit what is shown.
  if (_options.onDelete || !menuEntries().isEmpty()) {
    row->addSpacing(-4);
  } else {
    row->setContentsMargins(14, 12, 14, 12);
  }
  row->addLayout(trailing);

  if (_options.onDelete) {
    _removeButton = new QToolButton(this);
    _removeButton->setObjectName(_options.identifier + QStringLiteral("_remove"));
    _removeButton->setAccessibleName(_removeButton->objectName());
    _removeButton->setToolTip(QStringLiteral("Remove"));
    _removeButton->setAutoRaise(true);
    _removeButton->setIcon(AppIcons::icon(AppIcon::deleteBin, kSetupCardDanger));
    _removeButton->setIconSize(QSize(20, 20));
    _removeButton->setCursor(Qt::PointingHandCursor);
    // The callback is started and not awaited here, and `_running` plays no part: that flag covers
    // menu entries alone.
    connect(_removeButton, &QToolButton::clicked, this, [this] {
      if (SetupCardAction action = _options.onDelete) runDetached(action(), QStringLiteral("removing a record"));
    });
    trailing->addWidget(_removeButton, 0, Qt::AlignVCenter);
  }
  if (!menuEntries().isEmpty()) {
    _menuButton = new QToolButton(this);
    _menuButton->setObjectName(_options.identifier + QStringLiteral("_menu"));
    _menuButton->setAccessibleName(_menuButton->objectName());
    _menuButton->setAutoRaise(true);
    _menuButton->setIcon(AppIcons::icon(AppIcon::moreVertical, primary));
    _menuButton->setIconSize(QSize(20, 20));
    _menuButton->setCursor(Qt::PointingHandCursor);
    connect(_menuButton, &QToolButton::clicked, this, [this] { _openMenu(); });
    trailing->addWidget(_menuButton, 0, Qt::AlignVCenter);
  }
}

// Reached from the menu button's click, so `_menuButton` exists here. A new menu is built for each
// opening and deletes itself on closing, so nothing may keep a plain pointer to it.
void SetupItemCard::_openMenu() {
  if (_running) return;
  auto* menu = new QMenu(this);
  menu->setObjectName(_options.identifier + QStringLiteral("_menu_list"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const SetupCardMenuEntry& entry : menuEntries()) {
    QAction* action = menu->addAction(entry.text);
    action->setData(entry.value);
    if (entry.destructive) action->setIcon(AppIcons::icon(AppIcon::deleteBin, kSetupCardDanger));
    // The lambda runs after the loop has ended and its list is gone, so it takes its own copy of
    // the value.
    const QString value = entry.value;
    connect(action, &QAction::triggered, this,
            [this, value] { runDetached(runMenuEntry(value), QStringLiteral("a set-up card action")); });
  }
  // Emitted once the entries are in place and before the menu shows, so a listener can already
  // find and trigger them.
  emit menuOpened(menu);
  // `popup` returns at once, unlike `exec`; the choice arrives later through `triggered`.
  menu->popup(_menuButton->mapToGlobal(QPoint(0, _menuButton->height())));
}

// The awaited action may destroy the card, for example by reloading the list that holds it. The
// guarded pointer and the local copy of the callback live in the coroutine frame, so both remain
// usable after that.
QCoro::Task<> SetupItemCard::runMenuEntry(QString value) {
  QPointer<SetupItemCard> self{this};
  SetupCardAction action = setupCardActionOf(_options, value);
  // Tested before any state changes, so a refused call leaves the lock of the action already
  // running untouched.
  if (!action || _running) co_return;
  _running = true;
  if (_menuButton) _menuButton->setEnabled(false);
  try {
    co_await action();
  } catch (...) {
    // A failed action must release the lock too, or the card's menu would stay disabled. The
    // exception then goes on to whoever awaits this task.
    if (self) {
      self->_running = false;
      if (self->_menuButton) self->_menuButton->setEnabled(true);
    }
    throw;
  }
  // Members may be touched after the await only once this test has shown that the card still
  // exists.
  if (!self) co_return;
  _running = false;
  if (_menuButton) _menuButton->setEnabled(true);
}

void SetupItemCard::paintEvent(QPaintEvent* event) {
  Q_UNUSED(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the 1 px border on whole pixels and keeps it inside the widget;
  // on the bare rectangle half of the stroke would be clipped.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(box, kSetupCardRadius, kSetupCardRadius);
  QColor fill = ColorsConfig::dynamicSurface();
  // The hover tint replaces the surface colour instead of being laid over it, so what lies behind
  // the card shows through. A card without `onTap` gets no tint, matching its plain cursor.
  if (_options.onTap && underMouse()) fill = ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.04);
  painter.fillPath(path, fill);
  painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
  painter.drawPath(path);
}

void SetupItemCard::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // Qt delivers the release to the widget that took the press, even when the pointer has left it;
  // dragging off the card therefore cancels the tap.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (SetupCardAction action = _options.onTap) runDetached(action(), QStringLiteral("opening a record"));
}

QString setupPermanentDeleteMessage(const QString& kindWord, const QString& name) {
  return QStringLiteral("Permanently delete the ") + kindWord + QStringLiteral(" \"") + name +
         QStringLiteral("\"? This removes it for good and cannot be undone. It stays in the archive if you leave it.");
}

// The strings are taken by value because a coroutine's reference parameters can dangle once it
// suspends.
QCoro::Task<bool> setupConfirmPermanentDelete(QWidget* context, QString kindWord, QString name) {
  QPointer<QWidget> alive{context};
  // A null context gives a refusal without showing a dialog.
  if (!alive) co_return false;
  auto* dialog = new WarningDialog(QStringLiteral("Permanently Delete"), setupPermanentDeleteMessage(kindWord, name),
                                   QStringLiteral("Delete Permanently"), AppIcon::warning);
  QPointer<OverlayRoute> route = WarningDialog::open(context, dialog);
  const std::optional<bool> answer = co_await awaitOverlayValue<bool>(route);
  // A dialog that closes without giving a value counts as "no", so the deletion needs an explicit
  // true.
  co_return answer.value_or(false);
}

QCoro::Task<bool> setupConfirmAction(QWidget* context, QString message, QString title) {
  // The order flips here: this function takes the message first, `showWarningDialog` the title.
  // Both are strings, so the compiler would not notice a swap.
  const std::optional<bool> answer = co_await showWarningDialog(context, std::move(title), std::move(message));
  co_return answer.value_or(false);
}

}  // namespace tavoro
