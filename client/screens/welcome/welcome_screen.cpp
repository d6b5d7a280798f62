/*
 * Shows the welcome page and leads on to the sign-in page. The constructor builds a column of
 * labels, pills and a button, and starts an endless animation whose steps only repaint the page,
 * with paintEvent reading the orb positions from it. After a delay startEntrance runs two more
 * animations, which fade the column in and slide its two blocks together. resizeEvent sizes the
 * blocks and puts them back where the slide stands, using _entranceStarted to tell "not begun"
 * from "finished". Colours are derived from the brand colour and set again on each theme change.
 */
#include "screens/welcome/welcome_screen.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/router/page_registry.h"
#include "app/services/app_navigation.h"
#include "app/services/theme_service.h"
#include "shared/helpers/color_contrast.h"
#include "shared/storage/welcome_storage.h"
#include "widgets/shared/brand_block.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/label_factory.h"

namespace tavoro {

namespace {

// A namespace-scope object, so its constructor registers the page during static initialisation;
// the lambda builds a new WelcomeScreen on each call.
const PageRegistration kWelcomePage(QStringLiteral("WelcomeScreen"),
                                    [](const PageRoute&, QWidget* parent) -> QWidget* {
                                      return new WelcomeScreen(parent);
                                    });

// Formats a colour for a style sheet, with alpha as a fraction: white at 0.10 becomes
// "rgba(255,255,255,0.1)". The %n markers ignore the user's locale, so the decimal sign stays a
// point.
QString rgba(const QColor& c, double alpha) {
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

// A row of chips that wraps onto centred lines, 10 px apart both ways.
class PillWrap : public QWidget {
 public:
  explicit PillWrap(QWidget* parent) : QWidget(parent) {
    // The policy tells the parent layout that the height depends on the width, in line with
    // hasHeightForWidth() below.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
  // Pills keep the order in which they are added. Nothing is positioned here: that happens in the
  // next resizeEvent, so the pills are added before the widget is laid out.
  void addPill(QWidget* pill) {
    pill->setParent(this);
    _pills << pill;
  }
  bool hasHeightForWidth() const override { return true; }
  // A dry run of place(): it breaks the lines in the same way but moves nothing, so the reported
  // height matches the later layout.
  int heightForWidth(int width) const override { return place(width, false); }
  // Asks for the width that holds all pills on one line. Four pills of 80 add up to 360 with their
  // gaps, less the last gap 350, and place() does not break a line that fits exactly.
  QSize sizeHint() const override {
    int w = 0;
    for (QWidget* p : _pills) w += p->sizeHint().width() + kGap;
    return {qMax(0, w - kGap), heightForWidth(qMax(0, w - kGap))};
  }
  // The minimum width of 0 lets the page shrink and the pills wrap; 320 is assumed as long as the
  // widget has no width.
  QSize minimumSizeHint() const override { return {0, heightForWidth(width() > 0 ? width() : 320)}; }

 protected:
  void resizeEvent(QResizeEvent*) override { place(width(), true); }

 private:
  static constexpr int kGap = 10;

  // First splits the pills into lines, then centres each line, and returns the total height. With
  // a width of 200 and pills of 80, 90 and 60, the first two take 180 and start at x = 10; the
  // third would need 250, so it gets its own line at x = 70. If each pill is 30 high, the result
  // is 30 + 10 + 30 = 70.
  int place(int width, bool move) const {
    QList<QList<QWidget*>> lines{{}};
    int lineWidth = 0;
    for (QWidget* p : _pills) {
      const int w = p->sizeHint().width();
      // A pill wider than the whole widget still goes on a line of its own; the check for an empty
      // line avoids leaving a blank one before it.
      if (!lines.last().isEmpty() && lineWidth + kGap + w > width) {
        lines.append(QList<QWidget*>());
        lineWidth = 0;
      }
      lineWidth += (lines.last().isEmpty() ? 0 : kGap) + w;
      lines.last() << p;
    }
    int y = 0;
    for (const auto& line : lines) {
      if (line.isEmpty()) continue;
      // Starts one gap below zero because the loop adds a gap for each pill, one more than lies
      // between them.
      int total = -kGap;
      int height = 0;
      for (QWidget* p : line) {
        total += p->sizeHint().width() + kGap;
        height = qMax(height, p->sizeHint().height());
      }
      // A line too wide to centre starts at the left edge instead of at a negative x.
      int x = qMax(0, (width - total) / 2);
      for (QWidget* p : line) {
        if (move) p->setGeometry(x, y, p->sizeHint().width(), height);
        x += p->sizeHint().width() + kGap;
      }
      y += height + kGap;
    }
    // Takes off the gap after the last line; without pills the result is 0, not -10.
    return qMax(0, y - kGap);
  }

  QList<QWidget*> _pills;
};

QWidget* featurePill(AppIcon icon, const QString& label, QWidget* parent) {
  auto* pill = new QFrame(parent);
  pill->setObjectName(QStringLiteral("welcome_pill"));
  pill->setAccessibleName(label);
  const QColor white(Qt::white);
  // The selector names the frame, since a QLabel is a QFrame too and a plain QFrame rule would
  // also give the label inside a border and fill.
  pill->setStyleSheet(QStringLiteral("QFrame#welcome_pill { background: %1; border: 1px solid %2;"
                                     " border-radius: 15px; }")
                          .arg(rgba(white, 0.10), rgba(white, 0.18)));
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(14, 8, 14, 8);
  row->setSpacing(6);
  auto* glyph = new AppIconView(icon, 14, pill);
  QColor soft = white;
  soft.setAlphaF(0.85f);
  glyph->setColor(soft);
  row->addWidget(glyph);
  // refreshColours() finds these labels by this object name, so the two strings must stay the
  // same.
  row->addWidget(makeLabel(label, LabelStyle(12, QFont::Medium), pill, QStringLiteral("welcome_pill_label")));
  return pill;
}

}  // namespace

WelcomeScreen::WelcomeScreen(QWidget* parent)
    : QWidget(parent),
      _orbController(new QVariantAnimation(this)),
      _fadeController(new QVariantAnimation(this)),
      _slideController(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("welcome_screen"));
  // Qt no longer clears the background before painting, so paintEvent has to cover the whole
  // rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);

  _orbController->setStartValue(0.0);
  _orbController->setEndValue(1.0);
  _orbController->setDuration(int(timings().welcomeOrbCycle.count()));
  // Loops until stopped. The jump from 1 back to 0 does not show, because paintEvent turns the
  // value into a full circle.
  _orbController->setLoopCount(-1);
  connect(_orbController, &QVariantAnimation::valueChanged, this, [this] { update(); });

  _fadeController->setStartValue(0.0);
  _fadeController->setEndValue(1.0);
  _fadeController->setDuration(int(timings().welcomeFade.count()));
  _fadeController->setEasingCurve(QEasingCurve::OutQuad);
  _slideController->setStartValue(0.0);
  _slideController->setEndValue(1.0);
  _slideController->setDuration(int(timings().welcomeSlide.count()));
  _slideController->setEasingCurve(QEasingCurve::OutCubic);

  // The content column: logo block, flexible space, content block.
  _column = new QWidget(this);
  _column->setObjectName(QStringLiteral("welcome_column"));
  _fade = new QGraphicsOpacityEffect(_column);
  // The column is laid out but invisible until startEntrance() runs the fade.
  _fade->setOpacity(0.0);
  _column->setGraphicsEffect(_fade);
  connect(_fadeController, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { _fade->setOpacity(v.toDouble()); });
  connect(_slideController, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { applySlide(v.toDouble()); });
  auto* column = new QVBoxLayout(_column);
  column->setContentsMargins(0, 60, 0, 48);
  column->setSpacing(0);

  // The column's layout places the holder, while the block inside it belongs to no layout. That
  // lets applySlide() move the block without the layout putting it back.
  _logoHolder = new QWidget(_column);
  _logoBlock = new BrandBlock(QStringLiteral("welcome"), _logoHolder);
  _logoHolder->setFixedHeight(_logoBlock->sizeHint().height());
  column->addWidget(_logoHolder);
  column->addStretch(1);

  _contentHolder = new QWidget(_column);
  _contentBlock = new QWidget(_contentHolder);
  auto* content = new QVBoxLayout(_contentBlock);
  content->setContentsMargins(32, 0, 32, 0);
  content->setSpacing(0);
  auto* pills = new PillWrap(_contentBlock);
  pills->setObjectName(QStringLiteral("welcome_features"));
  pills->addPill(featurePill(AppIcon::pointOfSale, QStringLiteral("Sales"), pills));
  pills->addPill(featurePill(AppIcon::inventory2, QStringLiteral("Inventory"), pills));
  pills->addPill(featurePill(AppIcon::receiptLong, QStringLiteral("Orders"), pills));
  pills->addPill(featurePill(AppIcon::barChart, QStringLiteral("Reports"), pills));
  content->addWidget(pills);
  content->addSpacing(40);
  _headline = makeLabel(QStringLiteral("<p style=\"line-height:115%\">Run Your Business<br>Smarter</p>"),
                        LabelStyle(34, QFont::ExtraBold).centred().wrapped().rich(), _contentBlock,
                        QStringLiteral("welcome_headline"));
  QFont headlineFont = _headline->font();
  headlineFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
  _headline->setFont(headlineFont);
  content->addWidget(_headline);
  content->addSpacing(14);
  _blurb = makeLabel(QStringLiteral("<p style=\"line-height:155%\">All-in-one point of sale, "
                                    "inventory,<br>and order management — in your pocket.</p>"),
                     LabelStyle(15).centred().wrapped().rich(), _contentBlock, QStringLiteral("welcome_blurb"));
  content->addWidget(_blurb);
  content->addSpacing(44);
  _getStarted = new PrimaryButton(QStringLiteral("Get Started"), [this] { onGetStarted(); }, _contentBlock);
  _getStarted->setSemanticsIdentifier(QStringLiteral("welcome_get_started"));
  _getStarted->setAccessibleName(QStringLiteral("Get Started"));
  _getStarted->setElevation(0);
  _getStarted->setBold(true);
  _getStarted->setFontSize(16);
  _getStarted->setButtonHeight(48);
  content->addWidget(_getStarted, 0, Qt::AlignHCenter);
  content->addSpacing(24);
  _version = makeLabel(QStringLiteral("Version 3.4.0"), LabelStyle(12).centred().wrapped().rich(),
                       _contentBlock, QStringLiteral("welcome_version"));
  content->addWidget(_version);
  column->addWidget(_contentHolder);

  // Without a theme service the colours are set just once, by the call below.
  if (ThemeService* theme = ThemeService::to())
    connect(theme, &ThemeService::themeChanged, this, &WelcomeScreen::refreshColours);
  refreshColours();
  applySlide(0.0);

  _orbController->start();
  // With `this` as the context the timer does not fire if the page is destroyed during the delay.
  QTimer::singleShot(timings().welcomeEntranceDelay, this, &WelcomeScreen::startEntrance);
}

WelcomeScreen::~WelcomeScreen() {
  // Stopped first, so that no animation step reaches the page while its members and children are
  // being destroyed.
  _orbController->stop();
  _fadeController->stop();
  _slideController->stop();
}

namespace {

// White at `alpha` painted on `under`.
QColor whiteOver(double alpha, const QColor& under) {
  QColor white(Qt::white);
  white.setAlphaF(float(alpha));
  return ColorContrast::composite(white, under);
}

// The lightest the page gets behind a text: the brightest orb (white at 7 %) over the colour.
QColor litBackdrop(const QColor& background) { return whiteOver(0.07, background); }

// A feature pill's fill (white at 10 %) where it lies on that orb.
QColor pillBackdrop(const QColor& background) { return whiteOver(0.10, litBackdrop(background)); }

}  // namespace

QColor WelcomeScreen::backgroundColor() {
  // The pill on the brightest orb is the lightest surface behind white text, so a shade that
  // passes there also passes on the bare background and on the orbs.
  const QColor brand = ColorsConfig::customPrimary().value_or(QColor::fromRgba(ColorsConfig::defaultPrimary));
  // White text stands on it, on its orbs and on its pills: a brand colour too light for that is
  // darkened as far as needed.
  return ColorContrast::nearestShade(brand, [](const QColor& shade) {
    return ColorContrast::ratio(Qt::white, pillBackdrop(shade)) >= ColorContrast::textMinimum;
  });
}

QColor WelcomeScreen::textColor(double opacity) {
  QColor white(Qt::white);
  white.setAlphaF(float(opacity));
  // The lighter texts keep their opacity where it reads (4.5:1), else become as opaque as needed.
  return ColorContrast::readableOpacity(white, litBackdrop(backgroundColor()));
}

QColor WelcomeScreen::pillTextColor() {
  QColor white(Qt::white);
  white.setAlphaF(0.85f);
  return ColorContrast::readableOpacity(white, pillBackdrop(backgroundColor()));
}

int WelcomeScreen::buttonMaxWidth(QSize pageSize) {
  // The shorter side decides: 1024 x 768 gives 420, while 800 x 500 sets no limit and leaves the
  // width to the caller's own qMin.
  return qMin(pageSize.width(), pageSize.height()) >= 600 ? 420 : QWIDGETSIZE_MAX;
}

double WelcomeScreen::orbValue() const { return _orbController->currentValue().toDouble(); }

void WelcomeScreen::refreshColours() {
  // Kept in a member so that paintEvent need not search for the shade on every animation frame.
  _background = backgroundColor();
  const QColor bg = _background;
  setLabelColor(_headline, textColor(1.0));
  setLabelColor(_blurb, textColor(0.65));
  setLabelColor(_version, textColor(0.35));
  const QColor pillText = pillTextColor();
  for (QLabel* label : findChildren<QLabel*>(QStringLiteral("welcome_pill_label")))
    setLabelColor(label, pillText);
  _getStarted->setColor(QColor(Qt::white));
  _getStarted->setBorderColor(QColor(Qt::white));
  // The button reverses the page's colours. Contrast is the same both ways, so a background that
  // carries white text is also readable on white.
  _getStarted->setTextColor(bg);
  update();
}

void WelcomeScreen::startEntrance() {
  // Stays true from here on; resizeEvent relies on it once the slide has ended.
  _entranceStarted = true;
  _fadeController->start();
  _slideController->start();
}

void WelcomeScreen::applySlide(double progress) {
  // The logo comes down from 30 % of its height above; the content up from 30 % below.
  const double remaining = 1.0 - progress;
  // For a block 200 high the offset is -60 at progress 0, -30 at 0.5 and 0 at 1. It depends on the
  // current height, so it must be applied again after each resize.
  _logoBlock->move(0, int(std::lround(-0.3 * remaining * _logoBlock->height())));
  _contentBlock->move(0, int(std::lround(0.3 * remaining * _contentBlock->height())));
}

void WelcomeScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _column->setGeometry(rect());
  const int columnWidth = width();
  // 64 is the content block's left and right margin of 32 each. A page 390 wide and 800 high gives
  // a button of 326.
  _getStarted->setButtonWidth(qMin(columnWidth - 64, buttonMaxWidth(size())));
  _getStarted->setFixedWidth(qMin(columnWidth - 64, buttonMaxWidth(size())));
  _logoBlock->resize(columnWidth, _logoBlock->sizeHint().height());
  _logoHolder->setFixedHeight(_logoBlock->height());
  _contentBlock->setFixedWidth(columnWidth);
  // heightForWidth() is -1 when the height does not depend on the width; the size hint is used
  // then.
  const int contentHeight = _contentBlock->heightForWidth(columnWidth) > 0
                                ? _contentBlock->heightForWidth(columnWidth)
                                : _contentBlock->sizeHint().height();
  _contentBlock->resize(columnWidth, contentHeight);
  // The holder has no layout to report the block's height, so it is fixed here; the column's
  // stretch takes the rest.
  _contentHolder->setFixedHeight(contentHeight);
  // Comes last because the offsets need the new block heights. A running slide goes on from its
  // current value, a finished one stays at 1 and one not yet begun at 0.
  applySlide(_slideController->state() == QAbstractAnimation::Running
                 ? _slideController->currentValue().toDouble()
                 : (_entranceStarted ? 1.0 : 0.0));
}

void WelcomeScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = width();
  const double h = height();
  p.fillRect(rect(), _background);

