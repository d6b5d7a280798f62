/*
 * Draws the dashboard's building blocks and wires their clicks, theme colours and loading looks.
 * Card fields are prepared as plain values by statCard or placeholderStatCards, moved into a card,
 * and read back from there on theme changes and taps. Text colours are applied once at
 * construction and again on every theme change, while card and error frames read theirs at each
 * paint. Clicks count on a left release inside the widget. The section helpers return widgets that
 * the caller still has to put in a layout.
 */
#include "screens/admin/dashboard/widgets/dashboard_cards.h"

#include "app/config/colors_config.h"
#include "locator.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/kit_metrics.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavoro {

namespace {

QFont pixelFont(int size, QFont::Weight weight) {
  QFont font = QApplication::font();
  font.setPixelSize(size);
  font.setWeight(weight);
  return font;
}

bool releasedInside(const QWidget* widget, const QMouseEvent* event) {
  return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}

// The tile behind the stat card's icon.
class IconTile : public QWidget {
 public:
  IconTile(QColor color, QWidget* parent) : QWidget(parent), _color(std::move(color)) { setFixedSize(40, 40); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_color);
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
  }

 private:
  QColor _color;
};

}  // namespace

void DashboardText::setTextColor(const QColor& color) {
  _textColor = color;
  // While hidden, only the stored colour changes, so a theme change during a load doesn't make the
  // text show through; setSkeletonTextsHidden(false) then applies the newest one.
  setColor(_hidden ? QColor(Qt::transparent) : color);
}

void DashboardText::setTextAlignment(Qt::Alignment alignment) {
  _alignment = alignment;
  setAlignment(alignment);
}

QList<QRectF> DashboardText::skeletonTextRects() const {
  // An empty line gets no bone, which is why the placeholder card carries dummy texts.
  if (text().isEmpty()) return {};
  return {skeleton::boneForLine(QFontMetricsF(font()), displayedText(), QRectF(rect()), _alignment)};
}

void DashboardText::setSkeletonTextsHidden(bool hidden) {
  _hidden = hidden;
  setColor(hidden ? QColor(Qt::transparent) : _textColor);
}

DashboardStatCard::DashboardStatCard(Fields fields, QWidget* parent) : QWidget(parent), _fields(std::move(fields)) {
  // From here on only _fields is valid, since the parameter has been moved from.
  setObjectName(_fields.objectName.isEmpty() ? QStringLiteral("dashboard_stat_card") : _fields.objectName);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(10);
  _tile = new IconTile(_fields.tileColor, this);
  auto* tileLayout = new QVBoxLayout(_tile);
  tileLayout->setContentsMargins(0, 0, 0, 0);
  _icon = new AppIconView(_fields.icon, 20, _tile);
  _icon->setColor(_fields.accentColor);
  tileLayout->addWidget(_icon, 0, Qt::AlignCenter);
  row->addWidget(_tile, 0, Qt::AlignVCenter);

  auto* texts = new QVBoxLayout();
  texts->setSpacing(1);
  _value = new DashboardText(_fields.value, this);
  _value->setObjectName(QStringLiteral("dashboard_stat_value"));
  _value->setFont(pixelFont(16, QFont::Bold));
  _label = new DashboardText(_fields.label, this);
  _label->setObjectName(QStringLiteral("dashboard_stat_label"));
  _label->setFont(pixelFont(12, QFont::Medium));
  _subtitle = new DashboardText(_fields.subtitle, this);
  _subtitle->setObjectName(QStringLiteral("dashboard_stat_subtitle"));
  _subtitle->setFont(pixelFont(11, QFont::Normal));
  // Equal stretches above and below keep the three lines centred when the card is taller than they
  // need.
  texts->addStretch(1);
  texts->addWidget(_value);
  texts->addWidget(_label);
  texts->addWidget(_subtitle);
  texts->addStretch(1);
  row->addLayout(texts, 1);

  if (isTappable()) setCursor(Qt::PointingHandCursor);
  // The width hint is ignored, so a long text can't widen its column; with the zero minimum width
  // below, cards share the row's width and their texts elide instead.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Needs the three labels, so it runs after they are created.
  applyTheme();
  kit::onThemeChange(this, [this] { applyTheme(); });
}

QSize DashboardStatCard::minimumSizeHint() const { return {0, QWidget::minimumSizeHint().height()}; }

void DashboardStatCard::applyTheme() {
  _value->setTextColor(_fields.valueColor.value_or(ColorsConfig::dynamicTextPrimary()));
  _label->setTextColor(ColorsConfig::dynamicTextPrimary());
  _subtitle->setTextColor(ColorsConfig::dynamicTextSecondary());
  update();
}

void DashboardStatCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1.0));
  painter.setBrush(ColorsConfig::dynamicSurface());
  // A 1 px pen is centred on its outline, so the rectangle shrinks by half a pixel: at a width of
  // 100 the edges lie at 0.5 and 99.5 and the strokes fill 0 to 1 and 99 to 100, neither clipped
  // nor blurred.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void DashboardStatCard::mousePressEvent(QMouseEvent* event) {
  // The base handler ignores the event, so a press on an inert card goes on to its parent.
  if (!isTappable()) return QWidget::mousePressEvent(event);
  // Pressing another button while the left one is held clears the flag, which cancels the tap.
  _pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void DashboardStatCard::mouseReleaseEvent(QMouseEvent* event) {
  if (!isTappable()) return QWidget::mouseReleaseEvent(event);
  const bool tapped = _pressed && releasedInside(this, event);
  _pressed = false;
  event->accept();
  // Runs last, with the flag reset and the event accepted, because the action may lead to a
  // rebuild that discards this card.
  if (tapped) _fields.onTap();
}

DashboardSectionCard::DashboardSectionCard(const QString& title, QWidget* child, QWidget* trailing, QWidget* parent)
    : SectionCard(child, {.title = title, .trailing = trailing}, parent) {
  setObjectName(QStringLiteral("dashboard_section_card"));
  QLabel* label = titleLabel();
  QFont font = label->font();
  font.setWeight(QFont::Bold);
  label->setFont(font);
  // The title reads in the primary text colour (the card's own default is the secondary grey),
  // set through the palette rather than a style sheet so the loading skeleton can hide it.
  const auto applyTitle = [label] {
    // A style sheet colour would win over the palette, so it is emptied before the palette is set,
    // on each theme change too.
    label->setStyleSheet(QString());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ColorsConfig::dynamicTextPrimary());
    label->setPalette(palette);
  };
  applyTitle();
  kit::onThemeChange(label, applyTitle);
}

DashboardEmptyState::DashboardEmptyState(const QString& message, QWidget* parent) : QLabel(message, parent) {
  setObjectName(QStringLiteral("dashboard_empty_state"));
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
  setFixedHeight(dashboard::kEmptyStateHeight);
  setFont(pixelFont(13, QFont::Normal));
  dashboard::setLabelColor(this, &ColorsConfig::dynamicTextSecondary);
}

DashboardDetailsButton::DashboardDetailsButton(const QString& label, std::function<void()> action, QWidget* parent)
    : QLabel(label, parent), _action(std::move(action)) {
  setObjectName(QStringLiteral("dashboard_details_button"));
  setFont(pixelFont(12, QFont::DemiBold));
  setCursor(Qt::PointingHandCursor);
  dashboard::setLabelColor(this, &ColorsConfig::dynamicPrimary);
}

