#pragma once
// What every review of a scanned document holds, whatever it makes of the lines: the lines
// (shared objects told apart by identity, so sheets and later pages edit the same ones), their
// matches, the number edits of the grid, the counter settings' wholesale price for the picker, the
// start and the leaving of the page, and the commit that goes out once.
//
// A use configures it by what differs:
// - the items its lines match (`ScanLineMatcher`: the store's products today, a shared catalogue
//   for a review that completes catalogue entries);
// - the price a line carries (`priceField`: the cost a restock pays, the price a sale charges);
// - its checks and steps before the commit and the commit itself (`prepareCommit`, `sendCommit`),
//   its texts (`noLinesText`) and what follows a commit sent without an answer back.
//
// The commit's answers: accepted closes the page (`committed`), also an accepted one whose answer
// names no record (it must not go twice); one sent without an answer back keeps the lines and runs
// the use's recovery first; a failure keeps the lines for another try. Operations that wait stop
// without touching anything once the page is gone: the controller deleted with its page, or
// `leave()` called.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "screens/admin/document_scan/scan_line_sheet.h"
#include "shared/models/variant_models.h"
#include "shared/scan_document/scanned_document.h"

class QWidget;

namespace tavoro {

struct PickerTrailing;

// The items a review's lines are matched to, as its product picker shows and applies them.
class ScanLineMatcher {
 public:
  virtual ~ScanLineMatcher() = default;
  // One page (from 1) of the items for a typed query, under `context`.
  virtual QCoro::Task<QList<Variant>> searchPage(QPointer<QObject> context, QString query, int page) const = 0;
  // The picker row's label of an item.
  virtual QString pickerLabel(const Variant& item) const = 0;
  // Writes a picked item's match into a line (ids, names, and what the use takes from it).
  virtual void applyMatch(ScannedDocumentItem& line, const Variant& item) const = 0;

 protected:
  // What every match writes: the variant's ids, its product's and its own name and its SKU, and
  // the match's caption texts after them.
  static void matchLine(ScannedDocumentItem& line, const Variant& item);
};

class ScanReviewController : public QObject {
  Q_OBJECT
 public:
  // `page` is the review page: the context of every picker, sheet and dialog, and the parent.
  // `priceField` is the line's field the review prices and totals. A review whose lines match
  // nothing (every line becomes a new item) gives no matcher and opens no product picker.
  ScanReviewController(ScannedDocument document, QWidget* page, std::unique_ptr<ScanLineMatcher> matcher,
                       std::optional<double> ScannedDocumentItem::*priceField);

  // The loads of the page's start (`onStart`), once; the page runs this after its first frame.
  void start();
  // The page is left with no result: every operation still waiting stops where it is, a running
  // commit completes without touching the page. Emits `leaveRequested`.
  void leave();
  bool isGone() const { return _gone; }

  const ScannedDocument& document() const { return _document; }
  const std::vector<ScannedDocumentLine>& lines() const { return _lines; }
  bool submitting() const { return _submitting; }
  bool showWholesalePrice() const { return _showWholesalePrice; }

  static bool isMatched(const ScannedDocumentItem& line) { return !line.variantId.isNone(); }
  // A pick in the product picker may still change the lines.
  virtual bool canPickVariant() const { return _matcher && !_gone && !_submitting; }

  // ---- Matching (the product picker's review) -------------------------------------------------
  // The product picker of one line; `walkOn` none: true for an unmatched line, false for a matched
  // one. While walking, each pick moves the picker on to the next unmatched line.
  QCoro::Task<void> _pickCatalogVariant(ScannedDocumentLine line, std::optional<bool> walkOn = std::nullopt);
  QCoro::Task<QList<Variant>> _searchCatalog(QString query, int page);
  QSet<QString> _variantIdsTakenExcept(const ScannedDocumentLine& line) const;
  ScannedDocumentLine _nextUnmatched(const ScannedDocumentLine& line) const;
  void _applyPickedVariant(const ScannedDocumentLine& line, const Variant& variant);
  QString variantPickerLabel(const Variant& variant) const { return _matcher ? _matcher->pickerLabel(variant) : QString(); }
  // Price (wholesale first while shown) over the stock on hand.
  std::optional<PickerTrailing> _variantPickerTrailing(const Variant& variant) const;
  std::vector<ScannedDocumentLine> _unmatched() const;

