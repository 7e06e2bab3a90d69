#pragma once

#include <boost/container/small_vector.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <cstddef>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace sfs {

// The parameters of one event: a map from a name to a value of one stated type.
// A handler asks for the type the event documents (see SFSEvent.h):
//
//     boost::shared_ptr<bool> success = event->Params()->Get<bool>("success");
//     if (success && *success) ...
//
// Get returns a null pointer when the name is missing or holds another type, so a
// handler that asks for the wrong type sees absence instead of reading garbage.
class EventParams {
public:
    // Keys are views, so a name written in the code costs no string of its own to look up.
    template <class T>
    void Set(std::string_view key, boost::shared_ptr<T> value) {
        if (Entry* same = Find(key)) {
            same->type = std::type_index(typeid(T));
            same->value = std::move(value);
            return;
        }
        entries_.emplace_back(key, std::type_index(typeid(T)), std::move(value));
    }

    template <class T>
    void SetValue(std::string_view key, T value) {
        Set<T>(key, boost::make_shared<T>(std::move(value)));
    }

    template <class T>
    boost::shared_ptr<T> Get(std::string_view key) const {
        const Entry* entry = Find(key);
        if (entry == nullptr || entry->type != std::type_index(typeid(T))) return {};
        return boost::static_pointer_cast<T>(entry->value);
    }

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // In name order.
    std::vector<std::string> Keys() const;

private:
    static constexpr std::size_t kUsualEntries = 4;

    struct Entry {
        Entry(std::string_view key, std::type_index type, boost::shared_ptr<void> value)
            : key(key), type(type), value(std::move(value)) {}

        std::string key;
        std::type_index type;
        boost::shared_ptr<void> value;
    };

    // A few entries: a scan beats a tree, and they live inside the object.
    const Entry* Find(std::string_view key) const {
        for (const auto& entry : entries_) {
            if (entry.key == key) return &entry;
        }
        return nullptr;
    }
    Entry* Find(std::string_view key) {
        return const_cast<Entry*>(static_cast<const EventParams*>(this)->Find(key));
    }

    // An event has at most four parameters; more would move to the heap.
    boost::container::small_vector<Entry, kUsualEntries> entries_;
};

}  // namespace sfs
