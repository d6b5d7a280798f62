/*
 * Lays out and paints a title over a limited number of lines, with an optional info button beside
 * it, and sets up the thumbnail used in detail headers. Nothing about the text layout is cached:
 * painting, height calculation and button placement each call `layoutLines`, which derives the
 * font from the current view size. They therefore agree as long as they go through `titleFont`,
 * `lineHeight` and `textWidth`.
 */
#include "widgets/shared/catalog/product_list_title.h"

#include "app/config/colors_config.h"
#include "app/layout/app_layout.h"
#include "shared/constants/list_card_text.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolButton>

#include <cmath>

namespace tavoro {

namespace {

constexpr int kInfoGap = 6;
constexpr int kInfoSize = 18;
constexpr double kLineHeight = 1.25;

}  // namespace

// No size is passed on, so the picture fills its box, and the corner radius is 0. A missing URL
// stays missing; a given one is trimmed.
ProductListThumbnail::ProductListThumbnail(const std::optional<QString>& imageUrl,
                                           const QString& name, const QVariant& colorSeed,
                                           QWidget* parent)
    : ProductThumbnail(imageUrl ? std::optional<QString>(imageUrl->trimmed()) : std::nullopt,
                       name, colorSeed, std::nullopt, 0, ImageFit::cover, AppIcon::inventory2,
                       parent) {
  setObjectName(QStringLiteral("product_list_thumbnail"));
  setFixedInnerSizes(Fixed{32, 20});
}

// `maxLines` is raised to at least 1, which `layoutLines` relies on when it compares with
// `_maxLines - 1`. Without `onTap` no button is created, and `_info` stays null.
ProductListTitle::ProductListTitle(const QString& title, const QColor& color,
                                   std::function<void()> onTap, std::optional<qreal> fontSize,
                                   int maxLines, QWidget* parent)
    : QWidget(parent),
      _title(title),
      _color(color),
      _fontSize(fontSize),
      _maxLines(std::max(1, maxLines)) {
  setObjectName(QStringLiteral("product_list_title"));
  setAccessibleName(title);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  if (onTap) {
    _info = new QToolButton(this);
    _info->setObjectName(QStringLiteral("product_list_title_info"));
    _info->setToolTip(tr("Details"));
    _info->setAccessibleName(tr("Details"));
    _info->setAutoRaise(true);
    _info->setFocusPolicy(Qt::TabFocus);
    _info->setCursor(Qt::PointingHandCursor);
    _info->setFixedSize(kInfoSize, kInfoSize);
    _info->setIconSize(QSize(kInfoSize, kInfoSize));
    _info->setIcon(AppIcons::icon(AppIcon::info,
                                  ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.85)));
    _info->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
    connect(_info, &QToolButton::clicked, this, [onTap] { onTap(); });
  }
}

QFont ProductListTitle::titleFont() const {
  QFont f = font();
  const QSizeF view = AppLayout::viewSize(this);
  f.setPixelSize(int(std::lround(_fontSize.value_or(ListCardText::title(view)))));
  f.setWeight(ListCardText::titleWeight(view));
  return f;
}

// Rounded up: a 15 px font gives 18.75, so lines are 19 px apart.
int ProductListTitle::lineHeight() const {
  return int(std::ceil(titleFont().pixelSize() * kLineHeight));
}

// The button's column is reserved on every line: 200 px leaves 200 - 6 - 18 = 176 for text. At
// least 1 is returned, even for a widget narrower than the button.
int ProductListTitle::textWidth(int width) const {
  return std::max(1, width - (_info ? kInfoGap + kInfoSize : 0));
}

QStringList ProductListTitle::layoutLines(int width) const {
  const QFont f = titleFont();
  const QFontMetricsF fm(f);
  const int avail = textWidth(width);
  if (_maxLines == 1) return {fm.elidedText(_title, Qt::ElideRight, avail)};

  QTextLayout layout(_title, f);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(avail);
    // With three lines allowed, this is reached when two are stored. The third is built from all
    // the remaining text, not just what the layout put on it; otherwise the cut would go unmarked.
    if (lines.size() == _maxLines - 1) {
      // The last allowed line takes the rest of the text, cut with an ellipsis.
      const QString rest = _title.mid(line.textStart()).simplified();
      lines << fm.elidedText(rest, Qt::ElideRight, avail);
      break;
    }
    lines << _title.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  // An empty title still counts as one line, so the widget keeps its height and callers may use
  // `first()`.
  if (lines.isEmpty()) lines << QString();
  return lines;
}

QStringList ProductListTitle::shownLines() const { return layoutLines(width()); }

int ProductListTitle::heightForWidth(int width) const {
  const int text = int(layoutLines(width).size()) * lineHeight();
  // The extra pixel is for the button's offset: at a line height of 19 it sits at y = 1 and ends
  // at 19.
  return std::max(text, _info ? kInfoSize + 1 : 0);
}

QSize ProductListTitle::sizeHint() const {
  const QFontMetrics fm(titleFont());
  // The text's share is capped at 320 px, so a 500 px title with a button asks for 344 and the
  // height is worked out for that width.
  const int w = std::min(fm.horizontalAdvance(_title), 320) + (_info ? kInfoGap + kInfoSize : 0);
  return {w, heightForWidth(w)};
}

QSize ProductListTitle::minimumSizeHint() const { return {40, lineHeight()}; }

void ProductListTitle::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_info) {
    const QStringList lines = layoutLines(width());
    const QFontMetrics fm(titleFont());
    // One line puts the button right after the text actually shown. Wrapped text puts it in the
    // reserved column at the right, clear of all lines.
    const int used = lines.size() == 1 ? fm.horizontalAdvance(lines.first()) : textWidth(width());
    // Beside the text, one pixel down to sit on the first line.
    _info->move(std::min(used, textWidth(width())) + kInfoGap,
                1 + (lineHeight() - kInfoSize) / 2);
  }
}

bool ProductListTitle::event(QEvent* event) {
  // Both events can change the title font, and with it the height and the button's place, without
  // a change of size. The layout is therefore told, and the placement code is run by hand with the
  // present size.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::Show) {
    updateGeometry();
    QResizeEvent resize(size(), size());
    resizeEvent(&resize);
  }
  return QWidget::event(event);
}

void ProductListTitle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(titleFont());
  painter.setPen(_color.isValid() ? _color : palette().color(QPalette::WindowText));
  const int lh = lineHeight();
  const QFontMetrics fm(titleFont());
  // Centres the font's height within the line: line height 19, font height 17 and ascent 13 put
  // the baseline at 1 + 13 = 14.
  const int baselineOffset = (lh - fm.height()) / 2 + fm.ascent();
  int y = 0;
  for (const QString& line : layoutLines(width())) {
    painter.drawText(0, y + baselineOffset, line);
    y += lh;
  }
}

}  // namespace tavoro
