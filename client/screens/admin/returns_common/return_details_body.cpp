/*
 * Builds the widgets that return details are shown in: painted item lines, titled cards, a body
 * that swaps between views, and a page's app bar. refresh() is the centre of the body: it rebuilds
 * the header, picks one view from the record, loading and error state, puts it in the stack in
 * place of the last one and queues afterBuild(). The subclass supplies that state through virtual
 * methods, so the first refresh() has to wait until the subclass is constructed. Colours are
 * copied into the pieces as they are built, which is why a theme change builds them anew.
 */
#include "screens/admin/returns_common/return_details_body.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "app/config/colors_config.h"
#include "app/navigator/session_chrome.h"
#include "locator.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/app_bar/app_back_button.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_zelka_button.h"
#include "screens/admin/returns_common/return_rules.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/selection/non_selectable.h"

namespace tavoro {

// ---- Pieces of the sections -------------------------------------------------------------------

ReturnDetailsColors ReturnDetailsColors::current() {
  // A snapshot of the theme at the time of the call; take a fresh one for each build, as widgets
  // made from an older one keep the old colours.
  return {quickViewValueStyle().color, quick_view::muted(), ColorsConfig::dynamicBorder()};
}

QWidget* returnDetailsRow(const QString& label, const QString& value, const ReturnDetailsColors& colors) {
  auto* row = new LabeledDetailRow(label, value, colors.value, colors.muted);
  // The object name comes from the label, so "Return Date" gives "return_row_return_date";
  // changing a label also changes the name the row is found by.
  row->setObjectName(QStringLiteral("return_row_") + label.toLower().replace(QLatin1Char(' '), QLatin1Char('_')));
  return row;
}

SectionCard* returnDetailsSection(const QString& title, const std::vector<QWidget*>& rows, const QString& objectName) {
  SectionCardOptions options;
  options.title = title;
  auto* card = new SectionCard(new LabeledDetailRows(rows), options);
  card->setObjectName(objectName);
  return card;
}

QString formatReturnItemQuantity(double quantity) {
  // Below 1e15 a whole double is exact and fits qint64, so the cast loses nothing: 3.0 gives "3".
  // Larger values, infinities and NaN go to the general form below.
  if (std::isfinite(quantity) && quantity == std::floor(quantity) && std::abs(quantity) < 1e15)
    return QString::number(qint64(quantity));
  // Uses the fewest digits that read back as the same double, without an exponent: 2.5 gives
  // "2.5", not "2.500000".
  return QString::number(quantity, 'f', QLocale::FloatingPointShortest);
}

QString returnItemsTitle(std::size_t lineCount) {
  if (lineCount == 0) return QStringLiteral("Items");
  return QStringLiteral("Items (") + formatCustomerReturnItemCount(qint64(lineCount)) + QLatin1Char(')');
}

QString returnItemsPlaceholder(qint64 itemCount) {
  // A count of 4 gives "4 items", which covers a record that knows its item count while its lines
  // are not at hand.
  return itemCount < 1 ? QStringLiteral("No items") : formatCustomerReturnItemCount(itemCount);
}

namespace {

constexpr int kItemRowPaddingV = 10;
constexpr int kItemRowPaddingH = 16;
constexpr int kItemRowLineGap = 2;
constexpr int kItemRowTotalGap = 12;

// Both sizeHint() and paintEvent() get their fonts here, so the height reserved for a row matches
// what is drawn in it.
QFont returnItemFont(int pixelSize, QFont::Weight weight) {
  QFont font = QApplication::font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

// A 1 px rule between two item rows.
class ReturnItemDivider : public QWidget {
 public:
  explicit ReturnItemDivider(QColor color) : _color(color) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), _color);
  }

 private:
  QColor _color;
};

}  // namespace

