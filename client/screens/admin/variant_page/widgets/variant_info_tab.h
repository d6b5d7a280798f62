// The "Details" tab of every variant page (a product's, an inventory variant's, a supply's): the
// loading view, a failed read, "not found", else the page's cards (with desktop chrome the
// picture card first: beside the cards from 820 px of tab width, above them below that). Those
// who may manage edit the page's fields in place, one key per save; everyone else reads the same
// rows as text.
//
// The rows are built once per shape (view, chrome and width class, rights, the page's own shape
// key) and updated in place on every other change, so an editor that is open (or waiting for its
// save) survives the controller's busy flags and the reload after a save.
//
// The tab knows no API: the page hands it a `VariantInfoSource` (its controller's state and calls)
// and a `VariantInfoTabOptions` (its cards, names and texts).
#pragma once

#include "screens/admin/variant_page/widgets/variant_info_rows.h"
#include "shared/helpers/variant_details_view_rules.h"
#include "shared/models/json.h"
#include "shared/models/variant_models.h"
#include "widgets/shared/catalog/variant_picture_card.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

class QLabel;
class QScrollArea;

namespace tavoro {

// What the tab reads from the page's controller and asks of it. Every call goes through `owner`
// (the controller): once it is gone the tab shows "not found" and asks nothing.
struct VariantInfoSource {
  QPointer<QObject> owner;
  // Connects `slot` to the owner's change signal for as long as `context` lives.
  std::function<void(QObject* context, std::function<void()> slot)> watch;
  std::function<const std::optional<Variant>&()> variant;
  std::function<bool()> loading;
  // Why the read failed (shown when no variant came); empty: a failure reads as "not found".
  std::function<std::optional<QString>()> error;
  // A field save runs (the editors wait).
  std::function<bool()> saving;
  std::function<bool()> uploading;
  // The signed-in role may edit; read on every refresh.
  std::function<bool()> canManage;
  // What else decides which rows show (the wholesale setting, the variant types, …): a new key
  // builds the rows again.
  std::function<QString()> shapeKey;
  std::function<QCoro::Task<void>()> reload;
  // Saves one field's JSON; a failure (thrown) keeps the editor open.
  std::function<QCoro::Task<void>(Json fields)> save;
  std::function<QCoro::Task<void>(QPointer<QWidget> context)> upload;
  // Pages that delete their own picture: the card's delete button. Empty: none.
  std::function<QCoro::Task<void>(QPointer<QWidget> context)> deleteImage;
  std::function<bool()> deleting;

  // The reads from a controller with a `changed()` signal, given its getters; the page adds the
  // rights and the calls.
  template <class Controller, class Get, class Loading, class Saving, class Uploading>
  static VariantInfoSource of(Controller* controller, Get variant, Loading loading, Saving saving,
                              Uploading uploading) {
    VariantInfoSource s;
    s.owner = controller;
    s.watch = [controller](QObject* context, std::function<void()> slot) {
      QObject::connect(controller, &Controller::changed, context, std::move(slot));
    };
    s.variant = [controller, variant]() -> const std::optional<Variant>& { return (controller->*variant)(); };
    s.loading = [controller, loading] { return (controller->*loading)(); };
    s.saving = [controller, saving] { return (controller->*saving)(); };
    s.uploading = [controller, uploading] { return (controller->*uploading)(); };
    return s;
  }
};

// A text field of the variant edited in place.
struct VariantTextField {
  enum class Send {
    asTyped,        // the text as typed
    trimmed,        // the trimmed text
    nullWhenEmpty,  // the text as typed, null when empty
    trimmedOrNull,  // the trimmed text, null when blank
  };
  QString label;
  QString title;
  const char* key = "";
  std::optional<QString> Variant::*member = nullptr;
  Send send = Send::asTyped;
  std::optional<QString> emptyText;
  bool required = false;  // "Name is required"
  int minLines = 0;       // with `maxLines`: a text area
  int maxLines = 0;
  std::optional<QString> automationId;  // the value text's object name
};

// A price of the variant edited in place ("0.00"); `optional` may be cleared (sent as null).
struct VariantPriceField {
  QString label;
  QString title;
  const char* key = "";
  std::optional<double> Variant::*member = nullptr;
  bool optional = false;
  std::optional<QString> automationId;
  // The read-only text of an amount ("-" without one).
  QString (*money)(std::optional<double>) = &variantMoney;
};

// What the page's cards are built with: the rows, the shown variant and the tab's saves.
struct VariantInfoBuild {
  VariantInfoRows& rows;
  // The variant the rows show: the loaded one (the placeholder while loading).
  std::function<const Variant&()> variant;
  // Editors: those who may manage, not while loading.
  bool canEdit = false;
  // The editors take a save (none runs).
  std::function<bool()> enabled;
  std::function<QCoro::Task<void>(Json)> save;

