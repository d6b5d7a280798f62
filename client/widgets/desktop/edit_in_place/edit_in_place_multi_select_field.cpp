/*
 * Shows a list of chosen values as clickable text and edits them in a popover with a search box,
 * check rows and an Apply button. The popover works on its own draft copy of the field's
 * selection, so toggling and clearing change nothing outside it until apply hands the draft to the
 * field's save callback. Changes to the draft or the search text end in refreshRows, which
 * rebuilds the model from _shown and has the popover placed again. If the field has more lines
 * than it may show, hovering opens a preview card in the overlay host, and a short timer lets the
 * pointer travel from the field to the card. Preview and popover exclude each other: opening the
 * popover hides the card, and no card appears while the popover is open or closing.
 */
#include "widgets/desktop/edit_in_place/edit_in_place_multi_select_field.h"

#include "app/config/colors_config.h"
#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "shared/lists/paginated_list_model.h"
#include "widgets/desktop/edit_in_place/edit_in_place_popover.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/icons/app_icons.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/lists/painted_list_view.h"
#include "widgets/shared/overlay_colors.h"
#include "widgets/shared/overlay_host.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavoro {

namespace {

constexpr int kMultiHeaderHeight = 40;
constexpr int kMultiSearchHeight = 40;
constexpr int kMultiFooterHeight = 53;  // divider and the 36-high buttons with their padding
// The delegate's sizeHint and the popover's preferredHeight both use these two heights; if one
// used others, the popover would be too short or too tall for its rows.
constexpr int kMultiRowPlain = 40;
constexpr int kMultiRowWithSub = 52;
// The 4 px above and below the rows that the list's style sheet sets.
constexpr int kMultiListPadding = 8;
// refreshRows writes both roles on each model item; the delegate paints from them and does not ask
// the field or the draft.
constexpr int kMultiRoleChecked = ListRoles::firstListRole;
constexpr int kMultiRoleSub = ListRoles::firstListRole + 1;

QFont multiFont(int px, int weight, bool italic = false) {
  QFont f = QApplication::font();
  f.setPixelSize(px);
  f.setWeight(QFont::Weight(weight));
  f.setItalic(italic);
  return f;
}

// One option row: the rounded check box, the label and the optional sub-label, painted.
class MultiSelectOptionDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    // The width is left at 0 because paint elides the text to whatever rectangle it gets, so a
    // long label asks for no extra width.
    return {0, index.data(kMultiRoleSub).toString().isEmpty() ? kMultiRowPlain : kMultiRowWithSub};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The view uses one painter for its rows, so pen, font and render hints are restored at the
    // end.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect.adjusted(8, 0, -8, 0);
    if (option.state & QStyle::State_MouseOver) {
      QPainterPath hover;
      hover.addRoundedRect(QRectF(r), 8, 8);
      p->fillPath(hover, ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.06));
    }
    const bool checked = index.data(kMultiRoleChecked).toBool();
    // For an option rectangle 300 wide and 40 high at the origin, r runs from 8 to 291, the box
    // covers x 16 to 34 and y 10 to 28, and the text starts at 34 + 2 + 10 = 46 with a width of
    // 291 - 46 - 4 = 241.
    const QRectF box(r.left() + 8, r.center().y() - 9, 18, 18);
    QPainterPath boxPath;
    boxPath.addRoundedRect(box, 4, 4);
    if (checked) {
      p->fillPath(boxPath, ColorsConfig::dynamicPrimary());
      // The 18 px box less 1 px on each side matches the 16 px pixmap, which is requested at the
      // device's pixel ratio so that it stays sharp on scaled screens.
      p->drawPixmap(box.adjusted(1, 1, -1, -1).toRect(),
                    AppIcons::pixmap(AppIcon::check, 16, Qt::white, p->device()->devicePixelRatioF()));
    } else {
      p->setPen(QPen(ColorsConfig::dynamicTextSecondary(), 1.6));
      p->drawPath(boxPath);
    }
    const int textLeft = int(box.right()) + 2 + 10;
    const QRect textRect(textLeft, r.top(), r.right() - textLeft - 4, r.height());
    const QString sub = index.data(kMultiRoleSub).toString();
    const QFont labelFont = multiFont(14, 600);
    const QFont subFont = multiFont(12, 400);
    const int labelH = QFontMetrics(labelFont).height();
    const int subH = sub.isEmpty() ? 0 : QFontMetrics(subFont).height();
    // Label and sub-label are centred as one block; without a sub-label subH is 0 and the label is
    // centred alone.
    int y = textRect.top() + (textRect.height() - labelH - subH) / 2;
    p->setFont(labelFont);
    p->setPen(ColorsConfig::dynamicTextPrimary());
    p->drawText(QRect(textRect.left(), y, textRect.width(), labelH), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(labelFont).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width()));
    if (!sub.isEmpty()) {
      y += labelH;
      p->setFont(subFont);
      p->setPen(ColorsConfig::dynamicTextSecondary());
      p->drawText(QRect(textRect.left(), y, textRect.width(), subH), Qt::AlignLeft | Qt::AlignVCenter,
                  QFontMetrics(subFont).elidedText(sub, Qt::ElideRight, textRect.width()));
    }
    p->restore();
  }
};

