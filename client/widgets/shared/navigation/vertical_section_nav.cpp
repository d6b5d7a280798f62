/*
 * Gives each section two menu entries, one in the side menu and one in the strip above the list,
 * and shows the set that fits the width. The constructor fills both menus and the list, then
 * `applyLayout()` arranges them, and does so again when a resize crosses `wideMinWidth`.
 * `select()` serves entry clicks and outside calls alike: it moves the mark in both menus and
 * scrolls the list to the section's card. Entries are matched to `_sections` by index, so new
 * sections rebuild the menus and the list together.
 */
#include "widgets/shared/navigation/vertical_section_nav.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/kit_metrics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace tavoro {

namespace {

// A menu entry: icon, 8 px, title (up to two lines in the side menu, one in the strip).
class SectionEntry : public QAbstractButton {
 public:
  SectionEntry(const VerticalSectionNavItem& item, bool inStrip, QWidget* parent)
      : QAbstractButton(parent), _item(item), _inStrip(inStrip) {
    setText(item.title);
    setAccessibleName(item.title);
    setObjectName(QStringLiteral("section_nav_") + item.id);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    QSizePolicy policy(inStrip ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A side entry's title may wrap, so its height depends on its width; a strip entry keeps the
    // size of its hint.
    policy.setHeightForWidth(!inStrip);
    setSizePolicy(policy);
  }

  void setSelected(bool selected) {
    _selected = selected;
    update();
  }
  bool isSelected() const { return _selected; }

  QColor accent() const {
    return _item.tone == VerticalSectionNavTone::danger ? kit::destructiveRed : ColorsConfig::dynamicPrimary();
  }
  QColor foreground() const {
    // Selection is tested before tone, so a selected danger entry gets the full red and an
    // unselected one 85 % of it.
    if (_selected) return accent();
    if (_item.tone == VerticalSectionNavTone::danger) return ColorsConfig::withAlpha(kit::destructiveRed, 0.85);
    return ColorsConfig::dynamicTextSecondary();
  }
  QFont titleFont() const {
    QFont font = QApplication::font();
    font.setPixelSize(13);
    font.setWeight(_selected ? QFont::DemiBold : QFont::Medium);
    return font;
  }
  int verticalPadding() const { return _inStrip ? 10 : 11; }
  double lineHeight() const { return 13 * 1.25; }

  // Title lines for a width: at most two, the second elided.
  QStringList lines(int textWidth) const {
    if (_inStrip) return {text()};
    QStringList result;
    QTextLayout layout(text(), titleFont());
    layout.beginLayout();
    while (true) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      // The width decides where the line breaks, so it must be set before the line's length is
      // read.
      line.setLineWidth(textWidth);
      if (result.size() == 1) {
        // The second line is cut from all the remaining text, not just the part that fits, so a
        // longer title ends in an ellipsis.
        result << QFontMetrics(titleFont()).elidedText(text().mid(line.textStart()), Qt::ElideRight, textWidth);
        break;
      }
      result << text().mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return result;
  }

  int heightForWidth(int width) const override {
    // Takes off 12 px at each side and 26 px for the icon and its gap: an entry 224 px wide leaves
    // 174 px for the title.
    const int lineCount = std::max<int>(1, int(lines(width - 24 - 26).size()));
    // One line in the side menu gives 17 + 22 = 39 px, two give 33 + 22 = 55 px.
    return qCeil(lineCount * lineHeight()) + 2 * verticalPadding();
  }
  bool hasHeightForWidth() const override { return !_inStrip; }
  QSize sizeHint() const override {
    const int textWidth = QFontMetrics(titleFont()).horizontalAdvance(text());
    const int width = 24 + (_item.icon != AppIcon::none ? 26 : 0) + textWidth;
    return {width, qCeil(lineHeight()) + 2 * verticalPadding()};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor a = accent();
    QColor fill = Qt::transparent;
    if (_selected) fill = ColorsConfig::withAlpha(a, kit::isDark() ? 0.22 : 0.12);
    else if (underMouse()) fill = ColorsConfig::withAlpha(a, 0.08);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), kit::radius, kit::radius);
    double x = 12;
    const QColor fg = foreground();
    const QStringList shown = lines(width() - 24 - (_item.icon != AppIcon::none ? 26 : 0));
    // Centres the block of lines: two lines in 55 px start at (55 - 32.5) / 2 = 11.25. The icon is
    // centred on the first line, not on the block.
    const double textTop = (height() - shown.size() * lineHeight()) / 2.0;
    if (_item.icon != AppIcon::none) {
      painter.drawPixmap(QPointF(x, textTop + (lineHeight() - 18) / 2.0), AppIcons::pixmap(_item.icon, 18, fg, devicePixelRatioF()));
      x += 26;
    }
    painter.setFont(titleFont());
    painter.setPen(fg);
    for (int i = 0; i < shown.size(); ++i) {
      painter.drawText(QRectF(x, textTop + i * lineHeight(), width() - x - 12, lineHeight()),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown[i]);
    }
  }
  bool event(QEvent* event) override {
    // The fill depends on `underMouse()`, so the pointer entering or leaving needs a repaint.
    // `WA_Hover`, set in the constructor, asks Qt for these events.
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) update();
    return QAbstractButton::event(event);
  }

 private:
  VerticalSectionNavItem _item;
  bool _inStrip;
  bool _selected = false;
};

