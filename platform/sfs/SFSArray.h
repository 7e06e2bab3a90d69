#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sfs/SFSDataType.h"
#include "sfs/Value.h"

namespace sfs {

class SFSObject;

// An ordered list of typed values; its elements may differ in type. Reading follows
// the rules of SFSObject: an index past the end, a null element or an element of
// another type gives a null pointer, and nothing converts between types.
class SFSArray {
public:
    static boost::shared_ptr<SFSArray> NewInstance();

    void AddNull();
    void AddBool(bool value);
    void AddByte(std::uint8_t value);
    void AddShort(std::int16_t value);
    void AddInt(std::int32_t value);
    void AddLong(std::int64_t value);
    void AddFloat(float value);
    void AddDouble(double value);
    void AddUtfString(const std::string& value);
    void AddBoolArray(const std::vector<bool>& value);
    void AddByteArray(const std::vector<std::uint8_t>& value);
    void AddShortArray(const std::vector<std::int16_t>& value);
    void AddIntArray(const std::vector<std::int32_t>& value);
    void AddLongArray(const std::vector<std::int64_t>& value);
    void AddFloatArray(const std::vector<float>& value);
    void AddDoubleArray(const std::vector<double>& value);
    void AddUtfStringArray(const std::vector<std::string>& value);
    // Refused (false, nothing added) for a null pointer or a container holding this array.
    bool AddSFSObject(boost::shared_ptr<SFSObject> value);
    bool AddSFSArray(boost::shared_ptr<SFSArray> value);

    boost::shared_ptr<bool> GetBool(std::size_t index) const;
    boost::shared_ptr<std::uint8_t> GetByte(std::size_t index) const;
    boost::shared_ptr<std::int16_t> GetShort(std::size_t index) const;
    boost::shared_ptr<std::int32_t> GetInt(std::size_t index) const;
    boost::shared_ptr<std::int64_t> GetLong(std::size_t index) const;
    boost::shared_ptr<float> GetFloat(std::size_t index) const;
    boost::shared_ptr<double> GetDouble(std::size_t index) const;
    boost::shared_ptr<std::string> GetUtfString(std::size_t index) const;
    boost::shared_ptr<std::vector<bool>> GetBoolArray(std::size_t index) const;
    boost::shared_ptr<std::vector<std::uint8_t>> GetByteArray(std::size_t index) const;
    boost::shared_ptr<std::vector<std::int16_t>> GetShortArray(std::size_t index) const;
    boost::shared_ptr<std::vector<std::int32_t>> GetIntArray(std::size_t index) const;
    boost::shared_ptr<std::vector<std::int64_t>> GetLongArray(std::size_t index) const;
    boost::shared_ptr<std::vector<float>> GetFloatArray(std::size_t index) const;
    boost::shared_ptr<std::vector<double>> GetDoubleArray(std::size_t index) const;
    boost::shared_ptr<std::vector<std::string>> GetUtfStringArray(std::size_t index) const;
    boost::shared_ptr<SFSObject> GetSFSObject(std::size_t index) const;
    boost::shared_ptr<SFSArray> GetSFSArray(std::size_t index) const;

    // True past the end as well as for a null element.
    bool IsNull(std::size_t index) const;
    // The stored type; empty past the end.
    std::optional<SFSDataType> GetDataType(std::size_t index) const;
    std::size_t Size() const { return elements_.size(); }

    std::string GetDump() const { return Dump(0); }
    std::string Dump(int indent) const;

    boost::shared_ptr<SFSArray> Clone() const;
    bool Reaches(const void* container) const;

private:
    friend class ValueCodec;  // decodes straight into the entries

    const Value* At(std::size_t index) const;
    template <class T>
    boost::shared_ptr<T> GetCopy(std::size_t index) const;
    template <class T>
    boost::shared_ptr<T> GetShared(std::size_t index) const;

    std::vector<Value> elements_;
};

}  // namespace sfs