// The fixed height of 36 and the footer's 8 px margins above and below fill the 52 px footer. The
// disabled colour shows while setBusy(true) holds during a save.
QToolButton* multiTextButton(const QString& label, const QString& name, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(label);
  b->setAutoRaise(true);
  b->setFixedHeight(36);
  b->setCursor(Qt::PointingHandCursor);
  b->setFont(multiFont(13, 600));
  b->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0 12px; color: %1; border-radius: 8px; }"
                                  "QToolButton:hover { background: %2; }"
                                  "QToolButton:disabled { color: %3; }")
                       .arg(overlay::css(ColorsConfig::dynamicPrimary()),
                            overlay::css(ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.08)),
                            overlay::css(ColorsConfig::withAlpha(ColorsConfig::dynamicTextSecondary(), 0.5))));
  return b;
}

}  // namespace

// Matching -------------------------------------------------------------------------------------

std::optional<QVariant> EditInPlaceItemMatch::defaultIdOf(const QVariant& item) {
  // Only maps and JSON objects can yield an id. A missing key and a JSON null both end as no id,
  // so such items can match by whole-value equality alone.
  QVariant id;
  if (item.metaType().id() == QMetaType::QVariantMap) {
    id = item.toMap().value(QStringLiteral("id"));
  } else if (item.metaType().id() == QMetaType::QJsonObject) {
    id = item.toJsonObject().value(QStringLiteral("id")).toVariant();
  }
  if (!id.isValid() || id.isNull()) return std::nullopt;
  return id;
}

bool EditInPlaceItemMatch::sameItem(const QVariant& a, const QVariant& b, const IdOf& idOf) {
  // Equality is tried first, so items without ids still match themselves. Ids then join different
  // copies of one item: with defaultIdOf, {id: 7, name: "A"} and {id: 7, name: "B"} are the same.
  // Two items that both lack an id do not match through it.
  if (a == b) return true;
  if (!idOf) return false;
  const std::optional<QVariant> idA = idOf(a);
  const std::optional<QVariant> idB = idOf(b);
  return idA && idB && *idA == *idB;
}

bool EditInPlaceItemMatch::listContains(const QVariantList& list, const QVariant& item, const IdOf& idOf) {
  return std::any_of(list.begin(), list.end(), [&](const QVariant& e) { return sameItem(e, item, idOf); });
}

// Placement ------------------------------------------------------------------------------------

MultiSelectPopoverPlacement MultiSelectPopoverPlacement::resolve(std::optional<QRect> field,
                                                                 std::optional<QSize> overlay) {
  MultiSelectPopoverPlacement p;
  // Without usable geometry the struct's default values are returned.
  if (!field || !overlay || field->size().isEmpty() || overlay->isEmpty()) return p;
  // Example: a field at top 300, 20 high, in an overlay 600 high has 288 px above and 268 below.
  // Neither reaches 368, so the larger side wins and the popover opens above with a maximum height
  // of 288.
  const int roomAbove = field->top() - 12;
  const int roomBelow = overlay->height() - field->top() - field->height() - 12;
  if (roomAbove >= 368) {
    p.above = true;
  } else if (roomBelow >= 368) {
    p.above = false;
  } else {
    p.above = roomAbove >= roomBelow;
  }
  p.maxHeight = std::clamp(p.above ? roomAbove : roomBelow, 180, 360);
  const int roomRight = overlay->width() - field->left() - 12;
  const int roomLeft = field->left() + field->width() - 12;
  // The left side is used only when the right is cramped and the left has more room. A field at
  // left 850, 100 wide, in an overlay 1000 wide has 138 to the right and 938 to the left, so it
  // aligns right, with the width limited to 340.
  p.alignRight = roomRight < 220 && roomLeft > roomRight;
  p.width = std::clamp(p.alignRight ? roomLeft : roomRight, 160, 340);
  return p;
}

