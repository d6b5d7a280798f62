#pragma once
// The frame both create-return pages share: the app bar with the live subtitle, the source panel
// beside a resizable draft column (or, on phones, alone under a floating button that opens the
// draft in a sheet), the breadcrumb with desktop chrome, the remembered column width, the flights
// into the draft card, the confirmation before sending and the close with true once the return
// exists. Each twin supplies its controller, panels and texts.
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/json_id.h"

class QHBoxLayout;

namespace tavoro {

class AppBarTitle;
class AppBreadcrumb;
class OverlayRoute;
class PanelResizeHandle;
class PrimaryButton;
class ReturnDraftController;

class CreateReturnScreenBase : public QWidget {
  Q_OBJECT
 public:
  static constexpr double defaultDraftWidth = 400;
  static constexpr double minDraftWidth = 320;
  static constexpr double maxDraftWidth = 560;
  static constexpr double sheetMaxSize = 0.92;
  static constexpr double sheetMinSize = 0.5;

  // A stored width within 320..560; none (or not a number) keeps 400.
  static double draftWidthFromStored(std::optional<double> stored);
  // The width after one drag update (`dx` positive to the right; a drag to the left widens the
  // column), limited to 320..half the window, that half itself within 320..560.
  static double draftWidthAfterDrag(double width, double dx, double windowWidth);

  ~CreateReturnScreenBase() override;

  const QString& tag() const { return _tag; }
  double draftWidth() const { return _draftWidth; }
  // "<n> item(s) to return", else the twin's prompt.
  QString subtitle() const;
  // "Return draft", else "Draft (<n>)".
  QString draftButtonLabel() const;
  bool isSplitLayout() const { return _split; }
  PanelResizeHandle* resizeHandle() const { return _handle; }
  PrimaryButton* draftButton() const { return _fab; }
  AppBarTitle* titleBlock() const { return _title; }
  QWidget* draftColumn() const { return _column; }
  // Flights started since the screen opened (each is one picture on the overlay).
  int flightsStarted() const { return _flights; }

  // Asks "Submit Return?" and sends the draft; on a created return: the toast and the close with
  // true. One confirmation at a time: a call while one is open or a send runs does nothing.
  QCoro::Task<void> _confirmAndSubmit();
  // The draft sheet of phones; completes when it closes.
  QCoro::Task<void> _openDraftSheet();

  void _onDraftResizeDrag(double dx);
  void _persistDraftWidth();

 protected:
  struct Texts {
    QString tagPrefix;       // "customer-return-"
    QString widthKey;        // the preferences key of the column width
    QString emptySubtitle;   // "Select order items to return"
    QString listLabel;       // "Customer Returns"
    QString listPath;        // "/pos/customer-returns"
    QString confirmKind;     // "customer return"
    QString namePrefix;      // object names: "create_customer_return"
  };

  CreateReturnScreenBase(Texts texts, QWidget* parent);

  // Called by the twin's constructor once its controller is leased: builds the view and starts
  // the width and source loads after the first paint.
  void _start();

  virtual ReturnDraftController* _draft() const = 0;
  virtual int _draftLineCount() const = 0;
  virtual QWidget* _makeSourcePanel() = 0;
  virtual QWidget* _makeDraftPanel() = 0;
  virtual QWidget* _itemsCardOf(QWidget* draftPanel) const = 0;
  virtual QCoro::Task<void> _loadInitialSource() = 0;
  // Sends the draft. Accepted: the created return's code as shown ("—" without one), or empty when
  // the answer held no return (the REST layer has said it could not be read); not accepted: none.
  // A failed request has shown its toast and passes on as thrown.
  virtual QCoro::Task<std::optional<QString>> _submitDraft() = 0;

  // The centre of the laid-out draft card, global; none while no draft card is laid out.
  std::optional<QPoint> _draftTarget() const;
  // One flight of the line's picture from `source` (global) into the draft card; nothing
  // without a source or a laid-out card.
  void _flyToDraft(const QString& name, const Id& productId, const Id& lineId, std::optional<QRect> source);
  // The square "Return all" flies from: 40 × 40 at 35 % of the window's width and 45 % of its height.
  QRect _returnAllSource() const;

  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void _loadDraftWidth();
  void _applyLayout();
  void _applyDraftWidth();
  void _placeOverlays();
  void _refreshTexts();
  void _close();

  Texts _texts;
  QString _tag;
  double _draftWidth = defaultDraftWidth;
  bool _split = true;
  bool _confirming = false;
  int _flights = 0;

  AppBarTitle* _title = nullptr;
  AppBreadcrumb* _breadcrumb = nullptr;
  QWidget* _body = nullptr;
  QHBoxLayout* _row = nullptr;
  QWidget* _source = nullptr;
  QWidget* _column = nullptr;
  QPointer<QWidget> _draftPanel;
  QPointer<QWidget> _sheetPanel;
  QPointer<OverlayRoute> _sheetRoute;
  PanelResizeHandle* _handle = nullptr;
  PrimaryButton* _fab = nullptr;
};

}  // namespace tavoro
