/*
 * Shows one of four views of a variant and fills its cards with rows that read the variant through
 * closures. A change in the source is queued to a later event-loop turn, where `refreshView`
 * compares a freshly computed shape with the one last built: a different shape goes through
 * `_rebuild`, an equal one through `_update` alone. Saves, uploads, deletes and reloads go the
 * other way through the calls in `_source`, after a check that the controller still exists. Rows,
 * cards and picture card are replaced together, so pointers to them hold only until the next
 * rebuild.
 */
#include "screens/admin/variant_page/widgets/variant_info_tab.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/layout/app_layout.h"
#include "locator.h"
#include "shared/helpers/variant_details_view_rules.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/details_states.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/label_factory.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace tavoro {

namespace {

constexpr int kVariantInfoPictureBeside = 300;  // the card beside the cards
constexpr int kVariantInfoPictureAbove = 320;   // the card above them

QString variantInfoTrimmedOrDash(const std::optional<QString>& text) {
  const QString trimmed = text.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

// Turns the typed text into the JSON value to save. Two blanks, for example, go out unchanged with
// `asTyped` and with `nullWhenEmpty` (the text isn't empty), as "" with `trimmed`, and as null
// with `trimmedOrNull`.
Json variantInfoSent(const QString& text, VariantTextField::Send send) {
  using Send = VariantTextField::Send;
  const QString trimmed = text.trimmed();
  switch (send) {
    case Send::asTyped: return Json(text.toStdString());
    case Send::trimmed: return Json(trimmed.toStdString());
    case Send::nullWhenEmpty: return text.isEmpty() ? Json(nullptr) : Json(text.toStdString());
    case Send::trimmedOrNull: return trimmed.isEmpty() ? Json(nullptr) : Json(trimmed.toStdString());
  }
  // Reached only by a value outside the enum; it gives such a value the `asTyped` result.
  return Json(text.toStdString());
}

}  // namespace

Variant variantInfoPlaceholder() {
  Variant v;
  v.name = QStringLiteral("Loading variant");
  v.sku = QStringLiteral("SKU-000");
  v.status = QStringLiteral("Active");
  return v;
}

// ---- the cards' parts ----------------------------------------------------------------------------

QWidget* VariantInfoBuild::editor(const QString& label, const QString& title, const std::optional<QString>& automationId,
                                  std::function<void(EditInPlaceDialogFieldParams&, const Variant&)> fill,
                                  std::function<QString(const Variant&)> readOnly) {
  // Local copies, because the `VariantInfoBuild` is a local of `_buildCards` while the closures
  // below run for as long as the rows are kept. Capturing `this` would leave them with a dangling
  // pointer.
  const auto variant = this->variant;
  const auto enabled = this->enabled;
  QWidget* row = rows.text(
      label,
      [=] {
        EditInPlaceDialogFieldParams p;
        p.title = title;
        p.semanticsIdentifier = automationId;
        fill(p, variant());
        // Set after `fill`, so a filler can override the title or the id but not whether the
        // editor is enabled.
        p.enabled = enabled();
        return p;
      },
      [variant, readOnly] { return readOnly(variant()); }, canEdit);
  if (canEdit && automationId) nameValueText(row, *automationId);
  return row;
}

QWidget* VariantInfoBuild::text(const VariantTextField& field) {
  const auto save = this->save;
  // A pointer to the member, not its value: each update applies it to the variant shown at that
  // moment, so a reload reaches the row.
  const auto member = field.member;
  const std::string key = field.key;
  const auto fill = [=](EditInPlaceDialogFieldParams& p, const Variant& v) {
    // The row shows the trimmed text while the editor opens with the stored one: " Tea " reads as
    // "Tea" but is edited with its blanks.
    p.value = (v.*member).value_or(QString()).trimmed();
    p.editValue = (v.*member).value_or(QString());
    p.emptyDisplayText = field.emptyText;
    if (field.maxLines) {
      p.minLines = field.minLines;
      p.maxLines = field.maxLines;
    }
    if (field.required) {
      p.validator = [](const QString& text) -> std::optional<QString> {
        if (text.trimmed().isEmpty()) return QStringLiteral("Name is required");
        return std::nullopt;
      };
    }
    const auto send = field.send;
    p.onSave = [save, key, send](QString text) { return save(Json{{key, variantInfoSent(text, send)}}); };
  };
  return editor(field.label, field.title, field.automationId, fill,
                [member](const Variant& v) { return variantInfoTrimmedOrDash(v.*member); });
}

QWidget* VariantInfoBuild::price(const VariantPriceField& field) {
  const auto save = this->save;
  const auto member = field.member;
  const std::string key = field.key;
  const bool optional = field.optional;
  const auto fill = [=](EditInPlaceDialogFieldParams& p, const Variant& v) {
    p.value = variantPriceEditText(v.*member);
    p.placeholder = QStringLiteral("0.00");
    if (optional) p.emptyDisplayText = QStringLiteral("-");
    p.inputType = EditInPlaceKeyboard::number;
    p.validator = optional ? &validateOptionalVariantPrice : &validateVariantPrice;
    p.onSave = [save, key](QString text) {
      // Text that parses to no number is sent as null. Keeping such text out of a mandatory price
      // is left to the validator chosen above.
      const std::optional<double> number = parseVariantPrice(text);
      return save(Json{{key, number ? Json(*number) : Json(nullptr)}});
    };
  };
  const auto money = field.money;
  return editor(field.label, field.title, field.automationId, fill,
                [member, money](const Variant& v) { return money(v.*member); });
}

QWidget* VariantInfoBuild::plain(const QString& label, std::function<QString(const Variant&)> text) {
  const auto variant = this->variant;
  return rows.plain(label, [variant, text] { return text(variant()); });
}

QWidget* VariantInfoBuild::card(const QString& title, const QString& name, const QList<QWidget*>& cardRows,
                                QWidget* trailing) {
  SectionCardOptions options{.trailing = trailing};
  // An empty title leaves the option unset instead of passing an empty string.
  if (!title.isEmpty()) options.title = title;
  auto* c = new SectionCard(new LabeledDetailRows(std::vector<QWidget*>(cardRows.begin(), cardRows.end())), options);
  c->setObjectName(name);
  // The vertical policy keeps the card from being squeezed below its size hint when the column
  // runs short of height.
  c->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  return c;
}

// Returns an empty slot; the pill itself is made by the first run of the watcher, which `_rebuild`
// triggers through `_update` once the body is in place.
QWidget* VariantInfoBuild::statusPill(const QString& fallback, std::function<QWidget*(const QString&)> make) {
  auto* slot = new QWidget();
  slot->setObjectName(QStringLiteral("variant_status_pill_slot"));
  auto* row = new QHBoxLayout(slot);
  row->setContentsMargins(0, 0, 0, 0);
  // Remembers the status last drawn from one run to the next; it is shared because the lambda's
  // own captures are const and the function object may be copied.
  auto shown = std::make_shared<QString>();
  QPointer<QWidget> guard(slot);
  const auto variant = this->variant;
  rows.watch([guard, shown, variant, fallback, make] {
    if (!guard) return;
    QString status = variant().status.value_or(QString()).trimmed();
    if (status.isEmpty()) status = fallback;
    // The count matters on the first run: with no status and an empty fallback, `status` equals
    // the initial empty `shown`, and without the check no pill would ever be made.
    if (status == *shown && guard->layout()->count() > 0) return;
    *shown = status;
    // `takeAt` hands over the layout item but not the widget in it, so both are disposed of: the
    // item here, the widget once control is back in the event loop.
    while (QLayoutItem* old = guard->layout()->takeAt(0)) {
      if (QWidget* w = old->widget()) w->deleteLater();
      delete old;
    }
    guard->layout()->addWidget(make(status));
  });
  return slot;
}

void VariantInfoBuild::nameValueText(QWidget* row, const QString& name) {
  QPointer<QWidget> guard(row);
  // The lookup goes by the field's default name, so after a rename it finds nothing until the
  // field has made a new value text.
  const auto rename = [guard, name] {
    if (!guard) return;
    if (QWidget* text = guard->findChild<QWidget*>(QStringLiteral("edit_in_place_value_text"))) text->setObjectName(name);
  };
  rename();
  // Updaters run in the order they were added. `editor` creates the row first, so this one runs
  // after the row's own updater and sees a value text that updater may have made.
  rows.watch(rename);
}

// ---- the tab -------------------------------------------------------------------------------------

VariantInfoTab::VariantInfoTab(VariantInfoSource source, VariantInfoTabOptions options, QWidget* parent)
    : QWidget(parent), _source(std::move(source)), _options(std::move(options)) {
  setObjectName(_options.name);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Several flags change in one turn; one refresh after them is enough.
  if (_live() && _source.watch) _source.watch(this, [this] { _queueRefresh(); });
  // A change of sign-in refreshes directly instead of through the queue, since the rights are part
  // of the shape.
  if (AuthState* auth = Locator::instance().find<AuthState>())
    connect(auth, &AuthState::changed, this, &VariantInfoTab::refreshView);
  // With `buildWhenShown` the tab isn't visible yet at this point, so this call only marks it
  // stale and `showEvent` starts the build.
  refreshView();
}

VariantInfoTab::~VariantInfoTab() = default;

QString VariantInfoTab::shownState() const {
  switch (_view) {
    case View::skeleton: return QStringLiteral("skeleton");
    case View::error: return QStringLiteral("error");
    case View::notFound: return QStringLiteral("not_found");
    case View::content: return QStringLiteral("details");
  }
  return QString();
}

// An unknown label, or an editor whose field isn't an `EditInPlaceDialogField`, gives an empty
// string.
QString VariantInfoTab::rowText(const QString& label) const {
  QWidget* rowWidget = row(label);
  if (auto* plain = qobject_cast<LabeledDetailRow*>(rowWidget)) return plain->value();
  if (auto* editable = qobject_cast<EditableDetailRow*>(rowWidget)) {
    if (auto* field = qobject_cast<EditInPlaceDialogField*>(editable->field())) return field->params().value;
  }
  return QString();
}

QWidget* VariantInfoTab::card(const QString& name) const {
  return _cards ? _cards->findChild<SectionCard*>(name) : nullptr;
}

// A controller that is gone and a source without a `canManage` callback both count as no rights.
bool VariantInfoTab::_canManage() const { return _live() && _source.canManage && _source.canManage(); }

bool VariantInfoTab::_pictureShown() const {
  if (!_options.picture) return false;
  return !_options.pictureWithDesktopChrome || AppLayout::useDesktopChrome(AppLayout::viewSize(this));
}

// `_view` dates from the last rebuild while the source is read now, so the variant may have gone
// in between; the placeholder then stands in. The result refers into the controller or the
// options, so read it afresh each time instead of keeping it.
const Variant& VariantInfoTab::_shown() const {
  if (_view == View::content && _live()) {
    if (const std::optional<Variant>& variant = _source.variant()) return *variant;
  }
  return _options.placeholder;
}

VariantInfoTab::Shape VariantInfoTab::_currentShape() const {
  Shape shape;
  if (!_live()) {
    shape.view = View::notFound;
    return shape;
  }
  // A loaded variant wins over the flags: during a reload, or after one that failed, the tab stays
  // on its content and open editors aren't torn down.
  if (_source.variant().has_value()) shape.view = View::content;
  else if (_source.loading()) shape.view = View::skeleton;
  else if (_source.error && _source.error()) shape.view = View::error;
  else shape.view = View::notFound;
  // The other views leave the remaining parts at their defaults, so a resize or a change of rights
  // doesn't rebuild them.
  if (shape.view != View::content) return shape;
  shape.picture = _pictureShown();
  // The limit is inclusive: with a picture, 820 px is wide and 819 px is not. Without a picture
  // the width makes no difference.
  shape.wide = shape.picture && width() >= sideBySideWidth;
  shape.canManage = _canManage();
  if (_source.shapeKey) shape.key = _source.shapeKey();
  return shape;
}

void VariantInfoTab::_queueRefresh() {
  if (_refreshQueued) return;
  _refreshQueued = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the refresh, so a change raised during it can queue another one.
    _refreshQueued = false;
    refreshView();
  });
}

