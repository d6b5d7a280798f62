/*
 * Builds the two ways of adding a product and suspends until the choice sheet answers, then passes
 * the chosen mode, or none, on unchanged. The scan description is settled before the sheet opens,
 * so it does not follow a later change of layout.
 */
#include "screens/admin/products/product_entry_sheet.h"

#include "widgets/shared/choice_sheet.h"

namespace tavoro {

QCoro::Task<std::optional<ProductEntryMode>> ProductEntrySheet::show(QWidget* context) {
  // The scan wording follows the device: a file is uploaded on a desktop, photographed on a phone.
  const QString scanDescription = choiceUsesDialog(context)
                                      ? QStringLiteral("Upload a catalog or list and check the result")
                                      : QStringLiteral("Photograph a catalog or list and check the result");
  QList<ChoiceSheetOption<ProductEntryMode>> options{
      {ProductEntryMode::manual, AppIcon::edit, QStringLiteral("Manual Entry"),
       QStringLiteral("Fill in one product step by step"), QStringLiteral("product_entry_manual")},
      {ProductEntryMode::scanDocument, AppIcon::description, QStringLiteral("Scan Document"), scanDescription,
       QStringLiteral("product_entry_scanDocument")},
  };
  // The list is moved into the call, so it must not be read after this line. Callers have to
  // handle an empty result as no choice made.
  co_return co_await showChoiceSheet<ProductEntryMode>(context, std::move(options),
                                                       QStringLiteral("How do you want to add them?"),
                                                       QStringLiteral("Add Product"), AppIcon::boxWithPlus);
}

}  // namespace tavoro
