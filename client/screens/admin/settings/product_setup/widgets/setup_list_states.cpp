/*
 * Builds the widgets that a list shows in place of its cards, or below them, while it loads, is
 * empty or has failed. Each is laid out once in its constructor and has no setter, so another
 * message needs a new widget. None of them loads anything: the retry callback is handed on to the
 * shared error view, and the owner decides which state is visible.
 */
#include "screens/admin/settings/product_setup/widgets/setup_list_states.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/forms/field_spinner.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/skeleton_placeholder.h"

namespace tavoro {

namespace {

// The shape of an item card with grey bars where its texts go.
class SetupSkeletonCard : public QWidget {
 public:
  explicit SetupSkeletonCard(QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("setup_skeleton_card"));
    // The bars are painted at fixed heights, the last ending at 60 + 8 = 68, which leaves 16 px
    // below it; change this height and those offsets together.
    setFixedHeight(84);
  }

 protected:
  // Bar widths follow the card: at 360 px the two text bars are 162 and 108 wide, the chip spans
  // 296 to 344 and the bottom bar is 328 wide, keeping 16 px at both sides.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(card, ColorsConfig::dynamicSurface());
    painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1));
    painter.drawPath(card);
    const QColor bone = ColorsConfig::withAlpha(ColorsConfig::dynamicTextSecondary(), 0.18);
    // The pen is dropped once the outline is drawn, otherwise each bar would get a border as well.
    painter.setPen(Qt::NoPen);
    painter.setBrush(bone);
    const qreal w = width();
    painter.drawRoundedRect(QRectF(16, 16, w * 0.45, 12), 4, 4);
    painter.drawRoundedRect(QRectF(16, 36, w * 0.3, 10), 4, 4);
    painter.drawRoundedRect(QRectF(w - 16 - 48, 16, 48, 20), 6, 6);
    painter.drawRoundedRect(QRectF(16, 60, w - 32, 8), 4, 4);
  }
};

}  // namespace

SetupLoadingState::SetupLoadingState(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("setup_loading_state"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 16, 100);
  column->setSpacing(16);
  // The placeholder is created without a parent; adding it to the column makes this widget its
  // owner.
  for (int i = 0; i < cardCount; ++i) column->addWidget(new SkeletonPlaceholder(new SetupSkeletonCard()));
  // Takes up the spare height, so the cards stay together at the top of a tall page.
  column->addStretch(1);
}

SetupEmptyState::SetupEmptyState(const QString& message, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("setup_empty_state"));
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  // This stretch and the equal one at the end share the spare height and so centre the icon and
  // text vertically.
  column->addStretch(1);
  auto* icon = new QLabel(this);
  icon->setPixmap(AppIcons::pixmap(AppIcon::tray, 48, muted, devicePixelRatioF()));
  icon->setAlignment(Qt::AlignCenter);
  column->addWidget(icon);
  _message = new QLabel(message, this);
  _message->setObjectName(QStringLiteral("setup_empty_message"));
  _message->setAlignment(Qt::AlignCenter);
  _message->setWordWrap(true);
  QFont font = _message->font();
  font.setPointSize(14);
  _message->setFont(font);
  _message->setStyleSheet(QStringLiteral("color: %1;").arg(muted.name()));
  column->addWidget(_message);
  column->addStretch(1);
}

// The label holds the only copy of the text, so this returns what is on screen.
QString SetupEmptyState::message() const { return _message->text(); }

// Keeps its own copy of the message because the label showing it is made inside
// `detailsErrorState` and is not held here.
SetupErrorState::SetupErrorState(const QString& message, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent), _message(message) {
  setObjectName(QStringLiteral("setup_error_state"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->addStretch(1);
  // The callback is moved into the error view and must not be used in this constructor afterwards.
  column->addWidget(detailsErrorState(message, ColorsConfig::dynamicTextSecondary(), std::move(onRetry), this));
  column->addStretch(1);
}

SetupLoadMoreIndicator::SetupLoadMoreIndicator(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("setup_load_more"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 16, 0, 16);
  // Equal stretches on both sides keep the spinner centred at any width.
  row->addStretch(1);
  row->addWidget(new FieldSpinner(24, this));
  row->addStretch(1);
}

}  // namespace tavoro
