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
    if (_pixmap.isNull()) {
      painter.fillRect(rect(), ColorsConfig::dynamicBorder());
      return;
    }
    const QPixmap scaled = _pixmap.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
  }

 private:
  QPixmap _pixmap;
};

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
  fill.setAlphaF(theme && theme->isDarkMode() ? 0.18 : 0.10);
  for (const QString& text : shown) {
    QLabel* chip = summaryText(text, 12, false, primary, QStringLiteral("summary_tag"));
    QFont font = chip->font();
    font.setWeight(QFont::DemiBold);
    chip->setFont(font);
    chip->setContentsMargins(10, 4, 10, 4);
    chip->setStyleSheet(QStringLiteral("QLabel#summary_tag { background: %1; border-radius: 14px; color: %2; }")
                            .arg(fill.name(QColor::HexArgb), primary.name(QColor::HexArgb)));
    flow->addWidget(chip);
  }
  return holder;
}

QWidget* summaryRow(const QString& label, QWidget* value) {
  return new QuickViewDetailRow(label, value, kSummaryLabelWidth);
}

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

QWidget* summaryIdentityCard(const AddProductSummaryModel& model) {
  auto* body = new QWidget();
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(16, 16, 16, 16);
  row->setSpacing(12);
  row->addWidget(summaryImage(model), 0, Qt::AlignTop);
  auto* column = new QVBoxLayout();
  column->setSpacing(4);
  const QString name = model.details().name.trimmed();
  QLabel* title = summaryText(name.isEmpty() ? QStringLiteral("Untitled product") : name, 15, true,
                              name.isEmpty() ? ColorsConfig::dynamicTextSecondary() : ColorsConfig::dynamicTextPrimary(),
                              QStringLiteral("summary_name"));
  title->setWordWrap(true);
  title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
  column->addWidget(title);
  const QString code = model.details().code.trimmed();
  QLabel* codeLabel = summaryText(code.isEmpty() ? QStringLiteral("Code auto-generated") : code, 12, false,
                                  ColorsConfig::dynamicTextSecondary(), QStringLiteral("summary_code"));
  column->addWidget(codeLabel);
  StatusPillLabelOptions pillOptions;
  pillOptions.fallback = QStringLiteral("Draft");
  pillOptions.size = StatusPillSize::compact;
  StatusPill* pill = StatusPill::forLabel(model.status(), pillOptions);
  pill->setObjectName(QStringLiteral("summary_status"));
  column->addWidget(pill, 0, Qt::AlignLeft);
  column->addStretch(1);
  row->addLayout(column, 1);
  auto* card = new SectionCard(body);
  card->setObjectName(QStringLiteral("summary_identity_card"));
  return card;
}

}  // namespace

AddProductSummaryPanel::AddProductSummaryPanel(AddProductSummaryModel* model, QWidget* parent)
    : QFrame(parent), _model(model) {
  setObjectName(QStringLiteral("add_product_summary_panel"));
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(1, 0, 0, 0);  // room for the left border line
  _scroll = new QScrollArea(this);
  _scroll->setObjectName(QStringLiteral("summary_scroll"));
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->viewport()->setAutoFillBackground(false);
  column->addWidget(_scroll);
  if (model) connect(model, &AddProductSummaryModel::changed, this, &AddProductSummaryPanel::_onChanged);
  _rebuild();
}

void AddProductSummaryPanel::_onChanged() {
  if (isHidden()) {
    _stale = true;
    return;
  }
  _rebuild();
}

void AddProductSummaryPanel::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  if (_stale) _rebuild();
}

void AddProductSummaryPanel::_rebuild() {
  _stale = false;
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ColorsConfig::dynamicBackground());
  setPalette(palette);
  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("summary_content"));
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(16);

  auto* header = new QVBoxLayout();
  header->setSpacing(2);
  header->addWidget(summaryText(QStringLiteral("Product Summary"), 14, true, ColorsConfig::dynamicTextPrimary(),
                                QStringLiteral("summary_title")));
  header->addWidget(summaryText(QStringLiteral("Read-only — fills in as you complete each step."), 12, false,
                                ColorsConfig::dynamicTextSecondary(), QStringLiteral("summary_subtitle")));
  column->addLayout(header);

  if (_model) {
    const AddProductSummaryModel& model = *_model;
    const ProductDetailsDraft& details = model.details();
    column->addWidget(summaryIdentityCard(model));
    column->addWidget(summaryCard(QStringLiteral("Details"),
                                  {summaryValueRow(QStringLiteral("Category"), details.categoryLabel),
                                   summaryValueRow(QStringLiteral("Brand"), details.brandLabel),
                                   summaryValueRow(QStringLiteral("Shelf"), details.shelfLabel),
                                   summaryRow(QStringLiteral("Tags"), summaryTags(details.tags)),
                                   summaryValueRow(QStringLiteral("Description"), details.description)},
                                  QStringLiteral("summary_details_card")));
    if (!model.specs().isEmpty()) {
      std::vector<QWidget*> rows;
      for (const ProductSpecDraft& spec : model.specs()) rows.push_back(summaryValueRow(spec.name, spec.value));
      column->addWidget(summaryCard(QStringLiteral("Specifications"), rows, QStringLiteral("summary_specs_card")));
    }
    const ProductVariantTypeDraft& type = model.variantType();
    column->addWidget(summaryCard(QStringLiteral("Variant Type"),
                                  {summaryValueRow(QStringLiteral("Type"), type.typeLabel),
                                   summaryRow(QStringLiteral("Options"), summaryTags(type.optionLabels))},
                                  QStringLiteral("summary_variant_type_card")));
    const ProductVariantDraft& variant = model.variant();
    column->addWidget(summaryCard(QStringLiteral("First Variant"),
                                  {summaryRow(QStringLiteral("Selected"), summaryTags(variant.selectedOptionLabels)),
                                   summaryValueRow(QStringLiteral("SKU"), variant.sku),
                                   summaryValueRow(QStringLiteral("Name"), variant.name),
                                   summaryValueRow(QStringLiteral("Price"), variant.price),
                                   summaryValueRow(QStringLiteral("Unit"), variant.unitLabel)},
                                  QStringLiteral("summary_variant_card")));
  }
  column->addStretch(1);

  const int scrolled = _scroll->verticalScrollBar() ? _scroll->verticalScrollBar()->value() : 0;
  if (QWidget* old = _scroll->takeWidget()) old->deleteLater();
  _scroll->setWidget(content);
  _content = content;
  if (_scroll->verticalScrollBar()) _scroll->verticalScrollBar()->setValue(scrolled);
}

void AddProductSummaryPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.fillRect(QRect(0, 0, 1, height()), ColorsConfig::dynamicBorder());
}

void AddProductSummaryPanel::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) update();
}

}  // namespace tavoro