void VariantInfoTab::refreshView() {
  // A hidden tab (behind the page's spinner, or another tab) builds when it shows.
  if (_options.buildWhenShown && !isVisible()) {
    // Keeps changes that arrive while the tab is hidden from being lost: however many there are,
    // `showEvent` makes one refresh of them.
    _stale = true;
    return;
  }
  _stale = false;
  const Shape shape = _currentShape();
  // `_shape` is empty until the first build, so the first pass always builds. A flag such as
  // `saving` isn't part of the shape and ends in `_update`.
  if (!_shape || !(*_shape == shape)) _rebuild(shape);
  else _update();
}

void VariantInfoTab::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // On the next turn, so a page shown for the first time sends its read before this builds.
  if (_stale) _queueRefresh();
}

void VariantInfoTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Runs for every pixel of a drag, so it compares just the two parts that depend on size. Going
  // from 900 to 850 px changes neither; going on to 800 px turns `wide` off and rebuilds.
  if (_shape && _shape->view == View::content) {
    const bool picture = _pictureShown();
    const bool wide = picture && width() >= sideBySideWidth;
    if (picture != _shape->picture || wide != _shape->wide) refreshView();
  }
}

void VariantInfoTab::_rebuild(const Shape& shape) {
  // Shape and view are set before the build, because rows read `_shown()` while they are being
  // made and that goes by `_view`.
  _shape = shape;
  _view = shape.view;
  // The old body lives on until the event loop deletes it, so its updaters and the pointers into
  // it are dropped first. The deferred deletion also allows a rebuild that starts inside a signal
  // from one of the body's own widgets.
  _rows.clear();
  _cards = nullptr;
  _scroll = nullptr;
  _pictureCard = nullptr;
  _besideCards = false;
  if (_body) {
    _body->hide();
    _body->deleteLater();
  }
  _body = _buildState(shape);
  // A state label keeps its own name (a driver finds the state by it).
  if (!_body->property("variantInfoStateLabel").toBool()) _body->setObjectName(_options.bodyName);
  _body->setParent(this);
  layout()->addWidget(_body);
  _body->show();
  // Needed after every build: the status pill's slot is empty and the picture card has no state
  // until the updaters have run once.
  _update();
}

