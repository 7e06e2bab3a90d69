#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sfs/SFSDataType.h"
#include "sfs/Value.h"

namespace sfs {

class SFSArray;

// A keyed bag of typed values, the parameter object of every request and reply.
//
// Reading never fails loudly: a getter returns a null pointer when the key is
// missing, holds a null, or holds another type. Nothing converts: a value put as a
// Short or a Byte is not returned by GetInt, nor an Int by GetLong or GetDouble,
// because the wire keeps the type the sender chose and the reader must ask for it.
// Scalars and arrays come back as fresh copies; nested objects and arrays are shared.
// Keys keep the order in which they were first put.
//
// An array getter returns a fresh pointer that is its vector's only owner: keep it in a
// variable before iterating (`for (auto v : *obj->GetIntArray(k))` iterates a vector
// that is already gone).
class SFSObject {
public:
    static boost::shared_ptr<SFSObject> NewInstance();

    void PutNull(const std::string& key);
    void PutBool(const std::string& key, bool value);
    void PutByte(const std::string& key, std::uint8_t value);
    void PutShort(const std::string& key, std::int16_t value);
    void PutInt(const std::string& key, std::int32_t value);
    void PutLong(const std::string& key, std::int64_t value);
    void PutFloat(const std::string& key, float value);
    void PutDouble(const std::string& key, double value);
    void PutUtfString(const std::string& key, const std::string& value);
    void PutBoolArray(const std::string& key, const std::vector<bool>& value);
    void PutByteArray(const std::string& key, const std::vector<std::uint8_t>& value);
    void PutShortArray(const std::string& key, const std::vector<std::int16_t>& value);
    void PutIntArray(const std::string& key, const std::vector<std::int32_t>& value);
    void PutLongArray(const std::string& key, const std::vector<std::int64_t>& value);
    void PutFloatArray(const std::string& key, const std::vector<float>& value);
    void PutDoubleArray(const std::string& key, const std::vector<double>& value);
    void PutUtfStringArray(const std::string& key, const std::vector<std::string>& value);
    // Refused (false, nothing stored) for a null pointer or a container that already
    // holds this object: a cycle could never be sent and would never be freed.
    bool PutSFSObject(const std::string& key, boost::shared_ptr<SFSObject> value);
    bool PutSFSArray(const std::string& key, boost::shared_ptr<SFSArray> value);

    boost::shared_ptr<bool> GetBool(const std::string& key) const;
    boost::shared_ptr<std::uint8_t> GetByte(const std::string& key) const;
    boost::shared_ptr<std::int16_t> GetShort(const std::string& key) const;
    boost::shared_ptr<std::int32_t> GetInt(const std::string& key) const;
    boost::shared_ptr<std::int64_t> GetLong(const std::string& key) const;
    boost::shared_ptr<float> GetFloat(const std::string& key) const;
    boost::shared_ptr<double> GetDouble(const std::string& key) const;
    boost::shared_ptr<std::string> GetUtfString(const std::string& key) const;
    boost::shared_ptr<std::vector<bool>> GetBoolArray(const std::string& key) const;
    boost::shared_ptr<std::vector<std::uint8_t>> GetByteArray(const std::string& key) const;
    boost::shared_ptr<std::vector<std::int16_t>> GetShortArray(const std::string& key) const;
    boost::shared_ptr<std::vector<std::int32_t>> GetIntArray(const std::string& key) const;
    boost::shared_ptr<std::vector<std::int64_t>> GetLongArray(const std::string& key) const;
    boost::shared_ptr<std::vector<float>> GetFloatArray(const std::string& key) const;
    boost::shared_ptr<std::vector<double>> GetDoubleArray(const std::string& key) const;
    boost::shared_ptr<std::vector<std::string>> GetUtfStringArray(const std::string& key) const;
    boost::shared_ptr<SFSObject> GetSFSObject(const std::string& key) const;
    boost::shared_ptr<SFSArray> GetSFSArray(const std::string& key) const;

    bool ContainsKey(const std::string& key) const;
    // True for a missing key as well as for one that holds a null.
    bool IsNull(const std::string& key) const;
    // The stored type; empty for a missing key.
    std::optional<SFSDataType> GetDataType(const std::string& key) const;
    std::size_t Size() const { return entries_.size(); }
    std::vector<std::string> GetKeys() const;

    // Readable multi-line text with every key's type, for logs and test failures.
    std::string GetDump() const { return Dump(0); }
    std::string Dump(int indent) const;

    // A deep copy: what the other side of a connection receives.
    boost::shared_ptr<SFSObject> Clone() const;
    // True when `container` lies somewhere inside this object.
    bool Reaches(const void* container) const;

private:
    friend class ValueCodec;  // decodes straight into the entries

    const Value* Find(const std::string& key) const;
    void Put(const std::string& key, Value value);
    template <class T>
    boost::shared_ptr<T> GetCopy(const std::string& key) const;
    template <class T>
    boost::shared_ptr<T> GetShared(const std::string& key) const;

    std::vector<std::pair<std::string, Value>> entries_;
};

}  // namespace sfs
