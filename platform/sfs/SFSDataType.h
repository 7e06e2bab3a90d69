#pragma once

namespace sfs {

// The types a value inside an SFSObject or SFSArray can have. Widths are part of
// the type: a value put as a Short is not an Int, so a reader asks for exactly the
// type the server sends and gets nothing for any other.
enum class SFSDataType {
    NULL_VALUE,
    BOOL,
    BYTE,
    SHORT,
    INT,
    LONG,
    FLOAT,
    DOUBLE,
    UTF_STRING,
    BOOL_ARRAY,
    BYTE_ARRAY,
    SHORT_ARRAY,
    INT_ARRAY,
    LONG_ARRAY,
    FLOAT_ARRAY,
    DOUBLE_ARRAY,
    UTF_STRING_ARRAY,
    SFS_ARRAY,
    SFS_OBJECT,
};

// Lower-case name used in dumps ("int", "utf_string", "sfs_object").
const char* SFSDataTypeName(SFSDataType type);

}  // namespace sfs