QWidget* VariantInfoTab::_buildState(const Shape& shape) {
  const QColor muted = ColorsConfig::dynamicTextSecondary();
  const auto label = [&](const QString& text, const QString& name) {
    QLabel* l = makeLabel(text, LabelStyle(14).coloured(muted), nullptr, name);
    l->setAlignment(Qt::AlignCenter);
    l->setProperty("variantInfoStateLabel", true);
    return l;
  };
  switch (shape.view) {
    case View::notFound:
      if (!_options.notFoundName.isEmpty()) return label(_options.notFoundText, _options.notFoundName);
      return detailsCenteredEmptyList(_options.notFoundText, muted);
    case View::error: {
      const QString message = _source.error ? _source.error().value_or(QString()) : QString();
      if (!_options.errorName.isEmpty()) return label(message, _options.errorName);
      // The retry handler works on copies and needs no `this`; the guarded owner makes it do
      // nothing once the controller is gone.
      const auto reload = _source.reload;
      QPointer<QObject> owner = _source.owner;
      return detailsErrorState(message, muted, [owner, reload] {
        if (owner && reload) runDetached(reload(), QStringLiteral("reloading the variant"));
      });
    }
    case View::skeleton:
      if (_options.skeleton) {
        auto* box = new QWidget();
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(16, 16, 16, 16);
        column->addWidget(new SkeletonPlaceholder(_options.skeleton()));
        column->addStretch(1);
        return box;
      }
      // Without a sample widget, loading falls through to the same cards as the content, read from
      // the placeholder variant.
      break;
    case View::content:
      break;
  }
  return _buildCards(shape);
}

