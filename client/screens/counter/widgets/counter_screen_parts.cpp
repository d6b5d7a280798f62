/*
 * Builds the parts of the counter's top bars, each taking its data from outside and turning it
 * into labels or painted shapes. The badge and cart buttons repaint from a badge text and an icon
 * scale, which the cart's animation drives. The clock polls company time on a timer that runs only
 * while it is shown, and the cashier block stays hidden until it gets a name. Chip bars work in a
 * loop with the controller: its signals run rebuild, which sets labels and selection, and a picked
 * tab goes back to the controller as a new source, category or brand.
 */
#include "screens/counter/widgets/counter_screen_parts.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "screens/counter/counter_controller.h"
#include "screens/counter/counter_screen_rules.h"
#include "shared/helpers/text_helper.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/catalog/alphabet_rail.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/navigation/app_tab_bar.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tavoro {

// --- badge button ---

CounterBadgeButton::CounterBadgeButton(AppIcon icon, const QColor& iconColor, QWidget* parent)
    : QToolButton(parent), _icon(icon), _iconColor(iconColor) {
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  setIconSize(QSize(22, 22));
  setMinimumSize(40, 40);
}

void counterRailFollowsTheme(AlphabetRail* rail) {
  kit::onThemeChange(rail, [rail] {
    rail->setLetterColor(ColorsConfig::dynamicTextSecondary());
    rail->setBorderColor(ColorsConfig::dynamicBorder());
    rail->setBackgroundColor(ColorsConfig::dynamicSurface());
  });
}

void counterBarIconsFollowTheme(QWidget* bar) {
  kit::onThemeChange(bar, [bar] {
    const QColor primary = ColorsConfig::dynamicPrimary();
    // The buttons are looked up again at every change, so ones added to the bar after this call
    // are coloured too.
    for (auto* button : bar->findChildren<CompactIconButton*>()) button->setIconColor(primary);
    for (auto* button : bar->findChildren<CounterBadgeButton*>()) button->setIconColor(primary);
  });
}

void CounterBadgeButton::setCount(qint64 count) {
  const auto text = counter_screen::badgeText(count);
  // The comparison is on the text, not the count: going from 120 to 121 leaves "99+" in place and
  // costs no repaint.
  if (text == _badge) return;
  _badge = text;
  update();
}

void CounterBadgeButton::setIconScale(double scale) {
  _iconScale = scale;
  update();
}

void CounterBadgeButton::paintEvent(QPaintEvent* event) {
  // The base class draws the button's frame and text first; the icon and then the badge go on top.
  // The icon is never given to the base class, which would otherwise draw a second, unscaled one.
  QToolButton::paintEvent(event);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The icon is painted here (not by the tool button) so that the pop can scale it.
  const int size = qRound(iconSize().width() * _iconScale);
  QRect iconRect(0, 0, size, size);
  if (text().isEmpty()) {
    iconRect.moveCenter(rect().center());
  } else {
    // Beside a text the icon's centre is fixed, at x = 12 + 11 = 23 for a 22 px icon, so a pop
    // grows it evenly around that point: at scale 1.45 it is 32 px wide and spans about 7 to 39.
    iconRect.moveCenter(QPoint(12 + iconSize().width() / 2, height() / 2));
  }
  p.drawPixmap(iconRect, AppIcons::pixmap(_icon, size, _iconColor, devicePixelRatioF()));
  if (!_badge) return;
  QFont f = font();
  f.setPixelSize(10);
  f.setBold(true);
  p.setFont(f);
  const int textWidth = QFontMetrics(f).horizontalAdvance(*_badge);
  // The badge is at least as wide as it is high, so a short text gives a circle: a 6 px text needs
  // 14 and gets 16. A 20 px text gives 28, and the badge grows to the left because its right
  // margin is fixed.
  const int w = std::max(16, textWidth + 8);
  const QRect badge(width() - 6 - w, 8 - 8, w, 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xE5, 0x39, 0x35));
  p.drawRoundedRect(badge, 8, 8);
  p.setPen(Qt::white);
  p.drawText(badge, Qt::AlignCenter, *_badge);
}

CounterCartButton::CounterCartButton(const QColor& iconColor, QWidget* parent)
    : CounterBadgeButton(AppIcon::shoppingCart, iconColor, parent), _pop(new QVariantAnimation(this)) {
  _pop->setStartValue(1.45);
  _pop->setEndValue(1.0);
  // This curve overshoots its end value, so the icon shrinks slightly below its normal size before
  // it settles at 1.0.
  _pop->setEasingCurve(QEasingCurve::OutBack);
  connect(_pop, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setIconScale(v.toDouble()); });
}

