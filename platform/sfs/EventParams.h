#pragma once

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <map>
#include <string>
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
    template <class T>
    void Set(const std::string& key, boost::shared_ptr<T> value) {
        entries_.erase(key);
        entries_.emplace(key, Entry{std::type_index(typeid(T)), std::move(value)});
    }

    template <class T>
    void SetValue(const std::string& key, T value) {
        Set<T>(key, boost::make_shared<T>(std::move(value)));
    }

    template <class T>
    boost::shared_ptr<T> Get(const std::string& key) const {
        auto it = entries_.find(key);
        if (it == entries_.end() || it->second.type != std::type_index(typeid(T))) return {};
        return boost::static_pointer_cast<T>(it->second.value);
    }

    bool Contains(const std::string& key) const { return entries_.count(key) > 0; }
    std::vector<std::string> Keys() const;

private:
    struct Entry {
        std::type_index type;
        boost::shared_ptr<void> value;
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace sfs
