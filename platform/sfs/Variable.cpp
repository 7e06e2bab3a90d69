/*
 * Builds named values and reads them back by exact type. Each constructor puts its argument into
 * the single Value, so Type, the getters and GetDump all answer from the same held alternative.
 * Scalars and strings are handed out as fresh copies, while an object or array is handed out as
 * the shared container itself.
 */
#include "sfs/Variable.h"

#include <boost/make_shared.hpp>

#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"

namespace sfs {

Variable::Variable(const std::string& name) : name_(name) {}
Variable::Variable(const std::string& name, bool value) : name_(name), value_(Value::Of(value)) {}
Variable::Variable(const std::string& name, std::int32_t value)
    : name_(name), value_(Value::Of(value)) {}
Variable::Variable(const std::string& name, double value) : name_(name), value_(Value::Of(value)) {}
Variable::Variable(const std::string& name, const std::string& value)
    : name_(name), value_(Value::Of(value)) {}
// A null pointer gives an empty string, so the variable is still a STRING and IsNull stays false.
Variable::Variable(const std::string& name, const char* value)
    : name_(name), value_(Value::Of(std::string(value ? value : ""))) {}
// A null pointer leaves value_ at its default, so the variable is null rather than an OBJECT
// pointing nowhere.
Variable::Variable(const std::string& name, boost::shared_ptr<SFSObject> value) : name_(name) {
    if (value) value_ = Value::Of(std::move(value));
}
Variable::Variable(const std::string& name, boost::shared_ptr<SFSArray> value) : name_(name) {
    if (value) value_ = Value::Of(std::move(value));
}

VariableType Variable::Type() const {
    switch (value_.Type()) {
        case SFSDataType::BOOL:
            return VariableType::BOOL;
        case SFSDataType::INT:
            return VariableType::INT;
        case SFSDataType::DOUBLE:
            return VariableType::DOUBLE;
        case SFSDataType::UTF_STRING:
            return VariableType::STRING;
        case SFSDataType::SFS_OBJECT:
            return VariableType::OBJECT;
        case SFSDataType::SFS_ARRAY:
            return VariableType::ARRAY;
        default:
            return VariableType::NULL_VALUE;
    }
}

namespace {

// Get returns nullptr on a type mismatch, which becomes an empty pointer here. A match is copied,
// so the result outlives the variable and changing it does not reach back.
template <class T>
boost::shared_ptr<T> CopyOf(const T* held) {
    return held ? boost::make_shared<T>(*held) : boost::shared_ptr<T>();
}

}  // namespace

boost::shared_ptr<bool> Variable::GetBoolValue() const {
    return CopyOf(value_.Get<bool>());
}
boost::shared_ptr<std::int32_t> Variable::GetIntValue() const {
    return CopyOf(value_.Get<std::int32_t>());
}
boost::shared_ptr<double> Variable::GetDoubleValue() const {
    return CopyOf(value_.Get<double>());
}
boost::shared_ptr<std::string> Variable::GetStringValue() const {
    return CopyOf(value_.Get<std::string>());
}
boost::shared_ptr<SFSObject> Variable::GetSFSObjectValue() const {
    auto held = value_.Get<boost::shared_ptr<SFSObject>>();
    return held ? *held : boost::shared_ptr<SFSObject>();
}
boost::shared_ptr<SFSArray> Variable::GetSFSArrayValue() const {
    auto held = value_.Get<boost::shared_ptr<SFSArray>>();
    return held ? *held : boost::shared_ptr<SFSArray>();
}

std::string Variable::GetDump() const {
    return name_ + " " + value_.Dump(0);
}

}  // namespace sfs