  // One animation cycle is one full turn, so each orb ends where it began.
  const double a = 2.0 * M_PI * orbValue();
  auto orb = [&p](QRectF box, double alpha) {
    QColor c(Qt::white);
    c.setAlphaF(float(alpha));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(box);
  };
  // top/right and left/bottom offsets from the page's edges.
  {
    // Negative offsets push the orb past the edge. At the start of a cycle top is -40 and right is
    // -60, so on a page 400 wide the circle runs from x = 240 to 460.
    const double d = 220, top = 20 * std::cos(a) - 60, right = 20 * std::sin(a) - 60;
    orb(QRectF(w - right - d, top, d, d), 0.07);
  }
  {
    const double d = 280, left = 15 * std::cos(a) - 80, bottom = 15 * std::sin(a) + 80;
    orb(QRectF(left, h - bottom - d, d, d), 0.05);
  }
  {
    // The added 1 radian puts this orb out of step with the other two.
    const double d = 140, top = 0.35 * h + 12 * std::cos(a + 1), right = 0.1 * w + 12 * std::sin(a + 1);
    orb(QRectF(w - right - d, top, d, d), 0.04);
  }

  QColor dot(Qt::white);
  dot.setAlphaF(0.04f);
  // The pen is still off from the last orb, so the dots have no outline.
  p.setBrush(dot);
  for (double y = 0; y < h; y += 36)
    for (double x = 0; x < w; x += 36) p.drawEllipse(QPointF(x, y), 1.2, 1.2);
}

void WelcomeScreen::onGetStarted() {
  // Called before the navigation, so that the flag is already dealt with when the route changes.
  WelcomeStorage::markSeen();
  // Still shown: this slot runs on the live widget.
  if (AppNavigation* navigation = AppNavigation::instance()) navigation->go(QStringLiteral("/login"));
}

}  // namespace tavoro