// The side menu's card.
class MenuCard : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ColorsConfig::dynamicBorder(), 1.0));
    painter.setBrush(ColorsConfig::dynamicSurface());
    // The 1 px pen is centred on the outline; the half pixel inset keeps the whole stroke inside
    // the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kit::radius, kit::radius);
  }
};

QScrollArea* bareScrollArea(QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  return scroll;
}

}  // namespace

VerticalSectionNav::VerticalSectionNav(std::vector<VerticalSectionNavItem> sections, QWidget* parent)
    : QWidget(parent), _sections(std::move(sections)) {
  setObjectName(QStringLiteral("vertical_section_nav"));
  _root = new QBoxLayout(QBoxLayout::TopToBottom, this);
  _root->setContentsMargins(padding, padding, padding, padding);

  _sideMenu = new MenuCard(this);
  _sideMenu->setObjectName(QStringLiteral("section_nav_menu"));
  _sideMenu->setFixedWidth(navWidth);
  // The maximum policy keeps the card from growing taller than its entries need.
  _sideMenu->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
  _sideColumn = new QVBoxLayout(_sideMenu);
  _sideColumn->setContentsMargins(8, 8, 8, 8);
  _sideColumn->setSpacing(4);

  _strip = bareScrollArea(this);
  _strip->setObjectName(QStringLiteral("section_nav_strip"));
  _strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _stripContent = new QWidget(_strip);
  _stripRow = new QHBoxLayout(_stripContent);
  _stripRow->setContentsMargins(0, 0, 0, 0);
  _stripRow->setSpacing(8);
  _strip->setWidget(_stripContent);

  _list = bareScrollArea(this);
  _list->setObjectName(QStringLiteral("section_nav_list"));
  _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _listContent = new QWidget(_list);
  _listColumn = new QVBoxLayout(_listContent);
  _listColumn->setContentsMargins(0, 0, 0, 0);
  _listColumn->setSpacing(sectionGap);
  _list->setWidget(_listContent);

  // The entries must exist before `applyLayout()`, which takes the strip's height from their size
  // hints.
  rebuildMenu();
  rebuildList();
  applyLayout();
  // The entries and the menu card ask for their colours while painting, so a repaint is enough to
  // pick up a new theme.
  kit::onThemeChange(this, [this] { update(); });
}

QWidget* VerticalSectionNav::menuEntry(int index) const {
  // Answers from the menu now in use, so the same index gives a different widget after the layout
  // switches.
  const auto& entries = _wide ? _sideEntries : _stripEntries;
  return index >= 0 && index < int(entries.size()) ? entries[index] : nullptr;
}

QWidget* VerticalSectionNav::sectionWidget(int index) const {
  return index >= 0 && index < int(_sections.size()) ? _sections[index].content : nullptr;
}

// Owns the cards: one that isn't among the new sections is deleted here, so callers must not use
// it afterwards. Cards are matched by pointer, not by id, and one passed in again is kept with its
// state.
void VerticalSectionNav::setSections(std::vector<VerticalSectionNavItem> sections) {
  const bool countChanged = sections.size() != _sections.size();
  for (auto& old : _sections) {
    bool kept = false;
    for (auto& next : sections) kept = kept || next.content == old.content;
    if (!kept) delete old.content;
  }
  _sections = std::move(sections);
  // The selection is kept by position, not by id, so reordering the same number of sections leaves
  // the mark at the same index. Going from five to three with index 4 selected gives 2.
  if (countChanged) _selected = std::clamp(_selected, 0, std::max(0, int(_sections.size()) - 1));
  rebuildMenu();
  rebuildList();
}

