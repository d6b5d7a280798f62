/*
 * Builds the pieces of a quick view: a scaffold that stacks a header on a body, and bodies for
 * loaded details (cards of labelled rows), loading, a skeleton and an error. The skeleton is
 * assembled from the same cards, rows and values as real content and then has its labels stripped
 * to plain text. Closing goes through the header, which runs the caller's callback or else closes
 * the route around it. Theme changes reach the pieces in two ways: colours read while painting
 * need a repaint, while colours written into style sheets or child widgets are set again by a
 * callback.
 */
#include "widgets/shared/detail/quick_view_sidebar.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/layout/app_layout.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/accessible_parts.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/selection/non_selectable.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTextDocument>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace tavoro {

// Carries the size, weight and slant only; the line height and colour have no place in a QFont and
// are applied by `QuickViewValue::applyStyle`.
QFont QuickViewTextStyle::font() const {
  QFont f = QApplication::font();
  f.setPixelSize(pixelSize);
  f.setWeight(weight);
  f.setItalic(italic);
  return f;
}

// The colour is a snapshot taken at the call, so a widget has to ask again after a theme change.
// The widget argument is not used.
QuickViewTextStyle quickViewValueStyle(const QWidget*) {
  return {.pixelSize = 13, .weight = QFont::DemiBold, .italic = false, .lineHeight = 1.3,
          .color = ColorsConfig::dynamicTextPrimary()};
}

// Keeps the size and line height of a filled value; the lighter weight, the italics and the
// secondary colour set the dash apart.
QuickViewTextStyle quickViewEmptyValueStyle(const QWidget*) {
  return {.pixelSize = 13, .weight = QFont::Medium, .italic = true, .lineHeight = 1.3,
          .color = ColorsConfig::dynamicTextSecondary()};
}

namespace quick_view {
QColor background() { return ColorsConfig::dynamicBackground(); }
QColor separator() { return ColorsConfig::dynamicBorder(); }
QColor muted() { return ColorsConfig::dynamicTextSecondary(); }
}  // namespace quick_view

// --- scaffold -------------------------------------------------------------------------------

