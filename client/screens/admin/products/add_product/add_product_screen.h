#pragma once
// The page at "/pos/products/add": creates a product in five steps (Details, Image, Specs, Type,
// Variant) that save as they go, or continues a draft given by the query "id". It closes by
// popping itself with the product as last saved (none when nothing was created). A draft that
// could not be read shows the failure with "Retry" instead of a step: a page with a draft id
// never offers to create a product.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/catalog_models.h"
#include "shared/models/product_models.h"

class QHBoxLayout;
class QVBoxLayout;
class TstAddProductWizard;

namespace tavoro {

class AddProductController;
class AddProductStepDetails;
class AddProductStepImage;
class AddProductStepVariant;
class AddProductStepVariantType;
class AddProductSummaryModel;
class AddProductSummaryPanel;
class AppBreadcrumb;
class OutlineButton;
class PrimaryButton;

class AddProductScreen : public QWidget {
  Q_OBJECT
 public:
  enum Step { details = 0, image = 1, specs = 2, type = 3, variant = 4 };
  static constexpr int stepCount = 5;
  static constexpr int summaryPanelMinArea = 980;
  static constexpr int summaryPanelWidth = 420;

  explicit AddProductScreen(std::optional<QString> productId, QWidget* parent = nullptr);
  ~AddProductScreen() override;

  static QString stepLabel(int step);
  // The step a resumed draft opens on: Variant when it has a variant or a variant type whose
  // status (Active when missing) is not "inactive" in any case, else Image.
  static int resumeStep(const QList<ProductVariantType>& types, bool hasVariants);

  bool isResuming() const { return _productId.has_value(); }
  int currentStep() const { return _step; }
  const std::optional<Product>& product() const { return _product; }
  bool isSaving() const { return _saving; }
  bool isLoading() const { return _loading; }
  // A draft id without a loaded product, when no load runs: the page shows the failure and
  // "Retry", and Continue does nothing.
  bool isDraftMissing() const { return isResuming() && !_product && !_loading; }
  AddProductSummaryModel* summaryModel() const { return _model; }
  // The live step widget of the current index (null while loading).
  QWidget* stepWidget() const { return _stepWidget; }
  AddProductSummaryPanel* summaryPanel() const { return _panel; }
  bool showsSummaryPanel() const;
  QString title() const;
  // Empty while loading.
  QString subtitle() const;
  QString continueLabel() const;
  bool canSkip() const;

  // The footer's actions and a chip's tap (each ignored while saving or loading).
  QCoro::Task<void> onContinue();
  void onSkip();
  void onBack();
  void onChipTapped(int step);
  // Pops the page with the current product.
  void leave();
  // Reads the draft again after a failed read ("Retry"); nothing while a read runs or once a
  // draft is loaded.
  void retryLoad();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QCoro::Task<void> _loadExisting();
  // A read of the draft failed: the page shows `reason` (may be empty) with "Retry".
  void _failLoad(const QString& reason);
  QWidget* _buildLoadError();
  QCoro::Task<void> _continueStep();
  // After the first variant was created: the product handed on as Active, then the page closes.
  void _finish();
  void _setProduct(const Product& product);
  void _setStep(int step);
  void _showStep();
  void _refreshChrome();
  void _placePanel();
  QWidget* _buildFooter();

  std::optional<QString> _productId;
  friend class ::TstAddProductWizard;

  // Every step of the page asks this one.
  AddProductController* _ctrl;
  QPointer<AddProductStepDetails> _details;
  QPointer<AddProductStepImage> _image;
  QPointer<AddProductStepVariantType> _variantType;
  QPointer<AddProductStepVariant> _variant;
  AddProductSummaryModel* _model;
  int _step = details;
  std::optional<Product> _product;
  bool _saving = false;
  bool _loading = false;
  bool _firstShown = false;
  // Why the last read of the draft failed (shown under "Failed to load product").
  QString _loadError;

  QWidget* _titleSlot = nullptr;
  QWidget* _titleWidget = nullptr;
  QString _shownTitle;
  QString _shownSubtitle;
  class AddProductStepIndicator* _indicator = nullptr;
  QWidget* _stepArea = nullptr;
  QWidget* _stepHost = nullptr;
  QPointer<QWidget> _stepWidget;
  AddProductSummaryPanel* _panel = nullptr;
  QWidget* _breadcrumbSlot = nullptr;
  AppBreadcrumb* _breadcrumb = nullptr;
  OutlineButton* _backButton = nullptr;
  OutlineButton* _skipButton = nullptr;
  QWidget* _skipGap = nullptr;
  PrimaryButton* _continueButton = nullptr;
};

}  // namespace tavoro