ReturnItemRow::ReturnItemRow(QString name, QStringList parts, double total, ReturnDetailsColors colors,
                             QWidget* parent)
    : QWidget(parent), _name(std::move(name)), _parts(std::move(parts)), _total(total), _colors(std::move(colors)) {
  setObjectName(QStringLiteral("return_item_row"));
  // The text is painted rather than held in labels, so the name has to be given to assistive tools
  // explicitly.
  setAccessibleName(_name);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString ReturnItemRow::totalText() const { return formatCustomerReturnAmount(_total); }

QSize ReturnItemRow::sizeHint() const {
  const QFontMetrics name(returnItemFont(14, QFont::DemiBold));
  const QFontMetrics detail(returnItemFont(12, QFont::Normal));
  // Padding above and below, two text lines and the gap: with line heights of 19 and 16 that is 20
  // + 19 + 2 + 16 = 57. The vertical size policy is fixed, so this is the row's height; change it
  // together with the offsets in paintEvent().
  return {240, kItemRowPaddingV * 2 + name.height() + kItemRowLineGap + detail.height()};
}

QSize ReturnItemRow::minimumSizeHint() const { return {120, sizeHint().height()}; }

void ReturnItemRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QFont nameFont = returnItemFont(14, QFont::DemiBold);
  const QFont detailFont = returnItemFont(12, QFont::Normal);
  const QFont totalFont = returnItemFont(14, QFont::DemiBold);
  const QFontMetrics nameMetrics(nameFont);
  const QFontMetrics detailMetrics(detailFont);
  const QFontMetrics totalMetrics(totalFont);

  const QString total = totalText();
  const int totalWidth = totalMetrics.horizontalAdvance(total);
  const QRect inner = rect().adjusted(kItemRowPaddingH, kItemRowPaddingV, -kItemRowPaddingH, -kItemRowPaddingV);
  // The total keeps its full width and the name gives way. In a row 300 wide with a total 60 wide,
  // inner is 268 and the text gets 268 - 60 - 12 = 196. The clamp keeps the width from going
  // negative in a very narrow row.
  const int textWidth = std::max(0, inner.width() - totalWidth - kItemRowTotalGap);

  painter.setFont(totalFont);
  painter.setPen(_colors.value);
  // QRect::right() is the last pixel inside the rectangle, hence the + 1: with inner spanning 16
  // to 283 and a total 60 wide, the text starts at 224 and ends at 283.
  painter.drawText(QRect(inner.right() - totalWidth + 1, inner.top(), totalWidth, nameMetrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, total);

  // The pen is still the value colour set for the total, so the name must be drawn before the pen
  // turns muted.
  painter.setFont(nameFont);
  painter.drawText(QRect(inner.left(), inner.top(), textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   nameMetrics.elidedText(_name, Qt::ElideRight, textWidth));

  painter.setFont(detailFont);
  painter.setPen(_colors.muted);
  const int detailTop = inner.top() + nameMetrics.height() + kItemRowLineGap;
  painter.drawText(QRect(inner.left(), detailTop, textWidth, detailMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   detailMetrics.elidedText(detailText(), Qt::ElideRight, textWidth));
}

// The title counts the rows, while itemCount is used just for the placeholder: no rows and a count
// of 4 give the title "Items" over the text "4 items".
SectionCard* returnItemsSection(const std::vector<ReturnItemRow*>& rows, qint64 itemCount,
                                const ReturnDetailsColors& colors) {
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (rows.empty()) {
    auto* text = new QLabel(returnItemsPlaceholder(itemCount));
    text->setObjectName(QStringLiteral("return_items_placeholder"));
    text->setContentsMargins(16, 12, 16, 12);
    QFont font = returnItemFont(13, QFont::Normal);
    text->setFont(font);
    text->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(colors.muted.name()));
    column->addWidget(text);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The divider goes before each row but the first, so three rows get two dividers and none
    // trails at the end.
    if (i > 0) column->addWidget(new ReturnItemDivider(colors.border));
    column->addWidget(rows[i]);
  }
  SectionCardOptions options;
  options.title = returnItemsTitle(rows.size());
  auto* card = new SectionCard(body, options);
  card->setObjectName(QStringLiteral("return_items_section"));
  return card;
}

// ---- The body ---------------------------------------------------------------------------------

QString ReturnDetailsBodyBase::titleFor(const QString& code) { return code == kReturnBlank ? kFallbackTitle : code; }

std::optional<QString> ReturnDetailsBodyBase::subtitleFor(const QString& name) {
  // The blank marker stands for a missing name, so it becomes no subtitle at all instead of a lone
  // dash.
  if (name == kReturnBlank) return std::nullopt;
  return name;
}

// Sets up the empty frame and stops there. Calling refresh() here would reach pure virtual methods
// before the subclass exists; start() makes the first call instead.
ReturnDetailsBodyBase::ReturnDetailsBodyBase(bool ownHeader, QWidget* parent) : QWidget(parent), _ownHeader(ownHeader) {
  auto* headerHost = new QWidget();
  _headerSlot = new QVBoxLayout(headerHost);
  _headerSlot->setContentsMargins(0, 0, 0, 0);
  headerHost->setVisible(ownHeader);
  auto* bodyHost = new QWidget();
  _stack = new QStackedLayout(bodyHost);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QuickViewSidebarScaffold(headerHost, bodyHost));
  // Replaces the header and the shown view, so pointers to them must not be kept across a theme
  // change. It also queues afterBuild() again, with the record unchanged.
  kit::onThemeChange(this, [this] { refresh(); });
}

void ReturnDetailsBodyBase::rebuildHeader() {
  if (!_ownHeader) return;
  if (_header) {
    _headerSlot->removeWidget(_header);
    _header->deleteLater();
    _header = nullptr;
  }
  // headerTexts() is called only with a record at hand, so a subclass may read its record there
  // without a check.
  const ReturnDetailsHeaderTexts texts = hasRecord() ? headerTexts() : ReturnDetailsHeaderTexts{kFallbackTitle, {}, {}};
  QuickViewSidebarHeaderConfig config;
  config.icon = AppIcon::assignmentReturn;
  config.title = texts.title;
  config.subtitle = texts.subtitle;
  if (texts.statusLabel) {
    auto* pill = new DatatableStatusPill(*texts.statusLabel);
    pill->setObjectName(QStringLiteral("return_status_pill"));
    config.status = pill;
  }
  QPointer<ReturnDetailsBodyBase> self{this};
  config.onClose = [self] {
    if (self) self->closeRequested();
  };
  _header = new QuickViewSidebarHeader(std::move(config));
  _header->setObjectName(QStringLiteral("return_details_header"));
  if (_header->closeButton()) {
    _header->closeButton()->setObjectName(QStringLiteral("return_details_close"));
    NonSelectable::apply(_header->closeButton());
  }
  _headerSlot->addWidget(_header);
}

void ReturnDetailsBodyBase::refresh() {
  rebuildHeader();
  QWidget* next = nullptr;
  // Tested before the loading and error states, so a repeated read leaves the cards on screen.
  // After a failed one error() is set although the cards are still what is shown.
  if (hasRecord()) {
    const std::vector<QWidget*> built = sections();
    auto* cards = new QuickViewSidebarCards(QList<QWidget*>(built.begin(), built.end()));
    cards->setObjectName(QStringLiteral("return_details_cards"));
    next = cards;
  } else if (_loading) {
    next = new QuickViewSidebarSkeleton({4, 3, 3});
    next->setObjectName(QStringLiteral("return_details_skeleton"));
  } else if (_error) {
    // Stays empty without a loader, since there would be nothing to run again.
    std::function<void()> retry;
    if (hasLoader()) {
      QPointer<ReturnDetailsBodyBase> self{this};
      retry = [self] {
        if (self) self->retryLoad();
      };
    }
    auto* error = new QuickViewSidebarError(*_error, retry);
    error->setObjectName(QStringLiteral("return_details_error"));
    if (error->retryButton()) error->retryButton()->setObjectName(QStringLiteral("return_details_retry"));
    next = error;
  } else {
    // Reached, for example, by a body started with neither record nor loader. A loader that finds
    // nothing sets the same text as _error and so takes the branch above, with a retry.
    auto* missing = new QuickViewSidebarError(kNotFound);
    missing->setObjectName(QStringLiteral("return_details_error"));
    next = missing;
  }
  // Retry leads to _load(), which calls refresh() before it first waits, so the old view's button
  // may still be handling its click here. deleteLater() keeps the view alive until control is back
  // in the event loop, and hide() takes it off the screen meanwhile.
  if (_shown) {
    _stack->removeWidget(_shown);
    _shown->hide();
    _shown->deleteLater();
  }
  _shown = next;
  _stack->addWidget(next);
  _stack->setCurrentWidget(next);

  QPointer<ReturnDetailsBodyBase> self{this};
  // start() runs inside the subclass's constructor, so the report waits until that has finished.
  // Each refresh() queues its own call, and each call sees the record as it is by then, not as it
  // was when built.
  QTimer::singleShot(0, this, [self] {
    if (self) self->afterBuild();
  });
}

// ---- The page -------------------------------------------------------------------------------

ReturnDetailsPageBar::ReturnDetailsPageBar(std::function<void()> onBack, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("return_details_app_bar"));
  setFixedHeight(56);
  const QColor primary = ColorsConfig::dynamicPrimary();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 0, 8, 0);
  row->setSpacing(0);
  _back = new AppBackButton(std::move(onBack), primary, this);
  _back->setObjectName(QStringLiteral("return_details_back"));
  row->addWidget(_back, 0, Qt::AlignVCenter);
  row->addSpacing(8);
  _title = new AppBarTitle(kReturnBlank, {}, this);
  _title->setObjectName(QStringLiteral("return_details_title"));
  // Ignored drops the title's own width from the layout, so a long title takes the space left over
  // rather than pushing out the pill and button.
  _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(_title, 1, Qt::AlignVCenter);
  _pillSlot = new QWidget(this);
  auto* pillRow = new QHBoxLayout(_pillSlot);
  pillRow->setContentsMargins(8, 0, 4, 0);
  row->addWidget(_pillSlot, 0, Qt::AlignVCenter);
  auto* zelka = new AppZelkaButton(primary, this);
  SessionChrome::follow(zelka, Locator::instance().find<AuthState>());
  NonSelectable::apply(zelka);
  row->addWidget(zelka, 0, Qt::AlignVCenter);
  NonSelectable::apply(_back);
  // The icon colour was handed over at construction and has to be set again, whereas the
  // background is read from the theme in paintEvent() and needs just a repaint.
  kit::onThemeChange(this, [this] {
    _back->setIconColor(ColorsConfig::dynamicPrimary());
    update();
  });
}

