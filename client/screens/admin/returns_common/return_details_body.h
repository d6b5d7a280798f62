#pragma once
// What the customer and supplier return details share: the body's states (the record at hand, a
// skeleton while the first read runs, an error with "Retry", "Return not found"), the reload
// through a loader, the sidebar header, the titled cards of label / value rows, and the items
// card with its painted line rows. Each twin adds its own sections (and the supplier its status
// buttons) on top.
#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/helpers/detached_task.h"
#include "app/helpers/error_text.h"

class QStackedLayout;
class QVBoxLayout;

namespace tavoro {

class AppBackButton;
class AppBarTitle;
class QuickViewSidebarHeader;
class SectionCard;

// ---- Pieces of the sections -------------------------------------------------------------------

// The two text colours of a body: values and muted labels / notes, as the theme gives them.
struct ReturnDetailsColors {
  QColor value;
  QColor muted;
  QColor border;
  static ReturnDetailsColors current();
};

// A label / value row with the 130 px label column.
QWidget* returnDetailsRow(const QString& label, const QString& value, const ReturnDetailsColors& colors);
// A titled card holding the rows with dividers between them. Takes the rows over.
SectionCard* returnDetailsSection(const QString& title, const std::vector<QWidget*>& rows, const QString& objectName);

// A whole quantity without decimals, any other in its shortest decimal form.
QString formatReturnItemQuantity(double quantity);
// "Items (<n items>)" with at least one line, else "Items".
QString returnItemsTitle(std::size_t lineCount);
// The text of an items card without lines: "No items" below 1, else the item count.
QString returnItemsPlaceholder(qint64 itemCount);

// One painted line of the items card: the name (value colour, semibold) over one muted line of
// parts joined by " · ", and the line total as money, semibold, on the right.
class ReturnItemRow : public QWidget {
  Q_OBJECT
 public:
  ReturnItemRow(QString name, QStringList parts, double total, ReturnDetailsColors colors, QWidget* parent = nullptr);

  const QString& name() const { return _name; }
  QString detailText() const { return _parts.join(QStringLiteral(" \u00B7 ")); }
  QString totalText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString _name;
  QStringList _parts;
  double _total;
  ReturnDetailsColors _colors;
};

// The items card: the rows in order with a 1 px divider in the border colour between them, or
// the placeholder text when there are none. Takes the rows over.
SectionCard* returnItemsSection(const std::vector<ReturnItemRow*>& rows, qint64 itemCount,
                                const ReturnDetailsColors& colors);

// ---- The body ---------------------------------------------------------------------------------

struct ReturnDetailsHeaderTexts {
  QString title;
  std::optional<QString> subtitle;
  std::optional<QString> statusLabel;
};

// The states and the frame of both twins' bodies. The twin gives the record's sections and the
// header texts; refresh() shows, by the first rule that holds: the record's cards (a record at
// hand always wins), the skeleton while loading, the error with "Retry" (only with a loader),
// "Return not found".
class ReturnDetailsBodyBase : public QWidget {
  Q_OBJECT
 public:
  static inline const QString kNotFound = QStringLiteral("Return not found");
  static inline const QString kLoadFailed = QStringLiteral("Failed to load return details");
  static inline const QString kFallbackTitle = QStringLiteral("Return Details");

  bool isLoading() const { return _loading; }
  const std::optional<QString>& error() const { return _error; }
  bool drawsOwnHeader() const { return _ownHeader; }
  // The sidebar header (null without an own header).
  QuickViewSidebarHeader* header() const { return _header; }
  // What the body shows now: the cards, the skeleton, or the error / not-found view.
  QWidget* shownView() const { return _shown; }

  // The title and subtitle of both the header and the page's app bar: `code`, or "Return
  // Details" when it is "—"; `name`, or none when it is "—".
  static QString titleFor(const QString& code);
  static std::optional<QString> subtitleFor(const QString& name);

 protected:
  ReturnDetailsBodyBase(bool ownHeader, QWidget* parent);