// Field ----------------------------------------------------------------------------------------

EditInPlaceMultiSelectField::EditInPlaceMultiSelectField(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("edit_in_place_multi_select"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  _linesBox = new QVBoxLayout();
  _linesBox->setContentsMargins(0, 0, 0, 0);
  _linesBox->setSpacing(2);
  row->addLayout(_linesBox, 0);
  _editIcon = new AppIconView(AppIcon::edit, 14, this);
  _editIcon->setObjectName(QStringLiteral("edit_in_place_multi_select_icon"));
  // The icon and the line labels let mouse events through, so a press on them reaches the field's
  // own mousePressEvent.
  _editIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(_editIcon, 0, Qt::AlignTop);
  row->addStretch(1);
  _popover = new EditInPlacePopover(this, [](const QRect& field, const QSize& overlay) {
    // Empty geometry is passed on as absent, which makes resolve return its default placement.
    const MultiSelectPopoverPlacement p = MultiSelectPopoverPlacement::resolve(
        field.isEmpty() ? std::nullopt : std::optional<QRect>(field),
        overlay.isEmpty() ? std::nullopt : std::optional<QSize>(overlay));
    return EditInPlacePlacement{p.above, p.alignRight, p.width, p.maxHeight};
  });
  _previewHide.setSingleShot(true);
  connect(&_previewHide, &QTimer::timeout, this, &EditInPlaceMultiSelectField::hidePreview);
  rebuild();
  // The colours are written into the labels' style sheets and the icon, so a theme change needs a
  // full rebuild to show.
  kit::onThemeChange(this, [this] { rebuild(); });
}

EditInPlaceMultiSelectField::~EditInPlaceMultiSelectField() {
  _previewHide.stop();
  // The preview card sits in the overlay host and is not a child of the field, so it would outlive
  // the field if it were not removed here.
  if (_preview) {
    if (auto* host = qobject_cast<OverlayHost*>(_preview->parentWidget())) {
      host->removeItem(_preview);
    } else {
      _preview->deleteLater();
    }
  }
  // The frame (a child) removes the popover at once.
}

void EditInPlaceMultiSelectField::setDisplayLines(const QStringList& lines) {
  _displayLines = lines;
  rebuild();
}

void EditInPlaceMultiSelectField::setMaxLines(int maxLines) {
  // At least one line is shown, so 0 or a negative limit cannot leave the field without text to
  // click.
  _maxLines = std::max(1, maxLines);
  rebuild();
}

void EditInPlaceMultiSelectField::setEmptyText(const QString& text) {
  _emptyText = text;
  rebuild();
}

void EditInPlaceMultiSelectField::setEditable(bool enabled) {
  _enabled = enabled;
  rebuild();
}

// Blank lines are dropped before counting, and the count decides both what is shown and whether a
// preview exists. With {"A", " ", "B "} and a limit of 1, this gives "A" and "B": the field shows
// "A" and hovering previews both.
QStringList EditInPlaceMultiSelectField::lines() const {
  QStringList out;
  for (const QString& line : _displayLines) {
    const QString t = line.trimmed();
    if (!t.isEmpty()) out << t;
  }
  return out;
}

void EditInPlaceMultiSelectField::rebuild() {
  // Deleting a label also takes it out of _linesBox, so the layout needs no clearing of its own.
  // The list must be cleared along with it, or it would hold dangling pointers.
  qDeleteAll(_lineLabels);
  _lineLabels.clear();
  const QStringList all = lines();
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto addLabel = [this](const QString& text, const QFont& font, const QColor& color, bool underline) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("edit_in_place_multi_select_line"));
    QFont f = font;
    f.setUnderline(underline);
    label->setFont(f);
    label->setText(text);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(overlay::css(color)));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    _linesBox->addWidget(label);
    _lineLabels << label;
  };
  // The underline and primary colour mark the text as clickable, so a field that is not editable
  // gets neither. The italic sets the empty text apart from a real value.
  if (all.isEmpty()) {
    addLabel(_emptyText, multiFont(13, 500, true),
             _enabled ? ColorsConfig::withAlpha(primary, 0.85) : ColorsConfig::dynamicTextSecondary(), _enabled);
  } else {
    for (int i = 0; i < std::min<int>(_maxLines, all.size()); ++i) {
      addLabel(all[i], multiFont(13, 600), _enabled ? primary : ColorsConfig::dynamicTextPrimary(), _enabled);
    }
  }
  _editIcon->setColor(ColorsConfig::withAlpha(primary, 0.9));
  _editIcon->setVisible(_enabled);
  setCursor(_enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Once all lines fit, a card still open from before has nothing left to add.
  if (all.size() <= _maxLines) hidePreview();
}

