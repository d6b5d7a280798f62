#pragma once
// The server lookups that prefill scanned products while the user completes them, one product
// after another. Opening a product looks its lead up when that has not run yet in this visit; each
// answer then starts the next product's lookup, so the products after the one opened are looked up
// in the background. The chain stops at the last product or at one already looked up (or that came
// with a suggestion from the scan).
//
// An answer fills only what its own lead lacks (brand, category, description, unit; an empty text
// is a value), never the price, also when the user has moved on to another product. A lead is
// looked up at most once per chain: a lead whose request still runs is never asked again. The
// chain lives with its page; an answer that arrives after it is gone changes nothing.
//
// The request is the caller's, so other scan imports can reuse the chain with their own lookup.
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/scan_document/scanned_product_group.h"

namespace tavoro {

// Asks for one lead's suggestion; gives none for no answer. Failures are the request's to swallow.
using ScanLookupRequest =
    std::function<QCoro::Task<std::optional<ScannedItemSuggestion>>(QPointer<QObject> context, ScannedDocumentItem lead)>;

class ScanLookupChain : public QObject {
  Q_OBJECT
 public:
  explicit ScanLookupChain(ScanLookupRequest request, QObject* parent = nullptr);

  // An import's lookup under its module path (`DocumentScanRequests::lookup`): the lead's barcode,
  // cost price, SKU, unit and, as name, its source text when not blank, else its name.
  static ScanLookupRequest lookupUnder(QString modulePath);
  // The name a lookup is asked with: the line's source text when not blank, else its name.
  static QString lookupName(const ScannedDocumentItem& lead);
  // Fills the line's absent brand, category, description and unit from the suggestion.
  static void fillAbsent(ScannedDocumentItem& line, const ScannedItemSuggestion& suggestion);

  // The leads in product order, and the context the requests belong to (toasts, mounting).
  void setLeads(ScannedLines leads, QPointer<QObject> context);
  const ScannedLines& leads() const { return _leads; }

  // Looks up the product at `index` unless it is outside the list, looked up already, asked now, or
  // came with a suggestion (which counts as looked up).
  void ensureLookup(int index);

  bool isLookedUp(const ScannedLine& lead) const;
  // Whether the lead's request runs now.
  bool isLookingUp(const ScannedLine& lead) const;
  // The lead whose lookup started last and has not been followed by any answer yet.
  ScannedLine lookingUpSlot() const { return _slot; }

 signals:
  // The lead's lookup started or ended (and may have filled it).
  void changed(const tavoro::ScannedDocumentItem* lead);

 private:
  QCoro::Task<void> _run(int index, ScannedLine lead);

  ScanLookupRequest _request;
  ScannedLines _leads;
  QPointer<QObject> _context;
  QSet<const ScannedDocumentItem*> _lookedUp;
  QSet<const ScannedDocumentItem*> _inFlight;
  ScannedLine _slot;
};

}  // namespace tavoro