  virtual bool hasRecord() const = 0;
  virtual bool hasLoader() const = 0;
  virtual std::vector<QWidget*> sections() = 0;
  virtual ReturnDetailsHeaderTexts headerTexts() const = 0;
  // The header's close button.
  virtual void closeRequested() = 0;
  // "Retry": the twin runs its load again.
  virtual void retryLoad() = 0;
  // After each build, on the next turn of the event loop (the change reports).
  virtual void afterBuild() {}

  void refresh();

  bool _loading = true;
  std::optional<QString> _error;

 private:
  void rebuildHeader();

  bool _ownHeader;
  QVBoxLayout* _headerSlot = nullptr;
  QuickViewSidebarHeader* _header = nullptr;
  QStackedLayout* _stack = nullptr;
  QWidget* _shown = nullptr;
};

// The app bar of a details page: back, the title and subtitle, the status pill when there is a
// status, and the assistant button; flat, on the surface colour with the primary colour for
// text and icons.
class ReturnDetailsPageBar : public QWidget {
  Q_OBJECT
 public:
  explicit ReturnDetailsPageBar(std::function<void()> onBack, QWidget* parent = nullptr);

  void setTexts(const ReturnDetailsHeaderTexts& texts);
  AppBackButton* backButton() const { return _back; }
  AppBarTitle* titleBlock() const { return _title; }
  QWidget* statusPill() const { return _pill; }  // null without a status

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AppBackButton* _back;
  AppBarTitle* _title;
  QWidget* _pillSlot;
  QWidget* _pill = nullptr;
};

// Lays a page out: the bar over the body, on the page background.
void layoutReturnDetailsPage(QWidget* page, ReturnDetailsPageBar* bar, QWidget* body);

// The record, the loader and the change reports of one twin. `Record` is the twin's return.
template <typename Record>
class ReturnDetailsBodyOf : public ReturnDetailsBodyBase {
 public:
  using RecordRef = std::shared_ptr<const Record>;
  // Reads the full return; none when there is none. A failure throws.
  using Loader = std::function<QCoro::Task<std::optional<Record>>(QPointer<QObject>)>;
  // Told the record each build showed; the same object until another record is shown.
  using ChangeCallback = std::function<void(RecordRef)>;

  const RecordRef& shownRecord() const { return _record; }

  // Reads the return again (at start and from "Retry"). A record at hand stays when the read
  // gives none or fails.
  QCoro::Task<void> _load();

 protected:
  ReturnDetailsBodyOf(std::optional<Record> record, Loader loader, bool ownHeader, ChangeCallback onChanged,
                      QWidget* parent)
      : ReturnDetailsBodyBase(ownHeader, parent),
        _record(record ? std::make_shared<const Record>(std::move(*record)) : nullptr),
        _loader(std::move(loader)),
        _onChanged(std::move(onChanged)) {}

  // Called by the twin's constructor once its own parts exist.
  void start() {
    if (!_loader) _loading = false;
    refresh();
    if (_loader) runDetached(_load(), QStringLiteral("loading the return details"));
  }

  void showRecord(Record record) { _record = std::make_shared<const Record>(std::move(record)); }

  bool hasRecord() const override { return _record != nullptr; }
  bool hasLoader() const override { return bool(_loader); }
  void retryLoad() override { runDetached(_load(), QStringLiteral("loading the return details")); }
  void afterBuild() override {
    if (_onChanged && _record) _onChanged(_record);
  }

  RecordRef _record;
  Loader _loader;
  ChangeCallback _onChanged;
};

template <typename Record>
QCoro::Task<void> ReturnDetailsBodyOf<Record>::_load() {
  QPointer<ReturnDetailsBodyBase> self{this};
  if (!_loader) co_return;
  _loading = true;
  _error.reset();
  refresh();
  Loader loader = _loader;
  std::optional<Record> fetched;
  bool failed = false;
  try {
    fetched = co_await loader(QPointer<QObject>(this));
  } catch (...) {
    // The REST client has shown the error; the record at hand stays.
    logCaught(QStringLiteral("ReturnDetailsBody::_load"));
    failed = true;
  }
  if (!self) co_return;
  _loading = false;
  if (failed) {
    if (!_error) _error = kLoadFailed;
  } else {
    if (fetched) showRecord(std::move(*fetched));
    if (!_record) _error = kNotFound;
  }
  refresh();
}

}  // namespace tavoro
