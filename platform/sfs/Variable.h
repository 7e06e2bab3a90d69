#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "sfs/Value.h"
#include "sfs/VariableType.h"

namespace sfs {

class SFSArray;
class SFSObject;

// A named, typed value kept by the server for a room or a user. A getter of the
// wrong type returns a null pointer: a Double variable is not read by GetIntValue,
// an Int one not by GetDoubleValue. The type is fixed when the variable is built.
class Variable {
public:
    explicit Variable(const std::string& name);  // a null variable (deletes when set)
    Variable(const std::string& name, bool value);
    Variable(const std::string& name, std::int32_t value);
    Variable(const std::string& name, double value);
    Variable(const std::string& name, const std::string& value);
    Variable(const std::string& name, const char* value);  // a string, never a bool
    Variable(const std::string& name, boost::shared_ptr<SFSObject> value);  // null: a null variable
    Variable(const std::string& name, boost::shared_ptr<SFSArray> value);   // null: a null variable
    virtual ~Variable() = default;

    const std::string& Name() const { return name_; }
    VariableType Type() const;
    bool IsNull() const { return value_.IsNull(); }

    boost::shared_ptr<bool> GetBoolValue() const;
    boost::shared_ptr<std::int32_t> GetIntValue() const;
    boost::shared_ptr<double> GetDoubleValue() const;
    boost::shared_ptr<std::string> GetStringValue() const;
    boost::shared_ptr<SFSObject> GetSFSObjectValue() const;
    boost::shared_ptr<SFSArray> GetSFSArrayValue() const;

    // "name (int): 5", for logs.
    std::string GetDump() const;

protected:
    // Replaces a shared object or array value by a private copy (the copy that
    // crosses a connection must not be changed through the sender's pointer).
    void DetachValue() { value_ = value_.Clone(); }

private:
    std::string name_;
    Value value_;
};

}  // namespace sfs