void EditInPlaceMultiSelectField::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && _enabled) {
    event->accept();
    openPopover();
    return;
  }
  // The base class ignores the press, so a field that is not editable lets it go on to its parent.
  QWidget::mousePressEvent(event);
}

void EditInPlaceMultiSelectField::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (lines().size() > _maxLines) {
    // Coming back within the grace time keeps the card that is already open; showPreview then
    // returns early.
    _previewHide.stop();
    showPreview();
  }
}

void EditInPlaceMultiSelectField::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (lines().size() > _maxLines) scheduleHidePreview();
}

// Does nothing while the popover is open or closing, when a card exists, when no line is cut off,
// or when there is no overlay host. The card lists every line, the ones visible in the field
// included.
void EditInPlaceMultiSelectField::showPreview() {
  _previewHide.stop();
  if (isPopoverOpen() || isPopoverClosing() || _preview) return;
  const QStringList all = lines();
  if (all.size() <= _maxLines) return;
  OverlayHost* host = OverlayHost::of(this);
  if (!host) return;
  auto* card = new QFrame();
  card->setObjectName(QStringLiteral("edit_in_place_multi_select_preview"));
  card->setStyleSheet(QStringLiteral("#edit_in_place_multi_select_preview { background: %1; border: 1px solid %2;"
                                     " border-radius: 10px; }")
                          .arg(overlay::css(overlay::surface()), overlay::css(overlay::border())));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(4);
  auto* heading = new QLabel(_title, card);
  heading->setFont(multiFont(11, 600));
  heading->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(overlay::css(ColorsConfig::dynamicTextSecondary())));
  column->addWidget(heading);
  for (const QString& line : all) {
    auto* l = new QLabel(line, card);
    l->setObjectName(QStringLiteral("edit_in_place_multi_select_preview_line"));
    l->setFont(multiFont(13, 600));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(overlay::css(ColorsConfig::dynamicTextPrimary())));
    column->addWidget(l);
  }
  // Enter and Leave of the card arrive through eventFilter, which keeps the card open while the
  // pointer is on it.
  card->installEventFilter(this);
  host->addItem(card);
  _preview = card;
  // Comes after addItem because placePreview takes the card's parent as its coordinate system and
  // gives up if there is none.
  placePreview();
}

void EditInPlaceMultiSelectField::placePreview() {
  if (!_preview) return;
  QWidget* host = _preview->parentWidget();
  if (!host) return;
  // The field and the card have different parents, so the field's bottom left corner goes through
  // global coordinates into those of the host.
  const QPoint bottomLeft = host->mapFromGlobal(mapToGlobal(QPoint(0, height())));
  const int width = std::clamp(_preview->sizeHint().width(), 180, 320);
  // The width is fixed before adjustSize, because the height of the word-wrapped lines depends on
  // it.
  _preview->setFixedWidth(width);
  _preview->adjustSize();
  _preview->move(bottomLeft + QPoint(0, kEditInPlacePopoverGap));
  _preview->show();
  _preview->raise();
}

