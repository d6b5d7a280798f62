// The process's service registry: services and screen controllers registered by type and an
// optional tag. A registration holds either an instance or a factory that builds the instance on
// first lookup. Permanent registrations survive `remove` unless it is forced.
//
//   Locator::instance().registerLazySingleton<AuthState>([] { return std::make_unique<AuthState>(); });
//   AuthState& auth = Locator::instance().get<AuthState>();
//   auto lease = Locator::instance().lease(std::make_unique<OrdersController>());  // screen-owned
//
// QObject instances are deleted with deleteLater, so a controller may remove itself from inside
// one of its own slots or coroutines. A type with `onInit()` / `onClose()` has them called when
// its instance is created and before it goes.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <utility>

namespace tavoro {

class LocatorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Locator {
 public:
  static Locator& instance();

  // Builds the instance with `factory` on first lookup. Does nothing when the type and tag are
  // registered already.
  template <typename T>
  void registerLazySingleton(std::function<std::unique_ptr<T>()> factory, const QString& tag = {},
                             bool permanent = false) {
    const Key key{typeid(T), tag};
    if (_entries.count(key)) return;
    Entry entry;
    entry.permanent = permanent;
    entry.factory = [factory = std::move(factory)]() { return _wrap<T>(factory()); };
    _entries.emplace(key, std::move(entry));
  }

  // Registers a service that lives elsewhere (a process-wide instance); it is never deleted here.
  template <typename T>
  void registerExternal(T& service, const QString& tag = {}, bool permanent = true) {
    const Key key{typeid(T), tag};
    if (_entries.count(key)) return;
    Entry entry;
    entry.permanent = permanent;
    entry.instance = std::shared_ptr<void>(static_cast<void*>(&service), [](void*) {});
    _entries.emplace(key, std::move(entry));
  }

  // Registers the instance, replacing a non-permanent registration of the same type and tag.
  // A permanent registration stays and the new instance is dropped.
  template <typename T>
  T& put(std::unique_ptr<T> service, const QString& tag = {}, bool permanent = false) {
    const Key key{typeid(T), tag};
    auto found = _entries.find(key);
    if (found != _entries.end()) {
      if (found->second.permanent) {
        if (T* existing = find<T>(tag)) return *existing;
      }
      _erase(found);
    }
    T* raw = service.get();
    Entry entry;
    entry.permanent = permanent;
    entry.instance = _wrap<T>(std::move(service));
    _entries.emplace(key, std::move(entry));
    return *raw;
  }

  bool isRegistered(std::type_index type, const QString& tag = {}) const {
    return _entries.count(Key{type, tag}) > 0;
  }
  template <typename T>
  bool isRegistered(const QString& tag = {}) const {
    return isRegistered(typeid(T), tag);
  }

  // The instance, built now when only its factory is registered; nullptr when not registered.
  template <typename T>
  T* find(const QString& tag = {}) {
    auto found = _entries.find(Key{typeid(T), tag});
    if (found == _entries.end()) return nullptr;
    Entry& entry = found->second;
    if (!entry.instance && entry.factory) entry.instance = entry.factory();
    return static_cast<T*>(entry.instance.get());
  }

  // Like `find`, but a missing registration is an error.
  template <typename T>
  T& get(const QString& tag = {}) {
    if (T* service = find<T>(tag)) return *service;
    throw LocatorError(std::string("Not registered: ") + typeid(T).name());
  }

  // Removes the registration (and deletes an instance it built). A permanent one stays unless
  // `force`. True when something was removed.
  bool remove(std::type_index type, const QString& tag = {}, bool force = false);
  template <typename T>
  bool remove(const QString& tag = {}, bool force = false) {
    return remove(typeid(T), tag, force);
  }

  // Removes the registration only while it still holds this very instance.
  bool removeInstance(std::type_index type, const QString& tag, const void* service);

  // Forgets everything, permanent registrations too (tests).
  void reset();

  // A screen's hold on its controller: registered while the lease lives.
  template <typename T>
  class Lease {
   public:
    Lease() = default;
    Lease(T* service, QString tag) : _service(service), _tag(std::move(tag)) {}
    Lease(Lease&& other) noexcept { *this = std::move(other); }
    Lease& operator=(Lease&& other) noexcept {
      if (this != &other) {
        release();
        _service = std::exchange(other._service, nullptr);
        _tag = std::move(other._tag);
      }
      return *this;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() { release(); }

    T* get() const { return _service; }
    T* operator->() const { return _service; }
    T& operator*() const { return *_service; }
    explicit operator bool() const { return _service != nullptr; }

    // Removes the controller now (when it is still the registered one).
    void release() {
      if (_service) Locator::instance().removeInstance(typeid(T), _tag, _service);
      _service = nullptr;
    }

   private:
    T* _service = nullptr;
    QString _tag;
  };

  template <typename T>
  Lease<T> lease(std::unique_ptr<T> controller, const QString& tag = {}) {
    T& service = put<T>(std::move(controller), tag);
    return Lease<T>(&service, tag);
  }

 private:
  struct Key {
    std::type_index type;
    QString tag;
    bool operator<(const Key& other) const {
      if (type != other.type) return type < other.type;
      return tag < other.tag;
    }
  };
  struct Entry {
    bool permanent = false;
    std::shared_ptr<void> instance;
    std::function<std::shared_ptr<void>()> factory;
  };

  template <typename T>
  static std::shared_ptr<void> _wrap(std::unique_ptr<T> service) {
    if (!service) return {};
    if constexpr (requires(T& t) { t.onInit(); }) service->onInit();
    return std::shared_ptr<void>(static_cast<void*>(service.release()), [](void* raw) {
      T* typed = static_cast<T*>(raw);
      if constexpr (requires(T& t) { t.onClose(); }) typed->onClose();
      if constexpr (std::is_base_of_v<QObject, T>) {
        typed->deleteLater();
      } else {
        delete typed;
      }
    });
  }

  void _erase(std::map<Key, Entry>::iterator entry);

  std::map<Key, Entry> _entries;
};

}  // namespace tavoro
