/*
 * Lets the user pick one of several options, shown as a centred dialog or as a bottom sheet with
 * the same tiles. openChoice() builds the widget tree, wires each tile to its option's value and
 * hands the finished surface to the matching opener, whose route it returns. The result travels
 * through closeRouteOf(): a tile passes its value, the sheet's Cancel button passes none. The
 * caller decides the form through useDialog, for which choiceUsesDialog() gives the answer by view
 * size.
 */
#include "widgets/shared/choice_sheet.h"

#include "widgets/shared/accessible_parts.h"

#include "app/layout/app_layout.h"
#include "widgets/mobile/sheets/fitted_bottom_sheet.h"
#include "widgets/mobile/sheets/sheet_parts.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/overlay_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// A plain QFrame draws no frame of its own, so the colour comes from the Window role, and that is
// painted only because autoFillBackground is on.
QFrame* line(QWidget* parent) {
  auto* l = new QFrame(parent);
  l->setObjectName(QStringLiteral("choice_divider"));
  l->setFixedHeight(1);
  l->setAutoFillBackground(true);
  QPalette pal = l->palette();
  pal.setColor(QPalette::Window, overlay::border());
  l->setPalette(pal);
  return l;
}

QLabel* subtitleLabel(const QString& text, QMargins margins, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QStringLiteral("choice_subtitle"));
  label->setWordWrap(true);
  label->setContentsMargins(margins);
  QFont f = label->font();
  f.setPixelSize(13);
  label->setFont(f);
  label->setStyleSheet(QStringLiteral("color: %1; line-height: 140%;").arg(overlay::css(overlay::muted())));
  return label;
}

// Closes the enclosing route with the tile's value.
void wireTile(ChoiceSheetTile* tile, std::any value) {
  // The value is captured by copy, so it outlives the options list that openChoice() received.
  // With the tile as context object, the connection ends when the tile is destroyed. Using clicked
  // covers keyboard activation as well as the mouse.
  QObject::connect(tile, &QAbstractButton::clicked, tile, [tile, value] { closeRouteOf(tile, value); });
}

}  // namespace