// Restarts the grace time from zero. It begins when the pointer leaves the field or the card, and
// entering either one stops it.
void EditInPlaceMultiSelectField::scheduleHidePreview() {
  _previewHide.stop();
  _previewHide.start(int(timings().editInPlacePreviewGrace.count()));
}

void EditInPlaceMultiSelectField::hidePreview() {
  _previewHide.stop();
  if (!_preview) return;
  if (auto* host = qobject_cast<OverlayHost*>(_preview->parentWidget())) {
    host->removeItem(_preview);
  } else {
    _preview->deleteLater();
  }
  // The pointer is cleared so that the next hover builds a new card from the current lines;
  // showPreview refuses while it is set.
  _preview = nullptr;
}

bool EditInPlaceMultiSelectField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _preview) {
    if (event->type() == QEvent::Enter) _previewHide.stop();
    if (event->type() == QEvent::Leave) scheduleHidePreview();
  }
  // The events are only observed, so the card still handles them itself.
  return QWidget::eventFilter(watched, event);
}

bool EditInPlaceMultiSelectField::isPopoverOpen() const {
  return _popover->isOpen();
}

bool EditInPlaceMultiSelectField::isPopoverClosing() const {
  return _popover->isClosing();
}

EditInPlaceMultiSelectPopover* EditInPlaceMultiSelectField::popover() const {
  // Gives null when there is no content or it is of another type, so callers test the result.
  return qobject_cast<EditInPlaceMultiSelectPopover*>(_popover->content());
}

QWidget* EditInPlaceMultiSelectField::popoverPanel() const {
  return _popover->panel();
}

void EditInPlaceMultiSelectField::openPopover() {
  // The closing state is refused too, so a click during the closing phase does not start a second
  // popover.
  if (!_enabled || _popover->isOpen() || _popover->isClosing()) return;
  hidePreview();
  // The builder runs once the placement is known, because the popover needs the maximum height for
  // its size hint. The same placement is kept in _placement.
  const bool opened = _popover->open([this](const EditInPlacePlacement& p) -> QWidget* {
    _placement = MultiSelectPopoverPlacement{p.above, p.alignRight, p.width, p.maxHeight};
    return new EditInPlaceMultiSelectPopover(this, p.maxHeight);
  });
  // Focus is set after open has returned, since popover() finds the search box through the
  // installed content.
  if (opened) {
    if (auto* content = popover()) content->searchBox()->setFocus(Qt::PopupFocusReason);
  }
}

void EditInPlaceMultiSelectField::closePopover() {
  _popover->close();
}

// Popover --------------------------------------------------------------------------------------

