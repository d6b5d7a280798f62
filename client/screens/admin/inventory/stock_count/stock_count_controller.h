#pragma once
// One physical stock count of the selected store, as the stock count page prepares it: the
// variants still to count (the shared catalogue), the counted lines in the order they were
// counted, the count's name and notes.
//
// Every change is written to the store's local draft `timings().stockCountDraftSave` after the
// last one (the store's draft replaced whole, on the drafts thread: the page does not wait for
// the disk); a change still waiting when the page closes is written then, and a save that fails
// is shown as an error message. The draft is read back at start, also after a restart, and
// removed after the server accepted the count; once it was removed (an accepted count,
// sign-out, another store picked) nothing brings it back. When the page opens with a draft, or
// the app comes back to the foreground, the counted lines get fresh variant data: from the
// catalogue when it holds the variant, else one variant read at a time.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/stock_count/stock_count_draft_storage.h"
#include "screens/admin/inventory/restock/stock_operation_controller.h"
#include "screens/admin/inventory/stock_count/stock_count_models.h"

namespace tavoro {

class StockCountController : public StockOperationController {
  Q_OBJECT
 public:
  explicit StockCountController(QObject* parent = nullptr);

  // Writes a draft change still waiting, then closes (nothing after a successful submit).
  void onClose() override;

  // ---- State ------------------------------------------------------------------------------------
  const QList<StockCountItem>& countedItems() const { return _countedItems; }
  // The catalogue as lines still to count: not counted, no quantity, no notes.
  QList<StockCountItem> toCountItems() const;
  const QString& name() const { return _name; }
  const QString& notes() const { return _notes; }
  const std::optional<QString>& storeId() const { return _storeId; }
  bool isSubmitting() const { return _isSubmitting; }
  bool isReloading() const { return _isReloading; }
  // A draft save is waiting for its timer.
  bool isPersistPending() const { return _persistTimer.isActive(); }
  // The counted lines that differ from the system quantity.
  int linesWithVariance() const;

  // ---- Counting (each schedules the draft save) --------------------------------------------------
  // The quick count: a counted line at the variant's system quantity; nothing for an empty key or
  // a variant already counted.
  void countVariant(const Variant& variant);
  // The counted or to-count line with this key, counted with the quantity and the notes (none
  // keeps its notes); replaced in place, else appended.
  void markItemCounted(const QString& variantId, double countedQuantity, std::optional<QString> notes);
  // The counted line takes the quantity and the notes (none keeps them; "" clears them).
  void updateCountedItem(const QString& variantId, double countedQuantity, std::optional<QString> notes);
  // Removes the counted line; the variant goes back among those to count (catalogue reloaded).
  QCoro::Task<void> moveItemBackToCount(QString variantId);
  // The counted line becomes the quick count of the new variant; nothing when the new key is
  // empty, the same, or already counted, or when no counted line has the key.
  QCoro::Task<void> replaceCountedItem(QString variantId, Variant newVariant);
  void updateName(const QString& name);
  void updateNotes(const QString& notes);
  // The counted line with this key, else the to-count line, else none.
  std::optional<StockCountItem> itemByVariantId(const QString& variantId) const;

  // ---- Other operations ----------------------------------------------------------------------------
  // Back in the foreground: the catalogue from page 1 and fresh variants for the counted lines;
  // only after a start that set the store. Does not save the draft.
  QCoro::Task<void> reloadOnResume();
  // Checks the name and the lines, posts the count and removes the store's draft. A second call
  // while one runs does nothing. A draft that cannot be removed after the server accepted the
  // count is logged and does not fail the submit.
  QCoro::Task<void> submit(QPointer<QObject> context);

  // ---- Test and benchmark seams -----------------------------------------------------------------
  // Writes the draft now (what the timer runs).
  QCoro::Task<void> persistDraftNow() { return _persistDraft(); }

 signals:
  // A draft save finished: committed to the file, or failed (and shown).
  void draftPersisted(bool written);

 protected:
  void _forEachLine(const std::function<void(const QString& key, const Variant* variant)>& visit) const override;
  void _prepareStart() override;
  QCoro::Task<void> _loadOperationData(QPointer<QObject> context) override;
  QCoro::Task<void> _start(QPointer<QObject> context) override;

 private:
  void _schedulePersist();
  QCoro::Task<void> _persistDraft();
  QCoro::Task<void> _loadCountedFromStorage();
  QCoro::Task<void> _reconcileCountedSystemQuantities();
  QCoro::Task<void> _returnToCount();
  int _countedIndexOf(const QString& variantId) const;

  QList<StockCountItem> _countedItems;
  QString _name;
  QString _notes;
  std::optional<QString> _storeId;
  StockCountDraftStorage _draftStorage;
  QTimer _persistTimer;
  quint64 _draftRemovalMark = 0;  // the draft's removal mark when this page started
  bool _isSubmitting = false;
  bool _isReloading = false;
  bool _submitted = false;
};

}  // namespace tavoro
