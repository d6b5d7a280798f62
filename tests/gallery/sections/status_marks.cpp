// Status pills, ribbons, status labels and the alert box.
#include "../gallery.h"

#include "shared/models/all_status.h"
#include "widgets/shared/bootstrap_alert.h"
#include "widgets/shared/status_label.h"
#include "widgets/shared/status_pill.h"
#include "widgets/shared/status_ribbon.h"
#include "app/config/colors_config.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace tavoro;

namespace {

// A status made of just a label and a tone, so the labels below can show chosen tones without a
// real status model.
class SampleStatus final : public AllStatus {
 public:
  SampleStatus(QString label, StatusTone tone) : _label(std::move(label)), _tone(tone) {}
  QString label() const override { return _label; }
  StatusTone tone() const override { return _tone; }

 private:
  QString _label;
  StatusTone _tone;
};

// Lays the items out row by row: with 3 columns, item 6 goes to row 6 / 3 = 2, column 6 % 3 = 0.
// The column count is a divisor and must be above zero.
QWidget* grid(const QList<QWidget*>& items, int columns) {
  auto* box = new QWidget();
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(10);
  layout->setVerticalSpacing(8);
  for (int i = 0; i < items.size(); ++i) layout->addWidget(items[i], i / columns, i % columns, Qt::AlignLeft);
  // Column index "columns" is one past the last used one. Giving this empty column the stretch
  // lets it take the spare width, so the items stay packed to the left.
  layout->setColumnStretch(columns, 1);
  return box;
}

// The ribbon argument is a plain function pointer, so callers can pass lambdas only if they
// capture nothing. It must create its ribbon as a child of the widget it receives, which then owns
// it.
QWidget* card(const QString& title, StatusRibbon* (*ribbon)(QWidget*)) {
  auto* box = new QLabel(title);
  // The size is fixed before the ribbon is attached, so the ribbon's parent already has its final
  // 160 by 100.
  box->setFixedSize(160, 100);
  box->setAlignment(Qt::AlignCenter);
  // The theme colors are written into the string as they are now; a later theme change does not
  // reach this card unless it is built again.
  box->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid %2; border-radius: 14px; color: %3; }")
                         .arg(ColorsConfig::dynamicSurface().name(), ColorsConfig::dynamicBorder().name(),
                              ColorsConfig::dynamicTextPrimary().name()));
  // The returned pointer can be dropped because the box is the ribbon's parent.
  ribbon(box);
  return box;
}

}  // namespace

TAVORO_GALLERY_SECTION(status_marks, QStringLiteral("Status marks")) {
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  const int columns = ctx.phone ? 3 : 7;

  QList<QWidget*> pills;
  // The words mix underscores, capitals, a hyphen and spaces to show how forLabel copes with
  // different spellings of a status. The empty string at the end covers a missing status.
  for (const char* word : {"active", "partially_paid", "OUT OF STOCK", "pre-order", "draft", "In Transit", ""}) {
    pills << StatusPill::forLabel(QString::fromUtf8(word));
  }
  QList<QWidget*> outlined;
  for (const char* word : {"completed", "pending", "cancelled", "new", "archived"}) {
    // Only the named option is set; the others keep their defaults.
    outlined << StatusPill::forLabel(QString::fromUtf8(word), {.outlined = true});
  }
  QList<QWidget*> compact;
  for (const char* word : {"paid", "low_stock", "expired", "coming_soon", "returned"}) {
    compact << StatusPill::forLabel(QString::fromUtf8(word), {.size = StatusPillSize::compact});
  }
  // Built directly instead of through forLabel, because "VIP" gets its tone and color from the
  // caller and not from a status word.
  compact << new StatusPill(QStringLiteral("VIP"), StatusTone::neutral, StatusPillSize::regular, true, QColor(0xFF7C3AED));
  column->addWidget(gallery::sampleGroup(QStringLiteral("Pills: regular, outlined, compact"),
                                         {grid(pills, columns), grid(outlined, columns), grid(compact, columns)}));

  // The third card passes an empty label together with "Unknown", so the fallback text is used;
  // the others pass a label and leave the fallback empty.
  const QList<QWidget*> cards{
      card(QStringLiteral("Right, sold"), [](QWidget* c) { return StatusRibbon::forLabel(QStringLiteral("Sold"), {}, StatusRibbonSide::right, c); }),
      card(QStringLiteral("Left, pending"), [](QWidget* c) { return StatusRibbon::forLabel(QStringLiteral("Pending"), {}, StatusRibbonSide::left, c); }),
      card(QStringLiteral("Fallback"), [](QWidget* c) { return StatusRibbon::forLabel(QString(), QStringLiteral("Unknown"), StatusRibbonSide::right, c); }),
      card(QStringLiteral("Out of stock"), [](QWidget* c) { return StatusRibbon::forLabel(QStringLiteral("out_of_stock"), {}, StatusRibbonSide::right, c); })};
  // Two cards and the 10 gap need 330 of width, four need 670, hence two rows on a phone and one
  // on the desktop.
  column->addWidget(gallery::sampleGroup(QStringLiteral("Ribbons"), {grid(cards, ctx.phone ? 2 : 4)}));

  // The first three labels take their color from a status tone, while the light and dark ones are
  // given the same blue, so their two treatments can be compared.
  QList<QWidget*> labels;
  labels << new StatusLabel(SampleStatus(QStringLiteral("Active"), StatusTone::success))
         << new StatusLabel(SampleStatus(QStringLiteral("Pending"), StatusTone::warning))
         << new StatusLabel(SampleStatus(QStringLiteral("Expired"), StatusTone::danger))
         << new LightLabel(QStringLiteral("Light label"), QColor(0xFF1D4ED8))
         << new DarkLabel(QStringLiteral("Dark label"), QColor(0xFF1D4ED8));
  column->addWidget(gallery::sampleGroup(QStringLiteral("Status labels"), {grid(labels, ctx.phone ? 3 : 5)}));

  // A short message next to a long one shows how the box grows when its text wraps.
  column->addWidget(gallery::sampleGroup(
      QStringLiteral("Alert"),
      {new BootstrapAlert(QStringLiteral("POS is disabled for this branch. Checkout is unavailable.")),
       new BootstrapAlert(QStringLiteral("Invalid email or password. Please check your credentials and try again; "
                                         "after five failed attempts the account is locked for fifteen minutes."))}));
  column->addStretch();
  return page;
}