EditInPlaceMultiSelectPopover::EditInPlaceMultiSelectPopover(EditInPlaceMultiSelectField* field, int maxHeight)
    : _field(field), _maxHeight(maxHeight), _draft(field->_selected), _shown(field->_options) {
  setObjectName(QStringLiteral("edit_in_place_multi_select_popover"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QWidget(this);
  header->setFixedHeight(kMultiHeaderHeight);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(14, 6, 8, 0);
  auto* title = new QLabel(field->_title, header);
  title->setObjectName(QStringLiteral("edit_in_place_multi_select_title"));
  title->setFont(multiFont(13, 600));
  title->setStyleSheet(QStringLiteral("color: %1;").arg(overlay::css(ColorsConfig::dynamicTextSecondary())));
  headerRow->addWidget(title, 1);
  auto* close = new QToolButton(header);
  close->setObjectName(QStringLiteral("edit_in_place_multi_select_close"));
  close->setAutoRaise(true);
  close->setFixedSize(28, 28);
  close->setIconSize(QSize(18, 18));
  close->setIcon(AppIcons::icon(AppIcon::close, ColorsConfig::dynamicTextSecondary()));
  close->setCursor(Qt::PointingHandCursor);
  close->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 14px; }"
                                      "QToolButton:hover { background: %1; }")
                           .arg(overlay::css(ColorsConfig::withAlpha(ColorsConfig::dynamicTextSecondary(), 0.12))));
  connect(close, &QToolButton::clicked, this, [this] {
    if (_field) _field->closePopover();
  });
  headerRow->addWidget(close);
  _close = close;
  column->addWidget(header);

  auto* searchWrap = new QWidget(this);
  auto* searchRow = new QHBoxLayout(searchWrap);
  searchRow->setContentsMargins(12, 0, 12, 0);
  _search = new QLineEdit(searchWrap);
  _search->setObjectName(QStringLiteral("edit_in_place_multi_select_search"));
  _search->setPlaceholderText(field->_searchHint);
  _search->setFixedHeight(kMultiSearchHeight);
  _search->addAction(AppIcons::icon(AppIcon::search, ColorsConfig::dynamicTextSecondary()), QLineEdit::LeadingPosition);
  _search->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 10px; padding: 0 8px;"
                                        " background: transparent; color: %2; font-size: 14px; }"
                                        "QLineEdit:focus { border: 1.5px solid %3; }")
                             .arg(overlay::css(ColorsConfig::dynamicInputBorder()),
                                  overlay::css(ColorsConfig::dynamicTextPrimary()),
                                  overlay::css(ColorsConfig::dynamicPrimary())));
  // textChanged also fires for setText, and setSearchText depends on that to filter when it is
  // called from code.
  connect(_search, &QLineEdit::textChanged, this, &EditInPlaceMultiSelectPopover::setSearchText);
  searchRow->addWidget(_search);
  column->addWidget(searchWrap);

  _empty = new QLabel(QStringLiteral("No policies"), this);
  _empty->setObjectName(QStringLiteral("edit_in_place_multi_select_empty"));
  _empty->setFont(multiFont(13, 400));
  _empty->setContentsMargins(16, 12, 16, 12);
  _empty->setStyleSheet(QStringLiteral("color: %1;").arg(overlay::css(ColorsConfig::dynamicTextSecondary())));
  column->addWidget(_empty);

  _list = new QListView(this);
  _list->setObjectName(QStringLiteral("edit_in_place_multi_select_list"));
  _model = new QStandardItemModel(this);
  _list->setModel(_model);
  _list->setItemDelegate(new MultiSelectOptionDelegate(_list));
  _list->setFrameShape(QFrame::NoFrame);
  // Without mouse tracking the view would get no moves between clicks, and the delegate's hover
  // tint would not follow the pointer.
  _list->setMouseTracking(true);
  _list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The view's own selection is off because the checked state comes from the draft through
  // kMultiRoleChecked.
  _list->setSelectionMode(QAbstractItemView::NoSelection);
  // Tab reaches the options; Enter or Space toggles the current one as a click does.
  kit::setUpPaintedListKeys(_list, {.radius = 8});
  _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  _list->setStyleSheet(QStringLiteral("QListView { background: transparent; padding: 4px 0; }"));
  _list->setCursor(Qt::PointingHandCursor);
  connect(_list, &QListView::clicked, this, [this](const QModelIndex& index) {
    // Row i of the model stands for _shown[i]. The bounds test counts because setSearchText can
    // empty _shown without rebuilding the rows when the field is gone.
    if (_busy || !index.isValid() || index.row() >= _shown.size()) return;
    // toggle rebuilds the model, so index must not be used after this call. The option reference
    // stays valid, as toggle leaves _shown alone.
    toggle(_shown.at(index.row()));
  });
  column->addWidget(_list, 1);

  _message = new QLabel(this);
  _message->setObjectName(QStringLiteral("edit_in_place_multi_select_message"));
  _message->setFont(multiFont(12, 500));
  _message->setWordWrap(true);
  _message->setContentsMargins(14, 4, 14, 0);
  _message->setStyleSheet(QStringLiteral("color: #EF5350;"));
  _message->hide();
  column->addWidget(_message);

  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background: %1;").arg(overlay::css(overlay::border())));
  column->addWidget(divider);
  auto* footer = new QWidget(this);
  // The divider above takes the remaining 1 px of kMultiFooterHeight.
  footer->setFixedHeight(kMultiFooterHeight - 1);
  auto* footerRow = new QHBoxLayout(footer);
  footerRow->setContentsMargins(8, 8, 12, 8);
  footerRow->setSpacing(6);
  auto* clear = multiTextButton(QStringLiteral("Clear"), QStringLiteral("edit_in_place_multi_select_clear"), footer);
  connect(clear, &QToolButton::clicked, this, &EditInPlaceMultiSelectPopover::clearDraft);
  footerRow->addWidget(clear);
  footerRow->addStretch(1);
  auto* cancel = multiTextButton(QStringLiteral("Cancel"), QStringLiteral("edit_in_place_multi_select_cancel"), footer);
  connect(cancel, &QToolButton::clicked, this, [this] {
    if (_field) _field->closePopover();
  });
  footerRow->addWidget(cancel);
  _applyButton = new PrimaryButton(QStringLiteral("Apply"), [this] { apply(); }, footer);
  _applyButton->setObjectName(QStringLiteral("edit_in_place_multi_select_apply"));
  _applyButton->setButtonWidth(88);
  _applyButton->setButtonHeight(36);
  footerRow->addWidget(_applyButton);
  _clear = clear;
  _cancel = cancel;
  column->addWidget(footer);

  // Runs last because it fills the model and switches between list and empty label, so these must
  // exist.
  refreshRows();
}

