/*
 * Shows titled details either in a centred dialog or in a bottom sheet that can be dragged, chosen
 * by the view size when it opens. open() makes that choice and passes it to the builder, whose
 * sheet then builds its header and scroll area to match. The heading and the children can be
 * replaced later while the scroll area stays. The cards, rows and thumbnail header further down
 * are pieces for the list of children.
 */
#include "widgets/shared/detail/details_meta_sheet.h"

#include "widgets/shared/accessible_parts.h"
#include "widgets/shared/kit_context.h"

#include "app/layout/app_layout.h"
#include "widgets/mobile/sheets/sheet_parts.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/fit_scroll_area.h"
#include "widgets/shared/overlay_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace tavoro {

namespace {

// Dividers of the details views: white at 12 % (dark) or 0xFFE2E8F0 (light).
QColor metaDivider() {
  // The alpha is cut to a whole number: 0.12 × 255 = 30.6 gives 30.
  return overlay::isDark() ? QColor(255, 255, 255, int(0.12 * 255)) : QColor(0xE2, 0xE8, 0xF0);
}

QFrame* metaDividerLine(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFixedHeight(1);
  // A plain widget does not paint its palette's Window colour unless this is on, and the line
  // would stay invisible.
  line->setAutoFillBackground(true);
  QPalette pal = line->palette();
  pal.setColor(QPalette::Window, metaDivider());
  line->setPalette(pal);
  return line;
}

// Adding the children to the layout makes the list their parent, so they are destroyed together
// with it.
QWidget* childrenList(const QList<QWidget*>& children) {
  auto* list = new QWidget();
  list->setObjectName(QStringLiteral("details_meta_list"));
  auto* layout = new QVBoxLayout(list);
  layout->setContentsMargins(16, 12, 16, 20);
  layout->setSpacing(0);
  for (QWidget* child : children) layout->addWidget(child);
  // Takes up spare height, so a short list stays at the top and its rows are not spread out.
  layout->addStretch(1);
  return list;
}

}  // namespace

// The maximum is raised to the initial size when it is smaller: an initial 0.9 with a maximum of
// 0.8 gives 0.9. The base class is initialised before _options, so the sizes are read before
// options is moved from.
DetailsMetaSheet::DetailsMetaSheet(DetailsMetaSheetOptions options, QWidget* parent)
    : DraggableSheetBase(options.initialSize, minimumSize, std::max(options.maxSize, options.initialSize), nullptr,
                         parent),
      _options(std::move(options)) {
  setObjectName(QStringLiteral("details_meta_sheet"));
  setSheetMode(!_options.asDialog);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // The header depends on _options alone, which lets setHeading() build it again later.
  _header = _buildHeader();
  column->addWidget(_header);
  column->addWidget(metaDividerLine(this));
  QWidget* list = childrenList(_options.children);
  if (_options.asDialog) {
    _scroll = new FitScrollArea(list, this);
  } else {
    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    kit::setSeeThroughContent(_scroll, list);
  }
  _scroll->setObjectName(QStringLiteral("details_meta_scroll"));
  column->addWidget(_scroll, 1);
}

// Either branch also sets _close, so a pointer taken from closeButton() goes out of date when
// setHeading() builds a new header.
QWidget* DetailsMetaSheet::_buildHeader() {
  if (_options.asDialog) {
    QList<QWidget*> actions;
    if (_options.statusPill) {
      auto* holder = new QWidget();
      auto* h = new QHBoxLayout(holder);
      h->setContentsMargins(0, 0, 4, 0);
      h->addWidget(_options.statusPill);
      actions << holder;
    }
    auto* header = new DialogHeader(_options.icon, _options.title, _options.subtitle, std::nullopt, {}, actions, this);
    _close = header->closeButton();
    return header;
  }

  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("details_meta_header"));
  // The vertical resize cursor shows that this header can be dragged; the dialog's header does not
  // get it.
  header->setCursor(Qt::SizeVerCursor);
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(0, 0, 0, 0);
  headerColumn->setSpacing(0);
  headerColumn->addWidget(new SheetGrabHandle(ColorsConfig::withAlpha(overlay::muted(), 0.3), 12, 4, header));
  auto* row = new QHBoxLayout();
  row->setContentsMargins(16, 4, 8, 4);
  row->setSpacing(0);
  row->addWidget(makeSheetTitleBlock(_options.title, _options.subtitle, header), 1);
  if (_options.statusPill) {
    _options.statusPill->setParent(header);
    row->addWidget(_options.statusPill, 0, Qt::AlignVCenter);
    row->addSpacing(4);
  }
  _close = makeSheetCloseButton(header, QStringLiteral("details_meta_close"));
  connect(_close, &QToolButton::clicked, this, [this] { closeRouteOf(this); });
  row->addWidget(_close, 0, Qt::AlignVCenter);
  headerColumn->addLayout(row);
  return header;
}

