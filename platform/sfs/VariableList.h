/*
 * Keeps the variables in a vector searched by name from the front. Set is the one place that adds,
 * swaps or erases an entry, and Replace goes through it, so one name can never appear twice.
 */
#pragma once

#include <algorithm>
#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

namespace sfs {

// The variables of a room or a user: one per name, in the order they first
// arrived. A null value removes its variable.
template <class Variable>
class VariableList {
public:
    boost::shared_ptr<Variable> Get(const std::string& name) const {
        for (const auto& variable : variables_) {
            if (variable->Name() == name) return variable;
        }
        return {};
    }

    void Set(const boost::shared_ptr<Variable>& variable) {
        if (!variable) return;
        auto it = std::find_if(variables_.begin(), variables_.end(),
                               [&](const boost::shared_ptr<Variable>& v) {
                                   return v->Name() == variable->Name();
                               });
        // Of a null variable only the name counts; removing a name that is not there does nothing.
        if (variable->IsNull()) {
            if (it != variables_.end()) variables_.erase(it);
        } else if (it != variables_.end()) {
            *it = variable;
        } else {
            variables_.push_back(variable);
        }
    }

    // Repeated names collapse: from a=1, b=2, a=3 the list ends as a=3, b=2, the later value in
    // the earlier place.
    void Replace(const std::vector<boost::shared_ptr<Variable>>& variables) {
        variables_.clear();
        for (const auto& variable : variables) Set(variable);
    }

    const std::vector<boost::shared_ptr<Variable>>& All() const { return variables_; }

private:
    std::vector<boost::shared_ptr<Variable>> variables_;
};

}  // namespace sfs