void ReturnDetailsPageBar::setTexts(const ReturnDetailsHeaderTexts& texts) {
  _title->setTexts(texts.title, texts.subtitle.value_or(QString()));
  // The old pill stays in the layout until the event loop deletes it; hidden, it takes no room
  // beside the new one. Clearing _pill makes statusPill() null when the new texts carry no status.
  if (_pill) {
    _pill->hide();
    _pill->deleteLater();
    _pill = nullptr;
  }
  if (texts.statusLabel) {
    auto* pill = new DatatableStatusPill(*texts.statusLabel);
    pill->setObjectName(QStringLiteral("return_status_pill"));
    _pillSlot->layout()->addWidget(pill);
    _pill = pill;
  }
}

void ReturnDetailsPageBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ColorsConfig::dynamicSurface());
}

// The page must not have a layout yet, because one is installed here; bar and body become its
// children. The body takes all the height the bar leaves.
void layoutReturnDetailsPage(QWidget* page, ReturnDetailsPageBar* bar, QWidget* body) {
  page->setAutoFillBackground(true);
  QPalette pal = page->palette();
  pal.setColor(QPalette::Window, quick_view::background());
  page->setPalette(pal);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar);
  column->addWidget(body, 1);
  // The palette holds a copy of the colour, so it must be written again for the new theme.
  kit::onThemeChange(page, [page] {
    QPalette themed = page->palette();
    themed.setColor(QPalette::Window, quick_view::background());
    page->setPalette(themed);
  });
}

}  // namespace tavoro