// The new header is built before the old one goes, so a status pill passed in again moves over to
// it. A pill that is not passed again is destroyed with the old header.
void DetailsMetaSheet::setHeading(const QString& title, const std::optional<QString>& subtitle, QWidget* statusPill) {
  _options.title = title;
  _options.subtitle = subtitle;
  _options.statusPill = statusPill;
  QWidget* old = _header;
  _header = _buildHeader();
  // replaceWidget() keeps the position in the column and returns the layout item of the old
  // widget, which the caller has to delete.
  delete layout()->replaceWidget(old, _header);
  old->hide();
  // Deletion waits for the event loop, so a call made from a signal of the old header does not
  // destroy the sender while it is still running; until then hide() keeps it off the screen.
  old->deleteLater();
}

void DetailsMetaSheet::setChildren(const QList<QWidget*>& children) {
  _options.children = children;
  // Built before the old list is deleted, so widgets passed in again move to the new list and
  // survive. Children that are not passed again are destroyed with the old list.
  QWidget* list = childrenList(children);
  if (_options.asDialog) {
    // takeWidget() gives ownership of the old list to the caller, hence the delete.
    delete _scroll->takeWidget();
    _scroll->setWidget(list);
    // Has to follow setWidget(), which turns the background fill on.
    list->setAutoFillBackground(false);
    list->installEventFilter(_scroll);
    // The new list may have another height, so the surrounding layout is told to ask for the size
    // again.
    _scroll->updateGeometry();
  } else {
    delete _scroll->takeWidget();
    kit::setSeeThroughContent(_scroll, list);
  }
}

QToolButton* DetailsMetaSheet::closeButton() const {
  return _close;
}

void DetailsMetaSheet::resizeEvent(QResizeEvent* event) {
  DraggableSheetBase::resizeEvent(event);
}

bool DetailsMetaSheet::isHeaderPoint(QPoint pos) const {
  return _header && _header->geometry().contains(pos);
}

// Turns a drag in pixels into a share of the available height; downwards is positive and shrinks
// the sheet. With 800 available, 80 down takes 0.1 off, so 0.6 becomes 0.5.
void DetailsMetaSheet::onHeaderDrag(qreal dy) {
  // Once a drag has started the close, further moves are ignored, so the route is closed only once
  // from here.
  if (_closing || !controller() || !controller()->isAttached()) return;
  const double h = availableHeight();
  if (h <= 0) return;
  const double next = sheetSize() - dy / h;
  // Tested before the clamp, which would otherwise hold the sheet at its minimum and never let a
  // drag close it.
  if (next < minimumSize) {
    _closing = true;
    closeRouteOf(this);
    return;
  }
  jumpTo(std::clamp(next, minimumSize, maxSize()));
}

bool DetailsMetaSheet::usesDialog(const QWidget* context, bool dialogInMid) {
  const QSizeF size = AppLayout::viewSize(context);
  return dialogInMid ? AppLayout::isFullOrMid(size) : AppLayout::useDesktopChrome(size);
}

// The builder is called once, with true for the dialog and false for the sheet. It should pass
// that flag on as asDialog, because the header, scroll area and drag mode are fixed in the
// constructor.
OverlayRoute* DetailsMetaSheet::open(QWidget* context, Builder builder, DetailsMetaPresentOptions options,
                                     std::optional<std::type_index> resultType) {
  if (usesDialog(context, options.dialogInMid)) {
    DetailsMetaSheet* sheet = builder(true);
    DialogSize size;
    size.width = options.dialogWidth;
    size.maxHeight = 620;
    if (options.fullHeight) size.exactHeight = INT_MAX;
    return openCenteredDialog(context, sheet, size, resultType);
  }
  DetailsMetaSheet* sheet = builder(false);
  return openSheetArea(context, sheet, 0, resultType);
}

