/*
 * Builds a scrolling column of cards from the summary model and keeps it in step with the model's
 * `changed` signal. The constructor lays out the fixed parts, namely the header, the identity card
 * and a closing stretch, and `_rebuild` then fills in or inserts the rest. For each part
 * `_rebuild` compares the model with a copy of what was last shown and makes new widgets where
 * they differ. While the panel is hidden a change just marks it stale, and the next show event
 * catches up. Cards are placed by column index, so the order in which `_rebuild` handles them
 * matters.
 */
#include "screens/admin/products/add_product/add_product_summary_panel.h"

#include <QEvent>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/services/theme_service.h"
#include "screens/admin/products/add_product/add_product_summary_model.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/catalog/product_thumbnail.h"
#include "widgets/shared/detail/quick_view_sidebar.h"
#include "widgets/shared/forms/wrap_layout.h"
#include "widgets/shared/status_pill.h"

namespace tavoro {

namespace {

constexpr int kSummaryLabelWidth = 96;
constexpr int kSummaryImageSide = 72;

// The label is made without a parent, so the caller must put it in a layout whose widget then owns
// it. The colour goes into `WindowText`, the palette role a plain `QLabel` draws its text with.
QLabel* summaryText(const QString& text, int pixelSize, bool bold, const QColor& colour, const QString& name) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

// The picked bytes, rounded to the summary's 14 px corners.
class SummaryPickedImage : public QWidget {
 public:
  explicit SummaryPickedImage(const QByteArray& bytes) {
    _pixmap.loadFromData(bytes);
    setFixedSize(kSummaryImageSide, kSummaryImageSide);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(rect(), 14, 14);
    painter.setClipPath(clip);
    // Bytes that do not decode leave a null pixmap, which is drawn as a flat block in the border
    // colour.
    if (_pixmap.isNull()) {
      painter.fillRect(rect(), ColorsConfig::dynamicBorder());
      return;
    }
    // Scaled to cover the square, then centred so that the overflow is cut evenly. A 144x96
    // picture becomes 108x72 and is drawn at x = (72 - 108) / 2 = -18, losing 18 px on each side.
    const QPixmap scaled = _pixmap.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
  }

