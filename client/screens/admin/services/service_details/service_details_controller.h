#pragma once
// The state of one service's page or quick view and its only way to the server: the service and
// its images, each tab loaded once (`loadedTabs`), one field edit at a time followed by a fresh
// read, the price on the service's variant, the counter switch that moves at once and back on a
// failure, the status change and the picture upload with their toasts, and the category search of
// the category picker. Each view owns one, registered under its own tag (see `tagFor`), so two
// views of one service never share a controller.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/services/services_rules.h"
#include "shared/models/all_status.h"
#include "shared/models/catalog_models.h"
#include "shared/models/json.h"
#include "shared/models/product_models.h"

namespace tavoro {

class ServiceDetailsController : public QObject {
  Q_OBJECT
 public:
  static inline const QString kNotFound = QStringLiteral("Service not found");
  static inline const QString kDetailsFailed = QStringLiteral("Failed to load service details");
  static inline const QString kImagesFailed = QStringLiteral("Failed to load images");
  static inline const QString kSaveRunning = QStringLiteral("Another change is still being saved");
  static inline const QString kNoVariant = QStringLiteral("This service has no priced variant");
  static inline const QString kPagePrefix = QStringLiteral("service-details-");
  static inline const QString kSidebarPrefix = QStringLiteral("service-details-sidebar-");
  static constexpr int detailsTab = 0;
  static constexpr int imagesTab = 1;

  explicit ServiceDetailsController(QString serviceId, QObject* parent = nullptr);
  ~ServiceDetailsController() override;

  // `prefix` + id + "-" + a text unique to `frame` while it lives.
  static QString tagFor(const QString& prefix, const QString& serviceId, const QObject* frame);
  // The images search body: the first 200 by id, oldest first.
  static Json imagesSearchBody();

  const QString& serviceId() const { return _serviceId; }
  const std::optional<Product>& service() const { return _service; }
  const QList<ProductImage>& images() const { return _images; }
  bool isLoadingDetails() const { return _loadingDetails; }
  bool isLoadingImages() const { return _loadingImages; }
  bool isUploadingImage() const { return _uploadingImage; }
  bool isUpdatingStatus() const { return _updatingStatus; }
  bool isSaving() const { return _saving; }
  const std::optional<QString>& detailsError() const { return _detailsError; }
  const std::optional<QString>& imagesError() const { return _imagesError; }
  const QSet<int>& loadedTabs() const { return _loadedTabs; }
  QObject* context() const { return _context; }

  // Stores the view the requests and the file picker run with, then loads the details once.
  QCoro::Task<void> init(QPointer<QObject> context);
  // Loads the tab's data unless it was loaded (or failed) before.
  QCoro::Task<void> loadTab(int index);
  // Forgets that the tab was loaded and loads it again.
  QCoro::Task<void> refreshTab(int index);
  // Reads the service: none in the answer is "Service not found"; a failure is "Failed to load
  // service details" with the service shown before kept. Without `force` nothing while a read
  // runs; an answer of a read that a newer one replaced is dropped.
  QCoro::Task<void> loadDetails(bool force = false);
  // Reads the first 200 images likewise ("Failed to load images").
  QCoro::Task<void> loadImages(bool force = false);
  // PATCHes `changes` (one key), then reads the service again. A failure reaches the caller (the
  // editor stays open); so does an edit made while another saves, which is not sent.
  QCoro::Task<void> patchField(Json changes);
  // PATCHes the price of the service's variant (as typed), then reads the service again. Fails
  // without a loaded service with a variant, for a negative price or one that is not a number,
  // and while another edit saves.
  QCoro::Task<void> patchPrice(double price);
  // {"category_id": the option's id}.
  QCoro::Task<void> patchCategory(ServiceCategoryOption option);
  // {"tags": the text split at commas, trimmed, empty pieces dropped}.
  QCoro::Task<void> patchTags(QString text);
  // Shows `flag` at once and sends {"show_in_counter": flag}; the old flag comes back on failure
  // (the request's toast is the message).
  QCoro::Task<void> setShowInCounter(bool flag);
  // PATCHes the status, reads the service again, then "Service set as <label>"; a failure (or no
  // service in the answer) toasts "Failed to update service status". Nothing while one runs.
  QCoro::Task<void> updateServiceStatus(QPointer<QObject> context, ProductStatus status);
  // Picks one image and uploads it as the thumbnail: the headers show it at once, both tabs are
  // read again, then "Service image updated"; a failure toasts "Failed to upload image". Nothing
  // when no file was picked or `context` has gone.
  QCoro::Task<void> pickAndUploadServiceImage(QPointer<QObject> context);
  // The categories whose names match `keyword` (the first 100 by name).
  QCoro::Task<QList<ServiceCategoryOption>> searchCategories(QString keyword);

 signals:
  void stateChanged();

 private:
  // Throws the reason an edit cannot be sent now, toasted.
  void _refuseEdit(const QString& reason);
  QCoro::Task<void> _reloadDetailsAfterWrite();
  // One edit: the saving flag over the write, then a fresh read; a failure clears the flag and
  // reaches the caller. With a variant the changes' "price" goes to it, else the changes to the
  // service.
  QCoro::Task<void> _saveEdit(Json changes, Id variantId);

  QString _serviceId;
  QPointer<QObject> _context;
  std::optional<Product> _service;
  QList<ProductImage> _images;
  bool _loadingDetails = false;
  bool _loadingImages = false;
  bool _uploadingImage = false;
  bool _updatingStatus = false;
  bool _saving = false;
  std::optional<QString> _detailsError;
  std::optional<QString> _imagesError;
  QSet<int> _loadedTabs;
  // Raised by each read; an answer carrying an older number is dropped.
  quint64 _detailsRead = 0;
  quint64 _imagesRead = 0;
};

}  // namespace tavoro