void CounterCartButton::bump() {
  // Starting an animation that is already running does nothing, so it is stopped first; a second
  // bump during a pop then begins again at 1.45.
  _pop->stop();
  _pop->setDuration(int(timings().cartButtonPop.count()));
  _pop->start();
}

bool CounterCartButton::isPopping() const { return _pop->state() == QAbstractAnimation::Running; }

// --- clock ---

CounterClockWidget::CounterClockWidget(const QColor& color, QWidget* parent)
    : QWidget(parent), _date(new QLabel(this)), _time(new QLabel(this)), _timer(new QTimer(this)) {
  setObjectName(QStringLiteral("counter_clock"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  QFont df = _date->font();
  df.setPixelSize(10);
  _date->setFont(df);
  QFont tf = _time->font();
  tf.setPixelSize(13);
  tf.setWeight(QFont::DemiBold);
  _time->setFont(tf);
  setColor(color);
  for (QLabel* l : {_date, _time}) {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(l);
  }
  connect(_timer, &QTimer::timeout, this, &CounterClockWidget::tick);
  tick();
}

void CounterClockWidget::setColor(const QColor& color) {
  // The date's colour is written with its alpha channel, since a plain name() leaves it out; the
  // time's colour below is therefore always opaque.
  _date->setStyleSheet(QStringLiteral("color:%1;").arg(ColorsConfig::withAlpha(color, 0.7).name(QColor::HexArgb)));
  _time->setStyleSheet(QStringLiteral("color:%1;").arg(color.name()));
}

QString CounterClockWidget::dateText() const { return _date->text(); }
QString CounterClockWidget::timeText() const { return _time->text(); }

void CounterClockWidget::tick() {
  // The patterns are fixed ("EEE, MMM d" / "hh:mm a"); English names so they read the same everywhere.
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QDateTime now = TextHelper::companyNow();
  _date->setText(english.toString(now, QStringLiteral("ddd, MMM d")));
  // With AP in the pattern hh counts twelve hours, so 14:05 reads "02:05 PM".
  _time->setText(english.toString(now, QStringLiteral("hh:mm AP")));
}

void CounterClockWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The labels may be stale after a spell hidden, and the first timeout comes only after a full
  // interval, so the text is refreshed before the timer starts.
  tick();
  _timer->start(timings().counterClockTick);
}

void CounterClockWidget::hideEvent(QHideEvent* event) {
  _timer->stop();
  QWidget::hideEvent(event);
}

// --- cashier ---

namespace {

// Draws the initials on a coloured circle. It keeps no copy of either but reads them from the
// block while painting, so the block must call update() after changing them. The block is also its
// parent, so the plain pointer stays valid as long as the avatar lives.
class CounterCashierAvatar : public QWidget {
 public:
  explicit CounterCashierAvatar(CounterCashierBlock* block) : QWidget(block), _block(block) { setFixedSize(32, 32); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_block->avatarColor());
    p.drawEllipse(rect());
    QFont f = font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(counter_screen::cashierInitialsColor(_block->avatarColor()));
    p.drawText(rect(), Qt::AlignCenter, _block->initials());
  }

 private:
  CounterCashierBlock* _block;
};

}  // namespace