QuickViewSidebarScaffold::QuickViewSidebarScaffold(QWidget* header, QWidget* body, QWidget* parent)
    : QWidget(parent), _header(header), _body(body) {
  setObjectName(QStringLiteral("quick_view_scaffold"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (_header) column->addWidget(_header);
  // The stretch of 1 gives the body the height the header leaves.
  if (_body) column->addWidget(_body, 1);
  kit::onThemeChange(this, [this] { update(); });
}

void QuickViewSidebarScaffold::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // `QRect::bottom()` is the last row inside the rect, hence the + 1: a header 60 high at y 0 has
  // its bottom at 59, so the fill starts at 60. The strip behind the header is not filled here.
  const int top = _header ? _header->geometry().bottom() + 1 : 0;
  painter.fillRect(QRect(0, top, width(), height() - top), quick_view::background());
}

// --- header ---------------------------------------------------------------------------------

QuickViewSidebarHeader::QuickViewSidebarHeader(Config config, QWidget* parent)
    : QWidget(parent), _onClose(std::move(config.onClose)) {
  setObjectName(QStringLiteral("quick_view_header"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 14, 12, 15);  // 1 px of the bottom is the rule
  row->setSpacing(0);

  _icon = new AppIconView(config.icon, 26, this);
  _icon->setObjectName(QStringLiteral("quick_view_header_icon"));
  row->addWidget(_icon, 0, Qt::AlignVCenter);
  row->addSpacing(12);

  auto* block = new QWidget(this);
  block->setObjectName(QStringLiteral("quick_view_header_block"));
  auto* blockRow = new QHBoxLayout(block);
  blockRow->setContentsMargins(0, 0, 0, 0);
  blockRow->setSpacing(0);
  _title = new AppBarTitle(config.title, config.subtitle.value_or(QString()), block);
  _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // shrinks before anything else
  _title->setMinimumWidth(0);
  kit::markOverlayTitle(_title);
  blockRow->addWidget(_title, 1, Qt::AlignVCenter);
  // The status sits in the title's block, not in the outer row, so it stays ahead of the actions;
  // the title, which has the stretch, gives up width for it.
  if (config.status) {
    _status = config.status;
    blockRow->addSpacing(10);
    blockRow->addWidget(_status, 0, Qt::AlignVCenter);
  }
  row->addWidget(block, 1);

  // Actions become children of the header; null entries are skipped.
  for (QWidget* action : config.actions) {
    if (!action) continue;
    action->setParent(this);
    row->addWidget(action, 0, Qt::AlignVCenter);
  }

  _close = new CompactIconButton(AppIcon::close, 22, standardCloseSide, this);
  _close->setObjectName(QStringLiteral("quick_view_close"));
  _close->setAccessibleName(QStringLiteral("Close"));
  _close->setToolTip(QStringLiteral("Close"));
  NonSelectable::apply(_close);
  connect(_close, &QToolButton::clicked, this, [this] { closeRequested(); });
  row->addWidget(_close, 0, Qt::AlignVCenter);

  // Both calls use `_close`, and the first also `_icon`, so they have to come after the widgets
  // are built.
  applyTheme();
  applyDensity();
  kit::onThemeChange(this, [this] { applyTheme(); });
  new kit::WindowWatch(this, [this] { applyDensity(); });
}

// Opaque light grey in the dark theme; in the light one black at alpha 0x8A, 138 of 255 or about
// 54 %, so the shade depends on what lies behind.
QColor QuickViewSidebarHeader::foreground() {
  return kit::isDark() ? QColor(0xE0, 0xE0, 0xE0) : QColor(0, 0, 0, 0x8A);
}

void QuickViewSidebarHeader::applyTheme() {
  _icon->setColor(foreground());
  _close->setIconColor(foreground());
  update();
}

// Picks the close button's side from the current view size. The icon keeps the size of 22 it was
// built with, so a smaller side only trims the space around it.
void QuickViewSidebarHeader::applyDensity() {
  _compact = AppLayout::isFullView(AppLayout::viewSize(this));
  const int side = _compact ? compactCloseSide : standardCloseSide;
  _close->setFixedSize(side, side);
}

// A callback replaces the default close entirely: once it has run, nothing more is closed here, so
// it must do the closing itself if that is wanted.
void QuickViewSidebarHeader::closeRequested() {
  if (_onClose) {
    _onClose();
    return;
  }
  // No value: a caller awaiting the quick view reads none.
  closeRouteOf(this, std::any());
}

void QuickViewSidebarHeader::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The rule takes the last pixel row, which the bottom margin of 15 (14 + 1) keeps free of
  // content: in a header 60 high it is row 59.
  painter.fillRect(QRect(0, height() - 1, width(), 1), quick_view::separator());
}

// --- cards and rows -------------------------------------------------------------------------

QuickViewSidebarCards::QuickViewSidebarCards(const QList<QWidget*>& cards, QWidget* parent)
    : QWidget(parent), _scroll(new QScrollArea(this)), _content(new QWidget()) {
  setObjectName(QStringLiteral("quick_view_cards"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(_scroll);
  _scroll->setObjectName(QStringLiteral("quick_view_cards_scroll"));
  _scroll->setAccessibleName(QStringLiteral("Details"));
  _scroll->setFrameShape(QFrame::NoFrame);
  // The content follows the viewport's width, and with no horizontal bar the cards have to fit
  // that width; only the height scrolls.
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _content->setObjectName(QStringLiteral("quick_view_cards_content"));
  auto* column = new QVBoxLayout(_content);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(16);
  // `_cards` lists the cards that are really shown, in order, so its indexes can differ from the
  // caller's list when that holds nulls.
  for (QWidget* card : cards) {
    if (!card) continue;
    _cards << card;
    column->addWidget(card);
  }
  // Takes up the spare height, so a few short cards stay at the top instead of being spread over
  // the viewport.
  column->addStretch(1);
  kit::setSeeThroughContent(_scroll, _content);
}

QuickViewDetailRows::QuickViewDetailRows(const std::vector<QWidget*>& rows, QWidget* parent)
    : LabeledDetailRows(rows, parent) {
  setObjectName(QStringLiteral("quick_view_rows"));
}

QuickViewDetailRow::QuickViewDetailRow(const QString& label, QWidget* value, int labelWidth, QWidget* parent)
    : EditableDetailRow(label, value, quick_view::muted(), labelWidth, parent) {
  setObjectName(QStringLiteral("quick_view_row"));
  // The base row was handed the muted colour as a value, so the new theme's colour has to be set
  // on it again.
  kit::onThemeChange(this, [this] { setLabelColor(quick_view::muted()); });
}

// --- value ----------------------------------------------------------------------------------

QString QuickViewValue::shownTextFor(const std::optional<QString>& text) {
  // Absent, empty and blank texts all become the dash, and other texts lose their outer spaces: "
  // 42 " is shown as "42".
  const QString trimmed = text.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? QStringLiteral("—") : trimmed;
}

// Uses the same trimming as `shownTextFor`, so the empty style goes with the dash put in for a
// missing text. A caller's own "—" counts as a real value.
bool QuickViewValue::isEmptyText(const std::optional<QString>& text) {
  return text.value_or(QString()).trimmed().isEmpty();
}

QuickViewValue::QuickViewValue(const std::optional<QString>& text, QWidget* parent)
    : QLabel(parent), _shown(shownTextFor(text)), _empty(isEmptyText(text)) {
  setObjectName(QStringLiteral("quick_view_value"));
  // Set from the plain text, because `text()` holds the markup that `applyStyle` wraps around it.
  setAccessibleName(_shown);
  setTextFormat(Qt::RichText);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The dash stands for no value, so there is nothing to select or copy.
  if (!_empty) setTextInteractionFlags(Qt::TextSelectableByMouse);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  applyStyle();
  kit::onThemeChange(this, [this] { applyStyle(); });
}

QuickViewTextStyle QuickViewValue::style() const {
  return _empty ? quickViewEmptyValueStyle(this) : quickViewValueStyle(this);
}

// Rebuilds font, markup and colour sheet together, since the style is looked up anew for the
// current theme. A line height of 1.3 is written as 130%. The value is escaped, so "<b>" shows as
// typed, and it is inserted by the last arg(), so a "%1" within it is left alone.
void QuickViewValue::applyStyle() {
  const QuickViewTextStyle s = style();
  setFont(s.font());
  // Rich text is the only way a QLabel spaces its lines.
  setText(QStringLiteral("<div style=\"line-height:%1%\">%2</div>")
              .arg(qRound(s.lineHeight * 100))
              .arg(_shown.toHtmlEscaped()));
  setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(overlay::css(s.color)));
}

// --- loading, skeleton, error ---------------------------------------------------------------

QuickViewSpinner::QuickViewSpinner(QWidget* parent) : QWidget(parent), _turn(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("quick_view_spinner"));
  setFixedSize(28, 28);
  setAccessibleName(QStringLiteral("Loading"));
  // A full turn per loop: 360 degrees looks the same as 0, so the jump back at the end is not
  // seen.
  _turn->setStartValue(0.0);
  _turn->setEndValue(360.0);
  _turn->setDuration(int(timings().quickViewSpinnerTurn.count()));
  // Loops until stopped, which `hideEvent` does.
  _turn->setLoopCount(-1);
  connect(_turn, &QVariantAnimation::valueChanged, this, [this] { update(); });
  kit::onThemeChange(this, [this] { update(); });
}

bool QuickViewSpinner::isSpinning() const { return _turn->state() == QAbstractAnimation::Running; }

// The turn runs only between show and hide. The duration is read again here, so a timing changed
// since construction takes effect, and it is kept at 1 ms or more even if the timing is zero.
void QuickViewSpinner::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _turn->setDuration(std::max(1, int(timings().quickViewSpinnerTurn.count())));
  _turn->start();
}