// The row is 14 px of margin, a 40 px icon square and 14 px of margin; sizeHint() repeats these
// numbers, so change them together. Without a semanticsIdentifier the object name comes from the
// position, for example choice_option_2 for the third entry.
ChoiceSheetTile::ChoiceSheetTile(const ChoiceEntry& entry, int index, QWidget* parent) : QAbstractButton(parent) {
  setObjectName(entry.semanticsIdentifier.value_or(QStringLiteral("choice_option_%1").arg(index)));
  setAccessibleName(entry.title);
  setAccessibleDescription(entry.description);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 14, 20, 14);
  row->setSpacing(14);
  auto* square = new QLabel(this);
  square->setFixedSize(40, 40);
  square->setAlignment(Qt::AlignCenter);
  square->setPixmap(AppIcons::pixmap(entry.icon, 20, primary, devicePixelRatioF()));
  square->setStyleSheet(QStringLiteral("background: %1; border-radius: 14px;")
                            .arg(overlay::css(ColorsConfig::withAlpha(primary, 0.1))));
  row->addWidget(square, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  auto* title = new LineElidedLabel(entry.title, this);
  title->setObjectName(QStringLiteral("choice_option_title"));
  title->setPixelSize(14, 600);
  title->setColor(overlay::text());
  // Measured from the label's font, so it has to follow setPixelSize() above.
  title->setFixedHeight(QFontMetrics(title->font()).height());
  auto* description = new LineElidedLabel(entry.description, this);
  description->setObjectName(QStringLiteral("choice_option_description"));
  description->setPixelSize(12);
  description->setLineHeight(1.3);
  description->setColor(overlay::muted());
  // One line at 1.3 times 12 px is 15.6; the cast cuts it to 15 and the 1 added makes 16, so the
  // fraction isn't clipped. Keep 12 and 1.3 in step with the two calls above.
  description->setFixedHeight(int(12 * 1.3) + 1);
  texts->addWidget(title);
  texts->addWidget(description);
  row->addLayout(texts, 1);
  // Lets presses and hover reach the button itself instead of the labels covering it. It must stay
  // last, because findChildren() sees only the children created so far.
  for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The height of 68 is what counts: the vertical policy is Fixed, while the width of 300 is only a
// starting point for an Expanding tile.
QSize ChoiceSheetTile::sizeHint() const {
  return {300, 14 + 40 + 14};
}

// At rest nothing is painted and the surface behind shows through. Pressed takes precedence over
// hovered, 0.08 against 0.04, and also shows for a press from the keyboard, where _hover may be
// false. The children paint afterwards, on top of the tint.
void ChoiceSheetTile::paintEvent(QPaintEvent*) {
  if (!_hover && !isDown()) return;
  QPainter p(this);
  p.fillRect(rect(), ColorsConfig::withAlpha(overlay::text(), isDown() ? 0.08 : 0.04));
}

void ChoiceSheetTile::enterEvent(QEnterEvent* event) {
  _hover = true;
  // Changing _hover alone repaints nothing; the tint appears or goes only through update(), here
  // and in leaveEvent().
  update();
  QAbstractButton::enterEvent(event);
}

void ChoiceSheetTile::leaveEvent(QEvent* event) {
  _hover = false;
  update();
  QAbstractButton::leaveEvent(event);
}

bool choiceUsesDialog(const QWidget* context) {
  return AppLayout::isFullOrMid(AppLayout::viewSize(context));
}

// Both branches build the same sequence of subtitle and tiles, so a change to one usually belongs
// in the other too. An empty options list still opens the surface, with its title and subtitle but
// no tiles. resultType is passed on unchanged to the opener.
OverlayRoute* openChoice(QWidget* context, QList<ChoiceEntry> options, const QString& subtitle, const QString& title,
                         AppIcon icon, bool useDialog, std::optional<std::type_index> resultType) {
  if (useDialog) {
    auto* dialog = new DialogSurface();
    dialog->setObjectName(QStringLiteral("choice_dialog"));
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DialogHeader(icon, title, std::nullopt, std::nullopt, {}, {}, dialog));
    column->addWidget(line(dialog));
    column->addWidget(subtitleLabel(subtitle, QMargins(20, 12, 20, 16), dialog));
    for (int i = 0; i < options.size(); ++i) {
      // A divider goes above each tile and none below the last. Together with the one under the
      // header, three options give four lines here; the sheet has no header line and gets three.
      column->addWidget(line(dialog));
      auto* tile = new ChoiceSheetTile(options[i], i, dialog);
      wireTile(tile, options[i].value);
      column->addWidget(tile);
    }
    column->addSpacing(4);
    DialogSize size;
    size.width = 440;
    // Far taller than a real screen, so this value sets no practical limit on a long list.
    size.maxHeight = 100000;
    return openCenteredDialog(context, dialog, size, resultType);
  }

  auto* sheet = new QWidget();
  sheet->setObjectName(QStringLiteral("choice_sheet"));
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(0, 0, 0, 8);
  column->setSpacing(0);
  column->addWidget(new SheetGrabHandle(overlay::border(), 12, 4, sheet));
  auto* row = new QHBoxLayout();
  row->setContentsMargins(20, 8, 16, 4);
  auto* heading = new LineElidedLabel(title, sheet);
  heading->setObjectName(QStringLiteral("choice_title"));
  // The sheet has no DialogHeader, so its own heading label is marked as the overlay's title.
  kit::markOverlayTitle(heading);
  heading->setPixelSize(17, 700);
  heading->setColor(overlay::text());
  heading->setFixedHeight(QFontMetrics(heading->font()).height());
  row->addWidget(heading, 1);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), sheet);
  cancel->setObjectName(QStringLiteral("choice_cancel"));
  cancel->setCursor(Qt::PointingHandCursor);
  cancel->setFlat(true);
  QFont cf = cancel->font();
  cf.setPixelSize(13);
  cancel->setFont(cf);
  // The adjacent literals join into one string before arg() runs, so a single call fills both %1
  // and %2.
  cancel->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 8px; background: transparent; }"
                                       "QPushButton:hover { background: %2; border-radius: 14px; }")
                            .arg(overlay::css(overlay::muted()),
                                 overlay::css(ColorsConfig::withAlpha(overlay::muted(), 0.12))));
  // No value is passed, unlike in wireTile(): the route closes without a choice.
  QObject::connect(cancel, &QPushButton::clicked, cancel, [cancel] { closeRouteOf(cancel); });
  row->addWidget(cancel);
  column->addLayout(row);
  // No top margin, since the heading row already leaves 4 px below itself; in the dialog the
  // subtitle follows a divider and takes 12.
  column->addWidget(subtitleLabel(subtitle, QMargins(20, 0, 20, 16), sheet));
  for (int i = 0; i < options.size(); ++i) {
    column->addWidget(line(sheet));
    auto* tile = new ChoiceSheetTile(options[i], i, sheet);
    wireTile(tile, options[i].value);
    column->addWidget(tile);
  }
  return FittedBottomSheet::open(context, sheet, resultType);
}

}  // namespace tavoro