// ---- cards and rows --------------------------------------------------------------------------

DetailsMetaCard::DetailsMetaCard(QList<QWidget*> rows, const std::optional<QString>& title, QWidget* parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("details_meta_card"));
  setAttribute(Qt::WA_StyledBackground);
  // The rule names the card's object name, so frames inside it, such as the divider lines, do not
  // get the border and the round corners as well.
  setStyleSheet(QStringLiteral("#details_meta_card { background: %1; border: 1px solid %2; border-radius: 14px; }")
                    .arg(overlay::css(overlay::surface()), overlay::css(metaDivider())));
  auto* column = new QVBoxLayout(this);
  // The 1 px margin leaves room for the border, which the rows and dividers would otherwise cover.
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  if (title) {
    auto* label = new QLabel(*title, this);
    label->setObjectName(QStringLiteral("details_meta_card_title"));
    QFont f = label->font();
    f.setPixelSize(12);
    f.setWeight(QFont::DemiBold);
    label->setFont(f);
    label->setContentsMargins(12, 10, 12, 6);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;")
                             .arg(overlay::css(overlay::muted())));
    column->addWidget(label);
    column->addWidget(metaDividerLine(this));
  }
  for (QWidget* row : rows) column->addWidget(row);
}

DetailsMetaRow::DetailsMetaRow(const QString& label, const QString& value, bool isFirst, bool emphasize,
                               QWidget* parent)
    : QWidget(parent), _divider(!isFirst) {
  setObjectName(QStringLiteral("details_meta_row"));
  auto* row = new QHBoxLayout(this);
  // A row with a divider gets 11 above instead of 10, as its top pixel belongs to the line; the
  // text keeps the same distance in every row.
  row->setContentsMargins(12, 10 + (_divider ? 1 : 0), 12, 10);
  row->setSpacing(0);
  auto* l = new QLabel(label, this);
  l->setObjectName(QStringLiteral("details_meta_label"));
  QFont lf = l->font();
  lf.setPixelSize(13);
  l->setFont(lf);
  l->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;")
                       .arg(overlay::css(overlay::muted())));
  row->addWidget(l, 0, Qt::AlignTop);
  row->addSpacing(16);
  row->addStretch(1);
  _value = new LineElidedLabel(value, this);
  _value->setObjectName(QStringLiteral("details_meta_value"));
  _value->setMaxLines(3);
  _value->setAlignment(Qt::AlignRight | Qt::AlignTop);
  if (emphasize) {
    _value->setPixelSize(14, 700);
  } else {
    _value->setPixelSize(13, 500);
  }
  _value->setColor(overlay::text());
  // The value has the same stretch factor as the empty space before it, so the two share the spare
  // width.
  row->addWidget(_value, 1, Qt::AlignTop);
}

void DetailsMetaRow::paintEvent(QPaintEvent*) {
  if (!_divider) return;
  // The colour is looked up at each paint, unlike that of the divider lines, which is set when
  // they are built.
  QPainter(this).fillRect(QRect(0, 0, width(), 1), metaDivider());
}

DetailsMetaHeader::DetailsMetaHeader(QWidget* thumbnail, const QString& title, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("details_meta_header_row"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* box = new QWidget(this);
  box->setFixedSize(88, 88);
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  // Without a thumbnail the box stays empty but keeps its 88 × 88, so the title starts at the same
  // place.
  if (thumbnail) {
    thumbnail->setParent(box);
    boxLayout->addWidget(thumbnail);
  }
  // Clips the thumbnail to the box, whatever size it insists on.
  box->setMask(QRegion(QRect(0, 0, 88, 88), QRegion::Rectangle));
  row->addWidget(box, 0, Qt::AlignTop);
  auto* t = new QLabel(title, this);
  t->setObjectName(QStringLiteral("details_meta_title"));
  kit::markOverlayTitle(t);
  t->setWordWrap(true);
  QFont f = t->font();
  f.setPixelSize(16);
  f.setBold(true);
  t->setFont(f);
  t->setStyleSheet(QStringLiteral("color: %1;").arg(overlay::css(overlay::text())));
  row->addWidget(t, 1, Qt::AlignTop);
}

}  // namespace tavoro