void DashboardDetailsButton::mouseReleaseEvent(QMouseEvent* event) {
  // No press flag is needed: Qt delivers the release to the widget where the press happened, even
  // if the pointer has left it, so the test for being inside is enough.
  if (_action && releasedInside(this, event)) {
    event->accept();
    _action();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

DashboardTappableRow::DashboardTappableRow(QWidget* content, std::function<void()> action, QWidget* parent)
    : QWidget(parent), _content(content), _action(std::move(action)) {
  setObjectName(QStringLiteral("dashboard_tappable_row"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Adding it to the layout makes the row the content's parent. A press that a child of the
  // content accepts never reaches the row, so it doesn't run the row's action.
  layout->addWidget(_content);
  if (_action) setCursor(Qt::PointingHandCursor);
}

void DashboardTappableRow::mousePressEvent(QMouseEvent* event) {
  if (!_action) return QWidget::mousePressEvent(event);
  _pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void DashboardTappableRow::mouseReleaseEvent(QMouseEvent* event) {
  if (!_action) return QWidget::mouseReleaseEvent(event);
  const bool tapped = _pressed && releasedInside(this, event);
  _pressed = false;
  event->accept();
  // Last for the same reason as in the stat card: the action may end in this row being discarded.
  if (tapped) _action();
}

DashboardLoadError::DashboardLoadError(const QString& message, bool loading, std::function<void()> retry,
                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("dashboard_load_error"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 12, 12);
  row->setSpacing(12);
  auto* icon = new AppIconView(AppIcon::error, 22, this);
  icon->setColor(kit::destructiveRed);
  row->addWidget(icon, 0, Qt::AlignVCenter);
  auto* text = new QLabel(message, this);
  text->setObjectName(QStringLiteral("dashboard_load_error_text"));
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  text->setFont(pixelFont(14, QFont::Normal));
  dashboard::setLabelColor(text, &ColorsConfig::dynamicTextPrimary);
  row->addWidget(text, 1, Qt::AlignVCenter);
  // The loading state is fixed at construction; the body frame's rebuild on isLoadingChanged
  // creates a fresh widget, and with it a button that has its action again.
  auto* button = new OutlineButton(QStringLiteral("Retry"), loading ? OutlineButton::Action{} : std::move(retry), this);
  button->setObjectName(QStringLiteral("dashboard_retry"));
  button->setAccessibleName(QStringLiteral("Retry loading the dashboard"));
  row->addWidget(button, 0, Qt::AlignVCenter);
  kit::onThemeChange(this, [this] { update(); });
}

void DashboardLoadError::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kit::destructiveRed, 1));
  painter.setBrush(ColorsConfig::withAlpha(kit::destructiveRed, 0.08));
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

DashboardBlankBlock::DashboardBlankBlock(int height, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("dashboard_blank_block"));
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

namespace dashboard {

// Takes a function rather than a colour, so each theme change reads the current value; a stored
// QColor would stay at the old theme's. Only the text role changes, on a copy of the label's
// palette.
void setLabelColor(QLabel* label, QColor (*colour)()) {
  const auto apply = [label, colour] {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour());
    label->setPalette(palette);
  };
  apply();
  kit::onThemeChange(label, apply);
}

// Callers must place the returned widget, not `view`, as the two differ while loading.
QWidget* withSkeleton(QWidget* view, bool loading) {
  if (!loading) return view;
  return new SkeletonPlaceholder(view);
}

QWidget* _sectionContent(const std::function<QWidget*()>& content, const QString& emptyMessage, bool hasData,
                         bool loading, int placeholderHeight) {
  // Order matters: a reload that already has data falls through to the content, so old figures
  // stay in place, and the empty message appears only once loading is over.
  if (loading && !hasData) return new DashboardBlankBlock(placeholderHeight);
  if (hasData) return content();
  return new DashboardEmptyState(emptyMessage);
}

DashboardStatCardFields _placeholderStatCard() {
  const QColor accent = ColorsConfig::dynamicPrimary();
  // The texts must not be empty, or the skeleton would have no lines to draw; the missing tap
  // action keeps the card inert.
  return {.label = QStringLiteral("Overview stat"),
          .value = QStringLiteral("0"),
          .subtitle = QStringLiteral("Loading data"),
          .icon = AppIcon::insights,
          .accentColor = accent,
          .tileColor = ColorsConfig::withAlpha(accent, 0.12),
          .onTap = {},
          .valueColor = std::nullopt,
          .objectName = {}};
}

// A count of zero or less gives an empty list. Each card gets its own name, as they would
// otherwise all share the default one.
std::vector<DashboardStatCardFields> placeholderStatCards(int count) {
  std::vector<DashboardStatCardFields> cards;
  for (int i = 0; i < count; ++i) {
    cards.push_back(_placeholderStatCard());
    cards.back().objectName = QStringLiteral("dashboard_card_placeholder_%1").arg(i);
  }
  return cards;
}

// The value keeps the primary text colour; a caller that wants another sets valueColor on the
// returned fields before building the card.
DashboardStatCardFields statCard(const QString& key, const QString& label, const QString& value,
                                 const QString& subtitle, AppIcon icon, const QColor& accent,
                                 std::function<void()> onTap) {
  return {.label = label,
          .value = value,
          .subtitle = subtitle,
          .icon = icon,
          .accentColor = accent,
          .tileColor = ColorsConfig::withAlpha(accent, 0.12),
          .onTap = std::move(onTap),
          .valueColor = std::nullopt,
          .objectName = QStringLiteral("dashboard_card_") + key};
}

// A label of "Bookings" gives "Unpaid Bookings". The text is a snapshot, refreshed when the body
// frame rebuilds on changed module labels. Unlike the frame's find(), the result of get() is used
// without a null check, so an AuthState is expected in the locator.
QString _unpaidOrdersLabel() {
  const QString orders =
      Locator::instance().get<AuthState>().moduleLabel(QStringLiteral("orders"), QStringLiteral("Orders"));
  return QStringLiteral("Unpaid ") + orders;
}

}  // namespace dashboard

}  // namespace tavoro