void QuickViewSpinner::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  _turn->stop();
}

void QuickViewSpinner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal stroke = 2.5;
  // Inset by half the stroke so the arc's outer edge stays inside the widget: 28 px less 1.25 on
  // each side leaves a box of 25.5.
  const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
  paintSpinner(painter, box, ColorsConfig::dynamicPrimary(), _turn->currentValue().toReal(), stroke);
}

QuickViewSidebarLoading::QuickViewSidebarLoading(QWidget* parent)
    : QWidget(parent), _spinner(new QuickViewSpinner(this)) {
  setObjectName(QStringLiteral("quick_view_loading"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(_spinner, 0, Qt::AlignCenter);
}

// Makes one card per entry with that many rows: {3, 2} gives a card of three rows above a card of
// two. A count of 0 gives a card with no rows.
QuickViewSidebarSkeleton::QuickViewSidebarSkeleton(const std::vector<int>& rowCounts, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("quick_view_skeleton"));
  const QColor titleColor = kit::isDark() ? QColor(0xFFE0E0E0) : QColor(0xFF1F2933);
  QList<QWidget*> cards;
  for (int count : rowCounts) {
    std::vector<QWidget*> rows;
    for (int i = 0; i < count; ++i) {
      rows.push_back(new QuickViewDetailRow(QStringLiteral("Placeholder"),
                                            new QuickViewValue(QStringLiteral("Placeholder value")), 120));
    }
    cards << new SectionCard(new QuickViewDetailRows(rows), {.title = QStringLiteral("Placeholder"),
                                                             .titleColor = titleColor,
                                                             .uppercaseTitle = false,
                                                             .expand = false});
  }
  _cards = new QuickViewSidebarCards(cards);
  // Hides the bar, as placeholders longer than the view are not meant to look scrollable.
  _cards->scrollArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The bones are measured from plain label texts in the palette's colour, which the skeleton
  // turns transparent: drop the rows' line-height markup and their colour sheets.
  for (QLabel* label : _cards->findChildren<QLabel*>()) {
    // The values' `text()` returns their markup, so it is parsed back to the bare words. The
    // format is switched before the text is set, so the words are taken literally.
    if (label->textFormat() == Qt::RichText) {
      QTextDocument doc;
      doc.setHtml(label->text());
      label->setTextFormat(Qt::PlainText);
      label->setText(doc.toPlainText());
    }
    label->setStyleSheet(QStringLiteral("QLabel { background: transparent; }"));
  }
  // Comes after the loop above, so it receives labels that are already plain.
  _placeholder = new SkeletonPlaceholder(_cards, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_placeholder);
}

QuickViewSidebarError::QuickViewSidebarError(const QString& message, std::function<void()> onRetry,
                                             QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("quick_view_error"));
  auto* outer = new QVBoxLayout(this);
  // Matched by an equal stretch at the end, which keeps the message and button in the middle of
  // the height.
  outer->addStretch(1);
  auto* column = new QVBoxLayout();
  column->setSpacing(0);
  _message = new QLabel(message, this);
  _message->setObjectName(QStringLiteral("quick_view_error_message"));
  _message->setWordWrap(true);
  _message->setAlignment(Qt::AlignCenter);
  // Full width, centred text: an aligned word-wrapped label gets a width too narrow for its lines.
  column->addWidget(_message);
  // Without a callback there is no button. The test has to come before the move, which hands the
  // callback over to the button.
  if (onRetry) {
    column->addSpacing(12);
    _retry = new OutlineButton(QStringLiteral("Retry"), std::move(onRetry), this);
    _retry->setObjectName(QStringLiteral("quick_view_retry"));
    _retry->setButtonWidth(120);
    _retry->setButtonHeight(40);
    column->addWidget(_retry, 0, Qt::AlignHCenter);
  }
  outer->addLayout(column);
  outer->addStretch(1);
  applyTheme();
  kit::onThemeChange(this, [this] { applyTheme(); });
}

// The colour is fixed in the sheet's text, so the sheet is written anew at each theme change.
void QuickViewSidebarError::applyTheme() {
  _message->setStyleSheet(
      QStringLiteral("QLabel { color: %1; background: transparent; }").arg(overlay::css(quick_view::muted())));
}

}  // namespace tavoro