 private:
  QPixmap _pixmap;
};

// Picked bytes take precedence over a URL. Both kinds of widget get the same object name, so
// `_rebuild` tells them apart by type, not by name.
QWidget* summaryImage(const AddProductSummaryModel& model) {
  QWidget* image = nullptr;
  if (model.image().bytes) {
    image = new SummaryPickedImage(*model.image().bytes);
  } else {
    image = new ProductThumbnail(model.image().url, model.details().name, {}, kSummaryImageSide, 14);
  }
  image->setObjectName(QStringLiteral("summary_image"));
  return image;
}

// The trimmed, non-blank texts as pills; "—" when none remain.
QWidget* summaryTags(const QStringList& texts) {
  QStringList shown;
  for (const QString& text : texts)
    if (!text.trimmed().isEmpty()) shown << text.trimmed();
  if (shown.isEmpty()) return new QuickViewValue(std::nullopt);
  auto* holder = new QWidget();
  holder->setObjectName(QStringLiteral("summary_tags"));
  auto* flow = new WrapLayout(holder, 6, 6);
  flow->setContentsMargins(0, 0, 0, 0);
  const QColor primary = ColorsConfig::dynamicPrimary();
  const ThemeService* theme = ThemeService::to();
  QColor fill = primary;
  // A missing theme service counts as light mode. The alpha survives into the style sheet because
  // the colour is written as `HexArgb`; the default name format would drop it.
  fill.setAlphaF(theme && theme->isDarkMode() ? 0.18 : 0.10);
  for (const QString& text : shown) {
    QLabel* chip = summaryText(text, 12, false, primary, QStringLiteral("summary_tag"));
    QFont font = chip->font();
    font.setWeight(QFont::DemiBold);
    chip->setFont(font);
    chip->setContentsMargins(10, 4, 10, 4);
    // The selector matches the object name given to `summaryText` above, so the two strings must
    // change together.
    chip->setStyleSheet(QStringLiteral("QLabel#summary_tag { background: %1; border-radius: 14px; color: %2; }")
                            .arg(fill.name(QColor::HexArgb), primary.name(QColor::HexArgb)));
    flow->addWidget(chip);
  }
  return holder;
}

QWidget* summaryRow(const QString& label, QWidget* value) {
  return new QuickViewDetailRow(label, value, kSummaryLabelWidth);
}

// A plain `QString` passed here becomes a set optional even when it is empty, so `QuickViewValue`
// receives an empty text in that case, not `nullopt`.
QWidget* summaryValueRow(const QString& label, const std::optional<QString>& text) {
  return summaryRow(label, new QuickViewValue(text));
}

SectionCard* summaryCard(const QString& title, const std::vector<QWidget*>& rows, const QString& name) {
  SectionCardOptions options;
  options.title = title;
  auto* card = new SectionCard(new QuickViewDetailRows(rows), options);
  card->setObjectName(name);
  return card;
}

}  // namespace

AddProductSummaryPanel::AddProductSummaryPanel(AddProductSummaryModel* model, QWidget* parent)
    : QFrame(parent), _model(model) {
  setObjectName(QStringLiteral("add_product_summary_panel"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
  setPalette(palette);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(1, 0, 0, 0);  // room for the left border line
  _scroll = new QScrollArea(this);
  _scroll->setObjectName(QStringLiteral("summary_scroll"));
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->viewport()->setAutoFillBackground(false);
  outer->addWidget(_scroll);

  _content = new QWidget();
  _content->setObjectName(QStringLiteral("summary_content"));
  _content->setAutoFillBackground(false);
  _column = new QVBoxLayout(_content);
  _column->setContentsMargins(16, 16, 16, 16);
  _column->setSpacing(16);
  auto* header = new QVBoxLayout();
  header->setSpacing(2);
  header->addWidget(summaryText(QStringLiteral("Product Summary"), 14, true, ColorsConfig::dynamicTextPrimary(),
                                QStringLiteral("summary_title")));
  header->addWidget(summaryText(QStringLiteral("Read-only — fills in as you complete each step."), 12, false,
                                ColorsConfig::dynamicTextSecondary(), QStringLiteral("summary_subtitle")));
  _column->addLayout(header);

  // Identity card: the image, the name, the code and the status pill.
  auto* body = new QWidget();
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(16, 16, 16, 16);
  row->setSpacing(12);
  auto* imageSlot = new QVBoxLayout();
  imageSlot->setContentsMargins(0, 0, 0, 0);
  row->addLayout(imageSlot);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(4);
  _name = summaryText(QString(), 15, true, ColorsConfig::dynamicTextPrimary(), QStringLiteral("summary_name"));
  _name->setWordWrap(true);
  // Room for two lines plus 2 px, so a longer name cannot push the card taller. With a line
  // spacing of 18 the limit is 38.
  _name->setMaximumHeight(_name->fontMetrics().lineSpacing() * 2 + 2);
  texts->addWidget(_name);
  _code = summaryText(QString(), 12, false, ColorsConfig::dynamicTextSecondary(), QStringLiteral("summary_code"));
  texts->addWidget(_code);
  // `_rebuild` inserts the status pill at index 2, between the code and this stretch.
  texts->addStretch(1);
  row->addLayout(texts, 1);
  _identity = new SectionCard(body);
  _identity->setObjectName(QStringLiteral("summary_identity_card"));
  _column->addWidget(_identity);
  // Stays last in the column, since later cards are inserted at indexes before it; it keeps them
  // packed at the top when there is spare height.
  _column->addStretch(1);
  _scroll->setWidget(_content);

  if (model) connect(model, &AddProductSummaryModel::changed, this, &AddProductSummaryPanel::_onChanged);
  // The first run finds every `_shown…` copy unset and so builds each part, leaving out
  // specifications when there are none. It needs the layouts above in place. Without a model it
  // returns early and the name and code stay blank.
  _rebuild();
}

void AddProductSummaryPanel::_onChanged() {
  // `isHidden` is about this widget's own state. When just an ancestor is invisible it returns
  // false, and the rebuild happens at once.
  if (isHidden()) {
    _stale = true;
    return;
  }
  _rebuild();
}

void AddProductSummaryPanel::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  // Catches up on changes that arrived while hidden; without a pending change, showing the panel
  // again costs no rebuild.
  if (_stale) _rebuild();
}

// The old card leaves the layout before the new one goes in, so `index` must be counted as if the
// slot were already empty. A null `card` just empties the slot.
void AddProductSummaryPanel::_replace(QWidget*& slot, QWidget* card, int index) {
  if (slot) {
    _column->removeWidget(slot);
    // `deleteLater` keeps the old card alive until the event loop runs, and outside the layout it
    // would still be painted at its old place, so it is hidden first.
    slot->hide();
    slot->deleteLater();
  }
  slot = card;
  if (card) _column->insertWidget(index, card);
}

void AddProductSummaryPanel::_rebuild() {
  _stale = false;
  // `_model` is a `QPointer`, so it turns null when the model is destroyed; the panel then keeps
  // what it last showed.
  if (!_model) return;
  const AddProductSummaryModel& model = *_model;
  const ProductDetailsDraft& details = model.details();
  // These casts rely on the constructor's structure: the identity body has a horizontal row with
  // the image slot at item 0 and the text column at item 1. Reordering that row breaks the lookups
  // here and below.
  auto* identityBody = static_cast<SectionCard*>(_identity)->body();
  auto* identityRow = static_cast<QHBoxLayout*>(identityBody->layout());
  auto* texts = static_cast<QVBoxLayout*>(identityRow->itemAt(1)->layout());

  // Identity: texts in place; the picture and the pill only when theirs changed.
  const QString name = details.name.trimmed();
  _name->setText(name.isEmpty() ? QStringLiteral("Untitled product") : name);
  QPalette namePalette = _name->palette();
  namePalette.setColor(QPalette::WindowText,
                       name.isEmpty() ? ColorsConfig::dynamicTextSecondary() : ColorsConfig::dynamicTextPrimary());
  _name->setPalette(namePalette);
  const QString code = details.code.trimmed();
  _code->setText(code.isEmpty() ? QStringLiteral("Code auto-generated") : code);
  if (!_shownImage || *_shownImage != model.image()) {
    // Deleting a widget also takes it out of its layout, so the slot is empty again before the new
    // image is added.
    delete _image;
    _image = summaryImage(model);
    static_cast<QVBoxLayout*>(identityRow->itemAt(0)->layout())->addWidget(_image, 0, Qt::AlignTop);
    _shownImage = model.image();
  } else if (auto* thumbnail = dynamic_cast<ProductThumbnail*>(_image)) {
    // The picture is unchanged but the name may not be, and the thumbnail was built with it. A
    // picked image does not use the name, so the cast yields null and nothing happens.
    thumbnail->setName(details.name);
  }
  // The outer optional says whether a pill was ever made, the inner one whether the model has a
  // status. A first run without a status therefore still creates the pill, with "Draft" set as its
  // fallback.
  if (!_shownStatus || *_shownStatus != model.status()) {
    delete _status;
    StatusPillLabelOptions pillOptions;
    pillOptions.fallback = QStringLiteral("Draft");
    pillOptions.size = StatusPillSize::compact;
    StatusPill* pill = StatusPill::forLabel(model.status(), pillOptions);
    pill->setObjectName(QStringLiteral("summary_status"));
    texts->insertWidget(2, pill, 0, Qt::AlignLeft);
    _status = pill;
    _shownStatus = model.status();
  }

  // The cards after the header (0) and the identity card (1).
  const bool detailsChanged = !_shownDetails || _shownDetails->categoryLabel != details.categoryLabel ||
                              _shownDetails->brandLabel != details.brandLabel ||
                              _shownDetails->shelfLabel != details.shelfLabel || _shownDetails->tags != details.tags ||
                              _shownDetails->description != details.description;
  if (detailsChanged) {
    _replace(_detailsCard,
             summaryCard(QStringLiteral("Details"),
                         {summaryValueRow(QStringLiteral("Category"), details.categoryLabel),
                          summaryValueRow(QStringLiteral("Brand"), details.brandLabel),
                          summaryValueRow(QStringLiteral("Shelf"), details.shelfLabel),
                          summaryRow(QStringLiteral("Tags"), summaryTags(details.tags)),
                          summaryValueRow(QStringLiteral("Description"), details.description)},
                         QStringLiteral("summary_details_card")),
             2);
  }
  // Stored on every run, even when just the name or code differed.
  _shownDetails = details;
  if (!_shownSpecs || *_shownSpecs != model.specs()) {
    // Stays null when the list is empty, so `_replace` removes the old card and the column has no
    // specifications card at all.
    QWidget* card = nullptr;
    if (!model.specs().isEmpty()) {
      std::vector<QWidget*> rows;
      for (const ProductSpecDraft& spec : model.specs()) rows.push_back(summaryValueRow(spec.name, spec.value));
      card = summaryCard(QStringLiteral("Specifications"), rows, QStringLiteral("summary_specs_card"));
    }
    _replace(_specsCard, card, 3);
    _shownSpecs = model.specs();
  }
  // The cards below shift by one with the specifications card. With it they sit at 4 and 5,
  // without it at 3 and 4. This must be read after the specifications step, which can add or
  // remove that card.
  const int afterSpecs = _specsCard ? 4 : 3;
  const ProductVariantTypeDraft& type = model.variantType();
  if (!_shownVariantType || *_shownVariantType != type) {
    _replace(_variantTypeCard,
             summaryCard(QStringLiteral("Variant Type"),
                         {summaryValueRow(QStringLiteral("Type"), type.typeLabel),
                          summaryRow(QStringLiteral("Options"), summaryTags(type.optionLabels))},
                         QStringLiteral("summary_variant_type_card")),
             afterSpecs);
    _shownVariantType = type;
  }
  const ProductVariantDraft& variant = model.variant();
  if (!_shownVariant || *_shownVariant != variant) {
    _replace(_variantCard,
             summaryCard(QStringLiteral("First Variant"),
                         {summaryRow(QStringLiteral("Selected"), summaryTags(variant.selectedOptionLabels)),
                          summaryValueRow(QStringLiteral("SKU"), variant.sku),
                          summaryValueRow(QStringLiteral("Name"), variant.name),
                          summaryValueRow(QStringLiteral("Price"), variant.price),
                          summaryValueRow(QStringLiteral("Unit"), variant.unitLabel)},
                         QStringLiteral("summary_variant_card")),
             afterSpecs + 1);
    _shownVariant = variant;
  }
}

void AddProductSummaryPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  // Drawn in the 1 px left margin that the outer layout keeps free, so the scroll area does not
  // cover it.
  painter.fillRect(QRect(0, 0, 1, height()), ColorsConfig::dynamicBorder());
}

void AddProductSummaryPanel::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  // The line's colour is looked up at paint time, so a repaint is enough to renew it.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) update();
}

}  // namespace tavoro