QWidget* VariantInfoTab::_buildCards(const Shape& shape) {
  const bool skeleton = shape.view == View::skeleton;
  auto* page = new QWidget();
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(16, 16, 16, _options.bottomMargin);
  outer->setSpacing(16);

  // Lives only for this call, so the `cards` callback must copy what its closures need, as the row
  // makers above do.
  VariantInfoBuild build{.rows = _rows};
  build.variant = [this]() -> const Variant& { return _shown(); };
  // Fixed for the life of the rows: it decides between editor and text, which is why the rights
  // are in the shape. `enabled` is asked again on every update instead.
  build.canEdit = shape.canManage && !skeleton;
  // `_canManage()` comes first because it checks the controller; `saving` isn't called once that
  // is gone.
  build.enabled = [this] { return _canManage() && !_source.saving(); };
  QPointer<QObject> owner = _source.owner;
  const auto save = _source.save;
  // A plain function that returns a task, not a coroutine. A `co_await` in its body would make the
  // captures depend on this closure outliving the task.
  build.save = [owner, save](Json fields) -> QCoro::Task<void> {
    if (!owner || !save) return PullToRefresh::finished();
    return save(std::move(fields));
  };
  _cards = variantInfoStack(_options.cards ? _options.cards(build) : QList<QWidget*>(), 16);
  _cards->setObjectName(_options.cardsName);
  QWidget* cards = _cards;
  // `_cards` stays on the inner column, so `card()` finds the sample cards too; only the layout
  // gets the wrapper.
  if (skeleton) {
    // The placeholder's rows under the loading shimmer.
    cards = new SkeletonPlaceholder(_cards);
    cards->setObjectName(_options.skeletonName);
  }
  if (shape.picture) {
    _buildPictureCard(shape);
    _besideCards = shape.wide;
    placeVariantPicture(outer, _pictureCard, cards, shape.wide);
  } else {
    outer->addWidget(cards);
  }
  // Takes the spare height, so short content stays at the top instead of spreading out.
  outer->addStretch(1);
  // Here `_scroll` stays null and no pull-to-refresh is attached; both are left to the host.
  if (!_options.scrollable) return page;

  _scroll = new QScrollArea();
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  kit::setSeeThroughContent(_scroll, page);
  // The skeleton shows only while a read is running, so there is nothing to pull for.
  if (!skeleton) {
    const auto reload = _source.reload;
    new PullToRefresh(
        _scroll,
        [owner, reload]() -> QCoro::Task<void> {
          if (!owner || !reload) return PullToRefresh::finished();
          return reload();
        },
        _options.refreshWhat);
  }
  return _scroll;
}