QWidget* EditInPlaceMultiSelectPopover::clearButton() const { return _clear; }
QWidget* EditInPlaceMultiSelectPopover::cancelButton() const { return _cancel; }
QWidget* EditInPlaceMultiSelectPopover::closeButton() const { return _close; }

// Compares with the draft, so the check marks show unsaved choices. Without a field there is no id
// function, and only equal values match.
bool EditInPlaceMultiSelectPopover::isChecked(const QVariant& option) const {
  return EditInPlaceItemMatch::listContains(_draft, option, _field ? _field->_idOf : EditInPlaceItemMatch::IdOf());
}

void EditInPlaceMultiSelectPopover::toggle(const QVariant& option) {
  if (_busy) return;
  const auto idOf = _field ? _field->_idOf : EditInPlaceItemMatch::IdOf();
  if (EditInPlaceItemMatch::listContains(_draft, option, idOf)) {
    // Every element that matches goes, so a stale duplicate cannot keep it chosen.
    QVariantList kept;
    for (const QVariant& e : std::as_const(_draft)) {
      if (!EditInPlaceItemMatch::sameItem(e, option, idOf)) kept << e;
    }
    _draft = kept;
  } else {
    // A new choice goes to the end, so the applied list keeps the starting order followed by the
    // order of picking: toggling A off and on again in {A, B} gives {B, A}.
    _draft << option;
  }
  refreshRows();
}

void EditInPlaceMultiSelectPopover::clearDraft() {
  if (_busy) return;
  // Drops every choice, including those the current search hides, and saves nothing by itself.
  _draft.clear();
  refreshRows();
}

// Filters _shown by label or sub-label, ignoring case and outer blanks, so " ViP " looks for
// "vip". The draft is not touched, so a choice filtered out of view stays chosen and is applied
// with the rest.
void EditInPlaceMultiSelectPopover::setSearchText(const QString& text) {
  if (_search->text() != text) {
    // The return avoids filtering twice: textChanged calls this method again with equal texts, and
    // that second call does the work.
    _search->setText(text);  // comes back through textChanged
    return;
  }
  const QString query = text.trimmed().toLower();
  _shown.clear();
  if (!_field) return;
  for (const QVariant& option : std::as_const(_field->_options)) {
    if (query.isEmpty()) {
      _shown << option;
      continue;
    }
    const QString label = _field->_labelOf ? _field->_labelOf(option) : option.toString();
    const std::optional<QString> sub = _field->_subLabelOf ? _field->_subLabelOf(option) : std::nullopt;
    if (label.toLower().contains(query) || (sub && sub->toLower().contains(query))) _shown << option;
  }
  refreshRows();
}

// Rebuilds the model in the order of _shown, which the click handler relies on to map a row back
// to its option. It must run after a change to either _shown or _draft, since the items hold
// copies of the texts and the checked state.
void EditInPlaceMultiSelectPopover::refreshRows() {
  _model->clear();
  for (const QVariant& option : std::as_const(_shown)) {
    auto* item = new QStandardItem(_field && _field->_labelOf ? _field->_labelOf(option) : option.toString());
    const std::optional<QString> sub = _field && _field->_subLabelOf ? _field->_subLabelOf(option) : std::nullopt;
    item->setData(sub.value_or(QString()), kMultiRoleSub);
    item->setData(isChecked(option), kMultiRoleChecked);
    _model->appendRow(item);
  }
  // Exactly one of the empty label and the list is shown, and preferredHeight makes the same
  // choice from _shown.
  _empty->setVisible(_shown.isEmpty());
  _list->setVisible(!_shown.isEmpty());
  updateGeometry();
  // The test fails while the constructor runs, because the popover gets this widget as its content
  // only after the builder returns. Later calls reposition it, since the number of rows changes
  // the height.
  if (_field && _field->_popover->content() == this) _field->_popover->reposition();
}