  QWidget* text(const VariantTextField& field);
  QWidget* price(const VariantPriceField& field);
  // A read-only row.
  QWidget* plain(const QString& label, std::function<QString(const Variant&)> text);
  // A card of rows; `trailing` beside its title.
  QWidget* card(const QString& title, const QString& name, const QList<QWidget*>& rows, QWidget* trailing = nullptr);
  // The status pill (the `fallback` word without a status), made again by `make` when the status
  // reads differently.
  QWidget* statusPill(const QString& fallback, std::function<QWidget*(const QString& status)> make);
  // An in-place text editor for editors (its title, automation id and `enabled` set, the rest by
  // `fill`), else the read-only text.
  QWidget* editor(const QString& label, const QString& title, const std::optional<QString>& automationId,
                  std::function<void(EditInPlaceDialogFieldParams&, const Variant&)> fill,
                  std::function<QString(const Variant&)> readOnly);
  // Gives the editor row's value text the object name on every update (the field builds its
  // display for the window's chrome).
  void nameValueText(QWidget* row, const QString& name);
};

// What stands in while the first read runs: SKU "SKU-000", "Loading variant", "Active".
Variant variantInfoPlaceholder();

struct VariantInfoTabOptions {
  QString name;       // the tab's object name
  QString bodyName;   // its body's (the scroll area when it scrolls)
  QString cardsName;  // the cards column's
  // The tab scrolls its cards and pulls to refresh (`refreshWhat` names the pull in the log); a
  // host that scrolls the tab as a whole leaves it off.
  bool scrollable = true;
  QString refreshWhat = QStringLiteral("reloading the variant");
  int bottomMargin = 16;
  // The page's cards, built once per shape.
  std::function<QList<QWidget*>(VariantInfoBuild&)> cards;
  // While loading: this sample under the shimmer; empty: the cards over `placeholder`.
  std::function<QWidget*()> skeleton;
  QString skeletonName;
  Variant placeholder = variantInfoPlaceholder();
  // "Not found": a centred text, or a label of that object name.
  QString notFoundText = QStringLiteral("Variant not found");
  QString notFoundName;
  // A failed read: a label of that object name; empty: the error block with "Retry".
  QString errorName;
  // The picture card (with desktop chrome): `pictureSide` fixed, else 300 px beside the cards and
  // 320 above them (the card that wide, `fixedPictureWidth`), the picture 32 px less.
  bool picture = true;
  bool pictureWithDesktopChrome = true;  // off: shown whenever `picture`
  QString pictureName = QStringLiteral("variant_picture");
  int pictureSide = 0;
  ImageFit pictureFit = ImageFit::contain;
  double pictureUploadTint = 0.12;
  bool fixedPictureWidth = false;
  bool hintForReaders = true;  // readers see "Tap image to view" / "No image uploaded yet"
  QString pictureSeedFallback;  // the placeholder's seed for a variant without a name
  // A hidden tab builds when it shows (the page reads first).
  bool buildWhenShown = false;
};

class VariantInfoTab : public QWidget {
  Q_OBJECT
 public:
  enum class View { skeleton, error, notFound, content };
  static constexpr int sideBySideWidth = 820;

  VariantInfoTab(VariantInfoSource source, VariantInfoTabOptions options, QWidget* parent = nullptr);
  ~VariantInfoTab() override;