  // ---- Lines --------------------------------------------------------------------------------
  // Trimmed, "," removed, then a plain decimal numeral; none for empty or unreadable text.
  static std::optional<double> _parseNumber(const QString& text);
  // The desktop add row: texts in column order, made a line by `lineFromAddRow`.
  QCoro::Task<void> _addItem(QStringList texts);
  void _removeItem(const ScannedDocumentLine& line);
  // The phone line sheet: a line the document missed joins the lines only when saved (a quantity
  // that does not read counts 1); an edited one takes the typed quantity when it reads and the
  // price, or goes when removed. Dismissed, what the sheet did to the line at once stays and shows.
  QCoro::Task<void> _addItemViaSheet();
  QCoro::Task<void> _editLine(ScannedDocumentLine line);
  // Desktop cell commits: a quantity above 0 (else nothing); a price (none for a blank text).
  void setLineQuantityText(const ScannedDocumentLine& line, const QString& text);
  void setLinePriceText(const ScannedDocumentLine& line, const QString& text);
  // The priced field; quantity × it (none counting 0), and their unrounded sum in list order.
  std::optional<double> priceOf(const ScannedDocumentItem& line) const { return line.*_priceField; }
  double amountOf(const ScannedDocumentItem& line) const { return line.quantity * priceOf(line).value_or(0); }
  double _grandTotalValue() const;

  // ---- Commit -------------------------------------------------------------------------------
  // One at a time: a second press while one runs (its checks, steps, or the request) is ignored.
  QCoro::Task<void> _submit();

 signals:
  // Any change; the finer reasons come first.
  void changed();
  void linesChanged();                                // lines added or removed
  void lineChanged(const ScannedDocumentLine& line);  // one line's fields
  void detailsChanged();                              // the use's details (reference, notes, ...)
  void submittingChanged(bool submitting);
  void pricingChanged();                              // show wholesale price
  // The commit was accepted: the page closes with true.
  void committed();
  // `leave()`: the page closes with no result.
  void leaveRequested();

 protected:
  // The loads of the page's start: the counter settings (`_loadPricingSettings`), and whatever the
  // use adds to them in its own order.
  virtual void onStart();
  // The toast when no line is left to commit.
  virtual QString noLinesText() const = 0;
  // The use's checks and steps before the commit (toasts, pushed pages, a confirmation); false
  // stops the submit with the lines as they are.
  virtual QCoro::Task<bool> prepareCommit() = 0;
  // The commit request; true when accepted. Throws what the REST client throws.
  virtual QCoro::Task<bool> sendCommit() = 0;
  // After a commit sent without an answer back, before it may be sent again.
  virtual QCoro::Task<void> afterUnknownOutcome();
  // After a pick's match is written, before the line shows.
  virtual void afterPick(const ScannedDocumentLine& line, const Variant& variant) {
    (void)line;
    (void)variant;
  }
  // The line the grid's add row makes of its texts (in column order), none when they add nothing.
  // By default Item, Qty, Unit, Price: a blank item adds nothing, a quantity that does not read
  // (or not above 0) counts 1, the price is the priced field.
  virtual ScannedDocumentLine lineFromAddRow(const QStringList& texts) const;
  // A line added on the grid's add row.
  virtual QCoro::Task<void> afterAdd(ScannedDocumentLine line);
  // The use's line sheet over `page` for `line` (`adding`: one the document missed); none by
  // default (a review that edits its lines otherwise).
  virtual QCoro::Task<std::optional<ScanLineEdit>> showLineSheet(QWidget* page, ScannedDocumentLine line, bool adding);

  QWidget* _page() const { return _pageWidget.data(); }
  template <typename Self>
  static bool _alive(const QPointer<Self>& self) {
    return self && !self->_gone;
  }
  void _touchLine(const ScannedDocumentLine& line);
  void _touchLines();
  void _touchDetails();
  QCoro::Task<void> _loadPricingSettings();

  ScannedDocument _document;
  std::vector<ScannedDocumentLine> _lines;
  bool _submitting = false;     // the commit is out: every control is off
  bool _submitRunning = false;  // a submit is on its way (checks, steps, commit)
  bool _gone = false;

 private:
  QPointer<QWidget> _pageWidget;
  std::unique_ptr<ScanLineMatcher> _matcher;
  std::optional<double> ScannedDocumentItem::*_priceField;
  bool _showWholesalePrice = false;
  bool _started = false;
};

}  // namespace tavoro