void VerticalSectionNav::rebuildMenu() {
  // Deleting an entry also takes it out of its layout. The strip row is emptied separately because
  // of its trailing stretch, which would otherwise pile up with each rebuild.
  for (QWidget* entry : _sideEntries) delete entry;
  for (QWidget* entry : _stripEntries) delete entry;
  _sideEntries.clear();
  _stripEntries.clear();
  while (_stripRow->count() > 0) delete _stripRow->takeAt(0);
  for (int i = 0; i < int(_sections.size()); ++i) {
    auto* side = new SectionEntry(_sections[i], false, _sideMenu);
    _sideColumn->addWidget(side);
    auto* strip = new SectionEntry(_sections[i], true, _stripContent);
    // The suffix tells a section's two entries apart by object name.
    strip->setObjectName(strip->objectName() + QStringLiteral("_strip"));
    _stripRow->addWidget(strip);
    for (QAbstractButton* entry : {static_cast<QAbstractButton*>(side), static_cast<QAbstractButton*>(strip)}) {
      connect(entry, &QAbstractButton::clicked, this, [this, i] { select(i); });
    }
    _sideEntries.push_back(side);
    _stripEntries.push_back(strip);
  }
  _stripRow->addStretch(1);
  // New entries start unselected.
  refreshEntries();
}

// Only the layout's items are deleted here; the cards themselves stay alive and are added again in
// the new order.
void VerticalSectionNav::rebuildList() {
  while (_listColumn->count() > 0) delete _listColumn->takeAt(0);
  for (auto& section : _sections) {
    // A section without a card still has its menu entries, but takes no place in the list.
    if (!section.content) continue;
    section.content->setParent(_listContent);
    _listColumn->addWidget(section.content);
    // Qt hides a widget when its parent changes, so a new card has to be shown explicitly.
    section.content->show();
  }
  // Takes up the spare height, so a few short cards stay at the top.
  _listColumn->addStretch(1);
}

void VerticalSectionNav::refreshEntries() {
  for (int i = 0; i < int(_sideEntries.size()); ++i) {
    static_cast<SectionEntry*>(_sideEntries[i])->setSelected(i == _selected);
    static_cast<SectionEntry*>(_stripEntries[i])->setSelected(i == _selected);
  }
}

void VerticalSectionNav::applyLayout() {
  const bool wide = width() >= wideMinWidth;
  // `_wide` starts out false, so without `_laidOut` a narrow first layout would pass for done and
  // the root layout would stay empty.
  if (_laidOut && wide == _wide) return;
  _laidOut = true;
  _wide = wide;
  while (_root->count() > 0) delete _root->takeAt(0);
  if (wide) {
    _root->setDirection(QBoxLayout::LeftToRight);
    _root->setSpacing(20);
    _root->addWidget(_sideMenu, 0, Qt::AlignTop);
    _root->addWidget(_list, 1);
    // No longer in the root layout, so it must be hidden or it would stay at its last place.
    _strip->hide();
    _sideMenu->show();
  } else {
    _root->setDirection(QBoxLayout::TopToBottom);
    _root->setSpacing(12);
    // Fits the strip to its entries, 17 + 20 = 37 px for one line, instead of a scroll area's own
    // height.
    _strip->setFixedHeight(_stripContent->sizeHint().height());
    _root->addWidget(_strip);
    _root->addWidget(_list, 1);
    _sideMenu->hide();
    _strip->show();
  }
}

void VerticalSectionNav::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLayout();
}

void VerticalSectionNav::select(int index) {
  if (index < 0 || index >= int(_sections.size())) return;
  _selected = index;
  refreshEntries();
  if (QWidget* strip = _stripEntries[index]; strip && !_wide) _strip->ensureWidgetVisible(strip, 20, 0);
  QWidget* card = _sections[index].content;
  // The mark has already moved at this point; without a card, or while the widget isn't showing,
  // only the scrolling is left out.
  if (!card || !card->isVisible()) return;
  QScrollBar* bar = _list->verticalScrollBar();
  // The card's y is relative to the list's content, so the current scroll position doesn't matter.
  // A card at 500 in a viewport 600 px high gives 500 - 12 = 488, or 400 if the bar ends there.
  const int target = std::clamp(card->y() - qRound(0.02 * _list->viewport()->height()), bar->minimum(), bar->maximum());
  // Two running animations would both write the bar's value. The pointer is a `QPointer` because a
  // finished animation deletes itself, which leaves it null here.
  if (_scrollAnimation) _scrollAnimation->stop();
  auto* animation = new QPropertyAnimation(bar, "value", this);
  animation->setDuration(int(timings().sectionNavScroll.count()));
  animation->setEasingCurve(QEasingCurve::OutCubic);
  // Starts from where the bar is now, so a choice made during a scroll carries on from there
  // without a jump.
  animation->setStartValue(bar->value());
  animation->setEndValue(target);
  _scrollAnimation = animation;
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace tavoro
