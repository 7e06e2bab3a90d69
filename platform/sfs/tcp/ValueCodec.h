#pragma once

#include <boost/shared_ptr.hpp>

#include "sfs/RoomVariable.h"
#include "sfs/SFSArray.h"
#include "sfs/SFSObject.h"
#include "sfs/UserVariable.h"
#include "sfs/Value.h"
#include "sfs/tcp/WireReader.h"
#include "sfs/tcp/WireWriter.h"

namespace sfs {

// The typed values on the wire: a tag byte (the SFSDataType) and the value, so a Short
// arrives as a Short and a NaN with its bits. Objects keep their key order. Reading
// refuses an unknown tag, a repeated key, a count the frame cannot hold and nesting
// deeper than kMaxDepth containers, and more values than the reader's bound; a refusal
// fails the reader.
class ValueCodec {
public:
    static constexpr int kMaxDepth = 32;

    static void Write(WireWriter& out, const Value& value);
    static void WriteObject(WireWriter& out, const SFSObject& object);
    static void WriteArray(WireWriter& out, const SFSArray& array);
    // The name, then the value; only the types a variable can hold.
    static void WriteVariable(WireWriter& out, const Variable& variable);

    // `depth` counts the containers already open around the value.
    // Into `out`, which holds a null, so the value is built in its place; of no use once
    // the reader failed.
    static void ReadInto(WireReader& in, int depth, Value& out);
    static boost::shared_ptr<SFSObject> ReadObject(WireReader& in, int depth);
    static boost::shared_ptr<SFSArray> ReadArray(WireReader& in, int depth);
    // Null when the reader failed.
    template <class V>
    static boost::shared_ptr<V> ReadVariable(WireReader& in);

private:
    // The name and value of a variable, checked to be a type a variable can hold.
    static bool ReadVariableParts(WireReader& in, std::string& name, Value& value);
};

}  // namespace sfs