void VariantInfoTab::_buildPictureCard(const Shape& shape) {
  const int width = shape.wide ? kVariantInfoPictureBeside : kVariantInfoPictureAbove;
  // Without a fixed side the picture is 300 - 32 = 268 px beside the cards and 320 - 32 = 288 px
  // above them.
  const int side = _options.pictureSide ? _options.pictureSide : width - 32;
  // Settles for the whole build whether the card can delete; whether the current picture can be
  // deleted is decided on each update in `_updatePicture`.
  const bool canDelete = shape.canManage && bool(_source.deleteImage);
  _pictureCard = new VariantPictureCard(side, _options.pictureFit, shape.canManage, canDelete, _options.pictureName,
                                        nullptr, _options.pictureUploadTint);
  if (_options.fixedPictureWidth) _pictureCard->setFixedWidth(width);
  connect(_pictureCard, &VariantPictureCard::pictureTapped, this, [this] { _tapPicture(); });
  connect(_pictureCard, &VariantPictureCard::cameraClicked, this, [this] { _upload(); });
  connect(_pictureCard, &VariantPictureCard::deleteClicked, this, [this] {
    // A click during a running delete is ignored. `deleting` is optional, and without it no delete
    // counts as running.
    if (!_live() || !_source.deleteImage || (_source.deleting && _source.deleting())) return;
    runDetached(_source.deleteImage(QPointer<QWidget>(this)), QStringLiteral("deleting the variant image"));
  });
}

void VariantInfoTab::_update() {
  _rows.update();
  _updatePicture();
}

void VariantInfoTab::_updatePicture() {
  // Once the controller is gone the card keeps its last state until a refresh replaces it with
  // "not found".
  if (!_pictureCard || !_live()) return;
  const Variant& variant = _shown();
  const bool canManage = _canManage();
  const QString url = variant.completeThumbnailUrl();
  const QString name = variant.name.value_or(QString()).trimmed();
  const std::optional<ProductImage> own = variant.ownImage();
  VariantPictureCardState state;
  state.imageUrl = url;
  state.name = name;
  // The fallback replaces only the seed: a variant without a name still passes an empty `name` to
  // the card.
  state.seedName = name.isEmpty() && !_options.pictureSeedFallback.isEmpty() ? _options.pictureSeedFallback : name;
  state.entityId = variant.id.isNone() ? QVariant() : QVariant(variant.id.toText());
  state.sku = variant.sku.value_or(QString());
  if (canManage || _options.hintForReaders) state.hint = variantPictureHint(canManage, !url.trimmed().isEmpty());
  state.uploading = _source.uploading();
  state.canChange = canManage;
  // A picture on show isn't enough to allow deletion: the variant must have an image from
  // `ownImage()`, and that image an id.
  state.canDelete = canManage && bool(_source.deleteImage) && own && !own->id.isNone();
  _pictureCard->setState(state);
}

void VariantInfoTab::_upload() {
  // The order counts: getters made by `VariantInfoSource::of` hold a bare controller pointer, so
  // `_live()` must be checked before any of them is called.
  if (!_live() || _source.uploading() || !_canManage() || !_source.upload) return;
  runDetached(_source.upload(QPointer<QWidget>(this)), QStringLiteral("uploading the variant image"));
}

void VariantInfoTab::_tapPicture() {
  // While an upload runs, a tap opens neither the viewer nor a second upload.
  if (!_live() || _source.uploading()) return;
  // For a reader without a picture the tap ends in `_upload`, which returns at its rights check.
  tapVariantPicture(this, _shown(), [this] { _upload(); });
}

}  // namespace tavoro