  View view() const { return _view; }
  // "skeleton", "error", "not_found" or "details".
  QString shownState() const;
  // The row of that label (an EditableDetailRow for editors, a LabeledDetailRow for readers).
  QWidget* row(const QString& label) const { return _rows.row(label); }
  QStringList rowLabels() const { return _rows.labels(); }
  // The text a row shows (an editor's value).
  QString rowText(const QString& label) const;
  // The card of that object name, or null.
  QWidget* card(const QString& name) const;
  QWidget* cardsColumn() const { return _cards; }
  QScrollArea* scrollArea() const { return _scroll; }
  // With the picture card only (null otherwise).
  QWidget* pictureCard() const { return _pictureCard; }
  bool pictureBesideCards() const { return _besideCards; }
  QWidget* pictureDeleteButton() const { return _pictureCard ? _pictureCard->deleteButton() : nullptr; }
  QWidget* pictureCameraButton() const { return _pictureCard ? _pictureCard->cameraButton() : nullptr; }
  QLabel* pictureHint() const { return _pictureCard ? _pictureCard->hintLabel() : nullptr; }

 public slots:
  // Re-reads the controller: a new shape rebuilds, otherwise the rows are updated in place.
  void refreshView();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Shape {
    View view = View::skeleton;
    bool picture = false;
    bool wide = false;
    bool canManage = false;
    QString key;
    bool operator==(const Shape&) const = default;
  };
  Shape _currentShape() const;
  bool _live() const { return !_source.owner.isNull(); }
  bool _canManage() const;
  bool _pictureShown() const;
  void _queueRefresh();
  void _rebuild(const Shape& shape);
  void _update();
  QWidget* _buildState(const Shape& shape);
  QWidget* _buildCards(const Shape& shape);
  void _buildPictureCard(const Shape& shape);
  void _updatePicture();
  void _upload();
  void _tapPicture();
  const Variant& _shown() const;

  VariantInfoSource _source;
  VariantInfoTabOptions _options;
  QWidget* _body = nullptr;
  QWidget* _cards = nullptr;
  QScrollArea* _scroll = nullptr;
  std::optional<Shape> _shape;
  View _view = View::skeleton;
  VariantInfoRows _rows;
  VariantPictureCard* _pictureCard = nullptr;
  bool _besideCards = false;
  bool _refreshQueued = false;
  bool _stale = false;
};

// The Base Unit row: the route's unit label ("-" without one) for readers; for editors a search
// over the route's units ("Select Base Unit") that saves {"base_unit_id": id}. `Controller`
// answers `baseUnitLabel`, `searchUnits` and `unitForVariant` in `Option`s.
template <class Option, class Controller>
QWidget* variantInfoBaseUnitRow(VariantInfoBuild& b, QPointer<Controller> ctrl,
                                std::function<QString(const Option&)> labelOf) {
  const QString label = QStringLiteral("Base Unit");
  if (!b.canEdit) {
    return b.plain(label, [ctrl](const Variant& v) {
      const QString text = ctrl ? ctrl->baseUnitLabel(v) : QString();
      return text.isEmpty() ? QStringLiteral("-") : text;
    });
  }
  const auto variant = b.variant;
  const auto enabled = b.enabled;
  const auto save = b.save;
  return b.rows.template picker<Option>(label, [=] {
    EditInPlaceSearchPickerFieldParams<Option> p;
    p.valueText = ctrl ? ctrl->baseUnitLabel(variant()) : QString();
    p.title = QStringLiteral("Select Base Unit");
    p.placeholder = QStringLiteral("Select base unit");
    p.search = [ctrl](QString query) -> QCoro::Task<QList<Option>> {
      if (!ctrl) return []() -> QCoro::Task<QList<Option>> { co_return {}; }();
      return ctrl->searchUnits(std::move(query));
    };
    p.labelOf = labelOf;
    p.selected = ctrl ? ctrl->unitForVariant(variant()) : std::nullopt;
    p.onSave = [save](Option unit) { return save(Json{{"base_unit_id", unit.id.toJson()}}); };
    p.enabled = enabled();
    return p;
  });
}

}  // namespace tavoro
