/*
 * Maps a data type to a lower-case name. The names are string literals, so the returned pointer
 * stays valid for the whole run and must not be freed.
 */
#include "sfs/SFSDataType.h"

namespace sfs {

const char* SFSDataTypeName(SFSDataType type) {
    // There is no default label, so a compiler that warns about unhandled enum values can point
    // here when a type is added without a name.
    switch (type) {
        case SFSDataType::NULL_VALUE:
            return "null";
        case SFSDataType::BOOL:
            return "bool";
        case SFSDataType::BYTE:
            return "byte";
        case SFSDataType::SHORT:
            return "short";
        case SFSDataType::INT:
            return "int";
        case SFSDataType::LONG:
            return "long";
        case SFSDataType::FLOAT:
            return "float";
        case SFSDataType::DOUBLE:
            return "double";
        case SFSDataType::UTF_STRING:
            return "utf_string";
        case SFSDataType::BOOL_ARRAY:
            return "bool_array";
        case SFSDataType::BYTE_ARRAY:
            return "byte_array";
        case SFSDataType::SHORT_ARRAY:
            return "short_array";
        case SFSDataType::INT_ARRAY:
            return "int_array";
        case SFSDataType::LONG_ARRAY:
            return "long_array";
        case SFSDataType::FLOAT_ARRAY:
            return "float_array";
        case SFSDataType::DOUBLE_ARRAY:
            return "double_array";
        case SFSDataType::UTF_STRING_ARRAY:
            return "utf_string_array";
        case SFSDataType::SFS_ARRAY:
            return "sfs_array";
        case SFSDataType::SFS_OBJECT:
            return "sfs_object";
    }
    // Reached by a value with no case above, such as an out-of-range number cast to the enum, so
    // the result is never null.
    return "unknown";
}

}  // namespace sfs
