#pragma once

namespace sfs {

// The types a room or user variable can hold. A variable holding NULL_VALUE, when
// set, deletes the variable of that name.
enum class VariableType {
    NULL_VALUE,
    BOOL,
    INT,
    DOUBLE,
    STRING,
    OBJECT,
    ARRAY,
};

}  // namespace sfs