CounterCashierBlock::CounterCashierBlock(QWidget* parent)
    : QWidget(parent), _name(new QLabel(this)), _role(new QLabel(this)) {
  setObjectName(QStringLiteral("counter_cashier"));
  _avatar = new CounterCashierAvatar(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(_avatar);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(0);
  QFont nf = _name->font();
  nf.setPixelSize(14);
  nf.setBold(true);
  _name->setFont(nf);
  QFont rf = _role->font();
  rf.setPixelSize(12);
  rf.setWeight(QFont::Medium);
  _role->setFont(rf);
  for (QLabel* l : {_name, _role}) {
    l->setMaximumWidth(160);
    texts->addWidget(l);
  }
  row->addLayout(texts);
  hide();
}

void CounterCashierBlock::setCashier(const QString& fullName, const QString& userName, const QString& roleName) {
  const auto name = counter_screen::cashierDisplayName(fullName, userName);
  if (!name) {
    hide();
    return;
  }
  _initials = counter_screen::cashierInitials(*name);
  _avatarColor = counter_screen::cashierAvatarColor(*name);
  // The label holds the name cut to 160 px, so the full name is kept in the tool tip, which is
  // also where nameText reads it from.
  _name->setText(QFontMetrics(_name->font()).elidedText(*name, Qt::ElideRight, 160));
  _name->setToolTip(*name);
  const QString role = roleName.trimmed();
  _role->setText(QFontMetrics(_role->font()).elidedText(role, Qt::ElideRight, 160));
  // A blank role hides its label, so the name stands alone instead of above an empty line.
  _role->setVisible(!role.isEmpty());
  _avatar->update();
  show();
}

QString CounterCashierBlock::nameText() const { return _name->toolTip(); }
// isVisibleTo asks whether the role would show if the block did, so the answer is right even while
// the block or its page is hidden. The text returned is the elided one.
QString CounterCashierBlock::roleText() const { return _role->isVisibleTo(this) ? _role->text() : QString(); }

// --- chip bars ---

CounterChipBar::CounterChipBar(Kind kind, CounterController* controller, QWidget* parent)
    : QWidget(parent), _kind(kind), _controller(controller) {
  // Indexed by the numeric value of Kind, so the order must match the enumerators.
  static const char* names[] = {"counter_source_tabs", "counter_category_tabs", "counter_bottom_category_tabs",
                                "counter_brand_tabs"};
  setObjectName(QString::fromLatin1(names[int(kind)]));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  CategoryTabBarOptions options;
  options.indicatorColor = ColorsConfig::dynamicPrimary();
  options.selectedColor = ColorsConfig::dynamicPrimary();
  options.unselectedColor = ColorsConfig::dynamicTextSecondary();
  _bar = new CategoryTabBar({}, 0, options, [this](int index) { _picked(index); }, this);
  row->addWidget(_bar);
  connect(controller, &CounterController::catalogFiltersChanged, this, &CounterChipBar::rebuild);
  connect(controller, &CounterController::settingsChanged, this, &CounterChipBar::rebuild);
  // The first fill has to wait until _bar exists, because rebuild passes the labels straight to
  // it.
  rebuild();
}

bool CounterChipBar::hasTabs() const { return !_labels.isEmpty(); }
QStringList CounterChipBar::labels() const { return _labels; }
int CounterChipBar::selectedIndex() const { return _selected; }

void CounterChipBar::rebuild() {
  if (!_controller) return;
  const CounterController& c = *_controller;
  QStringList labels;
  int selected = 0;
  // Turns a category or brand list into tabs. The "all" tab takes index 0, so option i sits at tab
  // i + 1; _picked relies on this shift when it subtracts 1. While the list is loading or empty no
  // label is added, not even "all", and the bar ends up hidden.
  auto fromOptions = [&](const auto& options, const QString& all, const QString& unnamed, const Id& current,
                         bool loading) {
    if (loading || options.isEmpty()) return;
    labels << all;
    QStringList ids;
    for (const auto& option : options) {
      labels << counter_screen::optionLabel(option.name.value_or(QString()), unnamed);
      ids << option.id.toText();
    }
    selected = counter_screen::selectedOptionTab(
        ids, current.isNone() ? std::nullopt : std::optional<QString>(current.toText()));
  };
  switch (_kind) {
    case Kind::source: {
      const auto tabs = c.sourceTabs();
      for (int i = 0; i < tabs.size(); ++i) {
        labels << tabs[i].label;
        // If no tab matches the controller's source, the selection stays at the first one.
        if (tabs[i].value == c.source()) selected = i;
      }
      break;
    }
    case Kind::topCategory:
      fromOptions(c.categories(), QStringLiteral("All"), QStringLiteral("Unnamed category"), c.selectedCategoryId(),
                  c.isLoadingCategories());
      break;
    case Kind::bottomCategory:
      fromOptions(c.categories(), QStringLiteral("All Categories"), QStringLiteral("Unnamed category"),
                  c.selectedCategoryId(), c.isLoadingCategories());
      break;
    case Kind::brand:
      fromOptions(c.brands(), QStringLiteral("All Brands"), QStringLiteral("Unnamed brand"), c.selectedBrandId(),
                  c.isLoadingBrands());
      break;
  }
  _labels = labels;
  // Labels and selection are stored before the bar is updated, so a callback for the index being
  // set finds it already selected and _picked ignores it.
  _selected = selected;
  _bar->setParameters(labels, selected);
  _bar->setVisible(!labels.isEmpty());
}

void CounterChipBar::_picked(int index) {
  // The new index is not stored here: _selected changes only in rebuild, so the bar keeps
  // following the controller's state.
  if (!_controller || index == _selected) return;
  CounterController& c = *_controller;
  switch (_kind) {
    case Kind::source: {
      const auto tabs = c.sourceTabs();
      if (index >= 0 && index < tabs.size()) c.selectSource(tabs[index].value);
      break;
    }
    case Kind::topCategory:
    case Kind::bottomCategory:
      if (index <= 0) c.selectCategory(Id());
      else if (index - 1 < c.categories().size()) c.selectCategory(c.categories()[index - 1].id);
      break;
    case Kind::brand:
      if (index <= 0) c.selectBrand(Id());
      else if (index - 1 < c.brands().size()) c.selectBrand(c.brands()[index - 1].id);
      break;
  }
}

}  // namespace tavoro
