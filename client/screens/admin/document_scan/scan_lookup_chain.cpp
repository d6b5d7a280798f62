/*
 * Looks up leads through a coroutine that, once an answer is in, calls back for the next index, so
 * one opened product sets off a run down the list. `ensureLookup` decides whether a lead may start
 * and marks it; `_run` waits, turns that mark into a finished one and writes the answer into the
 * shared lead. `setLeads` has to come first, since the list is empty until then.
 */
#include "screens/admin/document_scan/scan_lookup_chain.h"

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"
#include "screens/admin/document_scan/document_scan_requests.h"

namespace tavoro {

namespace {

QCoro::Task<std::optional<ScannedItemSuggestion>> scanLookupUnder(QString modulePath, QPointer<QObject> context,
                                                                  ScannedDocumentItem lead) {
  const Json body = DocumentScanRequests::lookupBody(lead.barcode, lead.costPrice, ScanLookupChain::lookupName(lead),
                                                     lead.sku, lead.unit);
  co_return co_await DocumentScanRequests::lookup(std::move(modulePath), std::move(context), body);
}

}  // namespace

ScanLookupChain::ScanLookupChain(ScanLookupRequest request, QObject* parent)
    : QObject(parent), _request(std::move(request)) {}

ScanLookupRequest ScanLookupChain::lookupUnder(QString modulePath) {
  // The path is copied into each call instead of moved out, because one request object serves
  // every lead of the chain.
  return [modulePath = std::move(modulePath)](QPointer<QObject> context, ScannedDocumentItem lead) {
    return scanLookupUnder(modulePath, std::move(context), std::move(lead));
  };
}

QString ScanLookupChain::lookupName(const ScannedDocumentItem& lead) {
  // Trimming serves the test alone: " Milk 1L " is sent with its spaces, while "   " falls back to
  // the name.
  return lead.sourceText.trimmed().isEmpty() ? lead.name : lead.sourceText;
}

void ScanLookupChain::fillAbsent(ScannedDocumentItem& line, const ScannedItemSuggestion& suggestion) {
  if (!line.brand) line.brand = suggestion.brand;
  if (!line.category) line.category = suggestion.category;
  if (!line.description) line.description = suggestion.description;
  if (!line.unit) line.unit = suggestion.unit;
}

void ScanLookupChain::setLeads(ScannedLines leads, QPointer<QObject> context) {
  _leads = std::move(leads);
  _context = std::move(context);
}

bool ScanLookupChain::isLookedUp(const ScannedLine& lead) const { return lead && _lookedUp.contains(lead.get()); }

bool ScanLookupChain::isLookingUp(const ScannedLine& lead) const { return lead && _inFlight.contains(lead.get()); }

void ScanLookupChain::ensureLookup(int index) {
  if (index < 0 || index >= _leads.size()) return;
  const ScannedLine lead = _leads.at(index);
  // A lead stopped here also ends the run, as nothing goes on to the index after it. With leads 0
  // to 3 and a suggestion already on 2, opening 0 looks up 0 and 1, and 3 waits until it is opened
  // itself.
  if (!lead || isLookedUp(lead) || isLookingUp(lead) || lead == _slot) return;
  if (lead->suggestion) {
    _lookedUp.insert(lead.get());
    return;
  }
  // The marks are set before the signal and the request, so a slot that calls `ensureLookup` again
  // for this lead is turned away.
  _slot = lead;
  _inFlight.insert(lead.get());
  emit changed(lead.get());
  runDetached(_run(index, lead), QStringLiteral("looking up a scanned product"));
}

QCoro::Task<void> ScanLookupChain::_run(int index, ScannedLine lead) {
  // The coroutine can outlive the chain, so no member is touched after the wait until this pointer
  // has been tested.
  QPointer<ScanLookupChain> self{this};
  std::optional<ScannedItemSuggestion> suggestion;
  try {
    // Without a request there is no answer, yet the lead still ends up marked as looked up.
    if (_request) suggestion = co_await _request(_context, *lead);
  } catch (...) {
    logCaught(QStringLiteral("ScanLookupChain::_run"));
    suggestion.reset();  // a failed lookup counts as done and shows nothing
  }
  if (!self) co_return;
  _inFlight.remove(lead.get());
  _lookedUp.insert(lead.get());
  _slot.reset();
  if (suggestion) {
    // The suggestion stays on the lead, so another chain given the same lead counts it as looked
    // up without asking.
    lead->suggestion = suggestion;
    fillAbsent(*lead, *suggestion);
  }
  emit changed(lead.get());
  // A slot of the signal above may have deleted the chain.
  if (!self) co_return;
  ensureLookup(index + 1);
}

}  // namespace tavoro