// Example: three plain rows and one with a sub-label give 3 * 40 + 52 + 8 = 180 for the list, and
// 40 + 40 + 180 + 53 = 313 in all. With a maximum of 360 the cap is 358, so all rows fit; beyond
// the cap the list scrolls.
int EditInPlaceMultiSelectPopover::preferredHeight() const {
  int rows = 0;
  for (int i = 0; i < _model->rowCount(); ++i) {
    rows += _model->item(i)->data(kMultiRoleSub).toString().isEmpty() ? kMultiRowPlain : kMultiRowWithSub;
  }
  const int listHeight = _shown.isEmpty() ? _empty->sizeHint().height() : rows + kMultiListPadding;
  const int message = _message->isVisible() ? _message->sizeHint().height() : 0;
  // The card adds its 1 px border on each side.
  return std::min(_maxHeight - 2, kMultiHeaderHeight + kMultiSearchHeight + listHeight + message + kMultiFooterHeight);
}

QSize EditInPlaceMultiSelectPopover::sizeHint() const {
  // Only the height is a real wish; the width repeats the current one, which is set from outside.
  return {width(), preferredHeight()};
}

QRect EditInPlaceMultiSelectPopover::rowRect(int shownIndex) const {
  // The rectangle is in the coordinates of the list's viewport and moves with scrolling. An index
  // outside the shown rows gives an empty rectangle.
  return _list->visualRect(_model->index(shownIndex, 0));
}

// The list stays enabled during a save; its clicks are stopped by the _busy tests in the click
// handler and in toggle.
void EditInPlaceMultiSelectPopover::setBusy(bool busy) {
  _busy = busy;
  _search->setEnabled(!busy);
  _clear->setEnabled(!busy);
  _cancel->setEnabled(!busy);
  _close->setEnabled(!busy);
  _applyButton->setLoading(busy);
  _applyButton->setEnabled(!busy);
}

void EditInPlaceMultiSelectPopover::apply() {
  // Ignores a second Apply while a save is running, so one draft is not sent twice.
  if (_busy || !_field) return;
  setBusy(true);
  // Clears the reason left by an earlier refusal before the next attempt.
  _message->hide();
  // The draft is passed by value, so the save works on the list as it was when Apply was pressed.
  runDetached(runApply(_draft), QStringLiteral("applying an edit-in-place choice"));
}

QCoro::Task<void> EditInPlaceMultiSelectPopover::runApply(QVariantList list) {
  // Either the popover or its field may be destroyed while the save is awaited, so after the
  // co_await members are reached only once self has been tested, and the field is tested again as
  // well.
  QPointer<EditInPlaceMultiSelectPopover> self{this};
  // The callback is copied out of the field before the wait, so the save does not depend on the
  // field staying alive. apply has already checked _field before starting this.
  EditInPlaceSave<QVariantList> save = _field->_onApply;
  const EditInPlaceSaveResult result = co_await runEditInPlaceSave(std::move(save), std::move(list));
  if (!self) co_return;
  // Unlocked whatever the outcome, so the user can correct the choice and apply again if the
  // popover stays open.
  self->setBusy(false);
  if (result.ok()) {
    if (self->_field) self->_field->closePopover();
    co_return;
  }
  // A refusal says why it kept the popover open; a failure is the save callback's to report.
  if (result.status == EditInPlaceSaveStatus::refused) {
    self->_message->setText(result.text);
    self->_message->show();
    // The message adds to preferredHeight, so the popover is measured and placed again; otherwise
    // the text would take its space from the list.
    self->updateGeometry();
    if (self->_field) self->_field->_popover->reposition();
  }
}

}  // namespace tavoro
